#pragma once
// Internal: the calling thread's tables that one run opens, closed again when
// the run ends.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "qm/fw/openedtables.h"

namespace qm::dep {

using OpenedTables = fw::OpenedTables;

}  // namespace qm::dep
