// The selection window: the range and tax rate checks with their messages,
// the as-at date, and the member each print button runs.
#include <gtest/gtest.h>

#include "qm/common/taxrate.h"
#include "qm/common/test/windowplaces.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "schedulefixture.h"

namespace qm::deferredtax::test {
namespace {

using namespace qm::ui;
using common::test::Adder;

// Every test starts from fresh globals, a company whose currency is MYR and twelve periods of
// 2024. A period's end is taken as the day before the first of the next month: period 3 gives 1
// April less one, 31 March, and period 12 asks dayNumber for month 13.
class SelectionTest : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        // The globals outlast a run of the window, so values left by an earlier test must be
        // cleared first.
        globals() = DeferredTaxGlobals{};
        Adder company("Company");
        db::Table& t = company.table();
        ASSERT_TRUE(t.setPhysical());
        // The company record has to exist already: it is read, changed and put back. A failed
        // ASSERT here ends SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(t.next());
        t.rec()["COM:ORIGCURRENCY"] = "MYR";
        ASSERT_TRUE(t.put());
        // Periods 1 to 3 closed, 4 open: the schedules are as at period 3's end.
        for (int p = 1; p <= 12; ++p)
            add("Period", {{"PER:PERIOD", std::to_string(p)},
                           {"PER:MONTH", std::to_string(dayNumber(2024, p + 1, 1) - 1)},
                           {"PER:STATUS", p <= 3 ? "C" : "O"}});
        dict::handDownToRuntime();
    }
    void TearDown() override {
        setThreadHooks({}, {});
        ScheduleTest::TearDown();
    }
    // Gives an empty string when there is no previewer or nothing was shown, so a report that
    // never ran fails as a mismatch of names.
    std::string shownReport() const { return previewer && previewer->shown ? previewer->settingsSection : ""; }
};

const char* kBlank = "Please complete all fields before clicking the Print Report button";
// The double space after the full stop and the space at the end belong to the expected text.
const char* kOrder = "Invalid selection.  FROM: field cannot be greater than TO: field ";

// The window at its size with its icon and picture, and the icons of its
// buttons.
TEST_F(SelectionTest, TheWindowIsDrawnAtItsSizeWithItsIcons) {
    const common::test::WindowPlaces places{195,
                                            184,
                                            "WPrintera32.ico",
                                            "Gradient8.jpg",
                                            {{"?LOOKUPSTART:1", {}, "JOpenFolder32.ico"},
                                             {"?LOOKUPEND:7", {}, "JOpenFolder32.ico"},
                                             {"?LOOKUPFOREX", {}, "JOpenFolder32.ico"},
                                             {"?DETAILED:1", {}, "XPrinter7.ico"},
                                             {"?SUMMARY:7", {}, "XPrinter2.ico"},
                                             {"?EXIT", {}, "XCross.ico"}}};
    common::test::expectWindowPlaces("Print Deferred Taxation Schedule", Main, places);
}

TEST_F(SelectionTest, RangesAndTheTaxRateAreCheckedBeforeAnythingRuns) {
    const std::string rate = common::taxRateMessage();
    Script s;
    // Each refusal leaves the window open, so one script can walk through them all. Setting FROM
    // back to T1 makes the range T1 to T1, which passes the order check and leaves the rate as the
    // only error: 100 is just above the top of 99.99, -5 is below zero.
    s.window("Print Deferred Taxation Schedule")
        .type("?MAINSTARTNO", "A001")
        .press("?DETAILED:1")
        .message("Fields Entry Error", kBlank, Button::Ok)
        .choose("?SHEET1", 7)
        .type("?MAINSTARTTAXCAT", "T2")
        .type("?MAINENDTAXCAT", "T1")
        .press("?SUMMARY:7")
        .message("", kOrder, Button::Ok)
        .type("?MAINSTARTTAXCAT", "T1")
        // What is no number the spin box's picture refuses as it is typed.
        .type("?TAXRATE", "abc")
        .message("Entry Error", "Tax Rate: Invalid number \"abc\"", Button::Ok)
        .type("?TAXRATE", "100")
        .press("?DETAILED:7")
        .message("Tax Rate Error", rate, Button::Ok)
        .type("?TAXRATE", "-5")
        .press("?DETAILED:7")
        .message("Tax Rate Error", rate, Button::Ok)
        .press("?EXIT")
        .closed();
    // An empty result means the script ran to its end as written.
    EXPECT_EQ(runScript(s, Main), "");
    EXPECT_EQ(previewer->shown, 0);
}

TEST_F(SelectionTest, ATaxRateTypedAndTheChoicesRunTheirMemberAtThatRate) {
    struct Case {
        bool original;
        int group;  // drop-list entry: 1 All, 2 Normal
        // In each grand total the last amount is the sum of the two before it, as in 305.99 -
        // 210.00 = 95.99. Normal counts one record fewer than All, and the totals differ by
        // -30.01.
        const char *procedure, *grand;
    } cases[] = {
        {false, 1, "SumDTScheAssetNoRpt", "Grand Total : 4 records 200.66 305.99 -210.00 95.99"},
        {false, 2, "SumDTScheAssetNoRptGrp", "Grand Total : 3 records 200.66 336.00 -210.00 126.00"},
        {true, 1, "SumDTScheAssetNoOCRpt", "Grand Total : 4 records 121.33 252.00 -84.00 168.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        Script s;
        // The check runs when the script is played, before anything is typed, so it sees the
        // company's currency and a zero rate.
        s.window("Print Deferred Taxation Schedule").check([](Window& w) {
            EXPECT_EQ(w.control("?VARFOREX").screen, "MYR");
            EXPECT_EQ(w.control("?TAXRATE").screen, "  0.00");  // n-6.2: six wide, two places
        });
        s.check([](Window& w) {
            const Control& rate = w.control("?TAXRATE");
            EXPECT_EQ(rate.kind, ControlKind::Spin);
            EXPECT_EQ(rate.picture, "@n-6.2");
            // 0.00 to 99.99 by steps of 1.00.
            EXPECT_EQ(std::tuple(rate.low, rate.high, rate.step, rate.rangePlaces), std::tuple(0, 9999, 100, 2));
        });
        s.type("?MAINSTARTNO", "A001").type("?MAINENDNO", "A006").type("?TAXRATE", "28").type("?VARFOREX", "USD");
        s.check([](Window& w) { EXPECT_EQ(w.control("?TAXRATE").screen, " 28.00"); });
        if (c.original) s.press("?GLO:OC");
        s.choose("?ASSETGRP", c.group).press("?SUMMARY:1").press("?EXIT").closed();
        // The case before left 28.00 in TaxRate; without this reset the opening check for 0.00
        // would not start from a clear rate.
        globals() = DeferredTaxGlobals{};
        EXPECT_EQ(runScript(s, Main), "");
        EXPECT_EQ(shownReport(), c.procedure);
        EXPECT_EQ(globals().TaxRate, d("28.00"));
        // The end of period 3, the last one closed in SetUp.
        EXPECT_EQ(globals().GloClosingDate, dayNumber(2024, 3, 31));
        const auto lines = allLines();
        // The whole line must match and appear exactly once, so a missing or repeated grand total
        // fails.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.grand), 1) << c.grand;
    }
}

}  // namespace
}  // namespace qm::deferredtax::test
