/*
 * Carries a run over one table: beginWalk() counts and positions it, runBatch() hands each batch
 * to the derived processBatch(), and readNext() sets walkDone at the end, which stops the batches.
 * Reading and commit errors go through fail(), which ends the run. The derived class shares the
 * progress, the open tables and the transaction with this code, and BatchedRun passes its calls on
 * to that core.
 */
#include "batchrun.h"

#include "qm/dep/messages.h"
#include "qm/dict/fields.h"

namespace qm::dep::detail {

using namespace qm::dict::fields;

// Ended here and not left to the base, whose destructor could no longer reach this class's
// release().
BatchRun::~BatchRun() { end(state()); }

void BatchRun::restart() {
    RunCore::restart();
    progress = {};
    walkDone = false;
    current.clear();
}

void BatchRun::release() {
    // Rolled back first, while the tables are still open.
    if (tx.active()) (void)tx.rollback();  // the run ends here; what ended it is already reported
    opened.close();
}

void BatchRun::fail(std::string_view file, const db::Status& st) {
    // Comes first, so that abandon() still sees whether the transaction is active.
    abandon();
    failWith(failure(st.tableOr(file), st));
}

void BatchRun::refuse(std::string_view title, std::string_view text, Icon icon) {
    RunCore::refuse(Refusal{std::string(title), std::string(text), icon});
}

bool BatchRun::beginWalk(db::Table& walk, int64_t& total) {
    total = walk.records();
    if (db::Status st = walk.setPhysical(); !st) {
        fail(walk.def().label, st);
        return false;
    }
    begin();
    return true;
}

BatchRun::Read BatchRun::readNext(db::Table& walk) {
    db::Status st = walk.next();
    // The end is tested before the general failure check, which it would otherwise fall into.
    if (st.code == db::Err::EndOfFile) {
        walkDone = true;
        return Read::End;
    }
    if (!st) {
        fail(walk.def().label, st);
        return Read::Failed;
    }
    return Read::Record;
}

void BatchRun::failOnException(const std::exception& e) {
    fail(ASS::Table, db::fail(db::Err::InvalidValue, "asset " + current + ": " + e.what()));
}

// False means stop, for a failure as well as for the end of the walk.
bool BatchRun::runBatch(int count) {
    if (walkDone) return false;
    if (!processBatch(count)) return false;
    return !walkDone;
}

bool BatchRun::commit(std::string_view file) {
    // No open transaction counts as success, since a run may go without one.
    if (!tx.active()) return true;
    if (db::Status st = tx.commit(); !st) {
        fail(file, st);
        return false;
    }
    return true;
}

void BatchRun::completed() {
    progress.status = msg::kProcessComplete;
    progress.assetNo.clear();
    progress.detail.clear();
}

}  // namespace qm::dep::detail

namespace qm::dep {

BatchedRun::BatchedRun(std::unique_ptr<detail::BatchRun> core) : SteppedRun(std::move(core)) {}
BatchedRun::~BatchedRun() = default;
// The cast holds because the constructor accepts nothing but a BatchRun.
detail::BatchRun& BatchedRun::core() { return static_cast<detail::BatchRun&>(SteppedRun::core()); }
const detail::BatchRun& BatchedRun::core() const {
    return static_cast<const detail::BatchRun&>(SteppedRun::core());
}
bool BatchedRun::finish() { return core().finish(); }
void BatchedRun::cancel() { core().cancel(); }
const RunProgress& BatchedRun::progress() const { return core().progress; }

}  // namespace qm::dep
