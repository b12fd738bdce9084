// The detailed schedules in the chosen currency place every control where
// the layout of each member gives it: x, y, width and alignment within its
// band, and the bands' heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "qm/caschedule/schedule.h"
#include "qm/common/test/layoutplaces.h"
#include "qm/report/layoutkit.h"

namespace qm::caschedule::test {
namespace {

using namespace common::test;  // the places and their comparison
using report::Align;
using report::Thou;

// A heading at y 792 (and, where given, its width).
struct Head {
    const char* label;
    Thou x;
    Thou y = 792, w = 0;
};

// What a member gives on its own: the company line's place, the title's,
// its headings, the page number's x and the differences of its detail line.
struct Member {
    const char* procedure;
    Place company, title;
    std::vector<Head> heads;
    Thou pageX;
};

// The headings most members share: by asset number; and the grouped
// schedules', over which each member says where its asset-group and
// remaining-life headings stand and where its amounts' headings stand.
std::vector<Head> byNumber(Thou costX) {
    return {{"String27", 31},   {"String28", 1010},   {"String29", 2302, 792, 292}, {"String32", 2625},
            {"String54", costX}, {"String39", 3313},  {"String40", 4135},           {"String47", 4688},
            {"String38", 5271}, {"String33", 5521},   {"String33:2", 5760},         {"String41", 7219},
            {"String43", 8229}, {"String44", 9156},   {"String45", 10375}};
}
std::vector<Head> grouped(Thou assetX, std::vector<Head> life, std::vector<Head> amounts) {
    std::vector<Head> h = {{"String27", assetX},   {"String28", 1010}, {"String29", 2302, 792, 292},
                           {"String32", 2625},     {"String63", 2958}, {"String39", 3313},
                           {"String40", 4135},     {"String47", 4688}, {"String38", 5271}};
    h.insert(h.end(), life.begin(), life.end());
    h.insert(h.end(), amounts.begin(), amounts.end());
    return h;
}
const std::vector<Head> kAmountHeads = {{"String41", 7219}, {"String43", 8229}, {"String44", 9156},
                                        {"String45", 10208}};
const std::vector<Head> kBothLifeHeads = {{"String38:2", 5531}, {"String38:3", 5792}};
const std::vector<Head> kLifeOnly = {{"String39:2", 5667}};

Place company(Thou y, Thou w) { return {In::PageHeader, "VarCoName:2", 10, y, w, Align::Center}; }
Place title(const char* label, Thou x, Thou y, Thou w) { return {In::PageHeader, label, x, y, w, Align::Center}; }

const std::vector<Member>& members() {
    static const std::vector<Member> table = [] {
        const Place allTitle = title("String4", 21, 260, 10719);
        return std::vector<Member>{
            {"DetCAAssetNoRpt", company(10, 10740), allTitle, byNumber(2896), 10375},
            {"DetCAAssetNoRptGrp", company(10, 10740), allTitle, byNumber(2885), 10375},
            {"DetCAScheTypeRpt", company(10, 10729), allTitle,
             grouped(21, {{"String38:2", 5552}, {"String38:3", 5792}},
                     {{"String41", 7250}, {"String43", 8115}, {"String44", 9000}, {"String45", 10188}}),
             10250},
            {"DetCAScheTypeRptGrp", company(10, 10740), title("String4", 10, 281, 10729),
             grouped(21, kBothLifeHeads, kAmountHeads), 10250},
            {"DetCAScheCatRpt", company(10, 10750), allTitle,
             grouped(21, kBothLifeHeads,
                     {{"String41", 7219}, {"String43", 8229}, {"String44", 9156}, {"String45", 10208, 781}}),
             10250},
            {"DetCAScheCatRptGrp", company(10, 10740), title("String4", 10, 292, 10729),
             grouped(21, kBothLifeHeads, kAmountHeads), 10250},
            {"DetCAScheTaxCatRpt", company(10, 10740), allTitle, grouped(21, kLifeOnly, kAmountHeads), 10292},
            {"DetCAScheTaxCatRptGrp", company(10, 10740), allTitle, grouped(21, kBothLifeHeads, kAmountHeads), 10292},
            {"DetCAScheBranchRpt", company(10, 10740), allTitle, grouped(21, {}, kAmountHeads), 10375},
            {"DetCAScheBranchRptGrp", company(10, 10740), title("String4", 10, 292, 10729),
             grouped(21, kBothLifeHeads, kAmountHeads), 10375},
            {"DetCAScheLocRpt", company(10, 10740), allTitle,
             grouped(21, kBothLifeHeads,
                     {{"String41", 7250}, {"String43", 8115}, {"String44", 9000}, {"String45", 10188}}),
             10250},
            {"DetCAScheLocRptGrp", company(10, 10740), title("String4", 10, 292, 10729),
             grouped(21, kBothLifeHeads, kAmountHeads), 10250},
            {"DetCAScheIndexRpt", company(10, 10729), title("String4:2", 42, 229, 10740),
             grouped(21, kBothLifeHeads, kAmountHeads), 10375},
            {"DetCAScheIndexRptGrp", company(10, 10740), title("String4", 10, 292, 10729),
             grouped(21, kBothLifeHeads, kAmountHeads), 10375},
            {"DetCAScheSubObjRpt", company(10, 10729), allTitle, grouped(21, {}, kAmountHeads), 10375},
            {"DetCAScheSubObjRptGrp", company(10, 10740), title("String4", 10, 281, 10729),
             grouped(21, kBothLifeHeads, kAmountHeads), 10375},
            {"DetCAScheCostRpt", company(0, 10729), allTitle, grouped(354, kLifeOnly, kAmountHeads), 10375},
            {"DetCAScheCostRptGrp", company(10, 10740), title("String4", 10, 292, 10729),
             grouped(21, kBothLifeHeads, kAmountHeads), 10375},
        };
    }();
    return table;
}

// The detail line of the schedule by asset number (the remaining life,
// aligned on its point, is left out); the grouped schedules narrow the cost
// centre to 310 and widen the tax value to 1094, but by tax category, and
// the one by cost centre of all groups moves the category and the cost
// centre.
std::vector<Place> detailPlaces(const ScheduleMember& m) {
    const bool byNumber = m.order->tab == Tab::AssetNo, byTaxCat = m.order->tab == Tab::TaxCat;
    const bool costAll = m.order->tab == Tab::CostCenter && !m.oneGroup;
    const bool narrowCost = (!byNumber && !byTaxCat) || (byNumber && m.oneGroup);
    const std::string wdv = byNumber ? "NetWrittenDownValue" : "WrittenDownValue";
    return {
        {In::Detail, "ASS:AssetNo", 21, 0, 917},
        {In::Detail, "ASS:Description", 1010, 0, 1240},
        {In::Detail, "ASS:Type", 2302, 0, 292},
        {In::Detail, "ASS:Category", costAll ? Thou(2615) : Thou(2625), 0, 292},
        {In::Detail, "ASS:CostCtr", costAll ? Thou(2927) : Thou(2948), 0,
         costAll ? Thou(350) : narrowCost ? Thou(310) : Thou(333)},
        {In::Detail, "VarPurDate", 3313, 0, 542},
        {In::Detail, "ASS:InitRate", 3927, 0, 406, R},
        {In::Detail, "String36", 4344, 0, 104},
        {In::Detail, "ASS:CARate", 4479, 0, 438, R},
        {In::Detail, byNumber ? "String52" : "String52:2", 4948, 0, 104},
        {In::Detail, "ASS:Quantity", 5094, 0, 365, R},
        {In::Detail, "ASS:FRSGroup", 5563, 0, 0},
        {In::Detail, "FRXTaxValue", 6354, 0, byNumber || byTaxCat ? Thou(1090) : Thou(1094), R},
        {In::Detail, "FRXCAYtd", 7448, 0, 1094, R},
        {In::Detail, "FRXCAPrior", 8542, 0, 1094, R},
        {In::Detail, wdv, 9646, 0, 1094, R},
    };
}

// The group lines: each level's code (or caption) and description (or
// code after the caption), outer level first, with the band's height.
struct GroupLines {
    Tab tab;
    std::vector<Place> places;
};
const std::vector<GroupLines>& groupLines() {
    static const std::vector<GroupLines> table = {
        {Tab::Type,
         {{In::GroupHeader, "ASS:Type:2", 42, 10, 0}, {In::GroupHeader, "TYP:Description", 385, 10, 2125, L, kAny, 177},
          {In::GroupHeader, "ASS:Category:2", 385, 10, 0},
          {In::GroupHeader, "CAT:Description", 1010, 10, 1719, L, kAny, 167}}},
        {Tab::Category,
         {{In::GroupHeader, "ASS:Category:2", 21, 10, 0},
          {In::GroupHeader, "CAT:Description", 1010, 10, 1865, L, kAny, 167}}},
        {Tab::TaxCat,
         {{In::GroupHeader, "ASS:TaxCat", 42, 10, 0}, {In::GroupHeader, "TAX:Desc", 1010, 10, 1667},
          {In::GroupHeader, "ASS:Category:2", 2625, 10, 0}, {In::GroupHeader, "CAT:Description", 1010, 10, 1490}}},
        {Tab::Branch,
         {{In::GroupHeader, "ASS:Branch", 21, 10, 0}, {In::GroupHeader, "BRA:Desc", 1010, 10, 1677, L, kAny, 167}}},
        {Tab::IndexCode,
         {{In::GroupHeader, "String61", 21, 21, 0}, {In::GroupHeader, "ASS:IndexCode", 1010, 21, 1094, L, kAny, 167}}},
        {Tab::SubObject,
         {{In::GroupHeader, "String61", 21, 31, 0}, {In::GroupHeader, "ASS:SubObject", 1010, 31, 563, L, kAny, 167}}},
        {Tab::CostCenter,
         {{In::GroupHeader, "ASS:CostCtr:2", 354, 10, 0},
          {In::GroupHeader, "COS:Description", 1010, 10, 1833, L, kAny, 167}}},
    };
    return table;
}

// The grand total by asset number: "Grand Total ( n records )" and its
// four sums.
std::vector<Place> byNumberGrandTotal(const ScheduleMember&) {
    return {{In::GrandTotal, "String46", 1010, 177, 0},
            {In::GrandTotal, "String51", 3135, 177, 0},
            {In::GrandTotal, "ASS:AssetNo:2", 3219, 177, 708, Align::Center, kAny, 167},
            {In::GrandTotal, "String50", 3781, 188, 0},
            {In::GrandTotal, "String49", 3979, 177, 0},
            {In::GrandTotal, "FRXTaxValue:2", 6385, 177, 1063, R, kAny, 135},
            {In::GrandTotal, "FRXCAYtd:2", 7479, 177, 1063, R, kAny, 135},
            {In::GrandTotal, "FRXCAPrior:2", 8573, 177, 1063, R, kAny, 135},
            {In::GrandTotal, "NetWrittenDownValue:2", 9677, 177, 1063, R, kAny, 135}};
}

// The selection row but its range (held by the range tests): over all
// groups at y 542 with the boxes the layouts give; in one group at 563 by
// asset number and at 542 grouped, each item as wide as it needs (the
// alignment left open where the layout gives none).
std::vector<Place> selectionPlaces(const ScheduleMember& m) {
    const bool byNumber = m.order->tab == Tab::AssetNo;
    const std::string asAt = byNumber ? "String53"
                             : m.oneGroup ? "String58"
                             : m.order->tab == Tab::Type ? "String53:2"
                                                         : "String53";
    if (!m.oneGroup) {
        std::vector<Place> p = {{In::PageHeader, "String5", 42, 542, kAny},
                                {In::PageHeader, "VarClosingDate", 4469, 542, 677, L, kAny, 167},
                                {In::PageHeader, "String5:2", 5927, 542, 531, L, kAny, 167},
                                {In::PageHeader, "GloForexCode", 6531, 542, 240, Align::Center, kAny, 167},
                                {In::PageHeader, "String5:3", 6781, 542, 167, L, kAny, 167},
                                {In::PageHeader, "GloForexRate", 6958, 542, 1469, L, kAny, 167},
                                {In::PageHeader, "String9", 9354, 542, kAny},
                                {In::PageHeader, "VarTodayDate", 10031, 542, kAny, R}};
        // By tax category the caption has no name of its own.
        if (m.order->tab != Tab::TaxCat) p.push_back({In::PageHeader, asAt, 3708, 542, 688, L, kAny, 167});
        return p;
    }
    const Thou y = byNumber ? 563 : 542;
    const common::test::Place any{In::PageHeader, "", 0, 0, kAny, common::test::kAnyAlign};
    auto at = [&](const char* label, Thou x, Align a = common::test::kAnyAlign) {
        Place p = any;
        p.label = label, p.x = x, p.y = y, p.a = a;
        return p;
    };
    if (byNumber)
        return {at("String5", 42, L),           at("String53", 3375, L),    at("VarClosingDate", 4156, L),
                at("String5:3", 5083, L),        at("GloForexCode", 5667, L), at("String5:4", 5906, L),
                at("GloForexRate", 6083, Align::Center), at("String5:2", 7885, L), at("AssetGrp", 8615, Align::Center),
                at("String9", 9354, L),          at("VarTodayDate", 10031, R)};
    return {at("String5", 42, L),     at("String58", 2813, L),     at("VarClosingDate", 3583),
            at("String5:3", 4854, L), at("GloForexCode", 5427),    at("String5:4", 5688, L),
            at("GloForexRate", 5875), at("String5:2", 7875, L),    at("AssetGrp", 8594),
            at("String9", 9333, L),   at("VarTodayDate", 10042, R)};
}

// The group footers and the grand total of the grouped schedules: the
// caption at 1010, the count (531 by 167) and "records" at the order's x,
// the four sums in their columns, 1094 by 135; the innermost footer at y
// 135, the outer one of two levels at 31, the grand total at 73 (its count
// at 83 by category).
struct CountPlaces {
    Tab tab;
    Thou count, records;
};
constexpr CountPlaces kCountPlaces[] = {
    {Tab::Type, 3323, 3927},     {Tab::Category, 3323, 3927},  {Tab::TaxCat, 3323, 3927},
    {Tab::Branch, 2719, 3313},   {Tab::Location, 3313, 3927},  {Tab::IndexCode, 3313, 3927},
    {Tab::SubObject, 3313, 3927}, {Tab::CostCenter, 3313, 3927},
};
std::vector<Place> totalPlaces(const ScheduleMember& m) {
    Thou countX = 0, recordsX = 0;
    for (const CountPlaces& c : kCountPlaces)
        if (c.tab == m.order->tab) countX = c.count, recordsX = c.records;
    const std::vector<std::string> amounts = {"FRXTaxValue", "FRXCAYtd", "FRXCAPrior", "WrittenDownValue"};
    const Thou columns[] = {6354, 7448, 8542, 9646};
    std::vector<Place> want;
    auto line = [&](In band, const std::string& caption, const std::string& count, const std::string& records,
                    const std::vector<std::string>& sums, Thou y, Thou countY) {
        want.push_back({band, caption, 1010, y, 0});
        want.push_back({band, count, countX, countY, 531, R, kAny, 167});
        want.push_back({band, records, recordsX, y, kAny});
        for (std::size_t i = 0; i < 4; ++i) want.push_back({band, sums[i], columns[i], y, 1094, R, kAny, 135});
    };
    auto numbered = [&](const std::string& n) {
        std::vector<std::string> out;
        for (const std::string& a : amounts) out.push_back(a + n);
        return out;
    };
    const bool twoLevels = m.order->levels.size() == 2;
    line(In::GroupFooter, "String52", "ASS:AssetNo:2", "String64", numbered(":2"), 135, 135);
    if (twoLevels) line(In::GroupFooter, "String53", "ASS:AssetNo:3", "String64:2", numbered(":3"), 31, 31);
    std::vector<std::string> grand = numbered(twoLevels ? ":4" : ":3");
    grand[3] = "WrittenDownValue:4";
    line(In::GrandTotal, "String66", "ASS:AssetNo:4", "String64:3", grand, 73,
         m.order->tab == Tab::Category ? Thou(83) : Thou(73));
    // The location's footer gives "records" a box of its own.
    if (m.order->tab == Tab::Location) want.push_back({In::GroupFooter, "String64", 3927, 135, 333, L, kAny, 135});
    return want;
}

TEST(DetailedSchedulePlaces, EveryDetailedScheduleInTheChosenCurrencyPlacesItsControlsWhereItsLayoutGivesThem) {
    std::vector<std::string> wrong;
    std::map<Tab, int> seen;
    for (const Member& c : members()) {
        const ScheduleMember* m = findSchedule(c.procedure);
        if (!m) {
            wrong.push_back(std::string(c.procedure) + ": no such member");
            continue;
        }
        ++seen[m->order->tab];
        const report::Layout l = scheduleLayout(*m);
        std::vector<Place> want = {c.company, c.title};
        for (const Head& h : c.heads) want.push_back({In::PageHeader, h.label, h.x, h.y, h.w});
        const bool byNumber = m->order->tab == Tab::AssetNo;
        want.push_back({In::PageHeader, "Box1", 0, byNumber ? Thou(729) : Thou(708), 10750, L, kAny,
                        byNumber ? Thou(292) : Thou(323)});
        for (const Place& p : detailPlaces(*m)) want.push_back(p);
        for (const Place& p : selectionPlaces(*m)) want.push_back(p);
        for (const GroupLines& g : groupLines())
            if (g.tab == m->order->tab) want.insert(want.end(), g.places.begin(), g.places.end());
        // The location's code stands at 250 over all groups, at 21 in one.
        if (m->order->tab == Tab::Location)
            want.insert(want.end(), {{In::GroupHeader, "ASS:Location:2", m->oneGroup ? Thou(21) : Thou(250), 10, 0},
                                     {In::GroupHeader, "LOC:Desctription", 1010, 10, 1906, L, kAny, 167}});
        for (const Place& p : byNumber ? byNumberGrandTotal(*m) : totalPlaces(*m)) want.push_back(p);
        // The page number: right-aligned in a box from its x as wide as its
        // picture.
        want.push_back({In::PageFooter, "ReportPageNumber", c.pageX, 63,
                        report::pictureWidth("N5", report::italicFont("Tahoma", 7)), R});
        for (std::string& w : placeMismatches(l, want)) wrong.push_back(std::move(w));
        std::vector<BandHeight> heights = {{In::PageHeader, m->oneGroup ? Thou(1115) : Thou(1323)},
                                                 {In::Detail, byNumber ? Thou(177) : Thou(156)},
                                                 {In::GrandTotal, byNumber ? Thou(490) : Thou(417)},
                                                 {In::PageFooter, 302}};
        // The innermost footer; the outer one of two levels is 292 high.
        if (!byNumber && m->order->levels.size() == 1) heights.push_back({In::GroupFooter, 427});
        for (std::string& w : heightMismatches(l, heights)) wrong.push_back(std::move(w));
        // The page: heading, detail area and footer, 10750 wide from 500.
        for (std::string& w : bandMismatches(l, pageBands({.x = 500, .width = 10750, .headerY = 500, .bodyY = 1600,
                                                           .bodyHeight = 6000, .footerY = 7750})))
            wrong.push_back(std::move(w));
    }
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

// The summaries in original currency: the header 1115 high from 500, the
// body from 1600 to 11000 and the footer at 11050 (11000 on the page of one
// line per asset), 7750 wide from 250. The header's last 15 lie over the
// body's top, so every control of the header, over all groups and in one,
// ends by 1100 within it, where the body begins.
TEST(SummaryPlaces, EverySummaryInOriginalCurrencyKeepsItsPageAndEndsItsHeadingAboveTheBody) {
    std::vector<std::string> wrong;
    int seen = 0;
    for (const ScheduleMember& m : schedules()) {
        if (!m.original || m.kind != Kind::Summary) continue;
        ++seen;
        const report::Layout l = scheduleLayout(m);
        const bool perAsset = m.order->tab == Tab::AssetNo;
        for (std::string& w : bandMismatches(l, pageBands({.x = 250, .width = 7750, .headerY = 500,
                                                           .headerHeight = 1115, .bodyY = 1600, .bodyHeight = 9400,
                                                           .footerY = perAsset ? Thou(11000) : Thou(11050)})))
            wrong.push_back(std::move(w));
        for (const report::Band& b : l.bands)
            if (b.kind == report::BandKind::PageHeader)
                for (const report::Control& c : b.controls)
                    if (c.y + c.height > 1600 - b.y)
                        wrong.push_back(m.procedure + " " + c.label + ": ends at " + std::to_string(c.y + c.height) +
                                        " (want by " + std::to_string(1600 - b.y) + ")");
    }
    EXPECT_EQ(seen, 17);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

// The summaries in the chosen currency, whose pages give no places but do
// give alignments: every amount right-aligned, the company name and the
// title centred and, where a member's page says so, its range values, the
// currency's code, the two dates, the asset group and the page number. A
// control its page gives no alignment is not held.
TEST(SummaryAlignments, EverySummaryInTheChosenCurrencyAlignsItsControlsAsItsPageSays) {
    using namespace common::test::places;
    auto aligned = [](const char* label, Align a) { return ControlPlace{label, kAny, kAny, kAny, a}; };
    auto range = [&](const char* from, const char* to) { return Places{aligned(from, C), aligned(to, C)}; };
    // By location and by sub object: over every group the code centred and
    // today's date right-aligned, the page number right-aligned at the
    // margin; in one group the as-at date right-aligned too and the group's
    // letter centred (the code there given no alignment).
    const Places everyGroup = {aligned("GloForexCode", C), aligned("VarTodayDate", R),
                               aligned("ReportPageNumber", R)};
    const Places oneGroup = {aligned("VarClosingDate", R), aligned("AssetGrp", C), aligned("VarTodayDate", R),
                             aligned("ReportPageNumber", R)};
    const std::map<std::string, Places> said = {
        {"SumCAScheLocRpt", range("MainStartLoc", "MainEndLoc") + everyGroup},
        {"SumCAScheLocRptGrp", range("MainStartLoc", "MainEndLoc") + oneGroup},
        {"SumCAScheSubObjRpt", range("MainStartSub", "MainEndSub") + everyGroup},
    };
    std::vector<std::string> wrong;
    int seen = 0;
    for (const ScheduleMember& m : schedules()) {
        if (m.original || m.kind != Kind::Summary) continue;
        ++seen;
        const report::Layout l = scheduleLayout(m);
        // The amounts: every total line prints four or five of them.
        const Places sums = common::test::everyNamed(
            l, {"FRXTaxValue", "FRXCAYtd", "FRXCAPrior", "AccumCA", "WrittenDownValue"}, R);
        if (sums.size() < 8) wrong.push_back(m.procedure + ": " + std::to_string(sums.size()) + " amounts");
        Places want = Places{aligned("VarCoName:2", C), aligned("String4", C)} + sums;
        if (const auto it = said.find(m.procedure); it != said.end()) want = want + it->second;
        for (std::string& w : placeMismatches(l, want)) wrong.push_back(std::move(w));
    }
    EXPECT_EQ(seen, 17);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " alignments not kept:\n" << oneToALine(wrong);
}

// The summaries' captions and codes their pages place in words: "Grand
// Total :" in the description column at 600, but where the page puts it
// under the codes (by index code, and in the chosen currency by type and by
// tax category: at 21); the category's code indented by type, under the
// type's description, where the type's "Sub-Total" stands too (320), and
// so indented under a tax category in the original currencies.
TEST(SummaryPlaces, EverySummaryPlacesItsGrandTotalSubTotalAndCategoryCodeWhereItsPageSays) {
    using namespace common::test::places;
    struct Case {
        Tab tab;
        Thou chosenGrand, originalGrand;
        Places chosen, original;  // beyond the grand total
    };
    const ControlPlace indentedCode{"ASS:Category:2", 320, kAny, kAny, std::nullopt};
    const Places byType = {indentedCode, {"TYP:Description", 320}, {"String53", 320}};
    const Case cases[] = {
        {Tab::Type, 21, 600, byType, byType},
        {Tab::Category, 600, 600, {{"ASS:Category:2", 21, kAny, kAny, std::nullopt}}, {{"ASS:Category:2", 21, kAny, kAny, std::nullopt}}},
        {Tab::TaxCat, 21, 600, {{"ASS:Category:2", 21, kAny, kAny, std::nullopt}, {"String53", 600}},
         {indentedCode, {"String53", 600}}},
        {Tab::Branch, 600, 600, {}, {}},
        {Tab::Location, 600, 600, {}, {}},
        {Tab::CostCenter, 600, 600, {}, {}},
        {Tab::IndexCode, 21, 21, {}, {}},
        {Tab::SubObject, 600, 600, {{"ASS:SubObject", 600, kAny, kAny, std::nullopt}},
         {{"ASS:SubObject", 600, kAny, kAny, std::nullopt}}},
    };
    std::vector<std::string> wrong;
    int seen = 0;
    for (const ScheduleMember& m : schedules()) {
        if (m.kind != Kind::Summary || m.order->tab == Tab::AssetNo) continue;
        const auto c = std::ranges::find(cases, m.order->tab, &Case::tab);
        ASSERT_NE(c, std::end(cases)) << m.procedure;
        ++seen;
        Places want = {{"String38", m.original ? c->originalGrand : c->chosenGrand, kAny, kAny, std::nullopt, kAny,
                        "Grand Total :"}};
        want = want + (m.original ? c->original : c->chosen);
        for (std::string& w : placeMismatches(scheduleLayout(m), want)) wrong.push_back(std::move(w));
    }
    EXPECT_EQ(seen, 30);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

// The detailed schedules in original currency by index code, location, sub
// object, tax category and type share one page, which aligns the company
// name and the title centred, the rates, the quantity and the amounts of
// the asset line right, and the page number right at the margin. Its
// remaining life stands "right (on the decimal point)", which for a whole
// number reads either way: not held. The pages by asset number, branch,
// category and cost centre give no alignments.
TEST(OriginalCurrencyDetailedAlignments, TheSchedulesOfTheSharedPageAlignTheirControlsAsItSays) {
    using namespace common::test::places;
    const Tab shared[] = {Tab::IndexCode, Tab::Location, Tab::SubObject, Tab::TaxCat, Tab::Type};
    std::vector<std::string> wrong;
    int seen = 0;
    for (const ScheduleMember& m : schedules()) {
        if (!m.original || m.kind != Kind::Detailed || std::ranges::find(shared, m.order->tab) == std::end(shared))
            continue;
        ++seen;
        Places want = {{"VarCoName:2", kAny, kAny, kAny, C}, {m.titleName, kAny, kAny, kAny, C}};
        for (const char* right : {"ASS:InitRate", "ASS:CARate", "ASS:Quantity", "GLO:ASSTaxValueOC", "GLO:ASSCAYtdOC",
                                  "GLO:ASSCAPriorOC", "WrittenDownValue", "ReportPageNumber"})
            want.push_back({right, kAny, kAny, kAny, R});
        for (std::string& w : placeMismatches(scheduleLayout(m), want)) wrong.push_back(std::move(w));
    }
    EXPECT_EQ(seen, 10);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " alignments not kept:\n" << oneToALine(wrong);
}

}  // namespace
}  // namespace qm::caschedule::test
