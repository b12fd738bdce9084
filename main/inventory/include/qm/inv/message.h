#pragma once
// A message for a window to show: what refused or ended an import or a
// check. The runs show nothing themselves, so that a window, a test or a
// benchmark can drive them.
#include <string>

#include "qm/fw/runstate.h"

namespace qm::inv {

// Title ("" for none), text ("|" starts a new line) and icon.
using Message = fw::Refusal;
using fw::show;

}  // namespace qm::inv
