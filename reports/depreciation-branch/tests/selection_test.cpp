// lumbrel's selection window: the dates it fixes when it opens, its checks
// with their messages, the currency refused before a schedule runs, and the
// schedule each print button runs by the original-currency box and the
// asset group.
#include <gtest/gtest.h>

#include "fadepnfixture.h"
#include "qm/common/test/windowplaces.h"
#include "qm/common/reportfamily.h"
#include "qm/lumbrel/lumbrel.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace qm::lumbrel::test {
namespace {

using namespace qm::ui;
using fadepn::globals;

class SelectionTest : public fadepn::test::SelectionWindowTest {
protected:
    SelectionTest() : SelectionWindowTest(dict::Program::Lumbrel) {}
};

const char* kMain = "Print Fixed Asset Schedule By Branch";
const char* kOrder = "Invalid selection.  FROM: field cannot be greater than TO: field ";
const char* kBlank = "Please complete all fields before clicking the Print Report button";

// The window at its size with its controls at their places and their icons.
TEST_F(SelectionTest, TheWindowIsDrawnAtItsSizeWithItsIcons) {
    keepBooksIn("MYR");
    common::test::expectWindowPlaces(kMain, Main, fadepn::test::selectionWindowPlaces("?MAINSTARTBRA", "?MAINENDBRA"));
}

TEST_F(SelectionTest, TheWindowChecksTheRangeAndPrintsOneBranch) {
    keepBooksIn("MYR");
    Script s;
    s.window(kMain)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?VARFOREX").screen, "MYR");
            EXPECT_EQ(w.control("?STRINGCURRENCY").screen, "Home Currency");
            EXPECT_TRUE(w.enabledNow("?GLO:OC"));
            EXPECT_TRUE(w.control("?MAINSTARTBRA").tip.empty());
        })
        .type("?MAINSTARTBRA", "BR2")
        .press("?DETAILED:1")
        .message("Fields Entry Error", kBlank, Button::Ok)
        .type("?MAINENDBRA", "BR1")
        .press("?SUMMARY:1")
        .message("", kOrder, Button::Ok)
        .type("?MAINSTARTBRA", "BR1")
        .press("?DETAILED:1")
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
    // Periods 1 to 5 closed: as at period 5's month end, in the year from
    // the day after period 12's month end a year earlier.
    EXPECT_EQ(globals().GloClosingDate, dayNumber(2024, 5, 31));
    EXPECT_EQ(globals().VarYearStart, dayNumber(2024, 1, 1));
    EXPECT_EQ(globals().GloForexCode, "MYR");
    EXPECT_EQ(shownReport(), "DetFAScheDepnRpt");
    const auto lines = allLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines[2].starts_with("Print From : BR1 to BR1 Report As At: 31/05/2024 Currency : MYR @ 1.0000000000"))
        << lines[2];
    EXPECT_TRUE(hasLine(lines, "Grand Total : ( 3 records ) 16,000.00 6,000.00 8,000.00 14,000.00 7,000.00 2,700.00 "
                               "4,800.00 4,900.00 9,100.00"));
}

TEST_F(SelectionTest, TheButtonTheBoxAndTheGroupRunTheirSchedule) {
    keepBooksIn("MYR");
    pressEachPrintButton(
        kMain, Main, {"?MAINSTARTBRA", "BR1"}, {"?MAINENDBRA", "BR2"},
        {
            {true, false, 1, "DetFAScheDepnRpt"},     {false, false, 1, "SumFAScheDepnRpt"},
            {true, false, 3, "DetFAScheDepnRptGrp"},  {false, false, 2, "SumFAScheDepnRptGrp"},
            {true, true, 1, "DetFAScheDepnOCRpt"},    {true, true, 2, "DetFAScheDepnOCRptGrp"},
            {false, true, 1, "SumFAScheDepnOCRpt"},   {false, true, 3, "SumFAScheDepnOCRptGrp"},
        },
        [](Window& w, const fadepn::test::PrintCase& c) {
            // Ticked, the box hides the currency and disables its entry.
            EXPECT_EQ(!w.visibleNow("?FRX:DESC"), c.original);
            EXPECT_EQ(!w.enabledNow("?VARFOREX"), c.original);
        },
        // The chosen currency is taken whatever the box says.
        [](const fadepn::test::PrintCase&) { EXPECT_EQ(globals().GloForexCode, "MYR"); });
}

TEST_F(SelectionTest, WithoutAnOriginalCurrencyTheBoxIsDisabled) {
    Script s;
    s.window(kMain).check([](Window& w) { EXPECT_FALSE(w.enabledNow("?GLO:OC")); }).press("?EXIT").closed();
    EXPECT_EQ(runScript(s, Main), "");
}

TEST_F(SelectionTest, WithoutPeriodsOrAHomeCurrencyTheWindowStillOpensAndRefusesTheBlankCurrency) {
    // The walks for the as-at date and the home currency end at the end of
    // their tables: nothing is found, nothing hangs.
    for (const char* label : {"Period", "Forex"}) {
        common::test::Adder t(label);
        ASSERT_TRUE(t.table().setPhysical());
        while (t.table().next()) ASSERT_TRUE(t.table().erase());
    }
    globals().GloClosingDate = globals().VarYearStart = 1;
    Script s;
    s.window(kMain)
        .check([](Window& w) { EXPECT_EQ(w.control("?VARFOREX").screen, ""); })
        .type("?MAINSTARTBRA", "BR1")
        .type("?MAINENDBRA", "BR2")
        .press("?DETAILED:1")
        .message("Currency Error", "Please enter the currency in which the report is to be printed.", Button::Ok)
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
    EXPECT_EQ(globals().GloClosingDate, 0);
    EXPECT_EQ(globals().VarYearStart, 0);
    EXPECT_EQ(previewer->shown, 0);
}

TEST_F(SelectionTest, AnUnknownOrBlankCurrencyIsRefusedAndNothingRuns) {
    fadepn::ScheduleGlobals& g = globals();
    g.MainStartBra = "BR1", g.MainEndBra = "BR2";
    struct Case {
        const char *currency, *text;
    } cases[] = {
        {"EUR", "The currency EUR is not in the currency table."},
        {"", "Please enter the currency in which the report is to be printed."},
    };
    for (const Case& c : cases) {
        shown.clear();
        useServices();
        EXPECT_EQ(fadepn::printPressed(dict::Program::Lumbrel, fadepn::Kind::Detailed, c.currency),
                  common::PrintOutcome::CurrencyRefused);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Currency Error");
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(previewer->shown, 0);
    }
}

}  // namespace
}  // namespace qm::lumbrel::test
