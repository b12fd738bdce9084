/*
 * Takes one report from the choice of output through the record walk to the preview, the printer
 * or a file. The state goes from New to Chosen in start(), to Walking in open() and to Ended in
 * finish(); a refused choice or an empty walk ends it early. Between open() and finish() the
 * records are printed by step(), either directly as in run() or in timed portions by tick().
 * finish() leaves the pages in doc_, which print() and saveAs() then send out. closing() releases
 * the progress display and the procedure name once, whichever way the run ended.
 */
#include "qm/report/run.h"

#include <algorithm>
#include <chrono>

#include "qm/errors.h"

namespace qm::report {

Output outputOf(Generator g) {
    switch (g) {
        case Generator::Xml: return Output::Xml;
        case Generator::Pdf: return Output::Pdf;
        case Generator::Html: return Output::Html;
    }
    return Output::Print;
}

// Print has no generator and gives nullopt, so a caller must rule it out before dereferencing, as
// print() does.
std::optional<Generator> generatorOf(Output o) {
    switch (o) {
        case Output::Xml: return Generator::Xml;
        case Output::Pdf: return Generator::Pdf;
        case Output::Html: return Generator::Html;
        case Output::Print: return std::nullopt;
    }
    return std::nullopt;
}

// errors_ reads the member services_, because the parameter has been moved from by then; services_
// must stay declared before errors_.
ReportRun::ReportRun(Report& report, RecordWalk& walk, RunSetup setup, RunHooks hooks, RunServices services)
    : report_(report),
      walk_(walk),
      setup_(std::move(setup)),
      hooks_(std::move(hooks)),
      services_(std::move(services)),
      errors_(services_.errors ? services_.errors : &AppErrors()) {}

ReportRun::~ReportRun() {
    // A run given up half way still gives back the procedure name.
    state_ = State::Ended;
    // closing() does nothing before the state is Ended, hence the assignment above; after finish()
    // it returns at once.
    closing();
}

// Time in hundredths of a second, 1234 ms giving 123. A clock passed in services_ must count in
// the same unit, since tick() compares it with its bounds.
std::int64_t ReportRun::now() const {
    if (services_.clock) return services_.clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() / 10;
}

bool ReportRun::start() {
    // A repeated call neither asks nor opens anything again; it only tells whether the run is
    // still alive.
    if (state_ != State::New) return state_ != State::Ended;
    errors_->setProcedureName(setup_.procedure);
    nameSet_ = true;
    if (services_.progress) {
        services_.progress->open(setup_.procedure, setup_.progress);
        progressOpen_ = true;
    }
    if (hooks_.started) hooks_.started(report_);
    if (setup_.askOutput && services_.chooser) {
        ChooserRequest req;
        req.title = std::string(kChooserTitle);
        req.items.push_back({Output::Print, std::string(kPrintCaption), std::string(kPrintIcon)});
        for (Generator g : setup_.generators) {
            const GeneratorInfo& s = generatorInfo(g);
            req.items.push_back({outputOf(g), std::string(s.caption), std::string(s.icon)});
        }
        chosen_ = services_.chooser->choose(req);
        if (!chosen_) {
            // Refused: close at once; nothing is read.
            if (!setup_.refusedKeepsPlace && progressOpen_ && services_.progress) {
                services_.progress->closeUnplaced(setup_.procedure);
                // Cleared so that closing() does not close the display a second time. With
                // refusedKeepsPlace set, closing() does it through close() instead.
                progressOpen_ = false;
            }
            response_ = Response::Cancelled;
            state_ = State::Ended;
            closing();
            return false;
        }
    } else {
        chosen_ = Output::Print;
    }
    if (services_.progress) services_.progress->setUserString("");
    state_ = State::Chosen;
    return true;
}

bool ReportRun::open() {
    if (state_ == State::New && !start()) return false;
    if (state_ != State::Chosen) return state_ == State::Walking;
    processed_ = 0;
    // Lies outside 0 to 100, so the first updateProgress() reports even 0 percent.
    percent_ = -1;
    batch_ = 1;
    if (!walk_.first()) {
        response_ = Response::Cancelled;
        state_ = State::Ended;
        // first() also returns false when the read failed, and then the user must not be told that
        // there are no records.
        if (choice::kNoRecordsMessage && !walk_.readFailed()) errors_->show(MsgId::NoRecords);
        closing();
        return false;
    }
    report_.open();
    // Tells finish() that there is a report to complete or discard.
    reportOpened_ = true;
    if (hooks_.opened) hooks_.opened(report_);
    if (hooks_.staticTags) hooks_.staticTags(report_);
    state_ = State::Walking;
    updateProgress();
    return true;
}

void ReportRun::updateProgress() {
    int p = std::clamp(walk_.percent(), 0, 100);
    // Called after each record, but the display is touched only when the whole percentage changes.
    if (p == percent_) return;
    percent_ = p;
    if (services_.progress)
        services_.progress->setProgress(p, std::to_string(p) + std::string(setup_.progress.percentSuffix));
}

// Returns true while records are left for another call, false at the end, after cancel() or after
// a failed read. The walk already stands on an unprinted record, placed there by open() or the
// previous next(), so each turn prints first and advances afterwards.
bool ReportRun::step(int records) {
    if (state_ != State::Walking || atEnd_ || cancelled_) return false;
    for (int i = 0; i < records; ++i) {
        // A timer event's work ends at its bound, after one record at least.
        if (i > 0 && tickEnd_ >= 0 && now() >= tickEnd_) {
            // Lets tick() tell a batch stopped by time from one that ran in full. A negative
            // tickEnd_ means no bound, as when run() calls step().
            tickCut_ = true;
            return true;
        }
        if (hooks_.recordTags) hooks_.recordTags(report_);
        if (hooks_.takeRecord) hooks_.takeRecord(report_);
        ++processed_;
        if (!walk_.next()) {
            if (walk_.readFailed()) {
                // Not the end of the records: what was printed so far is
                // not the report, and it is not shown.
                cancelled_ = true;
                response_ = Response::Cancelled;
                return false;
            }
            atEnd_ = true;
            response_ = Response::Completed;
            updateProgress();
            return false;
        }
        updateProgress();
        // A hook may have called cancel() while this record was handled.
        if (cancelled_) return false;
    }
    return true;
}

// Prints for about one slice and adapts the batch to the speed of the records. With a slice of 20
// hundredths, batches repeat until 10 have passed, a batch that took under 16 doubles the next,
// and a tick of more than 30 halves it. The products keep these fractions in whole numbers.
bool ReportRun::tick() {
    if (state_ != State::Walking || atEnd_ || cancelled_) return false;
    const std::int64_t slice = kSliceHundredths;
    const std::int64_t begin = now();
    tickEnd_ = begin + kTickHundredths;
    tickCut_ = false;
    bool more = true;
    do {
        const std::int64_t batchBegin = now();
        more = step(batch_);
        // A batch cut short says nothing about the time a full one takes, so it leaves before the
        // doubling.
        if (!more || tickCut_) break;
        if ((now() - batchBegin) * 5 < slice * 4) batch_ *= 2;
    } while ((now() - begin) * 2 < slice);
    // Without this reset a later direct call of step() would stop at an old bound.
    tickEnd_ = -1;
    if ((now() - begin) * 2 > slice * 3 && batch_ > 1) batch_ /= 2;
    return more;
}

void ReportRun::cancel() {
    cancelled_ = true;
    // Once the last record is printed the report is complete, and a late cancel() leaves the
    // response as it is.
    if (!atEnd_) response_ = Response::Cancelled;
}

// Can be called again: an ended run only returns its response.
Response ReportRun::finish() {
    if (state_ == State::Ended) {
        closing();
        return response_;
    }
    if (progressOpen_ && services_.progress) {
        services_.progress->close(setup_.procedure);
        progressOpen_ = false;
    }
    if (!atEnd_) response_ = Response::Cancelled;
    if (reportOpened_) {
        // The hook takes the place of the grand total band. Either must print before
        // report_.finish() below, which yields the pages.
        if (hooks_.beforePreview) hooks_.beforePreview(report_);
        else if (!setup_.grandTotalBand.empty() && report_.layout().findDetail(setup_.grandTotalBand))
            report_.print(setup_.grandTotalBand);
        if (response_ == Response::Completed) {
            doc_ = report_.finish();
            doc_.info.title = std::string(kEngineName);
            doc_.info.creator = setup_.program;
            doc_.info.producer = setup_.pdfName;
            doc_.info.subject = setup_.pdfName;
            // The previewer gets the run itself and can print or save from it, so doc_ and its
            // info are filled in before. The procedure name is given back only after show()
            // returns.
            if (services_.previewer) services_.previewer->show(*this);
        } else {
            // A cancelled run: the bands went into a report that nobody sees.
            report_.discard();
        }
        reportOpened_ = false;
    }
    state_ = State::Ended;
    closing();
    return response_;
}

Response ReportRun::run() {
    if (start() && open())
        while (step(1000)) {
        }
    // Reached also when start() or open() failed; the state is then Ended and only the response
    // comes back.
    return finish();
}

void ReportRun::closing() {
    if (closed_) return;
    if (state_ != State::Ended) return;  // only once the run is over
    // Set before the calls below, so that a nested call returns at once.
    closed_ = true;
    if (progressOpen_ && services_.progress) services_.progress->close(setup_.procedure);
    progressOpen_ = false;
    if (nameSet_) errors_->clearProcedureName();
    nameSet_ = false;
}

const std::string& PreviewActions::outputError() const {
    static const std::string none;
    return none;
}

std::string ReportRun::settingsSection() const { return choice::previewSettingsSection(setup_.procedure); }

// Pages count from 0 and the last is included: of five pages, 1 to 2 gives the second and third,
// while 7 to 9 gives none. A last before the first counts as the first, giving one page. The rest
// of the document is copied unchanged.
Document pagesOf(const Document& doc, PageSpan pages) {
    Document d = doc;
    const std::size_t n = doc.pages.size();
    const std::size_t first = std::min(pages.first, n), last = std::min(std::max(pages.last, first) + 1, n);
    d.pages.assign(doc.pages.begin() + std::ptrdiff_t(first), doc.pages.begin() + std::ptrdiff_t(last));
    return d;
}

bool ReportRun::print(std::optional<PageSpan> pages) {
    outputError_.clear();
    // The pages chosen go to the printer or the file alike.
    std::optional<Document> chosen;
    if (pages) chosen = pagesOf(doc_, *pages);
    const Document& out = chosen ? *chosen : doc_;
    // With cancelledFileEnds set, a refused file dialog counts as success here, though nothing was
    // written; fileCancelled_ comes fresh from write().
    if (chosen_ && *chosen_ != Output::Print)
        return write(*generatorOf(*chosen_), out) || (fileCancelled_ && setup_.cancelledFileEnds);
    return services_.printer ? services_.printer->print(out) : false;
}

std::string ReportRun::printDestination() const {
    if (chosen_ && *chosen_ != Output::Print) return {};
    return services_.printer ? services_.printer->destination() : std::string();
}

bool ReportRun::saveAs(Generator g) { return write(g, doc_); }

// Returns true only when a file was written. On false, fileCancelled_ marks a refused dialog and
// outputError_ holds the message of a writer that threw; both stay unset when there are no pages
// or no dialog.
bool ReportRun::write(Generator g, const Document& doc) {
    outputError_.clear();
    fileCancelled_ = false;
    // A report without pages writes no file.
    if (doc.pages.empty() || !services_.saveDialog) return false;
    const GeneratorInfo& target = generatorInfo(g);
    std::optional<std::filesystem::path> file = services_.saveDialog->askSaveFile(target);
    if (!file) {
        fileCancelled_ = true;
        return false;
    }
    // Added only when the name has none: "assets" becomes "assets.PDF", "assets.v2" stays.
    if (file->extension().empty()) *file += std::string(target.extension);
    try {
        switch (g) {
            case Generator::Pdf: writePdf(doc, *file); break;
            case Generator::Xml: writeXml(doc, *file, setup_.xml); break;
            case Generator::Html: writeHtml(doc, *file, setup_.html); break;
        }
    } catch (const std::exception& e) {
        outputError_ = e.what();
        return false;
    }
    // Reached only when the writer returned normally, so a failed file is not listed.
    written_.push_back(*file);
    return true;
}

}  // namespace qm::report
