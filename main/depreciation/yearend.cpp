#include "qm/dep/yearend.h"

#include <bitset>
#include <vector>

#include "batchrun.h"
#include "qm/db/table.h"
#include "qm/dep/messages.h"
#include "qm/dep/rules.h"
#include "qm/fixedstring.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

int32_t nextYearMonthEnd(int32_t monthEnd) { return monthEnd == 0 ? 0 : monthEndAfter(monthEnd, 12); }

namespace {

// Applies the three year-end tests, in order, each on the record as the one
// before left it. True when any of them changed the record.
bool applyYearEnd(db::Record& r, int32_t yearEnd) {
    bool changed = false;
    // Already closed: only the last-update date is stamped.
    if (r.num(ASS::DispDate) <= r.num(ASS::YearEnd) && r.text(ASS::Status) == "C") {
        r.setNum(ASS::LASTUPDATE, yearEnd);
        changed = true;
    }
    // Disposed of during the year: closed, keeping the year's figures.
    if (r.num(ASS::DispDate) > r.num(ASS::YearEnd) && r.text(ASS::Status) != "C") {
        r.setText(ASS::Status, "C");
        r.setNum(ASS::LASTUPDATE, yearEnd);
        r.setNum(ASS::YearEnd, yearEnd);
        changed = true;
    }
    // Roll-over into the prior-years figures.
    if (r.text(ASS::Disposal).empty() || r.text(ASS::Status) != "C") {
        r.setDec(ASS::DepPrior, r.dec(ASS::DepPrior) + r.dec(ASS::DepYtd));
        r.setDec(ASS::DepYtd, Decimal());
        r.setDec(ASS::DepMth, Decimal());
        r.setDec(ASS::CAPrior, r.dec(ASS::CAPrior) + r.dec(ASS::CAYtd));
        r.setDec(ASS::CAYtd, Decimal());
        r.setDec(ASS::CAMTH, Decimal());
        r.setNum(ASS::YearEnd, yearEnd);
        r.setDec(ASS::ADDBOOKVALUE, Decimal());
        r.setDec(ASS::ADDTAXVALUE, Decimal());
        changed = true;
    }
    return changed;
}

}  // namespace

struct YearEndRun::Impl : detail::BatchRun {
    int32_t yearEnd = 0;
    db::Table* asset = nullptr;
    db::Table* per = nullptr;
    std::vector<int64_t> pending;

    bool processBatch(int count) override;
    Refusal failure(std::string_view file, const db::Status& st) override {
        return {std::string(msg::kYearEndTitle), msg::yearEndFailed(file, st), Icon::Stop};
    }
    bool closeRun() override;
};

YearEndRun::YearEndRun() : BatchedRun(std::make_unique<Impl>()) {}
YearEndRun::Impl& YearEndRun::impl() { return static_cast<Impl&>(core()); }
const YearEndRun::Impl& YearEndRun::impl() const { return static_cast<const Impl&>(core()); }

bool YearEndRun::start(int32_t yearEndDate) {
    Impl& d = impl();
    d.restart();
    d.pending.clear();
    if (yearEndDate == 0) {
        d.refuse("", msg::kYearEndBlank);
        return false;
    }
    d.yearEnd = yearEndDate;
    if (!d.opened.open({ASS::Table, PER::Table})) return false;
    d.asset = &fw::Access(ASS::Table).table();
    d.per = &fw::Access(PER::Table).table();
    if (db::Status st = d.tx.begin({d.asset, d.per}, transactionTimeoutMs); !st) {
        d.fail("Asset or Period", st);
        return false;
    }
    // Every period of the year must be closed, and the year must have all
    // twelve: an empty or partial calendar has no closed year to end.
    std::bitset<13> present;
    db::Status st = d.per->setPhysical();
    while (st) {
        st = d.per->next();
        if (st.code == db::Err::EndOfFile) break;
        if (!st) break;
        if (d.per->rec().text(PER::STATUS) != "C") {
            d.refuse("", msg::kYearEndPeriodsOpen);
            return false;
        }
        const int64_t period = d.per->rec().num(PER::PERIOD);
        if (period >= 1 && period <= 12) present.set(size_t(period));
    }
    if (st.code != db::Err::EndOfFile) {
        d.fail(PER::Table, st);
        return false;
    }
    if (present.count() != 12) {
        d.refuse("", msg::kYearEndPeriodsMissing);
        return false;
    }
    return d.beginWalk(*d.asset, d.progress.total);
}

bool YearEndRun::Impl::processBatch(int count) {
    db::Record& r = asset->rec();
    pending.clear();
    // The batch is read first and written after, so that the walk's
    // read-ahead stays useful; the tests run again on each record as it is
    // written.
    for (int i = 0; i < count; ++i) {
        const Read read = readNext(*asset);
        if (read == Read::End) break;
        if (read == Read::Failed) return false;
        ++progress.read;
        progress.assetNo = current = r.text(ASS::AssetNo);
        progress.detail = cutToWidth(r.text(ASS::Description), 8);
        if (applyYearEnd(r, yearEnd)) pending.push_back(asset->position());
    }
    for (int64_t pos : pending) {
        db::Status st = asset->reget(pos);
        if (st) {
            current = r.text(ASS::AssetNo);
            applyYearEnd(r, yearEnd);
            st = asset->put();
        }
        if (!st) {
            fail(ASS::Table, st);
            return false;
        }
    }
    pending.clear();
    if (walkDone) progress.status = msg::kPerformingYearEnd;
    return true;
}

// The period calendar moves on by one year, every period open again.
bool YearEndRun::Impl::closeRun() {
    db::Status st = per->setPhysical();
    while (st) {
        st = per->next();
        if (st.code == db::Err::EndOfFile) break;
        if (!st) break;
        per->rec().setNum(PER::MONTH, nextYearMonthEnd(int32_t(per->rec().num(PER::MONTH))));
        per->rec().setText(PER::STATUS, "O");
        st = per->put();
        progress.status = msg::kChangingPeriods;
    }
    if (st.code != db::Err::EndOfFile) {
        fail(PER::Table, st);
        return false;
    }
    return true;
}

}  // namespace qm::dep
