#pragma once
// What the windows of every area of the main program share: the thread's
// record buffer of a table, a procedure called by name, the list column as
// the program's lists draw it, a line of fixed text, the company record and
// its date format, period 12's month end, and the texts and picture most
// windows take.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qm/datetime.h"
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

// A line of fixed text.
ui::Control literal(std::string id, std::string text, ui::Rect at);

// The company record: the first in COM:CompanyKey order (`Company` opened
// for the read); nothing when it cannot be read.
std::optional<db::Record> companyRecord();
// The date format a report prints by a company record; dd/mm/yy, as every
// report, when there is no record or it holds no known format.
DateFormat dateFormatOf(const std::optional<db::Record>& company);

// The month-end date of period 12 in the period table (readPeriodTwelve);
// 0 when there is none, and when the table cannot be read, which is then
// reported with the file message.
int32_t periodTwelveDate();

// The tool tip of the date entries that take the company's date format.
inline constexpr const char* kDateTip =
    "Enter date in format selected in\n'Edit Company / Set Preference ...'\nor click the right button to open\n"
    "a calender.";

// The own background picture of most windows (the company's wallpaper
// replaces it when it names one).
inline constexpr const char* kWheat = "OldiesWheat.jpg";

}  // namespace qm::frame
