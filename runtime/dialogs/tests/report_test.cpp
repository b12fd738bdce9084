// A report run in the windows: the progress window opens first, "Select an
// Output" asks, the walk moves the thermometer on the window's timer and can
// be cancelled, the preview prints through the save dialog.
#include <filesystem>

#include "fixture.h"
#include "previewrun.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/processwindow.h"
#include "qm/report/headless.h"

using namespace dlgtest;
using namespace qm::dialogs;

namespace {

// Everything a test looks at after a run, copied out because the report, the walk and the windows
// are locals of runReport and are gone when it returns. Two response types meet here:
// rep::Response is the report run's own answer, the plain Response is that of the window layer.
struct RunResult {
    rep::Response response = rep::Response::Cancelled;
    // Starts as None, which no test here expects, so a value of Completed or Cancelled must come
    // from the run.
    Response left = Response::None;
    std::optional<rep::Output> chosen;
    long long processed = 0;
    int firstCalls = 0;
    int previews = 0;
    std::vector<std::filesystem::path> written;
    std::vector<std::string> captions;  // of the chooser's choices
    std::vector<int64_t> thermometer;   // the value at each timer event
};

// One report procedure: `records` names, each costing one hundredth of the
// run's clock, so a timer event takes a batch of a few records.
void runReport(int records, RunResult& out) {
    // Shared by the report's binding and the walk, and declared before both so that it outlives
    // them.
    std::string name;
    rep::Bindings b;
    b.bind("Name", name);
    rep::Report report(listing(), b);
    LineWalk walk(name, records);
    ReportProgressWindow progress;
    OutputChooserWindow chooser;
    SaveFileDialog saver;
    rep::ScriptedPreviewer previewer(
        std::vector<rep::ScriptedPreviewer::Action>{{rep::ScriptedPreviewer::Action::Print, rep::Generator::Pdf}});
    // Time is counted in records: the hook adds one for each record taken and the run reads the
    // same variable through its clock service, so timing within a walk doesn't hang on the
    // machine's speed.
    std::int64_t clock = 0;
    rep::RunSetup setup;
    setup.procedure = "ThingListingRpt";
    setup.program = "dlgtest";
    rep::RunHooks hooks;
    hooks.takeRecord = [&](rep::Report& r) {
        ++clock;
        r.print("");
        if (ProcessWindow* w = progress.window()) {
            const int64_t v = w->window().control(kThermometer).progress;
            // Repeats are dropped, so readings of 0, 0, 4, 4 are kept as 0, 4. A step backwards
            // differs from the last value and is kept, which is what lets a test notice it.
            if (out.thermometer.empty() || out.thermometer.back() != v) out.thermometer.push_back(v);
        }
    };
    // The services are pointers to the locals above, which have to live until the run is over.
    rep::RunServices s;
    s.chooser = &chooser;
    s.progress = &progress;
    s.previewer = &previewer;
    s.saveDialog = &saver;
    s.clock = [&] { return clock; };
    rep::ReportRun run(report, walk, setup, hooks, s);
    // The progress window is both a service of the run and what drives it, so this returns only
    // when the run has ended; the results are read after that.
    out.response = progress.run(run);
    out.left = WindowResponse();
    out.chosen = run.chosen();
    out.processed = run.processed();
    out.firstCalls = walk.firstCalls;
    out.previews = previewer.shown;
    out.written = run.written();
}

// The returned check writes through a reference, so the RunResult has to outlive the script that
// holds it.
auto captionsOf(RunResult& out) {
    return [&out](Window& w) {
        // Counts up from 1 to the first missing control: with four outputs it stops at ?OUTPUT:5.
        for (int i = 1; w.has("?OUTPUT:" + std::to_string(i)); ++i)
            out.captions.push_back(w.text("?OUTPUT:" + std::to_string(i)));
        EXPECT_EQ(w.control(kOutputGroup).choice, 1) << "Print is chosen at first";
        EXPECT_EQ(w.control("?OUTPUT:1").image, "~EXP_PRI.ICO");
        EXPECT_EQ(w.control("?OUTPUT:3").image, "~EXP_PDF.ICO");
    };
}

}  // namespace

TEST_F(DialogTest, AReportRunAsksForItsOutputWalksOnTheTimerAndWritesFromThePreview) {
    RunResult out;
    Script s;
    s.window("Progress...")
        .window("Select an Output")
        .check(captionsOf(out))
        .choose(std::string(kOutputGroup), 3)  // PDF
        .press(std::string(kOutputOk))
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.title(), "Progress..."); })
        // The walk runs on the timer to its end; the progress window closes
        // before the preview, whose Print asks for the file.
        .window("Save PDF File")
        .check([](Window&) {
            for (Window* open : currentRuntime()->windows()) EXPECT_NE(open->title(), "Progress...");
        })
        .type(std::string(kFileName), (dir.path() / "things").string())
        .press(std::string(kFileOk))
        .closed();
    // 300 records take the clock to 300, which must span enough timer events for the three
    // different thermometer values asserted below.
    EXPECT_SCRIPT_OK(s, [&] { runReport(300, out); });
    EXPECT_EQ(out.captions, (std::vector<std::string>{"Print", "XML", "PDF", "HTML"}));
    EXPECT_EQ(out.chosen, rep::Output::Pdf);
    EXPECT_EQ(out.response, rep::Response::Completed);
    EXPECT_EQ(out.left, Response::Completed);
    EXPECT_EQ(out.processed, 300);
    EXPECT_EQ(out.previews, 1);
    ASSERT_EQ(out.written.size(), 1u);
    // The name was typed as "things", without an extension; the written file carries .PDF.
    EXPECT_EQ(out.written[0], dir.path() / "things.PDF");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "things.PDF"));
    // The thermometer moved through the walk, never back.
    ASSERT_GE(out.thermometer.size(), 3u);
    // As the hook drops repeats, sorted here means that each value is above the one before.
    EXPECT_TRUE(std::is_sorted(out.thermometer.begin(), out.thermometer.end()));
    EXPECT_EQ(out.thermometer.front(), 0);
    // The value is read while a record is being taken, so the last reading can precede the final
    // update; hence a bound and not 100.
    EXPECT_GT(out.thermometer.back(), 90);
    EXPECT_TRUE(AppIni().hasSection("ThingListingRpt")) << "position kept under the procedure's name";
}

TEST_F(DialogTest, AReportRunEndsWithoutOutputWhenRefusedCancelledOrEmpty) {
    // firstCalls tells how far a run came: 0 when it ended at the output question, before the walk
    // was started, and 1 when the walk was asked for its first record, even if it had none.
    // processedAtMost is a bound because the record at which a cancel lands isn't fixed; 99,999 of
    // 100,000 says only that the walk was cut short.
    struct Case {
        const char* name;
        int records;
        Script script;
        long long processedAtMost;
        int firstCalls;
    } cases[] = {
        {"the output question refused", 100,
         Script().window("Progress...").window("Select an Output").press(std::string(kOutputCancel)).closed().closed(),
         0, 0},
        {"Escape in the output question", 100,
         Script().window("Progress...").window("Select an Output").key(key::Esc).closed().closed(), 0, 0},
        {"cancelled during the walk", 100'000,
         Script()
             .window("Progress...")
             .window("Select an Output")
             .press(std::string(kOutputOk))
             .closed()
             .wait(500)
             .press(std::string(kProgressCancel))
             .closed(),
         99'999, 1},
        {"no records", 0,
         Script()
             .window("Progress...")
             .window("Select an Output")
             .press(std::string(kOutputOk))
             .message("No Records", "There are no records available to process.", Button::Ok)
             .closed(),
         0, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new result for each case, since the hook and the captions only append to their
        // vectors.
        RunResult out;
        EXPECT_SCRIPT_OK(c.script, [&] { runReport(c.records, out); });
        EXPECT_EQ(out.response, rep::Response::Cancelled);
        EXPECT_EQ(out.left, Response::Cancelled);
        EXPECT_EQ(out.previews, 0);
        EXPECT_TRUE(out.written.empty());
        EXPECT_LE(out.processed, c.processedAtMost);
        EXPECT_EQ(out.firstCalls, c.firstCalls);
        // Picks out the case cancelled during the walk by its record count, so a changed count in
        // the table has to be changed here too. Above zero shows that the walk had begun before
        // the cancel.
        if (c.records == 100'000) {
            EXPECT_GT(out.processed, 0);
        }
    }
}

TEST_F(DialogTest, TheArrowKeysInTheOutputChooserChooseTheOptionTheyMoveTo) {
    const rep::ChooserRequest request{"Select an Output",
                                      {{rep::Output::Print, "Print", ""},
                                       {rep::Output::Xml, "XML", ""},
                                       {rep::Output::Pdf, "PDF", ""},
                                       {rep::Output::Html, "HTML", ""}}};
    // The moves count from the first choice, Print. Right, Right, Left goes 1, 2, 3, 2 and ends on
    // XML; Up from 1 goes round to 4, HTML.
    struct Case {
        std::vector<KeyCode> keys;
        rep::Output chosen;
    } cases[] = {
        {{key::Down}, rep::Output::Xml},
        {{key::Down, key::Down}, rep::Output::Pdf},
        {{key::Right, key::Right, key::Left}, rep::Output::Xml},
        {{key::Up}, rep::Output::Html},  // round from the first to the last
    };
    for (const auto& c : cases) {
        // Empty until the chooser answers, and an empty optional equals no output, so a chooser
        // left without a choice fails the comparison.
        std::optional<rep::Output> chosen;
        Script s;
        s.window("Select an Output");
        for (KeyCode k : c.keys) s.key(k);
        s.check([&](Window& w) {
             EXPECT_EQ(w.focus(), "?OUTPUT:" + std::to_string(w.control(kOutputGroup).choice)) << "the focus moves along";
         })
            .key(key::Enter)
            .closed();
        EXPECT_SCRIPT_OK(s, [&] { chosen = OutputChooserWindow().choose(request); });
        EXPECT_EQ(chosen, c.chosen);
    }
}
