// fenwold: the print-report menu. It runs in the data folder (the current
// folder) and opens on its menu.
#include "qm/printmenu/assignment.h"
#include "qm/printmenu/codelistings.h"
#include "qm/printmenu/expired.h"
#include "qm/printmenu/maintenance.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/movements.h"
#include "qm/printmenu/vendors.h"
#include "qm/printmenu/wallpaper.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::printmenu::registerCodeListings();
    qm::printmenu::registerMovementReports();
    qm::printmenu::registerMaintenanceReports();
    qm::printmenu::registerExpiredReports();
    qm::printmenu::registerAssignmentReports();
    qm::printmenu::registerWallpaperWindows();
    qm::printmenu::registerVendorReports();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Fenwold, "fenwold", qm::printmenu::Main);
}
