#include "qm/dict/handdown.h"
#include "qm/tools/projection.h"

#include <algorithm>
#include <functional>
#include <string>

#include "qm/dep/projection.h"
#include "qm/dialogs/processwindow.h"
#include "qm/dict/fields.h"
#include "qm/dict/setup.h"
#include "qm/errors.h"
#include "qm/frame/app.h"
#include "qm/frame/globals.h"
#include "qm/frame/rights.h"
#include "qm/fw/filemanager.h"
#include "qm/ui/runtime.h"

namespace qm::tools {

namespace {

// Assets projected per timer tick of the progress window.
constexpr int kAssetsPerTick = 2000;

bool g_written = false;

int percentOf(const dep::RunProgress& p) {
    if (p.total <= 0) return 0;
    return int(std::min<int64_t>(100, p.read * 100 / p.total));
}

// The command of the main program's menu that starts the projection: its
// right is the one the projection needs.
constexpr std::string_view kProjectionCommand = "?ASSETSDEPRECIATIONPROJECTION";

}  // namespace

bool MayProject() {
    // Who runs it, by the main program's logon rules (nothing is recorded).
    if (!frame::CheckPassword()) return false;
    using namespace dict::fields;
    bool may = false;
    fw::FileManager& pwl = fw::Access(PWL::Table);
    if (pwl.Open() == Level::Benign) {
        pwl.rec().clear();
        pwl[PWL::LevelCode] = frame::globals().UserLevel;
        may = pwl.TryFetch(PWL::LevelCodeKey) && frame::rightsPass(&pwl.rec()).enabled(kProjectionCommand);
        pwl.Close();
    }
    if (!may)
        showMessage(dep::kProjectionTitle,
                    "Your level may not run the depreciation projection: nothing has been projected.",
                    Icon::Exclamation);
    return may;
}

void DepreciationProjection() {
    g_written = false;
    dep::ProjectionRun run;
    if (!run.start()) {
        if (run.refusal()) dep::show(*run.refusal());
        return;
    }
    dialogs::ProcessWindow progress("DepreciationProjection");
    if (progress.Init() == Level::Benign) {
        progress.SetUserText("Projecting the depreciation of the next financial year...");
        progress.SetPercent(0);
        std::function<bool()> tick = [&] {
            const bool more = run.step(kAssetsPerTick);
            progress.SetUserText("Asset " + run.progress().assetNo);
            progress.SetPercent(more ? percentOf(run.progress()) : 100);
            return more;
        };
        std::function<void()> cancel = [&] { run.cancel(); };
        progress.Drive(tick, cancel);
    } else {
        run.cancel();
    }
    progress.Kill();
    if (run.state() == dep::RunState::Running) run.finish();
    switch (run.state()) {
        case dep::RunState::Done:
            g_written = true;
            showMessage(dep::kProjectionTitle,
                        "The depreciation of the next financial year has been projected for " +
                            std::to_string(run.written()) + (run.written() == 1 ? " asset." : " assets."),
                        Icon::Information);
            break;
        case dep::RunState::Cancelled:
            showMessage(dep::kProjectionTitle, "The projection was cancelled. The previous projection has been kept.",
                        Icon::Exclamation);
            break;
        default:
            if (run.refusal()) dep::show(*run.refusal());
            break;
    }
}

int runProjection(ui::Backend& backend) {
    // The projection replaces a table: only a user whose level has the
    // right of the main program's menu command runs it. The logon reads the
    // main program's tables; the projection those of the projection reports,
    // which take their place on the thread once the user may go on.
    dict::setProgram(dict::Program::Tarnwick);
    dict::handDownToRuntime();
    ui::run(backend, [] {
        g_written = false;
        if (!MayProject()) return;
        dict::DictionaryTeardown();
        dict::setProgram(dict::Program::Elsquith);
        dict::DictionarySetup();
        DepreciationProjection();
    });
    ui::setThreadHooks({}, {});
    return g_written ? 0 : 1;
}

}  // namespace qm::tools
