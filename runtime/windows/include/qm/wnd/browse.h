#pragma once
// The browse: a list control that shows a view of a table page by page, with
// the buttons and keys that select, add, change and delete its records.
//
// BrowseClass is a window component over a fw::BrowseList. It fills the
// list control with one page of rows (as many as the control shows, never
// the whole table), moves through the view as the user scrolls, switches
// sort orders with the tabs of a sheet, and moves by its locators:
//   * entry locator: a typed character goes into the locator entry; when the
//     entry is accepted the list moves to the first record at or after it;
//   * step locator: a typed character moves to the first record at or after
//     it (not when the highlighted record already begins with it).
//
// Modes, by the window's request:
//   * plain (no request): Exit ends the window with completed;
//   * select: the Select button shows; the list opens on the record whose
//     order value equals the primary buffer's (or the next one); Select,
//     Enter or a double-click ends the window with completed and the chosen
//     record in the buffer; leaving any other way restores the buffer as the
//     caller left it and gives cancelled;
//   * view: nothing is added, changed or deleted; the window ends cancelled.
//
// Actions. Add primes a new record (cleared, defaults, the fields the sort
// order's range fixes) and calls the update procedure with the insert
// request; Change and Delete read the highlighted record again and have the
// driver watch it, then call the update procedure with the change or delete
// request (or, for Delete, ask "Confirm Delete" and delete directly, as
// deleteBy says). When the procedure returns the list is filled again,
// highlighting the saved record after a completed add or change.
// Keys on the list: Insert adds, Delete deletes, Ctrl+Enter changes, a
// double-click changes (selects in select mode), Enter selects in select
// mode; the right mouse button and the context-menu key show a popup menu
// with the buttons' actions. Every action works only through its button: it
// does nothing while the button is disabled or hidden. While the list is
// empty Change, Delete and Select are disabled; Select is the default button
// while the list has rows.
//
// The toolbar: the browse is a target of its window's toolbar manager. The
// insert, change, delete and select commands act as the buttons do (the
// guard's message shows as for the keys); top, page up, up, down, page down
// and bottom move through the list. A double click that something alerted
// on the list (it then comes as AlertKey) still changes or selects.
//
// The level guard: a predicate per action, asked once when the browse opens.
// When it says no, the action's button is hidden, its key shows the
// caller's message (a box without caption, OK only; nothing when the message
// is empty) and no other way (double-click, popup menu) performs it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "qm/fw/browselist.h"
#include "qm/fw/view.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"
#include "qm/wnd/toolbar.h"

namespace qm::wnd {

enum class BrowseAction { Select = 0, Insert = 1, Change = 2, Delete = 3 };

// A key typed on a list whose tab has the locator entry `id`: the character
// it types (ui::key::typedOnList) starts the entry as `text`, the caret
// after it, and what is typed next goes on there; accepting the entry moves
// the list. False for a key that types no such character.
bool startLocatorEntry(ui::Window& w, ui::KeyCode k, std::string_view id, std::string& text);

// The controls of a browse. A control the window does not have counts as
// none.
struct BrowseControls {
    std::string list = "?BROWSE:1";
    std::string select = "?SELECT:2";
    std::string insert = "?INSERT:3";
    std::string change = "?CHANGE:3";
    std::string remove = "?DELETE:3";
    std::string close = "?CLOSE";
    std::string sheet;    // the sheet whose tabs choose the sort orders, in order
    std::string locator;  // the entry of the entry locator
};

// How Delete removes a record.
enum class DeleteBy {
    Form,     // the update procedure with the delete request (it asks)
    Confirm,  // "Confirm Delete", then the table's relation manager
    Silent,   // the relation manager without asking (edit in place)
};

class BrowseClass : public ui::WindowComponent, public ToolbarTarget {
public:
    BrowseClass(ui::WindowManager& wm, fw::View& view, BrowseControls controls = {});

    // ---- definition (before Init) ----
    fw::BrowseList& list() { return list_; }
    const BrowseControls& controls() const { return c_; }
    // Takes the outcome of a move of the list (scroll, locate, refresh, a new
    // filter): a failed read of the file is reported as a file access error;
    // a locator value that does not fit its field moves nothing and says
    // nothing. list_.toTop() and the like go through here:
    // browse.moved(browse.list().toTop()).
    void moved(const db::Status& st);
    void addColumn(std::function<std::string()> value) { list_.addColumn(std::move(value)); }
    void addColumn(const db::Record& rec, std::string_view field, std::string_view picture = {}) {
        list_.addColumn(rec, field, picture);
    }
    void addColumn(const db::Record& rec, int field, std::string_view picture = {}) {
        list_.addColumn(rec, field, picture);
    }
    template <class T>
    void addColumn(const db::Record& rec, db::FieldId<T> field, std::string_view picture = {}) {
        list_.addColumn(rec, field, picture);
    }
    // One sort order per tab of the sheet, in the order added.
    int addSort(fw::BrowseSort s);

    // The update procedure: called on this thread with WindowRequest set to
    // insert, change or delete; its WindowResponse is the outcome.
    std::function<void()> updateProcedure;
    DeleteBy deleteBy = DeleteBy::Form;
    // Edit in place: when set, Add and Change call it (with the record
    // primed, or read again and watched) instead of the update procedure, and
    // Delete removes the record without asking.
    std::function<ui::Response(ui::Request)> editInPlace;
    // The right-click menu.
    bool popupMenu = true;

    // The level guard of an action (Insert, Change or Delete).
    void guard(BrowseAction a, std::function<bool()> allowed, std::string message = {});
    // Whether the guard lets the action happen (as asked when the browse opened).
    bool allowed(BrowseAction a) const { return allowed_[int(a)]; }

    // ---- running ----
    // Opens the list by the window's request. Call it once the window is open.
    // Without `tableOpen` (the list's table could not be opened) the list
    // shows empty and nothing reads the table while the window runs. A list
    // that cannot be read is reported as a failed move is and then left the
    // same way.
    void Init(bool tableOpen = true);
    bool selectMode() const { return mode_ == ui::Request::Select; }
    bool viewMode() const { return mode_ == ui::Request::View; }
    // The update call: sets WindowRequest, calls the update procedure and
    // returns its response; cancelled in view mode or without a procedure.
    ui::Response CallUpdate(ui::Request r);
    // Performs an action as its button does. `byKey`: the guard's message is
    // shown when the guard refuses. Returns Fatal when the window is to end.
    Level Act(BrowseAction a, bool byKey = false);
    // Shows the popup menu of the actions and performs the one chosen.
    Level Popup();
    // Shows the page: rows, highlight, scroll thumb and the buttons' states.
    void Show();
    // The control of an action; "" when the window has none.
    std::string controlOf(BrowseAction a) const;

    // ---- WindowComponent ----
    void SetAlerts() override;
    Level TakeEvent(const ui::Event& e) override;
    void Reset(bool force) override;
    void Kill() override;

    // ---- ToolbarTarget ----
    Level TakeToolbar(ui::ToolCommand c) override;
    std::string ToolbarControl() const override { return c_.list; }

private:
    void reportRead(const db::Status& st);
    Level takeListEvent(const ui::Event& e);
    Level takeKey(ui::KeyCode k);
    void afterUpdate(ui::Response r, bool toSaved);
    void primeRecord();
    bool has(const std::string& id) const;
    bool usable(const std::string& id) const;
    void setEnabled(const std::string& id, bool on);

    ui::WindowManager& wm_;
    fw::View& view_;
    fw::BrowseList list_;
    BrowseControls c_;
    ui::Request mode_ = ui::Request::None;
    bool open_ = false;
    struct Guard {
        std::function<bool()> allowed;
        std::string message;
    };
    std::array<Guard, 4> guards_;
    std::array<bool, 4> allowed_{true, true, true, true};
    std::string locatorText_;
    bool locators_ = false;  // some sort order has a locator
};

// A browse window: the common set-up, the tables it opens, and one browse
// over the primary table.
class BrowseWindow : public ui::WindowManager {
public:
    // `table` is the primary table's label; the window opens the company table and
    // `table`, in this order, unless `tables` is changed before Run().
    BrowseWindow(std::string procedureName, ui::WindowDef def, std::string table, BrowseControls controls = {});
    // Closes the window while the browse still exists (a window left by an
    // exception, or by the end of its thread, is closed here).
    ~BrowseWindow() override;

    std::vector<std::string> tables;
    // A table that cannot be opened (the error manager has reported it) ends
    // the window before it opens. With this set the window opens all the
    // same: the list empty when it is the list's table, the company record
    // unread (the window keeps its own picture) when it is the company
    // table, and nothing reads the unopened table afterwards.
    bool opensWithoutTables = false;
    CommonSetup common;
    fw::View view;
    BrowseClass browse;
    ToolbarManager toolbarManager;  // the browse is its target

    // Name and request, tables, the window, the common set-up, the browse
    // and the toolbar manager.
    Level Init() override;
    // Closes the tables in the order they were opened.
    void CloseFiles() override;

private:
    std::vector<std::string> opened_;
};

}  // namespace qm::wnd
