#pragma once
// The start-up of a program under the Qt backend: the Qt application, the
// installation settings (the owner password of the encrypted tables), the
// data folder (the current folder, held shared for the whole run, see
// qm/db/datafolder.h) and the backend. A failure before or
// while `run` runs is shown in a plain message box and written to stderr
// after the program's name.
#include <functional>
#include <string_view>

#include "qm/db/datafolder.h"

namespace qm::ui {

class QtBackend;

// Returns `run`'s exit code, or 1 when the settings are missing or `run`
// throws. `damaged` says whether the program starts beside a restore record
// that cannot be read (only the program that puts such a restore right).
int qtProgramMain(int argc, char** argv, std::string_view name, const std::function<int(QtBackend&)>& run,
                  db::DamagedRecord damaged = db::DamagedRecord::Refuse);

}  // namespace qm::ui
