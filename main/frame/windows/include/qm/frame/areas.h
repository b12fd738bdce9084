#pragma once
// What the windows of every area of the main program share: the thread's
// record buffer of a table, a procedure called by name, and the list column
// as the program's lists draw it.
#include <string>
#include <string_view>

#include "qm/db/record.h"
#include "qm/ui/runtime.h"
#include "qm/ui/window.h"

namespace qm::frame {

// The calling thread's record buffer of a table, set up for use.
db::Record& buffer(std::string_view label);

// Calls a procedure of the main program by name (procedures()) on this
// thread with a request; its response, or cancelled when the program does
// not have it.
ui::Response callProcedure(std::string_view name, ui::Request request);

// A list column: resizable, with a right border.
ui::ListColumn column(std::string header, int width, std::string picture, ui::Align align = ui::Align::Left,
                      int indent = 1, ui::Align headerAlign = ui::Align::Left);

}  // namespace qm::frame
