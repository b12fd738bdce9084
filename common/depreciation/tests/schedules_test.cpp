// The sixteen schedules of the two programs run member by member on a small
// register: titles, the selection line of each heading, groups, lines and
// totals; one run on a single branch, a run without records, and the PDF
// and XML files written from the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "fadepnfixture.h"
#include "qm/common/test/layoutfonts.h"

namespace qm::fadepn::test {
namespace {

using common::test::runTool;
using dict::Program;

int countStarting(const std::vector<std::string>& lines, const std::string& start) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
}

std::string lineStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
        if (l.starts_with(start)) return l;
    return {};
}

class SchedulesTest : public FixedAssetTest {
protected:
    report::Response run(Program p, const char* procedure) {
        const ScheduleMember* m = findSchedule(p, procedure);
        if (!m) ADD_FAILURE() << procedure;
        return m ? runSchedule(*m) : report::Response::Cancelled;
    }
};

// The selection line of every member's heading, up to the printing date.
struct Heading {
    Program program;
    const char *procedure, *line;
};
const Heading kHeadings[] = {
    {Program::Lumbrel, "DetFAScheDepnRpt",
     "Print From : A to ZZZZZZ Report As At: 31/05/2024 Currency : USD @ 4.0000000000 Date Printed :"},
    {Program::Lumbrel, "SumFAScheDepnRpt",
     "Print From : A to ZZZZZZ Report As At: 31/05/2024 Currency : USD @ 4.0000000000 Date Printed:"},
    {Program::Lumbrel, "DetFAScheDepnRptGrp",
     "Print From : A to ZZZZZZ Asset Group : N Report As At : 31/05/2024 Currency : USD @ 4.0000000000 Date Printed :"},
    {Program::Lumbrel, "SumFAScheDepnRptGrp",
     "Print From : A to ZZZZZZ Asset Group : N Report As At: 31/05/2024 Currency : USD @ 4.0000000000 Date Printed:"},
    {Program::Lumbrel, "DetFAScheDepnOCRpt",
     "Print From : A to ZZZZZZ Report As At : 31/05/2024 Original Currency : MYR Date Printed :"},
    {Program::Lumbrel, "DetFAScheDepnOCRptGrp",
     "Print From : A to ZZZZZZ Asset Group : N Report As At : 31/05/2024 Original Currency : MYR Date Printed :"},
    {Program::Lumbrel, "SumFAScheDepnOCRpt",
     "Print From : A to ZZZZZZ Report As At: 31/05/2024 Original Currency : MYR Date Printed:"},
    {Program::Lumbrel, "SumFAScheDepnOCRptGrp",
     "Print From : A to ZZZZZZ Asset Group : N Report As At : 31/05/2024 Original Currency : MYR Date Printed:"},
    {Program::Moltrake, "DetFAScheDepnRpt",
     "Print From : A to ZZZZ Report As At: 31/05/2024 Currency : USD @ 4.0000000000 Date Printed :"},
    {Program::Moltrake, "SumFAScheDepnRpt",
     "Print From : A to ZZZZ Report As At: 31/05/2024 Currency : USD @ 4.0000000000 Date Printed :"},
    {Program::Moltrake, "DetFAScheDepnRptGrp",
     "Print From : A to ZZZZ Report As At: 31/05/2024 Currency : USD @ 4.0000000000 Asset Group : N Date Printed:"},
    {Program::Moltrake, "SumFAScheDepnRptGrp",
     "Print From : A to ZZZZ Report As At : 31/05/2024 Currency : USD @ 4.0000000000 Asset Group : N Date Printed:"},
    {Program::Moltrake, "DetFAScheDepnOCRpt",
     "Print From : A to ZZZZ Report As At: 31/05/2024 Original Currency : MYR Date Printed :"},
    {Program::Moltrake, "DetFAScheDepnOCRptGrp",
     "Print From : A to ZZZZ Report As At: 31/05/2024 Original Currency : MYR Asset Group : N Date Printed:"},
    {Program::Moltrake, "SumFAScheDepnOCRpt",
     "Print From : A to ZZZZ Report As At: 31/05/2024 Original Currency : MYR Date Printed :"},
    {Program::Moltrake, "SumFAScheDepnOCRptGrp",
     "Print From : A to ZZZZ Report As At : 31/05/2024 Original Currency : MYR Asset Group : N Date Printed:"},
};

TEST_F(SchedulesTest, EveryMemberPrintsTheOpenAssetsWithItsHeadingGroupsAndTotals) {
    // At USD 4 (home amounts divided by the rate): A001 2,000 b/f, 500 added,
    // depreciation 750 b/f and 375 in the year; A002 bought in the year for
    // 1,000 with 100; A003 2,000 with 1,000 and 200, disposed of in the year;
    // A004 500 with 50 and 50. In the original currencies: A001 4,000 at 2.5,
    // A002 4,000 at 1, A003 4,000 at 2, A004 500 without a rate. Group N
    // leaves A002 out.
    const std::map<std::pair<bool, bool>, std::pair<const char*, const char*>> kGrand = {
        {{false, false},
         {"4", "4,500.00 1,500.00 2,000.00 4,000.00 1,800.00 725.00 1,200.00 1,325.00 2,675.00"}},
        {{false, true}, {"3", "4,500.00 500.00 2,000.00 3,000.00 1,800.00 625.00 1,200.00 1,225.00 1,775.00"}},
        {{true, false},
         {"4", "7,700.00 4,800.00 4,000.00 8,500.00 3,200.00 1,400.00 2,400.00 2,200.00 6,300.00"}},
        {{true, true}, {"3", "7,700.00 800.00 4,000.00 4,500.00 3,200.00 1,000.00 2,400.00 1,800.00 2,700.00"}},
    };
    const std::string today = formatDate(qm::today(), DateFormat::DdMmYyyy);
    ASSERT_EQ(schedules().size(), std::size(kHeadings));
    for (const Heading& h : kHeadings) {
        const ScheduleMember* m = findSchedule(h.program, h.procedure);
        ASSERT_NE(m, nullptr) << h.procedure;
        SCOPED_TRACE((m->byBranch() ? "lumbrel " : "moltrake ") + m->procedure);
        globals().AssetGrp = m->oneGroup ? "N" : "A";
        useServices();
        ASSERT_EQ(runSchedule(*m), report::Response::Completed);
        EXPECT_EQ(shownReport(), m->procedure);
        const auto lines = allLines();
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0], "Test Company");
        EXPECT_EQ(lines[1], std::string(m->kind == Kind::Detailed ? "Detailed" : "Summary") + " Fixed Asset Schedule" +
                                (m->byBranch() ? " By Branch" : ""));
        EXPECT_EQ(lines[2], std::string(h.line) + " " + today);

        const auto& [count, amounts] = kGrand.at({m->original, m->oneGroup});
        std::string grand;
        if (m->kind == Kind::Summary) grand = std::string("Grand Total ") + amounts;
        else if (m->byBranch()) grand = std::string("Grand Total : ( ") + count + " records ) " + amounts;
        else grand = std::string("Grand Total : ") + count + " records " + amounts;
        EXPECT_EQ(lineStarting(lines, "Grand Total"), grand);

        // By branch: BR1 with two types, BR2 with one; by type: two types of
        // one category each.
        const int types = m->byBranch() ? 3 : 2;
        EXPECT_EQ(countStarting(lines, "Sub-Total (Type)"), types);
        EXPECT_EQ(countStarting(lines, "Sub-Total (Category)"), m->kind == Kind::Detailed ? types : 0);
        EXPECT_EQ(countStarting(lines, "Total (Branch)"), m->byBranch() ? 2 : 0);
        EXPECT_EQ(countStarting(lines, "Desks C1") + countStarting(lines, "Cars C2"), types);
        EXPECT_EQ(countStarting(lines, "A00"), m->kind == Kind::Detailed ? std::stoi(count) : 0);
        for (const std::string& l : lines) EXPECT_EQ(l.find("A005"), l.npos) << l;
    }
}

TEST_F(SchedulesTest, TheDetailedScheduleByBranchNestsBranchTypeAndCategory) {
    ASSERT_EQ(run(Program::Lumbrel, "DetFAScheDepnRpt"), report::Response::Completed);
    const auto lines = allLines();
    std::vector<std::string> order;
    for (const std::string& l : lines)
        for (const char* start : {"BR", "TY ", "VE ", "Desks", "Cars", "A00", "Sub-Total", "Total", "Grand"})
            if (l.starts_with(start)) order.push_back(l.substr(0, l.find(' ', l.find(' ') + 1)));
    const std::vector<std::string> expected = {
        "BR1 Head",       "TY Office", "Desks C1",      "A001 Asset",     "A002 Asset", "Sub-Total (Category)",
        "Sub-Total (Type)", "VE Motor",  "Cars C2",       "A003 Asset",     "Sub-Total (Category)",
        "Sub-Total (Type)", "Total (Branch)", "BR2 North", "TY Office",    "Desks C1",   "A004 Asset",
        "Sub-Total (Category)", "Sub-Total (Type)", "Total (Branch)", "Grand Total"};
    EXPECT_EQ(order, expected);
    // The worked line: bought before the year with book value added in it,
    // 34 months left from May 2024 to March 2027.
    EXPECT_EQ(lineStarting(lines, "A001"),
              "A001 Asset A001 15/03/2022 1 20.00 34 2,000.00 500.00 0.00 2,500.00 750.00 375.00 0.00 1,125.00 "
              "1,375.00");
    // Disposed of in the year: nothing carried forward.
    EXPECT_EQ(lineStarting(lines, "A003"),
              "A003 Asset A003 01/01/2021 1 20.00 34 2,000.00 0.00 2,000.00 0.00 1,000.00 200.00 1,200.00 0.00 0.00");
    EXPECT_EQ(lineStarting(lines, "Sub-Total (Category)"),
              "Sub-Total (Category) ( 2 records ) 2,000.00 1,500.00 0.00 3,500.00 750.00 475.00 0.00 1,225.00 "
              "2,275.00");
    EXPECT_EQ(lineStarting(lines, "Total (Branch)"),
              "Total (Branch) ( 3 records ) 4,000.00 1,500.00 2,000.00 3,500.00 1,750.00 675.00 1,200.00 1,225.00 "
              "2,275.00");

    // The summary prints the category's sums on one line, the same as the
    // detailed schedule's category sub-total.
    useServices();
    ASSERT_EQ(run(Program::Lumbrel, "SumFAScheDepnRpt"), report::Response::Completed);
    const auto sum = allLines();
    EXPECT_EQ(lineStarting(sum, "Desks C1"),
              "Desks C1 2,000.00 1,500.00 0.00 3,500.00 750.00 475.00 0.00 1,225.00 2,275.00");
    EXPECT_EQ(countStarting(sum, "A00"), 0);
}

TEST_F(SchedulesTest, TheScheduleByTypeShowsMethodAndGroupAndOriginalAmounts) {
    ASSERT_EQ(run(Program::Moltrake, "DetFAScheDepnOCRpt"), report::Response::Completed);
    const auto lines = allLines();
    // A001 at its own rate of 2.5, its price as stored in its currency.
    EXPECT_EQ(lineStarting(lines, "A001"),
              "A001 Asset A001 15/03/2022 S 1 20.00 N 34 3,200.00 800.00 0.00 4,000.00 1,200.00 600.00 0.00 "
              "1,800.00 2,200.00");
    // Without an exchange rate the depreciation shows nothing; the run goes on.
    EXPECT_EQ(lineStarting(lines, "A004"),
              "A004 Asset A004 01/06/2023 S 1 20.00 N 34 500.00 0.00 0.00 500.00 0.00 0.00 0.00 0.00 500.00");
    EXPECT_EQ(lineStarting(lines, "Sub-Total (Type)"),
              "Sub-Total (Type) 3 records 3,700.00 4,800.00 0.00 8,500.00 1,200.00 1,000.00 0.00 2,200.00 6,300.00");
}

TEST_F(SchedulesTest, ACategoryWithoutItsRecordPrintsItsCodeAndNoDescription) {
    // After an asset of "Cars", one whose category no record describes: its
    // line must not carry the description read for the asset before it.
    asset("A006", "BR2", "VE", "C9", "N", day(2022, 1, 1), "400", "0", "0", "0", "400", "1");
    globals().MainStartType = globals().MainEndType = "VE";
    ASSERT_EQ(run(Program::Moltrake, "SumFAScheDepnRpt"), report::Response::Completed);
    const auto lines = allLines();
    EXPECT_EQ(lineStarting(lines, "Cars"), "Cars C2 2,000.00 0.00 2,000.00 0.00 1,000.00 200.00 1,200.00 0.00 0.00");
    EXPECT_EQ(lineStarting(lines, "C9"), "C9 100.00 0.00 0.00 100.00 0.00 0.00 0.00 0.00 100.00");
}

TEST_F(SchedulesTest, OneBranchAloneAndARunWithoutRecords) {
    // FROM equal to TO: the progress has no span to measure and stays in bounds.
    globals().MainStartBra = globals().MainEndBra = "BR2";
    ASSERT_EQ(run(Program::Lumbrel, "DetFAScheDepnRpt"), report::Response::Completed);
    const auto lines = allLines();
    EXPECT_EQ(countStarting(lines, "A00"), 1);
    EXPECT_EQ(lineStarting(lines, "Grand Total"),
              "Grand Total : ( 1 records ) 500.00 0.00 0.00 500.00 50.00 50.00 0.00 100.00 400.00");
    ASSERT_FALSE(progress.percents.empty());
    for (int p : progress.percents) EXPECT_TRUE(p >= 0 && p <= 100) << p;

    // No open asset of group M: the notice, no preview, no grand total.
    selectWholeRegister();
    globals().AssetGrp = "M";
    useServices();
    EXPECT_NE(run(Program::Moltrake, "SumFAScheDepnRptGrp"), report::Response::Completed);
    expectNoRecords();
}

TEST_F(SchedulesTest, PdfAndXmlWrittenFromThePreviewAreWellFormed) {
    struct Case {
        Program program;
        const char *procedure, *subject, *creator;
    } cases[] = {
        {Program::Lumbrel, "DetFAScheDepnRpt", "DetFAScheDepnRpt", "lumbrel"},
        {Program::Lumbrel, "SumFAScheDepnOCRptGrp", "SumFAScheDepnRpt", "lumbrel"},
        {Program::Moltrake, "DetFAScheDepnRptGrp", "DetFAScheDepnRpt", "moltrake"},
        {Program::Moltrake, "SumFAScheDepnOCRpt", "SumFAScheDepnRpt", "moltrake"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.creator) + "-" + c.procedure;
        SCOPED_TRACE(name);
        globals().AssetGrp = std::string(c.procedure).ends_with("Grp") ? "N" : "A";
        Saved saved = savingAsPdfAndXml(name);
        ASSERT_EQ(run(c.program, c.procedure), report::Response::Completed);
        checkSaved(saved, c.subject, c.creator, "QM_FADEPN_SHOTS");
        EXPECT_NE(saved.text.find(findSchedule(c.program, c.procedure)->title), std::string::npos) << saved.text;
    }
    // The detailed schedule by branch names every value by its control.
    const auto xml = dir.path() / "lumbrel-DetFAScheDepnRpt.xml";
    auto xpath = [&](const std::string& q) {
        return common::test::words(runTool("xmllint --xpath '" + q + "' '" + xml.string() + "'").out);
    };
    EXPECT_EQ(xpath("count(//ASS_AssetNo)"), "4");
    EXPECT_EQ(xpath("string((//CostBF)[1])"), "2,000.00");
    EXPECT_EQ(xpath("string(//NetBookValue_4)"), "2,675.00");
    EXPECT_EQ(xpath("string(//ASS_AssetNo_4)"), "4");
    EXPECT_EQ(xpath("string((//String45)[1])"), "N.B.V.");
    // The one-group summary by type tags its group caption and code.
    const auto grp = dir.path() / "moltrake-DetFAScheDepnRptGrp.xml";
    EXPECT_EQ(common::test::words(runTool("xmllint --xpath 'string((//AssetGrp)[1])' '" + grp.string() + "'").out), "N");
}

// The column headings as the first page prints them, white on the grey
// box: moltrake's pages in the original currencies set five (detailed) or
// three (summary) of them on a dark-teal ground of their own, as wide as
// the caption; its pages in the chosen currency and lumbrel's set none.
TEST_F(SchedulesTest, MoltrakesOriginalCurrencyPagesSetTheirHeadingsOnTheirGrounds) {
    const std::set<std::string> detailed = {"String27", "String47", "String43", "String44", "String45"};
    const std::set<std::string> summary = {"String43", "String44", "String45"}, none;
    const struct {
        Program program;
        const char* procedure;
        const std::set<std::string>& teal;
    } cases[] = {
        {Program::Moltrake, "DetFAScheDepnOCRpt", detailed}, {Program::Moltrake, "DetFAScheDepnOCRptGrp", detailed},
        {Program::Moltrake, "SumFAScheDepnOCRpt", summary},  {Program::Moltrake, "SumFAScheDepnOCRptGrp", summary},
        {Program::Moltrake, "DetFAScheDepnRpt", none},       {Program::Moltrake, "SumFAScheDepnRpt", none},
        {Program::Lumbrel, "DetFAScheDepnOCRpt", none},      {Program::Lumbrel, "SumFAScheDepnOCRpt", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        globals().AssetGrp = std::string(c.procedure).ends_with("Grp") ? "N" : "A";
        useServices();
        ASSERT_EQ(run(c.program, c.procedure), report::Response::Completed);
        ASSERT_TRUE(previewer->pages);
        const report::Document& doc = *previewer->pages;
        const report::Page& page = doc.pages.front();
        std::set<std::string> seen, onTeal;
        for (const report::Item& item : page.items) {
            const auto* t = std::get_if<report::TextItem>(&item);
            const report::ItemTag* tag = t ? doc.tag(t->tag) : nullptr;
            if (!tag || doc.fonts.at(t->font).font.color != report::colors::white) continue;
            seen.insert(tag->name);
            if (t->background == report::colors::darkTeal) {
                onTeal.insert(tag->name);
                EXPECT_LE(t->boxWidth, t->width + 1) << tag->name << "'s ground runs past its caption";
            } else EXPECT_FALSE(t->background) << tag->name << " has a ground of its own";
        }
        EXPECT_GE(seen.size(), 11u);
        EXPECT_EQ(onTeal, c.teal);
    }
}

// moltrake's pages in their fonts: the detailed page's asset lines in 5
// point and its total lines in 5 point bold, their counts and "records" in
// 5 point italic; the summary page's heading in 8 point under a 12 point
// company name.
TEST(MoltrakeFontsTest, EveryMemberPrintsEachControlInItsFont) {
    using common::test::ControlFont;
    const std::vector<ControlFont> detailed = {
        {"VarCoName:2", "Tahoma 11 bold teal"}, {"String4", "Tahoma 11 bold"},
        {"String5", "Tahoma 6"},                {"VarClosingDate", "Tahoma 6"},
        {"VarTodayDate", "Tahoma 6"},           {"String27", "Tahoma 6 white"},
        {"String45", "Tahoma 6 white"},         {"ASS:Type:2", "Tahoma 6 bold"},
        {"CAT:Description", "Tahoma 6 bold"},   {"ASS:AssetNo", "Tahoma 5"},
        {"ASS:Description", "Tahoma 5"},        {"TotMonths", "Tahoma 5"},
        {"CostBF", "Tahoma 5"},                 {"NetBookValue", "Tahoma 5"},
        {"String52", "Tahoma 5 bold"},          {"CostBF:2", "Tahoma 5 bold"},
        {"ASS:AssetNo:2", "Tahoma 5 italic"},   {"String64", "Tahoma 5 italic"},
        {"String53", "Tahoma 5 bold"},          {"NetBookValue:3", "Tahoma 5 bold"},
        {"ASS:AssetNo:3", "Tahoma 5 italic"},   {"String64:2", "Tahoma 5 italic"},
        {"String66", "Tahoma 5 bold"},          {"CostCF:5", "Tahoma 5 bold"},
        {"ASS:AssetNo:4", "Tahoma 5 italic"},   {"String64:3", "Tahoma 5 italic"},
        {"ReportPageNumber", "Tahoma 6 italic"},
    };
    const std::vector<ControlFont> summary = {
        {"VarCoName:2", "Tahoma 12 bold teal"},     {"String4", "Tahoma 11 bold"},
        {"String5", "Tahoma 8"},                    {"MainStartType", "Tahoma 8"},
        {"String7", "Tahoma 8"},                    {"VarClosingDate", "Tahoma 8"},
        {"GLO:OrigCurrency", "Tahoma 8"},           {"String9", "Tahoma 8"},
        {"VarTodayDate", "Tahoma 8"},               {"String28", "Tahoma 8 white"},
        {"String39:2", "Tahoma 8 white"},           {"String45", "Tahoma 8 white"},
        {"ASS:Type:2", "Tahoma 7 bold"},            {"TYP:Description", "Tahoma 7 bold"},
        {"CAT:Description:2", "Tahoma 6"},          {"ASS:Category", "Tahoma 6"},
        {"CostBF:2", "Tahoma 6"},                   {"String53", "Tahoma 6 bold"},
        {"NetBookValue:3", "Tahoma 6 bold"},        {"String66", "Tahoma 6 bold"},
        {"CostCF:5", "Tahoma 6 bold"},              {"ReportPageNumber", "Tahoma 6 italic"},
    };
    const std::vector<common::test::MemberFonts> cases = {
        {"DetFAScheDepnOCRpt", {&detailed}}, {"DetFAScheDepnOCRptGrp", {&detailed}},
        {"SumFAScheDepnOCRpt", {&summary}},  {"SumFAScheDepnOCRptGrp", {&summary}},
    };
    auto moltrake = [](const char* procedure) { return findSchedule(Program::Moltrake, procedure); };
    EXPECT_EQ(common::test::memberFontMismatches(cases, moltrake, scheduleLayout), std::vector<std::string>{});
}

// The range values of the selection line print whole, however wide the
// letters of a code of their field's width, and clear of "Print From :",
// "to " and what follows: each member of both programs with the range from
// and to branches and types of their fields' widths in the widest letters
// (an asset of branch WWWWWW and type WWWW in it).
TEST_F(SchedulesTest, TheRangeValuesPrintWholeAtTheirFieldsWidth) {
    asset("A009", "WWWWWW", "WWWW", "C1", "N", day(2022, 3, 15), "100", "0", "10", "0", "100", "1");
    globals().MainStartBra = globals().MainEndBra = "WWWWWW";
    globals().MainStartType = globals().MainEndType = "WWWW";
    for (const ScheduleMember& m : schedules()) {
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        const common::test::MemberPages got = pagesOf([&] { return runSchedule(m); });
        ASSERT_TRUE(got.pages);
        for (const std::string& cut : common::test::cutValues(*got.pages))
            EXPECT_FALSE(cut.starts_with("MainStart") || cut.starts_with("MainEnd")) << cut;
        // The page header's texts, down to the column headings' box.
        EXPECT_EQ(common::test::textClashes(*got.pages, 0, 1160, false), std::vector<std::string>{});
    }
}

TEST_F(SchedulesTest, EveryMemberOfBothProgramsHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    expectEveryTextInsideItsBox(schedules(), &globals().AssetGrp, runSchedule);
}

// The widest code of each field, all wide letters, on the detail lines and
// group bands too: a value is cut only where its box is narrower than it, at
// the places the places test holds (the asset number's room before the
// description).
TEST_F(SchedulesTest, EveryMemberOfBothProgramsPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    expectTheWidestCodesWhereTheirBoxesHoldThem(schedules(), &globals().AssetGrp, runSchedule);
}

// lumbrel's pages place their group lines themselves: there the widest code
// of each field prints whole. The one code left cut is the detailed line's
// asset number, whose column (from 10 to the description at 719, in 6
// points, for 1202) is the one moltrake's pages give the same line.
TEST_F(SchedulesTest, LumbrelsGroupLinesPrintTheWidestCodesWhole) {
    std::vector<ScheduleMember> lumbrel;
    for (const ScheduleMember& m : schedules())
        if (m.program == dict::Program::Lumbrel) lumbrel.push_back(m);
    ASSERT_EQ(lumbrel.size(), 8u);
    common::test::renameTheHighestCodeOfEachField();
    expectTheWidestCodesWhole(
        lumbrel,
        [&](const ScheduleMember& m) {
            globals().AssetGrp = m.oneGroup ? "N" : "A";
            return runSchedule(m);
        },
        [] { return std::vector<std::string>{}; }, {{"", "ASS:AssetNo"}});
}

// The detailed line gives the asset number the room up to the description,
// 709: sixteen characters of wide letters need more.
TEST_F(SchedulesTest, EveryMemberOfBothProgramsPrintsEveryValueWholeOnTheSampleRegister) {
    std::vector<common::test::OwnNarrowBox> narrow;
    for (const ScheduleMember& m : schedules())
        if (m.kind == Kind::Detailed) narrow.push_back({m.procedure, "ASS:AssetNo"});
    expectEveryValueWhole(schedules(), [](const ScheduleMember& m) {
        ScheduleGlobals& g = globals();
        common::test::selectSampleRegister(g, m.oneGroup);
        g.VarYearStart = dayNumber(2026, 1, 1);
        return runSchedule(m);
    }, narrow);
}

// A table that another program holds when a schedule starts: its file
// manager reports the open. moltrake's four schedules in original currency
// go on to the output question, and their first read of the table reports
// the failure and ends the run with nothing shown; the other schedules end
// at the open.
TEST_F(SchedulesTest, ATableThatCannotBeOpenedEndsTheRunWhereEachScheduleTestsTheOpen) {
    using H = HeldOpen;
    const std::tuple<Program, const char*, const char*, H> cases[] = {
        {Program::Moltrake, "DetFAScheDepnOCRpt", "Asset", H::GoesOn},
        {Program::Moltrake, "DetFAScheDepnOCRptGrp", "Type", H::GoesOn},
        {Program::Moltrake, "SumFAScheDepnOCRpt", "Asset", H::GoesOn},
        {Program::Moltrake, "SumFAScheDepnOCRptGrp", "Asset", H::GoesOn},
        {Program::Moltrake, "DetFAScheDepnRpt", "Asset", H::EndsTheRun},
        {Program::Lumbrel, "DetFAScheDepnOCRpt", "Asset", H::EndsTheRun},
    };
    globals().AssetGrp = "N";
    for (const auto& [program, procedure, label, after] : cases)
        expectHeldTable(after, procedure, label, [&, program, procedure] { return run(program, procedure); });
}

// The company table emptied after the selection window read its record:
// the run's own read of it stops the program, which ends; nothing is
// printed.
TEST_F(SchedulesTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    for (const auto& [program, name] : {std::pair{Program::Lumbrel, "lumbrel"}, std::pair{Program::Moltrake, "moltrake"}}) {
        for (const ScheduleMember& m : schedules())
            if (m.program == program) {
                expectTheCompanyStopEndsTheProgram(program, name, m.procedure, [&] { runSchedule(m); });
                // The read comes when the progress window opens, after the
                // output question.
                expectNoCompanyReadBefore(Before::OutputRefused, program, name, m.procedure, [&] { return runSchedule(m); });
                break;
            }
    }
}

// Every schedule holds the company table open from its start and reads the
// record when its progress window opens, after the output question:
// moltrake's schedules in original currency at the name the selection
// window read, the others from the first record (a company renamed under
// the window prints with its new name).
TEST_F(SchedulesTest, EverySchedulesCompanyReadComesWhenTheProgressWindowOpensFromWhereItsFamilyReads) {
    using common::CompanyFrom;
    constexpr common::test::StopMoment kOnOpen{true, true, true};
    const std::tuple<Program, const char*, CompanyFrom> cases[] = {
        {Program::Lumbrel, "DetFAScheDepnRpt", CompanyFrom::First},
        {Program::Lumbrel, "SumFAScheDepnRptGrp", CompanyFrom::First},
        {Program::Lumbrel, "DetFAScheDepnOCRpt", CompanyFrom::First},
        {Program::Lumbrel, "SumFAScheDepnOCRptGrp", CompanyFrom::First},
        {Program::Moltrake, "DetFAScheDepnRpt", CompanyFrom::First},
        {Program::Moltrake, "SumFAScheDepnRptGrp", CompanyFrom::First},
        {Program::Moltrake, "DetFAScheDepnOCRpt", CompanyFrom::Held},
        {Program::Moltrake, "SumFAScheDepnOCRptGrp", CompanyFrom::Held},
    };
    globals().AssetGrp = "N";
    for (const auto& [program, procedure, from] : cases)
        common::test::expectTheCompanyReadWhereEachRunSays(
            program, program == Program::Lumbrel ? "lumbrel" : "moltrake", {{procedure, kOnOpen, from}},
            [&, program](const std::string& p) { run(program, p.c_str()); });
}

}  // namespace
}  // namespace qm::fadepn::test
