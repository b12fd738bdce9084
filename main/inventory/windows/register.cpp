/*
 * Enters the inventory windows and the two location lookups in the frame's procedures under text
 * names, then registers the reports. Callers find an entry by its exact name, so a spelling
 * changed here must change wherever it is looked up.
 */
#include "qm/common/lookups.h"
#include "qm/frame/procedures.h"
#include "qm/inv/reports.h"
#include "qm/inv/windows.h"

namespace qm::inv {

void registerInventoryWindows() {
    frame::Procedures& p = frame::procedures();
    // What the frame starts.
    p.add("PrnPhysicalInventory", [] { PrnPhysicalInventory(); });
    p.add("ImportData", [] { ImportData(); });
    p.add("BrowsePhysicalInventory", [] { BrowsePhysicalInventory(); });
    p.add("ProcessPhyInvRecs", [] { ProcessPhyInvRecs(); });
    // What these windows call on their own threads.
    p.add("PrnDiscrepancyReport", [] { PrnDiscrepancyReport(); });
    p.add("ViewLocationStart", [] { common::ViewLocationStart(); });
    p.add("ViewLocationEnd", [] { common::ViewLocationEnd(); });
    registerInventoryReports();
}

}  // namespace qm::inv
