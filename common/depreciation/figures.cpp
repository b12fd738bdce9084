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

    // The four working amounts.
    Decimal cost, ytd, prior, added;
    if (opt.conversion == Conversion::ChosenCurrency) {
        cost = common::inChosenCurrency(a.dec(ASS::PurPrice), sel.forexRate);
        ytd = common::inChosenCurrency(a.dec(ASS::DepYtd), sel.forexRate);
        prior = common::inChosenCurrency(a.dec(ASS::DepPrior), sel.forexRate);
        added = common::inChosenCurrency(a.dec(ASS::ADDBOOKVALUE), sel.forexRate);
    } else {
        const Decimal rate = a.dec(ASS::EXRATE);
        cost = a.dec(ASS::PurPriceOC).round(2);
        ytd = common::toOriginalCurrency(a.dec(ASS::DepYtd), rate);
        prior = common::toOriginalCurrency(a.dec(ASS::DepPrior), rate);
        added = common::toOriginalCurrency(a.dec(ASS::ADDBOOKVALUE), rate);
    }

    // A date of 0 (none) lies before every year start.
    auto before = [&](int64_t day) { return day < sel.yearStart; };
    const bool boughtBefore = before(a.num(ASS::PurDate));
    const bool disposedBefore = before(a.num(ASS::DispDate));

    f.costBF = boughtBefore ? cost - added : Decimal();
    f.costAdd = boughtBefore ? added : cost;
    f.costMinus = disposedBefore ? Decimal() : cost;
    f.costCF = f.costBF + f.costAdd - f.costMinus;
    f.depnBF = before(a.num(ASS::DepStart)) ? prior : Decimal();
    f.depnAdd = a.text(ASS::Status) == "O" ? ytd : Decimal();
    f.depnMinus = disposedBefore ? Decimal() : ytd + prior;
    f.depnCF = f.depnBF + f.depnAdd - f.depnMinus;
    f.netBookValue = f.costCF - f.depnCF;
    return f;
}

}  // namespace qm::fadepn
