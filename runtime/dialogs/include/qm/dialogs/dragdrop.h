#pragma once
// Drag and drop of identifiers between controls, and callbacks on a
// window's events.
//
// Every control has 16 drag-identifier and 16 drop-identifier slots. The
// user can drag from a control with a drag identifier onto a control whose
// drop identifiers hold the same text; the runtime then sends Drag to the
// source control and Drop to the target, each event carrying the identifier
// that matched (Event::text) and the drop the list row under the pointer
// (Event::row).
//
// A DragDropManager binds one source control, one target control and one
// identifier; its TakeDrag runs when a drag with that identifier left the
// source, its TakeDrop when it arrived on the target. A window that wants
// several drag paths makes one object per path; several objects may share
// a control, each reacting only to its own identifier.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "qm/ui/windowmanager.h"

namespace qm::dialogs {

// Callbacks registered for one event kind on one control of a window. A
// callback that returns 0 lets the window go on with its normal handling of
// the event; any other value takes the event (the window's own steps do not
// see it). Add the object to the window manager (the constructor does).
class WindowCallbacks : public ui::WindowComponent {
public:
    using Callback = std::function<int(const ui::Event&)>;

    explicit WindowCallbacks(ui::WindowManager& wm);
    ui::Window& window() { return window_; }

    // Returns a handle for Unregister (never 0).
    int Register(ui::EventKind kind, std::string control, Callback callback);
    void Unregister(int handle);

    Level TakeEvent(const ui::Event& e) override;
    // The window is closing: every callback goes.
    void Kill() override { entries_.clear(); }

private:
    struct Entry {
        ui::EventKind kind;
        std::string control;
        Callback callback;
    };
    ui::Window& window_;
    std::map<int, Entry> entries_;
    int next_ = 1;
};

inline constexpr int kDragIdSlots = 16;

// Stores `id` in the first free drag-identifier slot of the control: 0 when
// stored, 5 when all 16 are taken (nothing changes then).
int AddDragID(ui::Window& w, std::string_view control, std::string_view id);
int AddDropID(ui::Window& w, std::string_view control, std::string_view id);

// The WindowCallbacks given to Init must outlive the object (declare it
// first in the window procedure).
class DragDropManager {
public:
    DragDropManager() = default;
    virtual ~DragDropManager();
    DragDropManager(const DragDropManager&) = delete;
    DragDropManager& operator=(const DragDropManager&) = delete;

    // Binds the controls and the identifier (trailing blanks cut; a blank
    // identifier becomes one blank), puts the identifier into the source's
    // drag slots and the target's drop slots, and registers the two
    // callbacks. A control whose slots are all taken gets the message
    // "Too many DragIDs!" or "Too many DropIDs!" (caption "Programmer
    // Error!"); the set-up goes on. Call it once the window is open.
    void Init(WindowCallbacks& callbacks, std::string dragControl, std::string dropControl, std::string_view id);
    // Unregisters the callbacks; the identifiers stay in the slots until
    // the window closes.
    void Kill();

    // A drag with this identifier left DRAGCONTROL.
    virtual void TakeDrag() {}
    // A drop with this identifier arrived on DROPCONTROL; the drop event is
    // in dropEvent() while it runs.
    virtual void TakeDrop() {}

    std::string ID;
    std::string DRAGCONTROL;
    std::string DROPCONTROL;
    // On a drop, first highlight the target list's row under the pointer.
    bool SETSELECTED = false;

    const ui::Event& dropEvent() const { return drop_; }

private:
    WindowCallbacks* callbacks_ = nullptr;
    int dragHandle_ = 0, dropHandle_ = 0;
    ui::Event drop_;
};

}  // namespace qm::dialogs
