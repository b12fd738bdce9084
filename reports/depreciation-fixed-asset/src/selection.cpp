// The selection window "Print Fixed Asset Schedule": the range of asset
// types with their lookups and the Detailed and Summary buttons; the
// original-currency box, the asset group and the currency below them.
#include "qm/fadepn/schedules.h"
#include "qm/moltrake/moltrake.h"

namespace qm::moltrake {

void Main() {
    fadepn::runSelectionWindow(dict::Program::Moltrake,
                               {"Print Fixed Asset Schedule", "~PrintFixedAssetSchedule", common::RangeLookup::Type});
}

}  // namespace qm::moltrake
