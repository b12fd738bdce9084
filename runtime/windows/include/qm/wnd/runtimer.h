#pragma once
// Drives a batched run from the timer of the window that shows it: one
// batch per timer event, so that every other window stays live meanwhile.
// While the run goes, the window's controls that must not be used then
// (its start button, its date entries ...) are disabled.
//
//   RunTimer timer{*this};           // a member of the window
//   timer.locked = {"?OKBUTTON"};
//   if (run.start()) timer.begin(tickHundredths);
//   ...on each timer event: if (timer.running() && !run.step(n)) { run.finish(); timer.end(); }
#include <string>
#include <vector>

#include "qm/ui/windowmanager.h"

namespace qm::wnd {

class RunTimer {
public:
    explicit RunTimer(ui::WindowManager& owner) : owner_(owner) {}
    RunTimer(const RunTimer&) = delete;
    RunTimer& operator=(const RunTimer&) = delete;

    // The controls disabled while the run goes.
    std::vector<std::string> locked;

    bool running() const { return running_; }
    // The run has started: its controls are disabled and the window's timer
    // fires every `hundredths` hundredths of a second.
    void begin(int hundredths);
    // The run has stopped (done, failed or cancelled): the timer stops and
    // the controls come back.
    void end();
    // The window has closed: the run is no longer driven (the closed window
    // is left alone).
    void abandon() { running_ = false; }

private:
    void lock(bool on);

    ui::WindowManager& owner_;
    bool running_ = false;
};

}  // namespace qm::wnd
