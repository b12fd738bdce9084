/*
 * Projects the financial year's depreciation for assets in use and refills the FOR table with one
 * record for each of them. start() reads the periods, empties the table and begins the walk;
 * processBatch() takes an asset's year-to-date figure and adds what each open month would post;
 * closeRun() ends the refill and puts the year's dates in the company record. Postings are applied
 * to values in memory only, so Asset and Period are read but not changed.
 */
#include "qm/dep/projection.h"

#include <vector>

#include "batchrun.h"
#include "qm/datetime.h"
#include "qm/db/table.h"
#include "qm/dep/rules.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

namespace {

// An empty string counts as blank too, since no character other than a space is found in it.
bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

constexpr std::string_view kNoPeriods =
    "The period table holds no month-end dates.||Set up the financial year's month-end dates before running the "
    "projection. |";
constexpr std::string_view kYearClosed =
    "Every month of the financial year in the period table is closed.||Run the year end first; the projection "
    "then covers the new year. |";

std::string projectionFailed(std::string_view file, const db::Status& st) {
    return "Depreciation Projection could not be completed: an error (" + st.text + ") was experienced with the " +
           std::string(file) + " file. ||The previous projection has been left as it was. |";
}

}  // namespace

struct ProjectionRun::Impl : detail::BatchRun {
    int32_t first = 0, last = 0, lastYearEnd = 0;
    std::vector<int32_t> openMonths;  // month ends still to be posted, in period order
    int64_t written = 0;
    db::Table* asset = nullptr;
    db::Table* per = nullptr;
    db::Table* fc = nullptr;
    db::Table* com = nullptr;

    bool readPeriods();
    bool processBatch(int count) override;
    Refusal failure(std::string_view file, const db::Status& st) override {
        return {std::string(kProjectionTitle), projectionFailed(file, st), Icon::Stop};
    }
    bool closeRun() override;
    bool commitRun() override { return commit(FOR::Table); }
};

ProjectionRun::ProjectionRun() : BatchedRun(std::make_unique<Impl>()) {}
ProjectionRun::Impl& ProjectionRun::impl() { return static_cast<Impl&>(core()); }
const ProjectionRun::Impl& ProjectionRun::impl() const { return static_cast<const Impl&>(core()); }
int32_t ProjectionRun::yearStart() const { return impl().first; }
int32_t ProjectionRun::yearEnd() const { return impl().last; }
int64_t ProjectionRun::written() const { return impl().written; }

// The year runs from the first day of period 1's month to the last period's
// month end; the months still open are the ones to project.
bool ProjectionRun::Impl::readPeriods() {
    // Cleared first, or a second start() would project the months of the earlier run again.
    openMonths.clear();
    std::vector<int32_t> months;
    // Period order matters: the first month read gives the start of the year and the last one its
    // end.
    if (db::Status st = per->setOrder(PER::PeriodKey); !st) {
        fail(PER::Table, st);
        return false;
    }
    for (;;) {
        db::Status st = per->next();
        if (st.code == db::Err::EndOfFile) break;
        if (!st) {
            fail(PER::Table, st);
            return false;
        }
        const auto month = int32_t(per->rec().num(PER::MONTH));
        months.push_back(month);
        // Any status other than C counts as open here.
        if (per->rec().text(PER::STATUS) != "C") openMonths.push_back(month);
    }
    if (months.empty()) {
        refuse(kProjectionTitle, kNoPeriods, Icon::Exclamation);
        return false;
    }
    if (openMonths.empty()) {
        refuse(kProjectionTitle, kYearClosed, Icon::Exclamation);
        return false;
    }
    // With a first period ending 31 January 2024, first becomes 1 January 2024 and lastYearEnd the
    // day before, 31 December 2023.
    const Ymd start = toYmd(months.front());
    first = dayNumber(start.year, start.month, 1);
    lastYearEnd = first - 1;
    last = months.back();
    return true;
}

bool ProjectionRun::start() {
    Impl& d = impl();
    d.restart();
    d.written = 0;
    // After a refused start, yearStart() and yearEnd() give 0 and not the dates of an earlier run.
    d.first = d.last = 0;
    if (!d.opened.open({ASS::Table, PER::Table, FOR::Table, COM::Table})) return false;
    d.asset = &fw::Access(ASS::Table).table();
    d.per = &fw::Access(PER::Table).table();
    d.fc = &fw::Access(FOR::Table).table();
    d.com = &fw::Access(COM::Table).table();
    // The period table is read inside the transaction, so that no month end
    // closes a month between the reading and the writing.
    if (db::Status st = d.tx.begin({d.fc, d.asset, d.per, d.com}, transactionTimeoutMs); !st) {
        d.fail(FOR::Table, st);
        return false;
    }
    // Comes before the erase, so a run refused for its periods has not touched the old projection.
    if (!d.readPeriods()) return false;
    // The table is refilled whole: its indexes are built once at the end.
    db::Status st = d.fc->eraseRange(FOR::AssetNoKey, {});
    // The erase has to succeed before the refill begins; the test below covers both.
    if (st) st = d.fc->beginRefill();
    if (!st) {
        d.fail(FOR::Table, st);
        return false;
    }
    return d.beginWalk(*d.asset, d.progress.total);
}

bool ProjectionRun::Impl::processBatch(int count) {
    db::Record& ar = asset->rec();
    db::Record& fr = fc->rec();
    for (int i = 0; i < count; ++i) {
        const Read read = readNext(*asset);
        if (read == Read::End) break;
        if (read == Read::Failed) return false;
        ++progress.read;
        progress.assetNo = current = ar.text(ASS::AssetNo);
        // Skipped assets still count as read in the progress, but get no projection record.
        if (ar.text(ASS::Status) != "O" || !isBlank(ar.text(ASS::Disposal))) continue;
        // The closed months of the year are in the year's figure already;
        // each open month adds what the month end would post.
        AssetValues v = assetValues(ar);
        WorkingAmounts w = workingAmounts(v, lastYearEnd);
        for (int32_t month : openMonths) {
            applyPosting(v, monthPosting(v, w, month, lastYearEnd));
            // Brings the amounts left down after each month, so that the next one is limited by
            // the reduced balance. With 250.00 left and 100.00 a month, capped months run 100.00,
            // 100.00, 50.00 and then 0; without this step each month would see the full 250.00.
            updateLeft(w, v);
        }
        // The buffer is reused for every asset, so clearing it keeps the previous asset's values
        // out of fields not set below.
        fr.clear();
        fr.setText(FOR::AssetNo, ar.text(ASS::AssetNo));
        fr.setText(FOR::Type, ar.text(ASS::Type));
        fr.setText(FOR::Category, ar.text(ASS::Category));
        fr.setText(FOR::Branch, ar.text(ASS::Branch));
        fr.setText(FOR::Location, ar.text(ASS::Location));
        fr.setText(FOR::CostCtr, ar.text(ASS::CostCtr));
        // By now this holds the closed months and the projected ones together: 600.00 already
        // posted plus six open months of 100.00 gives 1200.00.
        fr.setDec(FOR::DEPFORECAST, v.depYtd);
        if (db::Status st = fc->add(); !st) {
            fail(FOR::Table, st);
            return false;
        }
        ++written;
    }
    return true;
}

// The company record gets the year's dates.
bool ProjectionRun::Impl::closeRun() {
    // The refill is ended before the company record is touched, so a failure here leaves that
    // record unwritten.
    if (db::Status st = fc->endRefill(); !st) {
        fail(FOR::Table, st);
        return false;
    }
    db::Status st = com->setOrder(COM::CompanyKey);
    // The company record is simply the first one in key order.
    if (st) st = com->next();
    // An empty company table would otherwise be reported as an end of file; this gives the message
    // a text that names the cause.
    if (st.code == db::Err::EndOfFile) st = db::fail(db::Err::NotFound, "no company record");
    if (st) {
        com->rec().setNum(COM::NEXTFYSTART, first);
        com->rec().setNum(COM::NEXTFYEND, last);
        st = com->put();
    }
    if (!st) {
        fail(COM::Table, st);
        return false;
    }
    return true;
}


}  // namespace qm::dep
