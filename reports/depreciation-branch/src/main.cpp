// lumbrel: the depreciation fixed-asset schedules by branch. It runs in the
// data folder (the current folder) and opens on its selection window.
#include "qm/fadepn/schedules.h"
#include "qm/lumbrel/lumbrel.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::fadepn::registerSchedules(qm::dict::Program::Lumbrel);
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Lumbrel, "lumbrel", qm::lumbrel::Main);
}
