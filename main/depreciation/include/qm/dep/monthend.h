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

class MonthEndRun : public BatchedRun {
public:
    MonthEndRun();

    // How long the run waits for the four tables when it begins.
    int transactionTimeoutMs = 2000;

    // Checks the dates and the period table and begins the run. A refusal
    // (a blank date, a month-end date missing from the period table, a period
    // already closed, an earlier period still open) or a failure keeps its
    // refusal, writes nothing and returns false. finish() posts the month
    // and closes its period.
    bool start(int32_t monthEndDate, int32_t lastYearEnd);

    // Records posted so far by this run (written only when finish() succeeds).
    int64_t depnPosted() const;
    int64_t capAllPosted() const;

private:
    struct Impl;
    Impl& impl();
    const Impl& impl() const;
};

}  // namespace qm::dep
