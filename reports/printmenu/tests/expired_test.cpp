// The expired-asset listings: the value test against the limit (equal
// passes, a cent over does not), the open and undisposed assets only, the
// count and sums over the listed assets, the original-currency conversion
// rounded before the subtraction, and the files.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "qm/printmenu/expired.h"
#include "qm/printmenu/menu.h"
#include "printmenutest.h"

namespace qm::printmenu::test {
namespace {

class ExpiredTest : public PrintMenuTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        registerExpiredReports();
        globals() = MenuGlobals{};
        globals().VarClosingDate = dayNumber(2025, 3, 31);
        globals().OrigCurrency = "USD";
        globals().NBVAmt = Decimal::parse("100");
        globals().WDVAmt = Decimal::parse("100");
    }
    void fill() {
        // Net book values: A1 exactly 100.00, A2 100.01, A3 -5.00; A4 is
        // disposed and A5 not open. Written-down values: A1 100.00, A2 0.00,
        // A3 500.00.
        add("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Description", "Office Desk"}, {"ASS:Status", "O"},
                      {"ASS:Type", "FU"}, {"ASS:PurDate", std::to_string(dayNumber(2020, 1, 15))},
                      {"ASS:DepRate", "10"}, {"ASS:DepMtd", "S"}, {"ASS:Quantity", "1"}, {"ASS:PurPrice", "1000"},
                      {"ASS:DepMth", "7.5"}, {"ASS:DepYtd", "100"}, {"ASS:DepPrior", "800"}, {"ASS:TaxValue", "900"},
                      {"ASS:CAYtd", "300"}, {"ASS:CAPrior", "500"}, {"ASS:PurPriceOC", "333.33"},
                      {"ASS:EXRATE", "3"}, {"ASS:InitRate", "20"}, {"ASS:CARate", "14"}});
        add("Asset", {{"ASS:AssetNo", "A2"}, {"ASS:Description", "Lathe"}, {"ASS:Status", "O"},
                      {"ASS:PurPrice", "200.01"}, {"ASS:DepYtd", "0"}, {"ASS:DepPrior", "100"},
                      {"ASS:TaxValue", "50"}, {"ASS:CAYtd", "50"}, {"ASS:PurPriceOC", "200.01"}, {"ASS:EXRATE", "1"}});
        add("Asset", {{"ASS:AssetNo", "A3"}, {"ASS:Description", "Printer"}, {"ASS:Status", "O"},
                      {"ASS:PurPrice", "10"}, {"ASS:DepYtd", "15"}, {"ASS:TaxValue", "500"}, {"ASS:EXRATE", "0"}});
        add("Asset", {{"ASS:AssetNo", "A4"}, {"ASS:Description", "Sold Van"}, {"ASS:Status", "O"},
                      {"ASS:Disposal", "S"}, {"ASS:PurPrice", "1"}});
        add("Asset", {{"ASS:AssetNo", "A5"}, {"ASS:Description", "Pending"}, {"ASS:Status", "P"},
                      {"ASS:PurPrice", "1"}});
    }
};

// Each member: its limit line, its columns, the assets at or under the
// limit and the count and sums of those alone. In the original currency A1
// (rate 3) is 333.33 - 33.33 - 266.67 = 33.33 from parts rounded on their
// own; A3's rate of zero gives zero amounts.
TEST_F(ExpiredTest, EveryMemberListsTheAssetsAtOrUnderItsLimit) {
    fill();
    const char* book = "Expired Asset Listing For Book Depreciation";
    const char* tax = "Expired Asset Listing For Taxation";
    const std::vector<Listing> cases = {
        {"RptExpAssetNBV", book, "For NBV less than or equal to : 100.00 Report As At: 31/03/2025",
         {"Asset # Description Type Cat Loc PurDate Rate Mtd Qty Cost CurrMthDepn YtdDepn PriorYrDepn NetBookValue",
          "A1 Office Desk FU 15/01/2020 10.00 % S 1 1,000.00 7.50 100.00 800.00 100.00",
          "A3 Printer 0.00 % 0 10.00 0.00 15.00 0.00 -5.00",
          "Grand Total : ( 2 records ) 1,010.00 7.50 115.00 800.00 95.00"}},
        {"RptExpAssetWDV", tax, "For WDV less than or equal to : 100.00 Report As At: 31/03/2025",
         {"Asset # Description Type Cat Loc CostCtr PurDate I.A. A.A. Qty Cost YtdCA PriorYrCA WrittenDownValue",
          "A1 Office Desk FU 15/01/2020 20.00 % 14.00 % 1 900.00 300.00 500.00 100.00",
          "A2 Lathe 0.00 % 0.00 % 0 50.00 50.00 0.00 0.00",
          "Grand Total ( 2 records ) 950.00 350.00 500.00 100.00"}},
        {"RptExpAssetNBVOC", book, "For NBV less than or equal to : 100.00 Report As At: 31/03/2025 Original Currency : USD",
         {"Asset # Description Type Cat Loc PurDate Rate Mtd Qty Cost CurrMthDepn YtdDepn PriorYrDepn NetBookValue",
          "A1 Office Desk FU 15/01/2020 10.00 % S 1 333.33 2.50 33.33 266.67 33.33",
          "A3 Printer 0.00 % 0 0.00 0.00 0.00 0.00 0.00",
          "Grand Total : ( 2 records ) 333.33 2.50 33.33 266.67 33.33"}},
        {"RptExpAssetWDVOC", tax, "For WDV less than or equal to : 100.00 Report As At: 31/03/2025 Original Currency : USD",
         {"Asset # Description Type Cat Loc CostCtr PurDate I.A. A.A. Qty Cost YtdCA PriorYrCA WrittenDownValue",
          "A1 Office Desk FU 15/01/2020 20.00 % 14.00 % 1 300.00 100.00 166.67 33.33",
          "A2 Lathe 0.00 % 0.00 % 0 50.00 50.00 0.00 0.00",
          "A3 Printer 0.00 % 0.00 % 0 0.00 0.00 0.00 0.00",
          "Grand Total ( 3 records ) 350.00 150.00 166.67 33.33"}},
    };
    ASSERT_EQ(cases.size(), expiredReports().size());
    expectListings(cases, " Date Printed: ");
}

TEST_F(ExpiredTest, NoAssetUnderTheLimitStillPrintsTheTotalsButNoOpenAssetPrintsNothing) {
    fill();
    globals().NBVAmt = Decimal::parse("-5.01");
    const std::vector<std::string> lines = run("RptExpAssetNBV");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[4], "Grand Total : ( 0 records ) 0.00 0.00 0.00 0.00 0.00");

    common::test::Adder asset("Asset");
    ASSERT_TRUE(asset.table().setPhysical());
    while (asset.table().next()) {
        asset.table().rec()["ASS:Status"] = "D";
        ASSERT_TRUE(asset.table().put());
    }
    expectNoRecords(expiredReports());
}

TEST_F(ExpiredTest, TheBoxChoosesTheOriginalCurrencyListingNamedAfterItsTwin) {
    EXPECT_EQ(expiredReportFor(false, "N"), "RptExpAssetNBV");
    EXPECT_EQ(expiredReportFor(true, "N"), "RptExpAssetWDV");
    EXPECT_EQ(expiredReportFor(false, "Y"), "RptExpAssetNBVOC");
    EXPECT_EQ(expiredReportFor(true, "Y"), "RptExpAssetWDVOC");

    fill();
    // Named after its home-currency twin in the PDF, kept under its own name.
    expectFiles("RptExpAssetWDVOC", "RptExpAssetWDV", "Original Currency : USD", "//NetWrittenDownValue_2", "33.33");
    const auto pdf = dir.path() / "RptExpAssetWDVOC.pdf";
    const std::string info = common::test::words(common::test::runTool("pdfinfo '" + pdf.string() + "'").out);
    EXPECT_NE(info.find("Page size: 841.9 x 595.3"), std::string::npos) << info;  // landscape A4
}

// Each member writes the fields and variables its description names (the
// sums of the grand total and its count named, as the tag rule names a
// second control on a field, after the field with ":2"), and the captions
// of its heading, columns and grand total.
TEST_F(ExpiredTest, EveryMemberWritesTheFieldsAndCaptionsOfItsDescription) {
    using Names = std::vector<std::string>;
    fill();
    auto withSums = [](Names fields, const Names& sums) {
        for (const std::string& s : sums) fields.push_back(s + ":2");
        fields.insert(fields.end(), {"ASS:AssetNo:2", "ReportPageNumber"});
        return fields;
    };
    const Names page = {"VarCoName", "VarClosingDate", "VarTodayDate", "ASS:AssetNo", "ASS:Description",
                        "ASS:Type",  "ASS:Category",   "ASS:Location", "VarPurDate"};
    auto book = [&](const Names& amounts, bool original) {
        Names f = page;
        f.insert(f.end(), {"NBVAmt", "ASS:DepRate", "ASS:DepMtd", "ASS:Quantity"});
        if (original) f.push_back("GLO:OrigCurrency");
        f.insert(f.end(), amounts.begin(), amounts.end());
        return withSums(f, amounts);
    };
    auto tax = [&](const Names& amounts, bool original) {
        Names f = page;
        f.insert(f.end(), {"WDVAmt", "ASS:CostCtr", "ASS:InitRate", "ASS:CARate", "ASS:Quantity"});
        if (original) f.push_back("GLO:OrigCurrency");
        f.insert(f.end(), amounts.begin(), amounts.end());
        return withSums(f, amounts);
    };
    auto captions = [](bool byTax, bool original) {
        Names c = {byTax ? "Expired Asset Listing For Taxation" : "Expired Asset Listing For Book Depreciation",
                   byTax ? "For WDV less than or equal to :" : "For NBV less than or equal to :",
                   "Report As At:", "Date Printed:", "Asset #", "Description", "Type", "Cat", "Loc", "PurDate",
                   "Qty", "Cost", byTax ? "Grand Total" : "Grand Total :", "(", "records )"};
        const Names own = byTax ? Names{"CostCtr", "I.A.", "%", "A.A.", "%", "YtdCA", "PriorYrCA", "WrittenDownValue"}
                                : Names{"Rate", "%", "Mtd", "CurrMthDepn", "YtdDepn", "PriorYrDepn", "NetBookValue"};
        c.insert(c.end(), own.begin(), own.end());
        if (original) c.push_back("Original Currency :");
        return c;
    };
    const std::vector<NamedElements> cases = {
        {"RptExpAssetNBV", book({"ASS:PurPrice", "ASS:DepMth", "ASS:DepYtd", "ASS:DepPrior", "NetBookValue"}, false),
         captions(false, false)},
        {"RptExpAssetWDV", tax({"ASS:TaxValue", "ASS:CAYtd", "ASS:CAPrior", "NetWrittenDownValue"}, false),
         captions(true, false)},
        {"RptExpAssetNBVOC",
         book({"ASS:PurPriceOC", "ASSDepMthOC", "ASSDepYtdOC", "ASSDepPriorOC", "NetBookValue"}, true),
         captions(false, true)},
        {"RptExpAssetWDVOC", tax({"ASSTaxValueOC", "ASSCAYtdOC", "ASSCAPriorOC", "NetWrittenDownValue"}, true),
         captions(true, true)},
    };
    expectFieldsAndCaptions(cases);
}

// Over several landscape pages of assets with amounts as wide as their
// columns, every member keeps its lines on the sheet and clear of the page
// number at its foot, and prints its grand total whole.
TEST_F(ExpiredTest, EveryMemberKeepsItsLinesAboveThePageFooterOverSeveralPages) {
    constexpr int kAssets = 70;
    {
        common::test::Adder asset("Asset");
        for (int i = 0; i < kAssets; ++i)
            asset.add({{"ASS:AssetNo", "A" + std::to_string(100 + i)}, {"ASS:Description", "Expired Asset"},
                       {"ASS:Status", "O"}, {"ASS:PurPrice", "99999999.99"}, {"ASS:DepMth", "999999.99"},
                       {"ASS:DepYtd", "999999.99"}, {"ASS:DepPrior", "10000000"}, {"ASS:TaxValue", "99999999.99"},
                       {"ASS:CAYtd", "10000000"}, {"ASS:CAPrior", "10000000"}, {"ASS:PurPriceOC", "99999999.99"},
                       {"ASS:EXRATE", "1"}});
    }
    globals().NBVAmt = globals().WDVAmt = Decimal::parse("90000000");
    for (const ExpiredMember& m : expiredReports()) {
        SCOPED_TRACE(m.procedure);
        const std::vector<std::string> lines = run(m.procedure);
        ASSERT_TRUE(previewer->pages);
        const report::Document& doc = *previewer->pages;
        EXPECT_GE(doc.pages.size(), 3u);
        EXPECT_EQ(common::test::textClashes(doc), std::vector<std::string>{});
        std::vector<std::string> offTheSheet;
        for (const report::Page& page : doc.pages)
            for (const report::Item& item : page.items)
                if (const auto* t = std::get_if<report::TextItem>(&item); t && t->y + t->height > page.height)
                    offTheSheet.push_back(std::string(page.textOf(*t)));
        EXPECT_EQ(offTheSheet, std::vector<std::string>{});
        const std::string grandTotal = m.tax ? "Grand Total ( 70 records ) 6,999,999,999.30 700,000,000.00"
                                             : "Grand Total : ( 70 records ) 6,999,999,999.30 69,999,999.30";
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].substr(0, grandTotal.size()), grandTotal);
    }
}

TEST_F(ExpiredTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    fill();
    expectEveryTextInsideItsBoxOverEveryRange(expiredReports());
}

// The widest asset number, all wide letters (from the highest, an open
// asset like A1), on the lines too: it is cut only where its box is narrower
// than it, at the places the places test holds.
TEST_F(ExpiredTest, EveryMemberPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    fill();
    add("Asset", {{"ASS:AssetNo", "A9"}, {"ASS:Description", "Office Desk"}, {"ASS:Status", "O"},
                  {"ASS:PurPrice", "1000"}, {"ASS:DepYtd", "100"}, {"ASS:DepPrior", "800"}, {"ASS:TaxValue", "900"},
                  {"ASS:CAYtd", "300"}, {"ASS:CAPrior", "500"}, {"ASS:PurPriceOC", "333.33"}, {"ASS:EXRATE", "3"}});
    expectTheWidestCodesWhereTheirBoxesHoldThemOverEveryRange(expiredReports());
}

// The listings' columns are their own (only their order is given): each
// code column holds the widest code of its field, all wide letters; the
// one value left cut is the asset number, whose sixteen wide letters the
// full landscape line has no room for before the description.
TEST_F(ExpiredTest, TheCodeColumnsPrintTheWidestCodesWhole) {
    fill();
    add("Asset", {{"ASS:AssetNo", "A9"}, {"ASS:Description", "Office Desk"}, {"ASS:Status", "O"},
                  {"ASS:Type", "OF"}, {"ASS:Category", "DESK"}, {"ASS:Location", "FLOOR1"}, {"ASS:CostCtr", "ADMIN"},
                  {"ASS:PurPrice", "1000"}, {"ASS:DepYtd", "100"}, {"ASS:DepPrior", "800"}, {"ASS:TaxValue", "900"},
                  {"ASS:CAYtd", "300"}, {"ASS:CAPrior", "500"}, {"ASS:PurPriceOC", "333.33"}, {"ASS:EXRATE", "3"}});
    common::test::renameTheHighestCodeOfEachField();
    expectTheWidestCodesWhole(
        expiredReports(), [](const ExpiredMember& m) { return common::reportCatalog().run(std::string(m.procedure)); },
        [] { return std::vector<std::string>{}; }, {{"", "ASS:AssetNo"}});
}

// With every open asset under the limits, each member prints the sample
// register's codes and dates whole, as they stand and filled to their width.
TEST_F(ExpiredTest, EveryMemberPrintsEveryValueWholeOnTheSampleRegister) {
    globals().NBVAmt = globals().WDVAmt = Decimal::parse("999999999999");
    expectEveryValueWhole(expiredReports(),
                          [](const ExpiredMember& m) { return common::reportCatalog().run(std::string(m.procedure)); });
}

// The company table emptied after the window read its record:
// the run's own read of it stops the program, which ends; nothing is
// printed.
TEST_F(ExpiredTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    fill();
    expectTheCompanyStopEndsTheProgram(dict::Program::Fenwold, "fenwold", "RptExpAssetNBV");
}

}  // namespace
}  // namespace qm::printmenu::test
