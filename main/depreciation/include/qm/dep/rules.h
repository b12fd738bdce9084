#pragma once
// The monthly depreciation and capital-allowance rules: for one asset, one
// month-end date and the last year-end date, whether the asset takes part in
// the month, its depreciation by its method and its initial and annual
// capital allowance by its allowance method. Pure functions over the asset's
// values; nothing is read or written.
//
// Amounts are exact decimals. A working amount of the "stored" kind is kept to
// two places, rounded half away from zero (the rule of every DECIMAL(d,2)
// column of the tables); intermediate values are exact.
#include <cstdint>
#include <string>

#include "qm/db/record.h"
#include "qm/decimal.h"

namespace qm::dep {

// The asset fields the rules read.
struct AssetValues {
    std::string disposal;  // ASS:Disposal, blank while in use
    std::string status;    // ASS:Status, "C" closed
    std::string depMtd;    // "S" straight line, "R" reducing balance
    Decimal depRate;       // annual rate, percent
    int32_t depStart = 0;
    Decimal purPrice, scrapVal;
    Decimal depMth, depYtd, depPrior;
    Decimal caMth;
    std::string caMtd;  // "S1", "S2", "R1", "R2"
    Decimal taxValue, initRate, caRate;
    int32_t caStart = 0;
    Decimal caYtd, caPrior;
};

// Reads the values from an `Asset` record buffer.
AssetValues assetValues(const db::Record& asset);

// An amount kept to two places, as a DECIMAL(15,2) column keeps it.
Decimal stored(const Decimal& v);

// Months from the month of `start` to the month of `yearEnd`, both counted,
// as a financial year runs: 1 to 12.
int monthsToYearEnd(int32_t start, int32_t yearEnd);
// True when `monthEnd` falls in the financial year's last month, the month of
// the last year-end date.
bool isYearLastMonth(int32_t monthEnd, int32_t lastYearEnd);

enum class AllowanceMethod { None, R1, R2, S1, S2 };
AllowanceMethod allowanceMethod(std::string_view code);

// The working amounts of one asset against the last year-end date.
struct WorkingAmounts {
    Decimal slMonth;          // (cost - scrap) x rate / 100 / 12, stored
    Decimal rbMonth;          // (cost - earlier years' depreciation) x rate / 100 / 12, stored
    Decimal depLeft;          // cost - year's and earlier years' depreciation - scrap
    Decimal taxLeft;          // tax value - year's and earlier years' allowance
    Decimal yearInitial;      // tax value x initial rate / 100, exact
    int firstYearMonths = 1;  // allowance start month to year-end month
    Decimal caMonth;          // normal month's annual allowance, stored
    Decimal firstYearAnnual;  // exact
    Decimal laterYearAnnual;  // exact
};
WorkingAmounts workingAmounts(const AssetValues& a, int32_t lastYearEnd);
// The two working amounts that a month's posting changes (depLeft, taxLeft),
// worked out again from the asset's figures; the others stay as they were.
void updateLeft(WorkingAmounts& w, const AssetValues& a);

// The four tests that admit an asset to a month: no disposal code, not
// closed, depreciation started on or before the month end, a rate.
bool assetQualifies(const AssetValues& a, int32_t monthEnd);

struct DepreciationResult {
    enum Kind {
        Skip,     // no depreciation record and no allowance this month
        Post,     // post `amount` (0 included)
        Nothing,  // no depreciation method: no depreciation record; allowance still applies
    } kind = Nothing;
    Decimal amount;
};
// The month's depreciation of a qualifying asset.
DepreciationResult monthDepreciation(const AssetValues& a, int32_t monthEnd, int32_t lastYearEnd);
// The same with the asset's working amounts already worked out
// (workingAmounts(a, lastYearEnd)).
DepreciationResult monthDepreciation(const AssetValues& a, const WorkingAmounts& w, int32_t monthEnd,
                                     int32_t lastYearEnd);

struct AllowanceResult {
    bool post = false;
    Decimal initial, annual;  // the month's allowance is initial + annual
};
// The month's capital allowance of a qualifying asset that was not skipped.
AllowanceResult monthAllowance(const AssetValues& a, int32_t monthEnd, int32_t lastYearEnd);
AllowanceResult monthAllowance(const AssetValues& a, const WorkingAmounts& w, int32_t monthEnd,
                               int32_t lastYearEnd);

// The one limit of every allowance month, of the month end and of the
// history computation alike: no amount below 0, and the initial and annual
// amounts together never more than the tax value left (the initial amount is
// taken first), so the tax value never goes below 0. Both results stored.
AllowanceResult allowanceWithinTaxLeft(const Decimal& taxLeft, const Decimal& initial, const Decimal& annual);
// The later year's last month: the yearly amount less the year's allowance
// so far, before the limit.
Decimal laterYearBalance(const WorkingAmounts& w, const Decimal& caYtd);

// What one month end does to one asset: the depreciation it posts (a `Depn`
// record) and the capital allowance it posts (a `CapAll` record), each only
// when `dep` or `ca` is set. The month-end run posts it; the projection of
// the coming months adds it up.
struct MonthPosting {
    bool dep = false;
    Decimal depAmount;
    bool ca = false;
    Decimal initial, annual;
    bool any() const { return dep || ca; }
};
MonthPosting monthPosting(const AssetValues& a, const WorkingAmounts& w, int32_t monthEnd, int32_t lastYearEnd);
// The asset's figures after a month's posting, as the month end rewrites
// them: the month's and the year's depreciation, the month's and the year's
// allowance.
void applyPosting(AssetValues& a, const MonthPosting& p);

// A first-year amount spread evenly over `months` months: each month but the
// year's last takes the share stored to two places; the last month takes the
// remainder against the rounded share, so the year adds up to `yearAmount`.
Decimal firstYearShare(const Decimal& yearAmount, int months, bool lastMonth);

// The last day of the month `months` months after the month of `date`.
int32_t monthEndAfter(int32_t date, int months);

// A month's amount at an annual rate in percent: base x rate / 100 / 12,
// stored (the arithmetic of SLMonth, RBMonth and CAMonth).
Decimal monthlyAmount(const Decimal& base, const Decimal& ratePercent);
// A month's amount stopped at what is left: 0 when nothing is left, what is
// left when that is less than the month's amount, else the month's amount.
Decimal cappedAt(const Decimal& left, const Decimal& month);

}  // namespace qm::dep
