// The range windows call the report of their tab and kind; the frame's
// commands find the procedures registered here.
#include <gtest/gtest.h>

#include "invtest.h"
#include "qm/dep/globals.h"
#include "qm/frame/commands.h"
#include "qm/frame/procedures.h"
#include "qm/common/reportsupport.h"
#include "qm/inv/globals.h"
#include "qm/inv/reports.h"
#include "qm/inv/windows.h"
#include "qm/report/headless.h"
#include "windowtest.h"

using namespace qm;
using namespace qm::inv;
using namespace qm::ui;
using inv::test::addRecord;

namespace {

class RangeWindowTest : public dep::test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        resetInvGlobals();
        dep::resetDepGlobals();
        registerInventoryWindows();
        // Each report only notes that it was called, with the range it saw.
        for (const char* name : {"DiscrepancyByAssetNoRpt", "DiscrepancyByLocRptR", "DiscrepancyByLocRptQ",
                                 "PhyInvByLocRpt"})
            frame::procedures().add(name, [this, name] {
                called.push_back(std::string(name) + " " + invGlobals().MainStartLoc + "-" + invGlobals().MainEndLoc +
                                 " " + invGlobals().RptType);
            });
    }
    std::vector<std::string> called;
};

TEST_F(RangeWindowTest, TheDiscrepancyWindowCallsTheReportOfItsTabAndKind) {
    addRecord("Location", {{"LOC:Code", "L1"}});
    addRecord("Location", {{"LOC:Code", "L5"}});
    invGlobals().RptType = "M";  // the window shows "All" whatever was chosen before
    Script s;
    s.window("Print Discrepancy Report")
        .check([](Window& w) { EXPECT_EQ(w.control("?RPTTYPE").choice, 1); })
        .press("?PRINTASSETNO")
        .choose("?SHEET1", 2)
        .type("?MAINSTARTLOC", "L1")
        // A location that is not in the table opens the TO lookup; leaving it
        // keeps the value typed.
        .type("?MAINENDLOC", "L3")
        .window("Browse Location")
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 2) << "the TO lookup opens at the end"; })
        .press("?CLOSE")
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?MAINENDLOC"); })
        .press("?MAINENDLOC:LOOKUP")
        .window("Browse Location")
        .press("?SELECT:2")
        .closed()
        .choose("?RPTTYPE", 5)
        .press("?PRINTLOCATION")
        .choose("?RPTTYPE", 3)
        .press("?PRINTLOCATION")
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(s, PrnDiscrepancyReport);
    EXPECT_EQ(called, (std::vector<std::string>{"DiscrepancyByAssetNoRpt - A", "DiscrepancyByLocRptR L1-L5 R",
                                                "DiscrepancyByLocRptQ L1-L5 Q"}));
}

TEST_F(RangeWindowTest, TheWorksheetWindowPrintsTheLocationWorksheet) {
    for (const char* c : {"L1", "L5", "L7"}) addRecord("Location", {{"LOC:Code", c}});
    invGlobals().MainStartLoc = "L5";
    invGlobals().MainEndLoc = "L9";
    Script s;
    s.window("Print Physical Inventory Worksheet")
        .choose("?SHEET1", 2)
        // The FROM lookup lists from the first location, whatever the entry holds.
        .press("?MAINSTARTLOC:LOOKUP")
        .window("Browse Location")
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 1); })
        .press("?CLOSE")
        .closed()
        .press("?PRINTLOCATION")
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(s, PrnPhysicalInventory);
    EXPECT_EQ(called, (std::vector<std::string>{"PhyInvByLocRpt L5-L9 A"}));
}

// Both windows on one blank asset-number range: a blank bound is a blank
// asset number, so neither report finds a line to print.
TEST_F(RangeWindowTest, ABlankAssetNumberRangeEndsBothWindowsReportsWithNoRecords) {
    registerInventoryReports();  // the reports themselves in place of the notes
    addRecord("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Location", "L1"}});
    addRecord("InvDisc", {{"IDC:AssetNo", "A1"}, {"IDC:Location", "L1"}, {"IDC:Q", "1"}});
    report::PresetChooser chooser{report::Output::Print};
    report::ScriptedPreviewer previewer;
    report::RunServices services;
    services.chooser = &chooser;
    services.previewer = &previewer;
    common::setReportServices(services);
    struct Case {
        const char* title;
        void (*window)();
    } cases[] = {{"Print Discrepancy Report", PrnDiscrepancyReport},
                 {"Print Physical Inventory Worksheet", PrnPhysicalInventory}};
    for (const Case& c : cases) {
        Script s;
        s.window(c.title)
            .press("?PRINTASSETNO")
            .window("Progress...")
            .message("No Records", "There are no records available to process.", Button::Ok)
            .closed()
            .press("?EXIT")
            .closed();
        EXPECT_SCRIPT_OK(s, c.window);
    }
    EXPECT_FALSE(previewer.pages) << "nothing reached the preview";
    common::setReportServices({});
}

TEST(InventoryRegistration, EveryCommandOfThePhysicalInventoryFindsItsProcedure) {
    registerInventoryWindows();
    for (const char* name : {"PrnPhysicalInventory", "ImportData", "BrowsePhysicalInventory", "ProcessPhyInvRecs"}) {
        bool started = false;
        for (const frame::Command& c : frame::menuCommands())
            started = started || (c.action == frame::Action::Start && c.target == name);
        EXPECT_TRUE(started) << name;
        EXPECT_TRUE(bool(frame::procedures().get(name))) << name;
    }
    for (const char* name : {"PrnDiscrepancyReport", "ViewLocationStart", "ViewLocationEnd", "DiscrepancyByLocRptM",
                             "PhyInvByAssetNoRpt"})
        EXPECT_TRUE(bool(frame::procedures().get(name))) << name;
}

}  // namespace
