// ivremont: the acquired-assets report program. It runs in the data folder
// (the current folder) and opens on its selection window.
#include "qm/acquired/acquired.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::acquired::registerAcquiredReports();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Ivremont, "ivremont", qm::acquired::Main);
}
