#include "qm/coredumps.h"
#include "qm/ui/qtmain.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <iostream>
#include <string>

#include "qm/db/config.h"
#include "qm/db/datafolder.h"
#include "qm/ui/qt.h"

namespace qm::ui {

namespace {

int fail(std::string_view name, const std::string& text) {
    std::cerr << name << ": " << text << "\n";
    QMessageBox::critical(nullptr, "Quillmark", QString::fromStdString(text));
    return 1;
}

}  // namespace

int qtProgramMain(int argc, char** argv, std::string_view name, const std::function<int(QtBackend&)>& run,
                  db::DamagedRecord damaged) {
    turnCoreDumpsOff();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmark");
    if (!db::loadInstallSettings())
        return fail(name, "No owner password is configured for the data tables.\n\nSet OwnerPassword in section "
                          "[Security] of " +
                              db::installSettingsPath() + ", then start the program again.");
    db::setDataFolder("");
    // The data folder is held for as long as the program runs; a restore
    // that a crash cut short is put right first.
    if (const db::Status held = db::openDataFolder("", damaged); !held) return fail(name, held.text);
    try {
        QtBackend backend(QtOptions{.appTitle = "Quillmark"});
        return run(backend);
    } catch (const std::exception& e) {
        return fail(name, std::string("The program stopped after an error: ") + e.what());
    }
}

}  // namespace qm::ui
