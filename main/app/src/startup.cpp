// The program's start and end, and what every thread gets when it starts.
#include <exception>

#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/errors.h"
#include "qm/frame/app.h"
#include "qm/frame/procedures.h"
#include "qm/settings.h"
#include "qm/ui/runtime.h"
#include "qm/ui/services.h"
#include "qm/wnd/common.h"

#if defined(QM_WITH_FRAME_WINDOWS)
#include "qm/frame/windows.h"
#endif
#if defined(QM_WITH_CODETABLES)
#include "qm/codetables/codetables.h"
#endif
#if defined(QM_WITH_DEPRECIATION_WINDOWS)
#include "qm/dep/windows.h"
#endif
#if defined(QM_WITH_REGISTER_WINDOWS)
#include "qm/reg/windows.h"
#endif
#if defined(QM_WITH_MONTHEND_REPORTS)
#include "qm/mer/depnreports.h"
#endif
#if defined(QM_WITH_JOURNALS)
#include "qm/jrn/journals.h"
#endif
#if defined(QM_WITH_SOFTWARE)
#include "qm/software/software.h"
#endif
#if defined(QM_WITH_TRANSACTIONS)
#include "qm/trans/transactions.h"
#endif
#if defined(QM_WITH_INVENTORY)
#include "qm/inv/windows.h"
#endif

namespace qm::frame {

namespace {
FrameServices g_services;
}  // namespace

void setFrameServices(FrameServices services) { g_services = std::move(services); }
const FrameServices& frameServices() { return g_services; }

std::string frameWallpaperFile(std::string_view code) {
    if (code.size() != 3 || code[0] != 'W') return {};
    if (code[1] < '0' || code[1] > '9' || code[2] < '0' || code[2] > '9') return {};
    const int n = (code[1] - '0') * 10 + (code[2] - '0');
    if (n < 1 || n > 20) return {};
    return "wwmain" + std::string(code.substr(1)) + ".jpg";
}

void registerProcedures() {
    Procedures& p = procedures();
    p.add("AboutQMK", AboutQMK);
    p.add("DosShell", DosShell);
    // The one place where the libraries of the main program's windows
    // register their procedures: the security, company and logon-history
    // windows now, each later subsystem with its own call beside it.
#if defined(QM_WITH_FRAME_WINDOWS)
    registerFrameWindows();
#endif
#if defined(QM_WITH_CODETABLES)
    codetables::registerCodeTables();
#endif
#if defined(QM_WITH_DEPRECIATION_WINDOWS)
    dep::registerDepreciationWindows();
#endif
#if defined(QM_WITH_REGISTER_WINDOWS)
    reg::registerRegisterWindows();
#endif
#if defined(QM_WITH_MONTHEND_REPORTS)
    mer::registerMonthEndReports();
#endif
#if defined(QM_WITH_JOURNALS)
    jrn::registerJournals();
#endif
#if defined(QM_WITH_SOFTWARE)
    software::registerSoftware();
#endif
#if defined(QM_WITH_TRANSACTIONS)
    trans::registerTransactions();
#endif
#if defined(QM_WITH_INVENTORY)
    inv::registerInventoryWindows();
#endif
}

int runTarnwick(ui::Backend& backend) {
    dict::setProgram(dict::Program::Tarnwick);
    AppIni().init(IniFile::programFile("tarnwick"));
    dict::handDownToRuntime();

    // The desktop's drag-full-windows setting is off while the program runs
    // and put back afterwards, however the run ends.
    struct Restore {
        bool dragWasOn = ui::dragFullWindows();
        Restore() {
            if (dragWasOn) ui::setDragFullWindows(false);
        }
        ~Restore() {
            AppIni().save();
            if (dragWasOn) ui::setDragFullWindows(true);
            ui::setThreadHooks({}, {});
        }
    } restore;

    try {
        ui::run(backend, Main);
    } catch (const wnd::ProgramStopped&) {
        // The user has been told why; the program ends.
        return 1;
    }
    return 0;
}

}  // namespace qm::frame
