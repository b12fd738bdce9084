// nevadrin: the backup and restore program. It runs in the data folder (the
// current folder), takes the owner password of the encrypted tables from the
// installation settings and the archiver's path from them too. It starts
// beside a restore record that cannot be read, as its restore is what
// finishes or abandons that restore.
#include "qm/backup/backup.h"
#include "qm/ui/qt.h"
#include "qm/ui/qtmain.h"

int main(int argc, char** argv) {
    return qm::ui::qtProgramMain(argc, argv, "nevadrin",
                                 [](qm::ui::QtBackend& backend) { return qm::backup::runNevadrin(backend); },
                                 qm::db::DamagedRecord::Tolerate);
}
