#include "qm/fw/process.h"

#include <algorithm>
#include <cmath>

namespace qm::fw {

using db::Err;
using db::Status;

Process::Process(View& view) : view_(view) {}

Status Process::start() {
    restart();
    read_ = taken_ = 0;
    percent_ = 0;
    status_ = {};
    byValue_ = false;
    scale_ = {};
    valueField_ = -1;
    // Key order: progress follows the free component's value between the
    // first and the last record of the range. A sort of fields, or a range
    // that spreads nothing, counts records instead.
    if (view_.key() >= 0 && view_.freeField() >= 0) {
        db::Slot first, last;
        Status st = view_.bounds(first, last);
        if (!st && st.code != Err::EndOfFile) {
            status_ = st;
            end(RunState::Failed);
            return st;
        }
        if (st) {
            const auto& part = view_.order()[view_.freeComponent()];
            valueField_ = part.field;
            scale_ = KeyScale(view_.primary().def().fields[valueField_], part.nocase, first, last);
            byValue_ = scale_.usable();
        }
    }
    if (!byValue_) total_ = view_.records();
    view_.setIgnoreAdded(true);
    Status st = view_.top();
    if (!st) {
        status_ = st;
        end(RunState::Failed);
        return st;
    }
    begin();
    return {};
}

void Process::estimate() {
    double f;
    if (byValue_)
        f = scale_.fraction(view_.primary().rec().slots()[valueField_]);
    else
        f = total_ > 0 ? double(read_) / double(total_) : 0;
    // Below 100 while running: 100 means done.
    int p = std::clamp(int(std::floor(f * 100)), 0, 99);
    percent_ = std::max(percent_, p);
}

void Process::close(RunState s) {
    end(s);
    if (s == RunState::Done) percent_ = 100;
}

bool Process::runBatch(int count) {
    for (int i = 0; i < count; ++i) {
        Status st = view_.next();
        if (st.code == Err::EndOfFile) {
            close(RunState::Done);
            return false;
        }
        if (!st) {
            status_ = st;
            close(RunState::Failed);
            return false;
        }
        ++read_;
        estimate();
        RecordAction a = take_ ? take_() : RecordAction::Take;
        if (a == RecordAction::Stop) {
            close(RunState::Done);
            return false;
        }
        if (a == RecordAction::Take) ++taken_;
        // The callback may have cancelled (a button handled inside it).
        if (!running()) return false;
    }
    return true;
}

void Process::failOnException(const std::exception& e) {
    status_ = db::fail(Err::InvalidValue, e.what());
    close(RunState::Failed);
}

RunState Process::step() {
    RunCore::step(batch_);
    return state();
}

RunState Process::run() {
    stepRest(batch_);
    return state();
}

void Process::cancel() {
    // A walk not yet started is cancelled too: its start() begins afresh.
    if (state() == RunState::Idle)
        end(RunState::Cancelled);
    else
        RunCore::cancel();
}

}  // namespace qm::fw
