#pragma once
// Sample windows for looking at the Qt backend and for its test: a list of
// locations over a table file, paged through a BrowseList, and the form that
// changes one location. Not part of any program.
#include <atomic>
#include <string>

#include "qm/db/record.h"
#include "qm/fw/tabledecl.h"
#include "qm/ui/window.h"

namespace qm::ui::sample {

const fw::TableSpec& locationSpec();
// "L00001" for 1.
std::string locationCode(int i);
// Makes the location table in the current folder with `n` records.
void fillLocations(int n);

// The browse: an MDI window with a list of locations, a menu, buttons and a
// status bar with a clock. Change (the button, Enter or a double click on
// the list) opens the form on the same thread; Delete (the button or the
// Delete key) asks first. Ends when closed.
void browseLocations();
// The form for the location in `rec`; true when the user saved it.
bool updateLocation(db::Record& rec);
// A frame window with a menu bar, toolbar and status bar that starts the
// browse and a form on their own threads; ends when the user exits.
void frame();

// How often the browse's timer has ticked (its clock).
extern std::atomic<int> browseTicks;

}  // namespace qm::ui::sample
