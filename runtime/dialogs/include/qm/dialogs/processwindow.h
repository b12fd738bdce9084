#pragma once
// The process window: "Progress..." with its thermometer, a line of user
// text, the percent text ("37% Complete") and "Cancel". On each timer event
// it does one batch of the work and shows how far it has come, so that every
// other window stays live during a long walk; it closes when the work ends
// or the user cancels. Its position is kept under the procedure's name.
//
// Two uses:
//   * a record walk (fw::Process): RunProcess() walks it one step() per
//     timer event;
//   * a report run: ReportProgressWindow is the run's progress view, and
//     run() drives the run's batches on the window's timer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "qm/fw/process.h"
#include "qm/report/run.h"
#include "qm/ui/windowmanager.h"

namespace qm::dialogs {

// Control identifiers of the window.
inline constexpr std::string_view kThermometer = "?PROGRESS:THERMOMETER";
inline constexpr std::string_view kUserString = "?PROGRESS:USERSTRING";
inline constexpr std::string_view kPercentText = "?PROGRESS:PCTTEXT";
inline constexpr std::string_view kProgressCancel = "?PROGRESS:CANCEL";

class ProcessWindow : public ui::WindowManager {
public:
    explicit ProcessWindow(std::string procedureName, const report::ProgressWindowLayout& layout = {});

    // Opens the window (Init, restoring its position), walks `process` one
    // step() per timer event (starting it when it has not been started) and
    // closes the window. Completed when the walk completed; Cancelled when
    // the user cancelled or closed the window, or when the walk could not
    // start or failed (process.state() and process.status() tell which).
    ui::Response RunProcess(fw::Process& process);

    // The loop of any batched work, in a window that is already open: runs
    // `tick` on every timer event until it returns false, and `cancel` when
    // the user presses Cancel or closes the window. Returns true when the
    // work ended by itself, false when it was cancelled. The window stays
    // open; the timer is stopped again.
    bool Drive(const std::function<bool()>& tick, const std::function<void()>& cancel);

    // The thermometer (clamped to 0..100) and "NN% Complete".
    void SetPercent(int percent);
    // The percent text as given, with the thermometer at `percent`.
    void SetProgress(int percent, std::string_view text);
    void SetUserText(std::string text);
    int percent() const { return percent_; }

    // ---- window-manager steps ----
    Level Init() override;
    Level TakeAccepted() override;
    Level TakeWindowEvent() override;

private:
    Level Cancelled();

    report::ProgressWindowLayout layout_;
    const std::function<bool()>* tick_ = nullptr;
    const std::function<void()>* cancel_ = nullptr;
    bool ended_ = false;
    int percent_ = -1;
};

// The report run's progress view over a ProcessWindow. The window opens
// when the run starts (before the output question) and closes when the run
// ends, keeping its position under the report procedure's name; when it
// closes the thread's WindowResponse is the run's response.
class ReportProgressWindow : public report::ProgressView {
public:
    ReportProgressWindow();
    ~ReportProgressWindow() override;

    void open(std::string_view procedure, const report::ProgressWindowLayout& layout) override;
    void setUserString(std::string_view text) override;
    void setProgress(int percent, std::string_view text) override;
    void close(std::string_view procedure) override;
    void closeUnplaced(std::string_view procedure) override;

    // Runs a report whose services name this view as its progress window:
    // start (the output question), open (the first record, or "No
    // Records"), the walk one tick() per timer event with Cancel honoured
    // between records, and finish (the preview when the walk completed).
    // The view must outlive the run.
    report::Response run(report::ReportRun& run);

    // The open window; nullptr while none is open.
    ProcessWindow* window() { return window_.get(); }

private:
    std::unique_ptr<ProcessWindow> window_;
    bool completed_ = false;
};

}  // namespace qm::dialogs
