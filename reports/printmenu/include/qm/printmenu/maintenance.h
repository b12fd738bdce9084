#pragma once
// The maintenance reports: the repairs by asset number, by repair date and
// by repair type, each grouped with its total, and the maintenance contracts
// of the assets in use by asset number and by expiry date, with a grand
// total. One procedure over a table of members; two windows take the
// selection and call them.
#include <string_view>
#include <vector>

#include "qm/db/fieldid.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::printmenu {

// What the range of a report's key covers.
enum class MaintRange { AssetNo, Period, RepairType };

struct MaintMember {
    std::string_view procedure;  // "MaintRepairsByTypeRpt"
    std::string_view title;
    bool contract;           // the Contract table, else Repairs
    MaintRange range;
    db::AnyKey key;
    const char* periodField;  // a further date the period must hold, or null
    bool inUseOnly;           // only assets not disposed and of status "O"
    bool askOutput = true;
};

const std::vector<MaintMember>& maintenanceReports();
report::Layout maintenanceLayout(const MaintMember& m);
report::Response runMaintenance(const MaintMember& m);

// The two windows: "Print Maintenance & Repairs Report" (three tabs) and
// "Print Maintenance Contract Report" (two).
void PrintMaintRepairs();
void PrintMaintContract();
// A print button: the checks of its tab, then the tab's report; false when
// the selection was refused.
bool printMaintenance(bool contract, int tab);

void registerMaintenanceReports();

}  // namespace qm::printmenu
