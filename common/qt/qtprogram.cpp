#include "qtprogram.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <iostream>
#include <string>

#include "qm/common/reportsupport.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/common/program.h"
#include "qm/db/config.h"
#include "qm/dialogs/preview.h"
#include "qm/report/qtpreview.h"
#include "qm/report/qtprinter.h"
#include "qm/ui/qt.h"

namespace qm::common {

namespace {

int fail(std::string_view name, const std::string& text) {
    std::cerr << name << ": " << text << "\n";
    QMessageBox::critical(nullptr, "Quillmark", QString::fromStdString(text));
    return 1;
}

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

}  // namespace

struct QtReportServices::Parts {
    explicit Parts(ui::QtBackend& backend) : previewer(backend) {}
    QtPreviewer previewer;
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

QtReportServices::~QtReportServices() { setReportServices({}); }

int reportProgramMain(int argc, char** argv, dict::Program program, std::string_view name,
                      std::function<void()> main) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmark");
    if (!db::loadInstallSettings())
        return fail(name, "No owner password is configured for the data tables.\n\nSet OwnerPassword in section "
                          "[Security] of " +
                              db::installSettingsPath() + ", then start the program again.");
    db::setDataFolder("");
    try {
        ui::QtBackend backend(ui::QtOptions{.appTitle = "Quillmark"});
        QtReportServices services(backend);
        return runReportProgram(backend, program, name, std::move(main));
    } catch (const std::exception& e) {
        return fail(name, std::string("The program stopped after an error: ") + e.what());
    }
}

}  // namespace qm::common
