#pragma once
// Internal: the calling thread's tables that one operation opens (closed again
// when it ends).
#include "qm/fw/openedtables.h"

namespace qm::reg::tbl {

using Opened = fw::OpenedTables;

}  // namespace qm::reg::tbl
