// Every report and window of fenwold, made known by name.
#include "qm/printmenu/assignment.h"
#include "qm/printmenu/codelistings.h"
#include "qm/printmenu/expired.h"
#include "qm/printmenu/maintenance.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/movements.h"
#include "qm/printmenu/vendors.h"
#include "qm/printmenu/wallpaper.h"

namespace qm::printmenu {

void registerAll() {
    registerCodeListings();
    registerMovementReports();
    registerMaintenanceReports();
    registerExpiredReports();
    registerAssignmentReports();
    registerVendorReports();
    registerWallpaperWindows();
}

}  // namespace qm::printmenu
