// The selection window "Print Capital Allowance Schedule": nine tabs, each
// with a FROM and TO range, its lookups and its Detailed and Summary
// buttons; the original-currency box, the asset group and the currency
// below them. When it opens it fixes the as-at date of every schedule.
#include "qm/caschedule/schedule.h"
#include "qm/common/periods.h"
#include "qm/common/selectionwindow.h"
#include "qm/dict/fields.h"

namespace qm::caschedule {

using namespace qm::dict::fields;

void Main() {
    ScheduleGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Capital Allowance Schedule";
    spec.help = "~PrintCapitalAllowanceSchedule";
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TAX::Table, TYP::Table};
    // The lookups of the tabs, in their order.
    constexpr common::RangeLookup kLookups[kTabs] = {
        common::RangeLookup::AssetNo,    common::RangeLookup::Type,      common::RangeLookup::Category,
        common::RangeLookup::Branch,     common::RangeLookup::Location,  common::RangeLookup::CostCenter,
        common::RangeLookup::IndexCode,  common::RangeLookup::SubObject, common::RangeLookup::TaxCat};
    for (std::size_t i = 0; i < orders().size(); ++i) {
        const common::SortOrder& o = orders()[i].sort();
        spec.tabs.push_back(common::codeTab(kLookups[i], std::string(o.caption), &(g.*o.from), &(g.*o.to),
                                            std::string(o.fromName), std::string(o.toName), o.width));
    }
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    spec.sizedLookups = true;
    spec.opened = [&g] { g.GloClosingDate = common::asAtDate(); };
    spec.print = [](int tab, bool detailed, const std::string& currency) {
        return printPressed(orders()[std::size_t(tab)].tab, detailed ? Kind::Detailed : Kind::Summary, currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::caschedule
