#pragma once
// fenwold, the print-report menu: the menu bar and the panel of buttons
// from which the report programs, the outside report tools and fenwold's
// own report windows are reached, and the values the menu fixes when it
// opens.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/decimal.h"

namespace qm::printmenu {

// What a command does with its target.
enum class Does {
    Menu,       // opens a submenu
    Start,      // the procedure on a new thread beside the menu
    Call,       // the procedure on the menu's thread, modal over it
    Run,        // the program named by the command string, not waited for
    Wallpaper,  // calls the wallpaper window, then shows the stored picture
    Exit,       // closes the menu
};

struct Command {
    std::string_view useName;  // "?GENERALTYPE", "?BUTTON1:2"
    std::string_view text;     // menu text with its '&', or button text
    std::string_view parent;   // the holding menu, or the panel column ("?COLUMN1")
    Does does = Does::Menu;
    std::string_view target;   // procedure name or command string ("pelmora.exe ")
};

// The menu tree in menu order, and the panel's buttons column by column.
const std::vector<Command>& menuCommands();
const std::vector<Command>& panelCommands();
const Command* findCommand(std::string_view useName);

// A panel button's tooltip, its lines each ended by a line break.
std::string buttonTip(std::string_view useName);

// The values the menu writes for the rest of the program when it opens, and
// the selection the report windows leave for their reports: one instance for
// the whole program, so every window opens on what was last entered in any
// of them.
struct MenuGlobals {
    int32_t VarClosingDate = 0;   // the as-at date of the period calendar
    std::string OrigCurrency;     // GLO:OrigCurrency, the home currency code
    int32_t StartDate = 0, EndDate = 0;  // the period of movement, repair or contract dates
    std::string MainStartNo, MainEndNo;  // a range of asset numbers
    std::string Start6;                  // one branch
    std::string OC = "N";                // GLO:OC: "Y" prints in each asset's original currency
    std::string MainStartRepairType, MainEndRepairType;
    std::string MainStartVendor, MainEndVendor;  // a range of custodian IDs
    std::string MainStartVendorNo, MainEndVendorNo;  // a range of vendor numbers
    std::string Start5, End5;                         // a range of vendor abbreviations
    Decimal NBVAmt, WDVAmt;  // the limits of the expired-asset listings
};
MenuGlobals& globals();

// The as-at date from the period calendar of the data folder: the last day
// of the month before the first open period's month; period 12's month end
// when all twelve are closed. `previous` when the calendar is empty.
int32_t closingDate(int32_t previous);

// The picture a print-menu wallpaper code selects ("P07" -> "wwprn07.jpg"),
// or "" for any other code.
std::string printMenuWallpaper(std::string_view code);

// fenwold's own report windows, found by name; a command whose window is
// not registered stays on show but cannot be chosen.
using Procedure = std::function<void()>;
void registerWindow(std::string name, Procedure procedure);
Procedure findWindow(std::string_view name);

// Every report and window of the program, each under its name.
void registerAll();

// The report menu window.
void Main();

}  // namespace qm::printmenu
