#pragma once
// Internal: pieces the software organiser's windows share.
#include <cstdint>
#include <string>
#include <string_view>

#include "qm/db/record.h"
#include "qm/ui/runtime.h"
#include "qm/ui/window.h"

namespace qm::software::detail {

// The calling thread's record buffer of a table, set up for use.
db::Record& buffer(std::string_view label);

// Calls a procedure of the main program by name on this thread with a
// request; its response, or cancelled when the program does not have it.
ui::Response callProcedure(std::string_view name, ui::Request request);

// A list column as the organiser's lists draw them: left-justified,
// resizable, with a right border.
ui::ListColumn column(std::string header, int width, std::string picture, int indent = 1,
                      ui::Align headerAlign = ui::Align::Left);

// A date in the company's date format; blank for no date.
std::string companyDate(int32_t date);

// A stored telephone number in the company's telephone format: "I" lays it
// into ###-###-#### (a hand phone, `mobile`, into ###-###-#####), "L" into
// ###-<#######, any other format leaves it as stored.
std::string companyPhone(std::string_view stored, bool mobile);

}  // namespace qm::software::detail
