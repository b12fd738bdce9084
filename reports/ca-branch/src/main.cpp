// jorvale: the capital allowance fixed-asset schedules branch by branch. It
// runs in the data folder (the current folder) and opens on its selection
// window.
#include "qm/ca/schedules.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::ca::registerSchedules(qm::dict::Program::Jorvale);
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Jorvale, "jorvale",
                                         [] { qm::ca::selectionWindow(qm::dict::Program::Jorvale); });
}
