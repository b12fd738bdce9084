/*
 * Rebuilds the AssetCA table from the CapAll records of the financial year, one total of
 * CAP::INITIAL per asset, inside a single transaction. A run goes start, then step as often as the
 * caller likes, then finish, which reads whatever is left and commits. Records come in asset
 * order, so step holds only one asset's sum, and takeAsset and flush write it out when the number
 * changes. Failure, cancel and destruction pass through Impl::end, which rolls back and so keeps
 * the old table.
 */
#include "qm/ca/totals.h"

#include <exception>

#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/dict/fields.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/runcore.h"

namespace qm::ca {

using namespace qm::dict::fields;

namespace {

std::string failedWith(std::string_view file, std::string_view why) {
    return "The capital allowance data could not be updated: an error (" + std::string(why) +
           ") was experienced with the " + std::string(file) + " file.||The previous data has been kept. |";
}

}  // namespace

struct AllowanceTotalsRebuild::Impl {
    RunState state = RunState::Idle;
    fw::OpenedTables opened;
    db::Transaction tx;
    db::Table* aca = nullptr;
    db::Table* cap = nullptr;
    db::Table* asset = nullptr;
    int32_t fyStart = 0;
    int64_t counter = 0, written = 0, withoutAsset = 0;
    std::optional<std::string> failure;

    // The asset in hand: its number, whether it exists, its last year end,
    // and what of it counts so far.
    std::string inHand;
    bool inHandExists = false;
    int64_t yearEnd = 0;
    bool counted = false;
    Decimal total;
    int64_t lastDate = 0;

    // Rolls back before closing the tables. After a commit the transaction is no longer active, so
    // finish can use the same way out without undoing its work.
    void end(RunState s) {
        if (tx.active()) (void)tx.rollback();
        opened.close();
        state = s;
    }
    void fail(std::string_view file, std::string_view why) {
        end(RunState::Failed);
        failure = failedWith(file, why);
    }
    bool takeAsset(std::string_view no);
    bool flush();
    bool step(int count);
};

AllowanceTotalsRebuild::AllowanceTotalsRebuild() : d_(std::make_unique<Impl>()) {}
AllowanceTotalsRebuild::~AllowanceTotalsRebuild() { d_->end(d_->state); }
RunState AllowanceTotalsRebuild::state() const { return d_->state; }
int64_t AllowanceTotalsRebuild::counter() const { return d_->counter; }
int64_t AllowanceTotalsRebuild::written() const { return d_->written; }
int64_t AllowanceTotalsRebuild::withoutAsset() const { return d_->withoutAsset; }
const std::optional<std::string>& AllowanceTotalsRebuild::failure() const { return d_->failure; }

bool AllowanceTotalsRebuild::start(int32_t fyStart) {
    Impl& d = *d_;
    d.end(RunState::Idle);
    d.failure.reset();
    d.counter = d.written = d.withoutAsset = 0;
    d.inHand.clear();
    d.inHandExists = d.counted = false;
    d.total = Decimal();
    d.fyStart = fyStart;
    if (!d.opened.open({ASS::Table, CAP::Table, ACA::Table})) {
        d.end(RunState::Failed);
        d.failure = failedWith("Asset, CapAll or AssetCA", "the files could not be opened");
        return false;
    }
    d.aca = &fw::Access(ACA::Table).table();
    d.cap = &fw::Access(CAP::Table).table();
    d.asset = &fw::Access(ASS::Table).table();
    if (db::Status st = d.tx.begin({d.aca, d.cap, d.asset}, transactionTimeoutMs); !st) {
        d.fail(st.tableOr(ACA::Table), st.text);
        return false;
    }
    // The empty bound takes in the whole table, so an asset with no entry this year loses its old
    // total. The erase is part of the transaction and is undone if the run does not reach its
    // commit.
    if (db::Status st = d.aca->eraseRange(ACA::AssetNoKey, {}); !st) {
        d.fail(ACA::Table, st.text);
        return false;
    }
    if (db::Status st = d.cap->setOrder(CAP::AssetNoKey); !st) {
        d.fail(CAP::Table, st.text);
        return false;
    }
    d.state = RunState::Running;
    return true;
}

// The asset of the allowance records that follow.
bool AllowanceTotalsRebuild::Impl::takeAsset(std::string_view no) {
    // flush writes under inHand, so it must run before the new number replaces it.
    if (!flush()) return false;
    inHand = no;
    asset->rec().clear();
    asset->rec().setText(ASS::AssetNo, no);
    db::Status st = asset->get(ASS::AssetNoKey);
    // A missing asset is no failure: inHand keeps its number, so its further records are counted
    // in withoutAsset with no new lookup.
    if (st.code == db::Err::NotFound) {
        inHandExists = false;
        return true;
    }
    if (!st) {
        fail(ASS::Table, st.text);
        return false;
    }
    inHandExists = true;
    yearEnd = asset->rec().num(ASS::YearEnd);
    return true;
}

// The record of the asset in hand, when any of its allowance records counted.
bool AllowanceTotalsRebuild::Impl::flush() {
    if (!counted) return true;
    // Cleared first so that the sum is written once and the next counted record starts a new one.
    counted = false;
    db::Record& r = aca->rec();
    r.clear();
    r.setText(ACA::ASSETNO, inHand);
    r.setNum(ACA::DATE, lastDate);
    // setDec throws when the sum is too large: 15.00 plus twice 9999999999999.00 gives
    // 20000000000013.00, which DECIMAL(15,2) cannot hold. The exception becomes an ordinary
    // failure with a rollback.
    try {
        r.setDec(ACA::YTDIA, total);
    } catch (const std::exception& e) {
        fail(ACA::Table, "the initial allowance of asset " + inHand + " does not fit: " + e.what());
        return false;
    }
    if (db::Status st = aca->add(); !st) {
        fail(ACA::Table, st.text);
        return false;
    }
    ++written;
    return true;
}

// False means end of file, failure or no run; the state tells them apart, being still Running at
// the end of file. True can come before count records are read, when the time budget is spent.
bool AllowanceTotalsRebuild::Impl::step(int count) {
    if (state != RunState::Running) return false;
    const db::Record& c = cap->rec();
    const fw::StepBudget budget;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && i % fw::StepBudget::kSlice == 0 && budget.spent()) return true;
        db::Status st = cap->next();
        if (st.code == db::Err::EndOfFile) return false;
        if (!st) {
            fail(CAP::Table, st.text);
            return false;
        }
        ++counter;
        const int64_t date = c.num(CAP::DATE);
        if (date < fyStart) continue;
        const std::string_view no = c.text(CAP::AssetNo);
        if (no != inHand && !takeAsset(no)) return false;
        if (!inHandExists) {
            ++withoutAsset;
            continue;
        }
        // With the year starting on 1 January and a last year end of 31 January, an entry of 31
        // January is skipped and one of 1 February counts.
        if (date <= yearEnd) continue;
        total = counted ? total + c.dec(CAP::INITIAL) : c.dec(CAP::INITIAL);
        lastDate = date;
        counted = true;
    }
    return true;
}

bool AllowanceTotalsRebuild::step(int count) { return d_->step(count < 1 ? 1 : count); }

bool AllowanceTotalsRebuild::finish() {
    Impl& d = *d_;
    while (d.step(5000)) {
    }
    // The last asset has no successor to trigger its flush, so its total is written here.
    if (d.state != RunState::Running || !d.flush()) return false;
    if (db::Status st = d.tx.commit(); !st) {
        d.fail(st.tableOr(ACA::Table), st.text);
        return false;
    }
    d.end(RunState::Done);
    return true;
}

void AllowanceTotalsRebuild::cancel() {
    if (d_->state == RunState::Running) d_->end(RunState::Cancelled);
}

}  // namespace qm::ca
