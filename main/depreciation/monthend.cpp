/*
 * Posts one month's depreciation and capital allowance and then closes the month's period, all in
 * one transaction. start() refuses blank dates, opens the tables and checks the period under the
 * transaction; processBatch() walks Asset, adds the Depn and CapAll records and rewrites the
 * asset's figures; closeRun() marks the period closed. The two dates are set once in start() and
 * hold for every batch, so the whole run is worked out against the same month and year end.
 */
#include "qm/dep/monthend.h"

#include <vector>

#include "batchrun.h"
#include "qm/db/table.h"
#include "qm/dep/messages.h"
#include "qm/dep/rules.h"
#include "qm/dep/schedule.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

namespace {

enum class PeriodCheck { Open, Missing, Closed, EarlierOpen, Error };

// The period of the month-end date must exist and be open, and every period
// before it in period order must be closed.
PeriodCheck checkPeriod(db::Table& per, int32_t monthEnd, db::Status& err) {
    per.rec().clear();
    per.rec().setNum(PER::MONTH, monthEnd);
    err = per.get(PER::MonthEndKey);
    // Tested before the general error, so that an unknown date gets its own refusal instead of a
    // database error message.
    if (err.code == db::Err::NotFound) return PeriodCheck::Missing;
    if (!err) return PeriodCheck::Error;
    if (per.rec().text(PER::STATUS) == "C") return PeriodCheck::Closed;
    // Period 1 has nothing before it, so the walk back is not needed.
    if (per.rec().num(PER::PERIOD) == 1) return PeriodCheck::Open;
    // The position is taken while the found record is current, because the table is then switched
    // from date order to period order. For period 4 the walk back covers periods 3, 2 and 1.
    const int64_t pos = per.position();
    if (!(err = per.setOrder(PER::PeriodKey))) return PeriodCheck::Error;
    if (!(err = per.setFrom(pos))) return PeriodCheck::Error;
    for (;;) {
        err = per.previous();
        if (err.code == db::Err::EndOfFile) break;
        if (!err) return PeriodCheck::Error;
        if (per.rec().text(PER::STATUS) == "O") return PeriodCheck::EarlierOpen;
    }
    // Reaching the start of the table is the normal end of the walk; the end-of-file status is
    // cleared so that it does not pass for a failure.
    err = {};
    return PeriodCheck::Open;
}

}  // namespace

struct MonthEndRun::Impl : detail::BatchRun {
    int32_t monthEnd = 0, lastYearEnd = 0;
    int64_t depn = 0, capAll = 0;
    db::Table* asset = nullptr;
    db::Table* dep = nullptr;
    db::Table* cap = nullptr;
    db::Table* per = nullptr;

    bool processBatch(int count) override;
    Refusal failure(std::string_view file, const db::Status& st) override {
        return {std::string(msg::kMonthEndTitle), msg::monthEndFailed(file, st), Icon::Stop};
    }
    bool closeRun() override;
};

MonthEndRun::MonthEndRun() : BatchedRun(std::make_unique<Impl>()) {}
// The cast holds because the constructor hands BatchedRun an Impl and nothing else.
MonthEndRun::Impl& MonthEndRun::impl() { return static_cast<Impl&>(core()); }
const MonthEndRun::Impl& MonthEndRun::impl() const { return static_cast<const Impl&>(core()); }

int64_t MonthEndRun::depnPosted() const { return impl().depn; }
int64_t MonthEndRun::capAllPosted() const { return impl().capAll; }

bool MonthEndRun::start(int32_t monthEndDate, int32_t lastYearEnd) {
    Impl& d = impl();
    // The run's state and both counters start afresh, so one object can be started again, for
    // instance after a refusal.
    d.restart();
    d.depn = d.capAll = 0;
    if (monthEndDate == 0 || lastYearEnd == 0) {
        d.refuse("", msg::kMonthEndBlank);
        return false;
    }
    d.monthEnd = monthEndDate;
    d.lastYearEnd = lastYearEnd;
    if (!d.opened.open({ASS::Table, DEP::Table, CAP::Table, PER::Table})) return false;
    d.asset = &fw::Access(ASS::Table).table();
    d.dep = &fw::Access(DEP::Table).table();
    d.cap = &fw::Access(CAP::Table).table();
    d.per = &fw::Access(PER::Table).table();

    // The checks run inside the transaction, so that no other station can
    // close or post the month between the checks and the postings.
    if (db::Status st = d.tx.begin({d.asset, d.dep, d.cap, d.per}, transactionTimeoutMs); !st) {
        // The four tables enter the transaction in one call, so the message names them all.
        d.fail("Asset, Depn, CapAll or Period", st);
        return false;
    }
    db::Status err;
    std::string_view refusal;
    switch (checkPeriod(*d.per, monthEndDate, err)) {
        case PeriodCheck::Open: break;
        case PeriodCheck::Missing: refusal = msg::kMonthEndNotInTable; break;
        case PeriodCheck::Closed: refusal = msg::kPeriodClosed; break;
        case PeriodCheck::EarlierOpen: refusal = msg::kEarlierPeriodOpen; break;
        case PeriodCheck::Error: d.fail(PER::Table, err); return false;
    }
    // The text stays empty only for an open period; a database error has already returned from
    // inside the switch.
    if (!refusal.empty()) {
        d.refuse(msg::kEntryErrorTitle, refusal, Icon::Exclamation);
        return false;
    }
    return d.beginWalk(*d.asset, d.progress.total);
}

bool MonthEndRun::Impl::processBatch(int count) {
    db::Record& ar = asset->rec();
    db::Record& dr = dep->rec();
    db::Record& cr = cap->rec();
    Decimal lastSLMonth;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const Read read = readNext(*asset);
        // The end of the table leaves the loop instead of the function, so a last, partly filled
        // batch still updates the progress detail below.
        if (read == Read::End) break;
        if (read == Read::Failed) return false;
        ++progress.read;
        progress.assetNo = current = ar.text(ASS::AssetNo);
        const AssetValues v = assetValues(ar);
        const WorkingAmounts w = workingAmounts(v, lastYearEnd);
        lastSLMonth = w.slMonth;
        any = true;
        const MonthPosting p = monthPosting(v, w, monthEnd, lastYearEnd);
        // The flag decides, not the amount: a posting of 0 still adds a Depn record.
        if (p.dep) {
            setDepnRecord(dr, ar, monthEnd, p.depAmount);
            if (db::Status st = dep->add(); !st) {
                fail(DEP::Table, st);
                return false;
            }
            ++depn;
            progress.status = msg::kUpdatingDepreciation;
        }
        if (p.ca) {
            setCapAllRecord(cr, ar, monthEnd, p.initial, p.annual);
            if (db::Status st = cap->add(); !st) {
                fail(CAP::Table, st);
                return false;
            }
            ++capAll;
            progress.status = msg::kUpdatingAllowances;
        }
        if (!p.any()) continue;
        // The asset is rewritten as it was read by the walk, inside the
        // run's transaction; the walk's read-ahead stays valid.
        AssetValues after = v;
        // The new figures are worked out on a copy of the values read. With 1100.00 for the year
        // so far, a posting of 100.00 gives 100.00 for the month and 1200.00 for the year.
        applyPosting(after, p);
        // Only the figures of what was posted are written back. An asset with an allowance but no
        // depreciation record keeps its depreciation figures and its LASTUPDATE date.
        if (p.dep) {
            ar.setDec(ASS::DepMth, after.depMth);
            ar.setDec(ASS::DepYtd, after.depYtd);
            ar.setNum(ASS::LASTUPDATE, monthEnd);
        }
        if (p.ca) {
            ar.setDec(ASS::CAMTH, after.caMth);
            ar.setDec(ASS::CAYtd, after.caYtd);
        }
        if (db::Status st = asset->put(); !st) {
            fail(ASS::Table, st);
            return false;
        }
    }
    // The display text is made once per batch, from the last asset read; a batch that read nothing
    // leaves the earlier text standing.
    if (any) progress.detail = lastSLMonth.toString();
    return true;
}

// The month's period is closed.
bool MonthEndRun::Impl::closeRun() {
    // The period is fetched again by its date, since the check in start() may have walked the
    // table back to earlier periods and put() must rewrite this one.
    per->rec().clear();
    per->rec().setNum(PER::MONTH, monthEnd);
    db::Status st = per->get(PER::MonthEndKey);
    if (st) {
        per->rec().setText(PER::STATUS, "C");
        st = per->put();
    }
    // Catches a failed read and a failed rewrite alike, as st holds whichever came last.
    if (!st) {
        fail(PER::Table, st);
        return false;
    }
    return true;
}

}  // namespace qm::dep
