#pragma once
// Internal: pieces the software organiser's windows share.
#include <cstdint>
#include <string>
#include <string_view>

#include "qm/db/record.h"
#include "qm/frame/areas.h"
#include "qm/ui/runtime.h"
#include "qm/ui/window.h"

namespace qm::software::detail {

using frame::buffer;
using frame::callProcedure;

// A list column as the organiser's lists draw them: left-justified,
// resizable, with a right border.
inline ui::ListColumn column(std::string header, int width, std::string picture, int indent = 1,
                             ui::Align headerAlign = ui::Align::Left, int headerIndent = 0) {
    ui::ListColumn c = frame::column(std::move(header), width, std::move(picture), ui::Align::Left, indent, headerAlign);
    c.headerIndent = headerIndent;
    return c;
}

// A date in the company's date format; blank for no date.
std::string companyDate(int32_t date);

// A stored telephone number in the company's telephone format: "I" lays it
// into ###-###-#### (a hand phone, `mobile`, into ###-###-#####), "L" into
// ###-<#######, any other format leaves it as stored.
std::string companyPhone(std::string_view stored, bool mobile);

}  // namespace qm::software::detail
