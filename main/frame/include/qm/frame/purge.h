#pragma once
// The logon history purge, without its window: deletes from `HistAct` every
// record of a finished logon (a logout date is stamped) whose logon date is
// on or before the purge date. Logons that have not ended are never deleted.
// The walk goes through the table in record order in batches, one batch per
// timer event of the window; each deletion is final on its own. It uses the
// calling thread's table objects.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qm/fw/process.h"

namespace qm::frame {

// The texts of the window's progress and completion lines.
struct PurgeProgress {
    std::string msgA;  // user ID of the record just deleted
    std::string msgB;  // its logon date, as the day number
    std::string msgC;  // "Process complete. Press Exit Button to proceed" at the end
    std::string msgD;  // records deleted so far (blank while none)
    std::string msgE;  // "records processed" once a record was deleted
};

class HistoryPurge {
public:
    HistoryPurge();
    ~HistoryPurge();
    HistoryPurge(const HistoryPurge&) = delete;
    HistoryPurge& operator=(const HistoryPurge&) = delete;

    // Records read per step.
    int batchSize = 25;

    // "&Post": clears the count and the lines; a blank purge date keeps its
    // refusal and returns false (nothing is read).
    bool start(int32_t purgeDate);
    // Reads and purges the next batch; true while records remain. At the end
    // the completion line is set. A failed read or deletion shows its message
    // and ends the run (the deletions before it stay).
    bool step();
    // Steps to the end.
    fw::RunState run();

    fw::RunState state() const;
    // Why the last start() was refused or the run failed: the message for the
    // window to show. Empty while nothing refused it.
    const std::optional<fw::Refusal>& refusal() const;
    int64_t deleted() const;
    const PurgeProgress& progress() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace qm::frame
