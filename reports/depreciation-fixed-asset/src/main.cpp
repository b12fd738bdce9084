// moltrake: the depreciation fixed-asset schedules by type and category. It
// runs in the data folder (the current folder) and opens on its selection
// window.
#include "qm/fadepn/schedules.h"
#include "qm/moltrake/moltrake.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::fadepn::registerSchedules(qm::dict::Program::Moltrake);
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Moltrake, "moltrake", qm::moltrake::Main);
}
