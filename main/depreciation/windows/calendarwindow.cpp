/*
 * Shows one month as a grid of day buttons and returns the day the user presses, or the opening
 * date if none is pressed. The month and year fields are bound to two members, which the arrow and
 * page keys change as well. Each such change is brought into range and then drawn again by redraw,
 * which sets the title and refills the buttons. A press on a filled button stores its date and
 * ends the window.
 */
#include "qm/dep/calendarwindow.h"

#include "qm/datetime.h"
#include "qm/dep/messages.h"
#include "qm/frame/areas.h"

namespace qm::dep {

namespace {

constexpr const char* kMonth = "?MONTH";
constexpr const char* kYear = "?YEAR";
constexpr const char* kRangeTitle = "Date Out Of Range";

const ui::KeyCode kKeys[] = {ui::key::Up,   ui::key::Left, ui::key::Down,
                             ui::key::Right, ui::key::PgUp, ui::key::PgDn, ui::key::MouseRight};

std::string captionOf(long long month, long long year) {
    return std::string(monthName(int(month))) + " " + std::to_string(year);
}

// A zero date opens the calendar on today.
int32_t openingDate(int32_t date) { return date == 0 ? today() : date; }

// The columns start with Monday, and fill depends on that order when it places day 1. Cells are
// numbered from 1 but placed from 0: cell 9 has i = 8, so it is in column 1 of row 1, at x = 14
// and y = 22.
ui::WindowDef calendarDef(int32_t opening) {
    const Ymd o = toYmd(opening);
    ui::WindowDef d{.title = captionOf(o.month, o.year), .at = {0, 0, 121, 80}, .centered = true,
                    .sizeGiven = true, .font = {.face = "MS Sans Serif", .size = 8}};
    d.alerts.assign(std::begin(kKeys), std::end(kKeys));
    const char* heads[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    for (int i = 0; i < 7; ++i)
        d.controls.push_back(frame::literal("?HEAD" + std::to_string(i + 1), heads[i], {2 + 12 * i, 2, 12, 8}));
    for (int cell = 1; cell <= kCalendarCells; ++cell) {
        const int i = cell - 1;
        d.controls.push_back(ui::button(calendarCellId(cell), "", {2 + 12 * (i % 7), 11 + 11 * (i / 7), 12, 11}));
    }
    d.controls.push_back(ui::prompt("?MONTH:PROMPT", "Month", {88, 4, 30, 8}));
    // The range is far wider than 1 to 12 so that a step past either end is accepted and
    // TakeAccepted can turn it into a change of year.
    d.controls.push_back(ui::spin(kMonth, "@n-6", {88, 13, 30, 12}, {}, -99999, 999999));
    d.controls.push_back(ui::prompt("?YEAR:PROMPT", "Year", {88, 30, 30, 8}));
    d.controls.push_back(ui::spin(kYear, "@n-6", {88, 39, 30, 12}, {}, -99999, 999999));
    return d;
}

}  // namespace

std::string calendarCellId(int cell) { return "?DAY" + std::to_string(cell); }

ui::Colors markedCellColors() { return ui::Colors{.fg = 0xFFFFFF, .bg = 0x808080}; }

// The result starts as the opening date, so leaving without a choice returns that date, or today
// if zero was passed.
MonthCalendarWindow::MonthCalendarWindow(int32_t date)
    : WindowManager("CalendarWindow", calendarDef(openingDate(date))),
      opening_(openingDate(date)),
      result_(opening_) {
    const Ymd d = toYmd(opening_);
    month_ = d.month;
    year_ = d.year;
}

Level MonthCalendarWindow::Init() {
    Level l = WindowManager::Init();
    if (l != Level::Benign) return l;
    window().bind(kMonth, month_);
    window().bind(kYear, year_);
    Open();
    // Opening draws the month without the year limits and marks the day.
    caption();
    fill();
    // The day is found by the text of its button, so this search must come after fill. A day
    // number occurs once in the grid, and the loop stops there.
    const std::string day = std::to_string(toYmd(opening_).day);
    for (int cell = 1; cell <= kCalendarCells; ++cell) {
        if (window().control(calendarCellId(cell)).text != day) continue;
        window().setColors(calendarCellId(cell), markedCellColors());
        // Kept so that redraw can take the colours off again; zero means that no cell is marked.
        marked_ = cell;
        break;
    }
    return Level::Benign;
}

void MonthCalendarWindow::caption() { window().setTitle(captionOf(month_, year_)); }

// The expression for first gives the number of blank cells before day 1. If the 1st is a Saturday,
// weekday 6, it is (6 + 6) % 7 = 5, so day 1 goes into cell 6; a Sunday, weekday 0, gives 6 and
// cell 7.
void MonthCalendarWindow::fill() {
    const int days = daysInMonth(int(year_), int(month_));
    // Monday is the first cell of a row.
    const int first = (weekday(dayNumber(int(year_), int(month_), 1)) + 6) % 7;
    for (int cell = 1; cell <= kCalendarCells; ++cell) {
        const int day = cell - first;
        // Cells outside the month get an empty text, which TakeAccepted relies on to ignore a
        // press on them.
        window().setText(calendarCellId(cell), day >= 1 && day <= days ? std::to_string(day) : std::string());
    }
    window().display(kMonth);
    window().display(kYear);
}

// Expects a month from 1 to 12, so callers wrap it first. Only the year is limited here, and the
// month stays as it is.
void MonthCalendarWindow::redraw() {
    if (year_ < kMinYear) {
        year_ = kMinYear;
        showMessage(kRangeTitle, "You cannot use the calendar for|dates before the year 1801");
    } else if (year_ > kMaxYear) {
        year_ = kMaxYear;
        showMessage(kRangeTitle, "You cannot use the calendar for|dates after the year 2099");
    }
    caption();
    // The mark belongs to a cell, which may hold another day after the change. It is removed for
    // good and does not come back on returning to the opening month.
    if (marked_) {
        window().setColors(calendarCellId(marked_), {});
        marked_ = 0;
    }
    fill();
}

Level MonthCalendarWindow::takeKey(ui::KeyCode k) {
    switch (k) {
        case ui::key::Up:
        case ui::key::Left: --month_; break;
        case ui::key::Down:
        case ui::key::Right: ++month_; break;
        case ui::key::PgUp: --year_; break;
        case ui::key::PgDn: ++year_; break;
        case ui::key::MouseRight: return Level::Fatal;  // leaves with the opening date
        default: return Level::Benign;
    }
    // A key moves the month by one, so a single wrap is enough: December plus one is 13, which
    // becomes January of the next year.
    if (month_ < 1) {
        month_ = 12;
        --year_;
    } else if (month_ > 12) {
        month_ = 1;
        ++year_;
    }
    redraw();
    return Level::Benign;
}

Level MonthCalendarWindow::TakeAccepted() {
    const ui::Event& e = event();
    if (e.on(kMonth)) {
        // A typed number may lie further out, but it still moves one year only: 15 becomes January
        // of the next year, not March.
        if (month_ > 12) {
            month_ = 1;
            ++year_;
        } else if (month_ < 1) {
            month_ = 12;
            --year_;
        }
        redraw();
        return Level::Benign;
    }
    if (e.on(kYear)) {
        redraw();
        return Level::Benign;
    }
    for (int cell = 1; cell <= kCalendarCells; ++cell) {
        if (!e.on(calendarCellId(cell))) continue;
        const std::string& day = window().control(e.control).text;
        if (day.empty()) return Level::Benign;
        result_ = dayNumber(int(year_), int(month_), std::stoi(day));
        // Set before the closing level is returned, to mark the window as completed by a choice;
        // the right mouse button closes it without this.
        response = ui::Response::Completed;
        return Level::Fatal;
    }
    return WindowManager::TakeAccepted();
}

Level MonthCalendarWindow::TakeFieldEvent() {
    if (event().kind == ui::EventKind::AlertKey) return takeKey(event().key);
    return WindowManager::TakeFieldEvent();
}

// An alert key can arrive as a window event as well as a field event, so both handlers pass it to
// takeKey.
Level MonthCalendarWindow::TakeWindowEvent() {
    if (event().kind == ui::EventKind::AlertKey) return takeKey(event().key);
    return WindowManager::TakeWindowEvent();
}

// The caller cannot tell a window left without a choice from a press on the opening day, since
// both return the same date.
int32_t CalendarWindow(int32_t date) {
    MonthCalendarWindow w(date);
    w.Run();
    return w.result();
}

}  // namespace qm::dep
