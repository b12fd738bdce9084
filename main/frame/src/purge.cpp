#include "qm/frame/purge.h"

#include <optional>

#include "opened.h"
#include "qm/fw/runcore.h"
#include "qm/fw/view.h"
#include "qm/frame/messages.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

struct HistoryPurge::Impl : fw::RunCore {
    detail::OpenedTables opened;
    std::optional<fw::View> view;
    std::optional<fw::Process> process;
    PurgeProgress progress;
    int64_t deleted = 0;
    std::optional<db::Status> deleteFailure;  // set inside the walk, handled after its batch
    int32_t purgeDate = 0;

    ~Impl() override { end(state()); }

    bool start(int32_t date, int batchSize);
    bool runBatch(int count) override;
    void release() override {
        process.reset();
        view.reset();
        opened.close();
    }
    void failed(const db::Status& st) { failWith(fw::Access(HIS::Table).refusal(MsgId::RecordNotUpdated, st)); }
    void completed() override {
        progress.msgC = std::string(msg::kProcessComplete);
        progress.msgA.clear();
        progress.msgB.clear();
    }
};

HistoryPurge::HistoryPurge() : d_(std::make_unique<Impl>()) {}
HistoryPurge::~HistoryPurge() = default;

fw::RunState HistoryPurge::state() const { return d_->state(); }
int64_t HistoryPurge::deleted() const { return d_->deleted; }
const std::optional<fw::Refusal>& HistoryPurge::refusal() const { return d_->refusal(); }
const PurgeProgress& HistoryPurge::progress() const { return d_->progress; }

bool HistoryPurge::start(int32_t purgeDate) { return d_->start(purgeDate, batchSize); }

bool HistoryPurge::Impl::start(int32_t date, int batchSize) {
    restart();
    deleted = 0;
    deleteFailure.reset();
    progress = {};
    if (date == 0) {
        refuse(fw::Refusal{"", std::string(msg::kPurgeBlank)});
        return false;
    }
    purgeDate = date;
    if (!opened.open({HIS::Table})) {
        end(fw::RunState::Failed);
        return false;
    }
    db::Table& his = fw::Access(HIS::Table).table();
    view.emplace(his);  // record order
    process.emplace(*view);
    process->setBatchSize(batchSize);
    process->onRecord([this, &his]() {
        const db::Record& r = his.rec();
        if (r.num(HIS::LOGOUTDATE) == 0 || r.num(HIS::LogonDate) > purgeDate) return fw::RecordAction::Skip;
        const std::string user(r.text(HIS::UserID));
        const int64_t logon = r.num(HIS::LogonDate);
        if (db::Status st = his.erase(); !st) {
            deleteFailure = st;
            process->cancel();
            return fw::RecordAction::Skip;
        }
        ++deleted;
        progress.msgA = user;
        progress.msgB = std::to_string(logon);
        progress.msgD = std::to_string(deleted);
        progress.msgE = std::string(msg::kRecordsProcessed);
        return fw::RecordAction::Take;
    });
    if (db::Status st = process->start(); !st) {
        failed(st);
        return false;
    }
    begin();
    return true;
}

// One batch of the walk; the walk's own batch size holds.
bool HistoryPurge::Impl::runBatch(int) {
    fw::Process& p = *process;
    const fw::RunState s = p.step();
    if (deleteFailure) {
        failed(*deleteFailure);
        return false;
    }
    if (s == fw::RunState::Running) return true;
    if (s == fw::RunState::Done) {
        end(fw::RunState::Done);
        completed();
        return false;
    }
    failed(p.status());
    return false;
}

bool HistoryPurge::step() { return d_->step(batchSize); }

fw::RunState HistoryPurge::run() {
    d_->stepRest(batchSize);
    return d_->state();
}

}  // namespace qm::frame
