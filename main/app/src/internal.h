#pragma once
// Internal pieces shared by the program's windows.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "qm/errors.h"
#include "qm/fw/openedtables.h"

namespace qm::frame::app {

// Tables a window opens on its thread for its whole life, closed again in
// the reverse order.
using WindowTables = fw::OpenedTables;

}  // namespace qm::frame::app
