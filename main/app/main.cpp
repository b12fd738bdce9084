// tarnwick: the main program of the fixed-asset register. It runs in the
// data folder (the current folder) and takes the owner password of the
// encrypted tables from the installation settings.
#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <iostream>
#include <string>

#include "qm/coredumps.h"
#include "qm/db/config.h"
#include "qm/db/datafolder.h"
#include "qm/db/table.h"
#include "qm/dict/tables.h"
#include "qm/frame/app.h"
#include "qm/ui/qt.h"
#include "qtframe.h"
#include "src/reportservices.h"

namespace {

// Before the window runtime runs, a message is a plain dialog of its own.
int fail(const std::string& text) {
    std::cerr << "tarnwick: " << text << "\n";
    QMessageBox::critical(nullptr, "Quillmark", QString::fromStdString(text));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    qm::turnCoreDumpsOff();
    // Keying the encrypted tables is slow by design; their files are opened
    // on other threads, all at once, while the window system starts, so the
    // logon window finds them open.
    const bool configured = qm::db::loadInstallSettings();
    qm::db::setDataFolder("");
    // The data folder is held for as long as the program runs, and before
    // any table of it is opened: a restore that a crash cut short is put
    // right first.
    const qm::db::Status held = qm::db::openDataFolder("");
    if (configured && held)
        for (const auto& t : qm::dict::allTables())
            if (t.def.encrypted) qm::db::openAhead(t.def);

    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmark");

    if (!configured)
        return fail("No owner password is configured for the data tables.\n\nSet OwnerPassword in section "
                    "[Security] of " +
                    qm::db::installSettingsPath() +
                    " (a file that only its owner may read), then start the program again.");
    if (!held) return fail(held.text);
    qm::frame::registerProcedures();

    try {
        qm::ui::QtBackend backend(qm::ui::QtOptions{.appTitle = "Quillmark"});
        qm::frame::QtFrameServices services(backend);
        qm::frame::EndOnSignals endOnSignals;
        const auto reports = qm::frame::installReportServices(backend);
        return qm::frame::runTarnwick(backend);
    } catch (const std::exception& e) {
        return fail(std::string("The program stopped after an error: ") + e.what());
    }
}
