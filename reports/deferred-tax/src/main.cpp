// dunmarra: the deferred tax program. It runs in the data folder (the
// current folder) and opens on its selection window.
#include "qm/deferredtax/deferredtax.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::deferredtax::registerSchedules();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Dunmarra, "dunmarra",
                                         qm::deferredtax::Main);
}
