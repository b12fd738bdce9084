#include "reportservices.h"

#include <QMainWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "qm/common/reportsupport.h"
#include "qm/dep/datacheckwindow.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/processwindow.h"
#include "qm/frame/app.h"
#include "qm/frame/historyreports.h"
#include "qm/report/qtpreview.h"
#include "qm/report/qtprinter.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

namespace qm::frame {

namespace {

// The "Progress..." window of the calling thread: a run's window lives from
// the run's start to its end, and report runs of several threads may
// interleave.
class ThreadProgress : public report::ProgressView {
public:
    void open(std::string_view procedure, const report::ProgressWindowLayout& layout) override {
        mine().open(procedure, layout);
    }
    void setUserString(std::string_view text) override { mine().setUserString(text); }
    void setProgress(int percent, std::string_view text) override { mine().setProgress(percent, text); }
    void close(std::string_view procedure) override { mine().close(procedure); }
    void closeUnplaced(std::string_view procedure) override { mine().closeUnplaced(procedure); }

private:
    static dialogs::ReportProgressWindow& mine() {
        static const char key = 0;
        return ui::thisThread().local<dialogs::ReportProgressWindow>(&key);
    }
};

}  // namespace

struct InstalledReportServices::Parts {
    explicit Parts(ui::QtBackend& backend) : backend(backend), previewer(backend) { printer.printSetupMenu = true; }
    ui::QtBackend& backend;
    dialogs::OutputChooserWindow chooser;
    ThreadProgress progress;
    report::QtPreviewer previewer;
    dialogs::SaveFileDialog saveDialog;
    report::QtPrinterOutput printer;
    // File > Print Setup: the platform's printer and page set-up, shown
    // without an event loop of its own; what the user accepts (printer or
    // file, copies, collation, pages, their order and set) is how the
    // reports print from then on.
    QPrinter setupPrinter;
    QPointer<QPrintDialog> setupDialog;
    QObject alive;  // queued calls of a gone set of services do not run

    void printSetup() {
        // Opened from Qt's loop, once the frame's thread waits again.
        QTimer::singleShot(0, &alive, [this] {
            if (setupDialog) {
                setupDialog->raise();
                setupDialog->activateWindow();
                return;
            }
            // Every choice of the set-up reaches the printing: the printer
            // or file, the copies, their collation, the pages ("2,4"),
            // "Reverse" and "Page Set".
            QPrintDialog* d = report::printSetupDialog(setupPrinter, printer.setup, backend.frame());
            d->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(d, &QDialog::accepted, d, [this, d] { printer.setup = report::printSetupOf(*d); });
            setupDialog = d;
            d->open();
        });
    }

    report::RunServices services() {
        report::RunServices s;
        s.chooser = &chooser;
        s.progress = &progress;
        s.previewer = &previewer;
        s.saveDialog = &saveDialog;
        s.printer = &printer;
        return s;
    }
};

InstalledReportServices::InstalledReportServices(ui::QtBackend& backend)
    : parts_(std::make_unique<Parts>(backend)) {
    frame::setReportServices(parts_->services());
    dep::setReportServices(parts_->services());
    // The report families open a progress window of their own for each run
    // and walk on its timer, so that Cancel works and every window stays live.
    report::RunServices families = parts_->services();
    families.progress = nullptr;
    common::setReportServices(families);
    FrameServices fs = frameServices();
    Parts* parts = parts_.get();
    fs.printSetup = [parts] { parts->printSetup(); };
    setFrameServices(std::move(fs));
}

InstalledReportServices::~InstalledReportServices() {
    FrameServices fs = frameServices();
    fs.printSetup = nullptr;
    setFrameServices(std::move(fs));
    if (parts_->setupDialog) delete parts_->setupDialog.data();
    frame::setReportServices({});
    dep::setReportServices({});
    common::setReportServices({});
}

InstalledReportServices installReportServices(ui::QtBackend& backend) { return InstalledReportServices(backend); }

}  // namespace qm::frame
