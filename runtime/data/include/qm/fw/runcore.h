#pragma once
// The core every long run is built on: a process over a view, a period run,
// the history computation, a purge. A run is started by its own start(),
// then stepped one batch at a time (one batch per timer event of the window
// that drives it, so that every window stays live) and finished, or
// cancelled between batches. A step ends after its count of items or once
// it has worked for a step's time (StepBudget), whichever comes first, so
// that the window that drives it repaints and takes input several times a
// second however slow each item is.
//
//   Idle --start()--> Running --step()...--> finish() --> Done
//                        |                      |
//                        +--cancel()--> Cancelled   +--> Failed (refusal kept)
//
// A run shows nothing itself: what refused or stopped it is kept as its
// refusal, for the window (or test, or command) to show once the run has let
// go of its tables. A batch that throws (a figure that does not fit its
// field, say) fails the run instead of leaving it half-way.
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "qm/fw/runstate.h"

namespace qm::fw {

// How long one step of a batched run may work before it hands back to the
// window that drives it, and a clock for it. A step is checked against it
// after every slice of a few items.
class StepBudget {
public:
    static constexpr std::chrono::milliseconds kStep{50};
    // Items done between two looks at the clock.
    static constexpr int kSlice = 32;

    explicit StepBudget(std::chrono::milliseconds budget = kStep)
        : until_(std::chrono::steady_clock::now() + budget) {}
    bool spent() const { return std::chrono::steady_clock::now() >= until_; }

private:
    std::chrono::steady_clock::time_point until_;
};

class RunCore {
public:
    virtual ~RunCore() = default;
    RunCore(const RunCore&) = delete;
    RunCore& operator=(const RunCore&) = delete;

    RunState state() const { return state_; }
    bool running() const { return state_ == RunState::Running; }
    // Why the last start was refused or the run failed; empty while nothing
    // refused it.
    const std::optional<Refusal>& refusal() const { return refusal_; }

    // Does one batch of at most `count` items (at least one), ending early
    // once the step's time is spent (StepBudget); true while work remains.
    // Does nothing once the run is not going.
    bool step(int count);
    // Steps until the work is done; true when the run is still going, so
    // that it can be closed.
    bool stepRest(int count = 1000);
    // The end of a run: the rest of the work, its last writes and its
    // commit. True when the run is done and written; on a failure the
    // refusal is kept and nothing more is written.
    bool finish();
    // Stops a run that is going; nothing more is written.
    void cancel();

protected:
    RunCore() = default;

    // Ends a run that is going where it is: its last writes and their
    // commit, then Done. False when it was not going or they failed it.
    bool complete();
    // Ends an earlier run (Idle) and forgets its refusal: how a start begins.
    void restart();
    // The run is going: step() does the next batch.
    void begin() { state_ = RunState::Running; }
    // Ends the run in state `s`, letting go of what it holds (release()).
    void end(RunState s);
    // Refuses the run before it starts: it ends Idle with this refusal.
    void refuse(Refusal r);
    // Ends the run as failed with this refusal.
    void failWith(Refusal r);
    void forgetRefusal() { refusal_.reset(); }

    // One batch of at most `count` items; true while work remains. A step
    // calls it once per slice (StepBudget::kSlice items at most).
    virtual bool runBatch(int count) = 0;
    // The run's last writes after its work, and their commit; false when
    // they failed the run.
    virtual bool closeRun() { return true; }
    virtual bool commitRun() { return true; }
    // After the run ended Done.
    virtual void completed() {}
    // Lets go of what the run holds: rolls back what is not yet committed,
    // closes its tables. Called by every end(); a derived run calls
    // end(state()) from its own destructor when it holds anything.
    virtual void release() {}
    // A batch threw: the run fails. The default keeps the exception's text.
    virtual void failOnException(const std::exception& e);

private:
    RunState state_ = RunState::Idle;
    std::optional<Refusal> refusal_;
};

}  // namespace qm::fw

namespace qm::fw {

// The face a run shows the window, test or command that drives it, with its
// core kept out of the run's header: its state, its refusal and its
// batches. Starting, finishing and stopping are each run's own, as is what
// it shows while it goes.
class SteppedRun {
public:
    virtual ~SteppedRun();  // the core lets go of what an unfinished run holds
    SteppedRun(const SteppedRun&) = delete;
    SteppedRun& operator=(const SteppedRun&) = delete;

    // Does up to `count` further items; true while work remains. A failure
    // keeps its refusal and returns false.
    bool step(int count) { return core_->step(count); }

    RunState state() const { return core_->state(); }
    bool running() const { return core_->running(); }
    // Why the last start was refused or the run failed: the message for the
    // window to show. Empty while nothing refused it.
    const std::optional<Refusal>& refusal() const { return core_->refusal(); }

protected:
    explicit SteppedRun(std::unique_ptr<RunCore> core) : core_(std::move(core)) {}
    RunCore& core() { return *core_; }
    const RunCore& core() const { return *core_; }

private:
    std::unique_ptr<RunCore> core_;
};

}  // namespace qm::fw
