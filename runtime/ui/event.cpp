/*
 * Compares control ids and puts events and keys into words for messages. describe builds on
 * eventName and keyName, so a key reads the same whether it is shown alone or as part of an event.
 */
#include "qm/ui/event.h"

#include <cctype>

#include "qm/ui/keys.h"

namespace qm::ui {

// Ids match without regard to case. The lengths are compared first, which keeps the index valid in
// both views.
bool sameId(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: toupper is undefined for a negative char other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool Event::on(std::string_view id) const { return sameId(control, id); }

const char* eventName(EventKind k) {
    switch (k) {
        case EventKind::None: return "None";
        case EventKind::Accepted: return "Accepted";
        case EventKind::Rejected: return "Rejected";
        case EventKind::Selected: return "Selected";
        case EventKind::NewSelection: return "NewSelection";
        case EventKind::ScrollUp: return "ScrollUp";
        case EventKind::ScrollDown: return "ScrollDown";
        case EventKind::PageUp: return "PageUp";
        case EventKind::PageDown: return "PageDown";
        case EventKind::ScrollTop: return "ScrollTop";
        case EventKind::ScrollBottom: return "ScrollBottom";
        case EventKind::ScrollDrag: return "ScrollDrag";
        case EventKind::AlertKey: return "AlertKey";
        case EventKind::Drag: return "Drag";
        case EventKind::Drop: return "Drop";
        case EventKind::OpenWindow: return "OpenWindow";
        case EventKind::CloseWindow: return "CloseWindow";
        case EventKind::CloseDown: return "CloseDown";
        case EventKind::Timer: return "Timer";
        case EventKind::Moved: return "Moved";
        case EventKind::Sized: return "Sized";
        case EventKind::Help: return "Help";
    }
    return "?";
}

// Joins only the parts that are set, so an empty control, a zero key or an empty text leaves no
// gap. A NewSelection on "List" at row 3 gives "NewSelection List 3".
std::string describe(const Event& e) {
    std::string s = eventName(e.kind);
    if (!e.control.empty()) s += " " + e.control;
    if (e.key) s += " " + keyName(e.key);
    // The row is shown just for the kinds listed here, and then even when it is 0.
    if (e.kind == EventKind::NewSelection || e.kind == EventKind::Drop || e.kind == EventKind::ScrollDrag)
        s += " " + std::to_string(e.row);
    if (!e.text.empty()) s += " '" + e.text + "'";
    return s;
}

// Modifiers come out in the fixed order Ctrl, Alt, Shift, whatever the order they were combined
// in, followed by the name of the base key.
std::string keyName(KeyCode k) {
    std::string s;
    if (k & key::Ctrl) s += "Ctrl+";
    if (k & key::Alt) s += "Alt+";
    if (k & key::Shift) s += "Shift+";
    const KeyCode b = key::base(k);
    switch (b) {
        case key::MouseLeft: return s + "MouseLeft";
        case key::MouseRight: return s + "MouseRight";
        case key::MouseCenter: return s + "MouseCenter";
        case key::MouseLeft2: return s + "MouseLeft2";
        case key::Backspace: return s + "Backspace";
        case key::Tab: return s + "Tab";
        case key::Enter: return s + "Enter";
        case key::Esc: return s + "Esc";
        case key::Space: return s + "Space";
        case key::PgUp: return s + "PgUp";
        case key::PgDn: return s + "PgDn";
        case key::End: return s + "End";
        case key::Home: return s + "Home";
        case key::Left: return s + "Left";
        case key::Up: return s + "Up";
        case key::Right: return s + "Right";
        case key::Down: return s + "Down";
        case key::Insert: return s + "Insert";
        case key::Delete: return s + "Delete";
        case key::Apps: return s + "Apps";
        case key::Apostrophe: return s + "'";
        default: break;
    }
    // Counts from F1, so F5 gives 4 + 1 = 5; this relies on the twelve codes being consecutive.
    if (b >= key::F1 && b <= key::F12) return s + "F" + std::to_string(b - key::F1 + 1);
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z')) return s + static_cast<char>(b);
    // A key with no name here still shows its code in decimal, so a message can tell it from
    // others.
    return s + "#" + std::to_string(b);
}

}  // namespace qm::ui
