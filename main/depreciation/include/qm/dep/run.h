#pragma once
// What the period-processing runs have in common: their state and the
// progress a run window shows while it drives a run in batches.
//
// A run works on the table objects of the thread that starts it and must be
// destroyed on that thread before those objects are torn down.
#include <cstdint>
#include <string>

#include "qm/errors.h"
#include "qm/fw/runstate.h"

namespace qm::dep {

using fw::RunState;

// What refused a run or stopped it: the message its window shows. A run
// shows nothing itself, so that a window, a test or a command can drive it.
struct Refusal {
    std::string title;  // "" for the program's own title
    std::string text;
    Icon icon = Icon::None;
};

// Shows a refusal as a message box.
inline void show(const Refusal& r) { showMessage(r.title, r.text, r.icon); }

struct RunProgress {
    int64_t read = 0;     // asset records read so far
    int64_t total = 0;    // asset records when the run started
    std::string assetNo;  // the asset being processed
    std::string detail;   // second display: the asset's SLMonth (month end) or
                          // the first 8 characters of its description
    std::string status;   // the status line
};

}  // namespace qm::dep
