#include "qm/common/program.h"

#include <string>

#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/fw/filemanager.h"
#include "qm/settings.h"
#include "qm/ui/runtime.h"
#include "qm/ui/services.h"
#include "qm/wnd/common.h"

namespace qm::common {

int runReportProgram(ui::Backend& backend, dict::Program program, std::string_view name,
                     std::function<void()> main) {
    dict::setProgram(program);
    AppIni().init(IniFile::programFile(name));
    dict::handDownToRuntime();
    // brisdane's table objects end the program after a table that cannot be
    // opened; in the other report programs only the first window's do.
    fw::setFatalFileError(program == dict::Program::Brisdane ? fw::FatalFileError::EndsProgram
                                                             : fw::FatalFileError::GoesOn);
    const bool dragging = ui::dragFullWindows();
    if (dragging) ui::setDragFullWindows(false);
    int rc = 0;
    try {
        ui::run(backend, [&] { main(); });
    } catch (const wnd::ProgramStopped&) {
        rc = 1;
    }
    if (dragging) ui::setDragFullWindows(true);
    fw::setFatalFileError(fw::FatalFileError::GoesOn);
    // The windows have put their positions into the settings as they closed.
    AppIni().save();
    ui::setThreadHooks({}, {});
    return rc;
}

}  // namespace qm::common
