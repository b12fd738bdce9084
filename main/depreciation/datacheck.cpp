/*
 * Compares the depreciation and allowance totals held on each asset with the sums of its schedule
 * records, and writes a variance row for each asset where they differ. start() opens the four
 * tables, empties the variance table and begins the walk; processBatch() then checks one asset at
 * a time, and finish() words the result. Impl holds the state that these steps share, and abort()
 * ends the walk early through the same walkDone flag that the end of the table sets.
 */
#include "qm/dep/datacheck.h"

#include "batchrun.h"
#include "qm/db/table.h"
#include "qm/dep/messages.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

namespace {

// Locks, empties and releases the table; fails at once while it is in use.
db::Status emptyTable(db::Table& t) {
    db::Status st = t.lock();
    if (!st) return st;
    st = t.empty();
    db::Status un = t.unlock();
    // The unlock is tried even when emptying failed, and the first failure is the one returned:
    // the emptying error if there is one, otherwise the result of the unlock.
    return st ? un : st;
}

// Sum over the records of one asset, reached through its asset-number key.
db::Status sumOf(db::Table& t, int key, const db::Slot& assetNo, int f1, int f2, Decimal& sum) {
    // Starts at zero with two decimals, so an asset without schedule records sums to 0.00 and is
    // still compared.
    sum = Decimal(0).round(2);
    db::Status st = t.setOrder(key);
    if (!st) return st;
    // With the range set to this asset number, the end of file below means the end of its records
    // and not of the table, which is why it is returned as success.
    t.setRange(db::Range{{assetNo}, {}, {}});
    for (;;) {
        st = t.next();
        if (st.code == db::Err::EndOfFile) return {};
        if (!st) return st;
        sum += t.rec().dec(f1);
        // A negative f2 means that there is no second field. Depreciation passes -1, while the
        // allowance adds the initial and the annual amount of each record.
        if (f2 >= 0) sum += t.rec().dec(f2);
    }
}

}  // namespace

struct DataCheckRun::Impl : detail::BatchRun {
    DataCheckProgress check;
    int timeoutMs = 1000;
    bool aborted = false, txTried = false;
    std::optional<Refusal> closing;  // the message the finished check ends with
    db::Table *asset = nullptr, *dep = nullptr, *cap = nullptr, *var = nullptr;

    bool processBatch(int count) override;
    // No rows of a failed check stay behind: they go with the rollback, or,
    // when the check ran without its transaction, with a new emptying.
    void abandon() override {
        // With an active transaction the rollback removes the rows, so nothing is emptied here.
        // var is null until start() has opened the tables.
        if (!tx.active() && var) (void)emptyTable(*var);  // the check has failed already; this is a tidy-up
    }
    Refusal failure(std::string_view file, const db::Status& st) override {
        return {std::string(msg::kDataCheckTitle), msg::dataCheckFailed(file, st), Icon::Stop};
    }
    void failOnException(const std::exception& e) override {
        fail(VAR::Table, db::fail(db::Err::InvalidValue, e.what()));
    }
    bool commitRun() override { return commit(VAR::Table); }
};

DataCheckRun::DataCheckRun() : SteppedRun(std::make_unique<Impl>()) {}
DataCheckRun::Impl& DataCheckRun::impl() { return static_cast<Impl&>(core()); }
const DataCheckRun::Impl& DataCheckRun::impl() const { return static_cast<const Impl&>(core()); }
bool DataCheckRun::aborted() const { return impl().aborted; }
const DataCheckProgress& DataCheckRun::progress() const { return impl().check; }

const std::optional<Refusal>& DataCheckRun::closingMessage() const { return impl().closing; }

// Works outside a run: it uses its own set of open tables and leaves the progress of the last
// check alone.
bool DataCheckRun::emptyVariance() {
    Impl& d = impl();
    d.forgetRefusal();
    OpenedTables opened;
    if (!opened.open({VAR::Table})) return false;
    if (db::Status st = emptyTable(fw::Access(VAR::Table).table()); !st) {
        d.refuse(msg::kDataCheckTitle, msg::varianceNotEmptied(st), Icon::Exclamation);
        return false;
    }
    return true;
}

// The old variance rows are emptied before the walk and before any transaction, so a table in use
// refuses the check before it starts.
bool DataCheckRun::start() {
    Impl& d = impl();
    d.restart();
    d.check = {};
    d.closing.reset();
    d.aborted = d.txTried = false;
    d.timeoutMs = transactionTimeoutMs;
    // Cleared before the tables are opened, so that a failed open leaves no pointer from an
    // earlier run.
    d.var = nullptr;
    if (!d.opened.open({ASS::Table, DEP::Table, CAP::Table, VAR::Table})) return false;
    d.asset = &fw::Access(ASS::Table).table();
    d.dep = &fw::Access(DEP::Table).table();
    d.cap = &fw::Access(CAP::Table).table();
    d.var = &fw::Access(VAR::Table).table();
    if (db::Status st = emptyTable(*d.var); !st) {
        d.refuse(msg::kDataCheckTitle, msg::varianceNotEmptied(st), Icon::Exclamation);
        return false;
    }
    return d.beginWalk(*d.asset, d.check.total);
}

// Returns true at the end of the table too. With a count of 10 and 3 assets left, the fourth read
// gives End, the loop stops, and runBatch() reports the end through walkDone.
bool DataCheckRun::Impl::processBatch(int count) {

    DataCheckProgress& p = check;
    for (int i = 0; i < count; ++i) {
        const Read read = readNext(*asset);
        if (read == Read::End) break;
        if (read == Read::Failed) return false;
        ++p.read;
        const db::Record& a = asset->rec();
        p.assetNo = a.text(ASS::AssetNo);
        p.registerDepreciation = a.dec(ASS::DepYtd) + a.dec(ASS::DepPrior);
        p.registerAllowance = a.dec(ASS::CAYtd) + a.dec(ASS::CAPrior);
        p.status2 = msg::kAbortHint;
        // One transaction over the schedules and the variance rows, begun
        // at the first asset; when the tables stay busy past the time-out
        // the check goes on without it.
        if (!txTried) {
            // Set whatever the outcome, so a busy table costs one time-out and not one for each
            // asset.
            txTried = true;
            (void)tx.begin({dep, cap, var}, timeoutMs);
        }
        db::Slot no;
        no.text = p.assetNo;
        if (db::Status st = sumOf(*dep, DEP::AssetNoKey, no, DEP::Amount, -1, p.scheduleDepreciation); !st) {
            fail(DEP::Table, st);
            return false;
        }
        if (db::Status st = sumOf(*cap, CAP::AssetNoKey, no, CAP::INITIAL, CAP::ANNUAL, p.scheduleAllowance); !st) {
            fail(CAP::Table, st);
            return false;
        }
        // Compared exactly, with no tolerance: 200.00 + 300.00 on the asset against 499.99 in the
        // schedule is an error. An asset with both pairs different counts once and gets one row
        // with all four figures.
        if (p.registerDepreciation != p.scheduleDepreciation || p.registerAllowance != p.scheduleAllowance) {
            ++p.errors;
            p.status1 = msg::kCheckFailed;
            db::Record& v = var->rec();
            // Cleared so that nothing of the row written before is carried over.
            v.clear();
            v.setText(VAR::AssetNo, p.assetNo);
            v.setDec(VAR::FAAccDep, p.registerDepreciation);
            v.setDec(VAR::FAAccCA, p.registerAllowance);
            v.setDec(VAR::DepAccDep, p.scheduleDepreciation);
            v.setDec(VAR::CAAccCA, p.scheduleAllowance);
            if (db::Status st = var->add(); !st) {
                fail(VAR::Table, st);
                return false;
            }
        } else {
            p.status1 = msg::kChecking;
        }
    }
    return true;
}

void DataCheckRun::abort() {
    if (!impl().running()) return;
    // The walk ends where it is; finish() keeps what was written.
    impl().aborted = true;
    // Makes runBatch() return false, as it does after the last record.
    impl().walkDone = true;
}

bool DataCheckRun::finish() {
    Impl& d = impl();
    // The closing texts are set only once the run has ended successfully; after a failure the
    // refusal kept by fail() stands instead.
    if (!d.finish()) return false;
    DataCheckProgress& p = d.check;
    p.status1 = msg::kCheckCompleted;
    p.status2 = "There are " + std::to_string(p.errors) + " errors out of " + std::to_string(p.read) + " records";
    // An abort outranks the errors found: with 2 errors in 40 records the status line gives both
    // counts, but the closing message says that the check was terminated.
    if (d.aborted)
        d.closing = Refusal{"", std::string(msg::kCheckTerminated)};
    else if (p.errors > 0)
        d.closing = Refusal{std::string(msg::kWarningTitle), std::string(msg::kErrorsFound), Icon::Exclamation};
    else
        d.closing = Refusal{"", std::string(msg::kNoErrors)};
    return true;
}

}  // namespace qm::dep
