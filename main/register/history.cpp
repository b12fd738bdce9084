#include "qm/fixedstring.h"
#include "qm/reg/history.h"

#include <algorithm>
#include <array>
#include <optional>

#include "qm/dep/messages.h"
#include "qm/dep/rules.h"
#include "qm/dep/schedule.h"
#include "qm/fw/runcore.h"
#include "qm/fw/threadtables.h"
#include "qm/reg/messages.h"
#include "tables.h"
#include "qm/dict/fields.h"

namespace qm::reg {

using namespace qm::dict::fields;
using fw::Refusal;

namespace {

// The asset fields the computation changes, copied from its record to the form's.
constexpr std::array<int, 11> kResults{ASS::DepMth,  ASS::DepYtd,  ASS::DepPrior, ASS::LASTUPDATE,
                                       ASS::UPDATE,  ASS::CAMTH,   ASS::CAYtd,    ASS::CAPrior,
                                       ASS::UPDDATE, ASS::YearEnd, ASS::COMPUTE};
// The fields with which the user asks for the computation: they may differ
// from the stored record when the computation starts.
bool isRequest(int f) { return f == ASS::COMPUTE || f == ASS::UPDDATE || f == ASS::YearEnd; }

bool isDepreciationMethod(std::string_view m) { return m == "S" || m == "R"; }
bool isAllowanceMethod(std::string_view m) { return dep::allowanceMethod(m) != dep::AllowanceMethod::None; }

// The date of the first month of a pass: the last day of the start month.
int32_t firstMonthEnd(int32_t start) { return dep::monthEndAfter(start, 0); }

// True when the month is the first of a financial year: the month before it
// is the year's last month.
bool isYearFirstMonth(int32_t monthEnd, int32_t yearEnd) {
    return dep::isYearLastMonth(dep::monthEndAfter(monthEnd, -1), yearEnd);
}

// The positions and dates of an asset's records in a table keyed by asset
// number and date, read in key order.
db::Status assetRecords(db::Table& t, int key, int dateField, std::string_view assetNo,
                        std::vector<std::pair<int64_t, int32_t>>& out) {
    out.clear();
    if (db::Status st = t.setOrder(key); !st) return st;
    db::Range r;
    r.equal.push_back(db::Slot{std::string(assetNo), 0});
    t.setRange(r);
    for (;;) {
        db::Status st = t.next();
        if (st.code == db::Err::EndOfFile) break;
        if (!st) return st;
        out.emplace_back(t.position(), int32_t(t.rec().num(dateField)));
    }
    return {};
}

db::Status depnRecords(db::Table& t, std::string_view assetNo, std::vector<std::pair<int64_t, int32_t>>& out) {
    return assetRecords(t, DEP::AssetNoKey, DEP::Date, assetNo, out);
}
db::Status capAllRecords(db::Table& t, std::string_view assetNo, std::vector<std::pair<int64_t, int32_t>>& out) {
    return assetRecords(t, CAP::AssetNoKey, CAP::DATE, assetNo, out);
}

// What the asset's records of one kind look like: whether there are any, and
// whether one is dated after the compute date.
struct Existing {
    bool any = false;
    bool later = false;
};
Existing existing(const std::vector<std::pair<int64_t, int32_t>>& rows, int32_t computeDate) {
    return {!rows.empty(),
            std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.second > computeDate; })};
}

// The refusal of storeHistory() for records dated after the compute date.
constexpr std::string_view kLaterRecordsText = "the asset has records dated after the compute date";

}  // namespace

// ---------------------------------------------------------------------------
// The computation

HistoryCalculator::HistoryCalculator(db::Record asset, bool replaceDepn, bool replaceCapAll) : a_(std::move(asset)) {
    computeDate_ = int32_t(a_.num(ASS::UPDDATE));
    yearEnd_ = int32_t(a_.num(ASS::YearEnd));
    out_.computeDate = computeDate_;
    if (replaceDepn) {
        for (int i : {ASS::DepMth, ASS::DepYtd, ASS::DepPrior}) a_.setDec(i, Decimal());
        a_.setNum(ASS::LASTUPDATE, 0);
    }
    if (replaceCapAll)
        for (int i : {ASS::CAMTH, ASS::CAYtd, ASS::CAPrior}) a_.setDec(i, Decimal());
    const int32_t depStart = int32_t(a_.num(ASS::DepStart));
    const int32_t caStart = int32_t(a_.num(ASS::CAStart));
    if (isDepreciationMethod(a_.text(ASS::DepMtd))) {
        out_.depnPass = true;
        depMonth_ = firstMonthEnd(depStart);
        if (depMonth_ > computeDate_) depMonth_ = 0;
        depFirstYearMonths_ = dep::monthsToYearEnd(depStart, yearEnd_);
    }
    if (isAllowanceMethod(a_.text(ASS::CAMtd))) {
        out_.capAllPass = true;
        caMonth_ = firstMonthEnd(caStart);
        if (caMonth_ > computeDate_) caMonth_ = 0;
        firstYearMonths_ = dep::monthsToYearEnd(caStart, yearEnd_);
    }
}

bool HistoryCalculator::done() const { return depMonth_ == 0 && caMonth_ == 0; }
int32_t HistoryCalculator::nextDate() const { return depMonth_ ? depMonth_ : caMonth_; }
bool HistoryCalculator::inDepreciationPass() const { return depMonth_ != 0; }

bool HistoryCalculator::next() {
    if (depMonth_)
        depreciationMonth();
    else if (caMonth_)
        allowanceMonth();
    return !done();
}

void HistoryCalculator::depreciationMonth() {
    const int32_t month = depMonth_;
    ++depCounter_;
    const dep::AssetValues v = dep::assetValues(a_);
    const dep::WorkingAmounts w = dep::workingAmounts(v, yearEnd_);
    const bool firstOfYear = isYearFirstMonth(month, yearEnd_);
    const bool firstYear = depCounter_ <= depFirstYearMonths_;
    Decimal amount;
    if (v.depMtd == "S") {
        amount = firstYear ? w.slMonth : dep::cappedAt(w.depLeft, w.slMonth);
    } else if (firstYear) {
        // The whole cost's month, uncapped.
        amount = dep::monthlyAmount(v.purPrice, v.depRate);
    } else {
        // The cost less all depreciation of earlier financial years: in the
        // year's first month the year-to-date figure still holds the year
        // just ended.
        const Decimal earlier = v.depPrior + (firstOfYear ? v.depYtd : Decimal());
        amount = dep::cappedAt(w.depLeft, dep::monthlyAmount(v.purPrice - earlier, v.depRate));
    }
    out_.depn.push_back({month, amount});

    a_.setDec(ASS::DepMth, amount);
    if (firstOfYear) {
        a_.setDec(ASS::DepPrior, v.depPrior + v.depYtd);
        a_.setDec(ASS::DepYtd, amount);
    } else {
        a_.setDec(ASS::DepYtd, v.depYtd + amount);
    }
    a_.setNum(ASS::LASTUPDATE, month);
    a_.setNum(ASS::UPDATE, 1);

    depMonth_ = dep::monthEndAfter(month, 1);
    if (depMonth_ > computeDate_) depMonth_ = 0;
}

void HistoryCalculator::allowanceMonth() {
    const int32_t month = caMonth_;
    ++caCounter_;
    const dep::AssetValues v = dep::assetValues(a_);
    const dep::WorkingAmounts w = dep::workingAmounts(v, yearEnd_);
    const bool firstOfYear = isYearFirstMonth(month, yearEnd_);
    const bool lastOfYear = dep::isYearLastMonth(month, yearEnd_);
    const dep::AllowanceMethod method = dep::allowanceMethod(v.caMtd);
    Decimal initial, annual;
    if (caCounter_ < firstYearMonths_) {
        initial = dep::firstYearShare(w.yearInitial, firstYearMonths_, false);
        annual = dep::firstYearShare(w.firstYearAnnual, firstYearMonths_, false);
    } else if (caCounter_ == firstYearMonths_) {
        // The first year's last month: what is left of the year's amounts
        // after the shares booked, so the year adds up exactly.
        initial = dep::stored(w.yearInitial - initialBooked_);
        annual = dep::stored(w.firstYearAnnual - annualBooked_);
    } else if (lastOfYear) {
        annual = dep::laterYearBalance(w, v.caYtd);
    } else if (method == dep::AllowanceMethod::R1 || method == dep::AllowanceMethod::R2) {
        // Reducing: on the tax value less the allowances of earlier years;
        // in the year's first month the year-to-date figure still holds the
        // year just ended.
        const Decimal earlier = v.caPrior + (firstOfYear ? v.caYtd : Decimal());
        annual = dep::monthlyAmount(v.taxValue - earlier, v.caRate);
    } else {
        annual = w.caMonth;
    }
    // The month-end's limit: never below 0, never past the tax value left.
    const dep::AllowanceResult limited = dep::allowanceWithinTaxLeft(w.taxLeft, initial, annual);
    initial = limited.initial;
    annual = limited.annual;
    out_.capAll.push_back({month, initial, annual});

    const Decimal total = initial + annual;
    initialBooked_ += initial;
    annualBooked_ += annual;
    a_.setDec(ASS::CAMTH, total);
    if (firstOfYear) {
        a_.setDec(ASS::CAPrior, v.caPrior + v.caYtd);
        a_.setDec(ASS::CAYtd, total);
    } else {
        a_.setDec(ASS::CAYtd, v.caYtd + total);
    }
    a_.setNum(ASS::UPDDATE, computeDate_);
    a_.setNum(ASS::YearEnd, yearEnd_);
    a_.setNum(ASS::COMPUTE, 1);

    caMonth_ = dep::monthEndAfter(month, 1);
    if (caMonth_ > computeDate_) caMonth_ = 0;
}

// ---------------------------------------------------------------------------
// Storing

db::Status storeHistory(const db::Record& asset, const HistoryRecords& h, db::Table& depn, db::Table& capAll) {
    const std::string assetNo(asset.text(ASS::AssetNo));

    // Removes the asset's records of one kind; refuses a record dated after
    // the compute date (it belongs to a later posting, not to this history).
    auto removeOld = [&](db::Table& t, bool isDepn) -> db::Status {
        std::vector<std::pair<int64_t, int32_t>> rows;
        db::Status st = isDepn ? depnRecords(t, assetNo, rows) : capAllRecords(t, assetNo, rows);
        if (!st) return st;
        if (existing(rows, h.computeDate).later) return db::fail(db::Err::InvalidValue, std::string(kLaterRecordsText));
        for (const auto& row : rows) {
            st = t.reget(row.first);
            if (st) st = t.erase();
            if (!st) return st;
        }
        return {};
    };

    try {
        if (h.depnPass) {
            if (db::Status st = removeOld(depn, true); !st) return st;
            db::Record& r = depn.rec();
            for (const DepnMonth& m : h.depn) {
                r.clear();
                dep::setDepnRecord(r, asset, m.date, m.amount);
                if (db::Status st = depn.add(); !st) return st;
            }
        }
        if (h.capAllPass) {
            if (db::Status st = removeOld(capAll, false); !st) return st;
            db::Record& r = capAll.rec();
            for (const CapAllMonth& m : h.capAll) {
                r.clear();
                dep::setCapAllRecord(r, asset, m.date, m.initial, m.annual);
                if (db::Status st = capAll.add(); !st) return st;
            }
        }
    } catch (const std::exception& e) {
        // An amount that does not fit its field.
        return db::fail(db::Err::InvalidValue, e.what());
    }
    return {};
}

bool laterRecordsRefused(const db::Status& st) {
    return st.code == db::Err::InvalidValue && st.text == kLaterRecordsText;
}

std::optional<Refusal> insertAssetWithHistory(const HistoryRecords& h, int timeoutMs) {
    tbl::Opened opened;
    // A table that cannot be opened has been reported as it was tried.
    if (!opened.open({ASS::Table, DEP::Table, CAP::Table})) return Refusal{};
    fw::FileManager& fm = fw::Access(ASS::Table);
    db::Table& asset = fm.table();
    db::Table& depn = fw::Access(DEP::Table).table();
    db::Table& capAll = fw::Access(CAP::Table).table();
    auto saved = asset.save();
    db::Transaction tx;
    if (db::Status st = tx.begin({&asset, &depn, &capAll}, timeoutMs); !st)
        return Refusal{"", msg::historyFailed("Asset, Depn or CapAll", st), Icon::Exclamation};
    if (db::Status st = fm.TryInsert(); !st) {
        (void)tx.rollback();  // the failure above is the one reported
        asset.restore(*saved);
        if (st.code == db::Err::DuplicateKey) return fm.refusal(MsgId::DuplicateKey, st, st.key);
        return fm.refusal(MsgId::RecordNotUpdated, st);
    }
    const char* file = "Depn or CapAll";
    db::Status st = storeHistory(asset.rec(), h, depn, capAll);
    if (st) {
        file = "Asset, Depn or CapAll";
        st = tx.commit();
    }
    if (!st) {
        (void)tx.rollback();  // the failure above is the one reported
        asset.restore(*saved);
        if (laterRecordsRefused(st)) return Refusal{"", std::string(msg::kLaterRecords)};
        return Refusal{"", msg::historyFailed(file, st), Icon::Exclamation};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The run

struct HistoryRun::Impl : fw::RunCore {
    HistoryProgress progress;
    HistoryMode mode = HistoryMode::Insert;
    std::optional<HistoryCalculator> calc;
    HistoryRecords pending;
    int timeoutMs = 2000;

    void release() override { calc.reset(); }
    void showProgress() {
        if (!calc || calc->done()) return;
        progress.monthDate = calc->nextDate();
        progress.status = calc->inDepreciationPass() ? msg::kUpdatingDepreciation : msg::kUpdatingAllowances;
    }
    bool fail(std::string_view file, const db::Status& st) {
        progress.assetNo.clear();
        progress.monthDate = 0;
        progress.status.clear();
        failWith(Refusal{"", msg::historyFailed(file, st), Icon::Exclamation});
        return false;
    }
    // Fails the run with the message of a refused write.
    bool refused(std::string_view text, Icon icon = Icon::None) {
        progress = {};
        failWith(Refusal{"", std::string(text), icon});
        return false;
    }
    void refuse(std::string_view text) { RunCore::refuse(Refusal{"", std::string(text)}); }
    bool runBatch(int months) override {
        if (!calc) return false;
        for (int i = 0; i < months && !calc->done(); ++i) calc->next();
        showProgress();
        return !calc->done();
    }
    // A figure that does not fit its field.
    void failOnException(const std::exception& e) override {
        fail(ASS::Table, db::fail(db::Err::InvalidValue, e.what()));
    }
    bool closeRun() override;
    void completed() override {
        progress = {};
        progress.status = msg::kProcessComplete;
    }
    bool writeChange();
    using RunCore::begin;
    using RunCore::end;
    using RunCore::restart;
};

HistoryRun::HistoryRun() : SteppedRun(std::make_unique<Impl>()) {}
HistoryRun::Impl& HistoryRun::impl() { return static_cast<Impl&>(core()); }
const HistoryRun::Impl& HistoryRun::impl() const { return static_cast<const Impl&>(core()); }

const HistoryProgress& HistoryRun::progress() const { return impl().progress; }
const HistoryRecords& HistoryRun::pending() const { return impl().pending; }
void HistoryRun::clearPending() { impl().pending = {}; }

HistoryStart HistoryRun::start(HistoryMode mode) {
    Impl& d = impl();
    d.restart();
    d.progress = {};
    d.mode = mode;
    fw::FileManager& fm = fw::Access(ASS::Table);
    db::Record& rec = fm.rec();

    for (int i : {ASS::AcctRcpt, ASS::ACCTDEPN, ASS::AcctAdep, ASS::AcctCost, ASS::AcctPnl}) {
        if (rec.text(i).empty()) {
            d.refuse(msg::kAccountsMissing);
            return HistoryStart::AccountsMissing;
        }
    }
    if (rec.num(ASS::COMPUTE) != 1 || rec.num(ASS::UPDATE) == 1) {
        d.progress.status = msg::kAlreadyDone;
        return HistoryStart::AlreadyDone;
    }
    const bool depPass = isDepreciationMethod(rec.text(ASS::DepMtd));
    const bool caPass = isAllowanceMethod(rec.text(ASS::CAMtd));
    if ((depPass && rec.num(ASS::DepStart) == 0) || (caPass && rec.num(ASS::CAStart) == 0)) {
        d.refuse(msg::kBlankStartDate);
        return HistoryStart::BlankStartDate;
    }
    if (mode == HistoryMode::Change) {
        // The computation starts from the stored asset: anything else typed
        // on the form must be saved first.
        const auto& image = fm.table().readImage();
        bool unsaved = !image || image->size() != rec.slots().size();
        for (int i = 0; !unsaved && i < rec.fieldCount(); ++i)
            unsaved = !isRequest(i) && rec.slots()[i] != (*image)[i];
        if (unsaved) {
            d.refuse(msg::kUnsavedChanges);
            return HistoryStart::UnsavedChanges;
        }
    }

    // Records the asset already has, in the tables and (insert mode) from an
    // earlier computation on the same form.
    Existing depn, capAll;
    {
        tbl::Opened opened;
        if (!opened.open({DEP::Table, CAP::Table})) {
            d.end(RunState::Failed);
            return HistoryStart::Failed;
        }
        const int32_t computeDate = int32_t(rec.num(ASS::UPDDATE));
        const std::string assetNo(rec.text(ASS::AssetNo));
        std::vector<std::pair<int64_t, int32_t>> rows;
        for (bool isDepn : {true, false}) {
            if (!(isDepn ? depPass : caPass)) continue;
            db::Table& t = fw::Access(isDepn ? DEP::Table : CAP::Table).table();
            auto saved = t.save();
            db::Status st = isDepn ? depnRecords(t, assetNo, rows) : capAllRecords(t, assetNo, rows);
            t.restore(*saved);
            if (!st) {
                d.fail(isDepn ? DEP::Table : CAP::Table, st);
                return HistoryStart::Failed;
            }
            (isDepn ? depn : capAll) = existing(rows, computeDate);
        }
    }
    if (depn.later || capAll.later) {
        d.refuse(msg::kLaterRecords);
        return HistoryStart::LaterRecords;
    }
    bool replaceDepn = depPass && depn.any;
    bool replaceCapAll = caPass && capAll.any;
    if (mode == HistoryMode::Insert) {
        // The figures of a new asset are those of its pending records: a new
        // computation takes them back before it replaces those records.
        replaceDepn = replaceDepn || !d.pending.depn.empty();
        replaceCapAll = replaceCapAll || !d.pending.capAll.empty();
    }
    try {
        d.calc.emplace(rec, replaceDepn, replaceCapAll);
    } catch (const std::exception& e) {
        d.fail(ASS::Table, db::fail(db::Err::InvalidValue, e.what()));
        return HistoryStart::Failed;
    }
    d.progress.assetNo = cutToWidth(rec.text(ASS::AssetNo), 8);
    d.begin();
    d.showProgress();
    return HistoryStart::Started;
}

bool HistoryRun::Impl::writeChange() {
    tbl::Opened opened;
    if (!opened.open({ASS::Table, DEP::Table, CAP::Table})) return fail("Asset, Depn or CapAll", db::fail(db::Err::NotOpen));
    db::Table& asset = fw::Access(ASS::Table).table();
    db::Table& depn = fw::Access(DEP::Table).table();
    db::Table& capAll = fw::Access(CAP::Table).table();
    auto saved = asset.save();
    auto restoreForm = [&] { asset.restore(*saved); };

    db::Transaction tx;
    if (db::Status st = tx.begin({&asset, &depn, &capAll}, timeoutMs); !st) return fail("Asset, Depn or CapAll", st);
    db::Record& rec = asset.rec();
    for (int i : kResults) rec.slots()[i] = calc->asset().slots()[i];
    if (db::Status st = storeHistory(rec, calc->records(), depn, capAll); !st) {
        (void)tx.rollback();  // the failure above is the one reported
        restoreForm();
        if (laterRecordsRefused(st)) return refused(msg::kLaterRecords);
        return fail("Depn or CapAll", st);
    }
    // A watched rewrite: refused when another station changed the asset
    // after the form read it.
    asset.watch();
    db::Status st = asset.put();
    if (st) st = tx.commit();
    if (!st) {
        (void)tx.rollback();  // the failure above is the one reported
        restoreForm();
        if (st.code == db::Err::RecordChanged) return refused(msg::kChangedElsewhere, Icon::Exclamation);
        return fail(ASS::Table, st);
    }
    return true;
}

// The records and the asset's figures: written in change mode, kept for the
// asset's add in insert mode.
bool HistoryRun::Impl::closeRun() {
    if (mode == HistoryMode::Change) return writeChange();
    db::Record& rec = fw::Access(ASS::Table).rec();
    for (int i : kResults) rec.slots()[i] = calc->asset().slots()[i];
    pending = calc->records();
    return true;
}

bool HistoryRun::finish() {
    impl().timeoutMs = transactionTimeoutMs;
    return impl().finish();
}

void HistoryRun::cancel() {
    if (!impl().running()) return;
    impl().cancel();
    impl().progress = {};
}

}  // namespace qm::reg
