// The month calendar: the days of a month in their weekday cells, the mark
// of the opening day, moving by keys and spin boxes within 1801 to 2099,
// and picking a date by a click.
#include <functional>

#include "qm/dep/calendarwindow.h"
#include "windowtest.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;
using namespace qm::ui;

namespace {

// Reads the window's cells back as plain lists, so that a whole month can be compared at once with
// the one month() builds.
class CalendarTest : public WindowTest {
protected:
    // The texts of the 37 cells, "" for a blank one.
    static std::vector<std::string> cells(Window& w) {
        std::vector<std::string> out;
        for (int i = 1; i <= kCalendarCells; ++i) out.push_back(w.text(calendarCellId(i)));
        return out;
    }
    // A mark is recognised only by its colours, so the result holds cell numbers counted from 1,
    // not days.
    static std::vector<int> markedCells(Window& w) {
        std::vector<int> out;
        for (int i = 1; i <= kCalendarCells; ++i)
            if (w.control(calendarCellId(i)).colors == markedCellColors()) out.push_back(i);
        return out;
    }
    // The days 1 to `days` after `blanks` blank cells, blanks to the 37th.
    static std::vector<std::string> month(int blanks, int days) {
        std::vector<std::string> out(blanks);
        for (int d = 1; d <= days; ++d) out.push_back(std::to_string(d));
        // Fills up to 37 cells, the most a month can need: six blanks and 31 days. month(6, 29)
        // puts the days in cells 7 to 35 and leaves two blank at the end. A larger total would be
        // cut off silently.
        out.resize(kCalendarCells);
        return out;
    }
};

TEST_F(CalendarTest, AMonthFillsItsWeekdayCellsAndMarksTheOpeningDay) {
    Script s;
    s.window("February 2004")
        .check([](Window& w) {
            // 1 February 2004 is a Sunday: six blank cells, then "1".
            EXPECT_EQ(cells(w), month(6, 29));
            // Weeks start on Monday, which is why a month beginning on a Sunday has six blanks. A
            // day's cell is the blanks plus the day, so the 10th is in cell 16.
            EXPECT_EQ(w.text("?HEAD1"), "Mo");
            EXPECT_EQ(w.text("?HEAD7"), "Su");
            EXPECT_EQ(markedCells(w), std::vector<int>{16});  // the 10th
            EXPECT_EQ(shownText(w, "?MONTH"), "2");
            EXPECT_EQ(shownText(w, "?YEAR"), "2,004");  // the spin boxes' number picture
        })
        .press(calendarCellId(1))  // a blank cell does nothing
        .key(key::Down)
        .check([](Window& w) {
            EXPECT_EQ(w.title(), "March 2004");
            // 1 March 2004 is a Monday, so no blank comes before it.
            EXPECT_EQ(cells(w), month(0, 31));
            EXPECT_TRUE(markedCells(w).empty());
        })
        .key(key::Up)
        .check([](Window& w) {
            EXPECT_EQ(w.title(), "February 2004");
            EXPECT_TRUE(markedCells(w).empty()) << "no cell is marked again";
        })
        .type("?YEAR", "2000")
        .check([](Window& w) { EXPECT_EQ(cells(w), month(1, 29)); })  // a Tuesday, a leap year
        .type("?YEAR", "1900")
        .check([](Window& w) { EXPECT_EQ(cells(w), month(3, 28)); })  // no leap year
        .key(key::Esc)
        .closed();
    // Starts at 0, which is not the expected date, so the check below proves that the window
    // returned one.
    int32_t got = 0;
    EXPECT_SCRIPT_OK(s, [&] { got = CalendarWindow(ymd(2004, 2, 10)); });
    EXPECT_EQ(got, ymd(2004, 2, 10)) << "Escape returns the opening date";
}

TEST_F(CalendarTest, KeysAndSpinBoxesMoveTheMonthWithinTheYearLimits) {
    // Each case gives the caption its steps must end on. Page Up twice and Page Down once go from
    // 2004 to 2003, 2002 and back to 2003. In the month's spin box 13 leads to January 2005, 0
    // from there to December 2004, and 11 to November 2004.
    struct Case {
        const char* name;
        int32_t opening;
        std::function<void(Script&)> steps;
        std::string caption;
    } cases[] = {
        {"Left and Right cross the year", ymd(2004, 1, 5),
         [](Script& s) { s.key(key::Left).key(key::Right).key(key::Right); }, "February 2004"},
        {"Page Up and Page Down", ymd(2004, 3, 5), [](Script& s) { s.key(key::PgUp).key(key::PgUp).key(key::PgDn); },
         "March 2003"},
        {"the month spin box rolls over", ymd(2004, 3, 5),
         [](Script& s) { s.type("?MONTH", "13").type("?MONTH", "0").type("?MONTH", "11"); }, "November 2004"},
        {"before 1801", ymd(1801, 1, 20),
         [](Script& s) {
             // The step before January 1801 is refused with a message and the month on show stays.
             s.key(key::PgUp).message("Date Out Of Range", "You cannot use the calendar for|dates before the year 1801",
                                      Button::Ok);
         },
         "January 1801"},
        {"after 2099", ymd(2099, 12, 20),
         [](Script& s) {
             // The step past December 2099 does move the month to January, but the year is held at
             // 2099, so the calendar ends eleven months back.
             s.key(key::Right).message("Date Out Of Range", "You cannot use the calendar for|dates after the year 2099",
                                       Button::Ok);
         },
         "January 2099"},
        {"a typed year below the limit", ymd(2004, 3, 5),
         [](Script& s) {
             // Only the year is brought to the limit; March is kept.
             s.type("?YEAR", "1700").message("Date Out Of Range",
                                             "You cannot use the calendar for|dates before the year 1801", Button::Ok);
         },
         "March 1801"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        // The window must open on the month of the opening date, so the first expected caption is
        // built from it.
        const Ymd o = toYmd(c.opening);
        s.window(std::string(monthName(o.month)) + " " + std::to_string(o.year));
        c.steps(s);
        // The lambda holds c by reference, which works because the script is played further down
        // in the same pass of the loop.
        s.check([&](Window& w) {
             EXPECT_EQ(w.title(), c.caption);
             // The year is the caption's last four characters; the spin box shows it with a comma,
             // so "2003" is expected as "2,003".
             const std::string year = c.caption.substr(c.caption.size() - 4);
             EXPECT_EQ(shownText(w, "?YEAR"), year.substr(0, 1) + "," + year.substr(1));
         })
            .key(key::MouseRight)  // leaves with the opening date
            .closed();
        int32_t got = 0;
        EXPECT_SCRIPT_OK(s, [&] { got = CalendarWindow(c.opening); });
        EXPECT_EQ(got, c.opening);
    }
}

// In the second case Down leads to April 2004 and Page Down to April 2005. Four blanks come before
// its 1st, so the 30th is in cell 34.
TEST_F(CalendarTest, AClickOnADayPicksItAndEscapeReturnsTheOpeningDate) {
    const Ymd now = toYmd(today());
    struct Case {
        const char* name;
        int32_t opening;
        std::function<void(Script&)> steps;
        int32_t expected;
    } cases[] = {
        // 1 March 2004 is a Monday: "15" is in the 15th cell.
        {"the 15th of March 2004", ymd(2004, 3, 20), [](Script& s) { s.press(calendarCellId(15)); },
         ymd(2004, 3, 15)},
        // 1 April 2005 is a Friday: "30" is in the 34th cell.
        {"a day of another month", ymd(2004, 3, 20),
         [](Script& s) { s.key(key::Down).key(key::PgDn).press(calendarCellId(34)); }, ymd(2005, 4, 30)},
        {"opened without a date, Escape gives today", 0, [](Script& s) { s.key(key::Esc); }, today()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An opening date of 0 means none was given: the window then opens on today's month with
        // today marked.
        const Ymd o = c.opening ? toYmd(c.opening) : now;
        Script s;
        s.window(std::string(monthName(o.month)) + " " + std::to_string(o.year)).check([&](Window& w) {
            // The opening day is marked.
            ASSERT_EQ(markedCells(w).size(), 1u);
            EXPECT_EQ(w.text(calendarCellId(markedCells(w)[0])), std::to_string(o.day));
        });
        // The steps come after the check of the mark because they close the window, by a pick or
        // by Escape.
        c.steps(s);
        s.closed();
        int32_t got = 0;
        EXPECT_SCRIPT_OK(s, [&] { got = CalendarWindow(c.opening); });
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
