#pragma once
// The month-end run: closes one financial month. It checks the period table,
// walks every asset, posts the month's depreciation (`Depn`) and capital
// allowance (`CapAll`) records of each asset that takes part, brings the
// asset's month and year-to-date figures up to date and closes the period.
//
// The whole run is one transaction over `Asset`, `Depn`, `CapAll` and
// `Period`: every posting, every asset update and the period close are
// committed together by finish(), or nothing is written. A run that fails,
// is cancelled or is interrupted leaves the tables as they were, so running
// the month again posts each asset exactly once.
//
// The run uses the calling thread's table objects (fw::currentTables()). A run
// window drives it: start(), then step() until it returns false, showing
// progress() between batches, then finish().
#include <cstdint>
#include <memory>
#include <optional>

#include "qm/dep/run.h"

namespace qm::dep {

class MonthEndRun {
public:
    MonthEndRun();
    ~MonthEndRun();  // an unfinished run is rolled back
    MonthEndRun(const MonthEndRun&) = delete;
    MonthEndRun& operator=(const MonthEndRun&) = delete;

    // How long the run waits for the four tables when it begins.
    int transactionTimeoutMs = 2000;

    // Checks the dates and the period table and begins the run. A refusal
    // (a blank date, a month-end date missing from the period table, a period
    // already closed, an earlier period still open) or a failure shows its
    // message, writes nothing and returns false.
    bool start(int32_t monthEndDate, int32_t lastYearEnd);
    // Processes up to `count` further assets; true while assets remain. A
    // failure keeps its refusal, rolls everything back and returns false.
    bool step(int count);
    // Processes any assets left, closes the period and commits. True when the
    // month is posted and closed; on a failure the refusal is kept and
    // nothing is written.
    bool finish();
    // Stops the run; nothing is written.
    void cancel();

    RunState state() const;
    // Why the last start() was refused or the run failed: the message for
    // the window to show. Empty while nothing refused it.
    const std::optional<Refusal>& refusal() const;
    const RunProgress& progress() const;
    // Records posted so far by this run (written only when finish() succeeds).
    int64_t depnPosted() const;
    int64_t capAllPosted() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace qm::dep
