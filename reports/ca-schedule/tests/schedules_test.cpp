// The four schedule families run member by member on a small register, the
// worked figures of one asset, the choice of member by the print buttons
// with the window's checks, and the files written from the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "qm/common/periods.h"
#include "qm/common/test/layoutfonts.h"
#include "qm/report/headless.h"
#include "schedulefixture.h"
#include "qm/common/test/widestcodes.h"

namespace qm::caschedule::test {
namespace {

using common::test::runTool;

int countStarting(const std::vector<std::string>& lines, const std::string& start) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
}

std::string lineStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
        if (l.starts_with(start)) return l;
    return {};
}

// The sub-total footers a member prints on the register: per category and
// per type (or tax category) in the two-level orders, per code in the others.
int subTotalsOf(const ScheduleMember& m) {
    const bool two = m.order->levels.size() == 2;
    if (m.kind == Kind::Summary) return two ? 2 : 0;
    switch (m.order->tab) {
        case Tab::AssetNo: return 0;
        case Tab::Type:
        case Tab::TaxCat: return m.oneGroup ? 5 : 6;
        case Tab::Category: return 2;
        case Tab::Branch: return m.oneGroup ? 1 : 2;
        default: return 1;
    }
}

TEST_F(ScheduleTest, EveryMemberOfEveryFamilyPrintsTheOpenAssetsWithItsTitleGroupsAndTotals) {
    // At USD 4 (home amounts divided by the rate, each rounded on its own):
    // A001 250.00 25.00 62.50 -> 162.50; A002 83.33 8.33 0.00 -> 75.00;
    // A003 125.00 12.50 112.50 -> 0.00; A004 50.00 0.00 0.00 -> 50.00.
    // In the assets' own currencies: A001 / 2 500.00 50.00 125.00 -> 325.00;
    // A002 / 3 111.11 11.11 0.00 -> 100.00; A003 / 1 unchanged -> 0.00;
    // A004 at a zero rate 0.00 throughout. Group N leaves A002 out.
    struct Expect {
        const char *count, *tax, *ytd, *prior, *accum, *wdv;
    };
    const Expect chosenAll{"4", "508.33", "45.83", "175.00", "220.83", "287.50"};
    const Expect chosenOne{"3", "425.00", "37.50", "175.00", "212.50", "212.50"};
    const Expect originalAll{"4", "1,111.11", "111.11", "575.00", "686.11", "425.00"};
    const Expect originalOne{"3", "1,000.00", "100.00", "575.00", "675.00", "325.00"};
    ASSERT_EQ(schedules().size(), 70u);
    for (const ScheduleMember& m : schedules()) {
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(m.procedure), report::Response::Completed);
        const auto lines = allLines();
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0], "Test Company");
        EXPECT_EQ(lines[1], m.title);
        const Expect& e = m.original ? (m.oneGroup ? originalOne : originalAll) : (m.oneGroup ? chosenOne : chosenAll);
        // The detailed schedule by asset number says "Grand Total ( n records )".
        const bool byNumber = m.order->tab == Tab::AssetNo;
        std::string grand = byNumber && m.kind == Kind::Detailed ? "Grand Total" : "Grand Total :";
        if (byNumber && m.kind == Kind::Detailed) grand += std::string(" ( ") + e.count + " records )";
        else if (m.kind == Kind::Detailed || byNumber) grand += std::string(" ") + e.count + " records";
        grand += std::string(" ") + e.tax + " " + e.ytd + " " + e.prior;
        // The compact page of the summaries by asset number has no
        // accumulated allowance.
        if (m.kind == Kind::Summary && m.page == Page::Standard) grand += std::string(" ") + e.accum;
        grand += std::string(" ") + e.wdv;
        EXPECT_EQ(lineStarting(lines, "Grand Total"), grand);
        EXPECT_EQ(countStarting(lines, "Sub-Total"), subTotalsOf(m));
        for (const std::string& l : lines) EXPECT_TRUE(l.find("A005") == l.npos && l.find("A006") == l.npos) << l;
        // The summaries of one group give the as-at date a line of its own
        // under the title, the others one row for the whole selection.
        const bool asAtAbove = m.kind == Kind::Summary && m.oneGroup;
        const std::string heading = asAtAbove ? lines[3] : lines[2];
        const std::string asAt = m.selection.asAtText + " 31/03/2025";
        EXPECT_EQ(asAtAbove ? lines[2] : heading.substr(heading.find("Report As At"), asAt.size()), asAt);
        EXPECT_TRUE(heading.starts_with("Print From :")) << heading;
        EXPECT_EQ(heading.find("Asset Group : N") != heading.npos, m.oneGroup) << heading;
        EXPECT_NE(heading.find(m.original ? "Original Currency : MYR" : m.selection.currencyText + " USD @ 4.0000000000"),
                  heading.npos)
            << heading;
        EXPECT_NE(heading.find(m.selection.printedText + " "), heading.npos) << heading;
        // Every text of the heading and the first lines stands whole, clear
        // of its neighbours.
        EXPECT_EQ(overlappingTexts(3000), std::vector<std::string>{});
        // The written-down value's caption stands over its column: wholly
        // inside the box of the grand total's last amount, which ends at
        // the box's right edge.
        const report::Page& page = previewer->pages->pages.back();
        const report::TextItem *caption = nullptr, *amount = nullptr;
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<report::TextItem>(&item)) {
                const std::string_view text = page.textOf(*t);
                if (!caption && (text == "W.D.Value" || text == "W.D.V.")) caption = t;
                if (text.find(e.wdv) != text.npos) amount = t;
            }
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(amount, nullptr);
        EXPECT_GE(caption->x, amount->boxX);
        EXPECT_LE(caption->x + caption->width, amount->boxX + amount->boxWidth);
        EXPECT_EQ(amount->x + amount->width, amount->boxX + amount->boxWidth);
    }
}

TEST_F(ScheduleTest, TheAssetLineShowsRatesRemainingLifeAndTheWrittenDownValueToTheCent) {
    // Factor 1: the stored figures unchanged; expiry 15 June 2026 as at
    // 31 March 2025 leaves 15 months.
    globals().GloForexCode = "MYR";
    globals().GloForexRate = Decimal::parse("1");
    globals().MainStartNo = globals().MainEndNo = "A001";
    ASSERT_EQ(common::reportCatalog().run("DetCAAssetNoRpt"), report::Response::Completed);
    const auto lines = allLines();
    EXPECT_EQ(lineStarting(lines, "A001"),
              "A001 Asset A001 TY C1 CC1 05/01/2024 20.00 % 10.00 % 1 N 15 1,000.00 100.00 250.00 650.00");
    EXPECT_EQ(lineStarting(lines, "Grand Total"), "Grand Total ( 1 records ) 1,000.00 100.00 250.00 650.00");
    // The compact page of the original-currency summary by asset number: the
    // rates without their per cent sign, quantity and group, and the amounts
    // in the asset's own currency (rate 2).
    ASSERT_EQ(common::reportCatalog().run("SumCAScheAssetNoOCRpt"), report::Response::Completed);
    const auto compact = allLines();
    EXPECT_EQ(lineStarting(compact, "A001"), "A001 Asset A001 05/01/2024 20.00 10.00 1 N 500.00 50.00 125.00 325.00");
    EXPECT_EQ(lineStarting(compact, "Grand Total"), "Grand Total : 1 records 500.00 50.00 125.00 325.00");

    // A rate whose quotients need rounding: 333.33 / 3 and 33.33 / 3 are
    // rounded on their own and the written-down value is their difference.
    globals().GloForexRate = Decimal::parse("3");
    globals().MainStartNo = globals().MainEndNo = "A002";
    useServices();
    // The summary by asset number in the chosen currency prints on the
    // compact page too.
    ASSERT_EQ(common::reportCatalog().run("SumCAScheAssetNoRpt"), report::Response::Completed);
    EXPECT_EQ(lineStarting(allLines(), "A002"), "A002 Asset A002 05/01/2024 0.00 10.00 1 P 111.11 11.11 0.00 100.00");
}

TEST(RemainingMonths, CountsCalendarMonthsAfterTheAsAtDate) {
    const int32_t asAt = dayNumber(2025, 3, 31);
    struct Case {
        int32_t expiry;
        int months;
    } cases[] = {
        {dayNumber(2026, 6, 15), 15}, {dayNumber(2025, 4, 1), 1}, {dayNumber(2025, 3, 31), 0},
        {dayNumber(2025, 3, 1), 0},   {dayNumber(2024, 12, 31), 0}, {0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(common::remainingMonths(c.expiry, asAt), c.months) << c.expiry;
    // No as-at date (no period calendar): no remaining life either.
    EXPECT_EQ(common::remainingMonths(dayNumber(2026, 6, 15), 0), 0);
}

TEST_F(ScheduleTest, GroupsNameTheirCodesAndTheTaxCategoryScheduleNestsCategories) {
    ASSERT_EQ(common::reportCatalog().run("DetCAScheTaxCatRpt"), report::Response::Completed) << (shown.empty() ? "" : shown[0].text);
    const auto lines = allLines();
    // Tax category, category, its asset, its sub-total; then the next. The
    // category's header stands its code to the right of its description.
    std::vector<std::string> order;
    for (const std::string& l : lines)
        if (l.starts_with("T1") || l.starts_with("T2") || l.starts_with("Desks") || l.starts_with("Cars") ||
            l.starts_with("A00") || l.starts_with("Sub-Total"))
            order.push_back(l.substr(0, l.find(' ', l.find(' ') + 1)));
    const std::vector<std::string> expected = {
        "T1 Plant",  "Desks C1", "A001 Asset", "Sub-Total (Category)", "Cars C2", "A002 Asset",
        "Sub-Total (Category)", "Sub-Total (Tax", "T2 Industrial", "Desks C1", "A003 Asset",
        "Sub-Total (Category)", "Cars C2", "A004 Asset", "Sub-Total (Category)", "Sub-Total (Tax"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(lineStarting(lines, "Sub-Total (Tax Category)"),
              "Sub-Total (Tax Category) 2 records 333.33 33.33 62.50 237.50");

    // The summary: one line per category with its totals, a sub-total per
    // tax category that names no group.
    useServices();
    ASSERT_EQ(common::reportCatalog().run("SumCAScheTaxCatRpt"), report::Response::Completed);
    const auto sum = allLines();
    EXPECT_EQ(countStarting(sum, "T1 Plant"), 1);
    EXPECT_EQ(lineStarting(sum, "C2 Cars"), "C2 Cars TY 83.33 8.33 0.00 8.33 75.00");
    EXPECT_EQ(lineStarting(sum, "Sub-Total"), "Sub-Total 333.33 33.33 62.50 95.83 237.50");
    EXPECT_EQ(countStarting(sum, "A00"), 0);

    useServices();
    ASSERT_EQ(common::reportCatalog().run("SumCAScheIndexOCRpt"), report::Response::Completed);
    EXPECT_EQ(lineStarting(allLines(), "IX1"), "IX1 1,111.11 111.11 575.00 686.11 425.00");
}

TEST_F(ScheduleTest, AnEmptySelectionSaysNoRecords) {
    globals().MainStartTaxCat = globals().MainEndTaxCat = "T9";
    common::reportCatalog().run("SumCAScheTaxCatOCRpt");
    expectNoRecords();
}

// The schedules in their fonts: the detailed heading in 8 point with the
// counts of lines in 7 point italic (by category in the original
// currencies the footer's count in its band's bold), the by-location page's company name in
// teal and the index-code page's title in Tahoma; the summaries' titles in
// Tahoma over every asset group and in Verdana over one, their column
// headings in the heading's own type, the type heading in 7 point bold;
// the compact page's grand total in its band's 6 point bold.
TEST(ScheduleFonts, EveryFamilyPrintsEachControlInItsFont) {
    using common::test::ControlFont;
    using F = std::vector<ControlFont>;
    const F verdanaTitle = {{"VarCoName:2", "Tahoma 12 bold"}, {"String4", "Verdana 11 bold"}};
    const F tahomaTitle = {{"VarCoName:2", "Tahoma 12 bold"}, {"String4", "Tahoma 11 bold"}};
    const F detailedHeading = {{"String5", "Tahoma 8"},       {"String7", "Tahoma 8"},
                               {"VarClosingDate", "Tahoma 8"}, {"String9", "Tahoma 8"},
                               {"VarTodayDate", "Tahoma 8"},   {"String27", "Tahoma 8 white"},
                               {"String45", "Tahoma 8 white"}, {"ASS:Description", "Tahoma 7"},
                               {"ReportPageNumber", "Tahoma 7 italic"}};
    const F byNumberTotal = {{"String46", "Tahoma 8 bold"}, {"ASS:AssetNo:2", "Tahoma 7 bold"},
                             {"String49", "Tahoma 7 bold"}};
    const F oneLevelCounts = {{"String52", "Tahoma 7 bold"},      {"ASS:AssetNo:2", "Tahoma 7 italic"},
                              {"String64", "Tahoma 7 italic"},    {"ASS:AssetNo:4", "Tahoma 7 italic"},
                              {"String64:3", "Tahoma 7 italic"},  {"String66", "Tahoma 7 bold"}};
    // By category in the original currencies only the footer's "records" is
    // in italics; the grand total's count and "records" both are.
    const F categoryCounts = {{"String52", "Tahoma 7 bold"},      {"ASS:AssetNo:2", "Tahoma 7 bold"},
                              {"String64", "Tahoma 7 italic"},    {"ASS:AssetNo:4", "Tahoma 7 italic"},
                              {"String64:3", "Tahoma 7 italic"},  {"String66", "Tahoma 7 bold"}};
    const F twoLevelCountsOnly = {{"ASS:AssetNo:3", "Tahoma 7 italic"}, {"String64:2", "Tahoma 7 italic"}};
    const F twoLevelCounts = {{"ASS:AssetNo:3", "Tahoma 7 italic"}, {"String64:2", "Tahoma 7 italic"},
                              {"String53", "Tahoma 7 bold"}};
    const F byType = {{"ASS:Type:2", "Tahoma 8 bold"}, {"ASS:Category:2", "Tahoma 7 bold"}};
    const F byLocation = {{"VarCoName:2", "Tahoma 12 bold teal"}, {"String4", "Verdana 11 bold"},
                          {"ASS:Location:2", "Tahoma 8 bold"}};
    const F byIndex = {{"VarCoName:2", "Tahoma 12 bold"}, {"String4:2", "Tahoma 11 bold"}};
    const F byCostCentre = {{"ASS:CostCtr:2", "Tahoma 8 bold"}};
    const F allGroupsSummary = {{"String5", "Tahoma 8"},         {"VarTodayDate", "Tahoma 8"},
                                {"String27", "Tahoma 8 white"},  {"String45", "Tahoma 8 white"},
                                {"String38", "Tahoma 7 bold"},   {"ReportPageNumber", "Tahoma 7 italic"}};
    const F oneGroupSummary = {{"String5", "Tahoma 7"},         {"VarClosingDate", "Tahoma 7"},
                               {"String27", "Tahoma 7 white"},  {"String45", "Tahoma 7 white"},
                               {"String38", "Tahoma 7 bold"},   {"ReportPageNumber", "Tahoma 7 italic"}};
    const F summaryByType = {{"ASS:Type:2", "Tahoma 7 bold"}, {"TYP:Description", "Tahoma 7 bold"},
                             {"CAT:Description", "Tahoma 7"},  {"String53", "Tahoma 7 bold"}};
    const F summaryByTaxCategory = {{"ASS:TaxCat", "Tahoma 8 bold"}, {"TAX:Desc", "Tahoma 8 bold"}};
    const F compact = {{"String5", "Tahoma 7"},          {"String27", "Tahoma 7 white"},
                       {"String45", "Tahoma 7 white"},   {"ASS:AssetNo", "Tahoma 6"},
                       {"String46", "Tahoma 6 bold"},    {"ASS:AssetNo:2", "Tahoma 6 bold"},
                       {"String42", "Tahoma 6 bold"},    {"ReportPageNumber", "Tahoma 7 italic"}};
    const std::vector<common::test::MemberFonts> cases = {
        {"DetCAAssetNoRpt", {&verdanaTitle, &detailedHeading, &byNumberTotal}},
        {"DetCAAssetNoOCRptGrp", {&verdanaTitle, &detailedHeading, &byNumberTotal}},
        {"DetCAScheTypeRpt", {&verdanaTitle, &detailedHeading, &byType, &oneLevelCounts, &twoLevelCounts}},
        // The original-currency heading's as-at caption is a String53 too.
        {"DetCAScheTaxCatOCRptGrp", {&verdanaTitle, &detailedHeading, &oneLevelCounts, &twoLevelCountsOnly}},
        {"DetCAScheTaxCatRptGrp", {&verdanaTitle, &detailedHeading, &oneLevelCounts, &twoLevelCounts}},
        {"DetCAScheCatOCRpt", {&verdanaTitle, &detailedHeading, &categoryCounts}},
        {"DetCAScheCatOCRptGrp", {&verdanaTitle, &categoryCounts}},
        {"DetCAScheCatRpt", {&verdanaTitle, &oneLevelCounts}},
        {"DetCAScheLocRpt", {&byLocation, &detailedHeading, &oneLevelCounts}},
        {"DetCAScheLocOCRpt", {&byLocation, &oneLevelCounts}},
        {"DetCAScheLocRptGrp", {&verdanaTitle}},
        {"DetCAScheLocOCRptGrp", {&verdanaTitle}},
        {"DetCAScheIndexRpt", {&byIndex, &detailedHeading, &oneLevelCounts}},
        {"DetCAScheIndexOCRpt", {&byIndex}},
        {"DetCAScheIndexRptGrp", {&verdanaTitle}},
        {"DetCAScheSubObjRpt", {&verdanaTitle, &oneLevelCounts}},
        {"DetCAScheCostRptGrp", {&verdanaTitle, &byCostCentre, &oneLevelCounts}},
        {"SumCAScheLocRpt", {&tahomaTitle, &allGroupsSummary}},
        {"SumCAScheLocRptGrp", {&verdanaTitle, &oneGroupSummary}},
        {"SumCAScheSubObjRpt", {&tahomaTitle, &allGroupsSummary}},
        {"SumCAScheCostRpt", {&tahomaTitle, &allGroupsSummary}},
        {"SumCAScheCostRptGrp", {&verdanaTitle, &oneGroupSummary}},
        {"SumCAScheTypeRpt", {&tahomaTitle, &allGroupsSummary, &summaryByType}},
        {"SumCAScheTypeOCRptGrp", {&verdanaTitle, &oneGroupSummary, &summaryByType}},
        {"SumCAScheTaxCatOCRpt", {&tahomaTitle, &allGroupsSummary, &summaryByTaxCategory}},
        {"SumCAScheBranchOCRpt", {&tahomaTitle, &allGroupsSummary}},
        {"SumCAScheBranchOCRptGrp", {&verdanaTitle, &oneGroupSummary}},
        {"SumCAScheAssetNoRpt", {&verdanaTitle, &compact}},
        {"SumCAScheAssetNoOCRptGrp", {&verdanaTitle, &compact}},
    };
    EXPECT_EQ(common::test::memberFontMismatches(cases, findSchedule, scheduleLayout), std::vector<std::string>{});
}

TEST(ScheduleDispatch, TheButtonTheBoxAndTheGroupChooseTheMember) {
    struct Case {
        Tab tab;
        Kind button;
        const char *oc, *group, *procedure;
    } cases[] = {
        {Tab::Location, Kind::Summary, "Y", "A", "SumCAScheLocOCRpt"},
        {Tab::Location, Kind::Summary, "Y", "N", "SumCAScheLocOCRptGrp"},
        {Tab::Location, Kind::Summary, "N", "N", "SumCAScheLocRptGrp"},
        {Tab::Location, Kind::Summary, "N", "A", "SumCAScheLocRpt"},
        {Tab::SubObject, Kind::Summary, "N", "P", "SumCAScheSubObjRpt"},
        {Tab::SubObject, Kind::Summary, "Y", "M", "SumCAScheSubObjOCRpt"},
        {Tab::SubObject, Kind::Detailed, "N", "M", "DetCAScheSubObjRptGrp"},
        {Tab::AssetNo, Kind::Detailed, "N", "A", "DetCAAssetNoRpt"},
        {Tab::AssetNo, Kind::Detailed, "Y", "P", "DetCAAssetNoOCRptGrp"},
        {Tab::AssetNo, Kind::Summary, "N", "A", "SumCAScheAssetNoRpt"},
        {Tab::TaxCat, Kind::Detailed, "N", "A", "DetCAScheTaxCatRpt"},
        {Tab::CostCenter, Kind::Summary, "Y", "I", "SumCAScheCostOCRptGrp"},
    };
    for (const Case& c : cases) EXPECT_EQ(scheduleFor(c.tab, c.button, c.oc, c.group), c.procedure);

    // The eighteen buttons under the four settings reach all 70 members.
    std::set<std::string> reached;
    for (const ScheduleOrder& o : orders())
        for (Kind k : {Kind::Detailed, Kind::Summary})
            for (const char* oc : {"Y", "N"})
                for (const char* g : {"A", "N"}) {
                    const std::string name = scheduleFor(o.tab, k, oc, g);
                    EXPECT_NE(findSchedule(name), nullptr) << name;
                    reached.insert(name);
                }
    EXPECT_EQ(reached.size(), 70u);
}

TEST_F(ScheduleTest, APrintButtonChecksTheRangeAndTheCurrencyBeforeItRuns) {
    ScheduleGlobals& g = globals();
    struct Case {
        const char *from, *to, *currency, *title, *text;
    } refused[] = {
        {"A001", "", "USD", "Fields Entry Error", "Please complete all fields before clicking the Print Report button"},
        {"T2", "T1", "USD", "", "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {"T1", "T1", "", "Currency Error", "Please enter the currency in which the report is to be printed."},
        {"T1", "T1", "EUR", "Currency Error", "The currency EUR is not in the currency table."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.text);
        shown.clear();
        useServices();
        g.MainStartNo = g.MainStartTaxCat = c.from;
        g.MainEndNo = g.MainEndTaxCat = c.to;
        EXPECT_NE(printPressed(std::string(c.from) == "A001" ? Tab::AssetNo : Tab::TaxCat, Kind::Detailed, c.currency),
                  common::PrintOutcome::Done);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(previewer->shown, 0);
    }

    // One tax category, the home currency: the chosen rate is taken and the
    // schedule covers that tax category alone.
    shown.clear();
    useServices();
    g.MainStartTaxCat = g.MainEndTaxCat = "T2";
    ASSERT_EQ(printPressed(Tab::TaxCat, Kind::Detailed, "MYR"), common::PrintOutcome::Done);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(g.GloForexCode, "MYR");
    const auto lines = allLines();
    EXPECT_EQ(lines[1], "Detailed Capital Allowance Schedule By Tax Category");
    EXPECT_EQ(lineStarting(lines, "Grand Total"), "Grand Total : 2 records 700.00 50.00 450.00 200.00");
}

TEST_F(ScheduleTest, DetailedSchedulesNameTheirTitleGroupCodesAndLifeHeadingsPerMember) {
    // Which members head the asset-group and remaining-life columns, in
    // which words and under which names; a group code the asset line does
    // not print is named bare; the caption before the index code and the
    // sub object is String61; the index schedule over all groups names its
    // title String4:2.
    const std::vector<RunCheck> checks = {
        {"DetCAScheIndexRpt", "string(//String4_2)", "Detailed Capital Allowance Schedule By Index Code"},
        {"DetCAScheIndexRpt", "count(//String4)", "0"},
        {"DetCAScheIndexRpt", "string(//String61)", "Index Code:"},
        {"DetCAScheIndexRpt", "string(//ASS_IndexCode)", "IX1"},
        {"DetCAScheIndexRpt", "string((//String38_2)[1])", "Grp"},
        {"DetCAScheIndexRpt", "string((//String38_3)[1])", "RLife(mths)"},
        {"DetCAScheIndexRpt", "count(//String33 | //String60 | //ASS_IndexCode_2)", "0"},
        {"DetCAScheIndexOCRptGrp", "string(//String4)", "Detailed Capital Allowance Schedule By Index Code"},
        {"DetCAScheIndexOCRptGrp", "string(//String38_2)", "Grp"},
        {"DetCAScheCostRpt", "string(//String39_2)", "RLife(Mths)"},
        {"DetCAScheCostRpt", "count(//String38_2 | //String38_3 | //String33)", "0"},
        {"DetCAScheCostRpt", "string(//ASS_CostCtr_2)", "CC1"},
        {"DetCAScheCostOCRptGrp", "string(//String38_3)", "RLife(mths)"},
        {"DetCAScheBranchRpt", "count(//String38_2 | //String38_3 | //String39_2 | //String33)", "0"},
        {"DetCAScheBranchRpt", "string((//ASS_Branch)[1])", "BR1"},
        {"DetCAScheBranchRptGrp", "string(//String38_2)", "Grp"},
        {"DetCAScheTaxCatOCRpt", "string(//String39_2)", "RLife(Mths)"},
        {"DetCAScheTaxCatOCRpt", "string((//ASS_TaxCat)[1])", "T1"},
        {"DetCAScheTaxCatOCRpt", "string((//ASS_Category_2)[1])", "C1"},
        {"DetCAScheSubObjOCRpt", "count(//String38_2 | //String38_3 | //String39_2)", "0"},
        {"DetCAScheSubObjOCRptGrp", "string(//String61)", "Sub Object:"},
        {"DetCAScheSubObjOCRptGrp", "string(//ASS_SubObject)", "S1"},
        {"DetCAScheSubObjOCRptGrp", "string(//String38_3)", "RLife(mths)"},
        {"DetCAScheLocOCRpt", "string(//ASS_Location_2)", "L1"},
        {"DetCAScheTypeRpt", "string(//String38_2)", "Grp"},
        {"DetCAScheTypeRpt", "string((//ASS_Type_2)[1])", "TY"},
        {"DetCAAssetNoOCRpt", "string(//String33_2)", "RLife(mths)"},
    };
    EXPECT_EQ(xmlMismatches(
                  checks, [](const std::string& p) { return findSchedule(p)->pdfName; }, "quenlow",
                  [](const std::string& p) { globals().AssetGrp = p.ends_with("Grp") ? "N" : "A"; }),
              std::vector<std::string>{});
}

TEST_F(ScheduleTest, PdfAndXmlWrittenFromThePreviewAreWellFormed) {
    struct Case {
        const char *procedure, *subject;
    } cases[] = {
        {"DetCAAssetNoRpt", "DetCAAssetNoRpt"},
        {"DetCAScheTypeOCRptGrp", "DetCAScheTypeRpt"},
        {"SumCAScheTaxCatRpt", "SumCAScheTaxCatRpt"},
        {"SumCAScheAssetNoOCRptGrp", "SumCAScheAssetNoRpt"},
        {"DetCAScheTypeRpt", "DetCAScheTypeRpt"},
        {"DetCAScheCatRpt", "DetCAScheCatRpt"},
        {"SumCAScheBranchRptGrp", "SumCAScheBranchRpt"},
        {"DetCAScheBranchOCRpt", "DetCAScheBranchRpt"},
        {"SumCAScheBranchOCRptGrp", "SumCAScheBranchRpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        globals().AssetGrp = std::string(c.procedure).ends_with("Grp") ? "N" : "A";
        const Saved saved = savedAsPdfAndXml(c.procedure, c.subject, "quenlow");
        ASSERT_TRUE(saved.completed);
        EXPECT_NE(saved.text.find(findSchedule(c.procedure)->title), std::string::npos) << saved.text;
    }
    // The XML names every value by its control: the footers numbered from
    // the innermost out, the grand totals' count and written-down value
    // under the same names whatever the levels.
    std::vector<common::test::XPathCheck> named = {
        {"DetCAAssetNoRpt", "count(//ASS_AssetNo)", "4"},
        {"DetCAAssetNoRpt", "string((//FRXTaxValue)[1])", "250.00"},
        {"DetCAAssetNoRpt", "string(//NetWrittenDownValue_2)", "287.50"},
        {"DetCAAssetNoRpt", "string((//String45)[1])", "W.D.V."},
        {"DetCAScheTypeRpt", "string((//String52)[1])", "Sub-Total (Category)"},
        {"DetCAScheTypeRpt", "string((//String53)[1])", "Sub-Total (Type)"},
        {"DetCAScheTypeRpt", "string((//String64_2)[1])", "records"},
        {"DetCAScheTypeRpt", "string(//ASS_AssetNo_4)", "4"},
        {"DetCAScheTypeRpt", "string(//FRXTaxValue_4)", "508.33"},
        {"DetCAScheTypeRpt", "string(//WrittenDownValue_4)", "287.50"},
        {"DetCAScheCatRpt", "string((//String52)[1])", "Sub-Total (Category)"},
        {"DetCAScheCatRpt", "string(//ASS_AssetNo_4)", "4"},
        {"DetCAScheCatRpt", "string(//String64_3)", "records"},
        {"DetCAScheCatRpt", "string(//FRXTaxValue_3)", "508.33"},
        {"DetCAScheCatRpt", "string(//WrittenDownValue_4)", "287.50"},
        {"SumCAScheTaxCatRpt", "string(//FRXTaxValue_4)", "508.33"},
        {"SumCAScheTaxCatRpt", "string(//AccumCA_3)", "220.83"},
        {"SumCAScheTaxCatRpt", "string(//WrittenDownValue_4)", "287.50"},
        // The summaries' category line adds the asset type; the selection
        // rows name their items per member.
        {"SumCAScheTaxCatRpt", "string((//ASS_TaxCat)[1])", "T1"},
        {"SumCAScheTaxCatRpt", "string((//ASS_Category_2)[1])", "C1"},
        {"SumCAScheTaxCatRpt", "string((//ASS_Type_3)[2])", "TY"},
        {"SumCAScheTaxCatRpt", "string(//String35)", "Report As At:"},
        {"SumCAScheTaxCatRpt", "string(//String5_2)", "Currency:"},
        {"SumCAScheBranchRptGrp", "string(//String48)", "Report As At :"},
        {"SumCAScheBranchRptGrp", "string(//String5_3)", "Currency:"},
        {"SumCAScheBranchRptGrp", "string(//String5_4)", "@"},
        {"SumCAScheBranchRptGrp", "string(//String5_2)", "Asset Group :"},
        {"SumCAScheBranchRptGrp", "string(//AccumCA_2)", "212.50"},
        {"DetCAScheBranchOCRpt", "string(//MainStartBra_2)", "A"},
        {"DetCAScheBranchOCRpt", "string(//String53)", "Report As At:"},
        {"DetCAScheBranchOCRpt", "string(//String5_2)", "Original Currency :"},
        {"DetCAScheBranchOCRpt", "string(//GLO_OrigCurrency)", "MYR"},
        {"SumCAScheAssetNoOCRptGrp", "string(//String5_3)", "Original Currency :"},
        {"SumCAScheAssetNoOCRptGrp", "string(//String9)", "Date Printed :"},
        {"SumCAScheBranchOCRptGrp", "string(//String44_2)", "AccumCA"},
        {"SumCAScheBranchOCRptGrp", "count(//String47)", "0"},
    };
    for (common::test::XPathCheck& n : named) n.file = (dir.path() / (n.file + ".xml")).string();
    EXPECT_EQ(common::test::xpathMismatches(named), std::vector<std::string>{});

    // On the page: a one-group summary puts the as-at date at the right
    // above the selection row, the date printed under it; every summary
    // stands its amount captions over the right ends of their columns.
    for (const char* procedure : {"SumCAScheBranchRptGrp", "SumCAScheAssetNoOCRptGrp", "SumCAScheTaxCatRpt"}) {
        SCOPED_TRACE(procedure);
        const auto words = common::test::pdfWords(dir.path() / (std::string(procedure) + ".pdf"));
        auto word = [&](const std::string& text) {
            const auto w = std::find_if(words.begin(), words.end(), [&](const auto& x) { return x.text == text; });
            return w == words.end() ? common::test::PdfWord{} : *w;
        };
        if (std::string(procedure).ends_with("Grp")) {
            const auto asAt = word("Report"), printed = word("Printed"), from = word("From");
            EXPECT_LT(asAt.yMin + 5, from.yMin);
            EXPECT_NEAR(printed.yMin, from.yMin, 1.0);
            EXPECT_GT(asAt.xMin, 400);
            EXPECT_NEAR(asAt.xMin, word("Date").xMin, 1.0);
        }
        // The grand total's last amount ends where the "W.D.Value" caption does.
        const auto grand = word("Grand");
        double lastRight = 0;
        for (const auto& w : words)
            if (std::abs(w.yMin - grand.yMin) < 1) lastRight = std::max(lastRight, w.xMax);
        EXPECT_NEAR(lastRight, word("W.D.Value").xMax, 1.0);
    }
}

// The range values too as wide as their fields, FROM and TO: the heading
// prints them beside their captions with nothing over anything, and whole
// but where the page leaves the FROM value less room before "to " than the
// field's widest value needs in 8 point (an asset number about 1060 for
// 1603, the codes 323-677 for 401-902); and the detailed schedules' TO
// asset number centred in 1052 or before the as-at date (1479). The
// summaries' row gives every range value its whole width.
TEST_F(ScheduleTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    expectEveryTextInsideItsBoxOverTheWidestRanges(schedules(), globals(),
                                                   {{"", "MainStartNo"}, {"", "MainStartBra:2"}, {"", "MainStartCat"},
                                                              {"", "MainStartCos"}, {"", "MainStartInd"}, {"", "MainStartLoc"},
                                                              {"", "MainStartSub"}, {"", "MainEndNo"}});
}

// With the lowest code of each field all "W" at its field's width, every
// member prints each code and date of its lines whole, but where the
// detailed page gives less room than the widest code takes in 7 point
// (sixteen wide letters 1403, five 438, four 351): the asset number from 21
// to the description at 1010 (989), the type from 2302 to 2625 (323; 2615
// in the cost-centre members over all groups, 313), the category from 2625
// to 2948 (323; 2615 to 2927, 312) and the cost centre from 2948 to the
// date at 3313 (365; from 2927, 386); and the type group's code from 42 to
// its description at 385 (343; four in 8-point bold take 457). The compact
// page of the summaries by asset number gives the number its whole width.
// The heading's range values too, where the page leaves them less room than
// the widest value takes in 8 point (sixteen wide letters 1603, nine 902,
// six 601, five 501, four 401; on the compact page and the one-group
// summaries 7 point): on the detailed schedules the FROM value from its x
// to "to " (the original-currency schedules stand theirs where their twin
// does): asset number 688 to 1750 (1062), branch 688 to 1156 (468),
// category 719 to 1042 (323), cost centre 708 to 1094 (386; one group 688
// to 1073, 385), index code 688 to 1333 (645; one group to 1365, 677),
// location 698 to 1188 (490; one group 688 to 1156, 468), sub object 688
// to 1094 (406; one group to 1115, 427); the TO asset number centred in
// 1052 at 1896 (one group up to the as-at caption at 3375, 1479). The
// summaries' row gives every range value its whole width.
TEST_F(ScheduleTest, EveryMemberPrintsTheWidestCodesOfEachFieldWhole) {
    common::test::expectEveryMemberPrintsTheWidestCodesWhole(
        schedules(), globals(), [&](auto run) { return pagesOf(run); },
        {{"", "ASS:AssetNo", 989},
         {"", "ASS:Type", 323},
         {"", "ASS:Type", 313},
         {"", "ASS:Category", 323},
         {"", "ASS:Category", 312},
         {"", "ASS:CostCtr", 365},
         {"", "ASS:CostCtr", 386},
         {"", "ASS:Type:2", 343},
         // The summaries by type: the type's code before its description,
         // indented where the category's code stands, and that code before
         // its description at 600.
         {"", "ASS:Type:2", 299},
         {"", "ASS:Category:2", 280},
         {"", "MainStartNo", 1062},
         {"", "MainEndNo", 1052},
         {"", "MainEndNo", 1479},
         {"", "MainStartBra:2", 468},
         {"", "MainStartCat", 323},
         {"", "MainStartCos", 386},
         {"", "MainStartCos", 385},
         {"", "MainStartInd", 645},
         {"", "MainStartInd", 677},
         {"", "MainStartLoc", 490},
         {"", "MainStartLoc", 468},
         {"", "MainStartSub", 406},
         {"", "MainStartSub", 427}},
        common::test::RangeValues::HeldInTheirRooms);
}

// The summaries' selection row gives a TO value as wide as its picture
// allows (each character the widest) its whole width, never printed over
// what follows: on the pages where the row is full (the sixteen characters
// of an asset number on the compact page, the nine of an index code over
// all groups in 8 point) the date printed's caption stands nearer its date.
// A rate of two figures and ten decimals prints whole, clear of the date
// printed, on every summary.
TEST_F(ScheduleTest, TheSummariesSelectionRowHoldsWideRangeValuesWholeClearOfTheDatePrinted) {
    std::vector<std::string> cut;
    for (const ScheduleMember& m : schedules()) {
        if (m.kind != Kind::Summary) continue;
        SCOPED_TRACE(m.procedure);
        wholeRegister();
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        const common::SortOrder& o = m.order->sort();
        globals().*o.to = std::string(std::size_t(o.width), 'W');
        globals().GloForexRate = Decimal::parse("99.9999999999");
        useServices();
        ASSERT_EQ(common::reportCatalog().run(m.procedure), report::Response::Completed);
        EXPECT_EQ(overlappingTexts(2000), std::vector<std::string>{});
        for (const std::string& c : common::test::cutValues(*previewer->pages)) cut.push_back(m.procedure + " " + c);
    }
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// The compact page prints the quantity, right-aligned, and the group letter
// after it apart, and their headings "Qty" and "Grp" too: never as one word
// ("1N").
TEST_F(ScheduleTest, TheCompactPagesPrintTheQuantityAndTheGroupApart) {
    int members = 0;
    for (const ScheduleMember& m : schedules()) {
        if (m.page != Page::Compact) continue;
        SCOPED_TRACE(m.procedure);
        ++members;
        wholeRegister();
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(m.procedure), report::Response::Completed);
        const report::Document& doc = *previewer->pages;
        EXPECT_EQ(common::test::textsReadAsOneWord(doc, "ASS:Quantity", "ASS:FRSGroup"), std::vector<std::string>{});
        EXPECT_EQ(common::test::textsReadAsOneWord(doc, "String38", "String38:2"), std::vector<std::string>{});
    }
    EXPECT_EQ(members, 4);
}

TEST_F(ScheduleTest, EveryMemberPrintsEveryValueWholeOnTheSampleRegister) {
    expectEveryMemberPrintsEveryValueWhole(schedules(), globals());
}

// The company table emptied after the selection window read its record:
// the run's own read of it stops the program, which ends; nothing is
// printed.
TEST_F(ScheduleTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    for (const char* procedure : {"DetCAAssetNoRpt", "SumCAScheAssetNoOCRpt"})
        expectTheCompanyStopEndsTheProgram(dict::Program::Quenlow, "quenlow", procedure);
    // The read comes when the progress window opens, after the output question.
    expectNoCompanyReadBefore(Before::OutputRefused, dict::Program::Quenlow, "quenlow", "DetCAAssetNoRpt");
}

// Every schedule opens the company table with its asset tables, before its
// progress window opens, and reads the record when the window opens, after
// the output question.
TEST_F(ScheduleTest, EachFamilyOpensTheCompanyTableAndReadsItWhenTheProgressWindowOpens) {
    common::test::expectTheCompanyReadWhereEachRunSays(dict::Program::Quenlow, "quenlow", {
        {"DetCAAssetNoRpt", {true, true, true}},
        {"SumCAScheAssetNoOCRpt", {true, true, true}},
        {"DetCAAssetNoOCRpt", {true, true, true}},
    });
}

// The company renamed, while quenlow stands open, to a name that sorts
// before the one its selection window read. The detailed schedules at the
// chosen currency read the first company record and print the new name;
// the summaries and the schedules in original currency read on from the
// name the window read, find no record after it, and stop the program.
TEST_F(ScheduleTest, ACompanyRenamedUnderTheWindowIsReadFromWhereEachFamilyReadsIt) {
    struct Case {
        const char* procedure;
        bool first;  // reads the first record
    };
    const Case cases[] = {
        {"DetCAAssetNoRpt", true},        {"DetCAScheTypeRptGrp", true},    {"SumCAScheAssetNoRpt", false},
        {"DetCAAssetNoOCRpt", false},     {"DetCAScheTypeOCRpt", false},    {"SumCAScheAssetNoOCRpt", false},
    };
    globals().AssetGrp = "N";
    auto rename = [] { common::test::renameCompany("Aardvark Holdings"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        ASSERT_NE(findSchedule(c.procedure), nullptr);
        useServices();
        report::Response r = report::Response::Cancelled;
        bool wentOn = false;
        const int rc = common::test::runWithCompanyChanged(
            dict::Program::Quenlow, "quenlow", c.first ? ui::Script{} : common::test::companyStop(), rename, [&] {
                r = common::reportCatalog().run(c.procedure);
                wentOn = true;
            });
        if (c.first) {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(r, report::Response::Completed);
            ASSERT_EQ(previewer->shown, 1);
            const auto lines = allLines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), "Aardvark Holdings"), lines.end());
        } else {
            EXPECT_EQ(rc, 1);
            EXPECT_FALSE(wentOn) << "the program went on after the run";
            EXPECT_EQ(previewer->shown, 0);
        }
    }
}

}  // namespace
}  // namespace qm::caschedule::test
