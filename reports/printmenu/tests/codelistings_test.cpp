// The code-table listings: every member on a small fixture, its title, its
// lines in code order with the values cut at their pictures, an empty table,
// and the PDF and XML files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qm/common/reportfamily.h"
#include "qm/common/test/controlplaces.h"
#include "qm/common/test/reportfixture.h"
#include "qm/printmenu/codelistings.h"

namespace qm::printmenu::test {
namespace {

class CodeListingTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        registerCodeListings();
    }
    void fill() {
        // Added out of code order; descriptions longer than their columns.
        add("Type", {{"TYP:Code", "VE"}, {"TYP:Description", "Motor Vehicles And Trucks"}});
        add("Type", {{"TYP:Code", "FU"}, {"TYP:Description", "Furniture"}});
        add("Category", {{"CAT:Code", "C2"},
                         {"CAT:Description", "Passenger Cars And Vans X"},
                         {"CAT:Type", "VE"},
                         {"CAT:DepnMtd", ""},
                         {"CAT:DepRate", "12.5"},
                         {"CAT:AcctRcpt", "1000-200-300-400"},
                         {"CAT:AcctDepn", "5000-1"},
                         {"CAT:AcctADep", "6000-2"},
                         {"CAT:AcctCost", "7000-3"},
                         {"CAT:AcctPnl", "8000-4"}});
        add("Category", {{"CAT:Code", "C1"}, {"CAT:Description", "Desks"}, {"CAT:Type", "FU"},
                         {"CAT:DepnMtd", "S"}, {"CAT:DepRate", "10"}});
        add("Branch", {{"BRA:Code", "NORTH"}, {"BRA:Desc", "North Branch"}});
        add("Branch", {{"BRA:Code", "HQ"}, {"BRA:Desc", "Head Office"}});
        add("Location", {{"LOC:Code", "L2"}, {"LOC:Desctription", "Second Floor"}});
        add("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "First Floor"}});
        add("CostCtr", {{"COS:Code", "CC2"}, {"COS:Description", "Sales"}});
        add("CostCtr", {{"COS:Code", "CC1"}, {"COS:Description", "Administration"}});
        add("Chart", {{"CHA:AcctCode", "9999-888-777-666"}, {"CHA:Description", "Accumulated Depn"}, {"CHA:Type", "B"}});
        add("Chart", {{"CHA:AcctCode", "1000"}, {"CHA:Description", "Bank"}, {"CHA:Type", "A"}});
        add("TaxCat", {{"TAX:Code", "T2"}, {"TAX:Desc", "Industrial Building"}, {"TAX:InitRate", "12.5"},
                       {"TAX:AARate", "3"}, {"TAX:CAMtd", "S"}});
        add("TaxCat", {{"TAX:Code", "T1"}, {"TAX:Desc", "Plant"}, {"TAX:InitRate", "20"}, {"TAX:AARate", "14"}});
    }
};

TEST_F(CodeListingTest, EveryListingPrintsItsTableInCodeOrderCutAtItsColumns) {
    fill();
    struct Case {
        const char* procedure;
        std::vector<std::string> lines;  // the page's lines, by their words
    } cases[] = {
        {"PrnType", {"Asset Type Listing", "Code Description", "FU Furniture", "VE Motor Vehicles And T", "Page 1"}},
        {"PrnBranch", {"Branch Listing", "Code Description", "HQ Head Office", "NORTH North Branch", "Page 1"}},
        {"PrnLocation", {"Location Listing", "Code Description", "L1 First Floor", "L2 Second Floor", "Page 1"}},
        {"PrnCostCentre",
         {"Cost Center Listing", "Code Description", "CC1 Administration", "CC2 Sales", "Page 1"}},
        {"PrnChart",
         {"Chart of Accounts", "Acct Code Description Type", "1000 Bank A", "9999-888-777 Accumulated Depn B",
          "Page 1"}},
        {"PrnTaxCategory",
         {"Tax Category Listing", "Code Description Initial Allowance Rate Annual Allowance Rate",
          "T1 Plant 20.00 % 14.00 %", "T2 Industrial Building 12.50 % 3.00 %", "Page 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        EXPECT_EQ(common::reportCatalog().run(c.procedure), report::Response::Completed);
        EXPECT_EQ(shownReport(), c.procedure);
        EXPECT_EQ(allLines(), c.lines);
    }
}

TEST_F(CodeListingTest, TheCategoryListingCarriesTheCompanyHeadingAndTheAccountsWhole) {
    fill();
    EXPECT_EQ(common::reportCatalog().run("PrnCategory"), report::Response::Completed);
    const auto lines = allLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Test Company");
    EXPECT_EQ(lines[1], "Category Listing");
    EXPECT_EQ(lines[2], "Date : " + formatDate(today(), DateFormat::DdMmYyyy));
    EXPECT_EQ(lines[3], "Code Description Type Mtd Rate BankCode DepnCode AccDepCode AssetCostCode P&L Code");
    EXPECT_EQ(lines[4], "C1 Desks FU S 10.00 %");
    // A blank method prints nothing; the description is cut at 22.
    EXPECT_EQ(lines[5], "C2 Passenger Cars And Van VE 12.50 % 1000-200-300-400 5000-1 6000-2 7000-3 8000-4");
}

TEST_F(CodeListingTest, AnEmptyTableShowsNoRecordsAndNoPreview) {
    expectNoRecords(codeListings());
}

TEST_F(CodeListingTest, PdfAndXmlFilesParseAndNameTheirListing) {
    fill();
    struct Case {
        const char* procedure;
        const char* xpath;  // an element the file must hold, with its text
        const char* value;
        const char* absent;  // an element it must not hold
    } cases[] = {
        {"PrnTaxCategory", "//TAX_Code[2]", "T2", "//Title"},
        {"PrnCategory", "//String39", "Rate", "//TAX_Code"},
    };
    using common::test::runTool;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const Saved saved = savedAsPdfAndXml(c.procedure, c.procedure, "fenwold");
        ASSERT_TRUE(saved.completed);
        EXPECT_EQ(common::test::xpathValue(saved.xml, "string(" + std::string(c.xpath) + ")"), c.value);
        EXPECT_EQ(common::test::xpathValue(saved.xml, "count(" + std::string(c.absent) + ")"), "0");
    }
}

// Each listing writes the elements its description names, captions with
// their texts: the plain listings their fields and page number (the titles
// and headings are unnamed), the category listing its heading as well.
TEST_F(CodeListingTest, EveryListingWritesTheElementsItsDescriptionNames) {
    using common::test::ElementList;
    fill();
    const std::pair<const char*, ElementList> cases[] = {
        {"PrnType", {{"TYP:Code"}, {"TYP:Description"}, {"PageCount"}}},
        {"PrnBranch", {{"BRA:Code"}, {"BRA:Desc"}, {"PageCount"}}},
        {"PrnLocation", {{"LOC:Code"}, {"LOC:Desctription"}, {"PageCount"}}},
        {"PrnCostCentre", {{"COS:Code"}, {"COS:Description"}, {"PageCount"}}},
        {"PrnChart", {{"CHA:AcctCode"}, {"CHA:Description"}, {"CHA:Type"}, {"PageCount"}}},
        {"PrnTaxCategory",
         {{"TAX:Code"}, {"TAX:Desc"}, {"TAX:InitRate"}, {"TAX:AARate"}, {"String12", "%"}, {"String11", "%"},
          {"PageCount"}}},
        {"PrnCategory",
         {{"VarCoName"},         {"String4", "Category Listing"}, {"String9", "Date :"},
          {"VarTodayDate"},      {"String27", "Code"},            {"String28", "Description"},
          {"String30", "Type"},  {"String29", "Mtd"},             {"String39", "Rate"},
          {"String38", "BankCode"}, {"String40", "DepnCode"},     {"String43", "AccDepCode"},
          {"String26", "AssetCostCode"}, {"String41", "P&L Code"}, {"CAT:Code"},
          {"CAT:Description"},   {"CAT:Type"},                    {"CAT:DepnMtd"},
          {"CAT:DepRate"},       {"CAT:AcctRcpt"},                {"CAT:AcctDepn"},
          {"CAT:AcctADep"},      {"CAT:AcctCost"},                {"CAT:AcctPnl"},
          {"String31", " % "},   {"ReportPageNumber"}}},
    };
    for (const auto& [procedure, elements] : cases) {
        SCOPED_TRACE(procedure);
        const std::filesystem::path xml = savedAsXml(procedure);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(common::test::elementListMismatches(xml, elements, false), std::vector<std::string>{});
    }
}

TEST_F(CodeListingTest, EveryListingHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    fill();
    expectEveryTextInsideItsBox(codeListings());
}

// The widest code of each table, all wide letters: a value is cut only where
// its box is narrower than it (the category listing's five account codes).
TEST_F(CodeListingTest, EveryListingPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    fill();
    expectTheWidestCodesWhereTheirBoxesHoldThem(codeListings(), nullptr, [](const auto& m) {
        return common::reportCatalog().run(std::string(m.procedure));
    });
}

TEST_F(CodeListingTest, EveryListingPrintsEveryValueWholeOnTheSampleRegister) {
    expectEveryValueWhole(codeListings(), runCodeListing);
}

// The company table emptied after the window read its record: the category
// listing reads it again as its progress window opens, which stops the
// program; the other listings print no company and read none.
TEST_F(CodeListingTest, OnlyTheCategoryListingReadsTheCompanyAndAnEmptiedTableStopsIt) {
    fill();
    expectTheCompanyStopEndsTheProgram(dict::Program::Fenwold, "fenwold", "PrnCategory");
    useServices();
    const int rc = common::test::runWithCompanyEmptied(dict::Program::Fenwold, "fenwold", {}, [] {
        EXPECT_EQ(common::reportCatalog().run("PrnType"), report::Response::Completed);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(previewer->shown, 1);
}

// Each listing centres its title (the category listing its company name and
// title) and sets its rates right, before their "%".
TEST(CodeListingAlignments, EveryListingCentresItsTitleAndSetsItsRatesRight) {
    using namespace common::test::places;
    const Places grid = {{"Title", kAny, kAny, kAny, C}};
    const Places company = {{"VarCoName", kAny, kAny, kAny, C}, {"String4", kAny, kAny, kAny, C}};
    const std::map<std::string, Places> rates = {
        {"PrnCategory", {{"CAT:DepRate", kAny, kAny, kAny, R}}},
        {"PrnTaxCategory", {{"TAX:InitRate", kAny, kAny, kAny, R}, {"TAX:AARate", kAny, kAny, kAny, R}}},
    };
    std::vector<std::string> wrong;
    for (const CodeListing& m : codeListings()) {
        const std::string procedure(m.procedure);
        Places want = m.companyHeading ? company : grid;
        if (const auto it = rates.find(procedure); it != rates.end()) want = want + it->second;
        for (std::string& w : common::test::placeMismatches(codeListingLayout(m), want)) wrong.push_back(std::move(w));
    }
    EXPECT_EQ(codeListings().size(), 7u);
    EXPECT_TRUE(wrong.empty()) << common::test::oneToALine(wrong);
}

}  // namespace
}  // namespace qm::printmenu::test
