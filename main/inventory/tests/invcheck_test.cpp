// The count-versus-register check: its entries and errors for a planted
// register and count, an abort, and a discrepancy table held elsewhere.
#include <gtest/gtest.h>

#include "invtest.h"
#include "qm/db/config.h"
#include "qm/inv/invcheck.h"

using namespace qm;
using namespace qm::inv;
using inv::test::allRecords;
using inv::test::addRecord;

namespace {

class InventoryCheckTest : public inv::test::InventoryTest {
protected:
    // Each entry as "asset regloc/invloc regqty/invqty QLRM".
    static std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (auto& r : allRecords("InvDisc")) {
            auto t = [&](const char* f) { return r.toText(r.field(f)); };
            out.push_back(t("IDC:AssetNo") + " " + t("IDC:Location") + "/" + t("IDC:InvLoc") + " " +
                          t("IDC:Quantity") + "/" + t("IDC:InvQty") + " " + t("IDC:Q") + t("IDC:L") + t("IDC:R") +
                          t("IDC:M") + " " + t("IDC:DATE"));
        }
        // Sorted by text, so the expected lists do not depend on the order of the records in the
        // table.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(InventoryCheckTest, PlantedDifferencesBecomeEntries) {
    asset("SAME", "L1", "2");
    asset("Lower", "L1", "1");  // asset numbers match without regard to case, as their keys do
    asset("QTY", "L1", "5");
    asset("BOTH", "L1", "1");
    asset("MISSING", "L2", "3");
    // Adds to the errors but gets no entry, unlike MISSING, which is not disposed.
    asset("GONE", "L2", "1", "SC");       // disposed, not counted
    asset("GONECOUNTED", "L2", "1", "SC");  // disposed, counted elsewhere
    count("SAME", "L1", "2", "1000");
    count("lOWER", "L1", "1", "1000");
    count("QTY", "L1", "3", "1000");
    count("BOTH", "L3", "4", "1000");
    count("STRANGER", "L4", "7", "1001");
    count("GONECOUNTED", "L9", "1", "1000");
    // Left from an earlier run; it must be gone from the entries below.
    addRecord("InvDisc", {{"IDC:AssetNo", "STALE"}});

    InventoryCheck check;
    ASSERT_TRUE(check.start());
    // Three records are too few to end the first pass, so the check reports more to do and
    // finish() carries on from there.
    EXPECT_TRUE(check.step(3));
    EXPECT_EQ(check.progress().pass, 1);
    ASSERT_TRUE(check.finish());
    // The four digits are Q, L, R and M: quantity differs, location differs, counted but not in
    // the register, in the register but not counted. BOTH has 1 against 4 and L1 against L3, hence
    // 1100. The side that has no record shows a blank location and quantity 0. SAME and Lower
    // agree with their counts and leave no entry.
    EXPECT_EQ(entries(), (std::vector<std::string>{
                             "BOTH L1/L3 1/4 1100 1000",
                             "GONECOUNTED L2/L9 1/1 0100 1000",
                             "MISSING L2/ 3/0 0001 0",
                             "QTY L1/L1 5/3 1000 1000",
                             "STRANGER /L4 0/7 0010 1001",
                         }));
    const CheckProgress& p = check.progress();
    // QTY 1, BOTH 2, STRANGER 1, GONECOUNTED 1; MISSING and GONE 1 each.
    EXPECT_EQ(p.errors, 7);
    // Records of both tables are added up, 7 assets and 6 counts, so an asset that was also
    // counted is included twice.
    EXPECT_EQ(p.records, 13);
    EXPECT_EQ(p.status1, "Physical inventory process completed");
    EXPECT_EQ(p.status2, "There are 7 errors out of 13 records");
    EXPECT_EQ(check.closingMessage().title, "Warning");
}

TEST_F(InventoryCheckTest, AnEmptyCountMarksEveryAssetAndAnAbortEndsOnlyThePass) {
    asset("A1", "L1", "1");
    asset("A2", "L1", "1");
    InventoryCheck check;
    ASSERT_TRUE(check.start());
    ASSERT_TRUE(check.finish());
    EXPECT_EQ(entries(), (std::vector<std::string>{"A1 L1/ 1/0 0001 0", "A2 L1/ 1/0 0001 0"}));
    EXPECT_EQ(check.progress().status2, "There are 2 errors out of 2 records");

    count("X1", "L1", "1");
    count("X2", "L1", "1");
    // The same object is started again; start() must reset the progress of the run before.
    ASSERT_TRUE(check.start());
    check.abort();  // before pass 1 has read anything: pass 2 still runs
    ASSERT_TRUE(check.finish());
    // Two assets and two counts exist, but only the records of the second pass are included.
    EXPECT_EQ(check.progress().records, 2);
    EXPECT_EQ(check.closingMessage().text, "Process check terminated by user");

    // Now both tables hold the same four numbers with equal location and quantity, so the entries
    // of the earlier runs must disappear and none take their place.
    for (const char* no : {"A1", "A2"}) count(no, "L1", "1");
    asset("X1", "L1", "1");
    asset("X2", "L1", "1");
    ASSERT_TRUE(check.start());
    ASSERT_TRUE(check.finish());
    EXPECT_TRUE(entries().empty());
    // The abort of the previous run does not carry over: the closing text is that of a completed
    // check again.
    EXPECT_EQ(check.closingMessage().text,
              "Physical inventory process completed. |There were no errors recorded in the process. ");
}

TEST_F(InventoryCheckTest, ADiscrepancyTableHeldElsewhereRefusesTheCheck) {
    asset("A1", "L1", "1");
    addRecord("InvDisc", {{"IDC:AssetNo", "OLD"}});
    // Kept so that the shortened wait can be put back after the refusal.
    const int wait = db::lockWaitMs();
    db::setLockWaitMs(100);  // another user's hold is not waited out
    // A second handle on the same table plays the other user, and its lock is what start() runs
    // into.
    db::Table other(dict::findTable("InvDisc")->def);
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(other.lock());
    InventoryCheck check;
    EXPECT_FALSE(check.start());
    // Must be set before the next line reads its text.
    ASSERT_TRUE(check.refusal());
    EXPECT_NE(check.refusal()->text.find("The check has not been run"), std::string::npos);
    ASSERT_TRUE(other.unlock());
    db::setLockWaitMs(wait);
    other.close();
    // The one entry is OLD, so a refused start has not cleared the table either.
    EXPECT_EQ(entries().size(), 1u) << "nothing written, nothing mixed in";
    // A refusal does not use up the object: the same check starts once the lock is released, and
    // this time OLD is replaced by the entry for A1.
    ASSERT_TRUE(check.start()) << "free again";
    ASSERT_TRUE(check.finish());
    EXPECT_EQ(entries(), (std::vector<std::string>{"A1 L1/ 1/0 0001 0"}));
}

}  // namespace
