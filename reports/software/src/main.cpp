// hollicott: the software listing program. It runs in the data folder (the
// current folder) and opens on its selection window.
#include "qm/softlist/softlist.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::softlist::registerListings();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Hollicott, "hollicott", qm::softlist::Main);
}
