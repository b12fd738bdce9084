// The selection window: the as-at date it fixes when it opens, its checks
// with their messages, the tax category entries and their lookup with its
// column sizing, and the schedule each print button runs by the
// original-currency box and the asset group.
#include <gtest/gtest.h>

#include <algorithm>

#include "qm/dict/setup.h"
#include "qm/common/test/windowplaces.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "schedulefixture.h"

namespace qm::caschedule::test {
namespace {

using namespace qm::ui;

class SelectionTest : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        globals() = ScheduleGlobals{};
        keepBooksIn("MYR");
        tablesPerThread();
    }
};

const char* kOrder = "Invalid selection.  FROM: field cannot be greater than TO: field ";

// Both report buttons of the index code and sub object tabs show the date
// formats; no other button does.
TEST_F(SelectionTest, TheIndexCodeAndSubObjectButtonsShowTheDateFormats) {
    EXPECT_EQ(common::test::dateFormatTipped("Print Capital Allowance Schedule", Main),
              (std::vector<std::string>{"?DETAILED:7", "?SUMMARY:7", "?DETAILED:8", "?SUMMARY:8"}));
}

// The window at its size with its icon and picture; on the tabs the
// ranges with their lookups (wider on the index code and sub object tabs),
// the print buttons and "E&xit" in Tahoma; the options under them.
TEST_F(SelectionTest, TheWindowIsDrawnAtItsSizeWithItsControlsAtTheirPlaces) {
    const common::test::WindowPlaces places{193,
                                            172,
                                            "WPrintera32.ico",
                                            "Gradient8.jpg",
                                            {{"?SHEET1", {7, 7, 178, 103}},
                                             {"?TOPROMPT", {23, 71, 0, 0}},
                                             {"?FROMPROMPT", {23, 53, 0, 0}},
                                             {"?EXIT", {110, 76, 65, 13}, "XCrossXp.ico", "Tahoma"},
                                             {"?MAINSTARTNO", {44, 53, 33, 10}},
                                             {"?MAINENDNO", {44, 71, 33, 10}},
                                             {"?LOOKUPSTART:1", {81, 53, 11, 10}, "JOpenFolder32.ico"},
                                             {"?LOOKUPEND:1", {81, 71, 11, 10}, "JOpenFolder32.ico"},
                                             {"?MAINSTARTTAXCAT", {44, 53, 33, 10}},
                                             {"?MAINSTARTIND", {44, 53, 38, 10}},
                                             {"?MAINENDIND", {44, 71, 38, 10}},
                                             {"?LOOKUPSTART:7", {86, 53, 11, 10}},
                                             {"?LOOKUPEND:8", {86, 71, 11, 10}},
                                             {"?DETAILED:1", {110, 40, 65, 13}, "XPrinter7.ico", "Tahoma"},
                                             {"?SUMMARY:1", {110, 58, 65, 13}, "XPrinter2.ico", "Tahoma"},
                                             {"?SUMMARY:9", {110, 58, 65, 13}, "XPrinter2.ico", "Tahoma"},
                                             {"?GLO:OC", {23, 95, 0, 0}},
                                             {"?ASSETGRP:PROMPT", {23, 126, 0, 0}},
                                             {"?ASSETGRP", {65, 126, 0, 0}},
                                             {"?CURRENCY:PROMPT", {23, 139, 0, 0}},
                                             {"?VARFOREX", {65, 139, 0, 0}},
                                             {"?LOOKUPFOREX", {91, 139, 0, 0}},
                                             {"?FRX:DESC", {105, 140, 0, 0}},
                                             {"?STRINGCURRENCY", {65, 152, 0, 0}}}};
    common::test::expectWindowPlaces("Print Capital Allowance Schedule", Main, places);
}

// On the Tax Category tab the FROM lookup button comes before the FROM
// entry in the window's order; on the others after the entries.
TEST_F(SelectionTest, TheTaxCategoryTabsFromLookupComesBeforeItsEntry) {
    Script s;
    s.window("Print Capital Allowance Schedule").check([](Window& w) {
        auto at = [&](std::string_view id) {
            const auto& c = w.controls();
            return std::find_if(c.begin(), c.end(), [&](const Control& x) { return x.id == id; }) - c.begin();
        };
        const std::string tax = w.control("?MAINSTARTTAXCAT").parent;
        EXPECT_EQ(w.control(tax).text, "Tax Category");
        const std::string lookup = "?LOOKUPSTART:" + tax.substr(4);  // "?TAB<n>"
        EXPECT_LT(at(lookup), at("?MAINSTARTTAXCAT"));
        EXPECT_GT(at("?LOOKUPSTART:1"), at("?MAINENDNO"));
    });
    s.close().closed();
    EXPECT_EQ(runScript(s, Main), "");
}

TEST_F(SelectionTest, TheTaxCategoryTabChecksItsRangeLooksUpItsCodesAndPrintsOneTaxCategory) {
    Script s;
    s.window("Print Capital Allowance Schedule")
        .check([](Window& w) { EXPECT_EQ(w.control("?VARFOREX").screen, "MYR"); })
        .choose("?SHEET1", 9)
        .type("?MAINSTARTTAXCAT", "T2")
        .type("?MAINENDTAXCAT", "T1")
        .press("?DETAILED:9")
        .message("", kOrder, Button::Ok)
        // A code no tax category has opens the lookup, on its last row for
        // the TO entry; the pick replaces the typed code. Its columns fit
        // their widest text on a double-click on their right-hand border
        // (4 units a character, 1 and the indent of 1 on both sides), which
        // picks nothing.
        .type("?MAINENDTAXCAT", "XX")
        .window("Browse Tax Category")
        .doubleClick("?BROWSE:1", 0, 2, zone::RightBorder)
        .check([](Window& w) { EXPECT_EQ(w.column("?BROWSE:1", 2).width, 19 * 4 + 1 + 2); })
        .press("?SELECT:2")
        .in("Print Capital Allowance Schedule")
        .check([](Window& w) { EXPECT_EQ(w.control("?MAINENDTAXCAT").screen, "T2"); })
        .press("?DETAILED:9")
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
    EXPECT_EQ(globals().GloClosingDate, dayNumber(2025, 4, 30));  // period 4's month end
    EXPECT_EQ(shownReport(), "DetCAScheTaxCatRpt");
    const auto lines = allLines();
    EXPECT_NE(lines[2].find("Report As At: 30/04/2025"), std::string::npos) << lines[2];
    // A003 and A004 at the home currency's rate of 1.
    bool found = false;
    for (const std::string& l : lines) found = found || l == "Grand Total : 2 records 700.00 50.00 450.00 200.00";
    EXPECT_TRUE(found);
}

TEST_F(SelectionTest, TheButtonTheBoxAndTheGroupRunTheirSchedule) {
    struct Case {
        int tab;  // 5 Location, 8 Sub Object
        bool detailed, original;
        int group;  // drop-list entry: 1 All, 2 Normal, 3 Prepayment
        const char* procedure;
    } cases[] = {
        {5, false, true, 1, "SumCAScheLocOCRpt"},   {5, false, true, 2, "SumCAScheLocOCRptGrp"},
        {5, false, false, 2, "SumCAScheLocRptGrp"}, {5, false, false, 1, "SumCAScheLocRpt"},
        {8, false, false, 3, "SumCAScheSubObjRpt"}, {8, false, true, 2, "SumCAScheSubObjOCRpt"},
        {8, true, false, 2, "DetCAScheSubObjRptGrp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        const std::string n = std::to_string(c.tab);
        const std::string from = c.tab == 5 ? "?MAINSTARTLOC" : "?MAINSTARTSUB";
        const std::string to = c.tab == 5 ? "?MAINENDLOC" : "?MAINENDSUB";
        const std::string code = c.tab == 5 ? "L1" : "S1";
        Script s;
        s.window("Print Capital Allowance Schedule").choose("?SHEET1", c.tab).type(from, code).type(to, code);
        if (c.original) s.press("?GLO:OC");
        s.choose("?ASSETGRP", c.group).press((c.detailed ? "?DETAILED:" : "?SUMMARY:") + n).check([&](Window& w) {
            EXPECT_EQ(w.control(from).screen, code);
            EXPECT_EQ(!w.visibleNow("?FRX:DESC"), c.original);
        });
        s.press("?EXIT").closed();
        globals() = ScheduleGlobals{};
        EXPECT_EQ(runScript(s, Main), "");
        EXPECT_EQ(shownReport(), c.procedure);
    }
}

}  // namespace
}  // namespace qm::caschedule::test
