// The selection window "Print Asset Register Report": one "&Print Report"
// button per tab; a FROM after its TO is refused before a blank range, both
// in plain message boxes; the as-at date is taken when the window opens.
#include <string>

#include "qm/assetregister/register.h"
#include "qm/common/lookups.h"
#include "qm/common/periods.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"

namespace qm::assetregister {

namespace {

common::PrintOutcome print(const common::SortOrder& o, const std::string& currency) {
    common::SelectionGlobals& g = globals();
    const common::RangeCheck check =
        o.isDate() ? common::checkRange(g.StartDate, g.EndDate, common::RangeOrder::InvertedFirst)
                   : common::checkRange(g.*o.from, g.*o.to, common::RangeOrder::InvertedFirst);
    if (!common::acceptRange(check, common::kPlainRangeMessages)) return common::PrintOutcome::RangeRefused;
    const std::optional<common::ChosenCurrency> c =
        common::currencyToPrint(currency, common::originalCurrencyChosen(g.OC));
    if (!c) return common::PrintOutcome::CurrencyRefused;
    g.GloForexCode = c->code;
    g.GloForexRate = c->rate;
    common::reportCatalog().run(registerFor(o.tab, g.OC, g.AssetGrp));
    return common::PrintOutcome::Done;
}

}  // namespace

void Main() {
    common::SelectionGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Asset Register Report";
    spec.help = "~PrintAssetRegister";
    spec.tables = {"Asset", "Branch", "Category", "Company", "CostCtr", "Forex", "Location", "Period", "Type"};
    constexpr common::RangeLookup kLookups[common::kSortTabs] = {
        common::RangeLookup::AssetNo,  common::RangeLookup::Type,      common::RangeLookup::Category,
        common::RangeLookup::Branch,   common::RangeLookup::Location,  common::RangeLookup::CostCenter,
        common::RangeLookup::AssetNo,  common::RangeLookup::IndexCode, common::RangeLookup::SubObject};
    for (const common::SortOrder& o : common::sortOrders()) {
        if (!o.isDate()) {
            common::SelectionTab t = common::codeTab(kLookups[std::size_t(o.tab)], std::string(o.caption),
                                                     &(g.*o.from), &(g.*o.to), std::string(o.fromName),
                                                     std::string(o.toName), o.width);
            t.formatTip = false;
            spec.tabs.push_back(std::move(t));
            continue;
        }
        common::SelectionTab t;
        t.caption = o.caption, t.heading = " Select Duration ";
        t.fromDate = &g.StartDate, t.toDate = &g.EndDate;
        spec.tabs.push_back(std::move(t));
    }
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    // Without a period to take it from, the as-at date stays as it was.
    spec.opened = [&g] {
        if (const int32_t asAt = common::asAtDate()) g.GloClosingDate = asAt;
    };
    spec.buttons = {{"PRINT", "&Print Report", "XPrinter7.ico"}};
    spec.print = [](int tab, bool, const std::string& currency) {
        return print(common::sortOrders()[std::size_t(tab)], currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::assetregister
