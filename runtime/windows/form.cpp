/*
 * Runs a form that inserts, changes, views or deletes one record. Init settles the request, opens
 * the tables and keeps a copy of the record; a delete is finished there without a window. After
 * that the OK, cancel and close events lead to Save or Leave, which compare the record with the
 * kept copy to see whether anything changed. Save has CompletionPass check the entries before
 * Insert or writeChange stores the record. Once the window is up, the handlers return Level::Fatal
 * to end the form and Level::Benign to keep it open, and response holds the outcome.
 */
#include "qm/wnd/form.h"

#include <algorithm>
#include <map>

#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/runtime.h"

namespace qm::wnd {

using ui::ControlKind;
using ui::EventKind;
using ui::Request;
using ui::Response;

namespace {

bool isInput(ControlKind k) {
    switch (k) {
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::Spin:
        case ControlKind::Combo:
        case ControlKind::DropList:
        case ControlKind::Check:
        case ControlKind::Option: return true;
        default: return false;
    }
}

// A control that takes text is judged by what is on the screen, another by its bound variable. One
// with neither never counts as blank. Only spaces or nothing at all are blank, so a "0" counts as
// filled.
bool blank(const ui::Control& c) {
    std::string_view v = c.takesText() ? std::string_view(c.screen) : std::string_view();
    std::string text;
    if (!c.takesText()) {
        if (!c.use) return false;
        text = c.use.text();
        v = text;
    }
    return v.find_first_not_of(' ') == std::string_view::npos;
}

// The messages the error manager showed since the history held `mark` entries.
std::vector<ShownMessage> shownSince(std::size_t mark) {
    std::vector<ShownMessage> h = AppErrors().history();
    // A history shorter than the mark no longer holds the entries counted then, so all of it is
    // returned.
    if (mark > h.size()) mark = 0;
    return {h.begin() + static_cast<std::ptrdiff_t>(mark), h.end()};
}

bool shown(const std::vector<ShownMessage>& v, MsgId id) {
    return std::any_of(v.begin(), v.end(), [&](const ShownMessage& m) { return m.id == id; });
}

}  // namespace

UpdateForm::UpdateForm(std::string procedureName, ui::WindowDef def, std::string table)
    : ui::WindowManager(std::move(procedureName), std::move(def)),
      tables{companyTable().table, table},
      common(*this, WindowKind::Form),
      table_(std::move(table)) {
    okControl = "?OK";
    cancelControl = "?CANCEL";
}

UpdateForm::~UpdateForm() {
    if (dead) return;
    try {
        Kill();
    } catch (...) {
    }
}

fw::FileManager& UpdateForm::file() { return fw::Access(table_); }
fw::RelationManager& UpdateForm::relation() { return fw::Relate(table_); }
db::Record& UpdateForm::rec() {
    fw::FileManager& fm = file();
    fm.UseFile(fw::UseRequest::Initialise);
    return fm.rec();
}

void UpdateForm::addRecall(std::string control, std::string_view field) {
    recall_.push_back({std::move(control), rec().field(field)});
}

// The first control takes over the OK role and goes through TakeCompleted. The second takes the
// cancel role and goes through Leave, which asks before it saves a changed record.
void UpdateForm::exitStores(std::string exitControl, std::string saveControl) {
    okControl = std::move(exitControl);
    cancelControl = std::move(saveControl);
    exitStores_ = true;
    // Exit stores: a click on it checks the entry it leaves, as Save's does.
    if (window().has(okControl))
        window().modify(okControl, ui::Change::State, [](ui::Control& c) { c.completes = true; });
}

// Sets the state that Changed compares against. The memo lies outside the slots, so both must be
// kept and compared, or an edit to the memo alone would go unnoticed.
void UpdateForm::keep() {
    kept_ = rec().slots();
    keptMemo_ = rec().memo;
}

bool UpdateForm::Changed() { return rec().slots() != kept_ || rec().memo != keptMemo_; }

UpdateForm::RecallCopy& UpdateForm::recallCopy() {
    // One key per form procedure; the copies themselves live with the thread.
    static std::map<std::string, char> keys;
    // The address of the map entry is the key, and it stays valid because a std::map does not move
    // its entries when others are added. Forms with the same procedure name on one thread share a
    // copy, so values from an earlier run of the form can be recalled.
    return ui::thisThread().local<RecallCopy>(&keys[procedureName()]);
}

std::string UpdateForm::Caption() {
    switch (request) {
        case Request::View: return std::string(kViewCaption);
        case Request::Insert: return std::string(kInsertCaption);
        case Request::Change: return std::string(kChangeCaption);
        default: return {};
    }
}

std::string UpdateForm::FirstEntry() {
    const ui::Window& w = window();
    for (const auto& c : w.controls())
        if (isInput(c.kind) && !c.readOnly && w.enabledNow(c.id) && w.visibleNow(c.id)) return c.id;
    return {};
}

// Matches by the variable itself, not by name. The result counts from zero, and -1 means that the
// control shows something other than a field of this record.
int UpdateForm::fieldOf(const ui::Control& c) {
    if (!c.use) return -1;
    db::Record& r = rec();
    for (int f = 0; f < r.fieldCount(); ++f)
        if (c.use.sameVariable(ui::Var(r, f))) return f;
    return -1;
}

bool UpdateForm::AcceptField(const ui::Control& c) {
    const int f = fieldOf(c);
    if (f < 0) return true;
    const std::string before = rec().toText(f);
    // ValidateField counts fields from one, hence the + 1. The text taken before it shows whether
    // the check rewrote the value.
    if (file().ValidateField(f + 1, true) != 0) return false;
    // A code the check found is spelled as its table spells it.
    if (rec().toText(f) != before) window().display(c.id);
    return true;
}

bool UpdateForm::CompletionPass() {
    ui::Window& w = window();
    // The ids are gathered first, so no iterator over the controls is held while the checks below
    // redraw and change them.
    std::vector<std::string> ids;
    for (const auto& c : w.controls())
        if (isInput(c.kind) && !c.id.empty()) ids.push_back(c.id);
    for (const auto& id : ids) {
        const ui::Control& c = w.control(id);
        // Entries the user cannot reach are passed over here; a blank unique key behind one of
        // them is still caught by UniqueKeysFilled.
        if (c.readOnly || !w.enabledNow(id) || !w.visibleNow(id)) continue;
        if (c.rejected) {  // shows the error colour already
            w.select(id);
            return false;
        }
        if (c.required && blank(c)) {
            // A compulsory entry left blank takes the error colour; when it
            // holds a unique key, a message also says why.
            if (const int f = fieldOf(c); f >= 0 && inUniqueKey(f)) refuseBlankKey(f);
            w.setError(id, true);
            w.select(id);
            return false;
        }
        if (!AcceptField(c)) {
            w.setError(id, true);
            w.select(id);
            return false;
        }
    }
    // Comes last because a unique key may include a field that has no entry in the window or whose
    // entry is not marked required.
    return UniqueKeysFilled();
}

bool UpdateForm::inUniqueKey(int field) {
    const fw::TableSpec& spec = file().spec();
    for (const db::KeyDef& key : spec.def.keys) {
        // The auto-number key is left out, so a number still at zero does not hold up the save
        // unless another unique key uses the same field.
        if (!key.unique || key.name == spec.autoNumberKey) continue;
        for (const db::KeyPart& part : key.parts)
            if (spec.def.fieldIndex(part.field) == field) return true;
    }
    return false;
}

void UpdateForm::refuseBlankKey(int field) {
    // The message names the field by the prompt of the entry that shows it,
    // and that entry gets the error colour and the focus.
    ui::Window& w = window();
    std::string control, prompt;
    // Holds the prompt that belongs to the next entry. A button in between keeps it, any other
    // control drops it: in prompt, button, entry the entry gets the prompt, but in prompt, entry
    // A, entry B only A does.
    const ui::Control* before = nullptr;
    for (const auto& c : w.controls()) {
        if (isInput(c.kind) && fieldOf(c) == field) {
            control = c.id;
            if (before) prompt = before->text;
            break;
        }
        if (c.kind == ControlKind::Prompt) before = &c;
        else if (c.kind != ControlKind::Button) before = nullptr;
    }
    // Takes off the hot-key mark, then colons and blanks at the end and blanks at the front:
    // "&Code :" becomes "Code". If nothing is left, the field's name in the table definition
    // stands in.
    prompt.erase(std::remove(prompt.begin(), prompt.end(), '&'), prompt.end());
    while (!prompt.empty() && (prompt.back() == ':' || prompt.back() == ' ')) prompt.pop_back();
    while (!prompt.empty() && prompt.front() == ' ') prompt.erase(prompt.begin());
    if (prompt.empty()) prompt = file().spec().def.fields[size_t(field)].name;
    AppErrors().show(MsgId::BlankKey, {.file = file().displayName(), .field = prompt});
    if (!control.empty()) {
        w.setError(control, true);
        // A disabled or hidden entry takes the error colour but not the focus.
        if (w.enabledNow(control) && w.visibleNow(control)) w.select(control);
    }
}

// Looks at the record instead of the controls. A text field is blank when it holds only spaces,
// any other field when it is zero, so zero cannot be stored in a unique key other than the
// auto-number one.
bool UpdateForm::UniqueKeysFilled() {
    const db::TableDef& def = file().spec().def;
    db::Record& r = rec();
    for (int f = 0; f < r.fieldCount(); ++f) {
        if (!inUniqueKey(f)) continue;
        const bool isBlank = def.fields[size_t(f)].isText()
                                 ? r.text(f).find_first_not_of(' ') == std::string_view::npos
                                 : r.num(f) == 0;
        if (isBlank) {
            refuseBlankKey(f);
            return false;
        }
    }
    return true;
}

// Puts the same questions as CompletionPass to a single control, but passes false to ValidateField
// and leaves colour and focus alone. A control not bound to a field passes once it is not a blank
// required one.
bool UpdateForm::passesQuietly(const ui::Control& c) {
    if (c.required && blank(c)) return false;
    const int f = fieldOf(c);
    return f < 0 || file().ValidateField(f + 1, false) == 0;
}

void UpdateForm::TakeRecallCopy() {
    RecallCopy& copy = recallCopy();
    copy.taken = true;
    copy.slots = rec().slots();
    copy.memo = rec().memo;
}

void UpdateForm::Recall(std::string_view control) {
    for (const auto& p : recall_) {
        if (!ui::sameId(p.control, control)) continue;
        const RecallCopy& copy = recallCopy();
        // Until a copy has been taken for this procedure on this thread, recalling a field empties
        // it.
        if (p.field == kMemo) rec().memo = copy.taken ? copy.memo : std::string();
        else rec().slots()[p.field] = copy.taken ? copy.slots[p.field] : db::Slot{};
        window().display(p.control);
        return;
    }
}

void UpdateForm::performDelete() {
    // Only the first round passes ask as true. A further round follows the user's Yes to the retry
    // question, so the delete is not confirmed twice.
    for (bool ask = true;; ask = false) {
        // Taken anew in each round, so that a Yes from an earlier round does not count as the
        // answer to this one.
        const std::size_t mark = AppErrors().history().size();
        Level l = relation().Delete(ask);
        if (l == Level::Benign) {
            response = Response::Completed;
            return;
        }
        // A failed delete asks whether to try again.
        bool again = false;
        for (const auto& m : shownSince(mark))
            if (m.id == MsgId::RetryDelete && m.answer == Button::Yes) again = true;
        if (l == Level::Cancel || !again) {
            response = Response::Cancelled;
            return;
        }
    }
}

Level UpdateForm::Init() {
    WindowManager::Init();
    if (request == Request::None) request = plainRequest;
    if ((request == Request::Insert && !insertAllowed) || (request == Request::Delete && !deleteAllowed)) {
        AppErrors().Throw(request == Request::Insert ? MsgId::InsertNotAllowed : MsgId::DeleteNotAllowed);
        response = Response::Cancelled;
        return Level::Fatal;
    }
    for (const auto& t : tables) {
        if (fw::Relate(t).Open() != Level::Benign) {
            response = Response::Cancelled;
            return Level::Fatal;
        }
        // Only tables that did open are listed, so CloseFiles closes the right ones when a later
        // table fails.
        opened_.push_back(t);
    }
    if (request == Request::Delete) {
        // No window: the confirmation decides.
        performDelete();
        // Fatal is returned after a successful delete as well, since there is no window to run.
        // The caller must read response to learn what happened.
        return Level::Fatal;
    }
    if (request == Request::Insert && primeOnInsert) file().PrimeRecord();
    // Must follow PrimeRecord: primed values then belong to the kept copy, and a new record left
    // as it was primed does not count as changed.
    keep();
    Open();
    // A new record's primed values are the program's: a click into one
    // selects it whole, so that what is typed replaces it.
    if (request == Request::Insert) window().markFilled();
    common.Apply();
    ui::Window& w = window();
    actionMessage = Caption();
    if (!actionControl.empty() && w.has(actionControl)) {
        // A control that already has a variable keeps it; only an unbound one is made to show the
        // caption.
        if (!w.control(actionControl).use) w.bind(actionControl, actionMessage);
        w.display(actionControl);
    }
    if (captionAsTitle) w.setTitle(actionMessage);
    toolbarManager.AddTarget(*this);
    AddItem(toolbarManager);
    return Level::Benign;
}

Level UpdateForm::TakeEvent() {
    // A value entered into a field in error: the colour goes once it passes.
    if (event_.kind == EventKind::Accepted && event_.isFieldEvent()) {
        ui::Window& w = window();
        // The error colour is only ever removed here, never set, so a value that still fails
        // leaves the entry as it is.
        if (const ui::Control* c = w.find(event_.control); c && c->error && passesQuietly(*c))
            w.setError(c->id, false);
    }
    return WindowManager::TakeEvent();
}

Level UpdateForm::TakeToolbar(ui::ToolCommand c) {
    if (c != ui::ToolCommand::History) return Level::Benign;
    const std::string focus = window().focus();
    if (!focus.empty()) Recall(focus);
    return Level::Benign;
}

void UpdateForm::SetAlerts() {
    WindowManager::SetAlerts();
    for (const auto& p : recall_) {
        window().modify(p.control, ui::Change::State, [&](ui::Control& c) {
            // The key is added only if it is absent, so running SetAlerts again does not list it
            // twice.
            if (std::find(c.alerts.begin(), c.alerts.end(), recallKey) == c.alerts.end()) c.alerts.push_back(recallKey);
        });
    }
}

Level UpdateForm::TakeAccepted() {
    if (!okControl.empty() && event_.on(okControl)) {
        // Exit on a new record the user never changed leaves it: there is
        // nothing to store, and no field is checked or looked up.
        if (exitStores_ && request == Request::Insert) {
            // Update() comes before Changed() here, as in Leave and Save, because Changed looks at
            // the record and not at the screen.
            Update();
            if (!Changed()) {
                response = Response::Cancelled;
                return Level::Fatal;
            }
        }
        return TakeCompleted();
    }
    if (!cancelControl.empty() && event_.on(cancelControl)) return Leave();
    return Level::Benign;
}

Level UpdateForm::TakeCompleted() {
    // In any request other than Insert or Change, such as View, OK simply closes the form, and the
    // caller gets Cancelled.
    if (request != Request::Insert && request != Request::Change) {
        response = Response::Cancelled;
        return Level::Fatal;
    }
    return Save();
}

Level UpdateForm::TakeCloseEvent() {
    // CloseDown goes straight to the base class without the question about saving; other ways of
    // closing are treated like the cancel control.
    if (event_.kind == EventKind::CloseDown) return WindowManager::TakeCloseEvent();
    return Leave();
}

Level UpdateForm::TakeFieldEvent() {
    if (event_.kind == EventKind::AlertKey && event_.key == recallKey) {
        for (const auto& p : recall_) {
            if (event_.on(p.control)) {
                Recall(p.control);
                return Level::Notify;
            }
        }
    }
    return Level::Benign;
}

Level UpdateForm::Leave() {
    if (request == Request::Insert || request == Request::Change) {
        Update();
        if (Changed()) return AskSaveAndLeave();
    }
    response = Response::Cancelled;
    return Level::Fatal;
}

Level UpdateForm::AskSaveAndLeave() {
    Button b = AppErrors().ask(MsgId::SaveRecord);
    // Yes can still leave the form open, because Save returns Benign when a check or the write
    // refuses the record. No gives up the changes, and any other answer goes back to the first
    // entry.
    if (b == Button::Yes) return Save();
    if (b != Button::No) {
        if (std::string first = FirstEntry(); !first.empty()) window().select(first);
        return Level::Benign;
    }
    response = Response::Cancelled;
    return Level::Fatal;
}

Level UpdateForm::Save() {
    Update();
    // The recall copy is what the user completed, taken before anything is
    // checked or written, so a refused save can be recalled field by field.
    TakeRecallCopy();
    // Benign keeps the form open; CompletionPass has already shown the user which value was
    // refused.
    if (!CompletionPass()) return Level::Benign;
    if (request == Request::Insert) {
        if (file().Insert() == Level::Benign) {
            response = Response::Completed;
            return Level::Fatal;
        }
        window().display();
        if (std::string first = FirstEntry(); !first.empty()) window().select(first);
        return Level::Benign;
    }
    // Compared after CompletionPass, because a check may respell a code and so change a record the
    // user left alone. An unchanged record counts as Completed without being written.
    if (!Changed()) {
        response = Response::Completed;
        return Level::Fatal;
    }
    return writeChange();
}

Level UpdateForm::writeChange() {
    ui::Window& w = window();
    auto toFirst = [&] {
        w.display();
        if (std::string first = FirstEntry(); !first.empty()) w.select(first);
        return Level::Benign;
    };
    for (;;) {
        // Only messages from this attempt may decide what follows, so the mark is set again before
        // each Update.
        const std::size_t mark = AppErrors().history().size();
        if (relation().Update() == Level::Benign) {
            response = Response::Completed;
            return Level::Fatal;
        }
        const std::vector<ShownMessage> said = shownSince(mark);
        if (shown(said, MsgId::RecordChangedElsewhere)) {
            // Show the record as the other station left it, watched again so
            // that a further save is checked against this version.
            db::Table& t = file().table();
            if (t.reget(t.position())) {
                t.watch();
                // The record just read becomes the new basis for Changed, so leaving the form
                // right away asks nothing. The user's own values are gone from the record but
                // remain in the recall copy that Save took.
                keep();
            }
            return toFirst();
        }
        if (shown(said, MsgId::RecordNotUpdated) || shown(said, MsgId::DuplicateKey)) {
            Button b = AppErrors().ask(MsgId::RetryUpdate);
            // Yes tries the same write again, No ends the form as Cancelled, and any other answer
            // drops through to toFirst with the edits still in place.
            if (b == Button::Yes) continue;
            if (b == Button::No) {
                response = Response::Cancelled;
                return Level::Fatal;
            }
        }
        // Cancel, or a refusal that put fields back (restricted links, a
        // transaction that could not begin): the form stays open.
        return toFirst();
    }
}

void UpdateForm::CloseFiles() {
    for (const auto& t : opened_) fw::Relate(t).Close();
    // Emptied so that a second call does not close the tables again.
    opened_.clear();
}

}  // namespace qm::wnd
