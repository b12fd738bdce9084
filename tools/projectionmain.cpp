// qm-projection: the depreciation projection program. The main program's
// Depreciation Projection command starts it in the data folder (the current
// folder); it takes the owner password of the encrypted tables from the
// installation settings.
#include "qm/tools/projection.h"
#include "qm/ui/qt.h"
#include "qm/ui/qtmain.h"

int main(int argc, char** argv) {
    return qm::ui::qtProgramMain(argc, argv, "qm-projection",
                                 [](qm::ui::QtBackend& backend) { return qm::tools::runProjection(backend); });
}
