#pragma once
// Internal: what the transaction windows share.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "qm/db/record.h"
#include "qm/frame/areas.h"
#include "qm/ui/runtime.h"
#include "qm/ui/window.h"

namespace qm::trans::detail {

using frame::buffer;
using frame::callProcedure;
using frame::column;

// A field of a record buffer as a list cell: dates in the company's date
// format, numbers and text through `picture` (a number too wide for it
// shows the overflow mark).
std::function<std::string()> cell(const db::Record& rec, int field, std::string picture);

// The company's date picture ("@d06" for format C); "@d02" when the
// company's format is none of A to D.
std::string companyDatePicture();

}  // namespace qm::trans::detail
