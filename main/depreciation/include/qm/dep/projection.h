#pragma once
// The depreciation projection: for every open asset that is not disposed of,
// the depreciation of the financial year that the period table holds, worked
// out month by month with the month end's own rules (what the closed months
// of the year have posted, plus each open month as the month end would post
// it), written to `Forecast` with the asset's codes; the year's first and
// last day go into the company record as the next financial year
// (`COM:NEXTFYSTART`, `COM:NEXTFYEND`).
//
// The run is one transaction over `Asset`, `Period`, `Forecast` and
// `Company`: the old projection is removed and the new one written and the
// dates set together by finish(), or nothing changes. A run that fails or is
// cancelled leaves the previous projection in place.
//
// Like the month end it uses the calling thread's table objects; start(),
// then step() until it returns false showing progress(), then finish().
#include <cstdint>
#include <memory>
#include <optional>

#include "qm/dep/run.h"

namespace qm::dep {

inline constexpr std::string_view kProjectionTitle = "Depreciation Projection";

class ProjectionRun : public BatchedRun {
public:
    ProjectionRun();

    // How long the run waits for its tables when it begins.
    int transactionTimeoutMs = 10000;

    // Reads the period table and begins the run. Refused (nothing written)
    // when the period table is empty or every period of the year is closed
    // (the year end comes first); a failure keeps its refusal. finish()
    // projects the rest, sets the company's dates and commits.
    bool start();

    // The year projected (valid once start() has succeeded).
    int32_t yearStart() const;
    int32_t yearEnd() const;
    // `Forecast` records written by this run.
    int64_t written() const;

private:
    struct Impl;
    Impl& impl();
    const Impl& impl() const;
};

}  // namespace qm::dep
