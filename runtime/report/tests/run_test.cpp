// The report run with the headless hooks: output choice, "No Records",
// progress, batches per timer event, cancel, preview and writing from it.
#include <gtest/gtest.h>

#include "qm/errors.h"
#include "qm/report/headless.h"
#include "qm/report/progress.h"
#include "qm/report/run.h"
#include "sample_layout.h"
#include "test_tools.h"

using namespace qm;
using namespace qm::report;
using namespace qm::report::testing;

namespace {

// The procedure's walk: generated assets, loaded into the record buffer.
class AssetWalk : public RecordWalk {
public:
    AssetWalk(sample::Vars& v, int records, int groupSize)
        : v_(v), records_(records), groupSize_(groupSize), step_("A0000001", sample::asset(std::max(records, 1), 1).assetNo) {}
    bool first() override {
        ++firstCalls;
        i_ = 1;
        return load();
    }
    bool next() override {
        ++i_;
        return load();
    }
    int percent() const override { return step_.percent(v_.assetNo); }
    bool readFailed() const override { return failAt > 0 && i_ == failAt; }
    int firstCalls = 0;
    int failAt = 0;  // the read of this record fails (0: none does)

private:
    bool load() {
        if (i_ == failAt) return false;
        if (i_ > records_) return false;
        sample::load(v_, sample::asset(i_, groupSize_));
        return true;
    }
    sample::Vars& v_;
    int records_, groupSize_, i_ = 0;
    StringStep step_;
};

// One run of the grouped listing, with its hooks.
struct Fixture {
    sample::Vars vars;
    Bindings bindings = sample::bind(vars);
    Report report{sample::listing(true), bindings};
    AssetWalk walk;
    PresetChooser chooser;
    RecordingProgress progress;
    ScriptedPreviewer previewer;
    PresetSaveDialog dialog;
    RecordingPrinter printer;
    ErrorManager errors;
    std::int64_t clock = 0;
    std::int64_t costPerRecord = 0;  // hundredths of a second each record takes
    int taken = 0;
    RunSetup setup;

    Fixture(int records, std::optional<Output> choice, std::vector<ScriptedPreviewer::Action> actions = {},
            std::vector<std::filesystem::path> files = {})
        : walk(vars, records, 5), chooser(choice), previewer(std::move(actions)), dialog(std::move(files)) {
        setup.procedure = "DetAssetListingSubObjRpt";
        setup.program = "pelmora";
        setup.pdfName = "DetAssetListingAssetTypeRpt";
    }

    ReportRun make() {
        RunHooks hooks;
        hooks.takeRecord = [this](Report& r) {
            sample::heading(vars);
            clock += costPerRecord;
            ++taken;
            r.print("");
        };
        RunServices s;
        s.chooser = &chooser;
        s.progress = &progress;
        s.previewer = &previewer;
        s.saveDialog = &dialog;
        s.printer = &printer;
        s.errors = &errors;
        s.clock = [this] { return clock; };
        return ReportRun(report, walk, setup, hooks, s);
    }
};

}  // namespace

// A refused output question closes the progress window at once, keeping its
// place or, where the procedure says so, without.
TEST(ReportRun, ARefusedOutputQuestionClosesTheProgressWindowKeepingItsPlaceOrNot) {
    for (bool keeps : {true, false}) {
        Fixture f(3, std::nullopt);
        f.setup.refusedKeepsPlace = keeps;
        ReportRun run = f.make();
        EXPECT_EQ(run.run(), Response::Cancelled);
        EXPECT_EQ(f.walk.firstCalls, 0);
        const std::vector<std::string> closed{"DetAssetListingSubObjRpt"}, none;
        EXPECT_EQ(f.progress.closedAs, keeps ? closed : none);
        EXPECT_EQ(f.progress.closedUnplacedAs, keeps ? none : closed);
    }
}

TEST(ReportRun, AsksForTheOutputWithPrintFirstInRegistrationOrder) {
    struct Case {
        std::vector<Generator> order;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {{Generator::Xml, Generator::Pdf, Generator::Html}, {"Print", "XML", "PDF", "HTML"}},
        {{Generator::Xml, Generator::Html, Generator::Pdf}, {"Print", "XML", "HTML", "PDF"}},
        {{Generator::Pdf, Generator::Xml, Generator::Html}, {"Print", "PDF", "XML", "HTML"}},
    };
    for (const Case& c : cases) {
        Fixture f(3, Output::Print);
        f.setup.generators = c.order;
        ReportRun run = f.make();
        EXPECT_EQ(run.run(), Response::Completed);
        ASSERT_EQ(f.chooser.requests.size(), 1u);
        const ChooserRequest& req = f.chooser.requests[0];
        EXPECT_EQ(req.title, "Select an Output");
        std::vector<std::string> captions;
        for (const auto& item : req.items) captions.push_back(item.caption);
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(req.initial, 0u);
        EXPECT_EQ(f.previewer.saveChoices, c.order);
    }
}

TEST(ReportRun, RefusingTheChoiceReadsNothing) {
    Fixture f(10, std::nullopt);
    ReportRun run = f.make();
    EXPECT_FALSE(run.start());
    EXPECT_FALSE(run.open());
    EXPECT_EQ(run.finish(), Response::Cancelled);
    EXPECT_EQ(f.walk.firstCalls, 0);
    EXPECT_EQ(f.taken, 0);
    EXPECT_EQ(f.previewer.shown, 0);
    EXPECT_TRUE(f.errors.history().empty());
    EXPECT_EQ(f.progress.openedAs, std::vector<std::string>{"DetAssetListingSubObjRpt"});
    EXPECT_EQ(f.progress.closedAs, std::vector<std::string>{"DetAssetListingSubObjRpt"});
    EXPECT_EQ(f.errors.procedureName(), "");
}

TEST(ReportRun, NoRecordsShowsTheMessageAndNoPreview) {
    Fixture f(0, Output::Pdf, {{ScriptedPreviewer::Action::Print}});
    std::string nameDuringRun;
    ReportRun run = f.make();
    ASSERT_TRUE(run.start());
    nameDuringRun = f.errors.procedureName();
    EXPECT_FALSE(run.open());
    EXPECT_EQ(run.finish(), Response::Cancelled);
    EXPECT_EQ(nameDuringRun, "DetAssetListingSubObjRpt");
    auto shown = f.errors.history();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, MsgId::NoRecords);
    EXPECT_EQ(shown[0].title, "No Records");
    EXPECT_EQ(shown[0].text, "There are no records available to process.");
    EXPECT_EQ(shown[0].procedure, "DetAssetListingSubObjRpt");
    EXPECT_EQ(f.previewer.shown, 0);
    EXPECT_EQ(f.taken, 0);
    EXPECT_EQ(f.progress.closedAs.size(), 1u);
    EXPECT_EQ(f.errors.procedureName(), "");
}

TEST(ReportRun, ProgressTextFollowsTheWalk) {
    Fixture f(40, Output::Print);
    ReportRun run = f.make();
    EXPECT_EQ(run.run(), Response::Completed);
    EXPECT_EQ(f.progress.title, "Progress...");
    EXPECT_EQ(f.progress.userStrings, std::vector<std::string>{""});
    ASSERT_FALSE(f.progress.percents.empty());
    EXPECT_EQ(f.progress.percents.back(), 100);
    for (std::size_t i = 1; i < f.progress.percents.size(); ++i) {
        EXPECT_LT(f.progress.percents[i - 1], f.progress.percents[i]);  // written only when it changes
    }
    EXPECT_EQ(f.progress.texts.back(), "100% Complete");
    EXPECT_EQ(f.progress.texts.front(), std::to_string(f.progress.percents.front()) + "% Complete");
}

TEST(ReportRun, PrintingFromThePreviewWritesTheChosenOutput) {
    TempDir dir;
    Fixture f(12, Output::Pdf,
              {{ScriptedPreviewer::Action::Print}, {ScriptedPreviewer::Action::SaveAs, Generator::Xml},
               {ScriptedPreviewer::Action::SaveAs, Generator::Html}, {ScriptedPreviewer::Action::SaveAs, Generator::Pdf}},
              {dir.path / "listing", dir.path / "listing.xml", dir.path / "web" / "listing.htm"});
    ReportRun run = f.make();
    EXPECT_EQ(run.run(), Response::Completed);
    EXPECT_EQ(f.previewer.shown, 1);
    EXPECT_EQ(f.previewer.title, "Report Preview");
    EXPECT_EQ(f.previewer.settingsSection, "DetAssetListingSubObjRpt");
    ASSERT_TRUE(f.previewer.pages);
    EXPECT_EQ(f.previewer.pages->pages.size(), 2u);
    EXPECT_EQ(f.previewer.pages->info.creator, "pelmora");
    EXPECT_EQ(f.previewer.pages->info.subject, "DetAssetListingAssetTypeRpt");
    // Print went through the chosen generator; the fourth dialog was cancelled.
    EXPECT_EQ(f.previewer.results, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(f.dialog.titles,
              (std::vector<std::string>{"Save PDF File", "Save as XML File", "Save as HTML File", "Save PDF File"}));
    EXPECT_TRUE(f.printer.pagesPrinted.empty());
    ASSERT_EQ(run.written().size(), 3u);
    EXPECT_EQ(run.written()[0], dir.path / "listing.PDF");  // the extension added to a bare name
    EXPECT_EQ(readFile(dir.path / "listing.PDF").substr(0, 8), "%PDF-1.4");
    EXPECT_NE(readFile(dir.path / "listing.xml").find("<ASS_AssetNo>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path / "web" / "listing_Files" / "Page_1.htm"));
}

TEST(ReportRun, LeavingThePreviewWritesNothingAndPrintGoesToThePrinter) {
    TempDir dir;
    {
        Fixture f(5, Output::Xml, {}, {dir.path / "never.xml"});
        ReportRun run = f.make();
        EXPECT_EQ(run.run(), Response::Completed);
        EXPECT_EQ(f.previewer.shown, 1);
        EXPECT_TRUE(f.dialog.titles.empty());
        EXPECT_FALSE(std::filesystem::exists(dir.path / "never.xml"));
    }
    {
        Fixture f(5, Output::Print, {{ScriptedPreviewer::Action::Print}});
        ReportRun run = f.make();
        EXPECT_EQ(run.run(), Response::Completed);
        EXPECT_EQ(f.printer.pagesPrinted, std::vector<std::size_t>{1});
        EXPECT_TRUE(f.dialog.titles.empty());
    }
    {
        // A report that asks no question prints.
        Fixture f(5, Output::Xml, {{ScriptedPreviewer::Action::Print}});
        f.setup.askOutput = false;
        ReportRun run = f.make();
        EXPECT_EQ(run.run(), Response::Completed);
        EXPECT_TRUE(f.chooser.requests.empty());
        EXPECT_EQ(f.printer.pagesPrinted.size(), 1u);
    }
}

// Print to a file target whose file question is cancelled: nothing is
// written, and the preview is done (as after printing) only where the run
// says a cancel ends it; Save As keeps it open either way.
TEST(ReportRun, ACancelledFileQuestionEndsThePreviewWhereTheRunSaysSo) {
    for (const bool ends : {false, true}) {
        SCOPED_TRACE(ends ? "ends" : "stays");
        Fixture f(5, Output::Pdf,
                  {{ScriptedPreviewer::Action::Print}, {ScriptedPreviewer::Action::SaveAs, Generator::Pdf}});
        f.setup.cancelledFileEnds = ends;
        ReportRun run = f.make();
        EXPECT_EQ(run.run(), Response::Completed);
        EXPECT_EQ(f.dialog.titles, (std::vector<std::string>{"Save PDF File", "Save PDF File"}));
        EXPECT_EQ(f.previewer.results, (std::vector<bool>{ends, false}));
        EXPECT_TRUE(run.written().empty());
        EXPECT_TRUE(f.printer.pagesPrinted.empty());
    }
}

TEST(ReportRun, CancelStopsTheWalkWithoutPreview) {
    Fixture f(100, Output::Pdf, {{ScriptedPreviewer::Action::Print}}, {"/nonexistent/never.pdf"});
    ReportRun run = f.make();
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.open());
    EXPECT_TRUE(run.step(10));
    EXPECT_EQ(run.processed(), 10);
    run.cancel();
    EXPECT_FALSE(run.step(10));
    EXPECT_EQ(run.finish(), Response::Cancelled);
    EXPECT_EQ(f.taken, 10);
    EXPECT_EQ(f.previewer.shown, 0);
    EXPECT_TRUE(f.dialog.titles.empty());
    EXPECT_FALSE(f.report.isOpen());
    EXPECT_EQ(f.errors.procedureName(), "");
}

TEST(ReportRun, BatchesAdaptToTheTimeSlice) {
    Fixture f(1000, Output::Print);
    f.costPerRecord = 1;  // one hundredth of a second a record
    ReportRun run = f.make();
    ASSERT_TRUE(run.start() && run.open());
    // A slice of a tenth of a second: 1 + 2 + 4 records, and half the slice
    // has passed after 7; the batch of 4 took less than four fifths of it.
    EXPECT_TRUE(run.tick());
    EXPECT_EQ(run.processed(), 7);
    EXPECT_EQ(run.batchSize(), 8);
    // A batch of 8 takes four fifths: it stays, and one batch is the event.
    EXPECT_TRUE(run.tick());
    EXPECT_EQ(run.processed(), 15);
    EXPECT_EQ(run.batchSize(), 8);
    // Slower records: the event stops at its bound of nine hundredths, after
    // three records, and keeps its batch.
    f.costPerRecord = 3;
    EXPECT_TRUE(run.tick());
    EXPECT_EQ(run.processed(), 18);
    EXPECT_EQ(run.batchSize(), 8);
    // A record that takes more than one and a half slices halves the batch.
    f.costPerRecord = 20;
    EXPECT_TRUE(run.tick());
    EXPECT_EQ(run.processed(), 19);
    EXPECT_EQ(run.batchSize(), 4);
    f.costPerRecord = 1;
    while (run.tick()) {
    }
    EXPECT_EQ(run.finish(), Response::Completed);
    EXPECT_EQ(f.taken, 1000);
}

// A read that fails, at the first record or further on, ends the run as
// cancelled: no "No Records" after the walk's own message, no preview and
// nothing printed of the records read before it.
TEST(ReportRun, AFailedReadEndsTheRunCancelledWithNothingShown) {
    for (int failAt : {1, 4}) {
        SCOPED_TRACE(failAt);
        Fixture f(10, Output::Print);
        f.walk.failAt = failAt;
        ReportRun run = f.make();
        EXPECT_EQ(run.run(), Response::Cancelled);
        EXPECT_EQ(f.taken, failAt - 1);
        EXPECT_TRUE(f.errors.history().empty());
        EXPECT_EQ(f.previewer.shown, 0);
        EXPECT_TRUE(f.printer.pagesPrinted.empty());
    }
}
