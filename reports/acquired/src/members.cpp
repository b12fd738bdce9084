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

// The function-local static is built on the first call and stays at one address for the rest of
// the run. The selection window keeps pointers into it and printPressed reads the same object, so
// what is typed there reaches the checks without being passed along.
AcquiredGlobals& globals() {
    static AcquiredGlobals g;
    return g;
}

// The position of a row is also its tab number: Main adds one tab per row and its print callback
// indexes this table with the tab it is given. Moving a row therefore moves its tab. Levels are
// listed from the outermost group to the innermost.
const std::vector<AcquiredOrder>& orders() {
    using common::ScheduleLevel;
    using namespace qm::dict::fields;
    const ScheduleLevel type{"ASS:Type", 4, "TYP:Description", "", "Sub-total (Type)"};
    const ScheduleLevel category{"ASS:Category", 4, "CAT:Description", "", "Sub-total (Category)"};
    auto order = [](SortTab tab, std::string_view word, db::KeyId<dict::fields::AssetTable> key,
                    std::vector<ScheduleLevel> levels, std::string_view title, bool sortWithin = false) {
        AcquiredOrder o;
        o.tab = tab, o.word = word, o.key = key, o.levels = std::move(levels);
        o.title = title, o.sortWithin = sortWithin, o.originalKey = key;
        return o;
    };
    // By branch the original currency walks the key of branch, location and
    // asset number.
    auto walkedInOriginal = [](AcquiredOrder o, db::KeyId<dict::fields::AssetTable> key) {
        o.originalKey = key;
        return o;
    };
    static const std::vector<AcquiredOrder> table = {
        order(SortTab::AssetNo, "AssetNo", ASS::AssetNoKey, {}, "List of Assets Purchased By Asset No"),
        order(SortTab::Type, "Type", ASS::TypeCatKey, {type, category}, "List of Assets Purchased By Type"),
        order(SortTab::Category, "Cat", ASS::CategoryKey, {category}, "List of Assets Purchased By Category"),
        walkedInOriginal(order(SortTab::Branch, "Branch", ASS::BranchTypeCatKey,
                               {{"ASS:Branch", 6, "BRA:Desc", "Branch :", "Total  Branch"}, type, category},
                               "List of Assets Purchased By Branch"),
                         ASS::BranchKey),
        order(SortTab::Location, "Loc", ASS::LocationKey,
              {{"ASS:Location", 6, "LOC:Desctription", "Location :", "Total Location"}, type, category},
              "List of Assets Purchased By Location", true),
        order(SortTab::CostCenter, "Cost", ASS::CostCentreKey,
              {{"ASS:CostCtr", 5, "COS:Description", "Cost Center :", "Total Cost Center"}, type, category},
              "List of Assets Purchased By Cost Center", true),
    };
    return table;
}

// A tab without a row, such as the purchase dates, falls back to the first row, by asset number.
const AcquiredOrder& orderOf(SortTab tab) {
    for (const AcquiredOrder& o : orders())
        if (o.tab == tab) return o;
    return orders().front();
}

namespace {

// By location, in the original currency and for one group, this gives "AssetPurchaseLocOCRptGrp".
std::string procedureName(const AcquiredOrder& o, bool original, bool oneGroup) {
    return "AssetPurchase" + std::string(o.word) + (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

// Six orders times two currencies times two group choices make 24; the one skipped leaves 23.
std::vector<AcquiredMember> build() {
    std::vector<AcquiredMember> out;
    for (bool original : {false, true})
        for (const AcquiredOrder& o : orders())
            for (bool oneGroup : {false, true}) {
                if (original && oneGroup && o.tab == SortTab::CostCenter) continue;
                // The pointer to the order stays valid because the table is static and never
                // changes. The last value is the order's plain name, so
                // "AssetPurchaseTypeOCRptGrp" carries "AssetPurchaseTypeRpt".
                out.push_back({procedureName(o, original, oneGroup), &o, original, oneGroup,
                               procedureName(o, false, false)});
            }
    return out;
}

// True for an empty string as well as for one of spaces alone.
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

const std::vector<AcquiredMember>& acquiredReports() {
    static const std::vector<AcquiredMember> members = build();
    return members;
}

const AcquiredMember* findAcquired(std::string_view procedure) {
    return common::findMember(acquiredReports(), procedure);
}

// By cost centre for one group, the group wins over the original-currency box: "Y" with group "P"
// gives "AssetPurchaseCostRptGrp". This exception must match the one skipped in build(), or the
// name would have no member.
std::string acquiredFor(SortTab tab, std::string_view oc, std::string_view assetGrp) {
    const bool oneGroup = !common::allGroupsChosen(assetGrp);
    const bool original = common::originalCurrencyChosen(oc) && !(oneGroup && tab == SortTab::CostCenter);
    return procedureName(orderOf(tab), original, oneGroup);
}

common::PrintOutcome printPressed(SortTab tab, const std::string& currency) {
    AcquiredGlobals& g = globals();
    // The order supplies pointers to members, so only the pressed tab's own FROM and TO are
    // checked.
    const common::SortOrder& o = orderOf(tab).sort();
    using common::RangeCheck;
    using common::RangeOrder;
    // An inverted range first (a filled FROM lies after a blank TO), then a
    // blank one. The acquisition methods are only checked for blanks: a
    // FROM after its TO prints a report that lists no asset.
    const RangeCheck codes = common::checkRange(g.*o.from, g.*o.to, RangeOrder::InvertedFirst);
    const RangeCheck dates = common::checkRange(g.StartDate, g.EndDate, RangeOrder::InvertedFirst);
    // Both ranges are examined before either is refused, so inverted dates are reported even when
    // the codes are blank.
    if (codes == RangeCheck::Inverted || dates == RangeCheck::Inverted) {
        common::acceptRange(RangeCheck::Inverted);
        return common::PrintOutcome::RangeRefused;
    }
    if (codes != RangeCheck::Ok || dates != RangeCheck::Ok || blank(g.MainStartAcq) || blank(g.MainEndAcq)) {
        common::acceptRange(RangeCheck::Blank, common::kPlainRangeMessages);
        return common::PrintOutcome::RangeRefused;
    }
    const std::string name = acquiredFor(tab, g.OC, g.AssetGrp);
    // The currency flag comes from the chosen member, not from the box, since the two differ by
    // cost centre for one group. The lookup is dereferenced directly, which relies on acquiredFor
    // naming only members of the table.
    return common::printInCurrency(currency, findAcquired(name)->original, g.GloForexCode, g.GloForexRate, name);
}

// main calls this before starting the program, so the catalog already holds the members when a
// report is run by name.
void registerAcquiredReports() { common::addFamily(common::reportCatalog(), acquiredReports(), runAcquired); }

}  // namespace qm::acquired
