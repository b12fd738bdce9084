// The eight orders of the schedules, the 64 members of the four families
// and the choice of member by the print buttons.
#include <algorithm>
#include <iterator>

#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/depnschedule/schedule.h"
#include "qm/errors.h"
#include "qm/report/layout.h"

namespace qm::depnschedule {

using namespace qm::dict::fields;

ScheduleGlobals& globals() {
    static ScheduleGlobals g;
    return g;
}

const std::vector<ScheduleOrder>& orders() {
    static const std::vector<ScheduleOrder> table =
        common::scheduleOrders({"Index Code :", "Sub Object :", "Sub-Total (Sub Object)", false});
    return table;
}

const ScheduleOrder& orderOf(Tab t) { return common::scheduleOrderOf(orders(), t); }

namespace {

std::string procedureName(Kind k, const ScheduleOrder& o, bool original, bool oneGroup) {
    return std::string(k == Kind::Detailed ? "Det" : "Sum") + "DepnSche" + std::string(o.word) +
           (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

// Where "to " and the end of the range stand, by order: detailed all
// groups, detailed one group, summary all groups, summary one group (the
// same in the chosen and the original currency).
struct RangePlaces {
    Tab tab;
    report::Thou at[4][2];
};
constexpr RangePlaces kRanges[] = {
    {Tab::AssetNo, {{1698, 1865}, {1698, 1865}, {1635, 1760}, {1635, 1760}}},
    {Tab::Type, {{948, 1104}, {948, 1104}, {1115, 1281}, {1042, 1188}}},
    {Tab::Category, {{948, 1104}, {948, 1104}, {1115, 1271}, {906, 1042}}},
    {Tab::Branch, {{1073, 1240}, {1083, 1260}, {1115, 1281}, {1042, 1188}}},
    {Tab::Location, {{1073, 1240}, {1083, 1260}, {1115, 1281}, {1042, 1188}}},
    {Tab::CostCenter, {{990, 1135}, {990, 1135}, {1115, 1281}, {1000, 1146}}},
    {Tab::IndexCode, {{1260, 1427}, {1260, 1417}, {1354, 1500}, {1219, 1365}}},
    {Tab::SubObject, {{990, 1135}, {1021, 1198}, {1125, 1281}, {1000, 1156}}},
};

HeadingRow detailedRow(Tab tab, bool original, bool oneGroup) {
    HeadingRow r;
    if (oneGroup) {
        r.asAtCaption = 3344, r.asAt = 4031;
        r.groupCaption = 7813, r.group = 8469, r.groupY = r.y;
        r.currencyLabel = "String5:3", r.joinerLabel = "String5:4";
        if (original) r.currencyCaption = 5760, r.currency = 6625;
        else r.currencyCaption = 5229, r.currency = 5729, r.joiner = 5958, r.rate = 6115;
    } else {
        if (original) r.asAtCaption = 4604, r.asAt = 5302;
        else if (tab == Tab::AssetNo) r.asAtCaption = 3583, r.asAt = 4281;
        else r.asAtCaption = 3344, r.asAt = 4042;
        if (original) r.currencyCaption = 7135, r.currency = 8010;
        else r.currencyCaption = 6000, r.currency = 6521, r.joiner = 6760, r.rate = 6917;
    }
    r.printedCaption = 9271, r.printed = 10000, r.printedW = 740;
    return r;
}

// The summaries by asset number have a page of their own; the others put
// the row higher on the page for all groups (in 8-point text) than for one.
HeadingRow summaryRow(Tab tab, bool original, bool oneGroup) {
    HeadingRow r;
    r.printedText = "Date Printed :";
    r.printedW = 677;
    if (tab == Tab::AssetNo) {
        r.y = 583, r.from = 583;
        r.asAtLabel = "String51";
        if (original) r.asAtCaption = 3167, r.asAt = 3833, r.currencyCaption = 4875, r.currency = 5740;
        else r.asAtCaption = 2865, r.asAt = 3531, r.currencyCaption = 4271, r.currency = 4760, r.joiner = 4979, r.rate = 5125;
        r.printedCaption = 6490, r.printed = 7073;
        if (oneGroup) {
            r.groupLabel = "String5:4", r.groupCaption = 6438, r.group = 7073, r.groupY = 438;
            r.groupAlign = report::Align::Left;
            r.printedCaption = 6427;
            if (!original) r.printedAlign = report::Align::Left;
        }
        return r;
    }
    const bool index = tab == Tab::IndexCode;
    r.printedCaption = oneGroup ? 6427 : 6333, r.printed = 7031;
    if (!oneGroup) {
        r.y = 542, r.printFrom = 31, r.from = 667, r.rangeW = index ? 677 : 427;
        r.toCaptionW = 135, r.printedCaptionW = 698;
        r.points = 8;
        if (original) {
            r.asAtLabel = "String51";
            r.asAtCaption = 3167, r.asAt = 3927, r.currencyCaption = 4875, r.currency = 5833;
        } else {
            r.asAtLabel = "String46";
            r.boxHeight = 167;
            if (index) r.asAtCaption = 2260, r.asAt = 2990, r.currencyCaption = 3792, r.currency = 4344, r.joiner = 4583, r.rate = 4750;
            else {
                r.asAtCaption = 2063, r.asAt = 2792, r.currencyCaption = 3740, r.currency = 4292, r.joiner = 4531, r.rate = 4698;
                r.asAtCaptionW = 719, r.asAtW = 677, r.currencyCaptionW = 531, r.currencyW = 240, r.joinerW = 167;
                r.rateW = 1469;
            }
        }
        return r;
    }
    r.y = 563, r.from = tab == Tab::CostCenter ? 615 : 594;
    r.asAtLabel = "String46", r.currencyLabel = "String5:3", r.joinerLabel = "String5:4";
    r.groupY = r.y;
    if (original) {
        r.asAtCaption = 2177, r.asAt = 2844, r.currencyCaption = 3917, r.currency = 4792;
        if (tab == Tab::Branch) r.groupCaption = 5521, r.group = 6135;
        else r.groupCaption = 5344, r.group = 5958;
    } else if (index) {
        r.asAtCaption = 2042, r.asAt = 2708, r.currencyCaption = 3438, r.currency = 3938, r.joiner = 4167, r.rate = 4302;
        r.groupCaption = 5625, r.group = 6229;
    } else {
        r.asAtCaption = 1844, r.asAt = 2510, r.currencyCaption = 3281, r.currency = 3781, r.joiner = 4010, r.rate = 4146;
        r.groupCaption = 5521, r.group = 6135;
    }
    return r;
}

// The group headers of the detailed members, by order, outermost first.
std::vector<GroupHeaderPlace> detailedHeaders(Tab tab, bool original, bool oneGroup) {
    switch (tab) {
        case Tab::Type: return {{229, "ASS:Type:2", 42, 21, 0, 0}, {250, "ASS:Category:2", 2427, 21, 0, 1490}};
        case Tab::Category: return {{219, "ASS:Category:2", 31, 21, 0, 1708}};
        case Tab::Branch: return {{208, "ASS:Branch", 31, 21, 0, 1844}};
        case Tab::Location: return {{198, "ASS:Location:2", 31, !original && oneGroup ? 10 : 21, 0, 1958}};
        case Tab::CostCenter: return {{250, "ASS:CostCtr:2", 31, 21, 0, 2031}};
        case Tab::IndexCode: return {{219, "ASS:IndexCode", 813, 10, 875, 0}};
        case Tab::SubObject: return {{208, "ASS:SubObject", 813, 10, 0, 0}};
        default: return {};
    }
}

// The detailed members in the assets' own currencies by these orders print
// their lines and totals in the report's own type, Tahoma 7, with nothing
// bold but the grand total's caption by asset number; the other detailed
// members in 6 points with bold group codes and totals.
constexpr Tab kPlainSevenPoint[] = {Tab::AssetNo, Tab::Branch, Tab::Category, Tab::CostCenter};

bool plainSevenPoint(Tab tab) {
    return std::find(std::begin(kPlainSevenPoint), std::end(kPlainSevenPoint), tab) != std::end(kPlainSevenPoint);
}

DetailedType detailedType(Tab tab, bool original) {
    return original && plainSevenPoint(tab) ? DetailedType{7, false} : DetailedType{};
}

std::vector<ScheduleMember> build() {
    std::vector<ScheduleMember> out;
    for (Kind k : {Kind::Detailed, Kind::Summary})
        for (bool original : {false, true})
            for (const ScheduleOrder& o : orders())
                for (bool oneGroup : {false, true}) {
                    ScheduleMember m{procedureName(k, o, original, oneGroup), k, original, oneGroup, &o, {}, {}};
                    m.title = std::string(k == Kind::Detailed ? "Detailed" : "Summary") +
                              " Depreciation Schedule By " + std::string(o.sort().caption);
                    // The detailed schedules in the chosen currency name themselves
                    // in their PDFs; the others name the all-groups schedule in the
                    // chosen currency of their order.
                    m.pdfName = k == Kind::Detailed && !original ? m.procedure : procedureName(k, o, false, false);
                    const std::size_t range = (k == Kind::Summary ? 2 : 0) + (oneGroup ? 1 : 0);
                    m.heading = k == Kind::Detailed ? detailedRow(o.tab, original, oneGroup)
                                                    : summaryRow(o.tab, original, oneGroup);
                    for (const RangePlaces& p : kRanges)
                        if (p.tab == o.tab) m.heading.toCaption = p.at[range][0], m.heading.to = p.at[range][1];
                    m.ownFrame = original && (k == Kind::Summary || !plainSevenPoint(o.tab));
                    if (m.ownFrame && k == Kind::Detailed) m.heading.rangeAlign = report::Align::Left;
                    if (k == Kind::Detailed) {
                        m.headers = detailedHeaders(o.tab, original, oneGroup);
                        m.type = detailedType(o.tab, original);
                    }
                    out.push_back(std::move(m));
                }
    return out;
}

}  // namespace

const std::vector<ScheduleMember>& schedules() {
    static const std::vector<ScheduleMember> members = build();
    return members;
}

const ScheduleMember* findSchedule(std::string_view procedure) { return common::findMember(schedules(), procedure); }

std::string scheduleFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp) {
    return procedureName(button, orderOf(tab), common::originalCurrencyChosen(oc), !common::allGroupsChosen(assetGrp));
}

common::PrintOutcome printPressed(Tab tab, Kind button, const std::string& currency) {
    ScheduleGlobals& g = globals();
    const common::SortOrder& o = orderOf(tab).sort();
    if (!common::acceptRange(common::checkRange(g.*o.from, g.*o.to))) return common::PrintOutcome::RangeRefused;
    // The currency is fetched for the original-currency schedules too (its
    // field then still holds the one chosen before); a blank, unknown or
    // zero-rated currency is refused rather than divided by.
    std::string refusal;
    const std::optional<common::ChosenCurrency> c = common::chooseCurrency(currency, &refusal);
    if (!c) {
        showMessage(common::kCurrencyTitle, refusal, Icon::Exclamation);
        return common::PrintOutcome::CurrencyRefused;
    }
    g.GloForexCode = c->code;
    g.GloForexRate = c->rate;
    common::reportCatalog().run(scheduleFor(tab, button, g.OC, g.AssetGrp));
    return common::PrintOutcome::Done;
}

void registerSchedules() { common::addFamily(common::reportCatalog(), schedules(), runSchedule); }

}  // namespace qm::depnschedule
