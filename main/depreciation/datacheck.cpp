#include "qm/dep/datacheck.h"

#include "opened.h"
#include "qm/db/table.h"
#include "qm/dep/messages.h"

namespace qm::dep {

namespace {

// Locks, empties and releases the table; fails at once while it is in use.
db::Status emptyTable(db::Table& t) {
    db::Status st = t.lock();
    if (!st) return st;
    st = t.empty();
    db::Status un = t.unlock();
    return st ? un : st;
}

// Sum over the records of one asset, reached through its asset-number key.
db::Status sumOf(db::Table& t, int key, const db::Slot& assetNo, int f1, int f2, Decimal& sum) {
    sum = Decimal(0).round(2);
    db::Status st = t.setOrder(key);
    if (!st) return st;
    t.setRange(db::Range{{assetNo}, {}, {}});
    for (;;) {
        st = t.next();
        if (st.code == db::Err::EndOfFile) return {};
        if (!st) return st;
        sum += t.rec().dec(f1);
        if (f2 >= 0) sum += t.rec().dec(f2);
    }
}

}  // namespace

struct DataCheckRun::Impl {
    DataCheckProgress progress;
    bool running = false, aborted = false, walkDone = false, txTried = false;
    OpenedTables opened;
    db::Transaction tx;
    db::Table *asset = nullptr, *dep = nullptr, *cap = nullptr, *var = nullptr;

    void end() {
        if (tx.active()) tx.commit();
        opened.close();
        running = false;
    }
    void fail(std::string_view file, const db::Status& st) {
        // No rows of a failed check stay behind: they go with the rollback,
        // or, when the check ran without its transaction, with a new emptying.
        if (tx.active())
            tx.rollback();
        else if (var)
            emptyTable(*var);
        opened.close();
        running = false;
        showMessage(msg::kDataCheckTitle, msg::dataCheckFailed(file, st), Icon::Stop);
    }
};

DataCheckRun::DataCheckRun() : d_(std::make_unique<Impl>()) {}
DataCheckRun::~DataCheckRun() {
    if (d_->tx.active()) d_->tx.rollback();
}
bool DataCheckRun::running() const { return d_->running; }
bool DataCheckRun::aborted() const { return d_->aborted; }
const DataCheckProgress& DataCheckRun::progress() const { return d_->progress; }

bool DataCheckRun::emptyVariance() {
    OpenedTables opened;
    if (!opened.open({"Variance"})) return false;
    db::Status st = emptyTable(fw::Access("Variance").table());
    if (!st) {
        showMessage(msg::kDataCheckTitle, msg::varianceNotEmptied(st), Icon::Exclamation);
        return false;
    }
    return true;
}

bool DataCheckRun::start() {
    Impl& d = *d_;
    if (d.tx.active()) d.tx.rollback();
    d.opened.close();
    d.progress = {};
    d.running = d.aborted = d.walkDone = d.txTried = false;
    if (!d.opened.open({"Asset", "Depn", "CapAll", "Variance"})) return false;
    d.asset = &fw::Access("Asset").table();
    d.dep = &fw::Access("Depn").table();
    d.cap = &fw::Access("CapAll").table();
    d.var = &fw::Access("Variance").table();
    if (db::Status st = emptyTable(*d.var); !st) {
        d.opened.close();
        showMessage(msg::kDataCheckTitle, msg::varianceNotEmptied(st), Icon::Exclamation);
        return false;
    }
    d.progress.total = d.asset->records();
    if (db::Status st = d.asset->setPhysical(); !st) {
        d.fail("Asset", st);
        return false;
    }
    d.running = true;
    return true;
}

bool DataCheckRun::step(int count) {
    Impl& d = *d_;
    if (!d.running || d.aborted || d.walkDone) return false;
    static const int fAssetNo = d.asset->def().fieldIndex("ASS:AssetNo");
    static const int fDepYtd = d.asset->def().fieldIndex("ASS:DepYtd");
    static const int fDepPrior = d.asset->def().fieldIndex("ASS:DepPrior");
    static const int fCAYtd = d.asset->def().fieldIndex("ASS:CAYtd");
    static const int fCAPrior = d.asset->def().fieldIndex("ASS:CAPrior");
    static const int depKey = d.dep->keyIndex("DEP:AssetNoKey");
    static const int fDepAmount = d.dep->def().fieldIndex("DEP:Amount");
    static const int capKey = d.cap->keyIndex("CAP:AssetNoKey");
    static const int fInitial = d.cap->def().fieldIndex("CAP:INITIAL");
    static const int fAnnual = d.cap->def().fieldIndex("CAP:ANNUAL");
    const auto& vdef = d.var->def();
    static const int vAssetNo = vdef.fieldIndex("VAR:AssetNo");
    static const int vFAAccDep = vdef.fieldIndex("VAR:FAAccDep");
    static const int vFAAccCA = vdef.fieldIndex("VAR:FAAccCA");
    static const int vDepAccDep = vdef.fieldIndex("VAR:DepAccDep");
    static const int vCAAccCA = vdef.fieldIndex("VAR:CAAccCA");

    DataCheckProgress& p = d.progress;
    try {
        for (int i = 0; i < count; ++i) {
            db::Status st = d.asset->next();
            if (st.code == db::Err::EndOfFile) {
                d.walkDone = true;
                break;
            }
            if (!st) {
                d.fail("Asset", st);
                return false;
            }
            ++p.read;
            const db::Record& a = d.asset->rec();
            p.assetNo = a.text(fAssetNo);
            p.registerDepreciation = a.dec(fDepYtd) + a.dec(fDepPrior);
            p.registerAllowance = a.dec(fCAYtd) + a.dec(fCAPrior);
            p.status2 = msg::kAbortHint;
            // One transaction over the schedules and the variance rows, begun
            // at the first asset; when the tables stay busy past the time-out
            // the check goes on without it.
            if (!d.txTried) {
                d.txTried = true;
                d.tx.begin({d.dep, d.cap, d.var}, transactionTimeoutMs);
            }
            db::Slot no;
            no.text = p.assetNo;
            if (st = sumOf(*d.dep, depKey, no, fDepAmount, -1, p.scheduleDepreciation); !st) {
                d.fail("Depn", st);
                return false;
            }
            if (st = sumOf(*d.cap, capKey, no, fInitial, fAnnual, p.scheduleAllowance); !st) {
                d.fail("CapAll", st);
                return false;
            }
            if (p.registerDepreciation != p.scheduleDepreciation || p.registerAllowance != p.scheduleAllowance) {
                ++p.errors;
                p.status1 = msg::kCheckFailed;
                db::Record& v = d.var->rec();
                v.clear();
                v.setText(vAssetNo, p.assetNo);
                v.setDec(vFAAccDep, p.registerDepreciation);
                v.setDec(vFAAccCA, p.registerAllowance);
                v.setDec(vDepAccDep, p.scheduleDepreciation);
                v.setDec(vCAAccCA, p.scheduleAllowance);
                if (st = d.var->add(); !st) {
                    d.fail("Variance", st);
                    return false;
                }
            } else {
                p.status1 = msg::kChecking;
            }
        }
    } catch (const std::exception& e) {
        d.fail("Variance", db::fail(db::Err::InvalidValue, e.what()));
        return false;
    }
    return !d.walkDone;
}

void DataCheckRun::abort() {
    if (d_->running) d_->aborted = true;
}

bool DataCheckRun::finish() {
    Impl& d = *d_;
    while (step(1000)) {
    }
    if (!d.running) return false;
    if (d.tx.active()) {
        if (db::Status st = d.tx.commit(); !st) {
            d.fail("Variance", st);
            return false;
        }
    }
    d.end();
    DataCheckProgress& p = d.progress;
    p.status1 = msg::kCheckCompleted;
    p.status2 = "There are " + std::to_string(p.errors) + " errors out of " + std::to_string(p.read) + " records";
    if (d.aborted)
        showMessage("", msg::kCheckTerminated);
    else if (p.errors > 0)
        showMessage(msg::kWarningTitle, msg::kErrorsFound, Icon::Exclamation);
    else
        showMessage("", msg::kNoErrors);
    return true;
}

}  // namespace qm::dep
