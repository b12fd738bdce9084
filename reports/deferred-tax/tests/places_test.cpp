// The detailed deferred-tax schedules place their page header, columns,
// sub-totals, grand total and page number where their shared layout gives
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/common/test/layoutplaces.h"
#include "qm/deferredtax/deferredtax.h"

namespace qm::deferredtax::test {
namespace {

using namespace common::test;  // the places and their comparison
using report::Align;
using report::Thou;

// The selection line's middle part, in the three variants: "Taxation Rate
// :", the rate, "%", "Currency :", the code, " @ ", the rate of exchange,
// "Report As At :", the as-at date, "Date Printed:".
struct Variant {
    // Each row below fills these by position while headerPlaces reads them by name, so inserting
    // or reordering a field here moves values in all three rows without a compile error.
    Thou taxCaption, taxRate, percent, currency, code, at, rate, asAt, asAtValue, printed;
};
// Used by the asset-number row alone. Its TO value stands at 1990, the other members' at 1333 or
// less, and its tax-rate caption stands further right as well.
constexpr Variant kA{3260, 4208, 4750, 5063, 5625, 5844, 6000, 7646, 8385, 9302};
// Against kA the three tax-rate items stand 583 further left (3260 - 2677) and the four currency
// items 240 (5063 - 4823); the as-at and printed positions are the same.
constexpr Variant kB{2677, 3625, 4167, 4823, 5385, 5604, 5760, 7646, 8385, 9302};
// Used by location alone. It shares no position with kB: even the date-printed caption is 31
// further left, 9271 against 9302.
constexpr Variant kC{2323, 3271, 3781, 4490, 5052, 5271, 5427, 7385, 8167, 9271};

// What sets one schedule's page header apart. The procedure name finds the member; from and to are
// the names of the range controls, not range values.
struct Member {
    const char* procedure;
    const char *from, *to;
    Thou toLabel, toValue;
    Variant line;
    // This and the next field stay last because most rows leave them out and take the defaults;
    // only the location row gives its own, 677 and Left.
    Thou fromX = 688;
    Align today = Align::Right;
};
// One row for each order, in the chosen currency and over every asset group. The one-group and
// original-currency members are not compared here.
const Member kMembers[] = {
    {"DetDTAssetNoRpt", "MainStartNo", "MainEndNo", 1792, 1990, kA},
    {"DetDTScheCostRpt", "MainStartCos", "MainEndCos", 1094, 1281, kB},
    {"DetDTScheTaxCatRpt", "MainStartTaxCat", "MainEndTaxCat", 979, 1177, kB},
    {"DetDTScheTypeRpt", "MainStartType", "MainEndType", 1063, 1281, kB},
    {"DetDTScheCatRpt", "MainStartCat", "MainEndCat", 1063, 1281, kB},
    {"DetDTScheBranchRpt", "MainStartBra", "MainEndBra", 1156, 1333, kB},
    {"DetDTScheLocRpt", "MainStartLoc", "MainEndLoc", 1146, 1323, kC, 677, Align::Left},
};

// The selection line shares y 542, and its x values come from the row. The printed date itself is
// fixed at 10031, though its caption moves with the variant.
std::vector<Place> headerPlaces(const Member& c) {
    const Variant& v = c.line;
    return {
        {In::PageHeader, "VarCoName:2", 10, 10, 10719, C, kAny, 208},
        {In::PageHeader, "String4", 10, 260, 10729, C, kAny, 229},
        {In::PageHeader, "String5", 42, 542, 0},
        {In::PageHeader, c.from, c.fromX, 542, kAny, C},
        {In::PageHeader, "String7", c.toLabel, 542, 0},
        {In::PageHeader, c.to, c.toValue, 542, kAny, C},
        {In::PageHeader, "String53", v.taxCaption, 542, 0},
        {In::PageHeader, "TaxRate", v.taxRate, 542, 469, R, kAny, 167},
        {In::PageHeader, "String52", v.percent, 542, 146, C, kAny, 177},
        {In::PageHeader, "String5:2", v.currency, 542, 0},
        {In::PageHeader, "GloForexCode", v.code, 542, kAny},
        {In::PageHeader, "String5:3", v.at, 542, 0},
        {In::PageHeader, "GloForexRate", v.rate, 542, kAny},
        {In::PageHeader, "String54", v.asAt, 542, 0},
        {In::PageHeader, "VarClosingDate", v.asAtValue, 542, kAny},
        {In::PageHeader, "String9", v.printed, 542, 0},
        {In::PageHeader, "VarTodayDate", 10031, 542, kAny, c.today},
        {In::PageHeader, "BOX1", 21, 729, 10750, L, kAny, 396},
        {In::PageHeader, "String45:3", 6698, 760, 4021, C, kAny, 167},
    };
}

// The columns: the heading at y 906 and the value on the asset line, at y
// 10 (42 by asset number and by type), 135 high but for the asset number.
const HeadedColumn kColumns[] = {
    {"String27", 31, kAny, "ASS:AssetNo", 21, kAny, L},
    {"String28", 1052, kAny, "ASS:Description", 1073, 1271, L},
    {"String29", 2406, 292, "ASS:Type", 2406, 292, L},
    {"String32", 2781, kAny, "ASS:Category", 2771, 292, L},
    {"String39:2", 3156, kAny, "ASS:CostCtr", 3135, 310, L},
    {"String39", 3531, kAny, "VarPurDate", 3531, 552, L},
    {"String38", 4313, kAny, "ASS:Quantity", 4135, 365, R},
    {"String33", 4583, kAny, "ASS:FRSGroup", 4635, 125, L},
    {"String33:2", 4813, kAny, "TotMonths", 4823, 490, Align::Decimal},
    {"String41", 6198, kAny, "FRXPurPrice", 5375, 1063, R},
    {"String43", 6927, kAny, "DTCurrent", 6448, 1063, R},
    {"String44", 7979, kAny, "DTYtd", 7521, 1063, R},
    {"String45", 9135, kAny, "DTPrior", 8594, 1063, R},
    {"String45:2", 10094, kAny, "DTTotal", 9677, 1063, R},
};

// Gives two places for each column, so 28 for the 14 columns. Heading and value have separate x
// values because amounts are right-aligned: String41 starts at 6198 over a cell running from 5375
// to 6438.
std::vector<Place> columnPlaces(const ScheduleMember& m) {
    // These two orders set the asset line lower, and the test expects a taller detail band for
    // them: 42 + 135 = 177 fits in 208, as 10 + 135 = 145 fits in 177. Keep both conditions alike.
    const bool low = m.order->tab == Tab::AssetNo || m.order->tab == Tab::Type;
    std::vector<Place> p;
    for (const HeadedColumn& c : kColumns) {
        p.push_back({In::PageHeader, c.heading, c.headingX, 906, c.headingW, L});
        const bool own = std::string(c.value) == "ASS:AssetNo";
        p.push_back({In::Detail, c.value, c.x, low ? Thou(42) : Thou(10), c.w, c.a, kAny, own ? kAny : 135});
    }
    return p;
}

// The innermost sub-totals (the grouped members), the grand total and the
// page number, with the members' own differences: by asset number the
// grand total on one line at 177; by tax category every total from 6531,
// 1021 wide, the captions and counts a little further right.
std::vector<Place> totalPlaces(const ScheduleMember& m) {
    std::vector<Place> p;
    const char* amounts[] = {"DTCurrent", "DTYtd", "DTPrior", "DTTotal"};
    const bool byNumber = m.order->tab == Tab::AssetNo, byTaxCat = m.order->tab == Tab::TaxCategory;
    // Both arrays run parallel to amounts. Each width suits its own spacing: 6438 + 1063 = 7501
    // ends before 7510, and 6531 + 1021 = 7552 before 7583.
    const Thou common[] = {6438, 7510, 8583, 9667}, taxCat[] = {6531, 7583, 8635, 9698};
    // Appends the four amounts of one total line to p. The suffix selects the level: ":3" makes
    // "DTCurrent:3" for the inner sub-total, ":2" the grand total.
    auto sums = [&](In band, const std::string& n, Thou y, Thou h) {
        for (int i = 0; i < 4; ++i)
            p.push_back({band, amounts[i] + n, byTaxCat ? taxCat[i] : common[i], y, byTaxCat ? Thou(1021) : Thou(1063),
                         R, kAny, h});
    };
    // The asset-number order has no groups, so no group footer is expected of it.
    if (!byNumber) {
        sums(In::GroupFooter, ":3", 83, 135);
        p.insert(p.end(), {{In::GroupFooter, "String60", byTaxCat ? Thou(1073) : Thou(1063), 83, 0},
                           {In::GroupFooter, "ASS:AssetNo:3", byTaxCat ? Thou(3469) : Thou(3458), 83,
                            byTaxCat ? Thou(615) : kAny, R},
                           {In::GroupFooter, "String62", byTaxCat ? Thou(4135) : Thou(4125), 83,
                            byTaxCat ? Thou(469) : Thou(0)}});
    }
    if (byNumber) {
        sums(In::GrandTotal, ":2", 177, 135);
        p.insert(p.end(), {{In::GrandTotal, "String46", 1052, 177, 0},
                           {In::GrandTotal, "String50", 2635, 188, 0},
                           {In::GrandTotal, "ASS:AssetNo:2", 3521, 177, 708, C, kAny, 167},
                           {In::GrandTotal, "String49", 4198, 177, 0}});
    } else {
        sums(In::GrandTotal, ":2", 10, byTaxCat ? Thou(167) : Thou(135));
        p.insert(p.end(), {{In::GrandTotal, "String46", byTaxCat ? Thou(1073) : Thou(1063), 10, 0},
                           {In::GrandTotal, "String50", 2490, 125, 0},
                           {In::GrandTotal, "ASS:AssetNo:2", byTaxCat ? Thou(3375) : Thou(3365), 10, 708, R, kAny, 167},
                           {In::GrandTotal, "String49", byTaxCat ? Thou(4135) : Thou(4125), 10, 0}});
    }
    // The last value serves cost centre, category, branch and location. The x is relative to the
    // band, which starts 500 from the page's left edge.
    const Thou pageX = byNumber ? 10365 : byTaxCat ? 10333 : m.order->tab == Tab::Type ? 10250 : 10344;
    p.push_back({In::PageFooter, "ReportPageNumber", pageX, 63, kAny, R});
    return p;
}

// Compares layouts built from the member definitions, without running a report, so it needs no
// register or fixture.
TEST(DetailedDeferredTaxPlaces, EveryDetailedScheduleInTheChosenCurrencyPlacesItsControlsWhereItsLayoutGivesThem) {
    std::vector<std::string> wrong;
    for (const Member& c : kMembers) {
        const ScheduleMember* m = findSchedule(c.procedure);
        // An unknown name is recorded and skipped, so the null pointer is never dereferenced and
        // the remaining members are still compared.
        if (!m) {
            wrong.push_back(std::string(c.procedure) + ": no such member");
            continue;
        }
        const report::Layout l = scheduleLayout(*m);
        std::vector<Place> want = headerPlaces(c);
        // The braced list keeps both temporary vectors alive until the loop ends, so the
        // references stay valid.
        for (const std::vector<Place>& more : {columnPlaces(*m), totalPlaces(*m)})
            want.insert(want.end(), more.begin(), more.end());
        for (std::string& w : placeMismatches(l, want)) wrong.push_back(std::move(w));
        const bool low = m->order->tab == Tab::AssetNo || m->order->tab == Tab::Type;
        std::vector<BandHeight> heights = {{In::PageHeader, 1240}, {In::Detail, low ? Thou(208) : Thou(177)},
                                           {In::GrandTotal, m->order->tab == Tab::AssetNo ? Thou(490) : Thou(333)},
                                           {In::PageFooter, 302}};
        // Type and tax category nest two group levels and asset number has none; the footer height
        // is checked only for the four orders with a single level.
        if (m->order->tab != Tab::AssetNo && m->order->tab != Tab::Type && m->order->tab != Tab::TaxCategory)
            heights.push_back({In::GroupFooter, 365});
        for (std::string& w : heightMismatches(l, heights)) wrong.push_back(std::move(w));
        // The page: heading, detail area and footer, 10750 wide from 500.
        for (std::string& w : bandMismatches(l, pageBands({.x = 500, .width = 10750, .headerY = 500, .bodyY = 1700,
                                                           .bodyHeight = 6000, .footerY = 7750})))
            wrong.push_back(std::move(w));
    }
    // Asserting once after the loop lets a single failure list the mismatches of every member.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

}  // namespace
}  // namespace qm::deferredtax::test
