// The depreciation inquiry: an asset's records listed oldest first with the
// totals and net book values that follow from the records alone, the lists
// following the highlighted asset, the two orders with their locators, and
// the chooser.
#include "fixture.h"

using namespace regwtest;
using namespace qm::reg;

namespace {

// The same window is reached directly through InqDepAssetNo and from the button of the chooser
// InqDep.
const std::string kByNumber = "Browse Asset Records By Asset No";

// SetUp adds just the category and type codes. Assets and their records come from fill(), which a
// test calls itself, so that the empty register can be tested with the same fixture.
class DepInquiryWindowTest : public RegisterWindowsTest {
protected:
    void SetUp() override {
        RegisterWindowsTest::SetUp();
        add("Category", {{"CAT:Code", "C1"}, {"CAT:Description", "Computers"}});
        add("Type", {{"TYP:Code", "T1"}, {"TYP:Description", "Hardware"}});
    }
    static void fill() {
        // Balances on the asset record that disagree with its records: the
        // inquiry shows the records' figures.
        asset("AB12", "mmm", "10000.00", "8000.00", "S", "999.00");
        // AB11 is depreciated beyond its price of 500.00 and has no capital allowance records.
        // AB20 has no records of either kind, no method and a tax value of zero, so a net value
        // taken from its tax value would show 0.00 instead of 300.00.
        asset("AB11", "", "500.00", "500.00", "R", "0");
        asset("AB20", "aaa", "300.00", "0", "", "0");
        // February is added before January, so a list in file order would not come out oldest
        // first.
        depn("AB12", 2004, 2, 29, "100.00");
        depn("AB12", 2004, 1, 31, "150.50");
        depn("AB11", 2004, 1, 31, "400.00");
        depn("AB11", 2004, 2, 29, "400.00");
        capAll("AB12", 2004, 1, 31, "2000.00", "500.00");
        capAll("AB12", 2004, 2, 29, "0.00", "500.00");
    }
    // The price is what the net values start from. The tax value and the year-to-date depreciation
    // are there to differ from the expected figures.
    static void asset(const char* no, const char* abbrev, const char* price, const char* tax, const char* method,
                      const char* depYtd) {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:ABBREV", abbrev},
                      {"ASS:Category", "C1"},
                      {"ASS:Type", "T1"},
                      {"ASS:PurPrice", price},
                      {"ASS:TaxValue", tax},
                      {"ASS:DepMtd", method},
                      {"ASS:DepYtd", depYtd},
                      {"ASS:PurDate", day(2003, 12, 1)}});
    }
    static void depn(const char* no, int y, int m, int d, const char* amount) {
        add("Depn", {{"DEP:AssetNo", no}, {"DEP:Date", day(y, m, d)}, {"DEP:Amount", amount}});
    }
    // The initial allowance comes before the annual one here, but the list shows them the other
    // way round: 2000.00 and 500.00 appear as "500.00|2000.00".
    static void capAll(const char* no, int y, int m, int d, const char* initial, const char* annual) {
        add("CapAll", {{"CAP:AssetNo", no}, {"CAP:DATE", day(y, m, d)}, {"CAP:INITIAL", initial}, {"CAP:ANNUAL", annual}});
    }
};

}  // namespace

// The script moves from AB11 to AB12, then AB20 and back to AB12, so that totals carried over from
// the previous asset would show. For AB12 depreciation is 150.50 + 100.00 = 250.50, leaving
// 9,749.50 of 10,000.00.
TEST_F(DepInquiryWindowTest, TheFiguresComeFromTheHighlightedAssetsRecords) {
    fill();
    Script s;
    s.window(kByNumber)
        .check([](Window& w) {
            // Category C1 and type T1 appear as their descriptions, which come from the code
            // records added in SetUp.
            EXPECT_EQ(rowsOf(w), (Lines{"AB11|Asset AB11|Computers|||Hardware||", "AB12|Asset AB12|Computers|||Hardware||",
                                        "AB20|Asset AB20|Computers|||Hardware||"}));
            // More depreciation than the price: a negative net book value.
            EXPECT_EQ(rowsOf(w, "?BROWSE:2"), (Lines{"31/01/2004|400.00", "29/02/2004|400.00"}));
            EXPECT_EQ(shown(w, "?TOTALDEP"), "800.00");
            EXPECT_EQ(shown(w, "?NBVDEP"), "-300.00");
            // This inquiry words method R as "Reducing", while the asset inquiry shows "Reducing
            // Balance" for the same code.
            EXPECT_EQ(shown(w, "?METHOD"), "Reducing");
            EXPECT_EQ(shown(w, "?VARDATEPUR"), "01/12/2003");
            EXPECT_TRUE(rowsOf(w, "?BROWSE:3").empty());
            EXPECT_EQ(shown(w, "?ACCUMCA"), "0.00");
            // With no allowance records, nothing is taken off the price of 500.00.
            EXPECT_EQ(shown(w, "?NBVCA"), "500.00");
        })
        .choose("?BROWSE:1", 2)
        .choose("?SHEET1", 2)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:ASSETNO"), "AB12");
            EXPECT_EQ(rowsOf(w, "?BROWSE:2"), (Lines{"31/01/2004|150.50", "29/02/2004|100.00"}));
            EXPECT_EQ(shown(w, "?TOTALDEP"), "250.50");  // not the 999.00 on the asset record
            EXPECT_EQ(shown(w, "?NBVDEP"), "9,749.50");
            EXPECT_EQ(shown(w, "?METHOD"), "Straight Line");
            EXPECT_EQ(rowsOf(w, "?BROWSE:3"), (Lines{"31/01/2004|500.00|2000.00", "29/02/2004|500.00|0.00"}));
            EXPECT_EQ(shown(w, "?TOTIA"), "2,000.00");
            EXPECT_EQ(shown(w, "?TOTAA"), "1,000.00");
            // The initial and annual totals together: 2,000.00 + 1,000.00. Starting from the tax
            // value of 8,000.00, the net value below would be 5,000.00.
            EXPECT_EQ(shown(w, "?ACCUMCA"), "3,000.00");
            EXPECT_EQ(shown(w, "?NBVCA"), "7,000.00");  // from the price, not the tax value
        })
        // A row of a record list changes none of the figures.
        .choose("?BROWSE:3", 2)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:ASSETNO"), "AB12");
            EXPECT_EQ(shown(w, "?ACCUMCA"), "3,000.00");
        })
        // An asset without records.
        .choose("?BROWSE:1", 3)
        .check([](Window& w) {
            EXPECT_TRUE(rowsOf(w, "?BROWSE:2").empty());
            EXPECT_TRUE(rowsOf(w, "?BROWSE:3").empty());
            EXPECT_EQ(shown(w, "?TOTALDEP"), "0.00");
            EXPECT_EQ(shown(w, "?NBVDEP"), "300.00");
            EXPECT_EQ(shown(w, "?NBVCA"), "300.00");
        })
        // The locator ignores letter case.
        .type("?ASS:ASSETNO:3", "ab12")
        .check([](Window& w) {
            // After AB20 and its zero totals, the locator alone moves the highlight to row 2, and
            // the totals must follow it just as they follow a chosen row.
            EXPECT_EQ(w.control("?BROWSE:1").choice, 2);
            EXPECT_EQ(shown(w, "?TOTAA"), "1,000.00");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, InqDepAssetNo);
}

TEST_F(DepInquiryWindowTest, TheDescriptionOrderPutsBlankAbbreviationsFirstAndDatesFollowTheCompanysFormat) {
    fill();
    // Format B gives month, day and a two-digit year. It is stored before the script starts, in
    // place of the C that the shared fixture sets.
    setCompany("COM:DateFormat", "B");
    Script s;
    s.window("Browse Asset Records By Asset Description")
        .check([](Window& w) {
            // The rows show descriptions but are ordered by abbreviation: blank, "aaa", "mmm".
            // Sorted by the description itself, AB12 would come before AB20.
            EXPECT_EQ(firstCells(w), (Lines{"Asset AB11", "Asset AB20", "Asset AB12"}));
            EXPECT_EQ(rowsOf(w, "?BROWSE:2"), (Lines{"01/31/04|400.00", "02/29/04|400.00"}));
        })
        .type("?ASS:ABBREV", "B")
        .check([](Window& w) {
            // No abbreviation begins with B, so the locator stops at the next one in order, "mmm".
            // The control then shows that abbreviation in place of the typed letter.
            EXPECT_EQ(shown(w, "?ASS:ASSETNO"), "AB12");
            EXPECT_EQ(shown(w, "?ASS:ABBREV"), "mmm");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, InqDepName);
}

// fill() is not called, so no asset is highlighted and the totals have no record to start from.
// They must still read 0.00 and not be blank.
TEST_F(DepInquiryWindowTest, AnEmptyRegisterShowsEmptyListsAndZeroTotals) {
    Script s;
    s.window("View Depreciation Records")
        .press("?BUTTON:ASSET")
        .window(kByNumber)
        .check([](Window& w) {
            EXPECT_TRUE(rowsOf(w).empty());
            EXPECT_TRUE(rowsOf(w, "?BROWSE:2").empty());
            EXPECT_EQ(shown(w, "?TOTALDEP"), "0.00");
            EXPECT_EQ(shown(w, "?ACCUMCA"), "0.00");
        })
        .press("?CLOSE")
        .closed()
        .close()
        .closed();
    EXPECT_SCRIPT_OK(s, InqDep);
}
