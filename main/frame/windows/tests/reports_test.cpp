// The logon-history windows: the history browse in its three orders with the
// company's date format, the selection window's checks on each tab, its user
// lookup, and a report run from it through the progress window to the
// preview, or stopped by the progress window's Cancel.
#include "fixture.h"
#include "qm/dialogs/calendar.h"
#include "qm/dialogs/processwindow.h"
#include "qm/frame/messages.h"
#include "qm/report/headless.h"
#include "qm/report/outputs.h"

using namespace fwtest;

namespace {

class HistoryWindowsTest : public FrameWindowsTest {
protected:
    void SetUp() override {
        FrameWindowsTest::SetUp();
        addLevel("0");
        addLevel("1");
        addAccount("alice", "1", "a");
        addAccount("bob", "1", "b");
        addAccount("Carol", "0", "c");
        const int32_t d1 = dayNumber(2024, 3, 1), d2 = dayNumber(2024, 3, 2), d3 = dayNumber(2024, 3, 3);
        addHistory("bob", "1", d2, timeOf(8, 5, 9), d2, timeOf(17, 30));
        addHistory("alice", "1", d1, timeOf(14, 0), d1, timeOf(16, 1, 2));
        addHistory("alice", "1", d3, timeOf(9, 15));  // still logged on
        addHistory("Carol", "0", d2, timeOf(7, 59), d2, timeOf(8, 0));
    }
};

const std::string kSelectionWindow = "Print User Logon History";

}  // namespace

TEST_F(HistoryWindowsTest, TheHistoryBrowseShowsThreeOrdersAndStartsTheSelectionWindow) {
    Script s;
    s.window("Browse User Logon History")
        .check([](Window& w) {
            // User IDs with letter case counting, each user's logons oldest first.
            EXPECT_EQ(rowsOf(w), (Lines{"Carol|0|02/03/2024|07:59:00|02/03/2024|08:00:00",
                                        "alice|1|01/03/2024|14:00:00|01/03/2024|16:01:02",
                                        "alice|1|03/03/2024|09:15:00||",
                                        "bob|1|02/03/2024|08:05:09|02/03/2024|17:30:00"}));
        })
        .choose("?CURRENTTAB", 2)
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"alice", "bob", "Carol", "alice"})); })
        .choose("?CURRENTTAB", 3)
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"alice", "Carol", "bob", "alice"})); })
        .key(key::Insert)  // nothing is added, changed or deleted here
        .key(key::Delete)
        .press("?BUTTON6")
        .window(kSelectionWindow)
        .press("?CANCELBUTTON")
        .closed()
        .in("Browse User Logon History")
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewHistoryLogon);
    EXPECT_EQ(Direct("HistAct").all().size(), 4u);
}

TEST_F(HistoryWindowsTest, EachTabsPrintReportChecksItsSelection) {
    struct Case {
        const char* name;
        int tab;  // 1 "User ID", 2 "Logon Date"
        const char* from;
        const char* to;
        const char* start;
        const char* end;
        std::string_view message;
    } cases[] = {
        {"FROM user after TO", 1, "bob", "alice", "01/03/2024", "03/03/2024",
         "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {"FROM date, TO blank", 1, "alice", "bob", "01/03/2024", "",
         "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {"both users blank", 1, "", "", "01/03/2024", "03/03/2024",
         "Field completion error.  All fields must be duly completed "},
        {"by date: FROM date after TO", 2, "alice", "bob", "03/03/2024", "01/03/2024",
         "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {"by date: no period", 2, "bob", "alice", "", "",
         "Field completion error.  All fields must be duly completed "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        s.window(kSelectionWindow)
            .type("?MAINSTARTUSER", c.from)
            .type("?MAINENDUSER", c.to)
            .type("?MAINSTARTDATE", c.start)
            .type("?MAINENDDATE", c.end);
        if (c.tab == 2) s.choose("?SHEET1", 2).press("?BUTTON3:3");
        else s.press("?BUTTON3:2");
        s.message("", std::string(c.message), Button::Ok).press("?CANCELBUTTON").closed();
        EXPECT_SCRIPT_OK(s, PrnHistoryLogon);
        // The range outlives the window.
        EXPECT_EQ(globals().MainStartUser, c.from);
        EXPECT_EQ(globals().MainEndUser, c.to);
    }
}

TEST_F(HistoryWindowsTest, TabGoesFromTheUserRangeThroughTheDatesToEachTabsPrintReport) {
    // What is typed after each Tab lands in the entry Tab reached: the dates
    // come after the user range and before the tab's Print Report.
    struct Case {
        int tab;
        const char* firstFocus;  // where the walk starts
        std::vector<std::string> walk;
    } cases[] = {
        {1, "?MAINENDUSER", {"?MAINSTARTDATE", "?MAINENDDATE", "?BUTTON3:2", "?CANCELBUTTON"}},
        {2, "?MAINSTARTDATE", {"?MAINENDDATE", "?BUTTON3:3", "?CANCELBUTTON"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        Script s;
        s.window(kSelectionWindow);
        if (c.tab == 2) s.choose("?SHEET1", 2);
        s.focus(c.firstFocus);
        for (const std::string& id : c.walk)
            s.key(key::Tab).check([id](Window& w) { EXPECT_EQ(w.focus(), id); });
        s.press("?CANCELBUTTON").closed();
        EXPECT_SCRIPT_OK(s, PrnHistoryLogon);
    }
    // Dates typed after Tab from the TO user ID are kept.
    globals().MainStartDate = globals().MainEndDate = 0;
    Script s;
    s.window(kSelectionWindow)
        .type("?MAINENDUSER", "bob")
        .key(key::Tab)
        .keys("01/03/2024")
        .key(key::Tab)
        .keys("03/03/2024")
        .key(key::Tab)
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?BUTTON3:2"); })
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_SCRIPT_OK(s, PrnHistoryLogon);
    EXPECT_EQ(globals().MainEndUser, "bob");
    EXPECT_EQ(globals().MainStartDate, dayNumber(2024, 3, 1));
    EXPECT_EQ(globals().MainEndDate, dayNumber(2024, 3, 3));
}

TEST_F(HistoryWindowsTest, TheUserLookupAndTheCalendarFillTheRange) {
    Script s;
    s.window(kSelectionWindow)
        .type("?MAINSTARTUSER", "zed")
        .window("Browse Other Passwords")
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w), (Lines{"Carol|0", "alice|1", "bob|1"}));  // master accounts too
            EXPECT_TRUE(w.visibleNow("?SELECT:2"));
        })
        .doubleClick("?BROWSE:1", 2)
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.text("?MAINSTARTUSER"), "alice"); })
        // Leaving the lookup without a choice keeps the typed text.
        .type("?MAINENDUSER", "zed")
        .window("Browse Other Passwords")
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(w.text("?MAINENDUSER"), "zed");
            EXPECT_EQ(w.focus(), "?MAINENDUSER");
        })
        // The calendar opens on the entry's date (March 2024, whose first
        // day is a Friday: the fifth cell of the grid of weeks from Monday).
        .type("?MAINENDDATE", "01/03/2024")
        .press("?CALENDAR:2")
        .window(std::string(dialogs::kCalendarTitle))
        .press(dialogs::calendarDayId(9))
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.text("?MAINENDDATE"), "05/03/2024"); })
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_SCRIPT_OK(s, PrnHistoryLogon);
    EXPECT_EQ(globals().MainStartUser, "alice");
    EXPECT_EQ(globals().MainEndUser, "zed");
    EXPECT_EQ(globals().MainEndDate, dayNumber(2024, 3, 5));
}

// "&Print Report" goes straight to the progress window, and from it to the
// preview: no output question comes between.
TEST_F(HistoryWindowsTest, PrintReportRunsTheReportThroughTheProgressWindowToThePreviewWithNoQuestion) {
    report::ScriptedPreviewer previewer;
    report::RunServices services;
    services.previewer = &previewer;
    setReportServices(services);
    Script s;
    s.window(kSelectionWindow)
        .type("?MAINSTARTDATE", "01/03/2024")
        .type("?MAINENDDATE", "02/03/2024")
        .choose("?SHEET1", 2)
        .press("?BUTTON3:3")
        .window("Progress...")
        .closed()  // the progress window, once its timer has walked the records
        .in(kSelectionWindow)
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_SCRIPT_OK(s, PrnHistoryLogon);
    ASSERT_EQ(previewer.shown, 1);
    ASSERT_TRUE(previewer.pages.has_value());
    ASSERT_EQ(previewer.pages->pages.size(), 1u);
    const Lines expected = {
        "                                                                  Tarnwick Holdings Ltd",
        "                                                                User Logon History By Date",
        "           Period : 01/03/2024    to 02/03/2024                                                               "
        "                            Date :  05/03/2024",
        "           Logon Date & Time                 Logout Date & Time                             User ID       "
        "                Level",
        "           01/03/2024      14:00:00          01/03/2024     16:01:02                        alice         "
        "                1",
        "           02/03/2024      07:59:00          02/03/2024     08:00:00                        Carol         "
        "                0",
        "           02/03/2024      08:05:09          02/03/2024     17:30:00                        bob           "
        "                1",
        "           Total records :   3",
        "                                                                                                              "
        "                                                 1",
    };
    EXPECT_EQ(report::textDump(previewer.pages->pages[0]), expected);
}

TEST_F(HistoryWindowsTest, CancelOnTheProgressWindowStopsTheReportBeforeThePreview) {
    report::ScriptedPreviewer previewer;
    report::RunServices services;
    services.previewer = &previewer;
    setReportServices(services);
    Script s;
    s.window(kSelectionWindow)
        .type("?MAINSTARTDATE", "01/03/2024")
        .type("?MAINENDDATE", "03/03/2024")
        .choose("?SHEET1", 2)
        .press("?BUTTON3:3")
        .window("Progress...")
        // The walk waits for the window's timer, so Cancel comes first.
        .press(std::string(dialogs::kProgressCancel))
        .closed()
        .in(kSelectionWindow)
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_SCRIPT_OK(s, PrnHistoryLogon);
    EXPECT_EQ(previewer.shown, 0);
}
