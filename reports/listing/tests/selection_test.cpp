// The selection window: its checks with their messages, and the member each
// print button runs by the original-currency box and the asset group.
#include <gtest/gtest.h>

#include "listingfixture.h"
#include "qm/common/test/windowplaces.h"
#include "qm/dict/setup.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace qm::listing::test {
namespace {

using namespace qm::ui;

// Drives the listing selection window by script and checks which report its print buttons run and
// what that report prints. Two of the tests only compare the window's controls, places and icons
// with fixed tables. In the others a script is built first and played when runScript is given it
// together with Main, so the lambdas inside a script run later than the lines around them. The
// selection lives in shared globals, which is why it is put back to its defaults before a test and
// again before each case.
class SelectionTest : public ListingTest {
protected:
    // The base set-up comes first, then the selection is replaced whole, so no test opens on the
    // ranges, box or group the one before it left. MYR is the code the currency box is later
    // expected to show.
    void SetUp() override {
        ListingTest::SetUp();
        globals() = ListingGlobals{};
        keepBooksIn("MYR");
        tablesPerThread();
    }
};

const char* kBlank = "Please complete all fields before clicking the Print Report button";
const char* kOrder = "Invalid selection.  FROM: field cannot be greater than TO: field ";

// Only the detailed report buttons of the index code and sub object tabs show the date
// formats; no other button does.
TEST_F(SelectionTest, TheIndexCodeAndSubObjectButtonsShowTheDateFormats) {
    // The whole list is compared, so a further button with the tip fails the test just as a
    // missing one does.
    EXPECT_EQ(common::test::dateFormatTipped("Print Asset Listing Report", Main),
              (std::vector<std::string>{"?DETAILED:8", "?DETAILED:9"}));
}

// The window at its size with its icon and picture; the ranges, the print
// buttons with their icons and "E&xit" at their places on the tabs; the
// options under them.
TEST_F(SelectionTest, TheWindowIsDrawnAtItsSizeWithItsControlsAtTheirPlaces) {
    // The buttons of tabs 1 and 9 are given the same rectangles. With "?EXIT" they stand 18 apart,
    // at 41, 59 and 77, and each is 13 high, which leaves a gap of 5.
    const common::test::WindowPlaces places{187,
                                            166,
                                            "WPrintera32.ico",
                                            "Gradient8.jpg",
                                            {{"?SHEET1", {7, 7, 171, 101}},
                                             {"?MAINSTARTNO", {46, 54, 0, 0}},
                                             {"?MAINENDNO", {46, 70, 0, 0}},
                                             {"?MAINSTARTSUB", {46, 54, 0, 0}},
                                             {"?STARTDATE", {46, 54, 0, 0}},
                                             {"?ENDDATE", {46, 70, 0, 0}},
                                             {"?LOOKUPSTART:1", {}, "JOpenFolder32.ico"},
                                             {"?LOOKUPEND:9", {}, "JOpenFolder32.ico"},
                                             {"?CALENDAR", {}, "CalenderXpFinal.ico"},
                                             {"?DETAILED:1", {110, 41, 60, 13}, "XPrinter7.ico"},
                                             {"?SUMMARY:1", {110, 59, 60, 13}, "XPrinter2.ico"},
                                             {"?DETAILED:9", {110, 41, 60, 13}, "XPrinter7.ico"},
                                             {"?SUMMARY:9", {110, 59, 60, 13}, "XPrinter2.ico"},
                                             {"?FROMPROMPT", {25, 54, 0, 0}},
                                             {"?TOPROMPT", {25, 70, 0, 0}},
                                             {"?EXIT", {110, 77, 60, 13}, "XCrossXp.ico"},
                                             {"?GLO:OC", {25, 94, 0, 0}},
                                             {"?ASSETGRP:PROMPT", {25, 123, 0, 0}},
                                             {"?CURRENCY:PROMPT", {25, 137, 0, 0}},
                                             {"?FRX:DESC", {108, 138, 0, 0}}}};
    common::test::expectWindowPlaces("Print Asset Listing Report", Main, places);
}

// Each press checks its own tab only: tab 1 is left with an empty TO, yet tab 2 is refused for its
// order and not for a blank. "VE" comes after "TY" as text, and 06/01/2024 is later than
// 05/01/2024 whether the day or the month is read first. A refusal leaves the window open for the
// next step.
TEST_F(SelectionTest, RangesAreCheckedBeforeAnythingRuns) {
    Script s;
    s.window("Print Asset Listing Report")
        .type("?MAINSTARTNO", "A001")
        .press("?DETAILED:1")
        .message("Fields Entry Error", kBlank, Button::Ok)
        .choose("?SHEET1", 2)
        .type("?MAINSTARTTYPE", "VE")
        .type("?MAINENDTYPE", "TY")
        .press("?SUMMARY:2")
        .message("", kOrder, Button::Ok)
        .choose("?SHEET1", 7)
        .type("?STARTDATE", "06/01/2024")
        .type("?ENDDATE", "05/01/2024")
        .press("?DETAILED:7")
        .message("", kOrder, Button::Ok)
        .press("?EXIT")
        .closed();
    const std::string why = runScript(s, Main);
    EXPECT_EQ(why, "");
    // Three presses were refused, so nothing may have reached the preview.
    EXPECT_EQ(previewer->shown, 0);
}

TEST_F(SelectionTest, TheButtonTheBoxAndTheGroupRunTheirMemberAndTheWindowKeepsItsValues) {
    // The four cases cover both states of the box with both kinds of group: the box puts "OC" into
    // the expected name and a single group adds "Grp".
    struct Case {
        bool original;
        int group;  // drop-list entry: 1 All, 3 Prepayment
        const char* procedure;
    } cases[] = {
        {true, 1, "SumAssetListingAssetLocOCRpt"},
        {true, 3, "SumAssetListingAssetLocOCRptGrp"},
        {false, 3, "SumAssetListingAssetLocRptGrp"},
        {false, 1, "SumAssetListingAssetLocRpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        Script s;
        s.window("Print Asset Listing Report").check([](Window& w) {
            EXPECT_EQ(w.control("?VARFOREX").screen, "MYR");  // the home currency
            EXPECT_EQ(w.control("?STRINGCURRENCY").screen, "Home Currency");
        });
        s.choose("?SHEET1", 5).type("?MAINSTARTLOC", "L1").type("?MAINENDLOC", "L1");
        if (c.original) s.press("?GLO:OC");
        // This check is played after the report has run, so it shows that the range, the group and
        // the box outlast a print.
        s.choose("?ASSETGRP", c.group).press("?SUMMARY:5").check([&](Window& w) {
            EXPECT_EQ(w.control("?MAINSTARTLOC").screen, "L1");
            EXPECT_EQ(w.control("?ASSETGRP").choice, c.group);
            EXPECT_EQ(!w.visibleNow("?FRX:DESC"), c.original);
        });
        s.press("?EXIT").closed();
        // Must come before runScript, or the window would open with the box and group of the
        // previous case, and pressing "?GLO:OC" would switch the box off again.
        globals() = ListingGlobals{};
        EXPECT_EQ(runScript(s, Main), "");
        EXPECT_EQ(shownReport(), c.procedure);
    }
}

TEST_F(SelectionTest, AChosenCurrencyMustExistAndHaveARate) {
    // The currency is on file with a rate of 0, so the refusal comes from the rate and not from an
    // unknown code.
    add("Forex", {{"FRX:CODE", "ZZZ"}, {"FRX:DESC", "No rate"}, {"FRX:RATE", "0"}});
    Script s;
    s.window("Print Asset Listing Report")
        .type("?MAINSTARTNO", "A001")
        .type("?MAINENDNO", "A002")
        .type("?VARFOREX", "ZZZ")
        .press("?DETAILED:1")
        .message("Currency Error",
                 "The currency ZZZ has no exchange rate. Enter its rate under Foreign Currencies before printing in it.",
                 Button::Ok)
        .type("?VARFOREX", "USD")
        .press("?DETAILED:1")
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
    EXPECT_EQ(shownReport(), "DetAssetListingAssetNoRpt");
    // A001 and A002 are not typed again after the refusal, so two records in the total also show
    // that the range was kept.
    EXPECT_EQ(after(allLines(), "Grand Total", 2),
              (std::vector<std::string>{"No. of Records : 2", "Purchase Price : 333.33"}));
}

}  // namespace
}  // namespace qm::listing::test
