// qm-uidemo: a frame with a list window and a form window drawn by the Qt
// backend, over a table of sample locations in a temporary folder.
#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "qm/db/config.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "sample.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "qm-uidemo-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::cerr << "qm-uidemo: cannot make a temporary folder\n";
        return 1;
    }
    const fs::path dir = tmpl;
    fs::current_path(dir);
    qm::db::setDataFolder("");
    int status = 0;
    try {
        qm::ui::sample::fillLocations(500);
        qm::ui::QtBackend backend(qm::ui::QtOptions{.appTitle = "Quillmark"});
        qm::ui::run(backend, qm::ui::sample::frame);
    } catch (const std::exception& e) {
        std::cerr << "qm-uidemo: " << e.what() << "\n";
        status = 1;
    }
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(dir, ec);
    return status;
}
