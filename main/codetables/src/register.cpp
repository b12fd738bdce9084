// The procedures of the code tables by their names: each runs the pattern's
// browse or form over its table's variant.
#include "qm/codetables/codetables.h"
#include "qm/dict/fields.h"
#include "qm/frame/procedures.h"
#include "variants.h"

namespace qm::codetables {

using namespace qm::dict::fields;

// The View procedures fetch their variant at each call, so whichever runs first builds the whole
// list of tables. A label that names no table throws std::out_of_range here, before runBrowse is
// entered.
void ViewLocation() { runBrowse(variant(LOC::Table)); }
void ViewCostCentre() { runBrowse(variant(COS::Table)); }
void ViewVendor() { runBrowse(variant(VEN::Table)); }
void ViewType() { runBrowse(variant(TYP::Table)); }
void ViewCategory() { runBrowse(variant(CAT::Table)); }
void ViewChart() { runBrowse(variant(CHA::Table)); }
void ViewBranch() { runBrowse(variant(BRA::Table)); }
void ViewTaxCategory() { runBrowse(variant(TAX::Table)); }
void ViewAcquisition() { runBrowse(variant(ACQ::Table)); }
void ViewDisposalType() { runBrowse(variant(DPT::Table)); }
// Currencies go through forexVariant(), because their wording depends on the running program.
void ViewForex() { runBrowse(forexVariant()); }

void UpdLocation() { runForm(variant(LOC::Table)); }
void UpdCostCentre() { runForm(variant(COS::Table)); }
void UpdVendor() { runForm(variant(VEN::Table)); }
void UpdType() { runForm(variant(TYP::Table)); }
void UpdCategory() { runForm(variant(CAT::Table)); }
void UpdChart() { runForm(variant(CHA::Table)); }
void UpdBranch() { runForm(variant(BRA::Table)); }
void UpdTaxCategory() { runForm(variant(TAX::Table)); }
void UpdAcquisition() { runForm(variant(ACQ::Table)); }
void UpdDisposalType() { runForm(variant(DPT::Table)); }
void UpdForex() { runForm(forexVariant()); }

// Takes both names and both procedures from the same Variant. Currencies appear once, in the
// list's own wording; that serves either program, since ViewForex and UpdForex choose the wording
// when they run.
void registerCodeTables() {
    frame::Procedures& p = frame::procedures();
    for (const Variant& v : variants()) {
        p.add(v.browse.name, v.browseProc);
        p.add(v.form.name, v.formProc);
    }
}

}  // namespace qm::codetables
