// The selection window: its checks with their messages, the vendor lookup
// of a typed code, and the member each print button runs by the
// original-currency box.
#include <gtest/gtest.h>

#include "qm/dict/setup.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "softlistfixture.h"
#include "qm/common/test/windowplaces.h"

namespace qm::softlist::test {
namespace {

using namespace qm::ui;

// Each test starts with a second vendor on file, cleared globals and books kept in MYR; the
// expected screens and totals below rest on these.
class SelectionTest : public SoftwareTest {
protected:
    void SetUp() override {
        // The base comes first, since the vendor row and the settings are added to what it
        // prepares.
        SoftwareTest::SetUp();
        add("Vendor", {{"VEN:VendNo", "V2"}, {"VEN:Name", "Vendor Two"}});
        // The globals outlive a single test, so a range typed in an earlier one would otherwise
        // show up in the entries here.
        globals() = SoftwareGlobals{};
        keepBooksIn("MYR");
        tablesPerThread();
    }
};

// Serves as the key by which the scripts find the window, so it has to equal the window's title
// exactly.
const char* kTitle = "Print Software Listing Report";
const char* kBlank = "All entry fields box must be duly completed. Blank entries are not permitted.";
// The text is matched as the program shows it, including the two spaces after the full stop and
// the one at the end.
const char* kOrder = "Invalid selection.  FROM: field cannot be greater than TO: field ";

// The window at its size with its picture; on the tabs the ranges with
// their lookups (wider on the vendor tab) and the print buttons; beside
// them "E&xit"; the currency under the sheet.
TEST_F(SelectionTest, TheWindowIsDrawnAtItsSizeWithItsControlsAtTheirPlaces) {
    // Rectangles are x, y, width, height. On the vendor tab the entry is 38 wide instead of 33, so
    // it ends at 85 instead of 80 and its lookup button moves from 83 to 87.
    const common::test::WindowPlaces places{187,
                                            162,
                                            {},
                                            "Gradient8.jpg",
                                            {{"?SHEET1", {8, 7, 171, 102}},
                                             {"?MAINSTARTNO", {47, 54, 33, 10}},
                                             {"?MAINENDNO", {47, 70, 33, 10}},
                                             {"?LOOKUPSTART:1", {83, 54, 11, 10}},
                                             {"?LOOKUPEND:1", {83, 70, 11, 10}},
                                             {"?MAINSTARTCOS", {47, 54, 33, 10}},
                                             {"?MAINSTARTVENDORNO", {47, 54, 38, 10}},
                                             {"?MAINENDVENDORNO", {47, 70, 38, 10}},
                                             {"?LOOKUPSTART:7", {87, 54, 11, 10}},
                                             {"?LOOKUPEND:7", {87, 70, 11, 10}},
                                             {"?DETAILED:1", {111, 41, 60, 13}},
                                             {"?SUMMARY:1", {111, 59, 60, 13}},
                                             {"?SUMMARY:7", {111, 59, 60, 13}},
                                             {"?FROMPROMPT", {25, 54, 0, 0}},
                                             {"?TOPROMPT", {25, 70, 0, 0}},
                                             {"?GLO:OC", {25, 95, 0, 0}},
                                             {"?EXIT", {110, 77, 60, 13}},
                                             {"?CURRENCY:PROMPT", {23, 128, 0, 0}},
                                             {"?VARFOREX", {55, 128, 22, 9}},
                                             {"?LOOKUPFOREX", {81, 128, 0, 0}},
                                             {"?FRX:DESC", {95, 129, 0, 0}},
                                             {"?STRINGCURRENCY", {55, 141, 0, 0}}}};
    common::test::expectWindowPlaces(kTitle, Main, places);
}

// The first tab keeps its blank TO value throughout, yet the vendor tab reports its own wrong
// order, V2 before V1, and not a blank. The dates show that days are compared and not text:
// 01/01/2025 is refused as later than 31/12/2024, although as text it would sort first.
TEST_F(SelectionTest, RangesAreCheckedOnThePressedTabOnly) {
    Script s;
    s.window(kTitle)
        .check([](Window& w) {
            EXPECT_FALSE(w.has("?ASSETGRP"));  // this program offers no asset group
            EXPECT_EQ(w.control("?VARFOREX").screen, "MYR");
            EXPECT_EQ(w.control("?STRINGCURRENCY").screen, "Home Currency");
        })
        // The currency lookup opens its own help topic.
        .press("?LOOKUPFOREX")
        .window("Browse Foreign Currencies")
        .check([](Window& w) { EXPECT_EQ(w.def().help, "~BrowseForeignCurrencies"); })
        .press("?CLOSE")
        .closed()
        .in(kTitle)
        .type("?MAINSTARTNO", "A001")
        .press("?DETAILED:1")
        .message("Fields Entry Error", kBlank, Button::Ok)
        .choose("?SHEET1", 7)
        .type("?MAINSTARTVENDORNO", "V2")
        .type("?MAINENDVENDORNO", "V1")
        .press("?SUMMARY:7")
        .message("", kOrder, Button::Ok)
        .choose("?SHEET1", 6)
        .type("?STARTDATE", "01/01/2025")
        .press("?DETAILED:6")
        .message("Fields Entry Error", kBlank, Button::Ok)
        .type("?ENDDATE", "31/12/2024")
        .press("?DETAILED:6")
        .message("", kOrder, Button::Ok)
        .press("?EXIT")
        .closed();
    // The steps above are only recorded; they run here against Main, and an empty result means the
    // script went through.
    EXPECT_EQ(runScript(s, Main), "");
    // Each range was refused, so no listing may have reached the preview.
    EXPECT_EQ(previewer->shown, 0);
}

TEST_F(SelectionTest, AnUnknownVendorOpensTheLookupAndThePickStands) {
    Script s;
    // The script counts tabs from one, so 7 is the vendor tab, matching the suffix in ?SUMMARY:7.
    s.window(kTitle).choose("?SHEET1", 7).type("?MAINSTARTVENDORNO", "V15");
    s.window("Browse Vendor").check([](Window& w) {
        // The lookup offers the whole table and is not narrowed to the code typed.
        EXPECT_EQ(w.control("?BROWSE:1").rows.size(), 2u);  // V1 and V2
    });
    // Nothing moves the highlight first: V15 sorts between V1 and V2, and the pick yields V2.
    s.press("?SELECT:2");
    s.in(kTitle).check([](Window& w) { EXPECT_EQ(w.control("?MAINSTARTVENDORNO").screen, "V2"); });
    s.press("?EXIT").closed();
    EXPECT_EQ(runScript(s, Main), "");
    // The pick replaces the typed V15 in the global as well as on the screen, and it survives
    // leaving the window.
    EXPECT_EQ(globals().MainStartVendorNo, "V2");
}

TEST_F(SelectionTest, TheBoxChoosesTheOriginalCurrencyMemberAndTheWindowKeepsItsValues) {
    struct Case {
        bool original;
        const char* procedure;
    } cases[] = {{true, "SumSoftwareVendorOCRpt"}, {false, "SumSoftwareVendorRpt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        // Main runs twice within this test, so the services are set again before each run.
        useServices();
        Script s;
        s.window(kTitle).choose("?SHEET1", 7).type("?MAINSTARTVENDORNO", "V1").type("?MAINENDVENDORNO", "V2");
        if (c.original) s.press("?GLO:OC");
        // The check runs once the listing is done and control is back in the window. The rate's
        // description is hidden just when the box is ticked.
        s.press("?SUMMARY:7").check([&](Window& w) {
            EXPECT_EQ(w.control("?MAINENDVENDORNO").screen, "V2");
            EXPECT_EQ(!w.visibleNow("?FRX:DESC"), c.original);
        });
        s.press("?EXIT").closed();
        // Clears what the previous round left, the ticked box included, before the recorded script
        // runs; otherwise the second case could start with the first one's choice.
        globals() = SoftwareGlobals{};
        EXPECT_EQ(runScript(s, Main), "");
        EXPECT_EQ(shownReport(), c.procedure);
        // The home currency is read for both; only the chosen-rate listing prints it.
        EXPECT_EQ(globals().GloForexCode, "MYR");
        // Both cases count three records for V1 to V2: the currency form changes how amounts are
        // shown, not which records are listed.
        EXPECT_EQ(after(allLines(), "Grand Total", 1), std::vector<std::string>{"No. of Records : 3"});
    }
}

}  // namespace
}  // namespace qm::softlist::test
