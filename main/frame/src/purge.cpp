#include "qm/frame/purge.h"

#include <optional>

#include "opened.h"
#include "qm/fw/view.h"
#include "qm/frame/messages.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

struct HistoryPurge::Impl {
    detail::OpenedTables opened;
    std::optional<fw::View> view;
    std::optional<fw::Process> process;
    fw::RunState state = fw::RunState::Idle;
    PurgeProgress progress;
    int64_t deleted = 0;
    std::optional<db::Status> deleteFailure;  // set inside the walk, handled after its batch
    int32_t purgeDate = 0;
    std::optional<fw::Refusal> refusal;

    void end(fw::RunState s) {
        process.reset();
        view.reset();
        opened.close();
        state = s;
    }
    void failed(const db::Status& st) {
        refusal = fw::Access("HistAct").refusal(MsgId::RecordNotUpdated, st);
        end(fw::RunState::Failed);
    }
    void completed() {
        progress.msgC = std::string(msg::kProcessComplete);
        progress.msgA.clear();
        progress.msgB.clear();
        end(fw::RunState::Done);
    }
};

HistoryPurge::HistoryPurge() : d_(std::make_unique<Impl>()) {}
HistoryPurge::~HistoryPurge() { d_->end(d_->state); }

fw::RunState HistoryPurge::state() const { return d_->state; }
int64_t HistoryPurge::deleted() const { return d_->deleted; }
const std::optional<fw::Refusal>& HistoryPurge::refusal() const { return d_->refusal; }
const PurgeProgress& HistoryPurge::progress() const { return d_->progress; }

bool HistoryPurge::start(int32_t purgeDate) {
    Impl& d = *d_;
    d.end(fw::RunState::Idle);
    d.deleted = 0;
    d.deleteFailure.reset();
    d.progress = {};
    d.refusal.reset();
    if (purgeDate == 0) {
        d.refusal = fw::Refusal{"", std::string(msg::kPurgeBlank)};
        return false;
    }
    d.purgeDate = purgeDate;
    if (!d.opened.open({"HistAct"})) {
        d.state = fw::RunState::Failed;
        return false;
    }
    db::Table& his = fw::Access("HistAct").table();
    d.view.emplace(his);  // record order
    d.process.emplace(*d.view);
    d.process->setBatchSize(batchSize);
    d.process->onRecord([&d, &his]() {
        const db::Record& r = his.rec();
        if (r.num(HIS::LOGOUTDATE) == 0 || r.num(HIS::LogonDate) > d.purgeDate) return fw::RecordAction::Skip;
        const std::string user(r.text(HIS::UserID));
        const int64_t logon = r.num(HIS::LogonDate);
        if (db::Status st = his.erase(); !st) {
            d.deleteFailure = st;
            d.process->cancel();
            return fw::RecordAction::Skip;
        }
        ++d.deleted;
        d.progress.msgA = user;
        d.progress.msgB = std::to_string(logon);
        d.progress.msgD = std::to_string(d.deleted);
        d.progress.msgE = std::string(msg::kRecordsProcessed);
        return fw::RecordAction::Take;
    });
    if (db::Status st = d.process->start(); !st) {
        d.failed(st);
        return false;
    }
    d.state = fw::RunState::Running;
    return true;
}

bool HistoryPurge::step() {
    Impl& d = *d_;
    if (d.state != fw::RunState::Running) return false;
    fw::Process& p = *d.process;
    const fw::RunState s = p.step();
    if (d.deleteFailure) {
        d.failed(*d.deleteFailure);
        return false;
    }
    if (s == fw::RunState::Running) return true;
    if (s == fw::RunState::Done) {
        d.completed();
        return false;
    }
    d.failed(p.status());
    return false;
}

fw::RunState HistoryPurge::run() {
    while (step()) {
    }
    return d_->state;
}

}  // namespace qm::frame
