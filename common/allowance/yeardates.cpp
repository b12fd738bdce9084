#include "qm/ca/yeardates.h"

#include "qm/datetime.h"
#include "qm/dict/fields.h"

namespace qm::ca {

using namespace qm::dict::fields;

namespace {

// The month end of a period read by its number; nothing when the table
// has no such period or cannot be read.
bool periodMonth(db::Table& per, int number, int32_t& month) {
    per.rec().clear();
    per.rec().setNum(PER::PERIOD, number);
    if (!per.get(PER::PeriodKey)) return false;
    month = int32_t(per.rec().num(PER::MONTH));
    return true;
}

// The last year end of the first asset in stored order with value above its
// scrap value and a depreciation rate, else of the last asset.
bool registerYearEnd(db::Table& asset, int32_t& yearEnd) {
    if (!asset.setPhysical()) return false;
    bool any = false;
    while (asset.next()) {
        const db::Record& r = asset.rec();
        yearEnd = int32_t(r.num(ASS::YearEnd));
        any = true;
        const Decimal left = r.dec(ASS::PurPrice) - r.dec(ASS::DepYtd) - r.dec(ASS::DepPrior) - r.dec(ASS::ScrapVal);
        if (left.sign() > 0 && !r.dec(ASS::DepRate).isZero()) break;
    }
    return any;
}

}  // namespace

ScheduleDates scheduleDates(db::Table& per, db::Table& asset, ScheduleDates previous, bool* complete) {
    ScheduleDates d = previous;
    bool whole = true;

    // The first open period, or period 12, whichever comes first.
    int stop = 0;
    bool stopOpen = false;
    if (per.setOrder(PER::PeriodKey)) {
        while (per.next()) {
            const int number = int(per.rec().num(PER::PERIOD));
            const bool open = per.rec().text(PER::STATUS) == "O";
            if (open || number == 12) {
                stop = number;
                stopOpen = open;
                break;
            }
        }
    }
    int32_t month = 0;
    if (stop == 1 && stopOpen) {
        if (registerYearEnd(asset, month)) d.closingDate = month;
        else whole = false;
    } else if (stop >= 2 && stopOpen) {
        if (periodMonth(per, stop - 1, month)) d.closingDate = month;
        else whole = false;
    } else if (stop == 12) {
        d.closingDate = int32_t(per.rec().num(PER::MONTH));
    } else {
        whole = false;  // the table ended before an open period or period 12
    }

    if (periodMonth(per, 12, month)) {
        const Ymd next = toYmd(month + 1);
        d.fyStart = dayNumber(next.year - 1, next.month, next.day);
    } else {
        whole = false;
    }
    if (complete) *complete = whole;
    return d;
}

}  // namespace qm::ca
