#pragma once
// The year-end run: closes a financial year once all its periods are closed.
// Assets disposed of during the year are closed; every other asset's
// year-to-date depreciation and allowance move into its prior-years figures
// and the year's figures are cleared; each period's month-end date moves to
// the last day of the same month one year later and every period is open
// again.
//
// The whole run is one transaction over `Asset` and `Period`, committed by
// finish(), or nothing is written. It uses the calling thread's table objects.
#include <cstdint>
#include <memory>
#include <optional>

#include "qm/dep/run.h"

namespace qm::dep {

// The month-end date a period moves to at the year end: the last day of the
// same month one year later (31 January 2024 becomes 31 January 2025,
// 29 February 2024 becomes 28 February 2025). A blank date stays blank.
int32_t nextYearMonthEnd(int32_t monthEnd);

class YearEndRun : public BatchedRun {
public:
    YearEndRun();

    int transactionTimeoutMs = 2000;

    // A blank date, or any period not closed, keeps its refusal, writes
    // nothing and returns false. finish() moves and reopens the periods.
    bool start(int32_t yearEndDate);

private:
    struct Impl;
    Impl& impl();
    const Impl& impl() const;
};

}  // namespace qm::dep
