// corvelle: the depreciation schedule program. It runs in the data folder
// (the current folder) and opens on its selection window.
#include "qm/depnschedule/schedule.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::depnschedule::registerSchedules();
    qm::depnschedule::installCurrencyMaintenance();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Corvelle, "corvelle", qm::depnschedule::Main);
}
