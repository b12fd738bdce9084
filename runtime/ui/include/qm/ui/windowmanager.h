#pragma once
// The window manager: the pattern every window procedure follows.
//
//   Init   names the procedure to the error manager, takes the thread's
//          WindowRequest and clears WindowRequest and WindowResponse; a
//          derived Init then opens its tables, calls Open() (which restores
//          the saved position and opens the window) and adds its components.
//   Ask    takes the window's events one at a time until a step returns
//          Level::Fatal; the thread waits (yields) between events.
//   Kill   lets the components go, closes the window, closes the tables
//          (CloseFiles), saves the position under the procedure name, clears
//          the procedure name and leaves the response in WindowResponse
//          (cancelled when none was set).
//
// A figure that cannot be worked out or does not fit its field (a decimal
// error) never ends the window, nor the program: the event that met it is
// refused with kValueRefused on its field (the focus goes back to it), the
// field keeps the value it had, and the window takes its next event.
//
// Text that an entry's picture refuses (31/02/2025 in a date entry) stays in
// the entry in the error colour; TakeRejected says why in a message and puts
// the focus back on the entry, and no button of the window but those that
// leave it (Exit, Cancel, Close) runs until the entry is corrected.
//
// Event steps return a Level: Benign goes on with the next step, Notify
// means the event has been taken (no further step handles it), Fatal ends
// the Ask loop. Components (a browse list, a toolbar helper, a resizer) get
// the first look at every event, in the order they were added.
//
// The position is kept in the program's settings file (AppIni) in the
// section named after the procedure, under the keys of the program's
// placement format (by default X, Y, Width, Height, Maximized and
// Minimized). Restoring takes the size only for a resizable window and never
// restores the minimised state; a window that finds a place of its own
// opens there, even when its design centres it. Saving writes the two states
// always and the place and size as the format says (by default only when
// the window is neither maximised nor minimised).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/errors.h"
#include "qm/settings.h"
#include "qm/ui/runtime.h"
#include "qm/ui/window.h"

namespace qm::ui {

inline constexpr std::string_view kValueRefused =
    "The value is too large for this field, or cannot be worked out.  The field keeps its earlier value.";

// The title of the message that says why an entry's picture refused what
// was typed into it.
inline constexpr std::string_view kEntryRefusedTitle = "Entry Error";

class WindowComponent {
public:
    virtual ~WindowComponent() = default;
    // Alerts the keys it reacts to; runs once the window is open.
    virtual void SetAlerts() {}
    // The first look at every event. Notify: taken; Fatal: end the window.
    virtual Level TakeEvent(const Event&) { return Level::Benign; }
    // Takes what the screen shows into its variables.
    virtual void Update() {}
    // Shows its data again; `force` even when nothing seems to have changed.
    virtual void Reset(bool /*force*/) {}
    // The window is closing.
    virtual void Kill() {}
};

// While an object of this class stands on a thread, every window manager
// that runs on that thread keeps its window's design (its controls bound
// to nothing: ui::unbound) here and returns Response::Cancelled, opening
// nothing and running none of its steps: the windows a procedure shows,
// for a test to show each on its own.
class DesignsOnly {
public:
    DesignsOnly();
    ~DesignsOnly();
    DesignsOnly(const DesignsOnly&) = delete;
    DesignsOnly& operator=(const DesignsOnly&) = delete;
    const std::vector<WindowDef>& designs() const { return designs_; }
    // The collector standing on this thread; nullptr when none.
    static DesignsOnly* current();
    void keep(const WindowDef& def) { designs_.push_back(unbound(def)); }

private:
    DesignsOnly* outer_;
    std::vector<WindowDef> designs_;
};

// How the program's settings file holds a window's placement: the names of
// its six keys, how the two states are written and which keys a save
// leaves out. Each program hands its own down at its start.
struct PlacementFormat {
    std::string x = "X", y = "Y", width = "Width", height = "Height";
    std::string maximized = "Maximized", minimized = "Minimized";
    bool yesNo = false;  // the two states as "Yes" and "No"; otherwise 1 and 0
    // Width and Height for a window the user may resize, whatever its
    // state, and never for another; otherwise both with the place.
    bool sizeOnlyWhenResizable = false;
    // A save removes each of the place and size keys it does not write.
    bool removeUnwritten = false;
    // The print preview's section, one for every report of the program;
    // empty: each report's own section, under keys named "Preview...".
    std::string previewSection{};
    // The section of the preview's pages-to-print window, one for every
    // report of the program; empty: the window keeps no place.
    std::string askPagesSection{};
    // The preview keeps its zoom beside its place ("Zoom", or "PreviewZoom"
    // in a report's own section); otherwise every preview opens at the
    // first zoom of its list.
    bool previewKeepsZoom = false;
};
// The library's naming: XPos, YPos, Width, Height, Maximize and Minimize,
// the states as "Yes" and "No" (the rest as the default).
PlacementFormat libraryPlacement();
void setPlacementFormat(PlacementFormat format);
const PlacementFormat& placementFormat();

// A placement as the settings file keeps it. Reading takes the keys of the
// program's format, or those of the other naming where a file written with
// it holds them; `prefix` stands before every key name ("Preview" gives
// PreviewX). `at` is the kept place with the kept size of a resizable
// window (the size of `design` otherwise); none when no place is kept.
struct KeptPlacement {
    std::optional<Rect> at;
    bool maximized = false;
};
KeptPlacement readPlacement(const IniFile& ini, std::string_view section, Rect design, bool resizable,
                            std::string_view prefix = {});
// Writes it in the program's format and removes the keys of the other
// naming from the section.
void writePlacement(IniFile& ini, std::string_view section, Rect at, bool maximized, bool minimized, bool resizable,
                    std::string_view prefix = {});

class WindowManager {
public:
    WindowManager(std::string procedureName, WindowDef def);
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Init; Ask when Init succeeded; Kill. Returns the response.
    virtual Response Run();

    // ---- the steps ----
    virtual Level Init();
    virtual void Ask();
    virtual Level TakeEvent();
    virtual Level TakeAccepted();
    virtual Level TakeRejected();
    virtual Level TakeSelected();
    virtual Level TakeNewSelection();
    virtual Level TakeFieldEvent();
    virtual Level TakeWindowEvent();
    // CloseWindow and CloseDown: response cancelled unless one was set; ends the window.
    virtual Level TakeCloseEvent();
    // The OK control was accepted: take the screen into the variables,
    // response completed, end the window.
    virtual Level TakeCompleted();
    virtual Level Kill();
    // Closes the tables the procedure opened; called by Kill after the
    // window has closed.
    virtual void CloseFiles() {}
    virtual void SetAlerts();
    virtual void Update();
    virtual void Reset(bool force = false);

    // ---- helpers for the steps ----
    // Restores the saved position and opens the window.
    void Open();
    void AddItem(WindowComponent& c);
    void SetResponse(Response r) { response = r; }
    // Sets the response completed and ends the window at the next event.
    void PostCompleted();
    void RestorePosition();
    void SavePosition();
    // The Rejected event taken: the message, naming the field `name` (none
    // when empty), with `title`; then the focus back on the entry, its text
    // selected.
    void sayRefused(std::string_view name, std::string_view title);

    Window& window() { return *window_; }
    const Event& event() const { return event_; }
    const std::string& procedureName() const { return procedureName_; }

    Request request = Request::None;
    Request originalRequest = Request::None;
    Response response = Response::None;
    std::string okControl;      // completes the window (TakeCompleted)
    std::string cancelControl;  // cancels it
    bool opened = false;
    bool dead = false;
    IniFile* ini = &AppIni();

protected:
    Event event_;

private:
    // The event met a decimal error: the message, and the focus back on the
    // event's field.
    void refuseValue(const std::exception& e);

    std::string procedureName_;
    std::unique_ptr<Window> window_;
    std::vector<WindowComponent*> items_;
    bool named_ = false;
};

}  // namespace qm::ui
