#pragma once
// What the period-processing runs have in common: their state and the
// progress a run window shows while it drives a run in batches.
//
// A run works on the table objects of the thread that starts it and must be
// destroyed on that thread before those objects are torn down.
#include <cstdint>
#include <string>

namespace qm::dep {

enum class RunState {
    Idle,       // not started, or refused by its checks
    Running,    // started; step() processes the next batch
    Done,       // completed and written
    Failed,     // stopped by an error; the message was shown
    Cancelled,  // stopped by the caller
};

struct RunProgress {
    int64_t read = 0;     // asset records read so far
    int64_t total = 0;    // asset records when the run started
    std::string assetNo;  // the asset being processed
    std::string detail;   // second display: the asset's SLMonth (month end) or
                          // the first 8 characters of its description
    std::string status;   // the status line
};

}  // namespace qm::dep
