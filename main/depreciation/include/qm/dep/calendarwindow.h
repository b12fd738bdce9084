#pragma once
// The month-end dates form's own calendar: one month of day cells under the
// weekday headings "Mo" ... "Su", with spin boxes for the month (?MONTH) and
// the year (?YEAR). Its caption is the month's name and the year ("March
// 2004").
//
// The 37 day cells (?DAY1 ... ?DAY37, rows of seven from Monday) hold the
// days of the shown month as plain digits, the first of the month in the
// cell of its weekday and blanks around. The cell of the opening date's day
// is marked until the first redraw.
//
// Up or Left: the previous month; Down or Right: the next; Page Up and Page
// Down: the previous and the next year. A new month in the spin box rolls
// over into the next or previous year; the years stay within 1801 to 2099
// (a year outside is set back with a "Date Out Of Range" message). A click
// on a day cell closes the window with that day of the shown month; a blank
// cell does nothing. Escape, a right mouse click and any other end return
// the opening date.
#include <cstdint>
#include <string>

#include "qm/ui/windowmanager.h"

namespace qm::dep {

inline constexpr int kCalendarCells = 37;
std::string calendarCellId(int cell);  // "?DAY1" ... "?DAY37"

// The colours of the marked cell.
ui::Colors markedCellColors();

class MonthCalendarWindow : public ui::WindowManager {
public:
    // Opens on `date`; 0 means today.
    explicit MonthCalendarWindow(int32_t date);

    // The date to return: the day clicked, else the opening date.
    int32_t result() const { return result_; }
    // The shown month and year.
    long long month() const { return month_; }
    long long year() const { return year_; }

    Level Init() override;
    Level TakeAccepted() override;
    Level TakeFieldEvent() override;
    Level TakeWindowEvent() override;

private:
    // Year limits, caption, unmark, fill.
    void redraw();
    void fill();
    void caption();
    Level takeKey(ui::KeyCode k);

    int32_t opening_;
    int32_t result_;
    long long month_ = 1, year_ = 1801;
    int marked_ = 0;  // the marked cell, 0 when none
};

// Opens the calendar on `date` (0 = today) on the calling thread and returns
// the day clicked, or the opening date.
int32_t CalendarWindow(int32_t date);

}  // namespace qm::dep
