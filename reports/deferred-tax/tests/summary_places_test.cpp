// The summary deferred-tax schedules, in the chosen currency and in the
// assets' original currencies, place every control where their page
// description puts it: the selection line of the group pages (every group,
// one group) and of the pages by asset number,
// the heading box, the group lines and sub-totals, the grand total and the
// page foot. A value the description gives no alignment for has its
// alignment left open; a caption with none starts at its x.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/deferredtax/deferredtax.h"

namespace qm::deferredtax::test {
namespace {

using namespace common::test::places;

// The range of an order: "to " and the TO value, every group and one.
struct Range {
    Tab tab;
    Thou toLabel, to, toLabelOne, toOne;
};
const Range kRanges[] = {
    {Tab::Location, 1063, 1208, 1083, 1260}, {Tab::CostCenter, 990, 1146, 1000, 1156},
    {Tab::Category, 927, 1083, 958, 1135},   {Tab::Branch, 1063, 1208, 1063, 1219},
    {Tab::Type, 927, 1083, 958, 1135},       {Tab::TaxCategory, 865, 1021, 896, 1083},
    {Tab::AssetNo, 1688, 1854, 1646, 1781},
};

const Range& rangeOf(Tab t) {
    for (const Range& r : kRanges)
        if (r.tab == t) return r;
    return kRanges[0];
}

// The heading of a summary: the selection line and the box with its
// captions.
Places headingOf(const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    const Range& r = rangeOf(o.tab);
    const std::string from(o.fromName), to(o.toName);
    const bool perAsset = o.tab == Tab::AssetNo;
    if (perAsset && m.oneGroup)
        return {
            {"VarCoName:2", 10, 10, 7594, C, 208},
            {"String4", 10, 260, 7583, C},
            {"String5:2", 6313, 438, kAny, L, kAny, "Asset Group :"},
            {"AssetGrp", 6917, 438, kAny, C},
            {"String5", 42, 604},
            {from, 594, 604, kAny, C},
            {"String7", r.toLabelOne, 604},
            {to, r.toOne, 604, kAny, C},
            {"String53", 2885, 604, 594, L, 135, "Tax Rate :"},
            {"TaxRate", 3448, 604, 375, Open, 135},
            {"String52", 3854, 604, kAny, Open},
            {"String5:3", 4094, 604, kAny, L, kAny, "Currency :"},
            {"GloForexCode", 4563, 604, kAny, Open},
            {"String5:4", 4781, 604, kAny, L, kAny, " @ "},
            {"GloForexRate", 4896, 604, kAny, R},
            {"String9", 6302, 604, kAny, L, kAny, "Date Printed :"},
            {"VarTodayDate", 6917, 604, kAny, R},
            {"BOX1", 0, 750, 7750, L, 396},
            {"String45:3", 3531, 771, 4042, Open, 198},
            {"String27", 31, 958},
            {"String28", 781, 958},
            {"String28:2", 2219, 958},
            {"String41", 3219, 958},
            {"String43", 3958, 958},
            {"String44", 4958, 958},
            {"String45", 6073, 958},
            {"String45:2", 7021, 948},
        };
    const bool one = m.oneGroup;
    const Thou y = one ? 604 : 615;
    Places p = {
        {"VarCoName:2", 10, 10, 7583, C, 208},
        {"String4", 10, one ? 281 : 260, one ? 7594 : 7583, C, 229},
        {"String5", 42, y},
        {from, 604, y, kAny, C},
        {"String7", one ? r.toLabelOne : r.toLabel, y},
        {to, one ? r.toOne : r.to, y, kAny, C},
        {"BOX1", 0, 750, 7750, L, 396},
        {"String45:3", one ? 3010 : 3115, 781, one ? 4604 : 4490, C, 198},
        {"String27", one ? 563 : 385, 958},
        {"String28", 1031, 958},
        {"String43", 3479, one ? 958 : 948},
        {"String44", 4656, 958},
        {"String45", 5948, 958},
        {"String45:2", one ? 7042 : 7021, 958},
    };
    if (!one) {
        // Every group: the tax rate after the range, or by asset number in
        // the upper right with the currency moved left.
        const Thou rateY = perAsset ? 490 : 615;
        const Thou rateLabel = perAsset ? 5979 : 1979, rate = perAsset ? 6906 : 2802, percent = perAsset ? 7406 : 3302;
        const Thou currency = perAsset ? 3375 : 3771;
        return p + Places{
            {"String53", rateLabel, rateY, kAny, L, kAny, "Taxation Rate :"},
            {"TaxRate", rate, rateY, 469, R, 135},
            {"String52", percent, rateY, 146, C, 135},
            {"String5:2", currency, 615, kAny, L, kAny, "Currency :"},
            {"GloForexCode", currency + 500, 615},
            {"String5:3", currency + 729, 615, kAny, L, kAny, " @ "},
            {"GloForexRate", currency + 917, 615},
            {"String9", 6198, 615, kAny, L, kAny, "Date Printed:"},
            {"VarTodayDate", 6885, 615, kAny, R},
        };
    }
    // One group: the branch and location pages say "Tax Rate :" further
    // right, the branch its rate and "%" further left.
    const bool branch = o.tab == Tab::Branch, location = o.tab == Tab::Location;
    const Thou rateLabel = branch ? 1865 : location ? 1938 : 1625;
    return p + Places{
        {"String53", rateLabel, 604, kAny, L, kAny, branch || location ? "Tax Rate :" : "Taxation Rate :"},
        {"TaxRate", branch ? 2354 : 2427, 604, 450, R, 135},
        {"String52", branch ? 2823 : 2896, 604, 146, C, 135},
        {"String5:3", 3177, 604, kAny, L, kAny, "Currency :"},
        {"GloForexCode", 3677, 604},
        {"String5:4", 3896, 604, kAny, L, kAny, " @ "},
        {"GloForexRate", 4094, 604},
        {"String5:2", 5469, 604, kAny, L, kAny, "Asset Group :"},
        {"AssetGrp", 6073, 604, kAny, C},
        {"String9", 6281, 604, kAny, L, kAny, "Date Printed :"},
        {"VarTodayDate", 6906, 604, kAny, L},
    };
}

constexpr Thou kSumX[] = {2813, 4021, 5229, 6438};
const char* const kAmounts[] = {"DTCurrent", "DTYtd", "DTPrior", "DTTotal"};

Places sums(const std::string& n, const Thou (&xs)[4], Thou y, Thou w, Thou h = kAny) {
    Places p;
    for (int i = 0; i < 4; ++i) p.push_back({kAmounts[i] + n, xs[i], y, w, R, h});
    return p;
}

// The group lines, sub-totals and grand total of a group page.
Places groupBody(const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    const bool taxCat = o.tab == Tab::TaxCategory;
    const GroupLevel& inner = o.levels.back();
    const bool category = inner.field == "ASS:Category";
    Places p = sums(":3", kSumX, 10, 1156, 135) + sums(":2", kSumX, 10, 1156) + Places{
        {std::string(inner.field), category ? 563 : 385, 10, kAny, L},
        {std::string(inner.description), 1031, 10, inner.descWidth == 25 ? 1563 : 1354, L, 135},
        {"String46", taxCat ? 396 : 1031, 10, kAny, L, kAny, "Grand Total :"},
    };
    if (o.levels.size() == 2) {
        const GroupLevel& outer = o.levels.front();
        p = p + sums(":4", kSumX, 115, 1156) + Places{
            {std::string(outer.field), 10, 10, kAny, Open},
            {std::string(outer.description), taxCat ? 396 : 563, 10, taxCat ? 1958 : 2396, Open, 177},
            {"", taxCat ? 396 : 1031, 115, kAny, L, kAny, std::string(outer.caption)},
            {"LINE1:3", 2792, taxCat ? 313 : 292, outer.field == "ASS:Type" && m.oneGroup ? 4802 : 4800},
        };
    }
    // The rule under the grand total: 4802 long by location over every
    // group and by type for one.
    const bool longer = (o.tab == Tab::Location && !m.oneGroup) || (o.tab == Tab::Type && m.oneGroup);
    const Thou ruleY = taxCat ? 198 : o.tab == Tab::Category || o.tab == Tab::Type ? 240 : 167;
    p.push_back({"LINE1", 2792, ruleY, longer ? 4802 : 4800});
    return p + Places{
        {"", 10, 52, kAny, L, kAny, "Report As At:"},
        {"VarClosingDate", taxCat ? 750 : 760, 52, kAny, L},
        {"ReportPageNumber", taxCat ? 7208 : 7292, 52, kAny, R},
    };
}

// The asset lines and grand total of the pages by asset number.
Places assetBody() {
    constexpr Thou xs[] = {3500, 4531, 5563, 6625};
    return sums("", xs, 10, 948, 125) + sums(":2", xs, 167, 948) + Places{
        {"ASS:AssetNo", 10, 10, kAny, L},
        {"ASS:Description", 781, 10, 1313, L, 125},
        {"ASS:FRSGroup", 2250, 10, 125, L, 125},
        {"FRXPurPrice", 2469, 10, 948, R, 125},
        {"String46", 781, 167, kAny, L, kAny, "Grand Total :"},
        {"ASS:AssetNo:2", 2135, 167, 469, R, 167},
        {"String49", 2635, 167, kAny, L, kAny, "records"},
        // A rule rising 10 across the four sums.
        {"LINE1", 3510, 365, 4052, L, -10},
        {"", 10, 52, kAny, L, kAny, "Report As At:"},
        {"VarClosingDate", 552, 52, kAny, L},
        {"ReportPageNumber", 7260, 52, kAny, R},
    };
}

TEST(SummaryPlaces, EverySummaryInTheChosenCurrencyPlacesItsControlsWhereItsPageGivesThem) {
    std::vector<ScheduleMember> members;
    std::map<std::string, Places> places;
    for (const ScheduleMember& m : schedules())
        if (m.kind == Kind::Summary && !m.original) {
            members.push_back(m);
            places[m.procedure] = headingOf(m) + (m.order->levels.empty() ? assetBody() : groupBody(m));
        }
    ASSERT_EQ(members.size(), 14u);
    const auto wrong = common::test::familyPlaceMismatches(
        members, places, [](const ScheduleMember& m) { return scheduleLayout(m); },
        [](const ScheduleMember&) { return false; });
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
}

// In the original currencies: "Original Currency :" and its code where
// the chosen currency and its rate stand, at places of their own.
struct OcCurrency {
    Tab tab;
    Thou caption, code;  // every group
};
const OcCurrency kOcCurrencies[] = {
    {Tab::Location, 4177, 5042}, {Tab::CostCenter, 4260, 5135}, {Tab::Category, 4208, 5073},
    {Tab::Branch, 4219, 5083},   {Tab::Type, 4188, 5052},       {Tab::TaxCategory, 4188, 5052},
    {Tab::AssetNo, 3740, 4604},
};

Places ocPlaces(const ScheduleMember& m) {
    const Tab tab = m.order->tab;
    const bool perAsset = tab == Tab::AssetNo;
    Places p = headingOf(m);
    std::erase_if(p, [](const ControlPlace& c) {
        return c.label == "GloForexCode" || c.label == "GloForexRate" || c.text == "Currency :" || c.text == " @ ";
    });
    Thou caption = 3740, code = 4604, y = 604;
    std::string captionName = "String5:2";
    if (!m.oneGroup) {
        for (const OcCurrency& c : kOcCurrencies)
            if (c.tab == tab) caption = c.caption, code = c.code;
        y = 615;
    } else if (perAsset) {
        caption = 4563, code = 5417, captionName = "String5:3";
    } else if (tab == Tab::Type || tab == Tab::TaxCategory) {
        y = 615;  // under the rest of the line
    }
    p = p + Places{{captionName, caption, y, kAny, L, kAny, "Original Currency :"}, {"GLO:OrigCurrency", code, y}};
    if (perAsset && m.oneGroup)
        p = withPlaces(p, {{"TaxRate", 3448, 604, 375, R, 135},
                           {"String52", 3854, 604, 146, C, 135},
                           {"String45:3", 3531, 771, 4042, C, 198}});
    // The cost-centre page of every group sets its rate caption a little
    // further right.
    if (tab == Tab::CostCenter && !m.oneGroup)
        p = withPlaces(p, {{"String53", 1990, 615, kAny, L, kAny, "Taxation Rate :"}});
    p = p + (perAsset ? assetBody() : groupBody(m));
    // A blank under the grand total's caption, but by type and by location.
    if (tab != Tab::Type && tab != Tab::Location) p.push_back({"String50", 2635, 188});
    return p;
}

TEST(SummaryPlaces, EverySummaryInTheOriginalCurrenciesPlacesItsControlsWhereItsPageGivesThem) {
    std::vector<ScheduleMember> members;
    std::map<std::string, Places> places;
    for (const ScheduleMember& m : schedules())
        if (m.kind == Kind::Summary && m.original) {
            members.push_back(m);
            places[m.procedure] = ocPlaces(m);
        }
    ASSERT_EQ(members.size(), 14u);
    const auto wrong = common::test::familyPlaceMismatches(
        members, places, [](const ScheduleMember& m) { return scheduleLayout(m); },
        [](const ScheduleMember&) { return false; });
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
}

// The bands' heights of every summary, in either currency: the empty
// line that tallies each asset stands 0 high.
std::vector<Thou> summaryHeights(Tab tab) {
    switch (tab) {
        case Tab::AssetNo: return {1250, 188, 490, 250};
        case Tab::Type: return {1250, 292, 0, 177, 375, 333, 250};
        case Tab::TaxCategory: return {1250, 167, 0, 177, 406, 302, 250};
        case Tab::Category: return {1250, 0, 177, 333, 250};
        case Tab::Branch:
        case Tab::Location:
        case Tab::CostCenter: return {1250, 0, 177, 292, 250};
    }
    return {};
}

TEST(SummaryBandHeights, EverySummaryGivesEachBandItsHeight) {
    for (const ScheduleMember& m : schedules())
        if (m.kind == Kind::Summary) {
            EXPECT_EQ(common::test::bandHeights(scheduleLayout(m)), summaryHeights(m.order->tab)) << m.procedure;
        }
}

}  // namespace
}  // namespace qm::deferredtax::test
