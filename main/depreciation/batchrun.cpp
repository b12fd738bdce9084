#include "batchrun.h"

#include "qm/dep/messages.h"

namespace qm::dep::detail {

BatchRun::~BatchRun() { end(state); }

void BatchRun::restart() {
    end(RunState::Idle);
    progress = {};
    walkDone = false;
    current.clear();
    refusal.reset();
}

void BatchRun::end(RunState s) {
    if (tx.active()) (void)tx.rollback();  // the run ends here; what ended it is already reported
    opened.close();
    state = s;
}

void BatchRun::fail(std::string_view file, const db::Status& st) {
    abandon();
    end(RunState::Failed);
    refusal = failure(file, st);
}

void BatchRun::refuse(std::string_view title, std::string_view text, Icon icon) {
    end(RunState::Idle);
    refusal = Refusal{std::string(title), std::string(text), icon};
}

bool BatchRun::beginWalk(db::Table& walk, int64_t& total) {
    total = walk.records();
    if (db::Status st = walk.setPhysical(); !st) {
        fail(walk.def().label, st);
        return false;
    }
    state = RunState::Running;
    return true;
}

BatchRun::Read BatchRun::readNext(db::Table& walk) {
    db::Status st = walk.next();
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

void BatchRun::failOnValue(const std::exception& e) {
    fail("Asset", db::fail(db::Err::InvalidValue, "asset " + current + ": " + e.what()));
}

bool BatchRun::step(int count) {
    if (state != RunState::Running || walkDone) return false;
    try {
        if (!processBatch(count < 1 ? 1 : count)) return false;
    } catch (const std::exception& e) {
        failOnValue(e);
        return false;
    }
    return !walkDone;
}

bool BatchRun::walkRest() {
    while (step(1000)) {
    }
    return state == RunState::Running;
}

bool BatchRun::commit(std::string_view file) {
    if (!tx.active()) return true;
    if (db::Status st = tx.commit(); !st) {
        fail(file, st);
        return false;
    }
    return true;
}

void BatchRun::complete() {
    end(RunState::Done);
    progress.status = msg::kProcessComplete;
    progress.assetNo.clear();
    progress.detail.clear();
}

bool BatchRun::finish() {
    if (!walkRest() || !closeRun() || !commit("Asset")) return false;
    complete();
    return true;
}

void BatchRun::cancel() {
    if (state == RunState::Running) end(RunState::Cancelled);
}

}  // namespace qm::dep::detail

namespace qm::dep {

BatchedRun::BatchedRun(std::unique_ptr<detail::BatchRun> core) : core_(std::move(core)) {}
BatchedRun::~BatchedRun() = default;
bool BatchedRun::step(int count) { return core_->step(count); }
bool BatchedRun::finish() { return core_->finish(); }
void BatchedRun::cancel() { core_->cancel(); }
RunState BatchedRun::state() const { return core_->state; }
const RunProgress& BatchedRun::progress() const { return core_->progress; }
const std::optional<Refusal>& BatchedRun::refusal() const { return core_->refusal; }

}  // namespace qm::dep
