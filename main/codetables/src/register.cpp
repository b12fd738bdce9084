// The procedures of the code tables by their names: each runs the pattern's
// browse or form over its table's variant.
#include "qm/codetables/codetables.h"
#include "qm/frame/procedures.h"
#include "variants.h"

namespace qm::codetables {

void ViewLocation() { runBrowse(variant("Location")); }
void ViewCostCentre() { runBrowse(variant("CostCtr")); }
void ViewVendor() { runBrowse(variant("Vendor")); }
void ViewType() { runBrowse(variant("Type")); }
void ViewCategory() { runBrowse(variant("Category")); }
void ViewChart() { runBrowse(variant("Chart")); }
void ViewBranch() { runBrowse(variant("Branch")); }
void ViewTaxCategory() { runBrowse(variant("TaxCat")); }
void ViewAcquisition() { runBrowse(variant("AcqMtd")); }
void ViewDisposalType() { runBrowse(variant("DispType")); }
void ViewForex() { runBrowse(forexVariant()); }

void UpdLocation() { runForm(variant("Location")); }
void UpdCostCentre() { runForm(variant("CostCtr")); }
void UpdVendor() { runForm(variant("Vendor")); }
void UpdType() { runForm(variant("Type")); }
void UpdCategory() { runForm(variant("Category")); }
void UpdChart() { runForm(variant("Chart")); }
void UpdBranch() { runForm(variant("Branch")); }
void UpdTaxCategory() { runForm(variant("TaxCat")); }
void UpdAcquisition() { runForm(variant("AcqMtd")); }
void UpdDisposalType() { runForm(variant("DispType")); }
void UpdForex() { runForm(forexVariant()); }

void registerCodeTables() {
    frame::Procedures& p = frame::procedures();
    for (const Variant& v : variants()) {
        p.add(v.browse.name, v.browseProc);
        p.add(v.form.name, v.formProc);
    }
}

}  // namespace qm::codetables
