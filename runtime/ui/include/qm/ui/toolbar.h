#pragma once
// The commands of the program's toolbar that act on the active window.
//
// A button (or menu item) whose identifier is one of these commands' does
// not act on the window that holds it: pressing it posts Accepted for that
// identifier to the active window (the one opened or activated last), so
// that a toolbar on the program's frame works the browse or form the user
// is in. Each browse and form takes the command through its toolbar
// manager (qm::wnd::ToolbarManager); a window without one ignores it.
#include <string_view>

namespace qm::ui {

enum class ToolCommand {
    None,
    Insert,    // add a record
    Change,    // change the highlighted record
    Delete,    // delete the highlighted record
    Select,    // select the highlighted record (select mode)
    Top,       // the first record
    PageUp,    // the page before
    Up,        // the record before
    Down,      // the record after
    PageDown,  // the page after
    Bottom,    // the last record
    History,   // recall the field with the focus (update forms)
};

// The identifier of a command's button: "?TOOLBAR:INSERT", "?TOOLBAR:PAGEUP", ...;
// "" for None.
std::string_view toolbarId(ToolCommand c);
// The command of an identifier (letter case ignored); None for any other.
ToolCommand toolCommand(std::string_view id);

}  // namespace qm::ui
