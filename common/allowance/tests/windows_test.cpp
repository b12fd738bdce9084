// The selection windows of both programs as a user drives them: the dates
// and the home currency they open on, "&Update" rebuilding the allowance
// totals that the schedules then print (and Ctrl-Delete stopping it with the
// previous totals kept), one branch range behind both of jorvale's tabs,
// and kestrin's two separate ranges with their checks.
#include <gtest/gtest.h>

#include <map>

#include "qm/ca/totals.h"
#include "qm/dict/fields.h"
#include "qm/ui/headless.h"
#include "qm/ui/keys.h"
#include "qm/ui/runtime.h"
#include "schedulefixture.h"

namespace qm::ca::test {
namespace {

using namespace qm::ui;
using namespace qm::dict::fields;
using dict::Program;

const char* kJorvale = "Print FA Schedule (Capital Allowance) By Branch";
const char* kKestrin = "Print Fixed Asset Schedule (Capital Allowance)";
const std::string kRebuild(kRebuildTitle);

class SelectionWindowTest : public AllowanceScheduleTest {
protected:
    void SetUp() override {
        AllowanceScheduleTest::SetUp();
        globals() = ScheduleGlobals{};
        tablesPerThread();
        // A002: two entries of the year; A004: one before the year and one in it;
        // A001: only entries before the year, so its old totals go.
        add("CapAll", {{"CAP:AssetNo", "A001"}, {"CAP:DATE", std::to_string(day(2024, 6, 30))}, {"CAP:INITIAL", "20"}});
        add("CapAll", {{"CAP:AssetNo", "A002"}, {"CAP:DATE", std::to_string(day(2025, 2, 1))}, {"CAP:INITIAL", "60"}});
        add("CapAll", {{"CAP:AssetNo", "A002"}, {"CAP:DATE", std::to_string(day(2025, 2, 28))}, {"CAP:INITIAL", "45.50"}});
        add("CapAll", {{"CAP:AssetNo", "A004"}, {"CAP:DATE", std::to_string(day(2024, 12, 31))}, {"CAP:INITIAL", "9"}});
        add("CapAll", {{"CAP:AssetNo", "A004"}, {"CAP:DATE", std::to_string(day(2025, 3, 1))}, {"CAP:INITIAL", "15"},
                       {"CAP:ANNUAL", "99"}});
    }
    static std::map<std::string, std::string> totals() {
        std::map<std::string, std::string> out;
        common::test::Adder t("AssetCA");
        db::Table& tab = t.table();
        EXPECT_TRUE(tab.setPhysical());
        while (tab.next()) out[std::string(tab.rec().text(ACA::ASSETNO))] = tab.rec().toText(ACA::YTDIA);
        return out;
    }
};

TEST_F(SelectionWindowTest, UpdateRebuildsTheAllowanceTotalsThatATwoRowScheduleThenPrints) {
    keepBooksIn("MYR");
    registerSchedules(Program::Jorvale);
    Script s;
    s.window(kJorvale)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?VARFOREX").screen, "MYR");
            EXPECT_FALSE(w.control("?GLO:OC").disabled);
            EXPECT_EQ(w.control("?OKBUTTON").text, "&Update");
        })
        // Update works with blank ranges.
        .press("?OKBUTTON")
        .window(kRebuild)
        .wait(200)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?MSG1").screen, "Process complete. Close window to proceed");
            EXPECT_EQ(common::test::words(w.control("?COUNTER").screen), "5");
            EXPECT_EQ(w.control("?CANCELBUTTON").text, "Cancel");  // its caption stays
        })
        .press("?CANCELBUTTON")
        .closed()
        .type("?MAINSTARTBRA", "BR2")
        .type("?MAINENDBRA", "BR2")
        .press("?TWOROW:1")
        // The other tab shows the same range and prints with it.
        .choose("?SHEET1", 2)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?MAINSTARTBRA:2").screen, "BR2");
            EXPECT_EQ(w.control("?MAINENDBRA:2").screen, "BR2");
        })
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, [] { selectionWindow(Program::Jorvale); }), "");
    EXPECT_EQ(globals().GloClosingDate, day(2025, 3, 31));  // period 3's month end
    EXPECT_EQ(globals().GloFYStart, day(2025, 1, 1));
    EXPECT_EQ(totals(), (std::map<std::string, std::string>{{"A002", "105.50"}, {"A004", "15.00"}}));
    EXPECT_EQ(shownReport(), "TwoRowFAScheCARpt");
    // A004 at the home currency's rate: allowance from 1 March, so the rebuilt 15.00 is
    // its initial allowance and the rest of its 20.00 annual.
    const auto lines = allLines();
    EXPECT_EQ(lineStarting(lines, "Asset A004"), "Asset A004 T2 S1 15 0.00 15.00 5.00 20.00 0.00 20.00 80.00");
    EXPECT_EQ(lineStarting(lines, "A002"), "");
}

TEST_F(SelectionWindowTest, CtrlDeleteStopsTheRebuildAndKeepsThePreviousTotals) {
    Script s;
    s.window(kJorvale)
        .press("?OKBUTTON")
        .window(kRebuild)
        .key(key::CtrlDelete)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?MSG1").screen, "Process aborted.  Close window to proceed");
            EXPECT_EQ(w.control("?MSG").screen, "");
            EXPECT_EQ(w.control("?CANCELBUTTON").text, "Cancel");
        })
        .close()
        .closed()
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, [] { selectionWindow(Program::Jorvale); }), "");
    EXPECT_EQ(totals(), (std::map<std::string, std::string>{{"A001", "40.00"}, {"A002", "100.00"}}));
}

TEST_F(SelectionWindowTest, ARebuildThatFailsSaysWhyAndKeepsThePreviousTotals) {
    // A004's initial allowances of the year add up beyond what its total holds.
    add("CapAll", {{"CAP:AssetNo", "A004"}, {"CAP:DATE", std::to_string(day(2025, 3, 2))},
                   {"CAP:INITIAL", "9999999999999.00"}});
    add("CapAll", {{"CAP:AssetNo", "A004"}, {"CAP:DATE", std::to_string(day(2025, 3, 3))},
                   {"CAP:INITIAL", "9999999999999.00"}});
    Script s;
    s.window(kKestrin)
        .press("?OKBUTTON")
        .window(kRebuild)
        .message(kRebuild,
                 "The capital allowance data could not be updated: an error (the initial allowance of asset A004 "
                 "does not fit: value 20000000000013.00 does not fit DECIMAL(15,2)) was experienced with the "
                 "AssetCA file.||The previous data has been kept. |",
                 Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?MSG1").screen, "Process aborted.  Close window to proceed");
            EXPECT_EQ(w.control("?CANCELBUTTON").text, "Cancel");
        })
        .press("?CANCELBUTTON")
        .closed()
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, [] { selectionWindow(Program::Kestrin); }), "");
    EXPECT_EQ(totals(), (std::map<std::string, std::string>{{"A001", "40.00"}, {"A002", "100.00"}}));
}

TEST_F(SelectionWindowTest, KestrinsTabsKeepTheirOwnRangesAndCheckThem) {
    registerSchedules(Program::Kestrin);
    Script s;
    s.window(kKestrin)
        // Without an original currency in the company record only the chosen currency prints.
        .check([](Window& w) { EXPECT_TRUE(w.control("?GLO:OC").disabled); })
        .type("?MAINSTARTTYPE", "TY")
        .type("?MAINENDTYPE", "VE")
        .choose("?SHEET1", 2)
        .check([](Window& w) { EXPECT_EQ(w.control("?MAINSTARTCAT").screen, ""); })
        .press("?TWOROW:2")
        .message("Fields Entry Error", "Please complete all fields before clicking the Print Report button",
                 Button::Ok)
        // A code no tax category has opens the lookup; the pick replaces it.
        .type("?MAINSTARTCAT", "T2")
        .type("?MAINENDCAT", "XX")
        .window("Browse Tax Category")
        .press("?SELECT:2")
        .in(kKestrin)
        .check([](Window& w) { EXPECT_EQ(w.control("?MAINENDCAT").screen, "T2"); })
        .choose("?ASSETGRP", 2)
        .press("?ONEROW:2")
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, [] { selectionWindow(Program::Kestrin); }), "");
    EXPECT_EQ(shownReport(), "OneRowFAScheCATaxRptGrp");
    EXPECT_EQ(globals().MainStartType, "TY");
    EXPECT_EQ(globals().MainEndCat.substr(0, 2), "T2");
}

}  // namespace
}  // namespace qm::ca::test
