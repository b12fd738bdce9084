// The allowance-totals rebuild: what it counts, that it replaces the table
// only whole (a failure or a stop midway leaves the previous table), that
// two rebuilds at once wait for each other.
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "qm/ca/totals.h"
#include "qm/dict/fields.h"
#include "qm/test/assetbuilder.h"
#include "qm/test/datafolder.h"

using namespace qm;
using namespace qm::ca;
using namespace qm::test;
using namespace qm::dict::fields;

namespace {

// Passed to start() by each rebuild here. An entry dated on this day counts, and one dated before
// it does not.
const int32_t kFYStart = ymd(2024, 1, 1);

// One CapAll row to plant. The annual amount stays at 7.00 and shows up in no expected total, so a
// rebuild that added it in would fail these tests.
struct Entry {
    const char* asset;
    int32_t date;
    const char* initial;
    const char* annual = "7.00";
};

class AllowanceTotalsTest : public DataFolderTest {
protected:
    void prepareFolder() override { dict::setProgram(dict::Program::Kestrin); }
    // The program setting outlives the test, so it is put back for whichever test runs next, after
    // the base class has finished its own teardown under Kestrin.
    void TearDown() override {
        DataFolderTest::TearDown();
        dict::setProgram(dict::Program::Tarnwick);
    }

    // A year end of 0 stands for an asset that has had none yet.
    static void assets(std::vector<std::pair<const char*, int32_t>> noAndYearEnd) {
        addRecords("Asset", noAndYearEnd, [](db::Record& r, const std::pair<const char*, int32_t>& a) {
            fillAssetDefaults(r, a.first);
            r[ASS::YearEnd] = a.second;
        });
    }
    static void entries(const std::vector<Entry>& es) {
        addRecords("CapAll", es, [](db::Record& r, const Entry& e) {
            r[CAP::AssetNo] = e.asset;
            r[CAP::DATE] = e.date;
            r[CAP::INITIAL] = dec(e.initial);
            r[CAP::ANNUAL] = dec(e.annual);
        });
    }
    // asset -> "YTDIA @ date"
    static std::map<std::string, std::string> table() {
        // Keyed by asset, so comparisons don't depend on the order the rows are read in.
        std::map<std::string, std::string> out;
        for (auto& r : allRecords("AssetCA"))
            out[std::string(r.text(ACA::ASSETNO))] = r.toText(ACA::YTDIA) + " @ " + formatDate(int32_t(r.num(ACA::DATE)), DateFormat::DdMmYyyy);
        return out;
    }
    // A failed start() skips finish(), so false can come from either step.
    static bool rebuild(AllowanceTotalsRebuild& run) { return run.start(kFYStart) && run.finish(); }
};

TEST_F(AllowanceTotalsTest, SumsTheYearsInitialAllowancePerAsset) {
    assets({{"A1", ymd(2023, 12, 31)}, {"A2", ymd(2024, 1, 31)}, {"A3", 0}, {"A4", ymd(2023, 12, 31)},
            {"BIG", ymd(2023, 12, 31)}});
    entries({
        {"A1", ymd(2023, 6, 30), "40.00"},    // before the year
        {"A1", ymd(2024, 1, 1), "100.00"},    // on the year's first day
        {"A1", ymd(2024, 2, 29), "50.00"},
        {"A1", ymd(2024, 3, 31), "25.50"},
        {"A15", ymd(2024, 2, 29), "999.00"},  // no such asset: passed over
        {"A2", ymd(2024, 1, 31), "80.00"},    // on the asset's own last year end
        {"A2", ymd(2024, 2, 29), "10.00"},
        {"A3", ymd(2024, 1, 15), "5.00"},     // no year end yet
        {"A4", ymd(2023, 11, 30), "60.00"},   // only earlier years
        {"BIG", ymd(2024, 1, 31), "600000000.00"},
        {"BIG", ymd(2024, 2, 29), "600000000.00"},  // above the old 999,999,999.99 total
    });
    // STALE has no entries and is absent from the expected table, which shows that old rows are
    // dropped and not merged.
    addRecord("AssetCA", {{"ACA:ASSETNO", "STALE"}, {"ACA:YTDIA", "1.00"}});

    AllowanceTotalsRebuild run;
    ASSERT_TRUE(rebuild(run)) << run.failure().value_or("");
    EXPECT_EQ(run.state(), RunState::Done);
    // Counts each entry read, including those left out of the totals: 4 for A1, 1 for A15, 2 for
    // A2, 1 each for A3 and A4, 2 for BIG.
    EXPECT_EQ(run.counter(), 11);
    EXPECT_EQ(run.withoutAsset(), 1);
    // A1 is 100.00 + 50.00 + 25.50, with the date of its last counted entry. A2 loses the 80.00
    // dated on its own year end. A4 has nothing in the year, so it gets no row at all.
    const std::map<std::string, std::string> want = {
        {"A1", "175.50 @ 31/03/2024"},
        {"A2", "10.00 @ 29/02/2024"},
        {"A3", "5.00 @ 15/01/2024"},
        {"BIG", "1200000000.00 @ 29/02/2024"},
    };
    EXPECT_EQ(table(), want);

    // Again with nothing changed: the same table.
    AllowanceTotalsRebuild again;
    ASSERT_TRUE(rebuild(again));
    EXPECT_EQ(table(), want);
}

TEST_F(AllowanceTotalsTest, AFailureOrAStopMidwayLeavesThePreviousTable) {
    assets({{"A1", 0}, {"M1", 0}, {"Z1", 0}});
    entries({{"A1", ymd(2024, 1, 31), "10.00"}, {"Z1", ymd(2024, 1, 31), "20.00"}});
    {
        AllowanceTotalsRebuild run;
        ASSERT_TRUE(rebuild(run));
    }
    const auto before = table();
    ASSERT_EQ(before.size(), 2u);

    // Planted failure midway: an asset whose total does not fit its field.
    entries({{"M1", ymd(2024, 1, 31), "9999999999999.00"}, {"M1", ymd(2024, 2, 29), "9999999999999.00"}});
    // M1 sorts between A1 and Z1, and its two entries add up to 19,999,999,999,998.00.
    AllowanceTotalsRebuild failing;
    EXPECT_FALSE(rebuild(failing));
    EXPECT_EQ(failing.state(), RunState::Failed);
    // Must hold before the lines below dereference the optional.
    ASSERT_TRUE(failing.failure());
    EXPECT_NE(failing.failure()->find("asset M1"), std::string::npos) << *failing.failure();
    EXPECT_NE(failing.failure()->find("previous data has been kept"), std::string::npos);
    EXPECT_EQ(table(), before);

    // Stopped after the first record.
    AllowanceTotalsRebuild stopped;
    ASSERT_TRUE(stopped.start(kFYStart));
    // True while records remain. One record is too few to reach the M1 overflow, so this run ends
    // by cancel() and not by failure.
    EXPECT_TRUE(stopped.step(1));
    stopped.cancel();
    EXPECT_EQ(stopped.state(), RunState::Cancelled);
    EXPECT_FALSE(stopped.finish());
    EXPECT_EQ(table(), before);
}

TEST_F(AllowanceTotalsTest, TwoRebuildsAtOnceWaitForEachOther) {
    assets({{"A1", 0}});
    entries({{"A1", ymd(2024, 1, 31), "10.00"}});
    AllowanceTotalsRebuild first;
    ASSERT_TRUE(first.start(kFYStart));  // holds the tables

    std::atomic<bool> firstDone = false, secondStartedEarly = false, secondOk = false;
    std::thread other([&] {
        ThreadScope scope;
        AllowanceTotalsRebuild second;
        const bool started = second.start(kFYStart);
        // Read as soon as start() returns: if it had not waited for the first rebuild, the flag
        // would still be false.
        if (!firstDone) secondStartedEarly = true;
        secondOk = started && second.finish();
    });
    // Gives the second thread time to reach start() while the first rebuild still holds the
    // tables.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Set before finish(), which lets the second rebuild in. Set afterwards, a correctly waiting
    // start() could return first and be reported as early.
    firstDone = true;
    EXPECT_TRUE(first.finish());
    // The thread uses this function's locals by reference, so it must end before they are read or
    // destroyed. The check above is an EXPECT because leaving early with the thread unjoined would
    // terminate the program.
    other.join();
    EXPECT_FALSE(secondStartedEarly);
    EXPECT_TRUE(secondOk);
    // Still 10.00, not 20.00: the second rebuild replaces the first one's total.
    EXPECT_EQ(table(), (std::map<std::string, std::string>{{"A1", "10.00 @ 31/01/2024"}}));
}

}  // namespace
