#pragma once
// What the runtime is told of the system when a program starts: the names of
// the system's programs (the desktop services start those only from the
// program's own folder), the company table whose formats and wallpaper codes
// the windows follow, how the program's settings file keeps the windows'
// places, and the thread hooks that give every thread, the first included,
// the program's table objects when it starts and take them back when it
// ends. The runtime names no program or table itself.
#include <string>

#include "qm/dict/fields.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/ui/runtime.h"
#include "qm/ui/services.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"

namespace qm::dict {

inline wnd::CompanyTable companyTable() {
    using namespace fields;
    return {std::string(COM::Table.label()),      std::string(COM::CompanyKey.name()),
            std::string(COM::DateFormat.name()),  std::string(COM::TelFormat.name()),
            std::string(COM::WALLBROWSE.name()),  std::string(COM::WALLFORM.name()),
            std::string(COM::WALLWINDOW.name())};
}

// How the program's settings file keeps a window's placement. brisdane and
// corvelle write the library's key names, corvelle the size only of a window
// the user may resize and no key it does not write this time; six programs
// keep one preview section for all their reports, and one for the preview's
// pages-to-print window; three keep the preview's zoom with its place.
inline ui::PlacementFormat placementFormat(Program p) {
    ui::PlacementFormat f;
    if (p == Program::Brisdane || p == Program::Corvelle) f = ui::libraryPlacement();
    if (p == Program::Corvelle) f.sizeOnlyWhenResizable = f.removeUnwritten = true;
    switch (p) {
        case Program::Pelmora:
        case Program::Brisdane:
        case Program::Corvelle:
        case Program::Dunmarra:
        case Program::Jorvale:
        case Program::Kestrin:
            f.previewSection = "_PreviewWindow_";
            f.askPagesSection = "_PreviewAskPagesWindow_";
            break;
        default: break;
    }
    f.previewKeepsZoom = p == Program::Lumbrel || p == Program::Moltrake || p == Program::Kestrin;
    return f;
}

// Called by every program's start-up, after dict::setProgram and before its
// first window, and by the tests that run the system's windows. The hooks
// stay until ui::setThreadHooks({}, {}).
inline void handDownToRuntime() {
    ui::setOwnPrograms(programNames());
    wnd::setCompanyTable(companyTable());
    ui::setPlacementFormat(placementFormat(program()));
    ui::setThreadHooks([](int) { DictionarySetup(); }, [](int) { DictionaryTeardown(); });
}

}  // namespace qm::dict
