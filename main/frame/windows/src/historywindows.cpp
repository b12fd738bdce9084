// The windows over who is and was logged on: the active users, the logon
// history in three orders, its purge, and the selection window of the two
// logon-history reports.
#include <memory>
#include <optional>
#include <string>

#include "internal.h"
#include "qm/frame/areas.h"
#include "qm/dialogs/calendar.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/processwindow.h"
#include "qm/frame/globals.h"
#include "qm/frame/historyreports.h"
#include "qm/frame/purge.h"
#include "qm/wnd/runtimer.h"
#include "qm/frame/windows.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

using namespace qm::ui;
using detail::OtherWindow;

namespace {

// Builds and runs four windows, each from a function near the end that prepares a table with
// UseFile, constructs the window and calls Run. The two browses take a static layout first and
// then get their columns and sort orders, in the order of the layout's headings and tabs. The
// purge and report windows handle their own controls in TakeAccepted and hand the rest to
// OtherWindow, which opens the tables they name. The purge advances by timer events and keeps its
// date and texts in the window, while the report's user and date ranges stand in globals().
// Handlers call update() before they read bound values and display() after they change them.
ListColumn column(std::string header, int width, std::string picture) {
    return ListColumn{.header = std::move(header), .width = width, .picture = std::move(picture), .resizable = true};
}

// ---------------------------------------------------------------- active users

WindowDef activeDef() {
    // The list's columns are headings and widths alone; their data comes from the addColumn calls
    // in ViewActive, which must keep the same order and count. The widths add up to 65 + 23 + 50 +
    // 37 = 175 of the list's 184, so a further column needs room taken from these. The date column
    // has a text picture, unlike the time column, because its value comes from companyDateColumn.
    return WindowDef{
        .title = "Browse Active Users",
        .help = "~ViewActiveUsers",
        .at = {0, 0, 200, 170},
        .mdi = true,
        .controls = {
            list("?BROWSE:1", {8, 8, 184, 130},
                 {column("User ID", 65, "@s15"), column("Level", 23, "@s3"), column("Date", 50, "@s15"),
                  column("Time", 37, "@T04")})
                .withTip("Browsing Records"),
            prompt("?PROMPT:USERID", "User ID :", {8, 148, 36, 10}),
            display("?USERID", "@s15", {46, 148, 70, 10}, Var(globals().USERID)),
            button("?CLOSE", "E&xit", {150, 146, 42, 16}).withTip("Cancel or Exit"),
        }};
}

// ---------------------------------------------------------------- logon history

WindowDef historyDef() {
    // The three tabs stand in the order in which ViewHistoryLogon adds its three sorts: user ID,
    // date descending, date ascending. Moving a tab means moving its sort too. The six columns
    // likewise pair by position with the addColumn calls there, and take 277 of the list's 294
    // units.
    return WindowDef{
        .title = "Browse User Logon History",
        .help = "~ViewUserLogonHistory",
        .at = {0, 0, 310, 190},
        .mdi = true,
        .controls = {
            sheet("?CURRENTTAB", {4, 4, 302, 156}),
            tab("?TAB1", "User ID", "?CURRENTTAB"),
            tab("?TAB2", "Logon Date (Descending)", "?CURRENTTAB"),
            tab("?TAB3", "Logon Date (Ascending)", "?CURRENTTAB"),
            list("?BROWSE:1", {8, 20, 294, 136},
                 {column("User ID", 60, "@s15"), column("Level", 23, "@s3"), column("Logon Date", 54, "@s15"),
                  column("LogonTime", 41, "@T04"), column("Logout Date", 54, "@s15"),
                  column("Logout Time", 45, "@T04")})
                .withTip("Browsing Records")
                .withUnderlinedHeadings(),
            button("?BUTTON6", "&Print", {200, 166, 50, 16}).withTip("Print Report"),
            button("?CLOSE", "E&xit", {256, 166, 50, 16}).withTip("Cancel or Exit"),
        }};
}

// Adds to the plain browse a sheet of tabs and a Print button; the columns and sorts are left to
// ViewHistoryLogon, which owns the object.
class HistoryBrowse : public wnd::AutoSizedBrowse {
public:
    HistoryBrowse() : AutoSizedBrowse("ViewHistoryLogon", historyDef(), HIS::Table, controls()) {
        tables = {COM::Table, HIS::Table};
    }

    // Print opens the report selection through start() instead of calling it directly, so the
    // lambda captures nothing and does not depend on this window's lifetime. Other controls go on
    // to the browse, which would lose its own handling without the final call.
    Level TakeAccepted() override {
        if (event_.on("?BUTTON6")) {
            window().update();
            start([] { PrnHistoryLogon(); });
            window().display();
            return Level::Benign;
        }
        return AutoSizedBrowse::TakeAccepted();
    }

private:
    // Static because it is called for a base constructor argument, before this object's members
    // exist. It starts from the controls of a list without editing and adds the sheet's id, which
    // must match the one in historyDef.
    static wnd::BrowseControls controls() {
        wnd::BrowseControls c = wnd::listOnlyControls();
        c.sheet = "?CURRENTTAB";
        return c;
    }
};

// ---------------------------------------------------------------- purge

// The purge date and the texts of the progress and completion lines, made
// before the window binds them.
struct PurgeLines {
    // The letters pair with msgA to msgE of PurgeProgress. show() fills them by position, so the
    // order of declaration matters.
    std::string a, b, c, d, e;
};
struct PurgeValues {
    int32_t purgeDate_ = 0;  // blank whenever the window opens
    PurgeLines lines_;
};

// PurgeValues must stay the first base. Bases are built in the order listed, and the OtherWindow
// constructor receives a layout that refers to purgeDate_ and lines_; as ordinary members of this
// class they would not yet exist at that point.
class PurgeWindow : private PurgeValues, public OtherWindow {
public:
    // OtherWindow::Init opens COM and then HIS, and gives Fatal if either does not open, so the
    // purge window does not appear without its tables. OtherWindow also clears okControl, which is
    // why the Post button is handled by its id in TakeAccepted.
    PurgeWindow() : OtherWindow("PurgeHistAct", def(purgeDate_, lines_), {COM::Table, HIS::Table}) {
        cancelControl = "?CANCEL";
        common.dateEntries = {"?PURGEDATE"};
        // These are the controls that could disturb a run in progress: a second start, leaving the
        // window, or a change of date through the calendar.
        timer_.locked = {"?OKBUTTON", "?CANCEL", "?CALENDAR"};
    }

    Level TakeAccepted() override {
        Window& w = window();
        // While a run is going, accepted controls are swallowed here, before the Exit button can
        // reach OtherWindow and before a second start could reach purge_.
        if (timer_.running()) return Level::Benign;
        if (event_.on("?CALENDAR")) {
            w.update();
            bool chosen = false;
            // The returned day counts only when chosen is set. Leaving the calendar without a
            // choice therefore keeps the date already typed, which w.update() has just brought
            // into purgeDate_.
            const int32_t day = dialogs::selectDate(purgeDate_, &chosen);
            if (chosen) purgeDate_ = day;
            w.display();
            return Level::Benign;
        }
        if (event_.on("?OKBUTTON")) {
            w.update();
            // start() takes the date and tells whether a run has begun; it does not carry the run
            // out. The texts are shown in both cases. After a failed start the refusal, where
            // there is one, is put up and the cursor goes back to the date, with the timer left
            // off.
            const bool started = purge_.start(purgeDate_);
            show();
            if (!started) {
                if (purge_.refusal()) fw::show(*purge_.refusal());
                w.select("?PURGEDATE");
                return Level::Benign;
            }
            // From here the work is done by TakeWindowEvent, one step per timer event, so this
            // handler returns at once and the window goes on taking events.
            timer_.begin(1);
            return Level::Benign;
        }
        return OtherWindow::TakeAccepted();
    }

    // Each timer event makes one call of purge_.step() and refreshes the texts, including after
    // the last step, so that the final state is seen. Timer events that come while no run is going
    // fall through to OtherWindow.
    Level TakeWindowEvent() override {
        if (event_.kind == EventKind::Timer && timer_.running()) {
            const bool more = purge_.step();
            show();
            if (!more) {
                // The timer ends before a refusal is shown, so the run already counts as over
                // while the message stands on the screen. A refusal can thus come at the end of a
                // run as well as from start().
                timer_.end();
                if (purge_.refusal()) fw::show(*purge_.refusal());
            }
            return Level::Benign;
        }
        // The run goes to its end once started; only the program's end stops it.
        if (event_.kind == EventKind::CloseWindow && timer_.running()) return Level::Benign;
        return OtherWindow::TakeWindowEvent();
    }

private:
    // Copies the progress texts into the existing lines_ object instead of replacing it, since the
    // display controls were bound to its fields when the window was built.
    void show() {
        const PurgeProgress& p = purge_.progress();
        lines_ = {p.msgA, p.msgB, p.msgC, p.msgD, p.msgE};
        window().display();
    }

    // Static, with the date and texts passed in, because it runs while the base is still being
    // constructed. Both references must outlive the window; they point into the PurgeValues base
    // of the same object, which is destroyed after OtherWindow.
    static WindowDef def(int32_t& date, PurgeLines& l) {
        return WindowDef{
            .title = "Purge User Logon History",
            .help = "~PurgeUserLogonHistory",
            .at = {0, 0, 260, 176},
            .mdi = true,
            .controls = {
                group("?GROUP:CAUTION", "", {8, 4, 244, 70}),
                prompt("?CAUTION", "Caution !!!", {14, 10, 60, 10}),
                prompt("?WARNING1", "The system is about to perform the Purging of user logon", {14, 22, 232, 10}),
                prompt("?WARNING2", "history.  Those records with logon dates prior to the", {14, 32, 232, 10}),
                prompt("?WARNING3", "date specified below will be permanently removed from", {14, 42, 232, 10}),
                prompt("?WARNING4", "the system.  ", {14, 52, 232, 10}),
                prompt("?WARNING5", "Make sure you back up your data before proceed.", {14, 62, 232, 10}),
                prompt("?PROMPT:PURGEDATE", "Purge User Logon History Up To", {8, 84, 120, 10}),
                entry("?PURGEDATE", "@d2", {130, 84, 60, 10}, Var::date(date)).withTip(kDateTip),
                button("?CALENDAR", "", {194, 83, 14, 12}).withImage("CALENDAR.ICO").lookingUp("?PURGEDATE"),
                display("?MSGD", "@N6B", {8, 102, 40, 10}, Var(l.d)),
                display("?MSGE", "@s20", {50, 102, 80, 10}, Var(l.e)),
                display("?MSGA", "@s15", {132, 102, 64, 10}, Var(l.a)),
                display("?MSGB", "@s10", {198, 102, 50, 10}, Var(l.b)),
                display("?MSGC", "@s50", {8, 116, 244, 10}, Var(l.c)),
                button("?OKBUTTON", "&Post", {140, 152, 50, 16}),
                button("?CANCEL", "E&xit", {196, 152, 50, 16}),
            }};
    }

    HistoryPurge purge_;
    wnd::RunTimer timer_{*this};
};

// ---------------------------------------------------------------- report selection

// The run's window hooks: the program's (setReportServices), with the
// windows of the dialogs library for those it has not installed. The
// progress window is always this run's own: its timer drives the walk a
// batch at a time, so that the other windows stay live and Cancel stops it.
// The reports ask no output question.
struct ReportWindows {
    // These two objects are lent out by pointer and by captured this, so a ReportWindows must stay
    // in place and alive until the report has finished.
    dialogs::ReportProgressWindow progress;
    dialogs::SaveFileDialog saveDialog;
    // Starts from a copy of the installed services, so the changes here do not reach the program's
    // own set. progress is replaced unconditionally, because driver() runs the report through that
    // same object; saveDialog is filled in just where it is null.
    report::RunServices services() {
        report::RunServices s = reportServices();
        s.progress = &progress;
        if (!s.saveDialog) s.saveDialog = &saveDialog;
        return s;
    }
    RunDriver driver() {
        return [this](report::ReportRun& run) { return progress.run(run); };
    }
};

// The four range values live in globals(), not in the window, so closing it does not clear them
// and printLogonHistory needs no range arguments. This is also why no base for values is needed
// here, unlike in PurgeWindow.
class ReportSelection : public OtherWindow {
public:
    ReportSelection() : OtherWindow("PrnHistoryLogon", def(), {COM::Table, PAS::Table}) {
        cancelControl = "?CANCELBUTTON";
        common.dateEntries = {"?MAINSTARTDATE", "?MAINENDDATE"};
    }

    Level TakeAccepted() override {
        Window& w = window();
        Globals& g = globals();
        if (event_.on("?CALENDAR") || event_.on("?CALENDAR:2")) {
            w.update();
            // A reference to the start or end date, so that one branch serves both calendar
            // buttons: with ?CALENDAR:2 the picked day lands in MainEndDate and MainStartDate is
            // untouched.
            int32_t& day = event_.on("?CALENDAR") ? g.MainStartDate : g.MainEndDate;
            bool chosen = false;
            const int32_t picked = dialogs::selectDate(day, &chosen);
            if (chosen) day = picked;
            w.display();
            return Level::Benign;
        }
        if (event_.on("?MAINSTARTUSER") || event_.on("?MAINENDUSER")) {
            std::string& user = event_.on("?MAINSTARTUSER") ? g.MainStartUser : g.MainEndUser;
            // The id is copied out of event_ because it is needed again after the lookup window
            // has run. Updating by id brings in this one entry.
            const std::string id = event_.control;
            w.update(id);
            // A blank user is accepted as it stands, and so is an existing account. An unknown one
            // opens the account browse: a choice replaces the text, and leaving without a choice
            // keeps the text and puts the cursor back on the entry.
            if (!isBlank(user) && !accountExists(user)) {
                if (auto chosen = lookUpUser(user)) user = *chosen;
                else w.select(id);
            }
            w.display();
            return Level::Benign;
        }
        // Unlike the entry's own check, the button opens the browse even if the user is blank or
        // already exists. Leaving the browse without a choice changes nothing.
        if (event_.on("?CALLLOOKUP") || event_.on("?CALLLOOKUP:2")) {
            w.update();
            std::string& user = event_.on("?CALLLOOKUP") ? g.MainStartUser : g.MainEndUser;
            if (auto chosen = lookUpUser(user)) user = *chosen;
            w.display();
            return Level::Benign;
        }
        if (event_.on("?BUTTON3:2") || event_.on("?BUTTON3:3")) {
            w.update();
            // Local to this click: services() and driver() both point into it, so it has to be
            // declared outside the call and live until printLogonHistory returns. The update()
            // before it brings the typed ranges into globals().
            ReportWindows windows;
            printLogonHistory(event_.on("?BUTTON3:2") ? HistoryReport::ByUserID : HistoryReport::ByDate,
                              windows.services(), windows.driver());
            w.display();
            return Level::Benign;
        }
        return OtherWindow::TakeAccepted();
    }

private:
    // Puts the user into the key field of the PAS record and fetches by that key, so the record's
    // earlier contents do not survive the call. Not finding the account is an ordinary result and
    // gives false.
    static bool accountExists(const std::string& user) {
        fw::FileManager& pas = fw::Access(PAS::Table);
        pas[PAS::USERID] = user;
        return pas.TryFetch(PAS::UserIDKey).ok();
    }

    // The shared PAS record carries the value both ways: start goes into USERID before
    // ViewPassword is called with a Select request, and the chosen ID is read from the same record
    // afterwards. The record is read just when the response is Completed; otherwise nullopt tells
    // the caller to keep its own text.
    static std::optional<std::string> lookUpUser(const std::string& start) {
        fw::FileManager& pas = fw::Access(PAS::Table);
        pas[PAS::USERID] = start;
        if (wnd::callWith(Request::Select, ViewPassword) != Response::Completed) return std::nullopt;
        return wnd::fieldText(pas.rec(), PAS::USERID);
    }

    // The two Print Report buttons occupy the same rectangle on different tabs, and their ids
    // decide between ByUserID and ByDate in TakeAccepted. The user entries belong to the first
    // tab, while the dates are tied to neither and so apply to both reports.
    static WindowDef def() {
        Globals& g = globals();
        const char* userTip =
            "Enter up to a maximum of 16 alpha-numeric\ncharacters or click the right button to open\na list for "
            "selection";
        return WindowDef{
            .title = "Print User Logon History",
            .help = "~PrintAssetPurchased",
            .at = {0, 0, 240, 170},
            .mdi = true,
            .controls = {
                sheet("?SHEET1", {4, 4, 232, 140}),
                tab("?TAB1", "User ID", "?SHEET1"),
                group("?GROUP:USERS", " Select User ID ", {10, 20, 220, 48}).in("?TAB1"),
                prompt("?PROMPT:STARTUSER", "From :", {16, 34, 30, 10}).in("?TAB1"),
                entry("?MAINSTARTUSER", "@s15", {50, 34, 80, 10}, Var(g.MainStartUser)).withTip(userTip).in("?TAB1"),
                button("?CALLLOOKUP", "...", {134, 33, 14, 12}).in("?TAB1").lookingUp("?MAINSTARTUSER"),
                prompt("?PROMPT:ENDUSER", "To :", {16, 48, 30, 10}).in("?TAB1"),
                entry("?MAINENDUSER", "@s15", {50, 48, 80, 10}, Var(g.MainEndUser)).withTip(userTip).in("?TAB1"),
                button("?CALLLOOKUP:2", "...", {134, 47, 14, 12}).in("?TAB1").lookingUp("?MAINENDUSER"),
                // The dates, on every tab, come between the user range and
                // the tab's Print Report in the Tab order.
                group("?GROUP:DATES", " Select Duration ", {10, 70, 220, 48}),
                prompt("?PROMPT:STARTDATE", "From :", {16, 84, 30, 10}),
                entry("?MAINSTARTDATE", "@d2", {50, 84, 60, 10}, Var::date(g.MainStartDate)).withTip(kDateTip),
                button("?CALENDAR", "", {114, 83, 14, 12}).withImage("CALENDAR.ICO").lookingUp("?MAINSTARTDATE"),
                prompt("?PROMPT:ENDDATE", "To :", {16, 98, 30, 10}),
                entry("?MAINENDDATE", "@d2", {50, 98, 60, 10}, Var::date(g.MainEndDate)).withTip(kDateTip),
                button("?CALENDAR:2", "", {114, 97, 14, 12}).withImage("CALENDAR.ICO").lookingUp("?MAINENDDATE"),
                button("?BUTTON3:2", "&Print Report", {160, 120, 70, 16}).in("?TAB1"),
                tab("?TAB2", "Logon Date", "?SHEET1"),
                prompt("?NOSELECTION", " No Selection ", {16, 40, 100, 10}).in("?TAB2"),
                button("?BUTTON3:3", "&Print Report", {160, 120, 70, 16}).in("?TAB2"),
                button("?CANCELBUTTON", "E&xit", {186, 150, 50, 16}).withTip("Cancel & Exit"),
            }};
    }
};

}  // namespace

// The columns read from the one record returned by act.rec(), so they show the row the browse has
// loaded there. They are added in the order of activeDef's headings. A single sort by user ID
// suffices, as this layout has no tabs.
void ViewActive() {
    fw::FileManager& act = fw::Access(ACT::Table);
    act.UseFile(fw::UseRequest::Initialise);
    wnd::AutoSizedBrowse w("ViewActive", activeDef(), ACT::Table, wnd::listOnlyControls());
    w.tables = {ACT::Table, COM::Table};
    db::Record& rec = act.rec();
    w.browse.popupMenu = false;
    w.browse.addColumn(rec, ACT::USERID, "@s15");
    w.browse.addColumn(rec, ACT::LEVEL, "@s3");
    w.browse.addColumn(wnd::companyDateColumn(rec, ACT::DATE));
    w.browse.addColumn(rec, ACT::TIME, "@T04");
    w.browse.addSort({fw::ViewOrder::byKey(ACT::UserIDKey), {}, fw::Locator::None});
    w.Run();
}

void ViewHistoryLogon() {
    fw::FileManager& his = fw::Access(HIS::Table);
    his.UseFile(fw::UseRequest::Initialise);
    HistoryBrowse w;
    db::Record& rec = his.rec();
    w.browse.popupMenu = false;
    w.browse.addColumn(rec, HIS::UserID, "@s15");
    w.browse.addColumn(rec, HIS::Level, "@s3");
    w.browse.addColumn(wnd::companyDateColumn(rec, HIS::LogonDate));
    w.browse.addColumn(rec, HIS::LogonTime, "@T04");
    w.browse.addColumn(wnd::companyDateColumn(rec, HIS::LOGOUTDATE));
    w.browse.addColumn(rec, HIS::LogoutTime, "@T04");
    // One sort per tab, in tab order. The user ID order takes no locator, while the two date
    // orders use the Step locator.
    w.browse.addSort({fw::ViewOrder::byKey(HIS::UserIDKeyAscendingDate), {}, fw::Locator::None});
    w.browse.addSort({fw::ViewOrder::byKey(HIS::DateDescendingKey), {}, fw::Locator::Step});
    w.browse.addSort({fw::ViewOrder::byKey(HIS::DateAscendingKey), {}, fw::Locator::Step});
    w.Run();
}

// The table is prepared before the window is built; Init then opens it through its relations when
// Run starts the window.
void PurgeHistAct() {
    fw::Access(HIS::Table).UseFile(fw::UseRequest::Initialise);
    PurgeWindow w;
    w.Run();
}

// The window itself looks up accounts and nothing else, so PAS is the table prepared here; the
// history is left to printLogonHistory.
void PrnHistoryLogon() {
    fw::Access(PAS::Table).UseFile(fw::UseRequest::Initialise);
    ReportSelection w;
    w.Run();
}

}  // namespace qm::frame
