#pragma once
// The state of a long run that works in batches: a process over a view, a
// period run, the history computation, a purge, a report run; and what
// refused or stopped a run.
#include <optional>
#include <string>

#include "qm/errors.h"

namespace qm::fw {

enum class RunState {
    Idle,       // not started, or refused before it started
    Running,    // started; the next step does the next batch
    Done,       // reached its end (or was stopped there by its callback) and is written
    Failed,     // stopped by an error
    Cancelled,  // stopped by the caller
};

// What refused a run or stopped it: the message its window shows. A run
// shows nothing itself, so that a window, a test or a command can drive it.
struct Refusal {
    std::string title;  // "" for the program's own title
    std::string text;
    Icon icon = Icon::None;
    // Set when the refusal is one of the standard file messages (a duplicate
    // key, a record not written): it is shown from the message table with
    // these values, as the file manager shows it.
    std::optional<MsgId> fileMessage{};
    MsgValues values{};
};

// Shows a refusal as a message box.
inline void show(const Refusal& r) {
    if (r.fileMessage)
        (void)AppErrors().Throw(*r.fileMessage, r.values);  // the message is the whole outcome here
    else
        showMessage(r.title, r.text, r.icon);
}

}  // namespace qm::fw
