#include "reportservices.h"

#include "qm/dep/datacheckwindow.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/dialogs/processwindow.h"
#include "qm/frame/historyreports.h"
#include "qm/report/qtpreview.h"
#include "qm/report/qtprinter.h"
#include "qm/ui/runtime.h"

namespace qm::frame {

namespace {

// Every preview draws its pages with a renderer of its own: a renderer keeps
// one picture file at a time, and previews of two threads may be open at once.
class QtPreviewer : public report::Previewer {
public:
    explicit QtPreviewer(ui::QtBackend& backend) : backend_(backend) {}
    void show(report::PreviewActions& actions) override {
        report::QtPageRenderer renderer(backend_);
        dialogs::PreviewWindow window(renderer);
        window.show(actions);
    }

private:
    ui::QtBackend& backend_;
};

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

private:
    static dialogs::ReportProgressWindow& mine() {
        static const char key = 0;
        return ui::thisThread().local<dialogs::ReportProgressWindow>(&key);
    }
};

}  // namespace

struct InstalledReportServices::Parts {
    explicit Parts(ui::QtBackend& backend) : previewer(backend) {}
    dialogs::OutputChooserWindow chooser;
    ThreadProgress progress;
    QtPreviewer previewer;
    dialogs::SaveFileDialog saveDialog;
    report::QtPrinterOutput printer;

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
}

InstalledReportServices::~InstalledReportServices() {
    frame::setReportServices({});
    dep::setReportServices({});
}

InstalledReportServices installReportServices(ui::QtBackend& backend) { return InstalledReportServices(backend); }

}  // namespace qm::frame
