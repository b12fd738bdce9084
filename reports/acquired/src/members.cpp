// The six orders of the acquired-asset reports, the 23 members (each order
// at the chosen rate and in the original currency, for every asset group
// and for one, but no one-group report by cost centre in the original
// currency) and what a print button runs.
#include "qm/acquired/acquired.h"
#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"

namespace qm::acquired {

using common::SortTab;

AcquiredGlobals& globals() {
    static AcquiredGlobals g;
    return g;
}

const std::vector<AcquiredOrder>& orders() {
    static const std::vector<AcquiredOrder> table = {
        {SortTab::AssetNo, "AssetNo", "List of Assets Purchased By Asset No", "ASS:AssetNoKey", false, {}, "", ""},
        {SortTab::Type, "Type", "List of Assets Purchased By Type", "ASS:TypeCatKey", false,
         {"ASS:Type", "ASS:Category"}, "", ""},
        {SortTab::Category, "Cat", "List of Assets Purchased By Category", "ASS:CategoryKey", false,
         {"ASS:Category"}, "", ""},
        {SortTab::Branch, "Branch", "List of Assets Purchased By Branch", "ASS:BranchTypeCatKey", false,
         {"ASS:Branch", "ASS:Type", "ASS:Category"},
         "Branch :", "Total  Branch"},
        {SortTab::Location, "Loc", "List of Assets Purchased By Location", "ASS:LocationKey", true,
         {"ASS:Location", "ASS:Type", "ASS:Category"},
         "Location :", "Total Location"},
        {SortTab::CostCenter, "Cost", "List of Assets Purchased By Cost Center", "ASS:CostCentreKey", true,
         {"ASS:CostCtr", "ASS:Type", "ASS:Category"},
         "Cost Center :", "Total Cost Center"},
    };
    return table;
}

const AcquiredOrder& orderOf(SortTab tab) {
    for (const AcquiredOrder& o : orders())
        if (o.tab == tab) return o;
    return orders().front();
}

namespace {

std::string procedureName(const AcquiredOrder& o, bool original, bool oneGroup) {
    return "AssetPurchase" + std::string(o.word) + (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

std::vector<AcquiredMember> build() {
    std::vector<AcquiredMember> out;
    for (bool original : {false, true})
        for (const AcquiredOrder& o : orders())
            for (bool oneGroup : {false, true}) {
                if (original && oneGroup && o.tab == SortTab::CostCenter) continue;
                out.push_back({procedureName(o, original, oneGroup), &o, original, oneGroup,
                               procedureName(o, false, false)});
            }
    return out;
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

const std::vector<AcquiredMember>& acquiredReports() {
    static const std::vector<AcquiredMember> members = build();
    return members;
}

const AcquiredMember* findAcquired(std::string_view procedure) {
    return common::findMember(acquiredReports(), procedure);
}

std::string acquiredFor(SortTab tab, std::string_view oc, std::string_view assetGrp) {
    const bool oneGroup = !common::allGroupsChosen(assetGrp);
    const bool original = common::originalCurrencyChosen(oc) && !(oneGroup && tab == SortTab::CostCenter);
    return procedureName(orderOf(tab), original, oneGroup);
}

common::PrintOutcome printPressed(SortTab tab, const std::string& currency) {
    AcquiredGlobals& g = globals();
    const common::SortOrder& o = orderOf(tab).sort();
    using common::RangeCheck;
    using common::RangeOrder;
    // An inverted range first (a filled FROM lies after a blank TO), then a
    // blank one. The acquisition methods are refused when both are given
    // and the FROM comes after the TO: such a report could list nothing.
    const RangeCheck codes = common::checkRange(g.*o.from, g.*o.to, RangeOrder::InvertedFirst);
    const RangeCheck dates = common::checkRange(g.StartDate, g.EndDate, RangeOrder::InvertedFirst);
    const RangeCheck methods = common::checkRange(g.MainStartAcq, g.MainEndAcq, RangeOrder::InvertedFirst);
    const bool methodsInverted = methods == RangeCheck::Inverted && !blank(g.MainStartAcq) && !blank(g.MainEndAcq);
    if (codes == RangeCheck::Inverted || dates == RangeCheck::Inverted || methodsInverted) {
        common::acceptRange(RangeCheck::Inverted);
        return common::PrintOutcome::RangeRefused;
    }
    if (codes != RangeCheck::Ok || dates != RangeCheck::Ok || blank(g.MainStartAcq) || blank(g.MainEndAcq)) {
        common::acceptRange(RangeCheck::Blank, common::kPlainRangeMessages);
        return common::PrintOutcome::RangeRefused;
    }
    const std::string name = acquiredFor(tab, g.OC, g.AssetGrp);
    const std::optional<common::ChosenCurrency> c = common::currencyToPrint(currency, findAcquired(name)->original);
    if (!c) return common::PrintOutcome::CurrencyRefused;
    g.GloForexCode = c->code;
    g.GloForexRate = c->rate;
    common::reportCatalog().run(name);
    return common::PrintOutcome::Done;
}

void registerAcquiredReports() { common::addFamily(common::reportCatalog(), acquiredReports(), runAcquired); }

}  // namespace qm::acquired
