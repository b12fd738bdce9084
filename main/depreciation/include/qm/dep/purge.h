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

// Each step reads its assets, purging those that qualify, in one
// transaction (a batch): a failure rolls the batch back, so the asset being
// purged and the others of its batch stay whole, while assets purged by
// earlier steps stay purged.
class PurgeRun : public BatchedRun {
public:
    PurgeRun();

    int transactionTimeoutMs = 2000;

    // A blank purge date keeps its refusal and returns false.
    bool start(int32_t purgeDate);

    int64_t assetsPurged() const;

private:
    struct Impl;
    Impl& impl();
    const Impl& impl() const;
};

}  // namespace qm::dep
