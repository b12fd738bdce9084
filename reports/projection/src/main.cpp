// elsquith: the depreciation projection program. It runs in the data folder
// (the current folder) and opens on its selection window.
#include "qm/projection/projection.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::projection::registerReports();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Elsquith, "elsquith", qm::projection::Main);
}
