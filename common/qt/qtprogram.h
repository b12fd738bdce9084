#pragma once
// The entry of a report program under the Qt backend: the installation
// settings, the data folder (the current folder), the Qt windows of the
// report runs (output chooser, progress, preview, printer) and the start-up.
#include <functional>
#include <string_view>

#include "qm/dict/tables.h"

namespace qm::common {

int reportProgramMain(int argc, char** argv, dict::Program program, std::string_view name,
                      std::function<void()> main);

}  // namespace qm::common
