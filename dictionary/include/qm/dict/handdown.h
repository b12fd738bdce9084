#pragma once
// What the runtime is told of the system when a program starts: the names of
// the system's programs (the desktop services start those only from the
// program's own folder), the company table whose formats and wallpaper codes
// the windows follow, and the thread hooks that give every thread, the first
// included, the program's table objects when it starts and take them back
// when it ends. The runtime names no program or table itself.
#include <string>

#include "qm/dict/fields.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/ui/runtime.h"
#include "qm/ui/services.h"
#include "qm/wnd/common.h"

namespace qm::dict {

inline wnd::CompanyTable companyTable() {
    using namespace fields;
    return {std::string(COM::Table.label()),      std::string(COM::CompanyKey.name()),
            std::string(COM::DateFormat.name()),  std::string(COM::TelFormat.name()),
            std::string(COM::WALLBROWSE.name()),  std::string(COM::WALLFORM.name()),
            std::string(COM::WALLWINDOW.name())};
}

// Called by every program's start-up, after dict::setProgram and before its
// first window, and by the tests that run the system's windows. The hooks
// stay until ui::setThreadHooks({}, {}).
inline void handDownToRuntime() {
    ui::setOwnPrograms(programNames());
    wnd::setCompanyTable(companyTable());
    ui::setThreadHooks([](int) { DictionarySetup(); }, [](int) { DictionaryTeardown(); });
}

}  // namespace qm::dict
