// The deferred-tax line, the tax rate entry, the two schedule families run
// member by member on a small register, the tax-category order's breaks,
// the choice of member by the print buttons and the files written from the
// preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <tuple>

#include "qm/common/reportfamily.h"
#include "qm/common/taxrate.h"
#include "qm/common/test/layoutfonts.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/xmlelements.h"
#include "schedulefixture.h"
#include "qm/datetime.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/report/headless.h"
#include "qm/common/test/widestcodes.h"

namespace qm::deferredtax::test {
namespace {

using common::test::runTool;
using common::test::words;


TEST(DeferredTaxLine, EachFigureIsCutTowardsZeroAndTheTotalIsYearToDatePlusPrior) {
    struct Case {
        const char* rate;
        LineAmounts a;
        const char *current, *ytd, *prior, *total;
    } cases[] = {
        // 666.67 at 28 % is 186.6676: cut, not rounded.
        {"28.00", {d("1000.00"), d("0"), d("0"), d("333.33"), d("0"), d("0")}, "186.66", "0.00", "0.00", "0.00"},
        // No allowance, depreciation 100.05 at 30 %: -30.015 moves towards zero.
        {"30.00", {d("0"), d("0"), d("0"), d("0"), d("100.05"), d("0")}, "0.00", "-30.01", "0.00", "-30.01"},
        // The month is part of the year to date and not added again.
        {"30.00", {d("100.00"), d("300.00"), d("50.00"), d("40.00"), d("100.00"), d("20.00")}, "18.00", "60.00", "9.00",
         "69.00"},
        // Depreciation above the allowance on one side, below on the other.
        {"33.33", {d("-10.00"), d("10.00"), d("-0.05"), d("0"), d("0"), d("0")}, "-3.33", "3.33", "-0.01", "3.32"},
        {"0", {d("1000.00"), d("500.00"), d("250.00"), d("1.00"), d("2.00"), d("3.00")}, "0.00", "0.00", "0.00", "0.00"},
        {"100", {d("1000.00"), d("500.00"), d("250.00"), d("1.01"), d("2.00"), d("300.00")}, "998.99", "498.00",
         "-50.00", "448.00"},
        {"28.00", {d("5.00"), d("5.00"), d("5.00"), d("5.00"), d("5.00"), d("5.00")}, "0.00", "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        const DeferredTax t = deferredTax(c.a, d(c.rate));
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(t.current, d(c.current));
        EXPECT_EQ(t.ytd, d(c.ytd));
        EXPECT_EQ(t.prior, d(c.prior));
        EXPECT_EQ(t.total, d(c.total));
    }
}

TEST(TaxRateEntry, ANumberFromZeroTo99Point99IsTakenAnythingElseRefused) {
    struct Case {
        const char *text, *rate;  // rate "" = refused
    } cases[] = {
        {"28", "28.00"}, {" 28.5 ", "28.50"}, {"0", "0.00"},    {"0.00", "0.00"}, {"99.99", "99.99"},
        {"100", ""},     {"99.991", ""},      {"-1", ""},       {"-0.01", ""},    {"abc", ""},
        {"", ""},        {"28%", ""},         {"2.8.1", ""},    {".", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        const std::optional<Decimal> rate = common::parseTaxRate(c.text, &why);
        if (*c.rate) {
            ASSERT_TRUE(rate.has_value());
            EXPECT_EQ(*rate, d(c.rate));
        } else {
            EXPECT_FALSE(rate.has_value());
            EXPECT_EQ(why, "Please enter a tax rate from 0.00 to 99.99 %.");
        }
    }
}

// The schedules in their fonts: every detailed title in 11 point bold, the
// summaries' in 12 point (11 for one asset group), and the summaries' page
// foot in Arial but for the page number of the tax-category orders.
TEST(ScheduleFonts, EveryFamilyPrintsEachControlInItsFont) {
    using common::test::ControlFont;
    using F = std::vector<ControlFont>;
    const F detailedTitle = {{"VarCoName:2", "Tahoma 12 bold"}, {"String4", "Tahoma 11 bold"}};
    const F byNumber = {{"String53", "Tahoma 8 bold"},     {"String5", "Tahoma 8"},
                        {"String27", "Tahoma 8 white"},    {"String45:3", "Tahoma 8 white"},
                        {"ASS:AssetNo", "Tahoma 7"},       {"String46", "Tahoma 8 bold"},
                        {"ASS:AssetNo:2", "Tahoma 7 bold"}, {"ReportPageNumber", "Tahoma 7 italic"}};
    const F byType = {{"ASS:Type:2", "Tahoma 8 bold"},          {"ASS:Category:2", "Tahoma 7 bold"},
                      {"String60", "Tahoma 7 bold"},            {"ASS:AssetNo:3", "Tahoma 7 italic"},
                      {"String62", "Tahoma 7 italic"},          {"ASS:AssetNo:2", "Tahoma 7 bold italic"},
                      {"String49", "Tahoma 7 bold italic"},     {"ReportPageNumber", "Tahoma 8 italic"}};
    const F byTaxCategory = {{"String62", "Tahoma 8 italic"}, {"String62:2", "Tahoma 8 italic"},
                             {"ReportPageNumber", "Tahoma 7 italic"}};
    const F summaryTitle = {{"VarCoName:2", "Tahoma 12 bold"}, {"String4", "Tahoma 12 bold"},
                            {"String53", "Tahoma 7 bold"},     {"String27", "Tahoma 7 white"}};
    const F oneGroupSummaryTitle = {{"VarCoName:2", "Tahoma 12 bold"}, {"String4", "Tahoma 11 bold"}};
    const F summaryFoot = {{"String48", "Arial 7"}, {"VarClosingDate", "Arial 7"},
                           {"ReportPageNumber", "Arial 7 italic"}};
    const F taxCategorySummary = {{"String46", "Tahoma 8 bold"}, {"String48", "Arial 7"},
                                  {"VarClosingDate", "Arial 7"}, {"ReportPageNumber", "Tahoma 7 italic"}};
    const F perAssetSummary = {{"ASS:AssetNo", "Tahoma 6"}, {"String46", "Tahoma 6 bold"},
                               {"ASS:AssetNo:2", "Tahoma 6"}, {"String37", "Tahoma 6"},
                               {"ReportPageNumber", "Tahoma 6 italic"}};
    const std::vector<common::test::MemberFonts> cases = {
        {"DetDTAssetNoRpt", {&detailedTitle, &byNumber}},
        {"DetDTAssetNoRptGrp", {&detailedTitle}},
        {"DetDTScheTypeRpt", {&detailedTitle, &byType}},
        {"DetDTScheTaxCatRpt", {&detailedTitle, &byTaxCategory}},
        {"DetDTScheCatRptGrp", {&detailedTitle}},
        {"DetDTScheLocOCRpt", {&detailedTitle}},
        {"DetDTScheLocOCRptGrp", {&detailedTitle}},
        {"DetDTScheTypeOCRpt", {&detailedTitle, &byType}},
        {"DetDTScheTaxCatOCRpt", {&detailedTitle, &byTaxCategory}},
        {"SumDTScheAssetNoRpt", {&summaryTitle, &perAssetSummary}},
        {"SumDTScheAssetNoOCRptGrp", {&oneGroupSummaryTitle, &perAssetSummary}},
        {"SumDTScheCatRpt", {&summaryTitle, &summaryFoot}},
        {"SumDTScheBranchOCRptGrp", {&oneGroupSummaryTitle, &summaryFoot}},
        {"SumDTScheTaxCatRpt", {&summaryTitle, &taxCategorySummary}},
        {"SumDTScheTaxCatOCRpt", {&summaryTitle, &taxCategorySummary}},
        {"SumDTScheTaxCatRptGrp", {&oneGroupSummaryTitle, &taxCategorySummary}},
    };
    EXPECT_EQ(common::test::memberFontMismatches(cases, findSchedule, scheduleLayout), std::vector<std::string>{});
}

TEST(ScheduleDispatch, TheButtonTheBoxAndTheGroupChooseTheMember) {
    struct Case {
        Tab tab;
        Kind button;
        const char *oc, *group, *procedure;
    } cases[] = {
        {Tab::AssetNo, Kind::Detailed, "N", "A", "DetDTAssetNoRpt"},
        {Tab::AssetNo, Kind::Detailed, "Y", "A", "DetDTAssetNoOCRpt"},
        {Tab::AssetNo, Kind::Summary, "Y", "N", "SumDTScheAssetNoOCRptGrp"},
        {Tab::Type, Kind::Detailed, "N", "P", "DetDTScheTypeRptGrp"},
        {Tab::Category, Kind::Summary, "N", "A", "SumDTScheCatRpt"},
        {Tab::Branch, Kind::Detailed, "Y", "M", "DetDTScheBranchOCRptGrp"},
        {Tab::Location, Kind::Summary, "N", "A", "SumDTScheLocRpt"},
        {Tab::CostCenter, Kind::Detailed, "N", "A", "DetDTScheCostRpt"},
        {Tab::TaxCategory, Kind::Summary, "Y", "A", "SumDTScheTaxCatOCRpt"},
    };
    for (const Case& c : cases) EXPECT_EQ(scheduleFor(c.tab, c.button, c.oc, c.group), c.procedure);
    std::set<std::string> reached;
    for (const ScheduleOrder& o : orders())
        for (Kind k : {Kind::Detailed, Kind::Summary})
            for (const char* oc : {"Y", "N"})
                for (const char* g : {"A", "I"}) {
                    const std::string name = scheduleFor(o.tab, k, oc, g);
                    EXPECT_NE(findSchedule(name), nullptr) << name;
                    reached.insert(name);
                }
    EXPECT_EQ(reached.size(), 56u);
    EXPECT_EQ(findSchedule("SumDTScheTypeRptGrp")->title, "Summary Deferred Taxation Schedule By Asset Type");
    // The PDF names the procedure without "OC" and without the final "Grp".
    const std::pair<const char*, const char*> pdfNames[] = {
        {"SumDTScheLocRptGrp", "SumDTScheLocRpt"},     {"SumDTScheAssetNoRpt", "SumDTScheAssetNoRpt"},
        {"DetDTScheCatOCRptGrp", "DetDTScheCatRpt"},   {"DetDTAssetNoOCRpt", "DetDTAssetNoRpt"},
        {"SumDTScheTypeOCRpt", "SumDTScheTypeRpt"},    {"SumDTScheCostOCRptGrp", "SumDTScheCostRpt"},
        {"DetDTScheTaxCatRptGrp", "DetDTScheTaxCatRpt"},
    };
    for (const auto& [procedure, pdfName] : pdfNames) EXPECT_EQ(findSchedule(procedure)->pdfName, pdfName) << procedure;
}

int startingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// How many groups the register makes in a member's order, at its levels.
std::vector<int> groupsOf(const ScheduleMember& m) {
    switch (m.order->tab) {
        case Tab::AssetNo: return {};
        case Tab::Type: return m.oneGroup ? std::vector<int>{1, 2} : std::vector<int>{2, 3};
        case Tab::Category: return {m.oneGroup ? 2 : 2};
        case Tab::Branch: return {m.oneGroup ? 1 : 2};
        case Tab::TaxCategory: return m.oneGroup ? std::vector<int>{2, 3} : std::vector<int>{2, 4};
        default: return {1};
    }
}

TEST_F(ScheduleTest, EveryMemberPrintsTheOpenAssetsWithItsTitleGroupsAndGrandTotals) {
    // At USD 2 (home amounts halved) and in the original currencies (home
    // amounts divided by the asset's rate; A002's rate of zero gives 0.00).
    struct Expect {
        const char *count, *sums;
    };
    const Expect chosenAll{"4", "200.66 305.99 -210.00 95.99"}, chosenOne{"3", "200.66 336.00 -210.00 126.00"};
    const Expect originalAll{"4", "121.33 252.00 -84.00 168.00"}, originalOne{"3", "121.33 252.00 -84.00 168.00"};
    ASSERT_EQ(schedules().size(), 56u);
    for (const ScheduleMember& m : schedules()) {
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        const auto lines = run(m.procedure);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[1], m.title);
        const Expect& e = m.original ? (m.oneGroup ? originalOne : originalAll) : (m.oneGroup ? chosenOne : chosenAll);
        const bool counts = m.kind == Kind::Detailed || m.order->tab == Tab::AssetNo;
        const std::string grand =
            std::string("Grand Total : ") + (counts ? std::string(e.count) + " records " : "") + e.sums;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), grand), 1) << grand;
        for (const std::string& l : lines) EXPECT_TRUE(l.find("A004") == l.npos && l.find("A005") == l.npos) << l;
        const auto banner = std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.find("D e f e r r e d") != l.npos; });
        ASSERT_NE(banner, lines.end());
        // The heading's items from the title down to the heading box: some
        // put the tax rate, the as-at date or the asset group above the
        // selection line, or the original currency a little below.
        std::string heading;
        for (auto l = lines.begin() + 2; l < banner; ++l) heading += *l + " ";
        EXPECT_NE(heading.find("Print From : A to Z"), heading.npos) << heading;
        EXPECT_EQ(heading.find("Report As At : 31/03/2024") != heading.npos, m.kind == Kind::Detailed) << heading;
        const std::string rate = m.selection.rateCaption;
        EXPECT_NE(heading.find(rate + " 28.00 %"), heading.npos) << heading;
        EXPECT_EQ(heading.find("Asset Group : N") != heading.npos, m.oneGroup) << heading;
        EXPECT_NE(heading.find(m.original ? "Original Currency : MYR" : "Currency : USD @ 2.0000000000"),
                  heading.npos)
            << heading;
        // Every text of the heading and the first lines stands whole, clear
        // of its neighbours.
        EXPECT_EQ(overlappingTexts(3000), std::vector<std::string>{});
        // Sub-totals: the detailed layout captions every group; the
        // summaries caption only the outer level of two.
        const std::vector<int> groups = groupsOf(m);
        for (std::size_t k = 0; k < groups.size(); ++k) {
            const std::string caption(m.order->levels[k].caption);
            if (m.kind == Kind::Detailed || (groups.size() == 2 && k == 0)) {
                EXPECT_EQ(startingWith(lines, caption + " "), groups[k]) << caption;
            }
        }
    }
}

TEST_F(ScheduleTest, TheDetailedLineShowsTheAssetsFiguresAndItsRemainingLife) {
    const auto lines = run("DetDTAssetNoRpt");
    // Cost 10,000.00 at 2 is 5,000.00; 51 months from 31/03/2024 to 30/06/2028.
    EXPECT_EQ(startingWith(lines, "A001 Asset A001 TY C1 CC1 05/01/2020 1 N 51 5,000.00 186.66 280.00 -224.00 56.00"),
              1);
    const auto oc = run("DetDTAssetNoOCRpt");
    // In the original currency the cost is the price as entered; 666.66 / 4
    // rounds to 166.67 before the difference is taken.
    EXPECT_EQ(startingWith(oc, "A001 Asset A001 TY C1 CC1 05/01/2020 1 N 51 2,500.00 93.33 140.00 -112.00 28.00"), 1);
    EXPECT_EQ(startingWith(oc, "A002 Asset A002 VE C1 CC1 05/01/2020 1 P 51 2,500.00 0.00 0.00 0.00 0.00"), 1);
}

// A description longer than 24 characters: the schedules by category for
// one group print as much of it as their column holds (the line's picture
// is the whole field), the others its first 24 characters.
TEST_F(ScheduleTest, TheScheduleByCategoryForOneGroupGivesTheDescriptionItsWholeColumn) {
    const std::string description = "Company car - managing director, head office";
    common::test::renameCode("Asset A001", description);
    globals().AssetGrp = "N";
    struct Case {
        const char* procedure;
        bool whole;
    } cases[] = {{"DetDTScheCatRptGrp", true}, {"DetDTScheCatOCRptGrp", true}, {"DetDTScheBranchRptGrp", false},
                 {"DetDTScheCatRpt", false},   {"DetDTScheCatOCRpt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        if (!std::string_view(c.procedure).ends_with("Grp")) globals().AssetGrp = "A";
        run(c.procedure);
        ASSERT_TRUE(previewer->pages);
        const report::Document& doc = *previewer->pages;
        const report::Page& page = doc.pages.front();
        const report::TextItem* shown = nullptr;
        for (const report::Item& item : page.items) {
            const auto* t = std::get_if<report::TextItem>(&item);
            const report::ItemTag* tag = t ? doc.tag(t->tag) : nullptr;
            if (tag && tag->name == "ASS:Description" && page.textOf(*t).starts_with("Company")) shown = t;
        }
        ASSERT_NE(shown, nullptr);
        const std::string text(page.textOf(*shown));
        EXPECT_TRUE(description.starts_with(text)) << text;
        if (c.whole) {
            EXPECT_GT(text.size(), 24u) << text;
            EXPECT_LT(text.size(), description.size()) << text;
            EXPECT_LE(shown->x + shown->width, shown->boxX + shown->boxWidth) << text;
            EXPECT_EQ(shown->boxWidth, 1271);
        } else {
            EXPECT_EQ(text, description.substr(0, 24));
        }
    }
}

TEST_F(ScheduleTest, TheTaxCategoryOrderBreaksOnCategoryWithinTaxCategoryInTypeOrder) {
    // In T1 the assets come TY/C1, TY/C2, VE/C1: the category C1 heads two groups.
    const auto sum = run("SumDTScheTaxCatRpt");
    const std::vector<std::string> expected = {
        "T1 Plant",
        "C1 Desks 186.66 280.00 -224.00 56.00",
        "C2 Chairs 14.00 56.00 0.00 56.00",
        "C1 Desks 0.00 -30.01 0.00 -30.01",
        "Sub Total (Tax Category) 200.66 305.99 -224.00 81.99",
        "T2 Buildings",
        "C1 Desks 0.00 0.00 14.00 14.00",
        "Sub Total (Tax Category) 0.00 0.00 14.00 14.00",
    };
    auto first = std::find(sum.begin(), sum.end(), expected.front());
    ASSERT_NE(first, sum.end());
    EXPECT_EQ(std::vector<std::string>(first, first + std::min<std::ptrdiff_t>(8, sum.end() - first)), expected);

    const auto det = run("DetDTScheTaxCatRpt");
    EXPECT_EQ(startingWith(det, "Sub Total (Category) 1 records"), 4);
    EXPECT_EQ(startingWith(det, "Sub Total (Tax Category) 3 records 200.66 305.99 -224.00 81.99"), 1);
    EXPECT_EQ(startingWith(det, "Sub Total (Tax Category) 1 records 0.00 0.00 14.00 14.00"), 1);
}

// The four detailed schedules by type end in the preview without asking for
// the output; every other member asks first, offering the printer and the
// files in the order PDF, XML, HTML, and reads nothing when cancelled.
TEST_F(ScheduleTest, OnlyTheDetailedSchedulesByTypeGoToThePreviewWithoutTheOutputQuestion) {
    const std::set<std::string> unasked = {"DetDTScheTypeRpt", "DetDTScheTypeRptGrp", "DetDTScheTypeOCRpt",
                                           "DetDTScheTypeOCRptGrp"};
    int asking = 0;
    for (const ScheduleMember& m : schedules()) {
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        useServices();
        shown.clear();
        if (!unasked.count(m.procedure)) {
            ++asking;
            expectCancelledAtTheOutputQuestion(m.procedure, {"Print", "PDF", "XML", "HTML"});
            continue;
        }
        report::PresetChooser chooser(std::nullopt);
        report::RunServices s = common::reportServices();
        s.chooser = &chooser;
        common::setReportServices(s);
        EXPECT_EQ(common::reportCatalog().run(m.procedure), report::Response::Completed);
        EXPECT_TRUE(chooser.requests.empty());
        EXPECT_EQ(previewer->shown, 1);
    }
    EXPECT_EQ(asking, int(schedules().size()) - 4);
}

TEST_F(ScheduleTest, AnEmptyRangeSaysNoRecordsAndARateOfZeroPrintsZeros) {
    globals().MainStartTaxCat = "X1";
    globals().MainEndTaxCat = "X9";
    useServices();
    shown.clear();
    common::reportCatalog().run("SumDTScheTaxCatRpt");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "No Records");
    EXPECT_EQ(previewer->shown, 0);

    globals().TaxRate = d("0");
    const auto lines = run("SumDTScheAssetNoRpt");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Grand Total : 4 records 0.00 0.00 0.00 0.00"), 1);
}

// Where a detailed schedule stands its asset line under the category
// header (by type: 42 down in a band 208 high over all groups, at the top
// of a band 167 high for one group; the header's code is 10 down in a band
// 219 high), its page number and the original currency of one group by
// asset number.
TEST_F(ScheduleTest, DetailedSchedulesPlaceTheirLinesAndPageNumbersAsTheirMembersSay) {
    struct Case {
        const char* procedure;
        const char* first;       // a text of the heading or the first line, or ""
        report::Thou below;      // how far the first asset number stands below the category code (0: not checked)
        const char* item;        // a text whose cell's left edge is checked
        report::Thou itemX;      // from the page's left edge
    } cases[] = {
        {"DetDTScheTypeRpt", "A001", 219 - 10 + 42, "", 0},
        {"DetDTScheTypeRptGrp", "A001", 219 - 10, "", 0},
        {"DetDTScheTypeOCRptGrp", "A001", 219 - 10, "", 0},
        // Its asset line drawn 10 below (and 10 left of) its place.
        {"DetDTScheTypeOCRpt", "A001", 219 - 10 + 42 + 10, "", 0},
        {"DetDTAssetNoOCRptGrp", "", 0, "Original Currency :", 500 + 5771},
        {"DetDTAssetNoOCRpt", "", 0, "Original Currency :", 500 + 5667},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const std::string procedure = c.procedure;
        globals().AssetGrp = procedure.ends_with("Grp") ? "N" : "A";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(procedure), report::Response::Completed);
        ASSERT_TRUE(previewer->pages && !previewer->pages->pages.empty());
        const report::Page& page = previewer->pages->pages.front();
        auto find = [&](const std::string& text) -> const report::TextItem* {
            for (const auto& item : page.items)
                if (const auto* t = std::get_if<report::TextItem>(&item); t && words(std::string(page.textOf(*t))) == text)
                    return t;
            return nullptr;
        };
        if (c.below) {
            const report::TextItem* code = find("C1");
            const report::TextItem* line = find(c.first);
            ASSERT_TRUE(code && line);
            EXPECT_EQ(line->y - code->y, c.below);
        }
        if (c.itemX) {
            const report::TextItem* t = find(c.item);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->boxX, c.itemX);
        }
    }
    // The page number of the one-group schedules in the chosen currency
    // stands where the one by asset number has it, but by location and by
    // cost centre; right-aligned in a cell 400 wide.
    struct Number {
        const char* procedure;
        report::Thou x;
    } numbers[] = {
        {"DetDTAssetNoRptGrp", 10365}, {"DetDTScheTypeRptGrp", 10365}, {"DetDTScheTaxCatRptGrp", 10365},
        {"DetDTScheCatRptGrp", 10365}, {"DetDTScheBranchRptGrp", 10365}, {"DetDTScheLocRptGrp", 10344},
        {"DetDTScheCostRptGrp", 10344}, {"DetDTScheTypeRpt", 10250}, {"DetDTScheCatRpt", 10344},
        {"DetDTScheTypeOCRptGrp", 10250},
    };
    for (const Number& n : numbers) {
        SCOPED_TRACE(n.procedure);
        globals().AssetGrp = std::string(n.procedure).ends_with("Grp") ? "N" : "A";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(n.procedure), report::Response::Completed);
        const report::Page& page = previewer->pages->pages.front();
        const report::TextItem* number = nullptr;
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<report::TextItem>(&item); t && words(std::string(page.textOf(*t))) == "1")
                number = t;  // the last "1" of the page: its number
        ASSERT_TRUE(number);
        EXPECT_EQ(number->boxX, 500 + n.x);
    }
}

// The fourteen summaries in the original currency write the elements of
// their layout tables, the captions with their texts: the page header, the
// asset lines or the group lines with their headers and subtotals, the grand
// total (with its blank String50 but by type and by location) and the page
// footer. By asset number the rows stand in the order of the export; by
// type, by cost centre and by location the controls are listed in their
// declaration order and compare in it; by tax category, branch and
// category the pages compare by name. The tax-rate caption's words (which
// differ by member) are not checked.
TEST_F(ScheduleTest, TheOriginalCurrencySummariesWriteTheElementsOfTheirLayoutTables) {
    using common::test::ExpectedElement;
    using List = common::test::ElementList;
    using common::test::joined;
    // The banner's hyphens: 44 and 43 over every group, 40 and 39 by asset
    // number for one group, 51 and 50 on the other one-group pages.
    static std::string banners[3];
    for (auto [i, before, after] : {std::tuple{0, 44, 43}, std::tuple{1, 40, 39}, std::tuple{2, 51, 50}})
        banners[i] = std::string(std::size_t(before), '-') + "  D e f e r r e d   T a x a t i o n  " +
                     std::string(std::size_t(after), '-');
    // The grouped pages, in declaration order; one group adds "Asset Group
    // :" after the box, under the name String5:2 of the currency's caption,
    // and the group letter after the banner.
    auto header = [](bool one, const char* from, const char* to) {
        List l = {{"String4"}, {"GLO:OrigCurrency"}, {"String5:2", "Original Currency :"},
                  {"String9", one ? "Date Printed :" : "Date Printed:"}, {"VarTodayDate"},
                  {"String45:3", banners[one ? 2 : 0].c_str()}};
        if (one) l.push_back({"AssetGrp"});
        return joined({l, {{"String43", "CurrentMth"}, {"String28", "Description"}, {"String45:2", "Accumulated"},
                           {"String44", "YearToDate"}, {"String45", "PriorYears"}, {"VarCoName:2"}, {"String52", "%"},
                           {"TaxRate"}, {"String53"}, {"String27", "Code"}, {"String5", "Print From :"}, {from},
                           {"String7", "to "}, {to}}});
    };
    const List sums3 = {{"DTCurrent:3"}, {"DTYtd:3"}, {"DTPrior:3"}, {"DTTotal:3"}};
    const List sums4 = {{"DTCurrent:4"}, {"DTYtd:4"}, {"DTPrior:4"}, {"DTTotal:4"}};
    const List grand = {{"String46", "Grand Total :"}, {"DTCurrent:2"}, {"DTPrior:2"}, {"DTYtd:2"}, {"DTTotal:2"}};
    const List blank = {{"String50", " "}};
    const List footer = {{"VarClosingDate"}, {"String48", "Report As At:"}, {"ReportPageNumber"}};
    struct Group {
        const char *word, *from, *to;
        List lines;  // the group headers and footers
        bool blank;
        bool ordered;  // its controls listed in their declaration order
    };
    const Group groups[] = {
        {"Type", "MainStartType", "MainEndType",
         joined({{{"ASS:Type"}, {"TYP:Description"}, {"CAT:Description"}}, sums3, {{"ASS:Category"}},
                 {{"DTPrior:4"}, {"DTYtd:4"}, {"DTCurrent:4"}, {"DTTotal:4"}, {"String47", "Sub Total (Type)"}}}),
         false, true},
        {"TaxCat", "MainStartTaxCat", "MainEndTaxCat",
         joined({{{"ASS:TaxCat"}, {"TAX:Desc"}, {"ASS:Category"}, {"CAT:Description"}}, sums3,
               {{"String47", "Sub Total (Tax Category)"}}, sums4}),
         true, false},
        {"Branch", "MainStartBra", "MainEndBra", joined({{{"ASS:Branch"}, {"BRA:Desc"}}, sums3}), true, false},
        {"Cat", "MainStartCat", "MainEndCat", joined({{{"ASS:Category"}, {"CAT:Description"}}, sums3}), true, false},
        {"Cost", "MainStartCos", "MainEndCos", joined({{{"COS:Description"}}, sums3, {{"ASS:CostCtr"}}}), true, true},
        {"Loc", "MainStartLoc", "MainEndLoc", joined({{{"LOC:Desctription"}}, sums3, {{"ASS:Location"}}}), false,
         true},
    };
    int checked = 0;
    for (bool one : {false, true}) {
        const std::string grp = one ? "Grp" : "";
        globals().AssetGrp = one ? "N" : "A";
        struct Case {
            std::string procedure;
            List part;
            bool ordered;  // the listed rows stand in the order of the export
        };
        // By asset number the rows of the layout tables, in their order.
        const List byNumber =
            one ? List{{"AssetGrp"}, {"String5:2", "Asset Group :"}, {"String4"}, {"String9", "Date Printed :"},
                       {"VarTodayDate"}, {"String45:3", banners[1].c_str()}, {"GLO:OrigCurrency"},
                       {"String5:3", "Original Currency :"}, {"String28:2", "Grp"}, {"String43", "CurrentMth"},
                       {"String28", "Description"}, {"String45:2", "Accumulated"}, {"String44", "YearToDate"},
                       {"String45", "PriorYears"}, {"String41", "Cost"}, {"VarCoName:2"}, {"String52", "%"},
                       {"TaxRate"}, {"String53", "Tax Rate :"}, {"String27", "Asset #"},
                       {"String5", "Print From :"}, {"MainStartNo"}, {"String7", "to "}, {"MainEndNo"}}
                : List{{"String4"}, {"String9", "Date Printed:"}, {"VarTodayDate"}, {"String45:3", banners[0].c_str()},
                       {"String43", "CurrentMth"}, {"String28", "Description"}, {"String45:2", "Accumulated"},
                       {"GLO:OrigCurrency"}, {"String5:2", "Original Currency :"}, {"String44", "YearToDate"},
                       {"String45", "PriorYears"}, {"VarCoName:2"}, {"String52", "%"}, {"TaxRate"},
                       {"String53", "Taxation Rate :"}, {"String27", "Code"}, {"String5", "Print From :"},
                       {"MainStartNo"}, {"String7", "to "}, {"MainEndNo"}};
        std::vector<Case> cases = {
            {"SumDTScheAssetNoOCRpt" + grp,
             joined({byNumber,
                     {{"ASS:AssetNo"}, {"ASS:Description"}, {"DTCurrent"}, {"DTYtd"}, {"DTPrior"}, {"DTTotal"},
                      {"ASS:FRSGroup"}, {"FRXPurPrice"}},
                     grand, blank, {{"String49", "records"}, {"ASS:AssetNo:2"}},
                     {{"String37", "Report As At:"}, {"VarClosingDate"}, {"ReportPageNumber"}}}),
             true}};
        for (const Group& g : groups)
            cases.push_back({std::string("SumDTSche") + g.word + "OCRpt" + grp,
                             joined({header(one, g.from, g.to), g.lines, grand, g.blank ? blank : List{}, footer}),
                             g.ordered});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.procedure);
            const std::filesystem::path xml = savedAsXml(c.procedure);
            ASSERT_FALSE(xml.empty());
            EXPECT_EQ(common::test::elementListMismatches(xml, c.part, c.ordered), std::vector<std::string>{});
            ++checked;
        }
    }
    EXPECT_EQ(checked, 14);
}

// The fourteen summaries in the chosen currency write the elements their
// labels name: the page header with the currency and, for one group, the
// asset group, the asset lines or the group lines with their headers and
// subtotals, the grand total and the page footer. Their layouts give no XML
// order, so the names compare as sets.
TEST_F(ScheduleTest, TheChosenCurrencySummariesWriteTheElementsOfTheirLabels) {
    using List = common::test::ElementList;
    using common::test::joined;
    auto header = [](bool one, const char* from, const char* to, const char* code = "Code") {
        List l = {{"VarCoName:2"}, {"String4"}, {"String5", "Print From :"}, {from}, {"String7", "to "}, {to},
                  {"String53"}, {"TaxRate"}, {"String52", "%"}, {"GloForexCode"}, {"GloForexRate"},
                  {"String9", one ? "Date Printed :" : "Date Printed:"}, {"VarTodayDate"}, {"String45:3"},
                  {"String27", code}, {"String28", "Description"}, {"String43", "CurrentMth"},
                  {"String44", "YearToDate"}, {"String45", "PriorYears"}, {"String45:2", "Accumulated"}};
        if (one)
            l.insert(l.end(), {{"String5:2", "Asset Group :"}, {"AssetGrp"}, {"String5:3", "Currency :"},
                               {"String5:4", " @ "}});
        else
            l.insert(l.end(), {{"String5:2", "Currency :"}, {"String5:3", " @ "}});
        return l;
    };
    const List sums3 = {{"DTCurrent:3"}, {"DTYtd:3"}, {"DTPrior:3"}, {"DTTotal:3"}};
    const List sums4 = {{"DTCurrent:4"}, {"DTYtd:4"}, {"DTPrior:4"}, {"DTTotal:4"}};
    const List grand = {{"String46", "Grand Total :"}, {"DTCurrent:2"}, {"DTPrior:2"}, {"DTYtd:2"}, {"DTTotal:2"}};
    const List footer = {{"String48", "Report As At:"}, {"VarClosingDate"}, {"ReportPageNumber"}};
    struct Group {
        const char *word, *from, *to;
        List lines;
    };
    const Group groups[] = {
        {"Loc", "MainStartLoc", "MainEndLoc", joined({{{"ASS:Location"}, {"LOC:Desctription"}}, sums3})},
        {"Cost", "MainStartCos", "MainEndCos", joined({{{"ASS:CostCtr"}, {"COS:Description"}}, sums3})},
        {"Cat", "MainStartCat", "MainEndCat", joined({{{"ASS:Category"}, {"CAT:Description"}}, sums3})},
        {"Branch", "MainStartBra", "MainEndBra", joined({{{"ASS:Branch"}, {"BRA:Desc"}}, sums3})},
        {"Type", "MainStartType", "MainEndType",
         joined({{{"ASS:Type"}, {"TYP:Description"}, {"ASS:Category"}, {"CAT:Description"}}, sums3,
                 {{"String47", "Sub Total (Type)"}}, sums4})},
        {"TaxCat", "MainStartTaxCat", "MainEndTaxCat",
         joined({{{"ASS:TaxCat"}, {"TAX:Desc"}, {"ASS:Category"}, {"CAT:Description"}}, sums3,
                 {{"String47", "Sub Total (Tax Category)"}}, sums4})},
    };
    int checked = 0;
    for (bool one : {false, true}) {
        globals().AssetGrp = one ? "N" : "A";
        // By asset number, one line per asset and a count in the grand total;
        // for one group the code's heading reads "Asset #" and the group and
        // the cost have theirs.
        List byNumber = header(one, "MainStartNo", "MainEndNo", one ? "Asset #" : "Code");
        if (one) byNumber.insert(byNumber.end(), {{"String28:2", "Grp"}, {"String41", "Cost"}});
        {
            const std::string procedure = std::string("SumDTScheAssetNoRpt") + (one ? "Grp" : "");
            SCOPED_TRACE(procedure);
            const std::filesystem::path xml = savedAsXml(procedure);
            ASSERT_FALSE(xml.empty());
            const List part = joined({byNumber,
                                      {{"ASS:AssetNo"}, {"ASS:Description"}, {"ASS:FRSGroup"}, {"FRXPurPrice"},
                                       {"DTCurrent"}, {"DTYtd"}, {"DTPrior"}, {"DTTotal"}},
                                      grand, {{"ASS:AssetNo:2"}, {"String49", "records"}},
                                      {{"String37", "Report As At:"}, {"VarClosingDate"}, {"ReportPageNumber"}}});
            EXPECT_EQ(common::test::elementListMismatches(xml, part, false), std::vector<std::string>{});
            ++checked;
        }
        for (const Group& g : groups) {
            const std::string procedure = std::string("SumDTSche") + g.word + "Rpt" + (one ? "Grp" : "");
            SCOPED_TRACE(procedure);
            const std::filesystem::path xml = savedAsXml(procedure);
            ASSERT_FALSE(xml.empty());
            EXPECT_EQ(common::test::elementListMismatches(xml, joined({header(one, g.from, g.to), g.lines, grand,
                                                                          footer}),
                                                       false),
                      std::vector<std::string>{});
            ++checked;
        }
    }
    EXPECT_EQ(checked, 14);
}

// The one-group detailed schedule by asset number writes its tag settings'
// names in their order, its captions with their texts.
TEST_F(ScheduleTest, TheDetailedScheduleByAssetNumberForOneGroupWritesItsTagsInOrder) {
    const common::test::ElementList part = {
        {"String4", "Detailed Deferred Taxation Schedule By Asset No"}, {"String9", "Date Printed :"},
        {"VarTodayDate"},
        {"String45:3", "------------------------------  D e f e r r e d   T a x a t i o n  ------------------------------"},
        {"String39:2", "CCtr"}, {"String43", "CurrentMth"}, {"String28", "Description"}, {"String45:2", "Accumulated"},
        {"AssetGrp"}, {"String5:4", "Asset Group :"}, {"GloForexRate"}, {"String5:3", " @ "}, {"GloForexCode"},
        {"String5:2", "Currency :"}, {"String32", "Cat"}, {"String38", "Qty"}, {"String44", "YearToDate"},
        {"String45", "PriorYears"}, {"String41", "Cost"}, {"VarCoName:2"}, {"String54"}, {"VarClosingDate"},
        {"String52", "%"}, {"TaxRate"}, {"String53", "Taxation Rate :"}, {"String29", "Type"}, {"String33", "Grp"},
        {"String33:2", "RLife(mths)"}, {"String39", "PurDate"}, {"String27", "Asset #"}, {"String5", "Print From :"},
        {"MainStartNo"}, {"String7", "to "}, {"MainEndNo"},
        {"ASS:AssetNo"}, {"ASS:Description"}, {"VarPurDate"}, {"ASS:CostCtr"}, {"ASS:Category"}, {"ASS:Type"},
        {"ASS:Quantity"}, {"TotMonths"}, {"DTCurrent"}, {"DTYtd"}, {"DTPrior"}, {"DTTotal"}, {"ASS:FRSGroup"},
        {"FRXPurPrice"},
        {"String46", "Grand Total :"}, {"DTCurrent:2"}, {"DTPrior:2"}, {"DTYtd:2"}, {"DTTotal:2"}, {"String50", " "},
        {"String49", "records"}, {"ASS:AssetNo:2"}, {"ReportPageNumber"}};
    globals().AssetGrp = "N";
    const std::filesystem::path xml = savedAsXml("DetDTAssetNoRptGrp");
    ASSERT_FALSE(xml.empty());
    EXPECT_EQ(common::test::elementListMismatches(xml, part), std::vector<std::string>{});
}

// The detailed schedules' elements, member by member, from their layouts'
// lists: the chosen-currency schedules in the order of their tag tables
// (over every group by control number, for one group in declaration
// order), the original-currency schedules by tax category and by location
// for one group in the order their controls are listed, those by type by
// name. Each list is the page header, the group headers (outer first), the
// asset line, the group footers (inner first), the grand total and the
// page number.
TEST_F(ScheduleTest, TheDetailedSchedulesWriteTheElementsOfTheirTagTables) {
    using List = common::test::ElementList;
    using common::test::joined;
    static const std::string banner =
        "------------------------------  D e f e r r e d   T a x a t i o n  ------------------------------";
    // The column headings between the date printed and the company name,
    // and those after the tax rate.
    const List headingsLeft = {{"String45:3", banner.c_str()}, {"String39:2", "CCtr"}, {"String43", "CurrentMth"},
                               {"String28", "Description"},    {"String45:2", "Accumulated"}};
    const List group = {{"AssetGrp"}, {"String5:4", "Asset Group :"}};
    const List headingsMiddle = {{"String32", "Cat"},        {"String38", "Qty"},   {"String44", "YearToDate"},
                                 {"String45", "PriorYears"}, {"String41", "Cost"}, {"VarCoName:2"},
                                 {"String54", "Report As At :"}, {"VarClosingDate"}, {"String52", "%"},
                                 {"TaxRate"},                {"String53", "Taxation Rate :"}, {"String29", "Type"},
                                 {"String33", "Grp"},        {"String33:2", "RLife(mths)"}, {"String39", "PurDate"},
                                 {"String27", "Asset #"},    {"String5", "Print From :"}};
    const List chosenCurrency = {{"GloForexRate"}, {"String5:3", " @ "}, {"GloForexCode"}, {"String5:2", "Currency :"}};
    const List line = {{"ASS:AssetNo"}, {"ASS:Description"}, {"VarPurDate"}, {"ASS:CostCtr"}, {"ASS:Category"},
                       {"ASS:Type"},    {"ASS:Quantity"},    {"TotMonths"},  {"DTCurrent"},   {"DTYtd"},
                       {"DTPrior"},     {"DTTotal"},         {"ASS:FRSGroup"}, {"FRXPurPrice"}};
    auto innerFooter = [](const char* caption) {
        return List{{"DTCurrent:3"}, {"DTYtd:3"}, {"DTPrior:3"}, {"DTTotal:3"}, {"String60", caption},
                    {"String62", "records"}, {"ASS:AssetNo:3"}};
    };
    auto outerFooter = [](const char* caption) {
        return List{{"DTPrior:4"}, {"DTCurrent:4"}, {"DTYtd:4"}, {"String62:2", "records"}, {"String63", caption},
                    {"ASS:AssetNo:4"}, {"DTTotal:4"}};
    };
    const List grandByNumber = {{"String46", "Grand Total :"}, {"DTCurrent:2"}, {"DTPrior:2"}, {"DTYtd:2"},
                                {"DTTotal:2"}, {"String50", " "}, {"String49", "records"}, {"ASS:AssetNo:2"}};
    const List grand = {{"DTCurrent:2"}, {"DTYtd:2"}, {"DTPrior:2"}, {"DTTotal:2"}, {"String46", "Grand Total :"},
                        {"ASS:AssetNo:2"}, {"String49", "records"}};
    const List blank = {{"String50", " "}};
    const List page = {{"ReportPageNumber"}};
    // Each order: its word and title, its range, its group levels (outer
    // first: the header's description and code, the footer's caption).
    struct Level {
        const char *description, *code, *caption;
    };
    struct Order {
        const char *word, *by, *from, *to;
        std::vector<Level> levels;
    };
    const Order orders[] = {
        {"AssetNo", "Asset No", "MainStartNo", "MainEndNo", {}},
        {"Cost", "Cost Center", "MainStartCos", "MainEndCos",
         {{"COS:Description", "ASS:CostCtr:2", "Sub Total (Cost Center)"}}},
        {"TaxCat", "Tax Category", "MainStartTaxCat", "MainEndTaxCat",
         {{"TAX:Desc", "ASS:TaxCat", "Sub Total (Tax Category)"},
          {"CAT:Description", "ASS:Category:2", "Sub Total (Category)"}}},
        {"Type", "Type", "MainStartType", "MainEndType",
         {{"TYP:Description", "ASS:Type:2", "Sub Total (Type)"},
          {"CAT:Description", "ASS:Category:2", "Sub Total (Category)"}}},
        {"Cat", "Category", "MainStartCat", "MainEndCat",
         {{"CAT:Description", "ASS:Category:2", "Sub Total (Category)"}}},
        {"Branch", "Branch", "MainStartBra", "MainEndBra", {{"BRA:Desc", "ASS:Branch", "Sub Total (Branch)"}}},
        {"Loc", "Location", "MainStartLoc", "MainEndLoc",
         {{"LOC:Desctription", "ASS:Location", "Sub Total (Location)"}}},
    };
    const std::string title = "Detailed Deferred Taxation Schedule By ";
    struct Case {
        std::string procedure;
        List part;
        bool ordered;
    };
    std::vector<Case> cases;
    std::deque<std::string> titles;  // the lists hold their texts by address
    for (const Order& o : orders) {
        const std::string word = o.word;
        const std::string& by = titles.emplace_back(title + o.by);
        const bool byNumber = word == "AssetNo";
        List groups, footers;
        for (const Level& l : o.levels) groups.insert(groups.end(), {{l.description}, {l.code}});
        if (o.levels.size() == 2) footers = joined({innerFooter(o.levels[1].caption), outerFooter(o.levels[0].caption)});
        else if (o.levels.size() == 1) footers = innerFooter(o.levels[0].caption);
        const List body = joined({groups, line, footers, byNumber ? grandByNumber : joined({grand, blank}), page});
        // The chosen currency; by asset number for one group the test above.
        for (bool one : {false, true}) {
            if (one && byNumber) continue;
            const char* printed = one || word == "Loc" ? "Date Printed :" : "Date Printed:";
            const List header = joined({{{"String4", by.c_str()}, {"String9", printed}, {"VarTodayDate"}},
                                        headingsLeft, one ? group : List{}, chosenCurrency, headingsMiddle,
                                        {{o.from}, {"String7", "to "}, {o.to}}});
            cases.push_back({(byNumber ? "DetDT" : "DetDTSche") + word + "Rpt" + (one ? "Grp" : ""),
                             joined({header, body}), true});
        }
        // In the original currencies: by type the two members, by tax
        // category the two, by location the one for one group, whose
        // grand total has no blank.
        for (bool one : {false, true}) {
            if (word != "Type" && word != "TaxCat" && !(word == "Loc" && one)) continue;
            const char* printed = one ? "Date Printed :" : "Date Printed:";
            const List header = joined({{{"String4", by.c_str()}, {"GLO:OrigCurrency"},
                                         {"String5:2", "Original Currency :"}, {"String9", printed}, {"VarTodayDate"}},
                                        headingsLeft, one ? group : List{}, headingsMiddle,
                                        {{o.from}, {"String7", "to "}, {o.to}}});
            const bool loc = word == "Loc";
            cases.push_back({"DetDTSche" + word + "OCRpt" + (one ? "Grp" : ""),
                             joined({header, groups, line, footers, grand, loc ? List{} : blank, page}),
                             word != "Type"});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        globals().AssetGrp = c.procedure.ends_with("Grp") ? "N" : "A";
        const std::filesystem::path xml = savedAsXml(c.procedure);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(common::test::elementListMismatches(xml, c.part, c.ordered), std::vector<std::string>{});
    }
    EXPECT_EQ(cases.size(), 18u);
}

// The nine detailed schedules in the original currency that share one
// layout table write its elements, the captions with their texts; the table
// gives no XML order, so the names compare as sets. Their tax-rate
// caption's words are not compared here.
TEST_F(ScheduleTest, TheDetailedOriginalCurrencySchedulesWriteTheElementsOfTheirLayoutTable) {
    using List = common::test::ElementList;
    using common::test::joined;
    auto header = [](const char* from, const char* to, const char* printed) {
        return List{{"VarCoName:2"}, {"String4"}, {"String5", "Print From :"}, {from}, {"String7", "to "}, {to},
                    {"String53"}, {"TaxRate"}, {"String52", "%"}, {"String5:2", "Original Currency :"},
                    {"GLO:OrigCurrency"}, {"String54", "Report As At :"}, {"VarClosingDate"}, {"String9", printed},
                    {"VarTodayDate"},
                    {"String45:3", "------------------------------  D e f e r r e d   T a x a t i o n  "
                                   "------------------------------"},
                    {"String27", "Asset #"}, {"String28", "Description"}, {"String29", "Type"}, {"String32", "Cat"},
                    {"String39:2", "CCtr"}, {"String39", "PurDate"}, {"String38", "Qty"}, {"String33", "Grp"},
                    {"String33:2", "RLife(mths)"}, {"String41", "Cost"}, {"String43", "CurrentMth"},
                    {"String44", "YearToDate"}, {"String45", "PriorYears"}, {"String45:2", "Accumulated"}};
    };
    const List group = {{"String5:4", "Asset Group :"}, {"AssetGrp"}};
    const List line = {{"ASS:AssetNo"}, {"ASS:Description"}, {"ASS:Type"}, {"ASS:Category"}, {"ASS:CostCtr"},
                       {"VarPurDate"}, {"ASS:Quantity"}, {"ASS:FRSGroup"}, {"TotMonths"}, {"FRXPurPrice"},
                       {"DTCurrent"}, {"DTYtd"}, {"DTPrior"}, {"DTTotal"}};
    auto subTotal = [](const char* caption) {
        return List{{"String60", caption}, {"ASS:AssetNo:3"}, {"String62", "records"}, {"DTCurrent:3"}, {"DTYtd:3"},
                    {"DTPrior:3"}, {"DTTotal:3"}};
    };
    const List grand = {{"String46", "Grand Total :"}, {"ASS:AssetNo:2"}, {"String49", "records"}, {"DTCurrent:2"},
                        {"DTYtd:2"}, {"DTPrior:2"}, {"DTTotal:2"}, {"String50", " "}, {"ReportPageNumber"}};
    struct Grouped {
        const char *word, *from, *to, *code, *description, *caption;
    };
    const Grouped grouped[] = {
        {"Branch", "MainStartBra", "MainEndBra", "ASS:Branch", "BRA:Desc", "Sub Total (Branch)"},
        {"Cat", "MainStartCat", "MainEndCat", "ASS:Category:2", "CAT:Description", "Sub Total (Category)"},
        {"Cost", "MainStartCos", "MainEndCos", "ASS:CostCtr:2", "COS:Description", "Sub Total (Cost Center)"},
        {"Loc", "MainStartLoc", "MainEndLoc", "ASS:Location", "LOC:Desctription", "Sub Total (Location)"},
    };
    std::vector<std::pair<std::string, List>> cases = {
        {"DetDTAssetNoOCRpt", joined({header("MainStartNo", "MainEndNo", "Date Printed:"), line, grand})},
        {"DetDTAssetNoOCRptGrp", joined({header("MainStartNo", "MainEndNo", "Date Printed :"), group, line, grand})}};
    for (const Grouped& g : grouped)
        for (bool one : {false, true}) {
            // By location only the member for every group shares the table.
            if (one && std::string_view(g.word) == "Loc") continue;
            const bool spaced = one || std::string_view(g.word) == "Loc";
            cases.push_back({std::string("DetDTSche") + g.word + "OCRpt" + (one ? "Grp" : ""),
                             joined({header(g.from, g.to, spaced ? "Date Printed :" : "Date Printed:"),
                                     one ? group : List{}, {{g.code}, {g.description}}, line, subTotal(g.caption),
                                     grand})});
        }
    for (const auto& [procedure, part] : cases) {
        SCOPED_TRACE(procedure);
        globals().AssetGrp = procedure.ends_with("Grp") ? "N" : "A";
        const std::filesystem::path xml = savedAsXml(procedure);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(common::test::elementListMismatches(xml, part, false), std::vector<std::string>{});
    }
    EXPECT_EQ(cases.size(), 9u);
}

TEST_F(ScheduleTest, PdfAndXmlWrittenFromThePreviewAreWellFormed) {
    globals().AssetGrp = "N";
    for (const char* procedure : {"DetDTScheTaxCatRpt", "SumDTScheTypeOCRptGrp", "SumDTScheAssetNoRpt", "SumDTScheAssetNoRptGrp",
                                  "SumDTScheBranchRptGrp", "SumDTScheTypeRpt", "DetDTAssetNoRpt", "DetDTScheTypeOCRpt"}) {
        SCOPED_TRACE(procedure);
        const ScheduleMember& m = *findSchedule(procedure);
        const Saved saved = savedAsPdfAndXml(procedure, m.pdfName, "dunmarra", "QM_DUNMARRA_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::string& text = saved.text;
        EXPECT_NE(text.find(m.title), std::string::npos) << text;
        EXPECT_NE(text.find("Grand Total :"), std::string::npos) << text;
        EXPECT_EQ(common::test::xpathValue(saved.xml, "count(//DTTotal_2)"), "1");
    }

    // The XML names the heading's and the group headers' items per member.
    std::vector<common::test::XPathCheck> named = {
        {"DetDTScheTaxCatRpt", "string((//ASS_TaxCat)[1])", "T1"},
        {"DetDTScheTaxCatRpt", "string((//ASS_Category_2)[1])", "C1"},
        {"DetDTAssetNoRpt", "string(//String54)", "Report As At :"},
        {"SumDTScheTypeOCRptGrp", "count(//String5_2)", "2"},
        {"SumDTScheTypeOCRptGrp", "string(//GLO_OrigCurrency)", "MYR"},
        {"SumDTScheAssetNoRptGrp", "string(//String53)", "Tax Rate :"},
        {"SumDTScheAssetNoRptGrp", "string(//String37)", "Report As At:"},
        {"SumDTScheBranchRptGrp", "string(//String5_2)", "Asset Group :"},
        {"SumDTScheBranchRptGrp", "string(//String5_3)", "Currency :"},
        {"SumDTScheBranchRptGrp", "string(//String5_4)", "@"},
        {"SumDTScheBranchRptGrp", "string(//ASS_Branch)", "BR1"},
        {"SumDTScheBranchRptGrp", "string(//BRA_Desc)", "Head Office"},
        {"SumDTScheBranchRptGrp", "string(//String48)", "Report As At:"},
        {"SumDTScheTypeRpt", "string((//String47)[1])", "Sub Total (Type)"},
        {"SumDTScheTypeRpt", "string((//ASS_Category)[1])", "C1"},
    };
    for (common::test::XPathCheck& n : named) n.file = (dir.path() / (n.file + ".xml")).string();
    EXPECT_EQ(common::test::xpathMismatches(named), std::vector<std::string>{});
    // Each text without its trailing blanks: "to " and " @ " as "to" and " @".
    EXPECT_EQ(common::test::xpathText(dir.path() / "DetDTAssetNoRpt.xml", "string((//String7)[1])"), "to");
    EXPECT_EQ(common::test::xpathText(dir.path() / "DetDTScheTaxCatRpt.xml", "string((//String5_3)[1])"), " @");

    // Where the first page puts a line's first or last word (a line found
    // by its first word), in points: the left edge of a left-aligned text,
    // the right edge of its column for an amount.
    struct Place {
        const char *procedure, *line;
        bool last;
        double x;
    } places[] = {
        {"SumDTScheTypeRpt", "C2", false, (400 + 563) * 0.072},         // category code, inner level
        {"SumDTScheTypeRpt", "C2", true, (400 + 6438 + 1156) * 0.072},  // accumulated, 1156 wide
        {"SumDTScheTypeRpt", "Sub", true, (400 + 6438 + 1156) * 0.072},
        {"SumDTScheAssetNoRpt", "A001", false, (400 + 10) * 0.072},
        {"SumDTScheAssetNoRpt", "A001", true, (400 + 6625 + 948) * 0.072},
        {"SumDTScheAssetNoRpt", "Grand", true, (400 + 6625 + 948) * 0.072},
        {"SumDTScheBranchRptGrp", "BR1", false, (400 + 385) * 0.072},
        {"DetDTScheTaxCatRpt", "Grand", true, (500 + 9698 + 1021) * 0.072},  // the narrower columns
        {"DetDTAssetNoRpt", "Grand", true, (500 + 9667 + 1063) * 0.072},
        {"DetDTAssetNoRpt", "Grand", false, (500 + 1052) * 0.072},
        {"DetDTScheTypeOCRpt", "Original", false, (500 + 5667) * 0.072},
        {"SumDTScheTypeOCRptGrp", "Original", false, (396 + 3740) * 0.072},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.procedure) + " " + p.line);
        const auto words = common::test::pdfWords(dir.path() / (std::string(p.procedure) + ".pdf"));
        const auto first =
            std::find_if(words.begin(), words.end(), [&](const common::test::PdfWord& w) { return w.text == p.line; });
        ASSERT_NE(first, words.end());
        const common::test::PdfWord* last = &*first;
        for (const common::test::PdfWord& w : words)
            if (std::abs(w.yMin - first->yMin) < 1 && w.xMax > last->xMax) last = &w;
        EXPECT_NEAR(p.last ? last->xMax : first->xMin, p.x, 1.0) << (p.last ? last->text : first->text);
    }
}

// A five-character cost-centre code prints whole in the group headers of
// the detailed schedules at the chosen currency, and only its first four
// characters in those in the original currencies and in the summaries'
// group lines.
TEST_F(ScheduleTest, TheCostCentreCodeOfAGroupPrintsAsWideAsItsScheduleAllows) {
    common::test::widenData();  // the code "CC1WW", its description "Admin" and fifteen W
    const std::string description = "Admin" + std::string(15, 'W');
    struct Case {
        const char *procedure, *code;
    } cases[] = {
        {"DetDTScheCostRpt", "CC1WW"},  {"DetDTScheCostRptGrp", "CC1WW"}, {"DetDTScheCostOCRpt", "CC1W"},
        {"DetDTScheCostOCRptGrp", "CC1W"}, {"SumDTScheCostRpt", "CC1W"},  {"SumDTScheCostOCRpt", "CC1W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        globals().AssetGrp = std::string(c.procedure).ends_with("Grp") ? "N" : "A";
        const auto lines = run(c.procedure);
        EXPECT_EQ(startingWith(lines, std::string(c.code) + " " + description), 1);
        EXPECT_EQ(startingWith(lines, "CC1"), 1) << "the code heads one line";
    }
}

// The range values too as wide as their fields, FROM and TO: the heading
// prints them beside their captions with nothing over anything, and whole
// but where the page leaves a value less room than the field's widest value
// needs: an asset number about 1100 before "to " and 1100-1440 before the
// tax rate, for 1403 in 7 or 1603 in 8 point; a FROM branch or location
// 468-489 for 601 in 8 point.
TEST_F(ScheduleTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    expectEveryTextInsideItsBoxOverTheWidestRanges(schedules(), globals(),
                                                   {{"", "MainStartNo"}, {"", "MainEndNo"}, {"", "MainStartBra"}, {"", "MainStartLoc"}});
}

// With the lowest code of each field all "W" at its field's width, every
// member prints each code and date of its lines whole, but where its page
// gives less room than the widest code takes: the detailed line's asset
// number from 21 to the description at 1073 (1052, for 1403 in 7 point) and
// cost centre from 3135 to the date at 3531 (396, for 438); the summaries'
// asset number from 10 to the description at 781 (771, for 1202 in 6
// point). The heading's range values too, where the page leaves them less
// room: the FROM value up to "to ", on the detailed schedules from 688
// (one group 667): asset number 1104 (1083), branch 468 (489), location
// 469 (468), cost centre 406 (396); on the summaries from 604: asset number
// 1084 (one group from 594: 1052), location 459 (479), cost centre 386
// (396); the TO asset number up to the tax rate's caption (detailed 1270,
// one group 1437; summaries of one group 1104).
TEST_F(ScheduleTest, EveryMemberPrintsTheWidestCodesOfEachFieldWhole) {
    common::test::expectEveryMemberPrintsTheWidestCodesWhole(
        schedules(), globals(), [&](auto run) { return pagesOf(run); },
        {{"", "ASS:AssetNo", 1052}, {"", "ASS:CostCtr", 396},  {"", "ASS:AssetNo", 771},   {"", "MainStartNo", 1104},
         {"", "MainStartNo", 1083}, {"", "MainStartBra", 468}, {"", "MainStartBra", 489},  {"", "MainStartLoc", 469},
         {"", "MainStartLoc", 468}, {"", "MainStartCos", 406}, {"", "MainStartCos", 396},  {"", "MainStartNo", 1084},
         {"", "MainStartNo", 1052}, {"", "MainStartLoc", 459}, {"", "MainStartLoc", 479},  {"", "MainStartCos", 386},
         {"", "MainEndNo", 1270},   {"", "MainEndNo", 1437},   {"", "MainEndNo", 1104}},
        common::test::RangeValues::HeldInTheirRooms);
}

// The summaries by asset number give the asset number the room up to the
// description, 771 in 6-point type: a sixteen-character number of wide
// letters needs a little more.
TEST_F(ScheduleTest, EveryMemberPrintsEveryValueWholeOnTheSampleRegister) {
    const std::vector<common::test::OwnNarrowBox> narrow = {
        {"SumDTScheAssetNoRpt", "ASS:AssetNo"}, {"SumDTScheAssetNoRptGrp", "ASS:AssetNo"},
        {"SumDTScheAssetNoOCRpt", "ASS:AssetNo"}, {"SumDTScheAssetNoOCRptGrp", "ASS:AssetNo"}};
    expectEveryValueWhole(schedules(), [](const ScheduleMember& m) {
        DeferredTaxGlobals& g = globals();
        common::test::selectSampleRegister(g, m.oneGroup);
        for (const ScheduleOrder& o : orders()) std::tie(g.*o.from, g.*o.to) = common::test::assetRange(o.field.name());
        return common::reportCatalog().run(m.procedure);
    }, narrow);
}

// A table that another program holds when the schedule starts: the table
// objects report the open, the run goes on to the output question, and its
// first read of the table reports the failure and ends it with nothing shown.
TEST_F(ScheduleTest, ATableThatCannotBeOpenedIsReportedWhenTheRunReadsIt) {
    expectHeldTableReportedWhenRead("DetDTAssetNoRpt", "Asset");
}

// The company table emptied after the selection window read its record:
// the run's own read of it stops the program, which ends; nothing is
// printed.
TEST_F(ScheduleTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    for (const char* procedure : {"DetDTAssetNoRpt", "DetDTAssetNoOCRpt", "SumDTScheTaxCatRpt"})
        expectTheCompanyStopEndsTheProgram(dict::Program::Dunmarra, "dunmarra", procedure);
}

// Every schedule holds the company table open from its start and reads the
// record, at the name the selection window read, when its progress window
// opens: after the output question where the schedule asks it.
TEST_F(ScheduleTest, EveryScheduleOpensTheCompanyTableAndReadsItWhenTheProgressWindowOpens) {
    using common::CompanyFrom;
    globals().AssetGrp = "N";
    constexpr common::test::StopMoment kAsked{true, true, true}, kNotAsked{true, false, true};
    common::test::expectTheCompanyReadWhereEachRunSays(dict::Program::Dunmarra, "dunmarra", {
        {"DetDTAssetNoRpt", kAsked, CompanyFrom::Held},
        {"DetDTScheTypeRpt", kNotAsked},
        {"DetDTAssetNoRptGrp", kAsked},
        {"SumDTScheLocRpt", kAsked, CompanyFrom::Held},
        {"DetDTScheTypeOCRpt", kNotAsked},
        {"SumDTScheTaxCatOCRpt", kAsked},
    });
}

}  // namespace
}  // namespace qm::deferredtax::test
