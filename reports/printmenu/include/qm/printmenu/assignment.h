#pragma once
// The equipment-assignment reports: the equipment now on assignment (no
// return date yet) and the whole assignment history, each by asset number,
// by custodian or by assignment date, of the assets in use. One procedure
// over six members and the window "Print Equipment Assignment Report".
#include <string_view>
#include <vector>

#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::printmenu {

enum class AssignRange { AssetNo, Custodian, AssignDate };

struct AssignMember {
    std::string_view procedure;  // "EAHistoryCustIDRpt"
    std::string_view title;
    bool history;                // ended assignments too
    AssignRange range;
};

const std::vector<AssignMember>& assignmentReports();
report::Layout assignmentLayout(const AssignMember& m);
report::Response runAssignment(const AssignMember& m);

// A stored telephone number as the reports print it: "L" through
// "P###-########P", "I" through "P###-###-####P", anything else unchanged.
std::string reportTelephone(std::string_view format, std::string_view stored);

void PrintEquipmentAssignment();
// A print button of a tab: FROM after TO is refused; otherwise the report.
bool printAssignment(AssignRange tab, bool history);

void registerAssignmentReports();

}  // namespace qm::printmenu
