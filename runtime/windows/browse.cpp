/*
 * Shows a table's records in a list and lets the user move, search, select, insert, change and
 * delete. Buttons, keys, the popup menu and the toolbar all reach Act for the record actions,
 * while moves go to list_, whose status passes through moved. Show then copies the rows and the
 * highlight to the window, so it has to follow each change of list_. BrowseWindow puts this on a
 * WindowManager: its Init opens the tables, then the window, then the browse, and CloseFiles
 * closes the tables that were opened.
 */
#include "qm/wnd/browse.h"

#include <algorithm>

#include "qm/fw/threadtables.h"
#include "qm/fw/values.h"
#include "qm/ui/runtime.h"
#include "qm/wnd/popup.h"

namespace qm::wnd {

using ui::EventKind;
using ui::Request;
using ui::Response;

namespace {

bool isLocatorKey(ui::KeyCode k) { return ui::key::typedOnList(k) != 0; }

// The thread's table object of a label, set up for use.
db::Table& tableOf(const std::string& label) {
    // Called from the BrowseWindow constructor, so the view holds this table before
    // BrowseWindow::Init opens the file.
    fw::FileManager& fm = fw::Access(label);
    fm.UseFile(fw::UseRequest::Initialise);
    return fm.table();
}

}  // namespace

bool startLocatorEntry(ui::Window& w, ui::KeyCode k, std::string_view id, std::string& text) {
    const char c = ui::key::typedOnList(k);
    // A key that types nothing leaves text and focus untouched.
    if (!c) return false;
    // The typed character replaces the old text, and typing goes on in the entry behind it.
    text.assign(1, c);
    w.continueTyping(id);
    return true;
}

// ---------------------------------------------------------------- BrowseClass

BrowseClass::BrowseClass(ui::WindowManager& wm, fw::View& view, BrowseControls controls)
    : wm_(wm), view_(view), list_(view), c_(std::move(controls)) {}

void BrowseClass::guard(BrowseAction a, std::function<bool()> allowed, std::string message) {
    // Init evaluates the condition once and keeps the answer, so a guard must be set before Init.
    // An empty function allows the action.
    guards_[int(a)] = {std::move(allowed), std::move(message)};
}

bool BrowseClass::has(const std::string& id) const { return !id.empty() && wm_.window().has(id); }

bool BrowseClass::usable(const std::string& id) const {
    const ui::Window& w = wm_.window();
    return has(id) && w.enabledNow(id) && w.visibleNow(id);
}

void BrowseClass::setEnabled(const std::string& id, bool on) {
    if (!has(id)) return;
    ui::Window& w = wm_.window();
    // Compares with the opposite of on: a control with disabled false and on true is already right
    // and is not touched again.
    if (w.control(id).disabled == !on) return;
    w.setEnabled(id, on);
}

std::string BrowseClass::controlOf(BrowseAction a) const {
    const std::string* id = nullptr;
    switch (a) {
        case BrowseAction::Select: id = &c_.select; break;
        case BrowseAction::Insert: id = &c_.insert; break;
        case BrowseAction::Change: id = &c_.change; break;
        case BrowseAction::Delete: id = &c_.remove; break;
    }
    // An empty result means that the window lacks the button, and callers then treat the action as
    // not offered.
    return has(*id) ? *id : std::string();
}

int BrowseClass::addSort(fw::BrowseSort s) {
    // SetAlerts asks for the typing keys only if this is set, so sort orders with a locator must
    // be added before it runs.
    if (s.locator != fw::Locator::None) locators_ = true;
    return list_.addSort(std::move(s));
}

void BrowseClass::Init(bool tableOpen) {
    ui::Window& w = wm_.window();
    mode_ = wm_.request;
    // Select and View change how the list behaves; any other request means an ordinary list.
    if (mode_ != Request::Select && mode_ != Request::View) mode_ = Request::None;

    // The guard is asked once, when the browse opens.
    for (int a = 1; a < 4; ++a) allowed_[a] = !guards_[a].allowed || guards_[a].allowed();
    for (BrowseAction a : {BrowseAction::Insert, BrowseAction::Change, BrowseAction::Delete})
        if (!allowed(a)) {
            // The button is hidden, but the refusal stays in allowed_, so that Act can still say
            // the guard's message when the action comes by key or toolbar.
            if (std::string id = controlOf(a); !id.empty()) w.setHidden(id, true);
        }
    if (std::string id = controlOf(BrowseAction::Select); !id.empty()) w.setHidden(id, !selectMode());
    // An entry without a variable of its own gets locatorText_, which the search reads.
    if (has(c_.locator) && !w.control(c_.locator).use) w.bind(c_.locator, locatorText_);

    // Comes before the page size is set and the list is opened, so that neither reads a table that
    // did not open.
    if (!tableOpen) list_.withoutTable();
    // The page size is known before the list opens, so that the first read fills the visible rows.
    moved(list_.setPageSize(w.visibleRows(c_.list)));
    db::Status st = selectMode() ? list_.openSelect() : list_.open();
    if (!st) {
        // A list that cannot be read is the error manager's to report, as a
        // failed move is; the window goes on with the list empty and reads
        // the table no more (the program's rule may end it instead).
        list_.withoutTable();
        reportRead(st);
    }
    // Show does nothing until this is set, so calls to it from moved during the opening have no
    // effect.
    open_ = true;
    Show();
}

void BrowseClass::reportRead(const db::Status& st) {
    MsgValues v;
    v.file = view_.primary().def().label;
    v.errorText = st.text;
    (void)fw::reportFileError(MsgId::FileAccessError, v);
}

void BrowseClass::moved(const db::Status& st) {
    // InvalidValue is passed over without a message, like success.
    if (st || st.code == db::Err::InvalidValue) return;
    // A look-up cannot hand back a record it cannot read: its list goes
    // empty before the error is said and reads the table no more, as one
    // that could not be read as it opened, and only Exit is left.
    if (selectMode() && list_.hasTable()) {
        list_.withoutTable();
        Show();
    }
    reportRead(st);
}

void BrowseClass::SetAlerts() {
    if (!has(c_.list)) return;
    std::vector<ui::KeyCode> keys = {ui::key::Insert, ui::key::Delete, ui::key::CtrlEnter};
    if (popupMenu) {
        keys.push_back(ui::key::MouseRight);
        keys.push_back(ui::key::Apps);
    }
    wm_.window().modify(c_.list, ui::Change::State, [&](ui::Control& c) {
        for (ui::KeyCode k : keys)
            if (std::find(c.alerts.begin(), c.alerts.end(), k) == c.alerts.end()) c.alerts.push_back(k);
        // Codes 48 to 90, each plain and with Shift; isLocatorKey drops those that type nothing.
        // Without a locator the loop ends before its first step.
        for (ui::KeyCode k = '0'; locators_ && k <= 'Z'; ++k)
            for (ui::KeyCode typed : {k, ui::key::Shift | k})
                if (isLocatorKey(typed) && std::find(c.alerts.begin(), c.alerts.end(), typed) == c.alerts.end())
                    c.alerts.push_back(typed);
    });
}

void BrowseClass::Show() {
    if (!open_) return;
    ui::Window& w = wm_.window();
    std::vector<ui::ListRow> rows;
    rows.reserve(list_.rows().size());
    for (const auto& r : list_.rows()) rows.push_back(ui::ListRow{r.cells, {}});
    w.setRows(c_.list, std::move(rows));
    // The list counts rows from 0 and the window from 1: highlighted row 0 is choice 1.
    // takeListEvent subtracts the 1 again.
    w.setChoice(c_.list, list_.highlighted() + 1);
    w.setScroll(c_.list, list_.thumbPercent());

    const bool any = !list_.empty();
    const bool edits = !viewMode();
    setEnabled(controlOf(BrowseAction::Insert), edits);
    setEnabled(controlOf(BrowseAction::Change), edits && any);
    setEnabled(controlOf(BrowseAction::Delete), edits && any);
    if (std::string sel = controlOf(BrowseAction::Select); !sel.empty() && selectMode()) {
        // In a look-up the Select button is enabled and made the default only while there are
        // rows. The present state is tested first, so that a redraw does not set it again
        // needlessly.
        setEnabled(sel, any);
        const bool isDefault = w.control(sel).isDefault;
        if (any && !isDefault) w.setDefault(sel);
        if (!any && isDefault) w.modify(sel, ui::Change::State, [](ui::Control& c) { c.isDefault = false; });
    }
}

Response BrowseClass::CallUpdate(Request r) {
    if (viewMode() || !updateProcedure) return Response::Cancelled;
    // The called window's Init takes this value and clears it, so it is set directly before the
    // call. It is cleared again afterwards in case the procedure ran no window.
    ui::WindowRequest() = r;
    updateProcedure();
    ui::WindowRequest() = Request::None;
    return ui::WindowResponse();
}

// A new record: cleared, the table's defaults, and the values the current
// sort order's range fixes, so that the record shows in this list.
void BrowseClass::primeRecord() {
    db::Table& t = view_.primary();
    fw::Access(t.def().label).PrimeRecord();
    const auto& range = view_.range();
    const auto& order = view_.order();
    // Stops at the shorter of the two lists. With the order company, number and a range fixing
    // only the first to 5, company becomes 5 and number keeps its primed value.
    for (size_t i = 0; i < range.equal.size() && i < order.size(); ++i) {
        const int f = order[i].field;
        auto slot = fw::exactSlot(t.def().fields[f], range.equal[i].get());
        // A range value that has no exact form in the field is not stored, and the field stays as
        // primed.
        if (slot) t.rec().slots()[f] = *slot;
    }
}

void BrowseClass::afterUpdate(Response r, bool toSaved) {
    // After a completed insert or change the list goes to the record that the table now stands on,
    // so nothing may move the primary table between the update and this call. Otherwise the list
    // is just read again.
    if (r == Response::Completed && toSaved)
        moved(list_.refreshTo(view_.primary().position()));
    else
        moved(list_.refresh());
    Show();
}

Level BrowseClass::Act(BrowseAction a, bool byKey) {
    if (!open_) return Level::Benign;
    if (!allowed(a)) {
        // Keys and the toolbar can still ask for an action whose button is hidden, so only they
        // get the message.
        if (byKey && !guards_[int(a)].message.empty())
            ui::Message(guards_[int(a)].message, "", Icon::None, Button::Ok);
        return Level::Benign;
    }
    const std::string id = controlOf(a);
    if (id.empty() || !usable(id)) return Level::Benign;  // only through its button
    const std::string label = view_.primary().def().label;
    switch (a) {
        case BrowseAction::Select: {
            if (!selectMode()) return Level::Benign;
            db::Status st = list_.select();
            if (!st) {
                // A record gone meanwhile: the list is read again. Any other
                // failure is the read's own.
                moved(st.code == db::Err::NotFound ? list_.refresh() : st);
                Show();
                return Level::Benign;
            }
            wm_.SetResponse(Response::Completed);
            // Fatal ends the window's event loop with Completed as the response. No other action
            // here returns it.
            return Level::Fatal;
        }
        case BrowseAction::Insert: {
            // Done before the update is called, so that the form or the in-place editor starts
            // with the prepared record.
            primeRecord();
            Response r = editInPlace ? editInPlace(Request::Insert) : CallUpdate(Request::Insert);
            afterUpdate(r, true);
            return Level::Benign;
        }
        case BrowseAction::Change: {
            // Read again and watched: a change written elsewhere meanwhile
            // makes the later write fail instead of being overwritten.
            if (!list_.fetchForUpdate()) {
                Show();
                return Level::Benign;
            }
            Response r = editInPlace ? editInPlace(Request::Change) : CallUpdate(Request::Change);
            afterUpdate(r, true);
            return Level::Benign;
        }
        case BrowseAction::Delete: {
            // As with Change, nothing is deleted if the record cannot be fetched; the list is only
            // shown again.
            if (!list_.fetchForUpdate()) {
                Show();
                return Level::Benign;
            }
            Response r = Response::Cancelled;
            // Editing in place overrides deleteBy: the record goes without a form or a question.
            DeleteBy by = editInPlace ? DeleteBy::Silent : deleteBy;
            if (by == DeleteBy::Form) {
                r = CallUpdate(Request::Delete);
            } else if (!viewMode()) {
                // Deletes through the relation, with a question first only for DeleteBy::Confirm.
                // In view mode r stays Cancelled.
                Level l = fw::Relate(label).Delete(by == DeleteBy::Confirm);
                r = l == Level::Benign ? Response::Completed : Response::Cancelled;
            }
            // The deleted record cannot be found again, so the list is refreshed instead of moved
            // to a saved position.
            afterUpdate(r, false);
            return Level::Benign;
        }
    }
    return Level::Benign;
}

Level BrowseClass::Popup() {
    PopupMenu menu;
    std::vector<BrowseAction> actions;
    const ui::Window& w = wm_.window();
    for (BrowseAction a : {BrowseAction::Select, BrowseAction::Insert, BrowseAction::Change, BrowseAction::Delete}) {
        const std::string id = controlOf(a);
        if (id.empty()) continue;
        if (a == BrowseAction::Select && !selectMode()) continue;
        menu.add(w.control(id).text, usable(id));
        // Kept in step with the menu: entry n is actions[n - 1]. If Change is the first button
        // present, choice 1 gives actions[0], which is Change. An unusable button still gets an
        // entry, only a disabled one.
        actions.push_back(a);
    }
    const int n = menu.ask();
    if (n < 1) return Level::Benign;
    return Act(actions[n - 1]);
}

Level BrowseClass::TakeToolbar(ui::ToolCommand c) {
    if (!open_) return Level::Benign;
    using ui::ToolCommand;
    switch (c) {
        case ToolCommand::Insert: return Act(BrowseAction::Insert, true);
        case ToolCommand::Change: return Act(BrowseAction::Change, true);
        case ToolCommand::Delete: return Act(BrowseAction::Delete, true);
        case ToolCommand::Select: return Act(BrowseAction::Select, true);
        // The moves leave the switch and share the Show below; the record actions return directly,
        // since Act redraws by itself.
        case ToolCommand::Top: moved(list_.toTop()); break;
        case ToolCommand::PageUp: moved(list_.pageUp()); break;
        case ToolCommand::Up: moved(list_.lineUp()); break;
        case ToolCommand::Down: moved(list_.lineDown()); break;
        case ToolCommand::PageDown: moved(list_.pageDown()); break;
        case ToolCommand::Bottom: moved(list_.toBottom()); break;
        case ToolCommand::History:
        case ToolCommand::None: return Level::Benign;
    }
    Show();
    return Level::Benign;
}

Level BrowseClass::takeKey(ui::KeyCode k) {
    switch (k) {
        // A double click picks the record in a look-up and opens it for change elsewhere.
        case ui::key::MouseLeft2: return Act(selectMode() ? BrowseAction::Select : BrowseAction::Change);
        case ui::key::Insert: return Act(BrowseAction::Insert, true);
        case ui::key::Delete: return Act(BrowseAction::Delete, true);
        case ui::key::CtrlEnter: return Act(BrowseAction::Change, true);
        case ui::key::MouseRight:
        case ui::key::Apps: return popupMenu ? Popup() : Level::Benign;
        default: break;
    }
    if (!isLocatorKey(k)) return Level::Benign;
    // The current sort order decides. Step moves the list at each key; Entry only starts the
    // typing, and the search follows when the entry is accepted in TakeEvent.
    switch (list_.locator()) {
        case fw::Locator::Step:
            moved(list_.stepLocate(ui::key::typedOnList(k)));
            Show();
            break;
        case fw::Locator::Entry:
            if (has(c_.locator)) startLocatorEntry(wm_.window(), k, c_.locator, locatorText_);
            break;
        case fw::Locator::None: break;
    }
    return Level::Benign;
}

Level BrowseClass::takeListEvent(const ui::Event& e) {
    switch (e.kind) {
        case EventKind::NewSelection: moved(list_.highlight(e.row - 1)); break;
        case EventKind::ScrollUp: moved(list_.lineUp()); break;
        case EventKind::ScrollDown: moved(list_.lineDown()); break;
        case EventKind::PageUp: moved(list_.pageUp()); break;
        case EventKind::PageDown: moved(list_.pageDown()); break;
        case EventKind::ScrollTop: moved(list_.toTop()); break;
        case EventKind::ScrollBottom: moved(list_.toBottom()); break;
        case EventKind::ScrollDrag: moved(list_.thumbTo(e.row)); break;
        case EventKind::AlertKey: {
            Level l = takeKey(e.key);
            // Notify keeps the key from the later components and the window's own steps; only
            // Fatal, from a selection, has to pass through.
            return l == Level::Fatal ? l : Level::Notify;
        }
        case EventKind::Accepted: {
            Level l = Level::Benign;
            if (e.key == ui::key::MouseLeft2)
                l = Act(selectMode() ? BrowseAction::Select : BrowseAction::Change);
            else if (e.key == ui::key::Enter && selectMode())
                l = Act(BrowseAction::Select);
            return l == Level::Fatal ? l : Level::Notify;
        }
        default: return Level::Benign;
    }
    Show();
    // The window's own steps see the new selection too (the highlighted
    // record is in the buffers).
    return Level::Benign;
}

Level BrowseClass::TakeEvent(const ui::Event& e) {
    if (!open_) return Level::Benign;
    if (!e.isFieldEvent()) {
        if (e.kind == EventKind::Sized) {
            int rows = wm_.window().visibleRows(c_.list);
            // A resize that leaves the number of visible rows the same needs no new read.
            if (rows != list_.pageSize()) {
                moved(list_.setPageSize(rows));
                Show();
            }
        }
        return Level::Benign;
    }
    if (e.on(c_.list)) return takeListEvent(e);
    if (has(c_.sheet) && e.is(EventKind::NewSelection, c_.sheet)) {
        // Tabs stand for sort orders by position: tab 1 is sort 0. Tabs past the last sort leave
        // the list as it is.
        if (e.row >= 1 && e.row <= list_.sortCount()) {
            moved(list_.setSort(e.row - 1));
            // The text was typed for the former sort order, so it is cleared and the entry drawn
            // again.
            if (has(c_.locator) && !locatorText_.empty()) {
                locatorText_.clear();
                wm_.window().display(c_.locator);
            }
            Show();
        }
        return Level::Benign;
    }
    if (e.kind != EventKind::Accepted) return Level::Benign;
    if (has(c_.locator) && e.on(c_.locator)) {
        // Brings the typed text into the bound variable before locate reads it.
        wm_.window().update(c_.locator);
        moved(list_.locate(locatorText_));
        Show();
        // The focus returns to the list, so that the keys work on the rows found.
        wm_.window().select(c_.list);
        return Level::Notify;
    }
    for (BrowseAction a : {BrowseAction::Select, BrowseAction::Insert, BrowseAction::Change, BrowseAction::Delete}) {
        const std::string id = controlOf(a);
        if (!id.empty() && e.on(id)) {
            Level l = Act(a);
            return l == Level::Fatal ? l : Level::Notify;
        }
    }
    if (has(c_.close) && e.on(c_.close)) {
        // Closing an ordinary list counts as completed; leaving a look-up or a view-only list this
        // way counts as cancelled.
        wm_.SetResponse(selectMode() || viewMode() ? Response::Cancelled : Response::Completed);
        return Level::Fatal;
    }
    return Level::Benign;
}

void BrowseClass::Reset(bool /*force*/) {
    if (!open_) return;
    // Reads the list again whatever force says.
    moved(list_.refresh());
    Show();
}

void BrowseClass::Kill() {
    // Leaving select mode without a selection: the caller finds its buffer
    // as it left it.
    if (list_.selectMode()) list_.cancelSelect();
    // From here on Show, Act, Reset and TakeEvent do nothing.
    open_ = false;
}

// ---------------------------------------------------------------- BrowseWindow

BrowseWindow::BrowseWindow(std::string procedureName, ui::WindowDef def, std::string table, BrowseControls controls)
    : ui::WindowManager(std::move(procedureName), std::move(def)),
      tables{companyTable().table, table},
      common(*this, WindowKind::Browse),
      view(tableOf(table)),
      browse(*this, view, std::move(controls)) {}

BrowseWindow::~BrowseWindow() {
    // Kill has to run here, while browse and view still exist and CloseFiles is this class's own.
    // It sets dead, so the base destructor does not repeat it.
    if (dead) return;
    try {
        Kill();
    } catch (...) {
    }
}

Level BrowseWindow::Init() {
    WindowManager::Init();
    const std::string& listTable = view.primary().def().label;
    bool listOpen = true, companyOpen = true;
    for (const auto& t : tables) {
        if (fw::Relate(t).Open() == Level::Benign) {
            // Only tables that did open are noted, so CloseFiles never closes one that failed.
            opened_.push_back(t);
            continue;
        }
        // Run then skips the window and goes to Kill, which closes the tables opened so far.
        if (!opensWithoutTables) return Level::Fatal;
        if (t == listTable) listOpen = false;
        if (t == companyTable().table) companyOpen = false;
    }
    // The window is opened before browse.Init, which asks it how many rows are visible.
    Open();
    if (companyOpen) common.Apply();
    // Added before the toolbar manager, so the browse is offered each event first.
    AddItem(browse);
    toolbarManager.AddTarget(browse);
    AddItem(toolbarManager);
    browse.Init(listOpen);
    return Level::Benign;
}

void BrowseWindow::CloseFiles() {
    for (const auto& t : opened_) fw::Relate(t).Close();
    // Emptied so that a second call closes nothing twice.
    opened_.clear();
}

}  // namespace qm::wnd
