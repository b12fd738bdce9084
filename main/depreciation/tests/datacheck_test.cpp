// The data integrity check: planted variances between the asset balances and
// their schedules, the rows and messages it gives, and that old rows never
// mix into a new result.
#include <map>

#include "deptest.h"
#include "qm/dep/datacheck.h"
#include "qm/dep/messages.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;

namespace {

// Plants assets and schedule records whose totals agree or differ in known ways, and reads the
// Variance table back in a form that can be compared whole.
class DataCheckTest : public PeriodRunTest {
protected:
    static void depn(const std::string& no, const char* amount) {
        addRecord("Depn", {{"DEP:AssetNo", no}, {"DEP:Amount", amount}});
    }
    static void capAll(const std::string& no, const char* initial, const char* annual) {
        addRecord("CapAll", {{"CAP:AssetNo", no}, {"CAP:INITIAL", initial}, {"CAP:ANNUAL", annual}});
    }
    // The register with its planted variances.
    static void plant() {
        // The check compares year-to-date plus prior with the sum of the schedule. GOOD agrees:
        // 100 + 200 against 150 + 150, and 30 + 20 against 10 + 20 + 5 + 15. DEPCENT and CACENT
        // are one cent off on one side only, NOSCHED has no schedule at all, CLOSED shows that
        // disposed assets are checked too, and BIGSCHED has more in its schedule than in the
        // register.
        addAssets({
            {.no = "ZERO"},
            {.no = "GOOD", .depYtd = "100", .depPrior = "200", .caYtd = "30", .caPrior = "20"},
            {.no = "NOSCHED", .depPrior = "100", .caPrior = "40"},
            {.no = "DEPCENT", .depYtd = "100.01", .caYtd = "10"},
            {.no = "CACENT", .depYtd = "50", .caYtd = "10", .caPrior = "5"},
            {.no = "CLOSED", .depPrior = "70", .disposal = "SO", .dispDate = ymd(2020, 1, 1), .status = "C"},
            {.no = "BIGSCHED", .depYtd = "10"},
        });
        depn("GOOD", "150");
        depn("GOOD", "150");
        capAll("GOOD", "10", "20");
        capAll("GOOD", "5", "15");
        depn("DEPCENT", "100.00");
        capAll("DEPCENT", "0", "10");
        depn("CACENT", "50");
        capAll("CACENT", "5", "9.99");
        depn("CLOSED", "60");
        depn("BIGSCHED", "25");
        depn("ORPHAN", "999");  // no asset of this number
        capAll("ORPHAN", "1", "1");
    }
    // Holds the amounts as the record's text, so the two decimals are compared as well.
    struct Row {
        std::string faDep, faCA, schedDep, schedCA;
        bool operator==(const Row&) const = default;
    };
    // A multimap keeps a second row for the same asset, which a map would hide, and its sorting
    // makes the order of the rows in the table irrelevant.
    static std::multimap<std::string, Row> variance() {
        std::multimap<std::string, Row> out;
        for (auto& r : allRecords("Variance")) {
            auto t = [&](const char* f) { return r.toText(r.field(f)); };
            EXPECT_EQ(r.num(r.field("VAR:DATE")), 0);
            out.emplace(std::string(r.text(r.field("VAR:AssetNo"))),
                        Row{t("VAR:FAAccDep"), t("VAR:FAAccCA"), t("VAR:DepAccDep"), t("VAR:CAAccCA")});
        }
        return out;
    }
    // ZERO and GOOD must give no row, and neither must ORPHAN, whose schedule records belong to no
    // asset. A row carries both pairs of totals even when only one differs, as for DEPCENT, whose
    // allowances agree.
    static const std::multimap<std::string, Row>& expectedRows() {
        static const std::multimap<std::string, Row> rows{
            {"NOSCHED", {"100.00", "40.00", "0.00", "0.00"}},
            {"DEPCENT", {"100.01", "10.00", "100.00", "10.00"}},
            {"CACENT", {"50.00", "15.00", "50.00", "14.99"}},
            {"CLOSED", {"70.00", "0.00", "60.00", "0.00"}},
            {"BIGSCHED", {"10.00", "0.00", "25.00", "0.00"}},
        };
        return rows;
    }
};

TEST_F(DataCheckTest, FindsThePlantedVariances) {
    plant();
    addRecord("Variance", {{"VAR:AssetNo", "STALE"}});  // left by an earlier check
    // start has to remove this row, otherwise the comparison with the expected rows fails.
    DataCheckRun run;
    ASSERT_TRUE(run.start());
    // Three assets are read in the order they were added, not by number, so the walk stands on
    // NOSCHED. It is the first one with a variance, and the status already says so in the middle
    // of the run.
    EXPECT_TRUE(run.step(3));
    EXPECT_EQ(run.progress().read, 3);
    EXPECT_EQ(run.progress().assetNo, "NOSCHED");
    EXPECT_EQ(run.progress().registerDepreciation, dec("100"));
    EXPECT_EQ(run.progress().scheduleDepreciation, dec("0"));
    EXPECT_EQ(run.progress().status1, "Data integrity check failed");
    EXPECT_EQ(run.progress().status2, "Process Ctrl-Delete Key to abort");
    // finish reads the remaining four assets, which brings the count to 7 records and 5 errors.
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.progress().errors, 5);
    EXPECT_EQ(run.progress().status1, "Data integrity check completed");
    EXPECT_EQ(run.progress().status2, "There are 5 errors out of 7 records");
    EXPECT_TRUE(shown.empty());  // the window shows the closing message
    // Asserted first because the following lines dereference the message.
    ASSERT_TRUE(run.closingMessage());
    EXPECT_EQ(run.closingMessage()->title, "Warning");
    EXPECT_EQ(run.closingMessage()->icon, Icon::Exclamation);
    // The text as stored: "|" breaks the line when it is shown.
    EXPECT_EQ(run.closingMessage()->text,
              std::string("There were errors detected during the integrity check. ||Please click the Report Button to print "
                    "the Variance Report. ||The next step is to manually edit the asset register balances |or detailed "
                    "depreciation/capital allowance schedules.  You can |do so via the Edit Depreciation or Edit "
                    "Capital Allowance |under the Assets pull-down menu.|"));
    EXPECT_EQ(variance(), expectedRows());

    // Proceeding again gives the same table, not twice the rows.
    DataCheckRun again;
    // A new run empties the table before it adds its rows; without that each asset would be there
    // twice.
    ASSERT_TRUE(again.start());
    ASSERT_TRUE(again.finish());
    EXPECT_EQ(variance(), expectedRows());
}

// With nothing to read the run still completes normally, and its closing message has a blank title
// instead of "Warning".
TEST_F(DataCheckTest, AnEmptyRegisterHasNoErrors) {
    DataCheckRun run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.progress().status2, "There are 0 errors out of 0 records");
    ASSERT_TRUE(run.closingMessage());
    EXPECT_EQ(run.closingMessage()->title, "");
    EXPECT_EQ(run.closingMessage()->text, std::string("Data integrity check completed. |There were no errors recorded in the process."));
    EXPECT_TRUE(variance().empty());
}

TEST_F(DataCheckTest, AbortKeepsTheRowsSoFar) {
    plant();
    DataCheckRun run;
    ASSERT_TRUE(run.start());
    // ZERO and GOOD agree, NOSCHED and DEPCENT do not, so two rows exist when the run is aborted.
    EXPECT_TRUE(run.step(4));
    run.abort();
    EXPECT_FALSE(run.step(4));
    showRefusal(run);
    // After an abort finish still succeeds: it reads no further asset, and the totals cover only
    // the four already read.
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.progress().read, 4);
    EXPECT_EQ(run.progress().status2, "There are 2 errors out of 4 records");
    ASSERT_TRUE(run.closingMessage());
    EXPECT_EQ(run.closingMessage()->text, "Data integrity check terminated by user");
    auto rows = variance();
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.count("NOSCHED"), 1u);
    EXPECT_EQ(rows.count("DEPCENT"), 1u);
}

// While another station uses `Variance` it cannot be emptied: the check says
// so and does not run, instead of adding its rows to the old ones.
TEST_F(DataCheckTest, AVarianceTableThatCannotBeEmptiedIsReported) {
    plant();
    addRecord("Variance", {{"VAR:AssetNo", "STALE"}});
    // A second table object on the same definition plays the other station.
    db::Table other(dict::findTable("Variance")->def);
    ASSERT_TRUE(other.open().ok());
    ASSERT_TRUE(fw::Access("Variance").Open() == Level::Benign);  // opened before the other station holds it
    ASSERT_TRUE(other.lock().ok());
    DataCheckRun run;
    // Emptying on its own and starting a run are both tried under the lock. Each must give its own
    // refusal, hence the two messages expected below.
    EXPECT_FALSE(run.emptyVariance());
    showRefusal(run);
    EXPECT_FALSE(run.start());
    showRefusal(run);
    EXPECT_FALSE(run.running());
    ASSERT_TRUE(other.unlock().ok());
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& m : shown) {
        EXPECT_EQ(m.title, "Data Integrity Check");
        EXPECT_NE(m.text.find("The Variance file could not be emptied"), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("has not been run"), std::string::npos) << m.text;
    }
    // The old row is still there alone: nothing was emptied and no new row was added beside it.
    EXPECT_EQ(column("Variance", "VAR:AssetNo"), std::vector<std::string>{"STALE"});

    // Once the table is free the window's emptying works.
    EXPECT_TRUE(run.emptyVariance());
    // The same run object was refused before, so this shows that a successful emptying leaves no
    // old refusal behind.
    EXPECT_FALSE(run.refusal());
    EXPECT_TRUE(variance().empty());
    // Matches the Open made before the lock was taken.
    fw::Access("Variance").Close();
}

}  // namespace
