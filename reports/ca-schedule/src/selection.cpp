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
    spec.icon = "WPrintera32.ico";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = common::selectionLayout(dict::Program::Quenlow);
    spec.sizeGiven = true;
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TAX::Table, TYP::Table};
    for (const ScheduleOrder& o : orders()) spec.tabs.push_back(common::sortOrderTab(o.sort(), g));
    // On the Tax Category tab the FROM lookup button comes before its entry.
    for (common::SelectionTab& t : spec.tabs) t.lookupFirst = t.caption == "Tax Category";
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
