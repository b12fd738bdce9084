/*
 * Passes window events to registered callbacks and uses them to tie a drag control to a drop
 * control. WindowCallbacks joins the window manager as an item and keeps callbacks by handle;
 * DragDropManager puts one identifier on both controls, registers a callback for each and calls
 * TakeDrag() or TakeDrop() when an event carries that identifier. Kill() takes the two callbacks
 * out again.
 */
#include "qm/dialogs/dragdrop.h"

#include <vector>

namespace qm::dialogs {

// ---------------------------------------------------------------- WindowCallbacks

WindowCallbacks::WindowCallbacks(ui::WindowManager& wm) : window_(wm.window()) { wm.AddItem(*this); }

int WindowCallbacks::Register(ui::EventKind kind, std::string control, Callback callback) {
    const int h = next_++;
    entries_.emplace(h, Entry{kind, std::move(control), std::move(callback)});
    return h;
}

void WindowCallbacks::Unregister(int handle) { entries_.erase(handle); }

Level WindowCallbacks::TakeEvent(const ui::Event& e) {
    // A callback may unregister itself or others: run from a copy of the handles.
    std::vector<int> handles;
    for (const auto& [h, x] : entries_)
        if (x.kind == e.kind && e.on(x.control)) handles.push_back(h);
    bool taken = false;
    // Each handle is looked up again, so a callback removed by an earlier one is skipped, and one
    // added meanwhile waits for the next event. A nonzero result does not stop the others; it only
    // makes the event count as taken.
    for (int h : handles) {
        auto it = entries_.find(h);
        if (it == entries_.end()) continue;
        Callback cb = it->second.callback;  // the callback may unregister itself
        if (cb && cb(e) != 0) taken = true;
    }
    return taken ? Level::Notify : Level::Benign;
}

// ---------------------------------------------------------------- identifier slots

namespace {

int addId(ui::Window& w, std::string_view control, std::string_view id, bool drag) {
    const ui::Control& c = w.control(control);
    const auto& slots = drag ? c.dragIds : c.dropIds;
    // A full control is left unchanged and reported with 5; 0 means the identifier was added.
    if (static_cast<int>(slots.size()) >= kDragIdSlots) return 5;
    w.modify(control, ui::Change::State, [&](ui::Control& m) { (drag ? m.dragIds : m.dropIds).emplace_back(id); });
    return 0;
}

// Drops trailing blanks, so "ITEM  " becomes "ITEM"; an empty or blank identifier becomes a single
// space and is thus never empty.
std::string cleanId(std::string_view id) {
    while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
    return id.empty() ? std::string(" ") : std::string(id);
}

}  // namespace

int AddDragID(ui::Window& w, std::string_view control, std::string_view id) { return addId(w, control, id, true); }
int AddDropID(ui::Window& w, std::string_view control, std::string_view id) { return addId(w, control, id, false); }

// ---------------------------------------------------------------- DragDropManager

DragDropManager::~DragDropManager() { Kill(); }

void DragDropManager::Init(WindowCallbacks& callbacks, std::string dragControl, std::string dropControl,
                           std::string_view id) {
    // A second Init() first drops the callbacks of the one before. The new ones capture this, so
    // the object must stay where it is while they are registered, and callbacks must live until
    // Kill() or the destructor has run.
    Kill();
    callbacks_ = &callbacks;
    DRAGCONTROL = std::move(dragControl);
    DROPCONTROL = std::move(dropControl);
    ID = cleanId(id);
    ui::Window& w = callbacks.window();
    if (AddDragID(w, DRAGCONTROL, ID) != 0) ui::Message("Too many DragIDs!", "Programmer Error!", Icon::Exclamation);
    if (AddDropID(w, DROPCONTROL, ID) != 0) ui::Message("Too many DropIDs!", "Programmer Error!", Icon::Exclamation);
    dragHandle_ = callbacks.Register(ui::EventKind::Drag, DRAGCONTROL, [this](const ui::Event& e) {
        if (e.text == ID) TakeDrag();
        return 0;
    });
    dropHandle_ = callbacks.Register(ui::EventKind::Drop, DROPCONTROL, [this](const ui::Event& e) {
        if (e.text == ID) {
            // The event is kept and the row chosen before TakeDrop() runs, so that it finds both
            // in place.
            drop_ = e;
            if (SETSELECTED && e.row > 0) callbacks_->window().setChoice(DROPCONTROL, e.row);
            TakeDrop();
        }
        return 0;
    });
}

void DragDropManager::Kill() {
    // A null callbacks_ means nothing is registered, which makes repeated calls harmless.
    if (!callbacks_) return;
    callbacks_->Unregister(dropHandle_);
    callbacks_->Unregister(dragHandle_);
    callbacks_ = nullptr;
    dragHandle_ = dropHandle_ = 0;
}

}  // namespace qm::dialogs
