#pragma once
// The physical inventory reports, two families of one procedure each:
//
//   the worksheets        PhyInvByAssetNoRpt, PhyInvByLocRpt: every asset of
//                         an asset-number or location range with a blank line
//                         for the count;
//   the discrepancies     DiscrepancyByAssetNoRpt[L|Q|M|R] and
//                         DiscrepancyByLocRpt[L|Q|M|R]: the entries of
//                         `InvDisc` in a range, all or those of one kind, with
//                         a count per location (location order) and in all.
//
// Each member is a row of its family's table; every member is found by its
// procedure name. The ranges are the program-wide MainStartNo/MainEndNo and
// MainStartLoc/MainEndLoc, and the discrepancy kind RptType, copied when the
// report starts; a bound is taken as it stands (a blank bound is a blank
// value). Each report asks for its output target, runs with its progress
// window and shows "No Records" when its range selects nothing.
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::inv {

struct WorksheetMember {
    std::string_view procedure;
    bool byLocation;
    std::string_view title;
};

struct DiscrepancyMember {
    std::string_view procedure;
    bool byLocation;
    char kind;  // 0: every entry; 'L', 'Q', 'M', 'R': the entries with that flag
};

const std::vector<WorksheetMember>& worksheetMembers();
const std::vector<DiscrepancyMember>& discrepancyMembers();

report::Response runWorksheet(const WorksheetMember& m);
report::Response runDiscrepancy(const DiscrepancyMember& m);
report::Layout worksheetLayout(const WorksheetMember& m);
report::Layout discrepancyLayout(const DiscrepancyMember& m);


// Every member known to the program's report catalog and procedures.
void registerInventoryReports();

}  // namespace qm::inv
