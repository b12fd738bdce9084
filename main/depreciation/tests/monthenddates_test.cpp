// The month-end dates: the browse with its level guard (no add ever; change
// and delete only with the level's flag, on every path), the form with its
// calendar, the browse as the month-end date lookup of other windows.
#include "qm/dep/calendarwindow.h"
#include "qm/dep/messages.h"
#include "qm/dep/monthenddates.h"
#include "qm/dep/runwindows.h"
#include "qm/frame/globals.h"
#include "qm/wnd/popup.h"
#include "windowtest.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;
using namespace qm::ui;

namespace {

constexpr const char* kList = "?BROWSE:1";
const std::string kBrowse(kMonthEndBrowseTitle);
const std::string kForm(kMonthEndFormTitle);

class MonthEndDatesTest : public WindowTest {
protected:
    void TearDown() override {
        frame::resetGlobals();
        WindowTest::TearDown();
    }

    // A level whose month-end date flag is `flag`, the logged-on user's.
    static void logOnWithLevel(const char* code, const char* flag) {
        addRecord("Pwlevel", {{"PWL:LevelCode", code}, {"PWL:DESCRIPTION", "Clerks"}, {"PWL:EDITMONTHENDDATE", flag}});
        frame::globals().UserLevel = code;
    }

    // The list's rows as shown: "31/01/2024 1 Closed".
    static std::vector<std::string> rows(Window& w) {
        std::vector<std::string> out;
        for (const auto& r : w.control(kList).rows) {
            std::string line;
            for (const auto& cell : r.cells) {
                const auto b = cell.find_first_not_of(' ');
                line += (line.empty() ? "" : " ") + (b == std::string::npos ? "" : cell.substr(b));
            }
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(MonthEndDatesTest, TheBrowseListsThePeriodsInDateOrderInTheCompanysFormat) {
    // Stored out of order: the list goes by the month-end date.
    addRecord("Period", {{"PER:MONTH", std::to_string(monthEnd(2024, 2))}, {"PER:PERIOD", "2"}, {"PER:STATUS", "O"}});
    addRecord("Period", {{"PER:MONTH", std::to_string(monthEnd(2024, 1))}, {"PER:PERIOD", "1"}, {"PER:STATUS", "C"}});
    addRecord("Period", {{"PER:MONTH", std::to_string(monthEnd(2024, 3))}, {"PER:PERIOD", "3"}, {"PER:STATUS", "X"}});
    Script s;
    s.window(kBrowse)
        .check([](Window& w) {
            EXPECT_EQ(w.def().help, "~BrowseMonthEndDate");
            EXPECT_EQ(rows(w), (std::vector<std::string>{"31/01/2024 1 Closed", "29/02/2024 2 Open",
                                                          "31/03/2024 3 Open"}));
            EXPECT_FALSE(w.visibleNow("?SELECT:2")) << "no select outside select mode";
            EXPECT_FALSE(w.visibleNow("?INSERT:3"));
            EXPECT_FALSE(w.visibleNow("?DELETE:3"));
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewMonthEnd);
    EXPECT_TRUE(AppIni().hasSection("ViewMonthEnd"));
}

// Without the level's flag, or without a level record, nothing changes the
// periods by any key, mouse action or popup entry; with it, change and delete
// work, but nothing ever adds a period.
TEST_F(MonthEndDatesTest, TheLevelDecidesOverChangeAndDeleteAndNothingAdds) {
    struct Case {
        const char* name;
        const char* level;   // the user's level code
        const char* flag;    // its flag; nullptr: the level has no record
        bool right;
    } cases[] = {
        {"flag on", "1", "1", true},
        {"flag off", "2", "0", false},
        {"no level record", "3", nullptr, false},
        {"blank level", "", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetPeriods(2024, 1);
        if (c.flag) logOnWithLevel(c.level, c.flag);
        else frame::globals().UserLevel = c.level;
        Script s;
        s.window(kBrowse)
            .check([&](Window& w) {
                EXPECT_EQ(w.visibleNow("?CHANGE:3"), c.right);
                EXPECT_EQ(rows(w).size(), 12u);
            })
            .key(key::Insert)  // no add action at all
            .choose(kList, 2);
        if (c.right) {
            s.doubleClick(kList, 2)
                .window(kForm)
                .press("?CANCEL")
                .closed()
                .key(key::CtrlEnter)
                .window(kForm)
                .press("?CANCEL")
                .closed()
                .key(key::Delete)
                .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::No)
                // The popup: add disabled, change and delete usable.
                .key(key::MouseRight)
                .window("")
                .check([](Window& w) {
                    EXPECT_EQ(w.text(wnd::PopupMenu::entryId(1)), "&Add");
                    EXPECT_FALSE(w.enabledNow(wnd::PopupMenu::entryId(1)));
                    EXPECT_TRUE(w.enabledNow(wnd::PopupMenu::entryId(2)));
                    EXPECT_TRUE(w.enabledNow(wnd::PopupMenu::entryId(3)));
                })
                .press(wnd::PopupMenu::entryId(3))
                .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::Yes)
                .closed()
                .check([](Window& w) { EXPECT_EQ(rows(w).size(), 11u); });
        } else {
            // Any window or message the script does not expect fails the run.
            s.doubleClick(kList, 2)
                .key(key::CtrlEnter)
                .key(key::Delete)
                .message("", "You have no right to perform Delete Record function.", Button::Ok)
                .key(key::MouseRight)
                .window("")
                .check([](Window& w) {
                    EXPECT_FALSE(w.enabledNow(wnd::PopupMenu::entryId(1)));
                    EXPECT_FALSE(w.enabledNow(wnd::PopupMenu::entryId(2)));
                    EXPECT_TRUE(w.enabledNow(wnd::PopupMenu::entryId(3)));
                })
                .press(wnd::PopupMenu::entryId(3))
                .message("", "You have no right to perform Delete Record function.", Button::Ok)
                .closed()
                .check([](Window& w) { EXPECT_EQ(rows(w).size(), 12u); });
        }
        s.press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, ViewMonthEnd);
        EXPECT_EQ(count("Period"), c.right ? 11u : 12u);
        frame::resetGlobals();
    }
}

TEST_F(MonthEndDatesTest, TheFormChangesAPeriodWithTheMonthCalendar) {
    addPeriods(2024, 3);
    logOnWithLevel("1", "1");
    Script s;
    s.window(kBrowse)
        // A closed period: its status cannot be changed here.
        .doubleClick(kList, 1)
        .window(kForm)
        .check([](Window& w) {
            EXPECT_EQ(w.text("?ACTIONMESSAGE"), "Record will be Changed");
            EXPECT_EQ(w.control("?PER:MONTH").picture, "@d06");  // the company's dd/mm/yyyy
            EXPECT_EQ(w.text("?PER:MONTH"), "31/01/2024");
            EXPECT_FALSE(w.enabledNow("?PER:STATUS:OPEN"));
            EXPECT_FALSE(w.enabledNow("?PER:STATUS:CLOSED"));
        })
        .press("?CANCEL")
        .closed()
        // An open one: a new date from the calendar, the period number typed.
        .doubleClick(kList, 3)
        .window(kForm)
        .check([](Window& w) { EXPECT_TRUE(w.enabledNow("?PER:STATUS:CLOSED")); })
        .press("?CALENDAR")
        .window("March 2024")
        .press(calendarCellId(5))  // 1 March 2024 is a Friday: the fifth cell
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.text("?PER:MONTH"), "01/03/2024"); })
        .type("?PER:PERIOD", "13")
        .press("?PER:STATUS:CLOSED")
        .press("?OK")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(rows(w)[2], "01/03/2024 13 Closed");
            EXPECT_EQ(w.control(kList).choice, 3);
        })
        // A date another period has is refused by the key; the form stays.
        .doubleClick(kList, 3)
        .window(kForm)
        .type("?PER:MONTH", "31/01/2024")
        .press("?OK")
        .message("Record was not updated",
                 "An error (Creates Duplicate Key) was experienced when making changes to the Period file.",
                 Button::Ok)
        .message("Record Update Error",
                 "An error was experienced changing this record. Do you want to try to save again?", Button::Cancel)
        .check([](Window& w) { EXPECT_EQ(w.text("?PER:MONTH"), "31/01/2024"); })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewMonthEnd);
    std::vector<int32_t> dates = periodDates();
    EXPECT_EQ(dates[2], ymd(2024, 3, 1));
    EXPECT_EQ(periodStatuses()[2], "C");
}

TEST_F(MonthEndDatesTest, AsTheLookupItOpensAtTheDateAndGivesThePickedPeriod) {
    struct Case {
        const char* name;
        int32_t current;
        std::function<void(Script&)> act;
        int opensOn;  // the highlighted row, 1-based
        std::optional<int32_t> result;
    } cases[] = {
        {"Select on the date's period", monthEnd(2024, 4), [](Script& s) { s.press("?SELECT:2"); }, 4,
         monthEnd(2024, 4)},
        {"a date between periods opens on the next; Enter picks", ymd(2024, 6, 10),
         [](Script& s) { s.key(key::Enter); }, 6, monthEnd(2024, 6)},
        {"a double-click picks its row", 0, [](Script& s) { s.doubleClick(kList, 2); }, 1, monthEnd(2024, 2)},
        {"Exit picks nothing", monthEnd(2024, 4), [](Script& s) { s.press("?CLOSE"); }, 4, std::nullopt},
    };
    addPeriods(2024);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        s.window(kBrowse).check([&](Window& w) {
            EXPECT_TRUE(w.visibleNow("?SELECT:2"));
            EXPECT_TRUE(w.control("?SELECT:2").isDefault);
            EXPECT_EQ(w.control(kList).choice, c.opensOn);
        });
        s.focus(kList);
        c.act(s);
        s.closed();
        std::optional<int32_t> got;
        EXPECT_SCRIPT_OK(s, [&] { got = lookUpMonthEnd(c.current); });
        EXPECT_EQ(got, c.result);
    }
    // An empty table: Select stays disabled, the caller gets nothing.
    resetPeriods(2024, 1);
    {
        db::Table t(dict::findTable("Period")->def);
        ASSERT_TRUE(t.open() && t.lock() && t.empty() && t.unlock());
    }
    Script empty;
    empty.window(kBrowse)
        .check([](Window& w) { EXPECT_FALSE(w.enabledNow("?SELECT:2")); })
        .key(key::Enter)
        .press("?CLOSE")
        .closed();
    std::optional<int32_t> got = 1;
    EXPECT_SCRIPT_OK(empty, [&] { got = lookUpMonthEnd(0); });
    EXPECT_EQ(got, std::nullopt);
}

TEST_F(MonthEndDatesTest, TheMonthEndWindowLooksItsDateUpInTheBrowse) {
    addPeriods(2024);
    Script s;
    s.window(std::string("Month End Processing"))
        .type("?MONTHENDDATE", "15/03/2024")  // no period: the browse opens at the next one
        .window(kBrowse)
        .check([](Window& w) { EXPECT_EQ(w.control(kList).choice, 3); })
        .press("?SELECT:2")
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.text("?MONTHENDDATE"), "31/03/2024"); })
        .press("?CALLLOOKUP")
        .window(kBrowse)
        .choose(kList, 5)
        .press("?SELECT:2")
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.text("?MONTHENDDATE"), "31/05/2024"); })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, MthEndProcess);
}

}  // namespace
