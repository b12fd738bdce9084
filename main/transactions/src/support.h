#pragma once
// Internal: what the transaction windows share.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "qm/db/record.h"
#include "qm/ui/runtime.h"
#include "qm/ui/window.h"

namespace qm::trans::detail {

// The calling thread's record buffer of a table, set up for use.
db::Record& buffer(std::string_view label);

// Calls a procedure of the main program by name on this thread with a
// request; its response, or cancelled when the program does not have it.
ui::Response callProcedure(std::string_view name, ui::Request request);

// A list column as these lists draw them: resizable, with a right border.
ui::ListColumn column(std::string header, int width, std::string picture, ui::Align align = ui::Align::Left,
                      int indent = 1, ui::Align headerAlign = ui::Align::Left);

// A field of a record buffer as a list cell: dates in the company's date
// format, numbers and text through `picture` (a number too wide for it
// shows the overflow mark).
std::function<std::string()> cell(const db::Record& rec, int field, std::string picture);

// The company's date picture ("@d06" for format C); "@d02" when the
// company's format is none of A to D.
std::string companyDatePicture();

}  // namespace qm::trans::detail
