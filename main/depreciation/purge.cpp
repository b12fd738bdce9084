#include "qm/dep/purge.h"

#include "batchrun.h"
#include "qm/db/table.h"
#include "qm/dep/messages.h"
#include "qm/fixedstring.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

namespace {

// The tables holding an asset's records, each reached by its asset-number key.
struct Linked {
    std::string_view label;
    int key;  // its asset-number key
    std::string_view status;
};
const Linked kLinked[] = {
    {DEP::Table, DEP::AssetNoKey, msg::kDeletingDepreciation},
    {CAP::Table, CAP::AssetNoKey, msg::kDeletingAllowances},
    {CON::Table, CON::AssetNoKey, msg::kDeletingContracts},
    {REP::Table, REP::AssetNoKey, msg::kDeletingRepairs},
};

}  // namespace

struct PurgeRun::Impl : detail::BatchRun {
    int32_t purgeDate = 0;
    int timeoutMs = 2000;
    int64_t purged = 0;
    int64_t purgedInBatch = 0;  // purged by the open batch, not yet committed
    db::Table* asset = nullptr;
    db::Table* disposal = nullptr;
    db::Table* linked[4] = {};

    bool qualifies() const {
        const db::Record& r = asset->rec();
        return !r.text(ASS::Disposal).empty() && r.num(ASS::DispDate) <= purgeDate;
    }
    bool processBatch(int count) override;
    // `current` names the asset being purged, blank while none is.
    Refusal failure(std::string_view file, const db::Status& st) override {
        return {std::string(msg::kPurgeTitle), msg::purgeFailed(current, file, st), Icon::Stop};
    }
    // Removes the asset at `position`, with its records, inside the batch's
    // transaction. Returns the failing table's name and status on a failure.
    db::Status purgeAsset(const std::string& assetNo, int64_t position, std::string& failedFile);
    // Commits the batch's transaction, when one is open. A failed commit
    // leaves every asset of the batch in place.
    db::Status commitBatch();
    // Stops the run on a failure: the batch is rolled back, so every asset
    // of it stays with all its records; earlier batches stay purged.
    bool stop(std::string_view file, const db::Status& st) {
        purgedInBatch = 0;
        fail(file, st);
        return false;
    }
};

PurgeRun::PurgeRun() : BatchedRun(std::make_unique<Impl>()) {}
PurgeRun::Impl& PurgeRun::impl() { return static_cast<Impl&>(core()); }
const PurgeRun::Impl& PurgeRun::impl() const { return static_cast<const Impl&>(core()); }
int64_t PurgeRun::assetsPurged() const { return impl().purged; }

bool PurgeRun::start(int32_t purgeDate) {
    Impl& d = impl();
    d.restart();
    d.purged = d.purgedInBatch = 0;
    if (purgeDate == 0) {
        d.refuse("", msg::kPurgeBlank);
        return false;
    }
    d.purgeDate = purgeDate;
    d.timeoutMs = transactionTimeoutMs;
    if (!d.opened.open({ASS::Table, DEP::Table, CAP::Table, CON::Table, REP::Table, DIS::Table})) return false;
    d.asset = &fw::Access(ASS::Table).table();
    d.disposal = &fw::Access(DIS::Table).table();
    for (int i = 0; i < 4; ++i) d.linked[i] = &fw::Access(kLinked[i].label).table();
    return d.beginWalk(*d.asset, d.progress.total);
}

db::Status PurgeRun::Impl::purgeAsset(const std::string& assetNo, int64_t position, std::string& failedFile) {
    failedFile = ASS::Table;
    // Read again inside the transaction: another station may have changed
    // it since the walk read it.
    db::Status st = asset->reget(position);
    if (!st) return st;
    if (!qualifies() || asset->rec().text(ASS::AssetNo) != assetNo) return {};
    if (st = asset->erase(); !st) return st;
    db::Slot no;
    no.text = assetNo;
    const db::Range range{{no}, {}, {}};
    for (int i = 0; i < 4; ++i) {
        db::Table& t = *linked[i];
        failedFile = kLinked[i].label;
        int64_t erased = 0;
        if (st = t.eraseRange(kLinked[i].key, range, &erased); !st) return st;
        if (erased > 0) progress.status = kLinked[i].status;
    }
    failedFile = DIS::Table;
    int64_t erased = 0;
    if (st = disposal->eraseRange(DIS::AssetNoKey, range, &erased); !st) return st;
    if (erased > 0) progress.status = msg::kDeletingDisposal;
    ++purgedInBatch;
    return {};
}

db::Status PurgeRun::Impl::commitBatch() {
    if (!tx.active()) return {};
    const int64_t n = purgedInBatch;
    purgedInBatch = 0;
    db::Status st = tx.commit();
    if (st) purged += n;
    return st;
}

// Assets are purged in batches: one transaction per batch, begun at the
// batch's first asset to purge and committed at its end, so that an asset
// goes with all its records or stays with all of them. No transaction is
// held between batches.
bool PurgeRun::Impl::processBatch(int count) {
    for (int i = 0; i < count; ++i) {
        current.clear();
        db::Status st = asset->next();
        if (st.code == db::Err::EndOfFile) {
            walkDone = true;
            break;
        }
        if (!st) return stop(asset->def().label, st);
        const std::string assetNo(asset->rec().text(ASS::AssetNo));
        const std::string description = cutToWidth(asset->rec().text(ASS::Description), 8);
        if (qualifies()) {
            current = assetNo;
            const int64_t position = asset->position();
            if (!tx.active()) {
                st = tx.begin({asset, linked[0], linked[1], linked[2], linked[3], disposal}, timeoutMs);
                if (!st) return stop(ASS::Table, st);
            }
            std::string file;
            if (st = purgeAsset(assetNo, position, file); !st) return stop(file, st);
        }
        ++progress.read;
        progress.assetNo = assetNo;
        progress.detail = description;
    }
    current.clear();
    if (db::Status st = commitBatch(); !st) return stop(ASS::Table, st);
    return true;
}

}  // namespace qm::dep
