#pragma once
// The calendar date picker: a month of day buttons (weeks from Monday) under
// the shown month and year, with buttons for the previous and next month and
// year. It opens on a date (0: today) with that day highlighted and closes
// with the chosen date as soon as the user picks one: a click on a day, or
// Enter on the highlighted day. Escape, the close box and Cancel leave it
// without a date.
//
// Keys: Left and Right move the highlight one day, Up and Down one week,
// Page Up and Page Down one month, Ctrl+Page Up and Ctrl+Page Down one year
// (the day is kept, or the month's last day when the month is shorter).
// Dates stay within the years the runtime supports (1801 to 2099).
#include <cstdint>
#include <string>
#include <string_view>

#include "qm/ui/runtime.h"

namespace qm::dialogs {

inline constexpr std::string_view kCalendarTitle = "Select a Date";

// Control identifiers. Day buttons are ?CAL:DAY1 to ?CAL:DAY42, six rows of
// seven from Monday; the buttons outside the month are hidden.
inline constexpr std::string_view kCalMonth = "?CAL:MONTH";  // "March 2004"
inline constexpr std::string_view kCalPrevYear = "?CAL:PREVYEAR";
inline constexpr std::string_view kCalPrevMonth = "?CAL:PREVMONTH";
inline constexpr std::string_view kCalNextMonth = "?CAL:NEXTMONTH";
inline constexpr std::string_view kCalNextYear = "?CAL:NEXTYEAR";
inline constexpr std::string_view kCalCancel = "?CAL:CANCEL";
std::string calendarDayId(int cell);  // 1..42

class Calendar {
public:
    explicit Calendar(std::string title = std::string(kCalendarTitle)) : title_(std::move(title)) {}

    // Opens the picker on `date` (0 = today) on the calling thread and waits
    // until it closes. Completed when a date was picked (SelectedDate()),
    // Cancelled otherwise.
    ui::Response Ask(int32_t date);

    bool chosen() const { return chosen_; }
    // The date picked; the opening date when none was.
    int32_t SelectedDate() const { return selected_; }

private:
    std::string title_;
    bool chosen_ = false;
    int32_t selected_ = 0;
};

// Asks with a Calendar; the date picked, or `date` unchanged when none was.
// `chosen` (when given) tells which.
int32_t selectDate(int32_t date, bool* chosen = nullptr, std::string title = std::string(kCalendarTitle));

}  // namespace qm::dialogs
