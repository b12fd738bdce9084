#pragma once
// The program-wide values of the depreciation windows: the asset chosen in a
// record window, the asset handed to the allowance balance editor, and the
// report selection of the period report launch windows. One instance for the
// whole program, shared by all its threads (which run one at a time, so no
// lock is needed); each value is read and written whole.
#include <cstdint>
#include <string>

namespace qm::dep {

struct DepGlobals {
    // The asset chosen last in a record window (or stored by another window);
    // the record and balance editors on that window's thread show it. Also
    // the from-asset of the disposal report.
    std::string MainStartNo;
    // The to-asset of the disposal report.
    std::string MainEndNo;
    // The asset the allowance balance editor is started for; the editor takes
    // its own copy when it opens.
    std::string RegisterAssetNo;
    // The month-end date of the posting journal and the depreciation reports.
    int32_t MainMonthEndDate = 0;
    // The date range of the disposal reports and the disposal journal.
    int32_t StartDate = 0;
    int32_t EndDate = 0;
    // `Start6`: the branch of the by-branch journals.
    std::string Start6;
    // `GLO:OC`: "Y" when the reports print in each asset's original currency.
    std::string GLO_OC = "N";
};

DepGlobals& depGlobals();
// Back to the values at program start.
void resetDepGlobals();

}  // namespace qm::dep
