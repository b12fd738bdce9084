#pragma once
// The state of a long run that works in batches: a process over a view, a
// period run, the history computation, a purge, a report run.

namespace qm::fw {

enum class RunState {
    Idle,       // not started, or refused before it started
    Running,    // started; the next step does the next batch
    Done,       // reached its end (or was stopped there by its callback) and is written
    Failed,     // stopped by an error
    Cancelled,  // stopped by the caller
};

}  // namespace qm::fw
