// The calendar date picker: opening on a date, moving by keys and buttons,
// picking by Enter or a click, and leaving without a date.
#include "qm/dialogs/calendar.h"

#include "fixture.h"
#include "qm/datetime.h"

using namespace dlgtest;
using namespace qm::dialogs;

namespace {

// The shown month and the texts of the first row of day buttons.
void expectMonth(Window& w, const std::string& heading, const std::vector<std::string>& firstWeek) {
    EXPECT_EQ(w.text(kCalMonth), heading);
    for (int cell = 1; cell <= 7; ++cell) {
        // Cells are numbered from 1, the vector from 0. An empty wanted text also means that the
        // cell must be hidden.
        const std::string& want = firstWeek[static_cast<std::size_t>(cell - 1)];
        EXPECT_EQ(w.control(calendarDayId(cell)).text, want) << "cell " << cell;
        EXPECT_EQ(w.control(calendarDayId(cell)).hidden, want.empty()) << "cell " << cell;
    }
}

}  // namespace

// Each case opens the picker once and compares the date it returns. In the first, 15 March goes
// Right to the 16th and Down a week to the 23rd; in the second, 2 March goes Up to 24 February, as
// 2004 is a leap year, and Left to the 23rd. The button case passes through April 2004, April
// 2005, April 2004 and March to February 2004, whose cell 7 is the 1st.
TEST_F(DialogTest, TheCalendarPicksADateByKeysButtonsOrAClick) {
    struct Case {
        const char* name;
        int32_t opening;
        std::vector<KeyCode> keys;         // pressed in turn
        std::vector<std::string> presses;  // then these buttons
        int32_t expected;                  // 0: no date picked
    } cases[] = {
        {"Right and Down, then Enter",
         dayNumber(2004, 3, 15),
         {key::Right, key::Down, key::Enter},
         {},
         dayNumber(2004, 3, 23)},
        {"Left and Up cross into the previous month",
         dayNumber(2004, 3, 2),
         {key::Up, key::Left, key::Enter},
         {},
         dayNumber(2004, 2, 23)},
        {"Page Down keeps the day or takes the month's last",
         dayNumber(2004, 1, 31),
         {key::PgDn, key::Enter},
         {},
         dayNumber(2004, 2, 29)},
        {"Ctrl+Page Up goes back a year",
         dayNumber(2004, 2, 29),
         {key::Ctrl | key::PgUp, key::Enter},
         {},
         dayNumber(2003, 2, 28)},
        {"Page Up and Ctrl+Page Down",
         dayNumber(2004, 1, 10),
         {key::PgUp, key::Ctrl | key::PgDn, key::Enter},
         {},
         dayNumber(2004, 12, 10)},
        {"never before 1801", dayNumber(1801, 1, 1), {key::Left, key::PgUp, key::Enter}, {}, dayNumber(1801, 1, 1)},
        {"never after 2099",
         dayNumber(2099, 12, 31),
         {key::Right, key::Ctrl | key::PgDn, key::Enter},
         {},
         dayNumber(2099, 12, 31)},
        {"the month buttons, then a click on a day",
         dayNumber(2004, 3, 15),
         {},
         {std::string(kCalNextMonth), std::string(kCalNextYear), std::string(kCalPrevYear), std::string(kCalPrevMonth),
          std::string(kCalPrevMonth), calendarDayId(7)},
         dayNumber(2004, 2, 1)},
        {"Escape picks nothing", dayNumber(2004, 3, 15), {key::Right, key::Esc}, {}, 0},
        {"Cancel picks nothing", dayNumber(2004, 3, 15), {key::Right}, {std::string(kCalCancel)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        s.window("Select a Date");
        // Keys are scripted before buttons, so in the Cancel case the highlight has already moved
        // when the picker is left.
        for (KeyCode k : c.keys) s.key(k);
        for (const auto& p : c.presses) s.press(p);
        s.closed();
        // The starting values are ones a correct run must overwrite: -1 is no expected date, and
        // chosen begins true so that Escape and Cancel have to set it to false.
        int32_t got = -1;
        bool chosen = true;
        Response left = Response::None;
        EXPECT_SCRIPT_OK(s, [&] {
            WindowResponse() = Response::Completed;  // the caller's, left alone by the picker
            got = selectDate(c.opening, &chosen);
            left = WindowResponse();
        });
        EXPECT_EQ(chosen, c.expected != 0);
        // Without a pick the opening date comes back, not the highlighted one: 15 March, although
        // Right had moved to the 16th.
        EXPECT_EQ(got, c.expected ? c.expected : c.opening);
        EXPECT_EQ(left, Response::Completed);
    }
}

TEST_F(DialogTest, TheCalendarShowsTheMonthFromMondayWithTheDayHighlighted) {
    Script s;
    s.window("Select a Date")
        .check([](Window& w) {
            // February 2004 begins on a Sunday: six blank cells, then the 1st.
            expectMonth(w, "February 2004", {"", "", "", "", "", "", "1"});
            // With six blank cells in front, day d of this month stands in cell d + 6: the 29th in
            // cell 35, the 14th in cell 20.
            EXPECT_EQ(w.control(calendarDayId(35)).text, "29");
            EXPECT_TRUE(w.control(calendarDayId(36)).hidden);
            EXPECT_TRUE(w.control(calendarDayId(20)).isDefault);  // the 14th
            EXPECT_EQ(w.focus(), calendarDayId(20));
        })
        .key(key::PgDn)
        .check([](Window& w) {
            // March 2004 begins on a Monday.
            expectMonth(w, "March 2004", {"1", "2", "3", "4", "5", "6", "7"});
            EXPECT_EQ(w.control(calendarDayId(31)).text, "31");
            // Page Down keeps the 14th, but in March day and cell numbers are equal, so the
            // highlight must leave cell 20 for cell 14.
            EXPECT_TRUE(w.control(calendarDayId(14)).isDefault);
            EXPECT_FALSE(w.control(calendarDayId(20)).isDefault);
        })
        .press(calendarDayId(40))  // a hidden cell cannot be clicked; the 31st can
        .closed();
    // This script is meant to fail: runScript returns the reason, which must say that cell 40 is
    // hidden.
    std::string why = runScript(s, [&] { selectDate(dayNumber(2004, 2, 14)); });
    EXPECT_NE(why.find("hidden"), std::string::npos) << why;

    Calendar cal;
    int32_t picked = 0;
    Script t;
    t.window("Select a Date").key(key::PgDn).press(calendarDayId(31)).closed();
    EXPECT_SCRIPT_OK(t, [&] {
        // The same steps through the Calendar object, where Ask() returns the response and the
        // date is fetched afterwards.
        EXPECT_EQ(cal.Ask(dayNumber(2004, 2, 14)), Response::Completed);
        picked = cal.SelectedDate();
    });
    EXPECT_TRUE(cal.chosen());
    EXPECT_EQ(picked, dayNumber(2004, 3, 31));
}
