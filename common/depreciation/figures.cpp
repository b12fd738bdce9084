/*
 * Turns one asset record into the strings and amounts of a schedule line. The amounts are
 * converted and rounded first, then sorted into brought forward, added and taken off, mostly by
 * comparing the asset's dates with the year start. The carried-forward amounts and the net book
 * value follow from those alone.
 */
#include "qm/fadepn/figures.h"

#include "qm/common/currency.h"
#include "qm/common/periods.h"
#include "qm/dict/fields.h"

namespace qm::fadepn {

using namespace qm::dict::fields;

ScheduleFigures scheduleFigures(const db::Record& a, const common::CompanyHeading& com, const ScheduleSelection& sel,
                                const ScheduleOptions& opt) {
    ScheduleFigures f;
    f.purDate = com.date(int32_t(a.num(ASS::PurDate)));
    f.todayDate = com.date(sel.today);
    f.coName = com.name;
    f.closingDate = com.date(sel.asAtDate);
    if (opt.months) f.totMonths = common::remainingMonths(int32_t(a.num(ASS::EXPDATE)), sel.asAtDate);

    // The four working amounts: divided by the chosen currency's rate, or
    // by the asset's own with the cost as kept in its currency.
    const bool chosen = opt.conversion == Conversion::ChosenCurrency;
    const Decimal rate = chosen ? sel.forexRate : a.dec(ASS::EXRATE);
    const Decimal cost = chosen ? common::dividedByRate(a.dec(ASS::PurPrice), rate) : a.dec(ASS::PurPriceOC).round(2);
    const Decimal ytd = common::dividedByRate(a.dec(ASS::DepYtd), rate);
    const Decimal prior = common::dividedByRate(a.dec(ASS::DepPrior), rate);
    const Decimal added = common::dividedByRate(a.dec(ASS::ADDBOOKVALUE), rate);

    // A date of 0 (none) lies before every year start.
    auto before = [&](int64_t day) { return day < sel.yearStart; };
    const bool boughtBefore = before(a.num(ASS::PurDate));
    const bool disposedBefore = before(a.num(ASS::DispDate));

    // Cost 1000.00 with 200.00 added, bought before the year and kept: 800.00 + 200.00 - 0.00 =
    // 1000.00. Disposed of during the year, the same asset has 1000.00 taken off and carries 0.00.
    f.costBF = boughtBefore ? cost - added : Decimal();
    f.costAdd = boughtBefore ? added : cost;
    f.costMinus = disposedBefore ? Decimal() : cost;
    f.costCF = f.costBF + f.costAdd - f.costMinus;
    // With 300.00 prior and 100.00 this year, status "O", depreciation begun before the year and
    // no disposal, 400.00 is carried forward; a cost of 1000.00 then leaves a net book value of
    // 600.00.
    f.depnBF = before(a.num(ASS::DepStart)) ? prior : Decimal();
    f.depnAdd = a.text(ASS::Status) == "O" ? ytd : Decimal();
    f.depnMinus = disposedBefore ? Decimal() : ytd + prior;
    f.depnCF = f.depnBF + f.depnAdd - f.depnMinus;
    f.netBookValue = f.costCF - f.depnCF;
    return f;
}

}  // namespace qm::fadepn
