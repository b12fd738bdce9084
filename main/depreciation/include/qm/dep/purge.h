#pragma once
// The purge of disposed assets: every asset with a disposal code whose
// disposal date is on or before the purge date is removed together with its
// depreciation, capital-allowance, contract, repair and disposal records.
// Each asset and its records are removed together (assets are committed in
// batches, an asset never split between two), so a purge that
// stops part way never leaves records of a removed asset behind, nor an asset
// without some of its records. It uses the calling thread's table objects.
#include <cstdint>
#include <memory>
#include <optional>

#include "qm/dep/run.h"

namespace qm::dep {

class PurgeRun {
public:
    PurgeRun();
    ~PurgeRun();
    PurgeRun(const PurgeRun&) = delete;
    PurgeRun& operator=(const PurgeRun&) = delete;

    int transactionTimeoutMs = 2000;

    // A blank purge date keeps its refusal and returns false.
    bool start(int32_t purgeDate);
    // Reads up to `count` further assets, purging those that qualify, in one
    // transaction (a batch); true while assets remain. A failure rolls the
    // batch back, so the asset being purged and the others of its batch stay
    // whole; it keeps its refusal and returns false. Assets purged by
    // earlier steps stay purged.
    bool step(int count);
    // Processes any assets left and ends the run.
    bool finish();
    void cancel();

    RunState state() const;
    // Why the last start() was refused or the run failed: the message for
    // the window to show. Empty while nothing refused it.
    const std::optional<Refusal>& refusal() const;
    const RunProgress& progress() const;
    int64_t assetsPurged() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace qm::dep
