#pragma once
// The data integrity check: for every asset, the accumulated depreciation
// and allowance on the asset record (year to date plus prior years) are
// compared, to the cent, with the sums of the asset's `Depn` and `CapAll`
// records; each asset where either differs gets one `Variance` row.
//
// `Variance` holds only the latest check's result: it is emptied before each
// check, and a check whose emptying fails is not run (the failure is shown),
// so old rows never mix into a new result. It uses the calling thread's table
// objects and shows nothing: its refusals and closing message are values for
// the window to show.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qm/decimal.h"
#include "qm/dep/run.h"

namespace qm::dep {

struct DataCheckProgress {
    std::string assetNo;  // the asset being checked
    Decimal registerDepreciation, registerAllowance;
    Decimal scheduleDepreciation, scheduleAllowance;
    int64_t read = 0;    // assets read
    int64_t errors = 0;  // assets with a difference
    int64_t total = 0;   // assets when the check started
    std::string status1, status2;
};

class DataCheckRun : public fw::SteppedRun {
public:
    DataCheckRun();

    // Empties `Variance` (also done when the check window opens). A failure,
    // such as another station using the table, gives false and refusal().
    bool emptyVariance();

    // How long the check waits for `Depn`, `CapAll` and `Variance` at its
    // first asset; past it the rows are written without the transaction.
    int transactionTimeoutMs = 1000;

    // Empties `Variance` and begins the walk; false (with its message) when
    // the table cannot be emptied or a table cannot be opened.
    bool start();
    // The user's abort: the walk ends; the rows written so far are kept.
    void abort();
    // Checks any assets left (unless aborted) and commits the rows. False
    // when the check failed (see refusal()).
    bool finish();
    // The message a finished check ends with: terminated by the user, errors
    // found, or none found. Empty until finish() succeeded.
    const std::optional<Refusal>& closingMessage() const;

    bool aborted() const;
    const DataCheckProgress& progress() const;

private:
    struct Impl;
    Impl& impl();
    const Impl& impl() const;
};

}  // namespace qm::dep
