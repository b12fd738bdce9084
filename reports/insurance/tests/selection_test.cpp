// The selection window: its checks with their messages, the currency it
// refuses, and the member each print button runs by the original-currency
// box and the asset group.
#include <gtest/gtest.h>

#include "insurancefixture.h"
#include "qm/common/test/windowplaces.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace qm::insurance::test {
namespace {

using namespace qm::ui;
using common::test::Adder;

// Runs the selection window `Main` headlessly against the register of the base fixture. Each test
// writes a `Script` of user steps and expected messages, and `runScript` then plays it against the
// window; an empty string back means that it went as written. What a print button ran is read
// afterwards from the previewer and the printed lines.
class SelectionTest : public InsuranceTest {
protected:
    void SetUp() override {
        InsuranceTest::SetUp();
        // The base fixture has just selected the whole register in USD. The window has to start
        // from an empty selection instead, or the typed ranges would not be what is tested.
        globals() = common::SelectionGlobals{};
        dict::handDownToRuntime();
    }
    // The thread hooks are emptied first, while what the base fixture set up still exists.
    void TearDown() override {
        setThreadHooks({}, {});
        InsuranceTest::TearDown();
    }
    // The company keeps its books in this original currency.
    static void originalCurrency(const char* code) {
        // Rewrites the first record of the company table in place, so a company record must
        // already be there. A failed ASSERT leaves only this helper; the calling test goes on.
        Adder company("Company");
        db::Table& t = company.table();
        ASSERT_TRUE(t.setPhysical());
        ASSERT_TRUE(t.next());
        t.rec()["COM:ORIGCURRENCY"] = code;
        ASSERT_TRUE(t.put());
    }
    // The report the preview last showed.
    std::string shownReport() const { return previewer && previewer->shown ? previewer->settingsSection : ""; }
};

// The window at its size; on the tabs the ranges with their lookups (wider
// on the index code and sub object tabs) and the print button; the options
// under the sheet.
TEST_F(SelectionTest, TheWindowIsDrawnAtItsSizeWithItsControlsAtTheirPlaces) {
    // Tabs share one area of the sheet, so "?PRINT:1" and "?PRINT:8" have the same place. The
    // index code and sub object fields are 38 wide instead of 33, which moves their lookup buttons
    // from 81 to 86.
    const common::test::WindowPlaces places{189,
                                            172,
                                            {},
                                            {},
                                            {{"?SHEET1", {7, 7, 178, 101}},
                                             {"?FROMPROMPT", {23, 53, 0, 0}},
                                             {"?MAINSTARTNO", {44, 53, 33, 10}},
                                             {"?LOOKUPSTART:1", {81, 53, 0, 0}},
                                             {"?TOPROMPT", {23, 71, 0, 0}},
                                             {"?MAINENDNO", {44, 71, 33, 10}},
                                             {"?LOOKUPEND:1", {81, 71, 0, 0}},
                                             {"?MAINSTARTCOS", {44, 53, 33, 10}},
                                             {"?MAINSTARTIND", {44, 53, 38, 10}},
                                             {"?LOOKUPSTART:7", {86, 53, 0, 0}},
                                             {"?MAINENDSUB", {44, 71, 38, 10}},
                                             {"?LOOKUPEND:8", {86, 71, 0, 0}},
                                             {"?PRINT:1", {113, 42, 60, 12}},
                                             {"?PRINT:8", {113, 42, 60, 12}},
                                             {"?GLO:OC", {23, 94, 0, 0}},
                                             {"?ASSETGRP:PROMPT", {23, 125, 0, 0}},
                                             {"?ASSETGRP", {65, 125, 60, 9}},
                                             {"?CURRENCY:PROMPT", {23, 138, 0, 0}},
                                             {"?VARFOREX", {65, 138, 22, 9}},
                                             {"?LOOKUPFOREX", {91, 138, 0, 0}},
                                             {"?FRX:DESC", {105, 139, 0, 0}},
                                             {"?STRINGCURRENCY", {65, 151, 0, 0}}}};
    common::test::expectWindowPlaces("Print Insurance Report", Main, places);
}

TEST_F(SelectionTest, RangesAndTheCurrencyAreCheckedBeforeAnythingRuns) {
    // A currency that exists but has a rate of 0, so the refusal comes from the rate and not from
    // an unknown code.
    add("Forex", {{"FRX:CODE", "ZZZ"}, {"FRX:DESC", "No rate"}, {"FRX:RATE", "0"}});
    // Each press gets past the check before it: first the end of the range is empty, then VE
    // stands after TY, then TY to TY is accepted as a range and only the currency is left to
    // refuse.
    Script s;
    s.window("Print Insurance Report")
        .type("?MAINSTARTNO", "A001")
        .press("?PRINT:1")
        .message("Fields Entry Error", "Please complete all fields before clicking the Print Report button",
                 Button::Ok)
        .choose("?SHEET1", 2)
        .type("?MAINSTARTTYPE", "VE")
        .type("?MAINENDTYPE", "TY")
        .press("?PRINT:2")
        .message("", "Invalid selection.  FROM: field cannot be greater than TO: field ", Button::Ok)
        .type("?MAINSTARTTYPE", "TY")
        .type("?MAINENDTYPE", "TY")
        .type("?VARFOREX", "ZZZ")
        .press("?PRINT:2")
        .message("Currency Error",
                 "The currency ZZZ has no exchange rate. Enter its rate under Foreign Currencies before printing in it.",
                 Button::Ok)
        .check([](Window& w) { EXPECT_EQ(w.control("?STRINGCURRENCY").screen, "Non Home Currency"); })
        .close()
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
    // None of the three presses may have reached the preview.
    EXPECT_EQ(previewer->shown, 0);
}

TEST_F(SelectionTest, TheBoxAndTheGroupRunTheirMemberAtTheChosenRate) {
    originalCurrency("MYR");
    // Both cases print only A001: price 1000.00, insured 1000.00, own rate 3.8, original price
    // 500.00. In USD at 3 both sums are 1000 / 3 = 333.33. In the original currency the price is
    // the stored 500.00 and the insured value is 1000 / 3.8 = 263.16, so the typed USD rate plays
    // no part. The date is A001's own last update, as later assets are outside the range.
    struct Case {
        bool original;
        int group;  // drop-list entry: 1 All, 2 Normal
        const char* procedure;
        const char* grand;
    } cases[] = {
        {false, 1, "InsuranceByAssetNoRpt", "Grand Total As At: 10/03/2024 1 records 333.33 333.33"},
        {true, 2, "InsuranceByAssetNoOCRptGrp", "Grand Total As At: 10/03/2024 1 records 500.00 263.16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        Script s;
        s.window("Print Insurance Report").check([](Window& w) {
            // Checked before anything is typed: the window itself offers the home currency, and
            // the box is enabled because the company now has an original currency.
            EXPECT_EQ(w.control("?VARFOREX").screen, "MYR");  // the home currency
            EXPECT_EQ(w.control("?STRINGCURRENCY").screen, "Home Currency");
            EXPECT_TRUE(w.enabledNow("?GLO:OC"));
        });
        s.type("?MAINSTARTNO", "A001").type("?MAINENDNO", "A001").type("?VARFOREX", "USD");
        if (c.original) s.press("?GLO:OC");
        // This check runs after the report, back in the window: the range typed is still there,
        // and the currency's description is hidden exactly when the box is ticked.
        s.choose("?ASSETGRP", c.group).press("?PRINT:1").check([&](Window& w) {
            EXPECT_EQ(w.control("?MAINSTARTNO").screen, "A001");
            EXPECT_EQ(!w.visibleNow("?FRX:DESC"), c.original);
        });
        s.close().closed();
        // The window writes its selection into these globals, so without the reset the second case
        // would start from the range, currency and group of the first.
        globals() = common::SelectionGlobals{};
        EXPECT_EQ(runScript(s, Main), "");
        EXPECT_EQ(shownReport(), c.procedure);
        const auto lines = allLines();
        // The whole line has to match, so the record count, the date and both sums are checked
        // together.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.grand), lines.end());
    }
}

// The counterpart of the test above: `originalCurrency` is not called here, and the box stays
// disabled.
TEST_F(SelectionTest, WithoutAnOriginalCurrencyTheBoxCannotBeTicked) {
    Script s;
    s.window("Print Insurance Report")
        .check([](Window& w) { EXPECT_FALSE(w.enabledNow("?GLO:OC")); })
        .close()
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
}

}  // namespace
}  // namespace qm::insurance::test
