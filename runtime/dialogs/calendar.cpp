/*
 * Shows a month as a grid of day buttons and returns the day the user picks. Ask() builds a
 * CalendarWindow and runs it; keys and the month and year buttons change the selected date through
 * moveTo(), after which show() redraws the grid. show() also sets offset, which TakeAccepted()
 * needs to turn a pressed cell back into a day, so both must work from the month of the same
 * selected date. Closing in another way than by a day button counts as cancelled, and the caller
 * gets its own date back.
 */
#include "qm/dialogs/calendar.h"

#include <algorithm>

#include "dialogwindow.h"
#include "qm/datetime.h"

namespace qm::dialogs {

std::string calendarDayId(int cell) { return "?CAL:DAY" + std::to_string(cell); }

namespace {

// Six weeks of seven days: a month of 31 days whose 1st falls in the last column needs 6 + 31 = 37
// cells, more than five rows hold.
constexpr int kCells = 42;
constexpr int kCellWidth = 20, kCellHeight = 14, kLeft = 6, kGridTop = 32;
constexpr const char* kDayHeads[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// The cell (1..42) a day button identifier names; 0 for any other control.
int cellOf(std::string_view id) {
    constexpr std::string_view prefix = "?CAL:DAY";
    // The bare prefix names no cell, and what follows it must be digits alone: "?CAL:DAY17" gives
    // 17, "?CAL:DAY43" and "?CAL:DAYX" give 0.
    if (id.size() <= prefix.size() || !ui::sameId(id.substr(0, prefix.size()), prefix)) return 0;
    int n = 0;
    for (char c : id.substr(prefix.size())) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= kCells ? n : 0;
}

class CalendarWindow : public detail::DialogWindow {
public:
    CalendarWindow(std::string title, int32_t date) : DialogWindow("SelectDate", define(std::move(title))) {
        cancelControl = std::string(kCalCancel);
        // A date of 0 stands for today; a date outside the supported years moves to the nearer end
        // of them.
        selected = clampDate(date == 0 ? today() : date);
    }

    // Stays within kMinYear..kMaxYear: clampDate() sees to it at the start and on each move, and a
    // picked day lies in the month already shown.
    int32_t selected = 0;
    bool picked = false;

    // The day buttons are defined without text, so show() has to run on opening to label them and
    // to set offset.
    Level TakeWindowEvent() override {
        if (event().kind == ui::EventKind::OpenWindow) show();
        return DialogWindow::TakeWindowEvent();
    }

    Level TakeFieldEvent() override {
        if (event().kind == ui::EventKind::AlertKey) {
            switch (event().key) {
                case ui::key::Left: moveTo(selected - 1); break;
                case ui::key::Right: moveTo(selected + 1); break;
                case ui::key::Up: moveTo(selected - 7); break;
                case ui::key::Down: moveTo(selected + 7); break;
                case ui::key::PgUp: addMonths(-1); break;
                case ui::key::PgDn: addMonths(1); break;
                case ui::key::Ctrl | ui::key::PgUp: addMonths(-12); break;
                case ui::key::Ctrl | ui::key::PgDn: addMonths(12); break;
                default: break;
            }
        }
        return Level::Benign;
    }

    Level TakeAccepted() override {
        const ui::Event& e = event();
        if (int cell = cellOf(e.control)) {
            // Undoes the layout of show(): with offset 2, cell 17 is the 15th. A cell before the
            // 1st or past the last day is ignored.
            const int day = cell - offset;
            const Ymd ym = toYmd(selected);
            if (day < 1 || day > daysInMonth(ym.year, ym.month)) return Level::Benign;
            selected = dayNumber(ym.year, ym.month, day);
            picked = true;
            response = ui::Response::Completed;
            return Level::Fatal;
        }
        if (e.on(kCalPrevMonth)) addMonths(-1);
        if (e.on(kCalNextMonth)) addMonths(1);
        if (e.on(kCalPrevYear)) addMonths(-12);
        if (e.on(kCalNextYear)) addMonths(12);
        return DialogWindow::TakeAccepted();
    }

    Level Kill() override {
        // Only a picked date completes the picker.
        if (!picked) response = ui::Response::Cancelled;
        return DialogWindow::Kill();
    }

private:
    int offset = 0;  // cells before the 1st of the shown month

    static int32_t clampDate(int32_t d) {
        return std::clamp(d, dayNumber(kMinYear, 1, 1), dayNumber(kMaxYear, 12, 31));
    }

    static ui::WindowDef define(std::string title) {
        using namespace ui;
        WindowDef d;
        d.title = std::move(title);
        d.centered = true;
        d.at = {0, 0, kLeft * 2 + 7 * kCellWidth, kGridTop + 6 * kCellHeight + 24};
        d.alerts = {key::Left,
                    key::Right,
                    key::Up,
                    key::Down,
                    key::PgUp,
                    key::PgDn,
                    key::Ctrl | key::PgUp,
                    key::Ctrl | key::PgDn};
        d.controls.push_back(button(std::string(kCalPrevYear), "<<", {kLeft, 4, 16, 12}).withTip("Previous year"));
        d.controls.push_back(
            button(std::string(kCalPrevMonth), "<", {kLeft + 18, 4, 16, 12}).withTip("Previous month"));
        d.controls.push_back(display(std::string(kCalMonth), "", {kLeft + 36, 6, 68, 10}));
        d.controls.push_back(button(std::string(kCalNextMonth), ">", {kLeft + 106, 4, 16, 12}).withTip("Next month"));
        d.controls.push_back(button(std::string(kCalNextYear), ">>", {kLeft + 124, 4, 16, 12}).withTip("Next year"));
        for (int i = 0; i < 7; ++i)
            d.controls.push_back(
                prompt("?CAL:HEAD" + std::to_string(i + 1), kDayHeads[i], {kLeft + i * kCellWidth + 4, 20, 14, 10}));
        for (int cell = 1; cell <= kCells; ++cell) {
            // Cells count from 1, rows and columns from 0: cell 9 is row 1, column 1.
            const int r = (cell - 1) / 7, c = (cell - 1) % 7;
            d.controls.push_back(
                button(calendarDayId(cell), "",
                       {kLeft + c * kCellWidth, kGridTop + r * kCellHeight, kCellWidth - 2, kCellHeight - 2}));
        }
        d.controls.push_back(button(std::string(kCalCancel), "Cancel",
                                    {kLeft + 2 * kCellWidth, kGridTop + 6 * kCellHeight + 6, 60, 14}));
        return d;
    }

    void moveTo(int32_t d) {
        selected = clampDate(d);
        show();
    }

    void addMonths(int n) {
        const Ymd ym = toYmd(selected);
        int m = ym.month - 1 + n;
        // Rounds the year down when m is negative, where plain division would round towards zero.
        // From January, n = -1 gives m = -1, a year step of -(12 / 12) = -1 and then month 12; n =
        // -12 gives -(23 / 12) = -1 and month 1.
        int y = ym.year + (m >= 0 ? m / 12 : -((11 - m) / 12));
        m = ((m % 12) + 12) % 12 + 1;
        if (y < kMinYear || y > kMaxYear) {
            moveTo(y < kMinYear ? dayNumber(kMinYear, 1, 1) : dayNumber(kMaxYear, 12, 31));
            return;
        }
        // The day is cut to the length of the new month, so one month on from 31 January is the
        // last day of February.
        moveTo(dayNumber(y, m, std::min(ym.day, daysInMonth(y, m))));
    }

    // Draws the month of the selected date with its day highlighted.
    void show() {
        ui::Window& w = window();
        const Ymd ym = toYmd(selected);
        const std::string heading = std::string(monthName(ym.month)) + " " + std::to_string(ym.year);
        if (w.text(kCalMonth) != heading) w.setText(kCalMonth, heading);
        // The grid starts on Monday: a weekday() of 1 gives offset 0, and 0 gives 6, which puts
        // the 1st under Su.
        offset = (weekday(dayNumber(ym.year, ym.month, 1)) + 6) % 7;
        const int days = daysInMonth(ym.year, ym.month);
        for (int cell = 1; cell <= kCells; ++cell) {
            const std::string id = calendarDayId(cell);
            const int day = cell - offset;
            const bool inMonth = day >= 1 && day <= days;
            const std::string text = inMonth ? std::to_string(day) : std::string();
            if (w.control(id).text != text) w.setText(id, text);
            // Equal values mean the button is in the wrong state: a day of the month is hidden, or
            // a cell without a day is shown.
            if (w.control(id).hidden == inMonth) w.setHidden(id, !inMonth);
        }
        const std::string current = calendarDayId(offset + ym.day);
        w.setDefault(current);
        w.select(current);
    }
};

}  // namespace

ui::Response Calendar::Ask(int32_t date) {
    CalendarWindow w(title_, date);
    w.Run();
    chosen_ = w.picked;
    // Without a pick the date passed in comes back as it was, even 0, and not the date last moved
    // to.
    selected_ = chosen_ ? w.selected : date;
    return chosen_ ? ui::Response::Completed : ui::Response::Cancelled;
}

// chosen may be null, but then a cancelled dialog looks the same as a pick of the date passed in.
int32_t selectDate(int32_t date, bool* chosen, std::string title) {
    Calendar c(std::move(title));
    c.Ask(date);
    if (chosen) *chosen = c.chosen();
    return c.SelectedDate();
}

}  // namespace qm::dialogs
