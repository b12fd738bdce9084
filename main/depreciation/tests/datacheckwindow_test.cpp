// The data integrity check window: the check run on its timer with its
// displays and closing message, the variance report it prints (its text,
// page by page), Ctrl-Delete during a run, and a Variance table that
// another station holds.
#include <optional>
#include <sstream>

#include "qm/common/test/reportfixture.h"
#include "qm/common/test/widestcodes.h"
#include "qm/db/config.h"
#include "qm/dep/datacheckwindow.h"
#include "qm/dep/messages.h"
#include "qm/report/headless.h"
#include "qm/report/outputs.h"
#include "windowtest.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;
using namespace qm::ui;

namespace {

class DataCheckWindowTest : public WindowTest {
protected:
    void TearDown() override {
        setReportServices({});
        WindowTest::TearDown();
    }
    static void depn(const std::string& no, const char* amount) {
        addRecord("Depn", {{"DEP:AssetNo", no}, {"DEP:Amount", amount}});
    }
    static void capAll(const std::string& no, const char* initial, const char* annual) {
        addRecord("CapAll", {{"CAP:AssetNo", no}, {"CAP:INITIAL", initial}, {"CAP:ANNUAL", annual}});
    }
    static void dataCheckWindow(int perTick) {
        DataCheckWindow w;
        w.assetsPerTick = perTick;
        w.tickHundredths = 10;
        w.Run();
    }
    // Two assets with a variance each, one side of each variance negative.
    static void twoVariances() {
        addAssets({{.no = "A1", .depYtd = "10"}, {.no = "A2", .depYtd = "10"}});
        addRecord("Variance", {{"VAR:AssetNo", "A1"}, {"VAR:FAAccDep", "-5"}, {"VAR:DepAccDep", "7"},
                               {"VAR:FAAccCA", "-1"}, {"VAR:CAAccCA", "2"}});
        addRecord("Variance", {{"VAR:AssetNo", "A2"}, {"VAR:FAAccDep", "5"}, {"VAR:DepAccDep", "7"},
                               {"VAR:FAAccCA", "1"}, {"VAR:CAAccCA", "2"}});
    }
    // The variance report as the family of one member that the wide-data
    // checks run: through its progress window into a preview kept in
    // `preview_`, its pages or what it said.
    struct Member {
        const char* procedure;
    };
    static constexpr Member kVarianceReport[] = {{"VarianceByAssetNoRpt"}};
    common::test::MemberPages printVarianceReport() {
        preview_.emplace();
        report::RunServices services;
        services.previewer = &*preview_;
        setReportServices(services);
        Script s;
        s.window("Progress...").closed();
        EXPECT_SCRIPT_OK(s, [] { VarianceByAssetNoRpt(); });
        common::test::MemberPages got;
        if (preview_->pages) got.pages = &*preview_->pages;
        for (const auto& p : shown) got.said.push_back(p.title + ": " + p.text);
        return got;
    }
    std::optional<report::ScriptedPreviewer> preview_;

    // Runs of blanks in a dumped line made one, for comparing its words.
    static std::string words(const std::string& line) {
        std::istringstream in(line);
        std::string w, out;
        while (in >> w) out += (out.empty() ? "" : " ") + w;
        return out;
    }
};

TEST_F(DataCheckWindowTest, TheCheckRunsOnItsTimerAndTheVarianceReportPrintsItsRows) {
    addAssets({
        {.no = "GOOD", .depYtd = "100", .caYtd = "30"},
        {.no = "NOSCHED", .depPrior = "1234.5", .caPrior = "40"},
        {.no = "BIGSCHED", .depYtd = "10"},
        {.no = "CACENT", .depYtd = "50", .caYtd = "10", .caPrior = "5"},
    });
    depn("GOOD", "100");
    capAll("GOOD", "10", "20");
    depn("BIGSCHED", "25");
    depn("CACENT", "50");
    capAll("CACENT", "5", "9.99");
    addRecord("Variance", {{"VAR:AssetNo", "STALE"}});  // an earlier check's row

    report::ScriptedPreviewer preview;
    report::RunServices services;
    services.previewer = &preview;
    setReportServices(services);

    Script s;
    s.window(std::string("Data Integrity Check"))
        .check([](Window& w) {
            EXPECT_EQ(w.def().help, "~DataIntegrityCheck");
            EXPECT_EQ(w.text("?CAUTION"), "Caution !!!");
            EXPECT_EQ(w.text("?STRING1"), "The system is about to perform the Data Integrity");
            EXPECT_EQ(count("Variance"), 0u) << "opening the window empties Variance";
        })
        // A report printed before the first run has nothing to print.
        .press("?REPORT")
        .window("Progress...")
        .message("No Records", "There are no records available to process.", Button::Ok)
        .closed()
        .press("?PROCEED")
        .check([](Window& w) {
            // During a run the window takes nothing but Ctrl-Delete.
            for (const char* id : {"?PROCEED", "?REPORT", "?EXIT"}) EXPECT_FALSE(w.enabledNow(id)) << id;
        })
        .wait(150)
        .check([](Window& w) {
            // One timer event, two assets: the second's figures on show.
            EXPECT_EQ(w.text("?ASSETNO"), "NOSCHED");
            EXPECT_EQ(shownText(w, "?REGDEPN"), "1,234.50");
            EXPECT_EQ(shownText(w, "?REGCA"), "40.00");
            EXPECT_EQ(shownText(w, "?SCHDEPN"), "");  // blank when zero
            EXPECT_EQ(shownText(w, "?RECORDS"), "2");
            EXPECT_EQ(shownText(w, "?ERRORS"), "1");
            EXPECT_EQ(w.text("?STATUS1"), "Data integrity check failed");
            EXPECT_EQ(w.text("?STATUS2"), "Process Ctrl-Delete Key to abort");
        })
        .message(std::string("Warning"),
                 std::string("There were errors detected during the integrity check. ||Please click the Report Button "
                             "to print the Variance Report. ||The next step is to manually edit the asset register "
                             "balances |or detailed depreciation/capital allowance schedules.  You can |do so via the "
                             "Edit Depreciation or Edit Capital Allowance |under the Assets pull-down menu.|"),
                 Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(w.text("?STATUS1"), "Data integrity check completed");
            EXPECT_EQ(w.text("?STATUS2"), "There are 3 errors out of 4 records");
            EXPECT_EQ(shownText(w, "?RECORDS"), "4");
            EXPECT_EQ(shownText(w, "?ERRORS"), "3");
            EXPECT_EQ(shownText(w, "?REGDEPN"), "");
            EXPECT_TRUE(w.enabledNow("?REPORT"));
        })
        .press("?REPORT")
        .window("Progress...")
        .closed()
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(s, [] { dataCheckWindow(2); });

    ASSERT_EQ(preview.shown, 1);
    EXPECT_EQ(preview.title, "Report Preview");
    ASSERT_TRUE(preview.pages.has_value());
    ASSERT_EQ(preview.pages->pages.size(), 1u);
    std::vector<std::string> lines;
    for (const auto& l : report::textDump(preview.pages->pages[0])) lines.push_back(words(l));
    const std::vector<std::string> expected = {
        "Test Company",
        "Data Integrity Check Variance Report",
        "Date : " + dmy(today()),
        "AssetNo Description Depreciation Capital Allowance",
        "Register Schedule Variance Register Schedule Variance",
        // Asset-number order; register minus schedule.
        "BIGSCHED Asset BIGSCHED 10.00 25.00 -15.00 0.00 0.00 0.00",
        "CACENT Asset CACENT 50.00 50.00 0.00 15.00 14.99 0.01",
        "NOSCHED Asset NOSCHED 1,234.50 0.00 1,234.50 40.00 0.00 40.00",
        "1",
    };
    EXPECT_EQ(lines, expected);
}

// The heading's date in the company's date format; a format outside A to D
// (blank, or a letter no form offers) prints it dd/mm/yy, as other reports.
TEST_F(DataCheckWindowTest, TheVarianceReportDatesItsHeadingInTheCompanysFormatOrElseDdMmYy) {
    twoVariances();
    const struct {
        const char* format;
        DateFormat printed;
    } cases[] = {{"A", DateFormat::MmDdYyyy}, {"B", DateFormat::MmDdYy}, {"D", DateFormat::DdMmYy},
                 {"", DateFormat::DdMmYy},     {"X", DateFormat::DdMmYy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("format \"") + c.format + "\"");
        {
            db::Table t(dict::findTable("Company")->def);
            ASSERT_TRUE(t.open() && t.setPhysical() && t.next());
            t.rec()["COM:DateFormat"] = c.format;
            ASSERT_TRUE(t.put());
        }
        const common::test::MemberPages got = printVarianceReport();
        ASSERT_TRUE(got.pages);
        std::vector<std::string> lines;
        for (const auto& l : report::textDump(got.pages->pages.at(0))) lines.push_back(words(l));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2], "Date : " + formatDate(today(), c.printed));
    }
}

TEST_F(DataCheckWindowTest, CtrlDeleteEndsTheCheckAndKeepsTheRowsSoFar) {
    std::vector<AssetSpec> specs;
    for (int i = 0; i < 10; ++i) specs.push_back({.no = "A" + std::to_string(100 + i), .depYtd = "5"});
    addAssets(specs);
    Script s;
    s.window(std::string("Data Integrity Check"))
        .press("?PROCEED")
        .wait(150)
        .close()  // the close box does nothing during a run
        .check([](Window& w) { EXPECT_EQ(shownText(w, "?RECORDS"), "3"); })
        .key(key::CtrlDelete)
        .message("", std::string("Data integrity check terminated by user"), Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(w.text("?STATUS2"), "There are 3 errors out of 3 records");
            EXPECT_TRUE(w.enabledNow("?EXIT"));
        })
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(s, [] { dataCheckWindow(3); });
    EXPECT_EQ(column("Variance", "VAR:AssetNo"), (std::vector<std::string>{"A100", "A101", "A102"}));
}

// Another station holding `Variance`: "&Proceed" says so, runs no check and
// leaves the old rows alone.
TEST_F(DataCheckWindowTest, AVarianceTableInUseIsReportedAndNoCheckRuns) {
    addAssets({{.no = "A1", .depYtd = "5"}});
    db::Table other(dict::findTable("Variance")->def);
    ASSERT_TRUE(other.open().ok());
    const int keepWait = db::lockWaitMs();
    db::setLockWaitMs(100);
    // What locking a held table says.
    db::Table probe(dict::findTable("Variance")->def);
    ASSERT_TRUE(probe.open().ok());
    ASSERT_TRUE(other.lock().ok());
    const db::Status busy = probe.lock();
    ASSERT_FALSE(busy.ok());
    probe.close();
    ASSERT_TRUE(other.unlock().ok());

    Script s;
    s.window(std::string("Data Integrity Check"))
        // The window has emptied the table; now another station holds it.
        .check([&](Window&) {
            addRecord("Variance", {{"VAR:AssetNo", "OLD"}});
            ASSERT_TRUE(other.lock().ok());
        })
        .press("?PROCEED")
        .message("Data Integrity Check",
                 "The Variance file could not be emptied: an error (" + busy.text +
                     ") was experienced. ||The data integrity check has not been run.  Please try again when no one "
                     "else is using the Variance file. |",
                 Button::Ok)
        .check([&](Window& w) {
            EXPECT_TRUE(w.enabledNow("?PROCEED"));
            EXPECT_EQ(shownText(w, "?RECORDS"), "");
            EXPECT_EQ(w.text("?STATUS1"), "");
            ASSERT_TRUE(other.unlock().ok());
        })
        .press("?EXIT")
        .closed();
    EXPECT_SCRIPT_OK(s, [] { dataCheckWindow(10); });
    db::setLockWaitMs(keepWait);
    EXPECT_EQ(column("Variance", "VAR:AssetNo"), std::vector<std::string>{"OLD"});
}

// The variance report (the area's one report) with the data's texts widened
// and every amount as long as its field allows, one side of each variance
// negative.
TEST_F(DataCheckWindowTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    twoVariances();
    common::test::expectMembersHoldTextsInsideTheirBoxes(kVarianceReport,
                                                         [&](const auto&) { return printVarianceReport(); });
}

// The widest asset numbers (the lowest all "W", the other filled with "W")
// print whole on the variance report's lines, and nothing over anything.
TEST_F(DataCheckWindowTest, TheVarianceReportPrintsTheWidestAssetNumbersWhole) {
    twoVariances();
    common::test::expectMembersPrintTheWidestCodesOfTheirDataWhole(
        kVarianceReport, [&](const auto&) { return printVarianceReport(); },
        [](const auto&) { return std::vector<std::string>{}; }, {});
}

}  // namespace
