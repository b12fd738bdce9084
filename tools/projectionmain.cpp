// qm-projection: the depreciation projection program. The main program's
// Depreciation Projection command starts it in the data folder (the current
// folder); it takes the owner password of the encrypted tables from the
// installation settings.
#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <iostream>
#include <string>

#include "qm/db/config.h"
#include "qm/tools/projection.h"
#include "qm/ui/qt.h"

namespace {

int fail(const std::string& text) {
    std::cerr << "qm-projection: " << text << "\n";
    QMessageBox::critical(nullptr, "Quillmark", QString::fromStdString(text));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmark");
    if (!qm::db::loadInstallSettings())
        return fail("No owner password is configured for the data tables.\n\nSet OwnerPassword in section "
                    "[Security] of " +
                    qm::db::installSettingsPath() + ", then start the program again.");
    qm::db::setDataFolder("");
    try {
        qm::ui::QtBackend backend(qm::ui::QtOptions{.appTitle = "Quillmark"});
        return qm::tools::runProjection(backend);
    } catch (const std::exception& e) {
        return fail(std::string("The program stopped after an error: ") + e.what());
    }
}
