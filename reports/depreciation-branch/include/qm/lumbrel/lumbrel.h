#pragma once
// lumbrel, the depreciation fixed-asset schedules by branch: its selection
// window. The schedules are qm/fadepn/schedules.h.
namespace qm::lumbrel {

// The selection window "Print Fixed Asset Schedule By Branch".
void Main();

}  // namespace qm::lumbrel
