// quenlow: the capital allowance schedule program. It runs in the data
// folder (the current folder) and opens on its selection window.
#include "qm/caschedule/schedule.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::caschedule::registerSchedules();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Quenlow, "quenlow", qm::caschedule::Main);
}
