#pragma once
// The update form: one record of a table, shown to view it or edited to add
// or change it, or deleted without a window.
//
// The form takes its request from WindowRequest (a caller that leaves none
// gets `plainRequest`, view unless set otherwise):
//   * insert: the record is primed (cleared and given the table's defaults)
//     unless primeOnInsert is off (a caller that prepared it); Save adds it
//     through the file manager. A duplicate key shows "Duplicate Key Error"
//     and the form stays open on its first entry.
//   * change: the record in the buffer (the caller read it and had it
//     watched) is edited; Save writes it through the relation manager when
//     it differs from the record as opened, and writes nothing otherwise. A
//     record changed by another station meanwhile shows "Record Was Not
//     Updated"; the form then shows the record as it is stored now and stays
//     open (the recall key brings the user's own entries back). Any other
//     failed write asks "Record Update Error": Yes tries again, No closes
//     without saving, Cancel returns to the first entry.
//   * delete: no window opens. "Confirm Delete" is asked and Yes deletes the
//     record through the relation manager; a failed delete asks whether to
//     try again.
//   * view: nothing is written; Save only closes; the response is cancelled.
// A form that refuses insert or delete (insertAllowed, deleteAllowed) shows
// "Invalid Request" and ends cancelled.
//
// The caption in ActionMessage ("View Record", "Record will be Added",
// "Record will be Changed", or what Caption() makes of them) is set once,
// before the form takes its first event.
//
// Saving begins with the completion pass: the screen is taken into the
// record, the recall copy is taken, and every entry the user can reach is
// accepted in tab order: a value its picture refused, a blank required
// entry, or a field whose AcceptField() refuses it (by default the table's
// CheckField) stops the save and gets the focus.
//
// Leaving (the cancel control, Escape, the close box) under insert or change
// with a record that differs from the one opened asks "Save Record": Yes
// saves as Save does, No leaves without saving, Cancel returns to the first
// entry.
//
// Roles: okControl stores the record and closes; cancelControl leaves
// through the save question. By default "?OK" ("&Save") and "?CANCEL"
// ("E&xit"); exitStores() swaps them for the forms where Exit stores.
//
// A field the completion pass refused shows the error colour
// (ui::Window::setError) until it passes: when the user enters a value into
// it again, it is checked quietly (required, the table's CheckField) and the
// colour goes when the check passes.
//
// Field recall: each thread keeps, per form procedure, a copy of the record
// as it was when completion last began (blank before the first). The recall
// key (Ctrl+' by default, or the right mouse button) in a registered entry,
// or the toolbar's history command while it has the focus, puts that
// field's value back from the copy. The form is the target of its toolbar
// manager; it takes no other toolbar command.
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/record.h"
#include "qm/fw/filemanager.h"
#include "qm/fw/relationmanager.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"
#include "qm/wnd/toolbar.h"

namespace qm::wnd {

// Captions of the form's modes.
inline constexpr std::string_view kViewCaption = "View Record";
inline constexpr std::string_view kInsertCaption = "Record will be Added";
inline constexpr std::string_view kChangeCaption = "Record will be Changed";

class UpdateForm : public ui::WindowManager, public ToolbarTarget {
public:
    // `table` is the label of the table the form saves; the form opens the
    // company table (setCompanyTable) and `table`, in this order, unless
    // `tables` is changed.
    UpdateForm(std::string procedureName, ui::WindowDef def, std::string table);
    // Closes the window and the form's tables when Run() did not.
    ~UpdateForm() override;

    // ---- configuration (before Run) ----
    std::vector<std::string> tables;
    CommonSetup common;
    ToolbarManager toolbarManager;  // the form is its target
    std::string actionControl = "?ACTIONMESSAGE";  // shows actionMessage when the window has it
    std::string actionMessage;
    bool captionAsTitle = false;  // the caption replaces the window title too
    bool insertAllowed = true;
    bool deleteAllowed = true;
    bool primeOnInsert = true;
    ui::Request plainRequest = ui::Request::View;
    ui::KeyCode recallKey = ui::key::CtrlApostrophe;

    // Registers an entry and the record field its recall key restores.
    void addRecall(std::string control, std::string_view field);
    template <class T>
    void addRecall(std::string control, db::FieldId<T> field) {
        recall_.push_back({std::move(control), rec().field(field)});
    }
    void addRecall(std::string control, db::AnyField field) {
        recall_.push_back({std::move(control), rec().field(field)});
    }
    // Registers the text box of the record's memo.
    void addMemoRecall(std::string control) { recall_.push_back({std::move(control), kMemo}); }
    // Exit stores the record; Save leaves through the save question. Exit
    // on a new record that is as it was primed stores nothing and closes
    // the form cancelled. Exit is then no button that leaves the window
    // (ui::Control::completes): a click on it checks the entry it leaves
    // first, as a click on Save does.
    void exitStores(std::string exitControl = "?CANCEL", std::string saveControl = "?OK");

    // ---- the record ----
    const std::string& tableLabel() const { return table_; }
    fw::FileManager& file();
    fw::RelationManager& relation();
    db::Record& rec();
    // The record differs from the one the form opened with (or last showed
    // after a change made elsewhere).
    bool Changed();

    // ---- steps a form may override ----
    // The mode caption.
    virtual std::string Caption();
    // One field of the completion pass; false stops the save (the field gets
    // the focus). By default the table's CheckField for the field the
    // control shows; a code its check finds in its table in another letter
    // case takes the table's spelling, and the entry shows it.
    virtual bool AcceptField(const ui::Control& c);
    // The completion pass; false when a field stopped it. It ends with
    // UniqueKeysFilled().
    bool CompletionPass();
    // A unique key identifies its record: when a field of one is blank (a
    // text of spaces, a number or date of 0) the save is refused with the
    // message that names the field, and its entry gets the focus. Keys the
    // table numbers itself are not checked.
    bool UniqueKeysFilled();
    // True when the field is part of a unique key that UniqueKeysFilled() checks.
    bool inUniqueKey(int field);
    // Shows the blank-key message for the field and puts the focus on its entry.
    void refuseBlankKey(int field);
    // Save: completion pass and write. Fatal when the form is to close.
    virtual Level Save();
    // Leaving: the save question when needed. Fatal when the form is to close.
    virtual Level Leave();
    // The save question of leaving a changed form: Yes saves, No closes the
    // form cancelled, Cancel keeps it open on its first entry. Fatal when the
    // form is to close.
    Level AskSaveAndLeave();
    // Puts the field of a registered control back from the recall copy.
    void Recall(std::string_view control);
    // The first entry the user can reach; "" when none.
    std::string FirstEntry();

    // ---- WindowManager ----
    Level Init() override;
    void SetAlerts() override;
    Level TakeEvent() override;
    Level TakeAccepted() override;
    Level TakeCompleted() override;
    Level TakeCloseEvent() override;
    Level TakeFieldEvent() override;
    void CloseFiles() override;

    // ---- ToolbarTarget ----
    Level TakeToolbar(ui::ToolCommand c) override;

protected:
    // Takes the recall copy from the record as it is now (a form whose own
    // save replaces Save calls it where Save would, after Update()).
    void TakeRecallCopy();

private:
    static constexpr int kMemo = -1;  // a RecallPair's field: the memo
    struct RecallPair {
        std::string control;
        int field;
    };
    struct RecallCopy {
        bool taken = false;
        std::vector<db::Slot> slots;
        std::string memo;
    };
    RecallCopy& recallCopy();
    void keep();
    void performDelete();
    Level writeChange();
    int fieldOf(const ui::Control& c);
    bool passesQuietly(const ui::Control& c);

    std::string table_;
    bool exitStores_ = false;
    std::vector<std::string> opened_;
    std::vector<RecallPair> recall_;
    std::vector<db::Slot> kept_;
    std::string keptMemo_;
};

}  // namespace qm::wnd
