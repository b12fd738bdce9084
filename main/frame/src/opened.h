#pragma once
// Internal: the calling thread's tables that one procedure opens, closed
// again when it ends.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "qm/fw/openedtables.h"

namespace qm::frame::detail {

using OpenedTables = fw::OpenedTables;

// Reads the company record (the first in its key's order) into the Company
// buffer; clears the buffer when there is none.
db::Status readCompany();

}  // namespace qm::frame::detail
