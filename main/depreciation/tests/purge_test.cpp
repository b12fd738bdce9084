// The purge: which assets go, that each goes with all its records and
// nothing of another asset, and that a failure keeps the asset whole.
#include <sqlite3.h>

#include <algorithm>

#include "deptest.h"
#include "qm/dep/messages.h"
#include "qm/dep/purge.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;

namespace {

// Runs the purge over small registers of assets and then counts what is left in each table. An
// asset goes when it has a disposal code and a disposal date no later than the purge date. A run
// is started with that date, then moved on by step, which takes a number of assets, or by finish,
// which takes it to the end. The failure cases hold the Repairs table from outside the run, so
// that it breaks off within an asset or at the commit, and then compare the tables with what
// addRecordsOf put in.
class PurgeTest : public PeriodRunTest {
protected:
    const int32_t purgeDate = ymd(2024, 6, 30);
    const std::string purgeText = std::to_string(ymd(2024, 6, 30));

    // Two of each record kind (one disposal record) for an asset.
    static void addRecordsOf(const std::string& no, bool disposalRecord = true) {
        // The two months give the dated records different dates and the contracts different
        // numbers, C1 and C2, so an asset that lost one record of a pair shows up as a count of 1.
        for (int m : {1, 2}) {
            addRecord("Depn", {{"DEP:AssetNo", no}, {"DEP:Date", std::to_string(monthEnd(2024, m))},
                               {"DEP:Amount", "10.00"}});
            addRecord("CapAll", {{"CAP:AssetNo", no}, {"CAP:DATE", std::to_string(monthEnd(2024, m))},
                                 {"CAP:ANNUAL", "5.00"}});
            addRecord("Contract", {{"CON:AssetNo", no}, {"CON:ContNo", "C" + std::to_string(m)}});
            addRecord("Repairs", {{"REP:AssetNo", no}, {"REP:Date", std::to_string(ymd(2024, m, 5))}});
        }
        addRecord("Value", {{"AVD:AssetNo", no}});
        if (disposalRecord) addRecord("Disposal", {{"DIS:AssetNo", no}, {"DIS:DISPOSAL", "SO"}});
    }
    // Sorting comes first because std::unique drops only adjacent repeats. The result tells which
    // assets still have records, not how many; remaining gives that.
    static std::vector<std::string> numbersIn(const char* table, const char* field) {
        auto v = column(table, field);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    }
    static std::vector<std::string> remaining(const char* table, const char* field, const std::string& no) {
        std::vector<std::string> out;
        for (auto& v : column(table, field))
            if (v == no) out.push_back(v);
        return out;
    }
};

TEST_F(PurgeTest, RemovesDisposedAssetsWithAllTheirRecords) {
    const int32_t before = ymd(2024, 1, 15);
    // Each asset tests one condition: the purge date itself counts, the day after does not, and a
    // date without a disposal code is not enough. A0000012 is the beginning of A00000123, and
    // likewise with B; the shorter number goes in one pair and the longer in the other, so a match
    // on part of a number would take a neighbour's records.
    addAssets({
        {.no = "ONDATE", .disposal = "SO", .dispDate = purgeDate},
        {.no = "DAYAFTER", .disposal = "SO", .dispDate = purgeDate + 1},
        {.no = "NOCODE", .dispDate = before},
        {.no = "NODISPREC", .disposal = "SC", .dispDate = before},
        {.no = "OPENSTATUS", .disposal = "SO", .dispDate = before, .status = "O"},
        {.no = "A0000012", .disposal = "SO", .dispDate = before},
        {.no = "A00000123"},
        {.no = "B00000123", .disposal = "SO", .dispDate = before},
        {.no = "B0000012"},
    });
    for (const char* no : {"ONDATE", "DAYAFTER", "NOCODE", "OPENSTATUS", "A0000012", "A00000123", "B00000123",
                           "B0000012"})
        addRecordsOf(no);
    // Its disposal code and date alone must be enough to purge it, without a Disposal record.
    addRecordsOf("NODISPREC", false);

    PurgeRun run;
    ASSERT_TRUE(run.start(purgeDate));
    EXPECT_TRUE(run.step(4));
    EXPECT_EQ(run.progress().read, 4);
    // The fourth asset added, not the fourth by number (B00000123), so the run goes through the
    // assets in the order they were added.
    EXPECT_EQ(run.progress().assetNo, "NODISPREC");
    EXPECT_EQ(run.progress().detail, "Asset NO");
    ASSERT_TRUE(run.finish());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(run.progress().read, 9);  // every asset read, purged or not
    // ONDATE, NODISPREC, OPENSTATUS, A0000012 and B00000123.
    EXPECT_EQ(run.assetsPurged(), 5);
    EXPECT_EQ(run.progress().status, "Process complete. Press Exit Button to proceed");

    const std::vector<std::string> kept{"A00000123", "B0000012", "DAYAFTER", "NOCODE"};
    EXPECT_EQ(numbersIn("Asset", "ASS:AssetNo"), kept);
    EXPECT_EQ(numbersIn("Depn", "DEP:AssetNo"), kept);
    EXPECT_EQ(numbersIn("CapAll", "CAP:AssetNo"), kept);
    EXPECT_EQ(numbersIn("Contract", "CON:AssetNo"), kept);
    EXPECT_EQ(numbersIn("Repairs", "REP:AssetNo"), kept);
    EXPECT_EQ(numbersIn("Disposal", "DIS:AssetNo"), kept);
    for (const auto& no : kept) {
        EXPECT_EQ(remaining("Depn", "DEP:AssetNo", no).size(), 2u) << no;
        EXPECT_EQ(remaining("Repairs", "REP:AssetNo", no).size(), 2u) << no;
    }
    // Added values are not the purge's to remove.
    EXPECT_EQ(count("Value"), 9u);

    // The same date again finds nothing more.
    PurgeRun again;
    ASSERT_TRUE(again.start(purgeDate));
    ASSERT_TRUE(again.finish());
    EXPECT_EQ(again.assetsPurged(), 0);
    // Nine assets less the five purged.
    EXPECT_EQ(again.progress().read, 4);
}

TEST_F(PurgeTest, ABlankDateIsRefused) {
    // Due on any purge date from 2020 on, so it is the blank date that keeps it.
    addAssets({{.no = "GONE", .disposal = "SO", .dispDate = ymd(2020, 1, 1)}});
    PurgeRun run;
    EXPECT_FALSE(run.start(0));
    showRefusal(run);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "");
    EXPECT_EQ(shown[0].text,
              std::string("Purge date cannot be blank.  Please enter a valid date or click cancel to exit "));
    EXPECT_EQ(count("Asset"), 1u);
}

// A failure while an asset is being purged keeps that asset with every one of
// its records; the asset purged before it stays purged.
TEST_F(PurgeTest, AFailureKeepsTheAssetWhole) {
    addAssets({{.no = "FIRST", .disposal = "SO", .dispDate = ymd(2020, 1, 1)},
               {.no = "SECOND", .disposal = "SO", .dispDate = ymd(2020, 1, 1)}});
    addRecordsOf("FIRST");
    addRecordsOf("SECOND");
    PurgeRun run;
    // Keeps the wait for the locked table short, together with the lock wait set further down.
    run.transactionTimeoutMs = 100;
    ASSERT_TRUE(run.start(purgeDate));
    EXPECT_TRUE(run.step(1));
    EXPECT_EQ(run.assetsPurged(), 1);

    db::Table other(dict::findTable("Repairs")->def);
    ASSERT_TRUE(other.open().ok());
    // Taken only after the first step has committed FIRST; any earlier and that step would meet
    // the lock too.
    ASSERT_TRUE(other.lock().ok());
    const int keepWait = db::lockWaitMs();
    db::setLockWaitMs(100);
    EXPECT_FALSE(run.step(1));
    showRefusal(run);
    // The lock wait is not part of the run, so it is put back for whatever runs next.
    db::setLockWaitMs(keepWait);
    ASSERT_TRUE(other.unlock().ok());
    EXPECT_EQ(run.state(), RunState::Failed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Purge Scrapped & Disposed Assets");
    EXPECT_NE(shown[0].text.find("Asset SECOND and all its records have been left in place."), std::string::npos)
        << shown[0].text;

    EXPECT_EQ(numbersIn("Asset", "ASS:AssetNo"), std::vector<std::string>{"SECOND"});
    // Only Repairs was locked, yet the other tables must be complete as well: one asset's
    // deletions stand or fall together.
    EXPECT_EQ(remaining("Depn", "DEP:AssetNo", "SECOND").size(), 2u);
    EXPECT_EQ(remaining("CapAll", "CAP:AssetNo", "SECOND").size(), 2u);
    EXPECT_EQ(remaining("Contract", "CON:AssetNo", "SECOND").size(), 2u);
    EXPECT_EQ(remaining("Repairs", "REP:AssetNo", "SECOND").size(), 2u);
    EXPECT_EQ(remaining("Disposal", "DIS:AssetNo", "SECOND").size(), 1u);
    EXPECT_TRUE(remaining("Depn", "DEP:AssetNo", "FIRST").empty());
}

// The assets of one step are committed together: a commit that fails (here
// another program keeps reading Repairs) rolls the whole batch back, so each
// of its assets stays with all its records and none counts as purged.
TEST_F(PurgeTest, AFailedBatchLeavesEveryAssetOfItWhole) {
    addAssets({{.no = "FIRST", .disposal = "SO", .dispDate = ymd(2020, 1, 1)},
               {.no = "SECOND", .disposal = "SO", .dispDate = ymd(2020, 1, 1)}});
    addRecordsOf("FIRST");
    addRecordsOf("SECOND");
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "REPAIRS.TPS").c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no lock in SQLite; the SELECT takes the shared one, and the open
    // transaction holds it until COMMIT. Other connections can still read, but a commit to this
    // file has to wait.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM data;", nullptr, nullptr, nullptr), SQLITE_OK);
    PurgeRun run;
    run.transactionTimeoutMs = 100;
    const int keepWait = db::lockWaitMs();
    db::setLockWaitMs(100);
    ASSERT_TRUE(run.start(purgeDate));
    // Ten is more than the two assets there are, so both fall into one batch.
    EXPECT_FALSE(run.step(10));
    showRefusal(run);
    db::setLockWaitMs(keepWait);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(run.state(), RunState::Failed);
    // Both assets were processed before the commit failed, so the count must follow commits, not
    // deletions.
    EXPECT_EQ(run.assetsPurged(), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Purge Scrapped & Disposed Assets");
    EXPECT_EQ(numbersIn("Asset", "ASS:AssetNo"), (std::vector<std::string>{"FIRST", "SECOND"}));
    for (const char* no : {"FIRST", "SECOND"}) {
        EXPECT_EQ(remaining("Depn", "DEP:AssetNo", no).size(), 2u) << no;
        EXPECT_EQ(remaining("CapAll", "CAP:AssetNo", no).size(), 2u) << no;
        EXPECT_EQ(remaining("Contract", "CON:AssetNo", no).size(), 2u) << no;
        EXPECT_EQ(remaining("Repairs", "REP:AssetNo", no).size(), 2u) << no;
        EXPECT_EQ(remaining("Disposal", "DIS:AssetNo", no).size(), 1u) << no;
    }
}

}  // namespace
