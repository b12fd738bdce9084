// The selection window "Print Asset Listing Report": nine tabs, each with a
// FROM and TO range, its lookups and its Detailed and Summary buttons; the
// original-currency box, the asset group and the currency below them. A
// print button checks the tab's range and the currency and runs the member
// that the button, the box and the group choose; the window stays open.
#include <array>
#include <string>

#include "qm/common/currency.h"
#include "qm/common/lookups.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/errors.h"
#include "qm/listing/listing.h"

namespace qm::listing {

namespace {

// What a tab's entries are checked against and the lookups they open.
struct TabLookup {
    const char* heading;
    const char* table;   // "" for the purchase dates
    const char* field;   // the record field the value goes into
    const char* key;
    void (*start)();
    void (*end)();
};
const std::array<TabLookup, kTabs> kLookups = {{
    {" Select Asset No ", "Asset", "ASS:AssetNo", "ASS:AssetNoKey", common::ViewAssetNoStart, common::ViewAssetNoEnd},
    {" Select Type ", "Type", "TYP:Code", "TYP:CodeKey", common::ViewTypeStart, common::ViewTypeEnd},
    {" Select Category ", "Category", "CAT:Code", "CAT:CodeKey", common::ViewCategoryStart, common::ViewCategoryEnd},
    {" Select Branch ", "Branch", "BRA:Code", "BRA:CodeKey", common::ViewBranchStart, common::ViewBranchEnd},
    {" Select Location ", "Location", "LOC:Code", "LOC:CodeKey", common::ViewLocationStart, common::ViewLocationEnd},
    {" Select Cost Center ", "CostCtr", "COS:Code", "COS:CodeKey", common::ViewCostCenterStart,
     common::ViewCostCenterEnd},
    {" Select Duration ", "", "", "", nullptr, nullptr},
    {" Select Index Code ", "Asset", "ASS:IndexCode", "ASS:IndexCodeKey", common::ViewStartIndexCode,
     common::ViewEndIndexCode},
    {" Select Sub Object ", "Asset", "ASS:SubObject", "ASS:SubObjectKey", common::ViewStartSubObject,
     common::ViewEndSubObject},
}};

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

common::PrintOutcome print(const ListingOrder& o, Kind kind, const std::string& currency) {
    ListingGlobals& g = globals();
    const common::RangeCheck check =
        o.from ? common::checkRange(g.*o.from, g.*o.to) : common::checkRange(g.StartDate, g.EndDate);
    if (!common::acceptRange(check)) return common::PrintOutcome::RangeRefused;
    const bool original = trimmed(g.OC) == "Y";
    std::string why;
    if (std::optional<common::ChosenCurrency> c = common::chooseCurrency(currency, &why)) {
        g.GloForexCode = c->code;
        g.GloForexRate = c->rate;
    } else if (!original) {
        // The chosen-currency listings need a currency with a rate.
        showMessage(common::kCurrencyTitle, why, Icon::Exclamation);
        return common::PrintOutcome::CurrencyRefused;
    } else {
        // The original-currency listings use no rate.
        g.GloForexCode = std::string(trimmed(currency));
        g.GloForexRate = Decimal();
    }
    common::reportCatalog().run(listingFor(o.tab, kind, g.OC, g.AssetGrp));
    return common::PrintOutcome::Done;
}

}  // namespace

void Main() {
    ListingGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Asset Listing Report";
    spec.help = "~PrintAssetRegister";
    spec.tables = {"Asset", "Branch", "Category", "Company", "CostCtr", "Forex", "Location", "Period", "Type"};
    for (const ListingOrder& o : orders()) {
        const TabLookup& l = kLookups[std::size_t(o.tab)];
        common::SelectionTab t;
        t.caption = o.caption, t.heading = l.heading;
        if (o.from) {
            t.from = &(g.*o.from), t.to = &(g.*o.to);
            t.fromName = o.fromName, t.toName = o.toName, t.width = o.width;
            t.table = l.table, t.field = l.field, t.key = l.key, t.lookupStart = l.start, t.lookupEnd = l.end;
        } else {
            t.fromDate = &g.StartDate, t.toDate = &g.EndDate;
        }
        t.formatTip = o.tab == Tab::IndexCode || o.tab == Tab::SubObject;
        spec.tabs.push_back(std::move(t));
    }
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    spec.print = [](int tab, bool detailed, const std::string& currency) {
        return print(orders()[std::size_t(tab)], detailed ? Kind::Detailed : Kind::Summary, currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::listing
