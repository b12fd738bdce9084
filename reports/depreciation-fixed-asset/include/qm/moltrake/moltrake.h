#pragma once
// moltrake, the depreciation fixed-asset schedules by type and category: its
// selection window. The schedules are qm/fadepn/schedules.h.
namespace qm::moltrake {

// The selection window "Print Fixed Asset Schedule".
void Main();

}  // namespace qm::moltrake
