#pragma once
// The report run: the report manager of the class library. It asks for the
// output, opens the progress window, reads the first record (or says "No
// Records"), walks the records in batches while the progress window moves,
// prints the grand total, offers the print preview and writes the chosen
// output from it, and closes.
//
// The windows are hooks: the output chooser, the progress window, the
// preview, the save dialog and the printer are interfaces that the window
// layer implements (headless.h has implementations for tests). The record
// walk is the procedure's own (a view over a table, typically); the run
// only asks it for the first and the next record and for an estimate of
// how far it has come.
//
// Driving a run, as the progress window's timer does:
//   ReportRun run(report, walk, setup, hooks, services);
//   if (run.start() && run.open())
//       while (run.tick()) { /* wait for the next timer event; Cancel calls run.cancel() */ }
//   run.finish();
// or, without windows, run.run().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/engine.h"
#include "qm/report/outputs.h"
#include "qm/report/rules.h"

namespace qm {
class ErrorManager;
}

namespace qm::report {

// The outcome of a run, as the global response value holds it.
enum class Response { Completed = 1, Cancelled = 2 };

// What the user can choose in "Select an Output": "Print" and the generators.
enum class Output { Print, Xml, Pdf, Html };
Output outputOf(Generator g);
std::optional<Generator> generatorOf(Output o);

// ---------------------------------------------------------------- hooks

struct ChooserItem {
    Output output;
    std::string caption;
    std::string icon;
};
struct ChooserRequest {
    std::string title;               // "Select an Output"
    std::vector<ChooserItem> items;  // "Print" first, then the generators in registration order
    std::size_t initial = 0;         // "Print" is chosen at first
};

class OutputChooser {
public:
    virtual ~OutputChooser() = default;
    // The choice, or nothing when the user cancels.
    virtual std::optional<Output> choose(const ChooserRequest& request) = 0;
};

// The progress window ("Progress...": thermometer, user string, percent
// text, "Cancel"). Its Cancel button calls ReportRun::cancel().
struct ProgressWindowLayout {
    struct Dlu {
        int x, y, width, height;  // dialog units
    };
    Dlu window{0, 0, 142, 59};
    Dlu thermometer{15, 15, 111, 12};  // ?PROGRESS:THERMOMETER, range 0 to 100, the first control
    Dlu userString{0, 3, 141, 10};     // ?PROGRESS:USERSTRING, centred
    Dlu percentText{0, 30, 141, 10};   // ?PROGRESS:PCTTEXT, centred
    Dlu cancel{45, 42, 50, 15};        // ?PROGRESS:CANCEL
    std::string_view title = "Progress...";
    std::string_view cancelCaption = "Cancel";
    std::string_view percentSuffix = "% Complete";
    int timerHundredths = 10;
    // Centred on the screen; otherwise on the window that opened it.
    bool centredOnScreen = false;
};

class ProgressView {
public:
    virtual ~ProgressView() = default;
    // Shows the window at the position kept under the procedure's name.
    virtual void open(std::string_view procedure, const ProgressWindowLayout& layout) = 0;
    virtual void setUserString(std::string_view text) = 0;
    // Thermometer value (0 to 100) and the percent text ("37% Complete").
    virtual void setProgress(int percent, std::string_view text) = 0;
    // Hides the window and keeps its position under the procedure's name.
    virtual void close(std::string_view procedure) = 0;
    // Hides the window without keeping its position.
    virtual void closeUnplaced(std::string_view procedure) = 0;
};

class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    // The file to write (title, filter and extension of the target), or
    // nothing when the user cancels.
    virtual std::optional<std::filesystem::path> askSaveFile(const GeneratorInfo& target) = 0;
};

class PrinterOutput {
public:
    virtual ~PrinterOutput() = default;
    virtual bool print(const Document& doc) = 0;
    // Where the pages go, in words for the user ("" when it cannot say).
    virtual std::string destination() const { return {}; }
};

// Pages of a report, counted from 0, `first` to `last` both included.
struct PageSpan {
    std::size_t first = 0, last = 0;
    friend bool operator==(const PageSpan&, const PageSpan&) = default;
};
// The document of those pages alone, as the whole report printed them.
Document pagesOf(const Document& doc, PageSpan pages);

// What the preview may ask of the run.
class PreviewActions {
public:
    virtual ~PreviewActions() = default;
    virtual const Document& document() const = 0;
    virtual std::string_view title() const = 0;               // "Report Preview"
    virtual std::string settingsSection() const = 0;           // where the preview keeps its settings
    // "Print": to the printer when "Print" was chosen, otherwise through the
    // chosen generator (which asks for the file). True when the preview is
    // done: printed, written, or the file question cancelled where the run
    // ends on that (RunSetup::cancelledFileEnds); false when nothing was
    // printed or written and the preview stays (dialog cancelled, output
    // failed). `pages` are those chosen to print; none: every page.
    virtual bool print(std::optional<PageSpan> pages) = 0;
    // Where "Print" sends the pages, in words for the user: the printer, or
    // "" when it writes a file or cannot say.
    virtual std::string printDestination() const { return {}; }
    // "Save As...": the generators, without "Print", in registration order.
    virtual const std::vector<Generator>& saveChoices() const = 0;
    virtual bool saveAs(Generator g) = 0;
    // Why the last print() or saveAs() could not write its file, for the
    // preview to tell the user; "" when no file failed (written, the file
    // question cancelled, or the pages went to the printer, whose output
    // tells of its own failures).
    virtual const std::string& outputError() const;
};

class Previewer {
public:
    virtual ~Previewer() = default;
    // Shows the pages; returns when the user leaves the preview.
    virtual void show(PreviewActions& actions) = 0;
};

// The procedure's walk over its records.
class RecordWalk {
public:
    virtual ~RecordWalk() = default;
    // Starts again and reads the first record; false when there is none.
    virtual bool first() = 0;
    // Reads the next record; false at the end.
    virtual bool next() = 0;
    // How far the walk has come, 0 to 100 (an estimate from the current
    // record's key value; see progress.h).
    virtual int percent() const = 0;
    // Whether the last first() or next() that gave false stopped at a read
    // that failed (the walk has reported it) rather than at the end of the
    // records. The run then ends as cancelled: no "No Records", no preview.
    virtual bool readFailed() const { return false; }
};

// ---------------------------------------------------------------- the run

struct RunSetup {
    std::string procedure;  // the error manager's procedure name; window settings
    std::string program;    // PDF Creator
    std::string pdfName;    // PDF Producer and Subject (a procedure name)
    std::vector<Generator> generators{Generator::Xml, Generator::Pdf, Generator::Html};  // registration order
    bool askOutput = true;  // false: no question, the printer is the target
    std::string grandTotalBand = "?GRANDTOTAL";  // printed once before the preview ("" for none)
    // Print to a file target whose file question the user cancels: false
    // keeps the preview open, true ends it as a printed report does.
    bool cancelledFileEnds = false;
    // The output question refused: true closes the progress window keeping
    // its position, false without.
    bool refusedKeepsPlace = true;
    HtmlOptions html;
    XmlOptions xml;
    ProgressWindowLayout progress{};
};

// The procedure's own steps.
struct RunHooks {
    std::function<void(Report&)> started;       // once the progress window has opened, before the output question
    std::function<void(Report&)> opened;        // once the report is open (page-number control ...)
    std::function<void(Report&)> staticTags;    // once, after `opened`
    std::function<void(Report&)> recordTags;    // before each record
    std::function<void(Report&)> takeRecord;    // per record: compute the values, print the band
    std::function<void(Report&)> beforePreview;  // in place of printing the grand-total band
};

struct RunServices {
    OutputChooser* chooser = nullptr;
    ProgressView* progress = nullptr;
    Previewer* previewer = nullptr;
    SaveDialog* saveDialog = nullptr;
    PrinterOutput* printer = nullptr;
    ErrorManager* errors = nullptr;  // AppErrors() when not given
    std::function<std::int64_t()> clock;  // hundredths of a second; steady clock when not given
};

class ReportRun : private PreviewActions {
public:
    ReportRun(Report& report, RecordWalk& walk, RunSetup setup, RunHooks hooks, RunServices services);
    ~ReportRun() override;

    // Initialisation: names the procedure, opens the progress window, runs
    // the `started` hook and asks for the output. False when the user
    // refused the choice: the run has then closed and nothing was read.
    bool start();
    // Opening: reads the first record and opens the report. With no record
    // the "No Records" message is shown and the run ends (false).
    bool open();
    // Processes up to `records` records; false once the walk has ended or
    // the run was cancelled.
    bool step(int records);
    // One timer event: batches adapted to the time slice (starting at one
    // record, doubling while a batch takes less than four fifths of the
    // slice, working while less than half the slice has passed, halving
    // after an event that took more than one and a half slices). An event
    // never works past kTickHundredths (one record at least), so that the
    // progress window repaints and answers "Cancel" ten times a second.
    bool tick();
    // "Cancel": the walk stops; no preview, nothing is printed or written.
    void cancel();
    // End: hides the progress window, prints the grand total, shows the
    // preview when the walk completed, and closes. Returns the response.
    Response finish();
    // All of it, for a run without a timer.
    Response run();

    Response response() const { return response_; }
    std::optional<Output> chosen() const { return chosen_; }
    int percent() const { return percent_; }
    long long processed() const { return processed_; }
    int batchSize() const { return batch_; }
    // Files written from the preview, and the last output failure ("" none).
    const std::vector<std::filesystem::path>& written() const { return written_; }
    const std::string& outputError() const override { return outputError_; }

    static constexpr int kSliceHundredths = 10;
    // Under the progress window's timer interval, so that the next event
    // follows at once and the walk loses little time to the repaints.
    static constexpr int kTickHundredths = 9;

private:
    // PreviewActions
    const Document& document() const override { return doc_; }
    std::string_view title() const override { return kPreviewTitle; }
    std::string settingsSection() const override;
    bool print(std::optional<PageSpan> pages) override;
    std::string printDestination() const override;
    const std::vector<Generator>& saveChoices() const override { return setup_.generators; }
    bool saveAs(Generator g) override;

    bool write(Generator g, const Document& doc);
    void updateProgress();
    void closing();
    std::int64_t now() const;

    enum class State { New, Chosen, Walking, Ended };

    Report& report_;
    RecordWalk& walk_;
    RunSetup setup_;
    RunHooks hooks_;
    RunServices services_;
    ErrorManager* errors_;
    State state_ = State::New;
    Response response_ = Response::Cancelled;
    std::optional<Output> chosen_;
    bool reportOpened_ = false;
    bool atEnd_ = false;
    bool cancelled_ = false;
    bool nameSet_ = false;
    bool progressOpen_ = false;
    bool closed_ = false;
    int percent_ = -1;
    int batch_ = 1;
    std::int64_t tickEnd_ = -1;  // while a timer event works: when it must stop
    bool tickCut_ = false;       // its work was stopped at that bound
    long long processed_ = 0;
    Document doc_;
    std::vector<std::filesystem::path> written_;
    std::string outputError_;
    bool fileCancelled_ = false;  // the last write's file question was cancelled
};

}  // namespace qm::report
