// The check window run as a user runs it, and the count table browse edited
// in place.
#include <gtest/gtest.h>

#include "invtest.h"
#include "qm/db/config.h"
#include "qm/inv/windows.h"
#include "windowtest.h"

using namespace qm;
using namespace qm::inv;
using namespace qm::ui;
using inv::test::addRecord;
using inv::test::allRecords;
using inv::test::column;

namespace {

using CheckWindowTest = dep::test::WindowTest;

// The three records are one count and two assets. A1 is counted at L2 but registered at L1, and A2
// has no count, which makes two errors.
TEST_F(CheckWindowTest, ProceedRunsTheCheckAndShowsItsTotals) {
    addRecord("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Location", "L1"}, {"ASS:Quantity", "2"}});
    addRecord("Asset", {{"ASS:AssetNo", "A2"}, {"ASS:Location", "L1"}, {"ASS:Quantity", "1"}});
    addRecord("PhyInven", {{"PHY:AssetNo", "A1"}, {"PHY:Location", "L2"}, {"PHY:Quantity", "2"}});
    Script s;
    s.window("Processing Physical Inventory Records")
        .check([](Window& w) { EXPECT_EQ(w.text("?STRING2"), "against the asset register.  It also alerts users"); })
        .press("?PROCEED")
        .message("Warning", "There were errors detected during the process. ||Please print the Discrepancy Reports for details.|",
                 Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(shownText(w, "?STATUS1"), "Physical inventory process completed");
            EXPECT_EQ(shownText(w, "?STATUS2"), "There are 2 errors out of 3 records");
            EXPECT_EQ(shownText(w, "?RECORDS"), "3");
            EXPECT_EQ(shownText(w, "?ERRORS"), "2");
        })
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(s, ProcessPhyInvRecs);
    // A1 comes from the pass over the counts and A2 from the pass over the register, so the
    // entries stand in that order.
    EXPECT_EQ(column("InvDisc", "IDC:AssetNo"), (std::vector<std::string>{"A1", "A2"}));
}

// The quantities differ (2 against 5), but the pass that compares them ends before it reads the
// count. The register pass still finds A1 among the counted assets, whose numbers were read when
// the check started, so one record is read and no error is found.
TEST_F(CheckWindowTest, CtrlDeleteEndsThePassInProgress) {
    addRecord("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Location", "L1"}, {"ASS:Quantity", "2"}});
    addRecord("PhyInven", {{"PHY:AssetNo", "A1"}, {"PHY:Location", "L1"}, {"PHY:Quantity", "5"}});
    Script s;
    s.window("Processing Physical Inventory Records")
        .press("?PROCEED")
        .key(key::CtrlDelete)  // before the first count is read: the register pass still runs
        .message("", "Process terminated by user", Button::Ok)
        .check([](Window& w) { EXPECT_EQ(shownText(w, "?STATUS2"), "There are 0 errors out of 1 records"); })
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(s, ProcessPhyInvRecs);
}

TEST_F(CheckWindowTest, AHeldDiscrepancyTableIsReportedAndNothingRuns) {
    addRecord("Asset", {{"ASS:AssetNo", "A1"}});
    addRecord("InvDisc", {{"IDC:AssetNo", "OLD"}});
    const int wait = db::lockWaitMs();
    // A short wait keeps the test from sitting out the normal lock time; the old value is put back
    // below.
    db::setLockWaitMs(100);
    // A second table object plays the other user. Its lock must be held until the script has
    // ended, or the check could empty the table.
    db::Table other(dict::findTable("InvDisc")->def);
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(other.lock());
    Script s;
    s.window("Processing Physical Inventory Records")
        .press("?PROCEED")
        .message("Processing Physical Inventory Records",
                 "The discrepancy table is in use by another user and cannot be emptied (Error #32 - File Is "
                 "Locked).||The check has not been run. Please try again when the discrepancy reports are closed.",
                 Button::Ok)
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(s, ProcessPhyInvRecs);
    ASSERT_TRUE(other.unlock());
    db::setLockWaitMs(wait);
    // The old entry survives because the check was refused before anything was emptied.
    EXPECT_EQ(column("InvDisc", "IDC:AssetNo"), (std::vector<std::string>{"OLD"}));
}

TEST_F(CheckWindowTest, TheCountTableIsEditedInPlace) {
    addRecord("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Description", "Oak desk"}});
    // The date is stored as a day number and must appear in the grid as 31/10/2026.
    addRecord("PhyInven", {{"PHY:AssetNo", "A1"}, {"PHY:Location", "L2"}, {"PHY:Quantity", "1"},
                           {"PHY:Date", std::to_string(dayNumber(2026, 10, 31))}});
    // ZZ has no asset, so its description stays blank. Its location L1 sorts before the L2 of A1,
    // which is how the second tab is told from the first.
    addRecord("PhyInven", {{"PHY:AssetNo", "ZZ"}, {"PHY:Location", "L1"}, {"PHY:Quantity", "3"}});
    Script s;
    // The script goes back to the first tab before it edits. A second A1 is refused as a duplicate
    // key, then B7 is added with a date and the quantity -2. The rows are then A1, B7 and ZZ, so
    // choosing row 3 deletes ZZ.
    s.window("Browse Physical Inventory Sheet")
        .check([](Window& w) {
            const auto& rows = w.control("?BROWSE:1").rows;
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0].cells[1], "Oak desk");
            EXPECT_EQ(rows[0].cells[3], "31/10/2026") << "the company's date format C";
            EXPECT_EQ(rows[1].cells[1], "") << "a count without an asset";
        })
        .choose("?CURRENTTAB", 2)
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").rows[0].cells[0], "ZZ"); })
        .choose("?CURRENTTAB", 1)
        .press("?INSERT:3")
        .type("?EDIT:1", "A1")
        .type("?EDIT:2", "L9")
        .key(key::Enter)
        .message("Duplicate Key Error", "Adding this record creates a duplicate entry for the key: PHY:AssetNoKey",
                 Button::Ok)
        .press("?INSERT:3")
        .type("?EDIT:1", "B7")
        .type("?EDIT:3", "01/11/2026")
        .type("?EDIT:4", "-2")
        .key(key::Enter)
        .choose("?BROWSE:1", 3)
        .press("?DELETE:3")
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowsePhysicalInventory);
    EXPECT_EQ(column("PhyInven", "PHY:AssetNo"), (std::vector<std::string>{"A1", "B7"}));
    // The negative quantity typed for B7 is stored as it is.
    EXPECT_EQ(column("PhyInven", "PHY:Quantity"), (std::vector<std::string>{"1", "-2"}));
}

}  // namespace
