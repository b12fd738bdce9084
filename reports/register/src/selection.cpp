// The selection window "Print Asset Register Report": one "&Print Report"
// button per tab; a FROM after its TO is refused before a blank range, both
// in plain message boxes; the as-at date is taken when the window opens.
#include <string>

#include "qm/assetregister/register.h"
#include "qm/common/periods.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/dict/fields.h"

namespace qm::assetregister {

using namespace qm::dict::fields;

namespace {

common::PrintOutcome print(const common::SortOrder& o, const std::string& currency) {
    common::SelectionGlobals& g = globals();
    const common::RangeCheck check =
        o.isDate() ? common::checkRange(g.StartDate, g.EndDate, common::RangeOrder::InvertedFirst)
                   : common::checkRange(g.*o.from, g.*o.to, common::RangeOrder::InvertedFirst);
    if (!common::acceptRange(check, common::kPlainRangeMessages)) return common::PrintOutcome::RangeRefused;
    return common::printInCurrency(currency, common::originalCurrencyChosen(g.OC), g.GloForexCode, g.GloForexRate,
                                   registerFor(o.tab, g.OC, g.AssetGrp));
}

}  // namespace

void Main() {
    common::SelectionGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Asset Register Report";
    spec.help = "~PrintAssetRegister";
    spec.wallpaper = "Gradient8.jpg";
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TYP::Table};
    for (const common::SortOrder& o : common::sortOrders()) {
        common::SelectionTab t = common::sortOrderTab(o, g);
        t.formatTip = false;
        spec.tabs.push_back(std::move(t));
    }
    // A typed index code or sub object counts only with the asset number
    // the asset record holds.
    spec.wholeKeyCodes = true;
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    // Without a period to take it from, the as-at date stays as it was.
    spec.opened = [&g] {
        if (const int32_t asAt = common::asAtDate()) g.GloClosingDate = asAt;
    };
    spec.buttons = {{"PRINT", "&Print Report", "XPrinter7.ico", ""}};
    // Below the sheet the asset group, then the original-currency box; the
    // currency line ends with the currency's description and then its
    // status ("Home Currency").
    common::SelectionLayout l = common::usualSelectionLayout(spec);
    const int groupY = l.oc.y;
    l.oc.y = l.groupPrompt.y + 1;
    l.groupPrompt.y = groupY;
    l.group.y = groupY - 1;
    l.status = {l.currencyDesc.x + l.currencyDesc.w + 2, l.currencyDesc.y, 72, l.currencyDesc.h};
    l.width = l.status.x + l.status.w + 6;
    spec.layout = l;
    spec.print = [](int tab, bool, const std::string& currency) {
        return print(common::sortOrders()[std::size_t(tab)], currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::assetregister
