// The month-end depreciation reports: every member over one small month, its
// groups, sub-totals and grand totals; the original-currency conversion to
// the cent; a month without records; the selection taken at the start; one
// member written to PDF and XML and read back by their parsers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/widestcodes.h"
#include "qm/dep/globals.h"
#include "qm/dep/launchwindows.h"
#include "qm/dict/handdown.h"
#include "qm/settings.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/frame/globals.h"
#include "qm/mer/depnreports.h"

using namespace qm;
using namespace qm::common::test;
using qm::report::Response;

namespace {

const int32_t kMonth = dayNumber(2024, 3, 31);

class DepnReportTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        mer::registerMonthEndReports();
        dep::depGlobals().MainMonthEndDate = kMonth;
        frame::globals().GLO_OrigCurrency = "USD";
        // Three furniture assets at rate 3, a vehicle at 4.25; Z9 has no asset record.
        Adder assets("Asset");
        auto asset = [&](const char* no, const char* price, const char* priceOC, const char* rate) {
            assets.add({{"ASS:AssetNo", no}, {"ASS:Description", std::string("Asset ") + no},
                        {"ASS:Quantity", "2"}, {"ASS:PurDate", std::to_string(dayNumber(2020, 1, 15))},
                        {"ASS:PurPrice", price}, {"ASS:PurPriceOC", priceOC}, {"ASS:EXRATE", rate}});
        };
        asset("A1", "900.00", "300.00", "3");
        asset("A2", "600.00", "200.00", "3");
        asset("A3", "300.00", "100.00", "3");
        asset("B1", "8500.00", "2000.00", "4.25");
        Adder depn("Depn");
        auto posting = [&](const char* no, const char* acct, const char* type, const char* cat, const char* cc,
                           const char* br, const char* amount, int32_t date = kMonth) {
            depn.add({{"DEP:AssetNo", no}, {"DEP:AcctCode", acct}, {"DEP:AcctAdep", "ADEP"}, {"DEP:Type", type},
                      {"DEP:Category", cat}, {"DEP:CostCtr", cc}, {"DEP:Branch", br},
                      {"DEP:Date", std::to_string(date)}, {"DEP:Amount", amount}});
        };
        // Added out of every order the reports walk in.
        posting("Z9", "6050", "VEH", "ZZZ", "CC2", "BR2", "50.00");
        posting("B1", "6200", "VEH", "CAR", "CC2", "BR2", "1250.00");
        posting("A3", "6100", "FURN", "OFF", "CC1", "BR1", "100.00");
        posting("A1", "6100", "FURN", "OFF", "CC1", "BR1", "100.00");
        posting("A2", "6100", "FURN", "OFF", "CC1", "BR1", "100.00");
        posting("A1", "6100", "FURN", "OFF", "CC1", "BR1", "999.00", dayNumber(2024, 2, 29));  // another month
        add("Chart", {{"CHA:AcctCode", "6100"}, {"CHA:Description", "Furniture"}, {"CHA:Type", "E"}});
        add("Chart", {{"CHA:AcctCode", "6200"}, {"CHA:Description", "Motor Vehicles"}, {"CHA:Type", "E"}});
        add("Type", {{"TYP:Code", "FURN"}, {"TYP:Description", "Furniture & Fittings"}});
        add("Type", {{"TYP:Code", "VEH"}, {"TYP:Description", "Vehicles"}});
        add("Category", {{"CAT:Code", "OFF"}, {"CAT:Description", "Office Equipment And Fittings"}});
        add("Category", {{"CAT:Code", "CAR"}, {"CAT:Description", "Cars"}});
        add("CostCtr", {{"COS:Code", "CC1"}, {"COS:Description", "Head Office"}});
        add("CostCtr", {{"COS:Code", "CC2"}, {"COS:Description", "Transport"}});
        add("Branch", {{"BRA:Code", "BR1"}, {"BRA:Desc", "Northern"}});
        add("Branch", {{"BRA:Code", "BR2"}, {"BRA:Desc", "Southern"}});
    }

    // The body of the report: group lines whole, detail lines by their asset number.
    std::vector<std::string> body() const {
        static const std::set<std::string> assets{"A1", "A2", "A3", "B1", "Z9"};
        static const std::set<std::string> groups{"6050", "6100", "6200", "FURN", "VEH", "CAR", "OFF",
                                                  "ZZZ",  "CC1",  "CC2",  "BR1",  "BR2", "Sub-Total"};
        std::vector<std::string> out;
        for (const std::string& l : allLines()) {
            const std::string first = l.substr(0, l.find(' '));
            if (assets.count(first)) out.push_back(first);
            else if (groups.count(first)) out.push_back(l);
        }
        return out;
    }
    std::string lineStarting(std::string_view prefix) const {
        for (const std::string& l : allLines())
            if (l.rfind(prefix, 0) == 0) return l;
        return "";
    }
};

using Lines = std::vector<std::string>;

// Each grouping's body, detailed and summary, home and original currency.
struct Expected {
    const char* detailedName;  // the family member; its summary and OC twins follow the names' pattern
    Lines detailed, summary, detailedOC, summaryOC;
};

const std::vector<Expected>& expectations() {
    static const std::vector<Expected> e{
        {"ByAssetNo",
         {"A1", "A2", "A3", "B1", "Z9"},
         {"A1", "A2", "A3", "B1", "Z9"},
         {"A1", "A2", "A3", "B1", "Z9"},
         {"A1", "A2", "A3", "B1", "Z9"}},
        {"ByAccount",
         {"6050", "Z9", "Sub-Total 0.00 50.00", "6100 Furniture", "A1", "A2", "A3", "Sub-Total 1,800.00 300.00",
          "6200 Motor Vehicles", "B1", "Sub-Total 8,500.00 1,250.00"},
         {"6050 0.00 50.00", "6100 Furniture E 1,800.00 300.00", "6200 Motor Vehicles E 8,500.00 1,250.00"},
         {"6050", "Z9", "Sub-Total 0.00 0.00", "6100 Furniture", "A1", "A2", "A3", "Sub-Total 600.00 99.99",
          "6200 Motor Vehicles", "B1", "Sub-Total 2,000.00 294.12"},
         {"6050 0.00 0.00", "6100 Furniture E 600.00 99.99", "6200 Motor Vehicles E 2,000.00 294.12"}},
        {"ByType",
         {"FURN Furniture & Fittings", "A1", "A2", "A3", "Sub-Total 1,800.00 300.00", "VEH Vehicles", "B1", "Z9",
          "Sub-Total 8,500.00 1,300.00"},
         {"FURN Furniture & Fittings 1,800.00 300.00", "VEH Vehicles 8,500.00 1,300.00"},
         {"FURN Furniture & Fittings", "A1", "A2", "A3", "Sub-Total 600.00 99.99", "VEH Vehicles", "B1", "Z9",
          "Sub-Total 2,000.00 294.12"},
         {"FURN Furniture & Fittings 600.00 99.99", "VEH Vehicles 2,000.00 294.12"}},
        {"ByCategory",
         {"CAR Cars", "B1", "Sub-Total 8,500.00 1,250.00", "OFF Office Equipment And", "A1", "A2", "A3",
          "Sub-Total 1,800.00 300.00", "ZZZ", "Z9", "Sub-Total 0.00 50.00"},
         {"CAR Cars 8,500.00 1,250.00", "OFF Office Equipment And 1,800.00 300.00", "ZZZ 0.00 50.00"},
         {"CAR Cars", "B1", "Sub-Total 2,000.00 294.12", "OFF Office Equipment And", "A1", "A2", "A3",
          "Sub-Total 600.00 99.99", "ZZZ", "Z9", "Sub-Total 0.00 0.00"},
         {"CAR Cars 2,000.00 294.12", "OFF Office Equipment And 600.00 99.99", "ZZZ 0.00 0.00"}},
        {"ByCost",
         {"CC1 Head Office", "A1", "A2", "A3", "Sub-Total 1,800.00 300.00", "CC2 Transport", "B1", "Z9",
          "Sub-Total 8,500.00 1,300.00"},
         {"CC1 Head Office 1,800.00 300.00", "CC2 Transport 8,500.00 1,300.00"},
         {"CC1 Head Office", "A1", "A2", "A3", "Sub-Total 600.00 99.99", "CC2 Transport", "B1", "Z9",
          "Sub-Total 2,000.00 294.12"},
         {"CC1 Head Office 600.00 99.99", "CC2 Transport 2,000.00 294.12"}},
        // Within a branch the lower account comes first: Z9 (6050) before B1 (6200).
        {"ByBr",
         {"BR1 Northern", "A1", "A2", "A3", "Sub-Total 1,800.00 300.00", "BR2 Southern", "Z9", "B1",
          "Sub-Total 8,500.00 1,300.00"},
         {"BR1 Northern 1,800.00 300.00", "BR2 Southern 8,500.00 1,300.00"},
         {"BR1 Northern", "A1", "A2", "A3", "Sub-Total 600.00 99.99", "BR2 Southern", "Z9", "B1",
          "Sub-Total 2,000.00 294.12"},
         {"BR1 Northern 600.00 99.99", "BR2 Southern 2,000.00 294.12"}},
    };
    return e;
}

}  // namespace

TEST_F(DepnReportTest, EveryMemberPrintsItsGroupsSubTotalsAndGrandTotals) {
    ASSERT_EQ(mer::depreciationReports().size(), 24u);
    const std::map<std::string, std::string> titles{
        {"ByAssetNo", "Depreciation Report By Asset No"}, {"ByAccount", "Depreciation Report By Account Code"},
        {"ByType", "Depreciation Report By Asset Type"},  {"ByCategory", "Depreciation Report By Category"},
        {"ByCost", "Depreciation Report By Cost Center"}, {"ByBr", "Depreciation Report By Branch"}};
    for (const Expected& e : expectations())
        for (int kind = 0; kind < 4; ++kind) {
            const bool summary = kind % 2 == 1, oc = kind >= 2;
            const std::string name =
                std::string(summary ? "Sum" : "Det") + "Depreciation" + e.detailedName + (oc ? "OCRpt" : "Rpt");
            SCOPED_TRACE(name);
            useServices();
            ASSERT_EQ(common::reportCatalog().run(name), Response::Completed);
            ASSERT_EQ(pages().size(), 1u);
            std::string title = std::string(summary ? "Summary " : "Detailed ") + titles.at(e.detailedName);
            if (summary && std::string(e.detailedName) == "ByCategory") title = "Summary Depreciation Report By Asset Category";
            EXPECT_EQ(pages()[0].at(1), title);
            EXPECT_EQ(pages()[0].at(0), "Test Company");
            EXPECT_EQ(body(), oc ? (summary ? e.summaryOC : e.detailedOC) : (summary ? e.summary : e.detailed));
            EXPECT_EQ(lineStarting("Grand Total"), oc ? "Grand Total 2,600.00 394.11" : "Grand Total 10,300.00 1,600.00");
            const std::string heading = lineStarting("For Month Ended:");
            EXPECT_EQ(heading.rfind("For Month Ended: 31/03/2024", 0), 0u) << heading;
            EXPECT_EQ(heading.find("Original Currency : USD") != std::string::npos, oc) << heading;
            EXPECT_EQ(progress.openedAs.back(), name);
        }
}

// The figures of one line: home amounts as stored; in original currency the
// cost as stored and the depreciation divided by the asset's rate, rounded
// on its own; no asset record converts to 0.00 and the run goes on.
TEST_F(DepnReportTest, DetailLinesAndTheOriginalCurrencyConversion) {
    ASSERT_EQ(common::reportCatalog().run("DetDepreciationByAssetNoRpt"), Response::Completed);
    EXPECT_EQ(lineStarting("A1 "), "A1 Asset A1 FURN OFF CC1 15/01/2020 2 900.00 100.00");
    EXPECT_EQ(lineStarting("B1 "), "B1 Asset B1 VEH CAR CC2 15/01/2020 2 8,500.00 1,250.00");
    EXPECT_EQ(lineStarting("Z9 "), "Z9 VEH ZZZ CC2 0 0.00 50.00");
    useServices();
    ASSERT_EQ(common::reportCatalog().run("DetDepreciationByAssetNoOCRpt"), Response::Completed);
    EXPECT_EQ(lineStarting("A1 "), "A1 Asset A1 FURN OFF CC1 15/01/2020 2 300.00 33.33");
    EXPECT_EQ(lineStarting("B1 "), "B1 Asset B1 VEH CAR CC2 15/01/2020 2 2,000.00 294.12");
    EXPECT_EQ(lineStarting("Z9 "), "Z9 VEH ZZZ CC2 0 0.00 0.00");
    EXPECT_TRUE(shown.empty());
}

TEST_F(DepnReportTest, NegativeAmountsAndRatesBelowOne) {
    Adder depn("Depn");
    const int32_t april = dayNumber(2024, 4, 30);
    dep::depGlobals().MainMonthEndDate = april;
    add("Asset", {{"ASS:AssetNo", "H1"}, {"ASS:EXRATE", "0.5"}, {"ASS:PurPriceOC", "10.00"}});
    depn.add({{"DEP:AssetNo", "H1"}, {"DEP:Date", std::to_string(april)}, {"DEP:Amount", "100.00"}});
    depn.add({{"DEP:AssetNo", "A1"}, {"DEP:Date", std::to_string(april)}, {"DEP:Amount", "-100.00"}});
    depn.add({{"DEP:AssetNo", "A2"}, {"DEP:Date", std::to_string(april)}, {"DEP:Amount", "0.01"}});
    ASSERT_EQ(common::reportCatalog().run("SumDepreciationByAssetNoOCRpt"), Response::Completed);
    EXPECT_EQ(lineStarting("H1 "), "H1 0 10.00 200.00");
    EXPECT_EQ(lineStarting("A1 "), "A1 Asset A1 15/01/2020 2 300.00 -33.33");
    EXPECT_EQ(lineStarting("A2 "), "A2 Asset A2 15/01/2020 2 200.00 0.00");
    EXPECT_EQ(lineStarting("Grand Total"), "Grand Total 510.00 166.67");
}

// A month without records: one page, its heading filled, totals 0.00.
TEST_F(DepnReportTest, AMonthWithoutRecordsPrintsAFilledHeadingAndZeroTotals) {
    dep::depGlobals().MainMonthEndDate = dayNumber(2024, 4, 30);
    for (const char* name : {"DetDepreciationByTypeRpt", "SumDepreciationByBrOCRpt"}) {
        SCOPED_TRACE(name);
        useServices();
        ASSERT_EQ(common::reportCatalog().run(name), Response::Completed);
        ASSERT_EQ(pages().size(), 1u);
        EXPECT_EQ(pages()[0].at(0), "Test Company");
        EXPECT_EQ(lineStarting("For Month Ended:").rfind("For Month Ended: 30/04/2024", 0), 0u);
        EXPECT_NE(lineStarting("For Month Ended:").find("Date : " + formatDate(today(), DateFormat::DdMmYyyy)),
                  std::string::npos);
        EXPECT_EQ(lineStarting("Grand Total"), "Grand Total 0.00 0.00");
        EXPECT_TRUE(body().empty());
    }
}

// The month-end date is taken when the report starts: a launch window that
// changes it during the walk does not change the report.
TEST_F(DepnReportTest, TheSelectionIsTakenWhenTheReportStarts) {
    struct Meddling : report::RecordingProgress {
        void setProgress(int percent, std::string_view text) override {
            dep::depGlobals().MainMonthEndDate = dayNumber(2024, 2, 29);
            frame::globals().GLO_OrigCurrency = "EUR";
            RecordingProgress::setProgress(percent, text);
        }
    } meddling;
    report::RunServices s = common::reportServices();
    s.progress = &meddling;
    common::setReportServices(s);
    ASSERT_EQ(common::reportCatalog().run("DetDepreciationByAssetNoOCRpt"), Response::Completed);
    EXPECT_EQ(body(), (Lines{"A1", "A2", "A3", "B1", "Z9"}));
    EXPECT_NE(lineStarting("For Month Ended:").find("Original Currency : USD"), std::string::npos);
}

TEST_F(DepnReportTest, WrittenToPdfAndXml) {
    const auto pdf = dir.path() / "depn.pdf", xml = dir.path() / "depn.xml";
    useServices({{report::ScriptedPreviewer::Action::SaveAs, report::Generator::Pdf},
                 {report::ScriptedPreviewer::Action::SaveAs, report::Generator::Xml}},
                {pdf, xml});
    ASSERT_EQ(common::reportCatalog().run("DetDepreciationByCategoryOCRpt"), Response::Completed);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(runTool("qpdf --check '" + pdf.string() + "'").status, 0);
    const Ran text = runTool("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.out.find("Detailed Depreciation Report By Category"), std::string::npos);
    EXPECT_NE(text.out.find("294.12"), std::string::npos);
    EXPECT_NE(text.out.find("99.99"), std::string::npos);
    EXPECT_NE(text.out.find("2,600.00"), std::string::npos);
    const Ran info = runTool("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.out.find("DetDepreciationByCategoryOCRpt"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("tarnwick"), std::string::npos);
    EXPECT_EQ(runTool("xmllint --noout '" + xml.string() + "'").status, 0);
    const Ran elems = runTool("xmllint --xpath 'string(//DepAmtOC_3)' '" + xml.string() + "'");
    EXPECT_EQ(words(elems.out), "394.11");
    const Ran sub = runTool("xmllint --xpath 'count(//DepAmtOC_2)' '" + xml.string() + "'");
    EXPECT_EQ(words(sub.out), "3");
    const Ran cur = runTool("xmllint --xpath 'string(//GLO_OrigCurrency)' '" + xml.string() + "'");
    EXPECT_EQ(words(cur.out), "USD");
}

// The launch window's buttons run these reports: each button is usable now,
// and the one pressed prints its report for the date the window holds.
TEST_F(DepnReportTest, TheLaunchWindowRunsTheReports) {
    AppIni().init(dir.path() / "tarnwick.INI");
    dict::handDownToRuntime();
    ui::Script s;
    s.window(std::string(dep::kMthEndDepnTitle))
        .check([](ui::Window& w) {
            for (const dep::ReportChoice& c : dep::reportChoices()) {
                if (c.window != "PrnMthEndDepn") continue;
                EXPECT_FALSE(w.control(c.button).disabled) << c.button;
            }
        })
        .choose("?SHEET1", 3)
        .press("?BUTTON3:6")  // summary by type
        .press("?CANCELBUTTON")
        .closed();
    const std::string why = ui::runScript(s, [] { dep::PrnMthEndDepn(); });
    ui::setThreadHooks({}, {});
    EXPECT_EQ(why, "");
    EXPECT_EQ(body(), (Lines{"FURN Furniture & Fittings 1,800.00 300.00", "VEH Vehicles 8,500.00 1,300.00"}));
    EXPECT_EQ(progress.openedAs, std::vector<std::string>{"SumDepreciationByTypeRpt"});
}

TEST_F(DepnReportTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    expectEveryTextInsideItsBox(mer::depreciationReports());
}

// With the lowest code of each kind all "W" at its field's width (the
// account, type, category, cost centre, branch and asset number), every
// member prints each code whole on its group lines and record lines, and
// nothing over anything, but where its page gives less room than the code
// takes in 7 point (sixteen wide letters 1403, 1599 in bold; six 526, five
// 438, four 351): the asset number or account from 10 to the description
// at 1083 or 1094 (1073, 1084), the account of the detailed group heading
// to its description at 1354 (1344, bold), and type, category, cost centre
// and branch each to the next column (302 to 417 by report).
TEST_F(DepnReportTest, EveryMemberPrintsTheWidestCodesOfEachFieldWhole) {
    const std::vector<PartRoom> rooms = {
        {"", "DEP:AssetNo", 1073},  {"", "DEP:AssetNo", 1084},   {"", "DEP:AcctCode", 1084}, {"", "DEP:AcctCode", 1344},
        {"", "DEP:Type", 302},      {"", "DEP:Type", 323},       {"", "DEP:Type", 333},      {"", "DEP:Type", 344},
        {"", "DEP:Category", 302},  {"", "DEP:Category", 323},   {"", "DEP:Category", 333},  {"", "DEP:Category", 344},
        {"", "DEP:CostCtr", 364},   {"", "DEP:CostCtr", 406},    {"", "DEP:CostCtr", 407},   {"", "DEP:CostCtr", 417},
        {"", "DEP:Branch:2", 438}};
    expectMembersPrintTheWidestCodesOfTheirDataWhole(
        mer::depreciationReports(),
        [&](const auto& m) { return pagesOf([&] { return common::reportCatalog().run(std::string(m.procedure)); }); },
        [](const auto&) { return std::vector<std::string>{}; }, rooms);
}

// Every depreciation report writes an element for each item its tables
// name, the fixed texts with their own texts; no order is given, so the
// elements compare by name. February holds one record, so each band prints
// once.
TEST_F(DepnReportTest, EveryMemberWritesTheElementsOfItsItems) {
    using Names = std::vector<std::string>;
    dep::depGlobals().MainMonthEndDate = dayNumber(2024, 2, 29);
    const Names detailHeadings = {"String43=Asset No", "String28=Description", "String39=Type",
                                  "String40=Cat",      "String39:3=CCtr",      "String27=PurDate",
                                  "String38:2=Qty",    "String38=Cost",        "String41=Depn Amount"};
    const Names line = {"DEP:AssetNo", "ASS:Description", "DEP:Type",     "DEP:Category", "DEP:CostCtr",
                        "VarPurDate",  "ASS:Quantity",    "ASS:PurPrice", "DEP:Amount"};
    const Names subTotals = {"ASS:PurPrice:3", "DEP:Amount:2"};
    const Names byAccount = {"DEP:AcctCode", "CHA:Description"}, byType = {"DEP:Type:2", "TYP:Description"};
    const Names subTotalCaption = {"String33=Sub-Total"};
    // The reports by category, cost centre and branch: their group codes and
    // descriptions; the branch report's own column.
    const Names byCategory = {"DEP:Category:2", "CAT:Description"}, byCost = {"DEP:CostCtr:2", "COS:Description"},
                byBranch = {"DEP:Branch", "BRA:Desc"}, branchColumn = {"String27:2=Branch", "DEP:Branch:2"};
    const Names accountSummary = {"String43=Code", "String28=Description", "String39=Type", "String30=Cat",
                                  "String31=C.Ctr", "String32=PurDate", "String33=Qty", "String38=Cost",
                                  "String41=Depn Amount", "CHA:Type"};
    const Names typeSummary = {"String43=Code",    "String28=Description", "String30=Type",
                               "String31=Cat",     "String32=C.Ctr",       "String33=PurDate",
                               "String34=Qty",     "String38=Cost",        "String41=Depn Amount"};
    const std::pair<const char*, std::vector<const Names*>> cases[] = {
        {"DetDepreciationByAssetNoRpt", {&detailHeadings, &line}},
        {"SumDepreciationByAssetNoRpt", {&detailHeadings, &line}},
        {"DetDepreciationByAccountRpt", {&detailHeadings, &byAccount, &line, &subTotals, &subTotalCaption}},
        {"SumDepreciationByAccountRpt", {&accountSummary, &byAccount, &subTotals}},
        {"DetDepreciationByTypeRpt", {&detailHeadings, &byType, &line, &subTotals, &subTotalCaption}},
        {"SumDepreciationByTypeRpt", {&typeSummary, &byType, &subTotals}},
        {"DetDepreciationByCategoryRpt", {&detailHeadings, &byCategory, &line, &subTotals, &subTotalCaption}},
        {"SumDepreciationByCategoryRpt", {&typeSummary, &byCategory, &subTotals}},
        {"DetDepreciationByCostRpt", {&detailHeadings, &byCost, &line, &subTotals, &subTotalCaption}},
        {"SumDepreciationByCostRpt", {&typeSummary, &byCost, &subTotals}},
        {"DetDepreciationByBrRpt",
         {&detailHeadings, &branchColumn, &byBranch, &line, &subTotals, &subTotalCaption}},
        {"SumDepreciationByBrRpt", {&typeSummary, &byBranch, &subTotals}},
    };
    // In the original currency each report's twin names its currency and
    // its amounts otherwise: the line's ASS:PurPriceOC and DepAmtOC, the
    // group sums :2 and the grand totals :3 (:2 by asset number).
    const std::map<std::string, std::string> original = {
        {"ASS:PurPrice", "ASS:PurPriceOC"},   {"DEP:Amount", "DepAmtOC"},       {"ASS:PurPrice:3", "ASS:PurPriceOC:2"},
        {"DEP:Amount:2", "DepAmtOC:2"},       {"ASS:PurPrice:2", "ASS:PurPriceOC:3"}, {"DEP:Amount:4", "DepAmtOC:3"}};
    for (const auto& [procedure, parts] : cases)
        for (const bool oc : {false, true}) {
            std::string name = procedure;
            if (oc) name.insert(name.size() - 3, "OC");
            SCOPED_TRACE(name);
            const bool byNumber = name.find("ByAssetNo") != std::string::npos;
            Names labels = {"VarCoName",      "String4",      "String5=For Month Ended:", "VarMonthEndDate",
                            "String9=Date :", "VarTodayDate", "String29=Grand Total",     "ASS:PurPrice:2",
                            "DEP:Amount:4",   "ReportPageNumber"};
            for (const Names* part : parts) labels.insert(labels.end(), part->begin(), part->end());
            if (oc) {
                for (std::string& l : labels)
                    if (const auto it = original.find(l); it != original.end())
                        l = byNumber && it->second.ends_with(":3") ? it->second.substr(0, it->second.size() - 1) + "2"
                                                                   : it->second;
                labels.push_back(byNumber ? "String5:2=Original Currency : " : "String5:2=Original Currency :");
                labels.push_back("GLO:OrigCurrency");
            }
            const Saved saved = savedAsPdfAndXml(name, name, "tarnwick");
            ASSERT_TRUE(saved.completed);
            const std::string expected = expectedXmlElements(labels);
            EXPECT_EQ(sortedLines(xmlElementLines(saved.xml, expected)), sortedLines(expected));
        }
}

// The register's history holds the months of the years before its own:
// the reports print the last of them.
TEST_F(DepnReportTest, EveryMemberPrintsEveryValueWholeOnTheSampleRegister) {
    expectEveryValueWhole(mer::depreciationReports(), [](const auto& m) {
        dep::depGlobals().MainMonthEndDate = dayNumber(2025, 12, 31);
        frame::globals().GLO_OrigCurrency = "EUR";
        return common::reportCatalog().run(std::string(m.procedure));
    });
}

// The company table emptied after the launch window read its record:
// the run's own read of it stops the program, which ends; nothing is
// printed.
TEST_F(DepnReportTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    expectTheCompanyStopEndsTheProgram(dict::Program::Tarnwick, "tarnwick", "DetDepreciationByAssetNoRpt");
}

// The run has opened its tables, the company table among them, when its
// progress window opens; the first company record is read right after,
// and a month-end report asks no output question.
TEST_F(DepnReportTest, TheRunReadsTheCompanyRecordRightAfterItsProgressWindowOpens) {
    expectTheCompanyReadWhereEachRunSays(dict::Program::Tarnwick, "tarnwick", {
        {"DetDepreciationByAssetNoRpt", {true, false, true}},
        {"SumDepreciationByBrOCRpt", {true, false, true}},
    });
}
