// The selection window "Print Fixed Asset Schedule By Branch": the range of
// branches with their lookups and the Detailed and Summary buttons; the
// original-currency box, the asset group and the currency below them.
#include "qm/fadepn/schedules.h"
#include "qm/lumbrel/lumbrel.h"

namespace qm::lumbrel {

void Main() {
    fadepn::runSelectionWindow(dict::Program::Lumbrel, {"Print Fixed Asset Schedule By Branch",
                                                        "~PrintFAScheduleDepByBranch", common::RangeLookup::Branch});
}

}  // namespace qm::lumbrel
