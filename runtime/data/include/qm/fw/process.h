#pragma once
// The process walk: goes through a view in batches, one batch per timer tick
// of the window that shows its progress, so that every window stays live
// during a long walk. It estimates how far it has come, can be cancelled
// between batches, and hands each record to a callback that may skip it or
// end the walk.
#include <cstdint>
#include <functional>

#include "qm/db/status.h"
#include "qm/fw/runcore.h"
#include "qm/fw/view.h"

namespace qm::fw {

// What the per-record callback makes of a record.
enum class RecordAction {
    Take,  // processed: counts in taken()
    Skip,  // passed over: does not count as processed
    Stop,  // ends the walk here (completed); the record is not counted
};


class Process : private RunCore {
public:
    // Walks `view` from its top. The view is set to leave out records added
    // while the walk runs.
    explicit Process(View& view);

    // Records read per step (at least 1).
    void setBatchSize(int n) { batch_ = n < 1 ? 1 : n; }
    int batchSize() const { return batch_; }
    // Called with each record of the view in the buffers.
    void onRecord(std::function<RecordAction()> f) { take_ = std::move(f); }

    // Prepares the walk and its progress estimate.
    db::Status start();
    // Reads up to batchSize() records; returns the state afterwards. A
    // callback that throws fails the walk (status() holds what it threw).
    RunState step();
    // Runs step() until the walk ends (for walks without a window).
    RunState run();
    // Ends the walk before its next record.
    void cancel();

    using RunCore::running;
    using RunCore::state;
    const db::Status& status() const { return status_; }
    // Progress 0..100: never decreases; 100 only once the walk is complete.
    int percent() const { return percent_; }
    // Whether the estimate follows the order's values (else it counts
    // records read against the table's records).
    bool byValue() const { return byValue_; }
    int64_t read() const { return read_; }
    int64_t taken() const { return taken_; }

private:
    bool runBatch(int count) override;
    void failOnException(const std::exception& e) override;
    void estimate();
    void close(RunState s);

    View& view_;
    int batch_ = 25;
    std::function<RecordAction()> take_;
    db::Status status_;
    int percent_ = 0;
    bool byValue_ = false;
    KeyScale scale_;
    int valueField_ = -1;
    int64_t total_ = 0;
    int64_t read_ = 0, taken_ = 0;
};

}  // namespace qm::fw
