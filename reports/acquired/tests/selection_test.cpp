// The selection window: the checks of a print button with their messages
// and their order, the currency it refuses, and the member it runs; the
// window itself with its purchase dates, acquisition methods and tabs.
#include <gtest/gtest.h>

#include <functional>

#include "acquiredfixture.h"
#include "qm/common/test/windowplaces.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace qm::acquired::test {
namespace {

using namespace qm::ui;
using common::PrintOutcome;
using common::SortTab;

constexpr const char* kInvalid = "Invalid selection.  FROM: field cannot be greater than TO: field ";
constexpr const char* kComplete = "Please complete all fields before clicking the Print Report button ";

TEST_F(AcquiredTest, APrintButtonRefusesInvertedRangesFirstThenBlankOnesThenTheCurrency) {
    struct Case {
        const char* name;
        SortTab tab;
        std::function<void(AcquiredGlobals&)> change;
        const char* currency;
        PrintOutcome outcome;
        const char *title, *text;  // the message shown ("" none)
        const char* report;        // the report run ("" none)
        bool listsNothing = false;
    } cases[] = {
        {"FROM blank", SortTab::AssetNo, [](AcquiredGlobals& g) { g.MainStartNo = ""; }, "USD",
         PrintOutcome::RangeRefused, "", kComplete, ""},
        // A filled FROM lies after a blank TO.
        {"TO blank", SortTab::AssetNo, [](AcquiredGlobals& g) { g.MainEndNo = ""; }, "USD",
         PrintOutcome::RangeRefused, "", kInvalid, ""},
        {"codes inverted", SortTab::Type, [](AcquiredGlobals& g) { g.MainStartType = "OF", g.MainEndType = "MV"; },
         "USD", PrintOutcome::RangeRefused, "", kInvalid, ""},
        {"no end date", SortTab::Type, [](AcquiredGlobals& g) { g.EndDate = 0; }, "USD", PrintOutcome::RangeRefused,
         "", kInvalid, ""},
        {"no dates", SortTab::Type, [](AcquiredGlobals& g) { g.StartDate = g.EndDate = 0; }, "USD",
         PrintOutcome::RangeRefused, "", kComplete, ""},
        {"dates inverted", SortTab::Category,
         [](AcquiredGlobals& g) { g.StartDate = g.EndDate + 1; }, "USD", PrintOutcome::RangeRefused, "", kInvalid,
         ""},
        // Methods PU to HP are not refused: the report lists no asset.
        {"methods inverted", SortTab::Branch, [](AcquiredGlobals& g) { g.MainStartAcq = "PU", g.MainEndAcq = "HP"; },
         "USD", PrintOutcome::Done, "", "", "AssetPurchaseBranchRpt", true},
        {"method blank", SortTab::Branch, [](AcquiredGlobals& g) { g.MainEndAcq = ""; }, "USD",
         PrintOutcome::RangeRefused, "", kComplete, ""},
        // The inverted test comes before the blank one.
        {"blank dates, inverted codes", SortTab::Location,
         [](AcquiredGlobals& g) { g.StartDate = g.EndDate = 0, g.MainStartLoc = "L9", g.MainEndLoc = "L1"; }, "USD",
         PrintOutcome::RangeRefused, "", kInvalid, ""},
        {"unknown currency", SortTab::Location, [](AcquiredGlobals&) {}, "EUR", PrintOutcome::CurrencyRefused,
         "Currency Error", "The currency EUR is not in the currency table.", ""},
        // By cost centre one group prints at the chosen rate even with the
        // original-currency box ticked, so it needs a currency.
        {"cost centre, one group, box ticked", SortTab::CostCenter,
         [](AcquiredGlobals& g) { g.OC = "Y", g.AssetGrp = "P"; }, "", PrintOutcome::CurrencyRefused,
         "Currency Error", "Please enter the currency in which the report is to be printed.", ""},
        {"cost centre, all groups, box ticked", SortTab::CostCenter,
         [](AcquiredGlobals& g) { g.OC = "Y", g.AssetGrp = "A"; }, "", PrintOutcome::Done, "", "",
         "AssetPurchaseCostOCRpt"},
        {"asset numbers, one group", SortTab::AssetNo, [](AcquiredGlobals& g) { g.AssetGrp = "M"; }, "USD",
         PrintOutcome::Done, "", "", "AssetPurchaseAssetNoRptGrp", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wholeRegister();
        globals().GloForexCode = "old";
        globals().AssetGrp = "A";
        c.change(globals());
        useServices();
        shown.clear();
        EXPECT_EQ(printPressed(c.tab, c.currency), c.outcome);
        if (*c.text) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, c.title);
            EXPECT_EQ(shown[0].text, c.text);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        // The heading and an empty total, no asset line.
        if (c.listsNothing) {
            for (const std::string& l : allLines()) EXPECT_NE(l.rfind("A0", 0), 0u) << l;
        }
        EXPECT_EQ(shownReport(), c.report);
        // A refused request keeps the currency of the last report.
        EXPECT_EQ(globals().GloForexCode, c.outcome == PrintOutcome::Done ? c.currency : "old");
    }
}

// The window at its size, the tabs' entries and buttons at the right, the
// purchase dates and the acquisition methods in their panels on the left,
// the currency below them.
TEST_F(AcquiredTest, TheWindowIsDrawnAtItsSizeWithItsControlsAtTheirPlaces) {
    keepBooksIn("MYR");
    tablesPerThread();
    globals() = AcquiredGlobals{};
    const common::test::WindowPlaces places{287,
                                            192,
                                            "WPrintera32.ico",
                                            "Gradient8.jpg",
                                            {{"?SHAREDPANEL:1", {19, 32, 0, 0}},
                                             {"?SHAREDPANEL:2", {19, 90, 0, 0}},
                                             {"?STARTDATE", {47, 44, 0, 0}},
                                             {"?ENDDATE", {47, 62, 0, 0}},
                                             {"?MAINSTARTACQ", {47, 97, 33, 10}},
                                             {"?MAINENDACQ", {139, 97, 33, 10}},
                                             {"?VARFOREX", {69, 148, 26, 9}},
                                             {"?FRX:DESC", {112, 149, 0, 0}},
                                             {"?STRINGCURRENCY", {69, 160, 0, 0}},
                                             {"?MAINSTARTNO", {139, 44, 33, 10}},
                                             {"?MAINENDNO", {139, 62, 33, 10}},
                                             {"?MAINSTARTCOS", {139, 44, 33, 10}},
                                             {"?PRINT:1", {207, 32, 58, 13}},
                                             {"?PRINT:6", {207, 32, 58, 13}},
                                             {"?EXIT", {207, 54, 58, 13}}}};
    common::test::expectWindowPlaces("Print Acquired Assets Report", Main, places);
}

TEST_F(AcquiredTest, TheWindowTakesTheDatesAndMethodsBesideTheTabsAndPrintsTheTabsReport) {
    keepBooksIn("MYR");
    tablesPerThread();
    globals() = AcquiredGlobals{};
    Script s;
    s.window("Print Acquired Assets Report").check([](Window& w) {
        EXPECT_EQ(w.control("?VARFOREX").screen, "MYR");  // the home currency
        EXPECT_EQ(w.control("?STRINGCURRENCY").screen, "Home Currency");
        EXPECT_TRUE(w.enabledNow("?GLO:OC"));
        EXPECT_EQ(w.control("?STARTDATE").tip,
                  "Enter up to a maximum of 16 alpha-numeric\ncharacters or click the right button to open\na list "
                  "for selection");
    });
    s.type("?STARTDATE", "01/01/2024").type("?ENDDATE", "30/06/2024").type("?MAINSTARTACQ", "HP");
    // The TO lookup opens on the last method; its pick fills the entry.
    s.press("?LOOKUPEND:S2").window("Browse Acquisition Method").press("?SELECT:2").closed();
    // The currency lookup opens its own help topic; leaving it keeps the entry.
    s.in("Print Acquired Assets Report").press("?LOOKUPFOREX").window("Browse Foreign Currencies").check([](Window& w) {
        EXPECT_EQ(w.def().help, "~BrowseForeignCurrencies");
    });
    s.press("?CLOSE").closed();
    s.in("Print Acquired Assets Report").choose("?SHEET1", 5).type("?MAINSTARTLOC", "L1").type("?MAINENDLOC", "L1");
    s.type("?VARFOREX", "USD").press("?PRINT:5").check([](Window& w) {
        EXPECT_EQ(w.control("?MAINENDACQ").screen, "PU");
        EXPECT_EQ(w.control("?STRINGCURRENCY").screen, "Non Home Currency");
    });
    s.close().closed();
    EXPECT_EQ(runScript(s, Main), "");
    EXPECT_EQ(shownReport(), "AssetPurchaseLocRpt");
    const auto lines = allLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Print From : L1 to L1");
    EXPECT_EQ(lines[3], "Period : 01/01/2024 to 30/06/2024 Currency : USD @ 3.0000000000 Acqn Method : HP to PU");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "2 records 300.00 310.00 -10.00"), lines.end());
}

TEST_F(AcquiredTest, AMethodNotInTheTableOpensItsLookupAndCancellingKeepsTheEntry) {
    tablesPerThread();
    globals() = AcquiredGlobals{};
    Script s;
    s.window("Print Acquired Assets Report")
        .check([](Window& w) { EXPECT_FALSE(w.enabledNow("?GLO:OC")); })  // no home currency code
        .type("?MAINSTARTACQ", "XX")
        .window("Browse Acquisition Method")
        .press("?CLOSE")
        .closed()
        .in("Print Acquired Assets Report")
        .check([](Window& w) { EXPECT_EQ(w.control("?MAINSTARTACQ").screen, "XX"); })
        .close()
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
}

}  // namespace
}  // namespace qm::acquired::test
