/*
 * Works out an asset's monthly depreciation and capital allowance from its register balances,
 * without reading or writing a table itself. assetValues takes the fields off a record,
 * workingAmounts derives the monthly and yearly amounts from them, and monthPosting decides what
 * one month posts. applyPosting then moves the balances on. The amounts left in WorkingAmounts
 * depend on the year-to-date balances, so updateLeft must follow applyPosting before the next
 * month is worked out from the same WorkingAmounts.
 */
#include "qm/dep/rules.h"

#include "qm/datetime.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

namespace {

const Decimal kTwelve(12);

// amount x rate / 100, exact (the division only moves the point).
Decimal percentOf(const Decimal& amount, const Decimal& rate) {
    // The scale grows by 2 instead of dividing, so nothing is rounded here: 900.00 at 20 gives
    // exactly 180.
    const Decimal product = amount * rate;
    return Decimal::fromScaled(product.mantissa(), product.scale() + 2);
}

// amount x rate / 100 / 12, stored.
Decimal monthly(const Decimal& amount, const Decimal& rate) {
    // Since percentOf is exact, the amount is rounded only once, in this division: 900.00 at 20 a
    // year is 180, and 15.00 a month.
    return Decimal::divide(percentOf(amount, rate), kTwelve, 2);
}

// An empty text counts as blank too, as the search then finds nothing either.
bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

// applyPosting changes only this struct; nothing here puts the new balances back into the record.
AssetValues assetValues(const db::Record& r) {
    AssetValues a;
    a.disposal = r.text(ASS::Disposal);
    a.status = r.text(ASS::Status);
    a.depMtd = r.text(ASS::DepMtd);
    a.depRate = r.dec(ASS::DepRate);
    a.depStart = int32_t(r.num(ASS::DepStart));
    a.purPrice = r.dec(ASS::PurPrice);
    a.scrapVal = r.dec(ASS::ScrapVal);
    a.depMth = r.dec(ASS::DepMth);
    a.depYtd = r.dec(ASS::DepYtd);
    a.depPrior = r.dec(ASS::DepPrior);
    a.caMth = r.dec(ASS::CAMTH);
    a.caMtd = r.text(ASS::CAMtd);
    a.taxValue = r.dec(ASS::TaxValue);
    a.initRate = r.dec(ASS::InitRate);
    a.caRate = r.dec(ASS::CARate);
    a.caStart = int32_t(r.num(ASS::CAStart));
    a.caYtd = r.dec(ASS::CAYtd);
    a.caPrior = r.dec(ASS::CAPrior);
    return a;
}

Decimal stored(const Decimal& v) { return v.round(2); }

// Counts both the start month and the year-end month, by month number alone, so the result is 1 to
// 12. April to a December year end gives 12 + 1 - 4 = 9; October to a March year end wraps and
// gives 3 + 13 - 10 = 6.
int monthsToYearEnd(int32_t start, int32_t yearEnd) {
    const int s = toYmd(start).month;
    const int e = toYmd(yearEnd).month;
    return s > e ? e + 13 - s : e + 1 - s;
}

// Only the months are compared, so the last year-end date serves for the current year's end as
// well.
bool isYearLastMonth(int32_t monthEnd, int32_t lastYearEnd) {
    return toYmd(monthEnd).month == toYmd(lastYearEnd).month;
}

// The match is exact. Any other code, a blank one included, gives None, and monthAllowance then
// posts nothing.
AllowanceMethod allowanceMethod(std::string_view code) {
    if (code == "R1") return AllowanceMethod::R1;
    if (code == "R2") return AllowanceMethod::R2;
    if (code == "S1") return AllowanceMethod::S1;
    if (code == "S2") return AllowanceMethod::S2;
    return AllowanceMethod::None;
}

WorkingAmounts workingAmounts(const AssetValues& a, int32_t lastYearEnd) {
    WorkingAmounts w;
    w.slMonth = monthly(a.purPrice - a.scrapVal, a.depRate);
    // The base leaves out depYtd, so the amount stays the same while a year's months are posted.
    // The scrap value is not taken off here but in depLeft, which caps the later years.
    w.rbMonth = monthly(a.purPrice - a.depPrior, a.depRate);
    updateLeft(w, a);
    w.yearInitial = percentOf(a.taxValue, a.initRate);
    w.firstYearMonths = monthsToYearEnd(a.caStart, lastYearEnd);
    const Decimal net = a.taxValue - w.yearInitial;        // tax value less the initial allowance
    const Decimal reduced = a.taxValue - a.caPrior;        // tax value less earlier years' allowance
    // R1 and R2 work later years on the reduced value, S1 and S2 keep one yearly amount
    // throughout. R2 and S2 take the initial allowance off first: with a tax value of 10000, an
    // initial rate of 20 and an annual rate of 10, the first year's annual amount is 1000 for R1
    // and S1, but 800 for R2 and S2.
    switch (allowanceMethod(a.caMtd)) {
        case AllowanceMethod::R1:
            w.caMonth = monthly(reduced, a.caRate);
            w.firstYearAnnual = percentOf(a.taxValue, a.caRate);
            w.laterYearAnnual = percentOf(reduced, a.caRate);
            break;
        case AllowanceMethod::R2:
            w.caMonth = monthly(reduced, a.caRate);
            w.firstYearAnnual = percentOf(net, a.caRate);
            w.laterYearAnnual = percentOf(reduced, a.caRate);
            break;
        case AllowanceMethod::S1:
            w.caMonth = monthly(a.taxValue, a.caRate);
            w.firstYearAnnual = percentOf(a.taxValue, a.caRate);
            w.laterYearAnnual = w.firstYearAnnual;
            break;
        case AllowanceMethod::S2:
            w.caMonth = monthly(net, a.caRate);
            w.firstYearAnnual = percentOf(net, a.caRate);
            w.laterYearAnnual = w.firstYearAnnual;
            break;
        case AllowanceMethod::None: break;
    }
    return w;
}

// Refreshes the two values that depend on depYtd and caYtd. The other working amounts do not use
// them and stay valid after a posting.
void updateLeft(WorkingAmounts& w, const AssetValues& a) {
    w.depLeft = stored(a.purPrice - a.depYtd - a.depPrior - a.scrapVal);
    w.taxLeft = stored(a.taxValue - a.caYtd - a.caPrior);
}

// monthPosting applies this test before both parts, so an asset with a zero depreciation rate gets
// no allowance from it either.
bool assetQualifies(const AssetValues& a, int32_t monthEnd) {
    return isBlank(a.disposal) && a.status != "C" && a.depStart <= monthEnd && !a.depRate.isZero();
}

namespace {

// The month's amount stopped at what is left: nothing left gives 0, less
// than a month's amount left gives what is left.
Decimal capped(const Decimal& left, const Decimal& month) {
    if (left.sign() <= 0) return Decimal();
    return left < month ? left : month;
}

}  // namespace

DepreciationResult monthDepreciation(const AssetValues& a, int32_t monthEnd, int32_t lastYearEnd) {
    return monthDepreciation(a, workingAmounts(a, lastYearEnd), monthEnd, lastYearEnd);
}

DepreciationResult monthDepreciation(const AssetValues& a, const WorkingAmounts& w, int32_t monthEnd,
                                     int32_t lastYearEnd) {
    (void)monthEnd;
    DepreciationResult r;
    if (a.depMtd == "S") {
        // Fully depreciated: the first month after posts 0 (the last month
        // figure is not 0 yet); later months post 0 only while tax value is
        // left for allowances, otherwise the asset is skipped.
        if (w.depLeft.sign() <= 0) {
            // With 40.00 left and a month of 50.00, the first month posts 40.00. The next posts 0,
            // as depMth is still 40.00; applyPosting then makes depMth 0, and from there the asset
            // is skipped once no tax value is left.
            if (a.depMth.isZero() && w.taxLeft.sign() <= 0) return {DepreciationResult::Skip, Decimal()};
            return {DepreciationResult::Post, stored(Decimal())};
        }
        return {DepreciationResult::Post, stored(capped(w.depLeft, w.slMonth))};
    }
    if (a.depMtd == "R") {
        // In the year the asset started, the whole month's amount is taken;
        // later, the amount stops at what is left to depreciate.
        if (a.depStart > lastYearEnd) return {DepreciationResult::Post, w.rbMonth};
        return {DepreciationResult::Post, stored(capped(w.depLeft, w.rbMonth))};
    }
    // Another method code gives the default result, and monthPosting still goes on to the
    // allowance unless its kind is Skip.
    return r;
}

MonthPosting monthPosting(const AssetValues& a, const WorkingAmounts& w, int32_t monthEnd, int32_t lastYearEnd) {
    MonthPosting p;
    if (!assetQualifies(a, monthEnd)) return p;
    const DepreciationResult depr = monthDepreciation(a, w, monthEnd, lastYearEnd);
    // Skip is returned only when no tax value is left, so leaving here loses no allowance.
    if (depr.kind == DepreciationResult::Skip) return p;
    if (depr.kind == DepreciationResult::Post) {
        p.dep = true;
        p.depAmount = depr.amount;
    }
    const AllowanceResult al = monthAllowance(a, w, monthEnd, lastYearEnd);
    if (al.post) {
        p.ca = true;
        p.initial = al.initial;
        p.annual = al.annual;
    }
    return p;
}

// The month figures are replaced while the year-to-date figures add up. A posted 0 must reach
// depMth too, because monthDepreciation reads it to tell the first month after full depreciation
// from later ones.
void applyPosting(AssetValues& a, const MonthPosting& p) {
    if (p.dep) {
        a.depMth = p.depAmount;
        a.depYtd = a.depYtd + p.depAmount;
    }
    if (p.ca) {
        a.caMth = p.initial + p.annual;
        a.caYtd = a.caYtd + p.initial + p.annual;
    }
}

// The last month takes the remainder, so the shares add up to the year's amount: 100.00 over 3
// months gives 33.33, 33.33 and 33.34. months must not be 0; monthsToYearEnd gives at least 1, and
// then the single month takes everything.
Decimal firstYearShare(const Decimal& yearAmount, int months, bool lastMonth) {
    const Decimal share = Decimal::divide(yearAmount, Decimal(months), 2);
    if (!lastMonth) return share;
    return stored(yearAmount - share * Decimal(months - 1));
}

AllowanceResult monthAllowance(const AssetValues& a, int32_t monthEnd, int32_t lastYearEnd) {
    return monthAllowance(a, workingAmounts(a, lastYearEnd), monthEnd, lastYearEnd);
}

AllowanceResult monthAllowance(const AssetValues& a, const WorkingAmounts& w, int32_t monthEnd,
                               int32_t lastYearEnd) {
    AllowanceResult r;
    if (a.caStart > monthEnd) return r;
    if (a.initRate.isZero() && a.caRate.isZero()) return r;
    if (allowanceMethod(a.caMtd) == AllowanceMethod::None) return r;
    if (w.taxLeft.sign() <= 0) return r;
    const bool last = isYearLastMonth(monthEnd, lastYearEnd);
    if (a.caStart > lastYearEnd) {
        // First year: the year's amounts spread over the months from the
        // start month to the year-end month.
        r = allowanceWithinTaxLeft(w.taxLeft, firstYearShare(w.yearInitial, w.firstYearMonths, last),
                                   firstYearShare(w.firstYearAnnual, w.firstYearMonths, last));
    } else {
        // Later years (an allowance start on the last year-end date counts as
        // an earlier year, so the amount still comes from the asset's own
        // fields).
        r = allowanceWithinTaxLeft(w.taxLeft, Decimal(),
                                   last ? laterYearBalance(w, a.caYtd) : w.caMonth);
    }
    r.post = true;
    return r;
}

// The year's last month takes up the rounding of the eleven before it: 1000 a year is 83.33 a
// month, 916.63 after eleven, and 83.37 remains. The result is negative if more was already taken;
// allowanceWithinTaxLeft turns that into 0.
Decimal laterYearBalance(const WorkingAmounts& w, const Decimal& caYtd) {
    return stored(w.laterYearAnnual - caYtd);
}

// The initial allowance is served first and the annual one gets what remains: with 250 left, 200
// initial and 80 annual give 200 and 50. Negative amounts become 0, and post is set even when both
// are 0.
AllowanceResult allowanceWithinTaxLeft(const Decimal& taxLeft, const Decimal& initial, const Decimal& annual) {
    AllowanceResult r;
    r.post = true;
    Decimal left = taxLeft.sign() > 0 ? stored(taxLeft) : Decimal();
    r.initial = stored(initial.sign() > 0 ? (initial < left ? initial : left) : Decimal());
    left -= r.initial;
    r.annual = stored(annual.sign() > 0 ? (annual < left ? annual : left) : Decimal());
    return r;
}

int32_t monthEndAfter(int32_t date, int months) {
    const Ymd d = toYmd(date);
    // Day 0 of the following month is the last day of the wanted one. This relies on dayNumber
    // carrying months past 12: one month after 15 November asks for month 13, day 0, which is 31
    // December.
    return dayNumber(d.year, d.month + months + 1, 0);
}

Decimal monthlyAmount(const Decimal& base, const Decimal& ratePercent) { return monthly(base, ratePercent); }

// Together with monthlyAmount this gives callers outside the same rounding and cap as the
// postings.
Decimal cappedAt(const Decimal& left, const Decimal& month) { return stored(capped(left, month)); }

}  // namespace qm::dep
