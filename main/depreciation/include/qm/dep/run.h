#pragma once
// What the period-processing runs have in common: their state and the
// progress a run window shows while it drives a run in batches.
//
// A run works on the table objects of the thread that starts it and must be
// destroyed on that thread before those objects are torn down.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qm/errors.h"
#include "qm/fw/runcore.h"
#include "qm/fw/runstate.h"

namespace qm::dep {

using fw::RunState;

using fw::Refusal;
using fw::show;

struct RunProgress {
    int64_t read = 0;     // asset records read so far
    int64_t total = 0;    // asset records when the run started
    std::string assetNo;  // the asset being processed
    std::string detail;   // second display: the asset's SLMonth (month end) or
                          // the first 8 characters of its description
    std::string status;   // the status line
};

namespace detail {
class BatchRun;
}

// What every period run offers the window that drives it: a run is started
// by its own start(), then stepped in batches and finished, or cancelled.
class BatchedRun : public fw::SteppedRun {
public:
    ~BatchedRun() override;  // an unfinished run is rolled back

    // Processes any assets left, then the run's last writes, and commits.
    // True when the run is written; on a failure the refusal is kept and
    // nothing more is written.
    bool finish();
    // Stops the run; nothing more is written.
    void cancel();

    const RunProgress& progress() const;

protected:
    explicit BatchedRun(std::unique_ptr<detail::BatchRun> core);
    detail::BatchRun& core();
    const detail::BatchRun& core() const;
};

}  // namespace qm::dep
