#pragma once
// The start-up of a report program: its settings file <name>.INI in the
// data folder, the error manager, the table objects of its subset of the
// dictionary for every thread, and `Main`, its selection window. The
// desktop's full-window dragging is off while the program runs.
#include <functional>
#include <string_view>

#include "qm/dict/tables.h"

namespace qm::ui {
class Backend;
}

namespace qm::common {

// Runs `main` as the program's first thread on the backend and returns the
// exit code: 0 when `main` returned, 1 when the program was stopped.
int runReportProgram(ui::Backend& backend, dict::Program program, std::string_view name,
                     std::function<void()> main);

}  // namespace qm::common
