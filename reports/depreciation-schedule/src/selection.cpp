// The selection window "Print Depreciatin Schedule": eight tabs, each with
// a FROM and TO range, its lookups and its Detailed and Summary buttons;
// the original-currency box, the asset group and the currency below them.
// When it opens it fixes the as-at date of every schedule.
#include "qm/common/currency.h"
#include "qm/common/periods.h"
#include "qm/common/selectionwindow.h"
#include "qm/depnschedule/schedule.h"
#include "qm/dict/fields.h"
#include "qm/frame/globals.h"

namespace qm::depnschedule {

using namespace qm::dict::fields;

void Main() {
    ScheduleGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Depreciatin Schedule";
    spec.help = "~PrintCapitalAllowanceSchedule";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = common::selectionLayout(dict::Program::Corvelle);
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TAX::Table, TYP::Table};
    for (const ScheduleOrder& o : orders()) spec.tabs.push_back(common::sortOrderTab(o.sort(), g));
    // A typed index code or sub object counts only with the asset number
    // the asset record holds.
    spec.wholeKeyCodes = true;
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    spec.ocAlwaysEnabled = true;
    spec.forexLookup = ViewForex;
    spec.opened = [&g] {
        g.GloClosingDate = common::asAtDate();
        // The currency form shows the home currency beside the rate.
        frame::globals().GLO_HOMECURRENCY = common::homeCurrency().value_or("");
    };
    spec.print = [](int tab, bool detailed, const std::string& currency) {
        return printPressed(orders()[std::size_t(tab)].tab, detailed ? Kind::Detailed : Kind::Summary, currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::depnschedule
