#pragma once
// The asset movement reports: the additions of value, the unit and location
// transfers and the disposals (in the home currency or in each asset's
// original currency), each by a range of asset numbers, by date or for one
// branch, always within the period of `StartDate` to `EndDate`. One
// procedure over a table of members; every member is found by its
// procedure name. Four windows take the selection and call them.
#include <string_view>
#include <vector>

#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::printmenu {

enum class Movement { AddValue, UnitTransfer, LocationTransfer, Disposal };
// How a report chooses its records: by a range of asset numbers, by the
// period alone in date order, or for the assets of one branch.
enum class Pick { AssetNo, Date, Branch };

struct MovementMember {
    std::string_view procedure;  // "AssetDisposalByAssetNoOCRpt"
    std::string_view title;
    Movement kind;
    Pick pick;
    bool original = false;   // amounts in each asset's original currency
    bool askOutput = true;   // false: straight to the preview and the printer
};

const std::vector<MovementMember>& movementReports();
const MovementMember* findMovement(Movement kind, Pick pick, bool original);
report::Layout movementLayout(const MovementMember& m);
// Runs a member on the selection in the program's globals (menu.h).
report::Response runMovement(const MovementMember& m);

// The selection windows, one design over a table of four.
struct MovementWindow {
    std::string_view procedure;  // "PrintAssetValue"
    std::string_view title;
    std::string_view dateTab, branchTab, branchHeading;
    Movement kind;
    bool originalBox;  // the "Print in Original Currency" box
};
const std::vector<MovementWindow>& movementWindows();
void runMovementWindow(const MovementWindow& w);
// What a tab's "&Print Report" does: checks the selection in the globals
// (the refusal shown in a box of its own) and runs the tab's report.
// False when the selection was refused.
bool printMovement(const MovementWindow& w, Pick tab);

// Every report into the catalog and every window into the menu.
void registerMovementReports();

}  // namespace qm::printmenu
