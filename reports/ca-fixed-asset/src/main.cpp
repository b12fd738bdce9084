// kestrin: the capital allowance fixed-asset schedules over the whole
// register. It runs in the data folder (the current folder) and opens on its
// selection window.
#include "qm/ca/schedules.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::ca::registerSchedules(qm::dict::Program::Kestrin);
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Kestrin, "kestrin",
                                         [] { qm::ca::selectionWindow(qm::dict::Program::Kestrin); });
}
