/*
 * Makes the Qt chooser, previewer and printer available to report runs while a QtReportServices
 * object lives, and runs a report program within that lifetime.
 */
#include "qtprogram.h"

#include <utility>

#include "qm/common/reportsupport.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/common/program.h"
#include "qm/report/qtpreview.h"
#include "qm/report/qtprinter.h"
#include "qm/ui/qt.h"
#include "qm/ui/qtmain.h"

namespace qm::common {

struct QtReportServices::Parts {
    explicit Parts(ui::QtBackend& backend) : previewer(backend) {}
    report::QtPreviewer previewer;
    report::QtPrinterOutput printer;
    dialogs::OutputChooserWindow chooser;
};

QtReportServices::QtReportServices(ui::QtBackend& backend) : parts_(std::make_unique<Parts>(backend)) {
    report::RunServices services;
    services.chooser = &parts_->chooser;
    services.previewer = &parts_->previewer;
    services.printer = &parts_->printer;
    setReportServices(services);
}

// The registered services are raw pointers into parts_, so they are cleared here, before that
// member is destroyed after this body.
QtReportServices::~QtReportServices() { setReportServices({}); }

int reportProgramMain(int argc, char** argv, dict::Program program, std::string_view name,
                      std::function<void()> main) {
    return ui::qtProgramMain(argc, argv, name, [&](ui::QtBackend& backend) {
        // Local to the callback, so the services are withdrawn whether the run returns or throws.
        QtReportServices services(backend);
        return runReportProgram(backend, program, name, std::move(main));
    });
}

}  // namespace qm::common
