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

}  // namespace

void Main() {
    common::SelectionGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Insurance Report";
    spec.help = "~InsuranceMenu";
    spec.icon = "WPrintera32.ico";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = common::selectionLayout(dict::Program::Gastrel);
    spec.sizeGiven = true;
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, TYP::Table};
    spec.sizedLookups = true;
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
