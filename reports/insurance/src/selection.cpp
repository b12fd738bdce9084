// The selection window "Print Insurance Report": eight tabs, each with a
// FROM and TO range, its lookups and its "&Print Report" button; the
// original-currency box, the asset group and the currency below them. A
// print button checks the tab's range and the currency and runs the member
// that the box and the group choose; the window stays open until closed.
#include <string>

#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/dict/fields.h"
#include "qm/insurance/insurance.h"

namespace qm::insurance {

using namespace qm::dict::fields;

using common::SortOrder;
using common::SortTab;

namespace {

// A range refused for a blank value is told with the information icon.
common::PrintOutcome print(const SortOrder& o, const std::string& currency) {
    common::SelectionGlobals& g = globals();
    if (!common::acceptRange(common::checkRange(g.*o.from, g.*o.to), {.blankIcon = Icon::Information}))
        return common::PrintOutcome::RangeRefused;
    return common::printInCurrency(currency, common::originalCurrencyChosen(g.OC), g.GloForexCode, g.GloForexRate,
                                   insuranceFor(o.tab, g.OC, g.AssetGrp));
}

// The window's places, in dialog units: on each tab the range with its
// lookups (wider entries for index codes and sub objects) and the print
// button; under the sheet the original-currency box, the asset group and
// the currency. The window has no "E&xit".
common::SelectionLayout layout() {
    common::SelectionLayout l;
    l.width = 189, l.height = 172;
    l.sheet = {7, 7, 178, 101};
    l.heading = {14, 37, 90, 52};
    l.fromPrompt = {23, 53, 20, 10}, l.toPrompt = {23, 71, 20, 10};
    l.from = {44, 53, 33, 10}, l.to = {44, 71, 33, 10};
    l.fromButton = {81, 53, 11, 10}, l.toButton = {81, 71, 11, 10};
    l.wideTabs = {"Index Code", "Sub Object"}, l.wideWidth = 38, l.wideButtonX = 86;
    l.print = {113, 42, 60, 12}, l.printStep = 18;
    l.oc = {23, 94, 120, 10};
    l.groupPrompt = {23, 125, 42, 9}, l.group = {65, 125, 60, 9};
    l.currencyPrompt = {23, 138, 42, 9}, l.currency = {65, 138, 22, 9}, l.currencyButton = {91, 138, 11, 10};
    l.currencyDesc = {105, 139, 70, 9}, l.status = {65, 151, 90, 9};
    return l;
}

}  // namespace

void Main() {
    common::SelectionGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Insurance Report";
    spec.help = "~InsuranceMenu";
    spec.icon = "WPrintera32.ico";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = layout();
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, TYP::Table};
    for (const SortOrder* o : tabOrders()) {
        common::SelectionTab t = common::sortOrderTab(*o, g);
        t.formatTip = false;
        spec.tabs.push_back(std::move(t));
    }
    spec.buttons = {{"PRINT", "&Print Report", "XTickXP.ico", ""}};
    spec.exitButton = false;
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    spec.print = [](int tab, bool, const std::string& currency) {
        return print(*tabOrders()[std::size_t(tab)], currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::insurance
