/*
 * Runs long work in small steps from a window's timer while a thermometer shows how far it is.
 * Drive() lends the window a tick and a cancel callback and waits in Ask(); Timer events call the
 * tick until it returns false, and the Cancel button or closing the window calls the other.
 * RunProcess() drives a process from start to end this way, while ReportProgressWindow keeps one
 * window for a report run, which goes through open(), run() and close().
 */
#include "qm/dialogs/processwindow.h"

#include <algorithm>

namespace qm::dialogs {

namespace {

ui::Rect rect(const report::ProgressWindowLayout::Dlu& d) { return {d.x, d.y, d.width, d.height}; }

ui::WindowDef progressDef(const report::ProgressWindowLayout& l) {
    ui::WindowDef d;
    d.title = std::string(l.title);
    d.at = rect(l.window);
    d.centered = true;
    d.centeredOnScreen = l.centredOnScreen;
    d.sizeGiven = true;
    // The two lines stand centred over the thermometer.
    ui::Control user = ui::display(std::string(kUserString), "", rect(l.userString)).asCentred();
    ui::Control pct = ui::display(std::string(kPercentText), "", rect(l.percentText)).asCentred();
    d.controls = {
        ui::progress(std::string(kThermometer), rect(l.thermometer), 0, 100),
        std::move(user),
        std::move(pct),
        ui::button(std::string(kProgressCancel), std::string(l.cancelCaption), rect(l.cancel)),
    };
    return d;
}

}  // namespace

// ---------------------------------------------------------------- ProcessWindow

ProcessWindow::ProcessWindow(std::string procedureName, const report::ProgressWindowLayout& layout)
    : WindowManager(std::move(procedureName), progressDef(layout)), layout_(layout) {}

Level ProcessWindow::Init() {
    Level l = WindowManager::Init();
    if (l != Level::Benign) return l;
    // The window has to be open before the text is set, as SetUserText() ignores a closed one.
    Open();
    SetUserText("");
    return Level::Benign;
}

void ProcessWindow::SetPercent(int p) {
    // Clamped here as well as in SetProgress(), because the text is built from the number: 130
    // must read as 100.
    p = std::clamp(p, 0, 100);
    SetProgress(p, std::to_string(p) + std::string(layout_.percentSuffix));
}

void ProcessWindow::SetProgress(int p, std::string_view text) {
    p = std::clamp(p, 0, 100);
    if (!window().isOpen()) return;
    // The thermometer and the text are compared separately, so a new text at the same percent
    // still gets through, and an unchanged value causes no update.
    if (p != percent_) window().setProgress(kThermometer, p);
    percent_ = p;
    if (window().text(kPercentText) != text) window().setText(kPercentText, std::string(text));
}

void ProcessWindow::SetUserText(std::string text) {
    if (window().isOpen()) window().setText(kUserString, std::move(text));
}

// True only when the tick itself reported the end; a cancel or a window that is not open gives
// false. The callbacks are held by pointer, so they must live until this returns.
bool ProcessWindow::Drive(const std::function<bool()>& tick, const std::function<void()>& cancel) {
    if (!window().isOpen()) return false;
    tick_ = &tick;
    cancel_ = &cancel;
    ended_ = false;
    window().setTimer(layout_.timerHundredths);
    Ask();
    if (window().isOpen()) window().setTimer(0);
    // Once these are null, a late Timer event does nothing and a cancel has no callback to run.
    tick_ = nullptr;
    cancel_ = nullptr;
    return ended_;
}

Level ProcessWindow::Cancelled() {
    if (cancel_ && *cancel_) (*cancel_)();
    response = ui::Response::Cancelled;
    return Level::Fatal;
}

Level ProcessWindow::TakeAccepted() {
    if (event().on(kProgressCancel)) return Cancelled();
    return WindowManager::TakeAccepted();
}

Level ProcessWindow::TakeWindowEvent() {
    switch (event().kind) {
        case ui::EventKind::Timer:
            if (!tick_) return Level::Benign;
            if (!(*tick_)()) {
                ended_ = true;
                return Level::Fatal;
            }
            return Level::Benign;
        case ui::EventKind::CloseWindow:
        case ui::EventKind::CloseDown:
            // Closing the window is cancelling the work.
            return Cancelled();
        default: return WindowManager::TakeWindowEvent();
    }
}

ui::Response ProcessWindow::RunProcess(fw::Process& process) {
    if (Init() != Level::Benign) {
        Kill();
        return response;
    }
    // An idle process is started here; one already running is picked up where it stands.
    bool ok = true;
    if (process.state() == fw::RunState::Idle) ok = process.start().ok();
    if (ok && process.running()) {
        SetPercent(process.percent());
        std::function<bool()> tick = [&] {
            const fw::RunState s = process.step();
            SetPercent(process.percent());
            return s == fw::RunState::Running;
        };
        std::function<void()> cancel = [&] { process.cancel(); };
        Drive(tick, cancel);
    }
    // Judged by the process's state and not by what Drive() returned, so a process that was
    // already done on entry counts as completed without a single tick.
    response = process.state() == fw::RunState::Done ? ui::Response::Completed : ui::Response::Cancelled;
    Kill();
    return response;
}

// ---------------------------------------------------------------- ReportProgressWindow

ReportProgressWindow::ReportProgressWindow() = default;
ReportProgressWindow::~ReportProgressWindow() = default;

void ReportProgressWindow::open(std::string_view procedure, const report::ProgressWindowLayout& layout) {
    // A window still alive from an earlier report is ended before its object is replaced.
    if (window_ && !window_->dead) window_->Kill();
    completed_ = false;
    window_ = std::make_unique<ProcessWindow>(std::string(procedure), layout);
    window_->Init();
}

void ReportProgressWindow::setUserString(std::string_view text) {
    if (window_) window_->SetUserText(std::string(text));
}

void ReportProgressWindow::setProgress(int percent, std::string_view text) {
    if (window_) window_->SetProgress(percent, text);
}

void ReportProgressWindow::close(std::string_view) {
    if (!window_ || window_->dead) return;
    // Without a run() that completed, closing counts as cancelled, since open() and run() both
    // reset completed_.
    window_->response = completed_ ? ui::Response::Completed : ui::Response::Cancelled;
    window_->Kill();
}

void ReportProgressWindow::closeUnplaced(std::string_view procedure) {
    if (!window_ || window_->dead) return;
    window_->opened = false;  // no position to keep
    close(procedure);
}

report::Response ReportProgressWindow::run(report::ReportRun& run) {
    completed_ = false;
    if (run.start() && run.open() && window_ && !window_->dead) {
        std::function<bool()> tick = [&] { return run.tick(); };
        std::function<void()> cancel = [&] { run.cancel(); };
        window_->Drive(tick, cancel);
        completed_ = run.response() == report::Response::Completed;
    }
    // Reached even when start() or open() fails or no window is there. completed_ is settled
    // before this call, so a close() from here on gives the right response.
    return run.finish();
}

}  // namespace qm::dialogs
