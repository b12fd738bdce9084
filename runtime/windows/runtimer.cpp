/*
 * Switches the running flag, the locked controls and the window's timer together when a run begins
 * or ends.
 */
#include "qm/wnd/runtimer.h"

namespace qm::wnd {

void RunTimer::begin(int hundredths) {
    running_ = true;
    lock(true);
    owner_.window().setTimer(hundredths);
}

void RunTimer::end() {
    owner_.window().setTimer(0);
    running_ = false;
    lock(false);
}

void RunTimer::lock(bool on) {
    for (const std::string& id : locked) owner_.window().setEnabled(id, !on);
}

}  // namespace qm::wnd
