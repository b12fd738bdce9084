#pragma once
// The month-end dates: the browse "Browse Month End Dates" (ViewMonthEnd)
// over the period table, and its form "Update Month End Dates"
// (UpdMonthEnd).
//
// ViewMonthEnd lists every period in month-end date order: the date in the
// company's date format, the period number and "Open" or "Closed". Started
// plainly it views and corrects the dates; called with the select request
// it is the month-end date lookup of other windows ("&Select", Enter or a
// double-click pick the highlighted period into the caller's Period buffer).
// It never adds a period. Change ("&Change", a double-click, Ctrl+Enter, the
// popup menu) opens the form; the Delete key and the popup menu's delete
// entry delete the highlighted period after the form's confirmation. Both
// need the logged-on user's level to have the flag PWL:EDITMONTHENDDATE (a
// level without a record has none): without it the Change button is hidden,
// change opens nothing and delete shows "You have no right to perform Delete
// Record function." and deletes nothing.
//
// UpdMonthEnd edits one period: "&Month End" with the calendar button
// ?CALENDAR (the month calendar, CalendarWindow), "&Period" and the
// " Status " group ("Open", "Closed"), which is disabled for a closed period.
// It checks nothing of its own; the unique month-end date key refuses a
// second period with the same date.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qm::dep {

inline constexpr std::string_view kMonthEndBrowseTitle = "Browse Month End Dates";
inline constexpr std::string_view kMonthEndFormTitle = "Update Month End Dates";
inline constexpr std::string_view kNoRightToDelete = "You have no right to perform Delete Record function.";

void ViewMonthEnd();
void UpdMonthEnd();

// The month-end date lookup on the calling thread: ViewMonthEnd called to
// select, opening at `current` (or the period after it). The chosen
// period's month-end date, or nothing when the user left without a choice.
std::optional<int32_t> lookUpMonthEnd(int32_t current);

}  // namespace qm::dep
