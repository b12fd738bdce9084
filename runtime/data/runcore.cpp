/*
 * Takes a run through its states in slices, so that a caller can do other work between steps.
 * step() calls runBatch() only while Running, complete() closes and then commits, and end()
 * releases before each state change made here. An exception from these hooks becomes a Failed
 * state with its text as the refusal.
 */
#include "qm/fw/runcore.h"

#include <algorithm>
#include <string>
#include <utility>

namespace qm::fw {

bool RunCore::step(int count) {
    if (state_ != RunState::Running) return false;
    const StepBudget budget;
    try {
        // A count below 1 is taken as 1.
        for (int left = count < 1 ? 1 : count; left > 0;) {
            const int n = std::min(left, StepBudget::kSlice);
            if (!runBatch(n) || state_ != RunState::Running) return false;
            left -= n;
            // Tested after a slice, so even a spent budget allows one slice per call.
            if (left > 0 && budget.spent()) break;
        }
        return true;
    } catch (const std::exception& e) {
        failOnException(e);
        return false;
    }
}

bool RunCore::stepRest(int count) {
    while (step(count)) {
    }
    return state_ == RunState::Running;
}

bool RunCore::finish() { return stepRest() && complete(); }

bool RunCore::complete() {
    if (state_ != RunState::Running) return false;
    try {
        if (!closeRun() || !commitRun()) return false;
    } catch (const std::exception& e) {
        failOnException(e);
        return false;
    }
    end(RunState::Done);
    completed();
    return true;
}

void RunCore::cancel() {
    if (state_ == RunState::Running) end(RunState::Cancelled);
}

void RunCore::restart() {
    end(RunState::Idle);
    refusal_.reset();
}

void RunCore::end(RunState s) {
    release();
    state_ = s;
}

void RunCore::refuse(Refusal r) {
    end(RunState::Idle);
    refusal_ = std::move(r);
}

void RunCore::failWith(Refusal r) {
    end(RunState::Failed);
    refusal_ = std::move(r);
}

SteppedRun::~SteppedRun() = default;

void RunCore::failOnException(const std::exception& e) { failWith(Refusal{"", e.what(), Icon::Exclamation}); }

}  // namespace qm::fw
