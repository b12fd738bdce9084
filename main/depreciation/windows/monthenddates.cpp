/*
 * Lets a user browse the month-end periods kept in the PER table, and change or delete them when
 * the user's level allows it. ViewMonthEnd runs the browse, which hands both changes and deletions
 * to UpdMonthEnd, and that runs the form on the same PER record. The browse works out the right to
 * edit once, before its base class initialises, and checks it again at each change or delete.
 * lookUpMonthEnd runs the browse as a picker and passes the date in and out through the MONTH
 * field of the PER record buffer, so the file has to be in use before that field is touched.
 */
#include "qm/dep/monthenddates.h"

#include <algorithm>

#include "opened.h"
#include "qm/dep/calendarwindow.h"
#include "qm/frame/globals.h"
#include "qm/fw/threadtables.h"
#include "qm/wnd/common.h"
#include "qm/wnd/form.h"
#include "qm/wnd/popup.h"
#include "qm/frame/areas.h"
#include "qm/wnd/autosize.h"
#include "qm/wnd/browse.h"
#include "qm/wnd/support.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kSelect = "?SELECT:2";
constexpr const char* kInsert = "?INSERT:3";
constexpr const char* kChange = "?CHANGE:3";
constexpr const char* kDelete = "?DELETE:3";
constexpr const char* kClose = "?CLOSE";

// ---------------------------------------------------------------- the browse

WindowDef browseDef(bool lookup) {
    // As a lookup the window is modal and not an MDI child, and otherwise the reverse. Add and
    // Change share one place at 48, 156, which works because Add is hidden and disabled. Delete is
    // hidden too, but its text still serves as the caption of the popup entry.
    return WindowDef{
        .title = std::string(kMonthEndBrowseTitle),
        .help = "~BrowseMonthEndDate",
        .wallpaper = frame::kWheat,
        .at = {0, 0, 170, 182},
        .mdi = !lookup,
        .modal = lookup,
        .controls = {
            list(kList, {8, 8, 154, 140},
                 {ListColumn{.header = "Month End", .width = 45, .align = Align::Left, .indent = 2,
                             .headerAlign = Align::Center, .resizable = true},
                  ListColumn{.header = "Period", .width = 27, .align = Align::Center, .headerAlign = Align::Center,
                             .picture = "@n2", .resizable = true},
                  ListColumn{.header = "Status", .width = 20, .align = Align::Left, .indent = 2,
                             .headerAlign = Align::Left, .resizable = true, .headerIndent = 1}})
                .withTip("Browsing Records"),
            button(kSelect, "&Select", {8, 156, 36, 14}).withTip("Select the highlighted record"),
            button(kInsert, "&Add", {48, 156, 36, 14}).withTip("Add a record").asHidden().asDisabled(),
            button(kChange, "&Change", {48, 156, 36, 14}).withTip("Change the highlighted record"),
            button(kDelete, "&Delete", {88, 156, 36, 14}).withTip("Delete the highlighted record").asHidden(),
            button(kClose, "E&xit", {126, 156, 36, 14}).withTip("Cancel or Exit"),
        }};
}

// The browse's own actions are select and change; the window has no add
// action at all, and it deletes through its own handling of the Delete key
// and of the popup menu (its delete button is hidden).
wnd::BrowseControls browseControls() {
    wnd::BrowseControls c;
    c.insert.clear();
    c.remove.clear();
    return c;
}

// Whether the logged-on user's level may change and delete month-end dates.
// A blank or refused level code, or one without a record, may not.
bool mayEditMonthEndDates() {
    const std::string& level = frame::globals().UserLevel;
    // A blank or refused level ends here, before any table is opened.
    if (isBlank(level) || level == frame::kRefusedLevel) return false;
    OpenedTables opened;
    if (!opened.open({PWL::Table})) return false;
    fw::FileManager& pwl = fw::Access(PWL::Table);
    // The buffer is cleared first so that nothing from an earlier record remains beside the level
    // code the key fetch looks for.
    pwl.rec().clear();
    pwl[PWL::LevelCode] = level;
    if (!pwl.TryFetch(PWL::LevelCodeKey)) return false;
    // Any value other than zero grants the right, so 1 allows editing and 0 does not.
    return pwl[PWL::EDITMONTHENDDATE].num() != 0;
}

class MonthEndBrowse : public wnd::AutoSizedBrowse {
public:
    explicit MonthEndBrowse(bool lookup)
        : AutoSizedBrowse("ViewMonthEnd", browseDef(lookup), PER::Table, browseControls()) {
        tables = {COM::Table, PER::Table, PWL::Table};
        db::Record& per = fw::Access(PER::Table).rec();
        // Columns are added in the order of the list columns in browseDef (month end, period,
        // status), so a column moved in one place has to move in the other.
        browse.addColumn(wnd::companyDateColumn(per, PER::MONTH));
        browse.addColumn(per, PER::PERIOD, "@n2");
        const int status = PER::STATUS;
        // Only the exact text "C" reads as Closed. "O", a blank or anything else is shown as Open.
        browse.addColumn([&per, status] { return std::string(per.text(status) == "C" ? "Closed" : "Open"); });
        browse.addSort({fw::ViewOrder::byKey(PER::MonthEndKey), {}, fw::Locator::None});
        browse.updateProcedure = UpdMonthEnd;
        // The guard reads mayEdit_ through this each time it is asked, so it sees the value Init
        // sets later and not the false of construction.
        browse.guard(wnd::BrowseAction::Change, [this] { return mayEdit_; });
        browse.popupMenu = false;  // the window's own menu, with the delete entry
    }

    Level Init() override {
        // The right is settled ahead of the base Init, so the guard already has its answer during
        // the rest of the initialisation. It stays as found for the life of the window, and a
        // level changed meanwhile counts only from the next opening.
        mayEdit_ = mayEditMonthEndDates();
        return AutoSizedBrowse::Init();
    }

    void SetAlerts() override {
        AutoSizedBrowse::SetAlerts();
        window().modify(kList, Change::State, [](Control& c) {
            // A key already alerted is left alone, so calling this again does not add the same key
            // twice.
            for (KeyCode k : {key::MouseRight, key::Apps})
                if (!c.alerted(k)) c.alerts.push_back(k);
        });
    }

    Level TakeEvent() override {
        // The keys handled here return without reaching the base class, so one key press is not
        // acted on twice. Other keys, and events of other controls, fall through to it.
        if (event_.kind == EventKind::AlertKey && event_.on(kList)) {
            switch (event_.key) {
                case key::Delete: deleteHighlighted(); return Level::Benign;
                case key::MouseRight:
                case key::Apps: return popup();
                default: break;
            }
        }
        return AutoSizedBrowse::TakeEvent();
    }

private:
    // The highlighted period goes through the form's delete request (which
    // asks first), when the level allows.
    void deleteHighlighted() {
        fw::BrowseList& rows = browse.list();
        // The view-only and empty-list cases leave silently, before the rights message, because
        // there is nothing to delete in them.
        if (browse.viewMode() || rows.empty()) return;
        if (!mayEdit_) {
            Message(kNoRightToDelete, "", Icon::None, Button::Ok);
            return;
        }
        // The form works on the record buffer, so the highlighted row has to be fetched into it
        // first. If that fails, the form is not called and the list is only drawn again.
        if (rows.fetchForUpdate()) {
            browse.CallUpdate(Request::Delete);
            // The list is read again whatever the form answered, since the row may be gone, and
            // moved() is given the outcome.
            browse.moved(rows.refresh());
        }
        browse.Show();
    }

    Level popup() {
        enum class Act { Select, Insert, Change, Delete };
        const Window& w = window();
        const bool any = !browse.list().empty();
        // An entry is usable only when its button is both enabled and visible, so the menu follows
        // the state of the buttons.
        auto usable = [&](const char* id) { return w.enabledNow(id) && w.visibleNow(id); };
        wnd::PopupMenu menu;
        // Holds the action of each menu entry in the order added, because the numbering shifts
        // with select mode. Answer 2 means Insert when Select is listed, but Change when it is
        // not. Every add() therefore needs its push_back.
        std::vector<Act> acts;
        if (browse.selectMode()) {
            menu.add(w.control(kSelect).text, usable(kSelect));
            acts.push_back(Act::Select);
        }
        menu.add(w.control(kInsert).text, false);
        acts.push_back(Act::Insert);
        menu.add(w.control(kChange).text, usable(kChange));
        acts.push_back(Act::Change);
        // The button's own state cannot decide here, as usable() would be false for a hidden
        // button. The level is not considered either: a user without the right can pick the entry
        // and gets the message from deleteHighlighted().
        menu.add(w.control(kDelete).text, any && !browse.viewMode());
        acts.push_back(Act::Delete);
        const int n = menu.ask();
        // Anything below 1 means no entry was picked, and the check also keeps the index n - 1
        // from going negative.
        if (n < 1) return Level::Benign;
        switch (acts[n - 1]) {
            case Act::Select: return browse.Act(wnd::BrowseAction::Select);
            case Act::Change: return browse.Act(wnd::BrowseAction::Change);
            case Act::Delete: deleteHighlighted(); return Level::Benign;
            case Act::Insert: return Level::Benign;
        }
        return Level::Benign;
    }

    // False until Init has looked up the level, so nothing is allowed before then.
    bool mayEdit_ = false;
};

// ---------------------------------------------------------------- the form

class MonthEndForm : public wnd::UpdateForm {
public:
    MonthEndForm() : wnd::UpdateForm("UpdMonthEnd", def(), PER::Table) {
        common.dateEntries = {"?PER:MONTH"};
        common.blankDates = false;
        addRecall("?PER:MONTH", PER::MONTH);
        addRecall("?PER:PERIOD", PER::PERIOD);
        // The status is registered under the option and under both radios, as each is a control of
        // its own over the one field.
        for (const char* id : {"?PER:STATUS", "?PER:STATUS:OPEN", "?PER:STATUS:CLOSED"}) addRecall(id, PER::STATUS);
    }

    Level Init() override {
        Level l = wnd::UpdateForm::Init();
        // A closed period cannot be reopened here.
        if (l == Level::Benign && rec().text(PER::STATUS) == "C")
            window().setEnabled("?PER:STATUS", false);
        return l;
    }

    Level TakeAccepted() override {
        if (event_.on("?CALENDAR")) {
            // What has been typed is moved into the record before the calendar opens, so the
            // calendar starts from the date in the entry. The date it returns goes into the same
            // field, and display() then shows it.
            window().update();
            db::Record& r = rec();
            const int month = PER::MONTH;
            r.setNum(month, CalendarWindow(static_cast<int32_t>(r.num(month))));
            window().display();
            return Level::Benign;
        }
        return wnd::UpdateForm::TakeAccepted();
    }

private:
    // Static because the constructor calls it to build the base class, when no form object exists
    // yet. The entries are bound straight to the PER record buffer.
    static WindowDef def() {
        db::Record& per = fw::Access(PER::Table).rec();
        return WindowDef{
            .title = std::string(kMonthEndFormTitle),
            .help = "~AddMonthEndDate",
            .wallpaper = frame::kWheat,
            .at = {0, 0, 180, 124},
            .centered = true,
            .controls = {
                display("?ACTIONMESSAGE", "@s39", {8, 4, 164, 10}),
                prompt("?PER:MONTH:PROMPT", "&Month End", {8, 22, 50, 10}),
                entry("?PER:MONTH", "@d02", {62, 20, 60, 12}, Var(per, PER::MONTH))
                    .withTip("Enter date in mm/dd/yyyy format\nor click right button for pop-up calendar"),
                button("?CALENDAR", "", {124, 20, 14, 12}).withImage("CALENDAR.ICO").lookingUp("?PER:MONTH"),
                prompt("?PER:PERIOD:PROMPT", "&Period", {8, 38, 50, 10}),
                entry("?PER:PERIOD", "@n2", {62, 36, 20, 12}, Var(per, PER::PERIOD)),
                option("?PER:STATUS", " Status ", {8, 54, 130, 30}, Var(per, PER::STATUS))
                    .withTip("Status of Month End Process"),
                radio("?PER:STATUS:OPEN", "Open", {16, 66, 45, 10}, "O", "?PER:STATUS"),
                radio("?PER:STATUS:CLOSED", "Closed", {70, 66, 45, 10}, "C", "?PER:STATUS"),
                button("?OK", "&Save", {70, 100, 45, 16}).withTip("Save record"),
                button("?CANCEL", "E&xit", {122, 100, 45, 16}).withTip("Exit without saving"),
            }};
    }
};

}  // namespace

void ViewMonthEnd() {
    fw::Access(PER::Table).UseFile(fw::UseRequest::Initialise);
    // Only a Select request makes the browse a lookup; any other request opens it as an ordinary
    // MDI window.
    MonthEndBrowse w(WindowRequest() == Request::Select);
    w.Run();
}

void UpdMonthEnd() {
    fw::Access(PER::Table).UseFile(fw::UseRequest::Initialise);
    MonthEndForm form;
    form.Run();
}

std::optional<int32_t> lookUpMonthEnd(int32_t current) {
    fw::FileManager& per = fw::Access(PER::Table);
    per.UseFile(fw::UseRequest::Initialise);
    // The current date is placed in the buffer before the browse is called. On completion the same
    // field is read back as the chosen date, and any other response gives no value, which lets the
    // caller tell a cancelled lookup from a date.
    per[PER::MONTH] = current;
    if (wnd::callWith(Request::Select, ViewMonthEnd) != Response::Completed) return std::nullopt;
    return static_cast<int32_t>(per[PER::MONTH].num());
}

}  // namespace qm::dep
