#pragma once
// The allowance-totals table `AssetCA`: for every asset, the initial
// allowance booked in the current financial year (the sum of `CAP:INITIAL`
// over its allowance records dated on or after the year's first day and
// after the asset's last year end) and the date of the last of them. The
// capital-allowance schedules read it; this rebuild is what writes it.
//
// The rebuild empties and refills the table inside one write transaction
// over `AssetCA`, `CapAll` and `Asset`: a rebuild that fails or is stopped
// leaves the previous table as it was, and a second rebuild started meanwhile
// (in this program or another) waits for the first to end. Allowance records
// whose asset no longer exists are passed over.
//
// It works on the calling thread's table objects: start(), step() until it
// returns false (the window shows counter() between batches), finish().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qm/fw/runstate.h"

namespace qm::ca {

using fw::RunState;

// The texts of the rebuild's window.
inline constexpr std::string_view kRebuildTitle = "Update Capital Allowance Data";
inline constexpr std::string_view kRecordsProcessed = "Number of records processed : ";
inline constexpr std::string_view kAbortHint = "Process Ctrl-Delete Key to abort.";
inline constexpr std::string_view kInProgress = "File update in progress...";
inline constexpr std::string_view kAborted = "Process aborted.  Close window to proceed";
inline constexpr std::string_view kComplete = "Process complete. Close window to proceed";

class AllowanceTotalsRebuild {
public:
    AllowanceTotalsRebuild();
    ~AllowanceTotalsRebuild();  // an unfinished rebuild is rolled back
    AllowanceTotalsRebuild(const AllowanceTotalsRebuild&) = delete;
    AllowanceTotalsRebuild& operator=(const AllowanceTotalsRebuild&) = delete;

    // How long the rebuild waits for another rebuild (or any other writer of
    // its tables) to end before it gives up.
    int transactionTimeoutMs = 60000;

    // Opens the tables, waits for the write lock and empties the table (not
    // yet committed). `fyStart` is the first day of the current financial
    // year. False on a failure, with failure() set and nothing changed.
    bool start(int32_t fyStart);
    // Reads up to `count` further allowance records; true while some remain.
    bool step(int count);
    // Reads the rest and commits the new table. True when it is written.
    bool finish();
    // Stops the rebuild: nothing is written, the previous table stays.
    void cancel();

    RunState state() const;
    // Allowance records read so far, also those that did not count.
    int64_t counter() const;
    // `AssetCA` records written and allowance records passed over because
    // their asset is missing.
    int64_t written() const;
    int64_t withoutAsset() const;
    // Why the rebuild failed: the text of the message to show.
    const std::optional<std::string>& failure() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace qm::ca
