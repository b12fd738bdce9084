#pragma once
// Events a window's procedure takes from its window, one at a time.
//
// A field event names the control it is for (`?OK`, `?BROWSE:1`); a window
// event names none. The runtime queues events per window; the thread that owns
// the window takes them in order and waits (its fiber yields) while there are
// none.
#include <string>
#include <string_view>

#include "qm/ui/keys.h"

namespace qm::ui {

enum class EventKind {
    None,
    // ---- field events ----
    Accepted,      // the control's value was accepted, a button pressed, a menu item chosen
    Rejected,      // typed text is not a value of the control's picture (text: why)
    Selected,      // the control got the focus
    NewSelection,  // another list row, tab, or drop-list entry is highlighted (row: 1-based)
    ScrollUp,      // list scrolled: line up / line down / page up / page down / to the top /
    ScrollDown,    //   to the bottom, or the thumb dragged to a position (row: 0..100)
    PageUp,
    PageDown,
    ScrollTop,
    ScrollBottom,
    ScrollDrag,
    AlertKey,  // an alerted key (key) was pressed with the focus on the control
    Drag,      // the control's data was dragged away (text: the drag id)
    Drop,      // data was dropped on the control (text: the drop id, row: the row under it)
    // ---- window events ----
    OpenWindow,   // the first event of every window
    CloseWindow,  // the user asked to close the window (close box, Escape)
    CloseDown,    // the program is ending: close now
    Timer,        // the window's timer elapsed
    Moved,        // the user moved the window
    Sized,        // the user resized, maximised or restored the window
    Help,         // the user asked for help (F1); text: the help topic
};

struct Event {
    Event() = default;
    Event(EventKind k, std::string control = {}, KeyCode key = 0, int row = 0, std::string text = {})
        : kind(k), control(std::move(control)), key(key), row(row), text(std::move(text)) {}

    EventKind kind = EventKind::None;
    std::string control;  // the control's identifier; "" for window events
    KeyCode key = 0;      // AlertKey; Accepted when a key or double click caused it
    int row = 0;          // list row, tab number, drop-list entry, scroll position
    std::string text;     // Rejected: the reason; Drag/Drop: the id; Help: the topic

    bool isFieldEvent() const { return !control.empty(); }
    // The event is for this control (identifiers compare without regard to case).
    bool on(std::string_view id) const;
    bool is(EventKind k) const { return kind == k; }
    bool is(EventKind k, std::string_view id) const { return kind == k && on(id); }
};

// "Accepted", "OpenWindow", ...
const char* eventName(EventKind k);
// "Accepted ?OK", "AlertKey ?BROWSE:1 Insert", "Timer".
std::string describe(const Event& e);

// Identifiers compare without regard to ASCII case.
bool sameId(std::string_view a, std::string_view b);

}  // namespace qm::ui
