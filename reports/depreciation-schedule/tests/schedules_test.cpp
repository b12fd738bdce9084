// The four schedule families run member by member on a small register, the
// figures of an asset line to the cent, the choice of member by the print
// buttons with the window's checks, and the files written from the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "qm/common/test/layoutfonts.h"
#include "qm/report/headless.h"
#include "schedulefixture.h"
#include "qm/common/test/widestcodes.h"

namespace qm::depnschedule::test {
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

// The captioned sub-totals a member prints on the register.
int subTotalsOf(const ScheduleMember& m) {
    if (m.kind == Kind::Summary) return m.order->tab == Tab::Type ? 2 : 0;
    switch (m.order->tab) {
        case Tab::AssetNo: return 0;
        case Tab::Type: return m.oneGroup ? 5 : 6;
        case Tab::Category: return 2;
        case Tab::Branch: return m.oneGroup ? 1 : 2;
        default: return 1;
    }
}

TEST_F(DepnScheduleTest, EveryMemberOfEveryFamilyPrintsTheOpenAssetsWithItsTitleGroupsAndTotals) {
    // At USD 4, each amount divided and rounded on its own, the net book
    // value from the rounded figures without the month:
    // A001 250.00 2.51 25.01 62.50 -> 162.49; A002 83.33 0.83 8.33 0.00 -> 75.00;
    // A003 125.00 0.00 12.50 112.50 -> 0.00; A004 50.00 0 0 0 -> 50.00.
    // In the assets' own currencies (cost as kept, depreciation / exrate):
    // A001 500.00 5.02 50.02 125.00 -> 324.98; A002 111.11 1.11 11.11 0 -> 100.00;
    // A003 500.00 0 50.00 450.00 -> 0.00; A004 at a zero rate 0.00 throughout.
    // Group N leaves A002 out.
    struct Expect {
        const char *count, *amounts;
    };
    const Expect chosenAll{"4", "508.33 3.34 45.84 175.00 287.49"};
    const Expect chosenOne{"3", "425.00 2.51 37.51 175.00 212.49"};
    const Expect originalAll{"4", "1,111.11 6.13 111.13 575.00 424.98"};
    const Expect originalOne{"3", "1,000.00 5.02 100.02 575.00 324.98"};
    ASSERT_EQ(schedules().size(), 64u);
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
        const bool counted = m.kind == Kind::Detailed || m.order->tab == Tab::AssetNo;
        EXPECT_EQ(lineStarting(lines, "Grand Total"), std::string(counted ? "Grand Total : " : "Grand Total As At: ") +
                                                          (counted ? std::string(e.count) + " records " : "") +
                                                          e.amounts);
        EXPECT_EQ(countStarting(lines, "Sub-Total"), subTotalsOf(m));
        // A line per asset only where the summary walks asset numbers.
        EXPECT_EQ(countStarting(lines, "A00"),
                  m.kind == Kind::Detailed || m.order->tab == Tab::AssetNo ? std::stoi(e.count) : 0);
        for (const std::string& l : lines) EXPECT_TRUE(l.find("A005") == l.npos && l.find("A006") == l.npos) << l;
        const std::string heading = m.kind == Kind::Summary ? lines[2] + " " + lines[3] : lines[2];
        EXPECT_EQ(heading.find("Asset Group : N") != heading.npos, m.oneGroup) << heading;
        EXPECT_NE(heading.find(m.original ? "Original Currency : MYR" : "Currency : USD @ 4.0000000000"), heading.npos)
            << heading;
        EXPECT_NE(heading.find("Report As At : 31/03/2025"), heading.npos) << heading;
    }
}

TEST(DepnScheduleLine, EachAmountIsDividedAndRoundedOnItsOwnAndTheMonthIsNotSubtracted) {
    struct Case {
        const char *cost, *month, *ytd, *prior, *rate;
        const char *eCost, *eMonth, *eYtd, *ePrior, *eNbv;
    } cases[] = {
        {"100.03", "10.03", "20.00", "30.00", "1", "100.03", "10.03", "20.00", "30.00", "50.03"},
        {"100.03", "10.03", "20.00", "30.00", "4", "25.01", "2.51", "5.00", "7.50", "12.51"},
        {"10.00", "100.00", "5.00", "0.00", "3", "3.33", "33.33", "1.67", "0.00", "1.66"},
        {"100.00", "0.00", "80.00", "60.00", "1", "100.00", "0.00", "80.00", "60.00", "-40.00"},
        {"-12.50", "0.00", "0.00", "0.00", "4", "-3.13", "0.00", "0.00", "0.00", "-3.13"},
        {"100.00", "10.00", "20.00", "30.00", "0", "0.00", "0.00", "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cost) + " at " + c.rate);
        const LineAmounts a = lineAmounts(Decimal::parse(c.cost), Decimal::parse(c.month), Decimal::parse(c.ytd),
                                          Decimal::parse(c.prior), Decimal::parse(c.rate));
        EXPECT_EQ(a.cost.toString(2), c.eCost);
        EXPECT_EQ(a.month.toString(2), c.eMonth);
        EXPECT_EQ(a.ytd.toString(2), c.eYtd);
        EXPECT_EQ(a.prior.toString(2), c.ePrior);
        EXPECT_EQ(a.netBookValue.toString(2), c.eNbv);
    }
}

TEST_F(DepnScheduleTest, TheDetailedLineShowsRateMethodRemainingLifeAndTheConvertedFigures) {
    globals().MainStartNo = globals().MainEndNo = "A001";
    ASSERT_EQ(common::reportCatalog().run("DetDepnScheAssetNoRpt"), report::Response::Completed);
    // Expiry 15 June 2026 as at 31 March 2025 leaves 15 months. The
    // description stands a little higher than the line's other items.
    const auto lines = allLines();
    const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("A001"); });
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*at, "A001 TY C1 CC1 05/01/2024 20.00 S 1 N 15 250.00 2.51 25.01 62.50 162.49");
    EXPECT_EQ(*(at - 1), "Asset A001");
}

TEST_F(DepnScheduleTest, GroupsNestAndTheSummaryPrintsOneLinePerGroup) {
    ASSERT_EQ(common::reportCatalog().run("DetDepnScheTypeRpt"), report::Response::Completed);
    // The descriptions stand above the codes' line: a type header reads
    // its description, then its code; a category header its description,
    // then its code further right.
    std::vector<std::string> order;
    const auto all = allLines();
    for (auto l = std::find(all.begin(), all.end(), "TY") - 1; l != all.end() && !l->starts_with("Grand"); ++l)
        order.push_back(l->substr(0, l->find(' ', l->find(' ') + 1)));
    const std::vector<std::string> expected = {
        "Office Furniture", "TY", "Desks", "C1", "Asset A001", "A001 TY", "Sub-Total (Category)", "Cars", "C2",
        "Asset A002", "A002 TY", "Sub-Total (Category)", "Sub-Total (Type)", "Motor Vehicles", "VE", "Desks", "C1",
        "Asset A003", "A003 VE", "Sub-Total (Category)", "Cars", "C2", "Asset A004", "A004 VE",
        "Sub-Total (Category)", "Sub-Total (Type)"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(lineStarting(allLines(), "Sub-Total (Type)"), "Sub-Total (Type) 2 records 333.33 3.34 33.34 62.50 237.49");

    useServices();
    ASSERT_EQ(common::reportCatalog().run("SumDepnScheBranchRpt"), report::Response::Completed);
    const auto sum = allLines();
    const auto br1 = std::find(sum.begin(), sum.end(), "BR1 VE 425.00 2.51 37.51 175.00 212.49");
    ASSERT_NE(br1, sum.end());
    EXPECT_EQ(*(br1 - 1), "Head Office");
    EXPECT_EQ(*(br1 + 1), "North");
    EXPECT_EQ(*(br1 + 2), "BR2 TY 83.33 0.83 8.33 0.00 75.00");
}

TEST_F(DepnScheduleTest, AnEmptySelectionSaysNoRecords) {
    globals().MainStartType = globals().MainEndType = "XX";
    common::reportCatalog().run("SumDepnScheTypeOCRpt");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "No Records");
    EXPECT_EQ(previewer->shown, 0);
}

TEST(DepnScheduleDispatch, TheButtonTheBoxAndTheGroupChooseTheMember) {
    struct Case {
        Tab tab;
        Kind button;
        const char *oc, *group, *procedure;
    } cases[] = {
        {Tab::Location, Kind::Summary, "Y", "A", "SumDepnScheLocOCRpt"},
        {Tab::Location, Kind::Summary, "Y", "N", "SumDepnScheLocOCRptGrp"},
        {Tab::Location, Kind::Summary, "N", "N", "SumDepnScheLocRptGrp"},
        {Tab::Location, Kind::Summary, "N", "A", "SumDepnScheLocRpt"},
        {Tab::AssetNo, Kind::Detailed, "N", "A", "DetDepnScheAssetNoRpt"},
        {Tab::SubObject, Kind::Summary, "Y ", "M", "SumDepnScheSubObjOCRptGrp"},
        {Tab::IndexCode, Kind::Detailed, "N", "P", "DetDepnScheIndexRptGrp"},
    };
    for (const Case& c : cases) EXPECT_EQ(scheduleFor(c.tab, c.button, c.oc, c.group), c.procedure);
    std::set<std::string> reached;
    for (const ScheduleOrder& o : orders())
        for (Kind k : {Kind::Detailed, Kind::Summary})
            for (const char* oc : {"Y", "N"})
                for (const char* g : {"A", "N"}) {
                    const std::string name = scheduleFor(o.tab, k, oc, g);
                    EXPECT_NE(findSchedule(name), nullptr) << name;
                    reached.insert(name);
                }
    EXPECT_EQ(reached.size(), 64u);
}

TEST_F(DepnScheduleTest, APrintButtonChecksTheRangeAndRefusesACurrencyItCannotDivideBy) {
    ScheduleGlobals& g = globals();
    struct Case {
        const char *from, *to, *currency, *oc, *title, *text;
    } refused[] = {
        {"A001", "", "USD", "N", "Fields Entry Error", "Please complete all fields before clicking the Print Report button"},
        {"TY", "C1", "USD", "N", "", "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {"TY", "TY", "", "N", "Currency Error", "Please enter the currency in which the report is to be printed."},
        {"TY", "TY", "EUR", "Y", "Currency Error", "The currency EUR is not in the currency table."},
        {"TY", "TY", "ZER", "N", "Currency Error",
         "The currency ZER has no exchange rate. Enter its rate under Foreign Currencies before printing in it."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.text);
        shown.clear();
        useServices();
        g.OC = c.oc;
        g.MainStartNo = g.MainStartType = c.from;
        g.MainEndNo = g.MainEndType = c.to;
        EXPECT_NE(printPressed(std::string(c.from) == "A001" ? Tab::AssetNo : Tab::Type, Kind::Detailed, c.currency),
                  common::PrintOutcome::Done);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(previewer->shown, 0);
    }
    shown.clear();
    useServices();
    g.OC = "N";
    g.MainStartType = g.MainEndType = "VE";
    ASSERT_EQ(printPressed(Tab::Type, Kind::Detailed, "MYR"), common::PrintOutcome::Done);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(g.GloForexCode, "MYR");
    EXPECT_EQ(lineStarting(allLines(), "Grand Total"), "Grand Total : 2 records 700.00 0.00 50.00 450.00 200.00");
}

// The files of a few members whose headings, bands and names differ: the
// PDF's heading row read back in order, the XML's elements by their names
// (the layout's labels), values and, for the page header, their order.
TEST_F(DepnScheduleTest, TheOutputQuestionOffersXmlPdfHtmlAndCancellingItReadsNothing) {
    // One member of each family: detailed and summary, chosen and original currency.
    for (Kind k : {Kind::Detailed, Kind::Summary})
        for (bool original : {false, true}) {
            const auto m = std::find_if(schedules().begin(), schedules().end(), [&](const ScheduleMember& x) {
                return x.kind == k && x.original == original;
            });
            ASSERT_NE(m, schedules().end());
            SCOPED_TRACE(m->procedure);
            shown.clear();
            expectCancelledAtTheOutputQuestion(m->procedure);
        }
}

// A refused output question closes the progress window keeping its place,
// but in the original-currency schedules other than the detailed ones by
// asset number, branch, category and cost centre, which keep none.
TEST_F(DepnScheduleTest, ARefusedOutputQuestionKeepsTheProgressWindowsPlaceByFamily) {
    const struct {
        const char* procedure;
        bool kept;
    } cases[] = {
        {"DetDepnScheAssetNoRpt", true},      {"SumDepnScheTypeRptGrp", true},
        {"DetDepnScheBranchOCRpt", true},     {"DetDepnScheCostOCRptGrp", true},
        {"DetDepnScheIndexOCRpt", false},     {"DetDepnScheTypeOCRptGrp", false},
        {"SumDepnScheAssetNoOCRpt", false},   {"SumDepnScheLocOCRptGrp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        progress = report::RecordingProgress{};
        expectCancelledAtTheOutputQuestion(c.procedure);
        const std::vector<std::string> closed{c.procedure}, none;
        EXPECT_EQ(progress.closedAs, c.kept ? closed : none);
        EXPECT_EQ(progress.closedUnplacedAs, c.kept ? none : closed);
    }
}

TEST_F(DepnScheduleTest, PdfAndXmlWrittenFromThePreviewCarryEachMembersHeadingAndNames) {
    struct Case {
        const char *procedure, *subject;
        std::vector<const char*> heading;                        // in the PDF's text, in this order
        std::vector<std::pair<const char*, const char*>> xpath;  // query, its value
    } cases[] = {
        {"DetDepnScheAssetNoRpt",
         "DetDepnScheAssetNoRpt",
         {"Report As At : 31/03/2025 Currency : USD @ 4.0000000000 Date Printed:"},
         {{"count(//ASS_AssetNo)", "4"},
          {"string((//FRXDepMth)[1])", "2.51"},
          {"string(//NetBookValue_2)", "287.49"},
          {"string(//ASS_AssetNo_2)", "4"},
          {"string(//String46)", "Grand Total :"},
          {"string(//String49)", "records"},
          {"string((//String32)[1])", "Cat"},
          {"string((//String41_2)[1])", "CurrMthDepn"}}},
        // By type the year to date of the line, of the category, of the type
        // and of the report are four names.
        {"DetDepnScheTypeRpt",
         "DetDepnScheTypeRpt",
         {"Report As At : 31/03/2025 Currency : USD @ 4.0000000000 Date Printed:"},
         {{"name(/*/*[1])", "String5_3"},
          // Each text without its trailing blanks, its leading ones kept.
          {"string((//String5_3)[1])", " @"},
          {"string((//String7)[1])", "to"},
          {"name(/*/*[3])", "String4"},
          {"count(//FRXDepYtd_4)", "4"},
          {"count(//FRXDepYtd)", "4"},
          {"count(//FRXDepYtd_2)", "2"},
          {"string(//FRXDepYtd_3)", "45.84"},
          {"count(//NetBookValue_4)", "4"},
          {"string((//NetBookValue_3)[1])", "237.49"},
          {"string(//NetBookValue_2)", "287.49"},
          {"string((//ASS_Type_2)[2])", "VE"},
          {"string((//ASS_Category_2)[1])", "C1"},
          {"string((//String53)[1])", "Sub-Total (Type)"},
          {"string((//String52_2)[1])", "Sub-Total (Category)"},
          {"string((//ASS_AssetNo_3)[1])", "2"}}},
        {"DetDepnScheTypeOCRptGrp",
         "DetDepnScheTypeRpt",
         {"Report As At : 31/03/2025 Original Currency : MYR Asset Group : N Date Printed:"},
         {{"count(//FRXDepYtd)", "3"},
          {"count(//FRXDepYtd_2)", "3"},
          {"count(//FRXDepYtd_3)", "2"},
          {"string(//FRXDepYtd_4)", "100.02"},
          {"string((//String5_3)[1])", "Original Currency :"},
          {"string((//String5_2)[1])", "Asset Group :"}}},
        // One group moves the currency left and renames its captions.
        {"DetDepnScheIndexRptGrp",
         "DetDepnScheIndexRptGrp",
         {"Report As At : 31/03/2025 Currency : USD @ 4.0000000000 Asset Group : N Date Printed:"},
         {{"name(/*/*[1])", "GloForexCode"},
          {"string(//String60)", "Index Code :"},
          {"string(//ASS_IndexCode)", "IX1"},
          {"string((//String5_3)[1])", "Currency :"},
          {"string((//String5_2)[1])", "Asset Group :"},
          {"string((//AssetGrp)[1])", "N"},
          {"string(//String66)", "Grand Total :"},
          {"string(//ASS_AssetNo_2)", "3"},
          {"string(//NetBookValue_4)", "212.49"}}},
        {"SumDepnScheTypeRptGrp",
         "SumDepnScheTypeRpt",
         {"Report As At : 31/03/2025 Currency : USD @ 4.0000000000 Asset Group : N Date Printed :"},
         {{"name(/*/*[1])", "VarCoName_2"},
          {"name(/*/*[11])", "AssetGrp"},  // the box between them is no element
          {"count(//String53)", "2"},
          {"string((//String53)[1])", "Sub-Total"},
          {"count(//FRXDepMth)", "3"},
          {"string(//String38)", "Grand Total As At:"},
          {"string(//FRXPurPrice_4)", "425.00"},
          {"string((//String46)[1])", "Report As At :"},
          {"string((//String5_3)[1])", "Currency :"}}},
        {"SumDepnScheAssetNoRpt",
         "SumDepnScheAssetNoRpt",
         {"Report As At : 31/03/2025 Currency : USD @ 4.0000000000 Date Printed :"},
         {{"count(//ASS_AssetNo)", "4"}, {"string(//NetBookValue_2)", "287.49"}, {"string(//String42)", "records"}}},
        // The asset group stands on a line of its own above the row.
        {"SumDepnScheAssetNoOCRptGrp",
         "SumDepnScheAssetNoRpt",
         {"Asset Group : N", "Report As At : 31/03/2025 Original Currency : MYR Date Printed :"},
         {{"string((//String5_4)[1])", "Asset Group :"},
          {"string((//String51)[1])", "Report As At :"},
          {"string(//ASS_AssetNo_2)", "3"},
          {"string(//NetBookValue_2)", "324.98"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        globals().AssetGrp = std::string(c.procedure).ends_with("Grp") ? "N" : "A";
        const Saved saved = savedAsPdfAndXml(c.procedure, c.subject, "corvelle", "QM_CORVELLE_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::string& text = saved.text;
        std::size_t at = text.find(findSchedule(c.procedure)->title);
        EXPECT_NE(at, std::string::npos) << text;
        for (const char* h : c.heading) {
            at = text.find(h, at == std::string::npos ? 0 : at);
            EXPECT_NE(at, std::string::npos) << h << "\n" << text;
        }
        for (const auto& [query, value] : c.xpath) EXPECT_EQ(common::test::xpathText(saved.xml, query), value) << query;
    }
}

// The font of every text a member prints, read from the preview's pages by
// the labels the texts carry: the detailed schedules in the assets' own
// currencies by asset number, branch, category and cost centre print in
// Tahoma 7 throughout but for the texts named, the other detailed members
// keep their asset line in Tahoma 6.
TEST_F(DepnScheduleTest, EachDetailedMemberPrintsItsLinesAndTotalsInItsOwnType) {
    using report::Font;
    enum Shape { ByAssetNo, Grouped, LineOnly };
    struct Case {
        const char* procedure;
        Shape shape;
        int linePoints;
    } cases[] = {
        {"DetDepnScheAssetNoOCRpt", ByAssetNo, 7}, {"DetDepnScheAssetNoOCRptGrp", ByAssetNo, 7},
        {"DetDepnScheBranchOCRpt", Grouped, 7},    {"DetDepnScheBranchOCRptGrp", Grouped, 7},
        {"DetDepnScheCatOCRpt", Grouped, 7},       {"DetDepnScheCatOCRptGrp", Grouped, 7},
        {"DetDepnScheCostOCRpt", Grouped, 7},      {"DetDepnScheCostOCRptGrp", Grouped, 7},
        {"DetDepnScheAssetNoRpt", LineOnly, 6},    {"DetDepnScheLocOCRpt", LineOnly, 6},
        {"DetDepnScheSubObjOCRptGrp", LineOnly, 6},
    };
    const std::vector<std::string> line = {"ASS:AssetNo", "ASS:Type",     "ASS:Category", "ASS:CostCtr",
                                           "VarPurDate",  "ASS:DepRate",  "ASS:DepMtd",   "ASS:Quantity",
                                           "ASS:FRSGroup", "TotMonths",   "FRXPurPrice",  "FRXDepMth",
                                           "FRXDepYtd",   "FRXDepPrior",  "NetBookValue"};
    const Font plain = report::font("Tahoma", 7);
    const std::map<std::string, Font> named = {
        {"VarCoName:2", report::boldFont("MS Sans Serif", 12)},
        {"String4", report::boldFont("Tahoma", 11)},
        {"ASS:Description", report::font("MS Sans Serif", 8)},
        {"BRA:Desc", report::boldFont("MS Sans Serif", 8)},
        {"CAT:Description", report::boldFont("MS Sans Serif", 8)},
        {"COS:Description", report::boldFont("MS Sans Serif", 8)},
        {"ReportPageNumber", report::italicFont("Tahoma", 7)},
    };
    const char* headings[] = {"String27", "String28", "String29",   "String32",   "String33",   "String39",
                              "String40", "String47", "String38",   "String38:2", "String38:3", "String41",
                              "String41:2", "String43", "String44", "String45"};
    // The counts and "records" of the groups' footers and grand total are
    // italic; the grand total by asset number has its caption bold instead.
    const std::map<Shape, std::map<std::string, Font>> byShape = {
        {ByAssetNo, {{"String46", report::boldFont("Tahoma", 7)}}},
        {Grouped,
         {{"ASS:AssetNo:4", report::italicFont("Tahoma", 7)},
          {"String64", report::italicFont("Tahoma", 7)},
          {"ASS:AssetNo:2", report::italicFont("Tahoma", 7)},
          {"String64:3", report::italicFont("Tahoma", 7)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const report::Document* shown = previewOf(c.procedure);
        ASSERT_TRUE(shown);
        const report::Document& doc = *shown;
        std::map<std::string, Font> expected = named;
        for (const char* h : headings) expected[h] = report::font("Tahoma", 7, report::colors::white);
        if (const auto s = byShape.find(c.shape); s != byShape.end())
            for (const auto& [label, f] : s->second) expected[label] = f;
        for (const std::string& l : line) expected[l] = report::font("Tahoma", c.linePoints);
        std::set<std::string> seen;
        for (const report::Page& p : doc.pages)
            for (const report::Item& item : p.items) {
                const auto* t = std::get_if<report::TextItem>(&item);
                const report::ItemTag* tag = t ? doc.tag(t->tag) : nullptr;
                if (!tag) continue;
                const bool onLine = std::find(line.begin(), line.end(), tag->name) != line.end();
                if (c.shape == LineOnly && !onLine) continue;
                seen.insert(tag->name);
                const auto e = expected.find(tag->name);
                const Font& want = e == expected.end() ? plain : e->second;
                const Font& got = doc.fonts.at(t->font).font;
                EXPECT_TRUE(got == want) << tag->name << " \"" << p.textOf(*t) << "\": " << common::test::fontWords(got);
            }
        for (const std::string& l : line) EXPECT_TRUE(seen.contains(l)) << l;
        if (c.shape != LineOnly) {
            for (const char* l : {"ASS:Description", "ReportPageNumber"}) EXPECT_TRUE(seen.contains(l)) << l;
            for (const auto& [label, f] : byShape.at(c.shape)) EXPECT_TRUE(seen.contains(label)) << label;
        }
    }
}

// The grand total's caption, and by asset number its count, as the pages
// print them: without a font of their own they take the grand-total band's,
// Tahoma 6 bold (7 regular in the members in the assets' own currencies by
// branch, category and cost centre); the count of the schedule by asset
// number for all groups keeps its regular weight, its caption is bold.
TEST_F(DepnScheduleTest, TheGrandTotalsCaptionAndCountTakeTheirBandsType) {
    const report::Font bold6 = report::boldFont("Tahoma", 6), plain6 = report::font("Tahoma", 6);
    const report::Font plain7 = report::font("Tahoma", 7);
    struct Case {
        const char* procedure;
        std::vector<std::pair<const char*, report::Font>> fonts;
    } cases[] = {
        {"DetDepnScheCostRpt", {{"String66", bold6}}},
        {"DetDepnScheIndexRpt", {{"String66", bold6}}},
        {"DetDepnScheSubObjRpt", {{"String66", bold6}}},
        {"DetDepnScheCatRpt", {{"String66", bold6}}},
        {"DetDepnScheBranchRpt", {{"String66", bold6}}},
        {"DetDepnScheLocRpt", {{"String66", bold6}}},
        {"DetDepnScheCatRptGrp", {{"String66", bold6}}},
        {"DetDepnScheBranchRptGrp", {{"String66", bold6}}},
        {"DetDepnScheLocRptGrp", {{"String66", bold6}}},
        {"DetDepnScheCostRptGrp", {{"String66", bold6}}},
        {"DetDepnScheIndexRptGrp", {{"String66", bold6}}},
        {"DetDepnScheSubObjRptGrp", {{"String66", bold6}}},
        {"DetDepnScheIndexOCRpt", {{"String66", bold6}}},
        {"DetDepnScheLocOCRptGrp", {{"String66", bold6}}},
        {"DetDepnScheSubObjOCRpt", {{"String66", bold6}}},
        {"DetDepnScheBranchOCRpt", {{"String66", plain7}}},
        {"DetDepnScheCostOCRptGrp", {{"String66", plain7}}},
        {"DetDepnScheAssetNoRpt", {{"String46", bold6}, {"ASS:AssetNo:2", plain6}}},
        {"DetDepnScheAssetNoRptGrp", {{"String46", bold6}, {"ASS:AssetNo:2", bold6}}},
        {"DetDepnScheTypeRptGrp", {{"String46", bold6}, {"ASS:AssetNo:2", bold6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const report::Document* shown = previewOf(c.procedure);
        ASSERT_TRUE(shown);
        const report::Document& doc = *shown;
        for (const auto& [label, want] : c.fonts) {
            int found = 0;
            for (const report::Page& p : doc.pages)
                for (const report::Item& item : p.items) {
                    const auto* t = std::get_if<report::TextItem>(&item);
                    const report::ItemTag* tag = t ? doc.tag(t->tag) : nullptr;
                    if (!tag || tag->name != label) continue;
                    ++found;
                    const report::Font& got = doc.fonts.at(t->font).font;
                    EXPECT_TRUE(got == want) << label << " \"" << p.textOf(*t) << "\": " << common::test::fontWords(got);
                }
            EXPECT_EQ(found, 1) << label;
        }
    }
}

// The page number as the pages print it: Tahoma 7 italic on the detailed
// members in the assets' own currencies, those by type included, whose
// lines and footer take 6 points; in the chosen currency the members by
// type and by asset number print it in their footer's 6-point italic, the
// others in 7.
TEST_F(DepnScheduleTest, TheDetailedMembersPrintTheirPageNumbersInTheirOwnSize) {
    const struct {
        const char* procedure;
        int points;
    } cases[] = {
        {"DetDepnScheTypeOCRpt", 7}, {"DetDepnScheTypeOCRptGrp", 7}, {"DetDepnScheAssetNoOCRpt", 7},
        {"DetDepnScheLocOCRpt", 7},  {"DetDepnScheTypeRpt", 6},      {"DetDepnScheAssetNoRpt", 6},
        {"DetDepnScheLocRpt", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        const report::Document* shown = previewOf(c.procedure);
        ASSERT_TRUE(shown);
        const report::Document& doc = *shown;
        int seen = 0;
        for (const report::Item& item : doc.pages.front().items) {
            const auto* t = std::get_if<report::TextItem>(&item);
            const report::ItemTag* tag = t ? doc.tag(t->tag) : nullptr;
            if (!tag || tag->name != "ReportPageNumber") continue;
            ++seen;
            EXPECT_TRUE(doc.fonts.at(t->font).font == report::italicFont("Tahoma", c.points))
                << common::test::fontWords(doc.fonts.at(t->font).font);
        }
        EXPECT_EQ(seen, 1);
    }
}

// Every member's column headings, each in the box its layout gives (x from
// the page header's left edge, and the width where one is given) with its
// text from the box's left edge or, where the layout says right, ending at
// its right edge. The summaries have the same headings in both currencies,
// with the three only the original-currency page by asset number has; every
// detailed member has the same sixteen, the amounts' in narrow boxes that
// end at their columns' right edges.
TEST_F(DepnScheduleTest, EveryMembersColumnHeadingsStandWhereItsLayoutPutsThem) {
    using report::Align;
    struct Heading {
        const char* label;
        report::Thou x, w;  // w 0: as wide as the caption
        Align a = Align::Left;
    };
    const std::vector<Heading> byGroup = {{"String27", 31, 0},   {"String28", 510, 0},  {"String29", 1802, 292},
                                          {"String41", 3104, 0}, {"String47", 3760, 0}, {"String43", 5094, 0},
                                          {"String44", 6021, 0}, {"String45", 7042, 0}};
    const std::vector<Heading> byAssetNo = {
        {"String27", 31, 0},        {"String28", 1042, 625},  {"String40", 2385, 354},
        {"String47", 2885, 188},    {"String38", 3271, 188},  {"String39:3", 3917, 656, Align::Right},
        {"String39:5", 4865, 760, Align::Right},              {"String47:2", 3229, 0},
        {"String39:2", 3906, 0},    {"String43", 5198, 0},    {"String44", 6083, 0},
        {"String45", 7115, 0}};
    const std::vector<Heading> originalByAssetNo = {{"String39:4", 6115, 563}, {"String41", 7406, 333}, {"String39", 1042, 0}};
    const std::vector<Heading> detailed = {
        {"String27", 31, 0},      {"String28", 813, 469},    {"String29", 2354, 292},  {"String32", 2677, 156},
        {"String33", 2990, 208},  {"String39", 3323, 354},   {"String40", 3906, 302},  {"String47", 4333, 167},
        {"String38", 4646, 177},  {"String38:2", 4948, 156}, {"String38:3", 5219, 479}, {"String41", 6542, 198},
        {"String41:2", 7156, 583}, {"String43", 8365, 375},  {"String44", 9219, 521},  {"String45", 10115, 625}};
    int summaries = 0, detailedMembers = 0, checked = 0;
    for (const ScheduleMember& m : schedules()) {
        SCOPED_TRACE(m.procedure);
        const bool isDetailed = m.kind == Kind::Detailed;
        std::vector<Heading> want = isDetailed ? detailed : m.order->tab == Tab::AssetNo ? byAssetNo : byGroup;
        if (!isDetailed && m.order->tab == Tab::AssetNo && m.original)
            want.insert(want.end(), originalByAssetNo.begin(), originalByAssetNo.end());
        ++(isDetailed ? detailedMembers : summaries);
        const report::Thou header = isDetailed ? 500 : 250;
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        run(m.procedure);
        ASSERT_TRUE(previewer->pages);
        const report::Document& doc = *previewer->pages;
        const report::Page& page = doc.pages.front();
        for (const Heading& h : want) {
            SCOPED_TRACE(h.label);
            const auto t = std::find_if(page.items.begin(), page.items.end(), [&](const report::Item& item) {
                const auto* t = std::get_if<report::TextItem>(&item);
                const report::ItemTag* tag = t ? doc.tag(t->tag) : nullptr;
                return tag && tag->name == h.label;
            });
            ASSERT_NE(t, page.items.end());
            const auto& text = std::get<report::TextItem>(*t);
            EXPECT_EQ(text.boxX, header + h.x);
            if (h.w) {
                EXPECT_EQ(text.boxWidth, h.w);
            }
            EXPECT_EQ(text.align, h.a);
            if (h.a == Align::Right) EXPECT_EQ(text.x + text.width, text.boxX + text.boxWidth);
            else EXPECT_EQ(text.x, text.boxX);
            ++checked;
        }
    }
    EXPECT_EQ(summaries, 32);
    EXPECT_EQ(detailedMembers, 32);
    EXPECT_EQ(checked, 28 * 8 + 2 * 12 + 2 * 15 + 32 * 16);
}

// The range values too as wide as their fields, FROM and TO: the heading
// prints them beside their captions with nothing over anything, and whole
// but where the page's room is narrower than the field's widest value: the
// asset numbers before "to " and before the as-at date (about 1070-1100 for
// 1403 in 7 point), the FROM index code before "to " (645 for 789), the
// summaries' values centred in 427 (a branch or location 601, a cost
// centre or sub object 501 in 8 point) and their index codes in 677 (902).
TEST_F(DepnScheduleTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    expectEveryTextInsideItsBoxOverTheWidestRanges(schedules(), globals(),
                                                   {{"", "MainStartNo"}, {"", "MainEndNo"}, {"", "MainStartInd"},
                                                                {"", "MainEndInd"}, {"", "MainStartBra"}, {"", "MainEndBra"},
                                                                {"", "MainStartLoc"}, {"", "MainEndLoc"}, {"", "MainEndCos"},
                                                                {"", "MainEndSub"}});
}

// With the lowest code of each field all "W" at its field's width, every
// member prints each code and date of its lines whole, but where its page
// gives less room than the widest code takes (sixteen wide letters 1202 in
// 6 point, 1403 in 7; six 526, five 376 or 438, four 351): on the detailed
// line the asset number from 21 to the description at 813 (792), the cost
// centre from 2990 to the date at 3323 (333) and, in the members in the
// assets' own currencies (7 point), the type from 2365 to 2677 (312) and
// the category from 2677 to 2990 (313); on the summaries the asset number
// from 31 to the description at 1042 (1011) and the footer's branch or
// location from 31 to its description at 510 (479). The heading's range
// values too, where the page leaves them less room: on the detailed
// schedules the FROM value from 615 to "to " (asset number 1698: 1083;
// index code 1260: 645; location 1073 or 1083: 458 or 468; cost centre 990:
// 375; sub object 990 or 1021: 375 or 406); on the summaries the values
// centred in 427 (8 point; index codes in 677), the FROM asset number before "to " (1052) and
// the TO before "Report As At :" (1105), and in one group's cost centre,
// location and index code summaries the FROM before "to " (385, 448, 625).
TEST_F(DepnScheduleTest, EveryMemberPrintsTheWidestCodesOfEachFieldWhole) {
    common::test::expectEveryMemberPrintsTheWidestCodesWhole(
        schedules(), globals(), [&](auto run) { return pagesOf(run); },
        {{"", "ASS:AssetNo", 792},   {"", "ASS:CostCtr", 333},   {"", "ASS:Type", 312},      {"", "ASS:Category", 313},
         {"", "ASS:AssetNo", 1011},  {"", "ASS:Branch", 479},    {"", "ASS:Location", 479},  {"", "MainStartNo", 1083},
         {"", "MainStartInd", 645},  {"", "MainStartLoc", 458},  {"", "MainStartLoc", 468},  {"", "MainStartCos", 375},
         {"", "MainStartSub", 375},  {"", "MainStartSub", 406},  {"", "MainStartBra", 427},  {"", "MainEndBra", 427},
         {"", "MainStartLoc", 427},  {"", "MainEndLoc", 427},    {"", "MainStartCos", 427},  {"", "MainEndCos", 427},
         {"", "MainStartNo", 1052},  {"", "MainEndNo", 1105},    {"", "MainStartCos", 385},  {"", "MainStartLoc", 448},
         {"", "MainStartSub", 427},  {"", "MainEndSub", 427},    {"", "MainStartInd", 677},  {"", "MainEndInd", 677},
         {"", "MainStartInd", 625}},
        common::test::RangeValues::HeldInTheirRooms);
}

// The detailed line gives the asset number 708, which the members in the
// assets' own currencies fill with 7-point type, and the summaries by branch
// for all groups give the FROM branch 427 in 8 points: sixteen and six
// characters of wide letters need more.
TEST_F(DepnScheduleTest, EveryMemberPrintsEveryValueWholeOnTheSampleRegister) {
    std::vector<common::test::OwnNarrowBox> narrow = {{"SumDepnScheBranchRpt", "MainStartBra"},
                                                      {"SumDepnScheBranchOCRpt", "MainStartBra"}};
    for (const ScheduleMember& m : schedules())
        if (m.kind == Kind::Detailed && m.original) narrow.push_back({m.procedure, "ASS:AssetNo"});
    expectEveryMemberPrintsEveryValueWhole(schedules(), globals(), narrow);
}

// A table that another program holds when the schedule starts: the table
// objects report the open, the run goes on to the output question, and its
// first read of the table reports the failure and ends it with nothing shown.
// A look-up table (the type of the schedule by type) is named in that
// message as the asset table is.
TEST_F(DepnScheduleTest, ATableThatCannotBeOpenedIsReportedWhenTheRunReadsIt) {
    expectHeldTableReportedWhenRead("DetDepnScheAssetNoRpt", "Asset");
    expectHeldTableReportedWhenRead("DetDepnScheTypeRpt", "Type");
}

// The company table emptied after the selection window read its record:
// the run's own read of it stops the program, which ends; nothing is
// printed.
TEST_F(DepnScheduleTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    for (const char* procedure : {"DetDepnScheAssetNoRpt", "SumDepnScheBranchRpt"})
        expectTheCompanyStopEndsTheProgram(dict::Program::Corvelle, "corvelle", procedure);
    // The read comes when the progress window opens, after the first asset.
    globals().MainStartNo = globals().MainEndNo = "ZZZ";
    expectNoCompanyReadBefore(Before::NoRecords, dict::Program::Corvelle, "corvelle", "DetDepnScheAssetNoRpt");
}

// Every schedule opens the company table with its asset tables, before its
// progress window opens, and reads the record when the window opens, after
// the output question.
TEST_F(DepnScheduleTest, EachFamilyOpensTheCompanyTableAndReadsItWhenTheProgressWindowOpens) {
    common::test::expectTheCompanyReadWhereEachRunSays(dict::Program::Corvelle, "corvelle", {
        {"DetDepnScheAssetNoRpt", {true, true, true}},
        {"SumDepnScheBranchRpt", {true, true, true}},
        {"DetDepnScheIndexOCRpt", {true, true, true}},
    });
}

}  // namespace
}  // namespace qm::depnschedule::test
