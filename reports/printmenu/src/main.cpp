// fenwold: the print-report menu. It runs in the data folder (the current
// folder) and opens on its menu.
#include "qm/printmenu/menu.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::printmenu::registerAll();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Fenwold, "fenwold", qm::printmenu::Main);
}
