// brisdane: the fixed asset register program. It runs in the data folder
// (the current folder) and opens on its selection window.
#include "qm/assetregister/register.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::assetregister::registerReports();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Brisdane, "brisdane", qm::assetregister::Main);
}
