#include "qm/dep/purge.h"

#include "batchrun.h"
#include "qm/db/table.h"
#include "qm/dep/messages.h"
#include "qm/fixedstring.h"

namespace qm::dep {

namespace {

// The tables holding an asset's records, each reached by its asset-number key.
struct Linked {
    const char* label;
    const char* key;
    std::string_view status;
};
const Linked kLinked[] = {
    {"Depn", "DEP:AssetNoKey", msg::kDeletingDepreciation},
    {"CapAll", "CAP:AssetNoKey", msg::kDeletingAllowances},
    {"Contract", "CON:AssetNoKey", msg::kDeletingContracts},
    {"Repairs", "REP:AssetNoKey", msg::kDeletingRepairs},
};

}  // namespace

struct PurgeRun::Impl : detail::BatchRun {
    int32_t purgeDate = 0;
    int timeoutMs = 2000;
    int64_t purged = 0;
    db::Table* asset = nullptr;
    db::Table* disposal = nullptr;
    db::Table* linked[4] = {};
    int fAssetNo = 0, fDescription = 0, fDisposal = 0, fDispDate = 0, fDisAssetNo = 0;

    bool qualifies() const {
        const db::Record& r = asset->rec();
        return !r.text(fDisposal).empty() && r.num(fDispDate) <= purgeDate;
    }
    bool processBatch(int count) override;
    // `current` names the asset being purged, blank while none is.
    void showFailure(std::string_view file, const db::Status& st) override {
        showMessage(msg::kPurgeTitle, msg::purgeFailed(current, file, st), Icon::Stop);
    }
    // Removes the asset last read, with its records, in one transaction.
    // Returns the failing table's name and status on a failure.
    db::Status purgeAsset(const std::string& assetNo, int64_t position, std::string& failedFile);
};

PurgeRun::PurgeRun() : d_(std::make_unique<Impl>()) {}
PurgeRun::~PurgeRun() = default;
RunState PurgeRun::state() const { return d_->state; }
const RunProgress& PurgeRun::progress() const { return d_->progress; }
int64_t PurgeRun::assetsPurged() const { return d_->purged; }

bool PurgeRun::start(int32_t purgeDate) {
    Impl& d = *d_;
    d.restart();
    d.purged = 0;
    if (purgeDate == 0) {
        showMessage("", msg::kPurgeBlank);
        return false;
    }
    d.purgeDate = purgeDate;
    d.timeoutMs = transactionTimeoutMs;
    if (!d.opened.open({"Asset", "Depn", "CapAll", "Contract", "Repairs", "Disposal"})) return false;
    d.asset = &fw::Access("Asset").table();
    d.disposal = &fw::Access("Disposal").table();
    for (int i = 0; i < 4; ++i) d.linked[i] = &fw::Access(kLinked[i].label).table();
    const auto& def = d.asset->def();
    d.fAssetNo = def.fieldIndex("ASS:AssetNo");
    d.fDescription = def.fieldIndex("ASS:Description");
    d.fDisposal = def.fieldIndex("ASS:Disposal");
    d.fDispDate = def.fieldIndex("ASS:DispDate");
    d.fDisAssetNo = d.disposal->def().fieldIndex("DIS:AssetNo");
    return d.beginWalk(*d.asset, d.progress.total);
}

db::Status PurgeRun::Impl::purgeAsset(const std::string& assetNo, int64_t position, std::string& failedFile) {
    db::Transaction assetTx;
    failedFile = "Asset";
    db::Status st = assetTx.begin({asset, linked[0], linked[1], linked[2], linked[3], disposal}, timeoutMs);
    if (!st) return st;
    // Read again inside the transaction: another station may have changed it.
    if (st = asset->reget(position); !st) return st;
    if (!qualifies() || asset->rec().text(fAssetNo) != assetNo) return {};
    if (st = asset->erase(); !st) return st;
    for (int i = 0; i < 4; ++i) {
        db::Table& t = *linked[i];
        failedFile = kLinked[i].label;
        const int key = t.keyIndex(kLinked[i].key);
        db::Slot no;
        no.text = assetNo;
        if (st = t.setOrder(key); !st) return st;
        t.setRange(db::Range{{no}, {}, {}});
        for (;;) {
            st = t.next();
            if (st.code == db::Err::EndOfFile) break;
            if (!st) return st;
            if (st = t.erase(); !st) return st;
            progress.status = kLinked[i].status;
        }
    }
    failedFile = "Disposal";
    disposal->rec().clear();
    disposal->rec().setText(fDisAssetNo, assetNo);
    st = disposal->get(disposal->keyIndex("DIS:AssetNoKey"));
    if (st) {
        if (st = disposal->erase(); !st) return st;
        progress.status = msg::kDeletingDisposal;
    } else if (st.code != db::Err::NotFound) {
        return st;
    }
    failedFile = "Asset";
    if (st = assetTx.commit(); !st) return st;
    ++purged;
    return {};
}

bool PurgeRun::Impl::processBatch(int count) {
    for (int i = 0; i < count; ++i) {
        current.clear();
        const Read read = readNext(*asset);
        if (read == Read::End) break;
        if (read == Read::Failed) return false;
        const std::string assetNo(asset->rec().text(fAssetNo));
        const std::string description = cutToWidth(asset->rec().text(fDescription), 8);
        if (qualifies()) {
            current = assetNo;
            std::string file;
            if (db::Status st = purgeAsset(assetNo, asset->position(), file); !st) {
                fail(file, st);
                return false;
            }
        }
        ++progress.read;
        progress.assetNo = assetNo;
        progress.detail = description;
    }
    current.clear();
    return true;
}

bool PurgeRun::step(int count) { return d_->step(count); }

bool PurgeRun::finish() { return d_->finish(); }

void PurgeRun::cancel() { d_->cancel(); }

}  // namespace qm::dep
