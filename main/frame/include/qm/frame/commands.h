#pragma once
// The frame's commands as data: the menu tree and the toolbar, each command
// with its use name, text, status-bar message or tip, help key, action, and
// the flag of the user's level that guards it.
#include <string_view>
#include <vector>

#include "qm/db/fieldid.h"

namespace qm::frame {

enum class Action {
    Menu,          // opens a submenu
    Separator,     // a line between menu items
    Start,         // starts the procedure `target` on a new thread
    Run,           // runs the program named by the command string `target`
    PrintSetup,    // the standard actions of the window layer
    Close,
    Tile,
    Cascade,
    ArrangeIcons,
    HelpContents,
    HelpSearch,
    HelpOnHelp,
    HelpTopic,     // opens the help file at the topic `target`
};

// For the toolbar's "Add" buttons: when the Insert key is pressed for the
// browse that the button starts.
enum class InsertKey { None, Before, After };

struct Command {
    std::string_view useName;  // "?FILEEDITTABLESTYPE"; "" for separators and the Window and Help menus
    std::string_view text;     // menu text with its '&'; "" for toolbar buttons
    int depth = 0;             // menu nesting: 0 for the menu bar; toolbar buttons 0
    std::string_view message;  // status-bar message of a menu item, tip of a button ("|" starts a line)
    std::string_view helpKey;
    Action action = Action::Menu;
    std::string_view target;   // procedure, command string or help topic
    db::AnyField guard;        // the level flag that guards it (PWL::EDITTYPE); empty when none does
    InsertKey insert = InsertKey::None;
    bool designDisabled = false;  // created disabled; nothing enables it
};

// The menu tree in menu order; an entry's submenu holds the entries that
// follow it with a greater depth.
const std::vector<Command>& menuCommands();
// The toolbar buttons from left to right.
const std::vector<Command>& toolbarCommands();

// A menu entry or toolbar button by its use name, or nullptr.
const Command* findCommand(std::string_view useName);
// The menu that holds a menu entry, or nullptr for the menu bar's own menus
// and for toolbar buttons.
const Command* parentMenu(const Command& c);

// The help file of the program and the frame's help topic.
inline constexpr std::string_view kHelpFile = "Tarnwick.hlp";
inline constexpr std::string_view kFrameHelpKey = "~MainMenu";
// The command string of the report-writer program (its item and button are
// disabled in the design, so it is never run).
inline constexpr std::string_view kReportWriterCommand = "reportwriter.exe ";

}  // namespace qm::frame
