#pragma once
// The capital-allowance schedule figures of one asset: what one line of a
// fixed-asset allowance schedule prints, worked out from the asset's record,
// its allowance-totals record and the dates and currency chosen for the
// schedule. Pure: nothing is read or written, nothing can fail.
#include <cstdint>
#include <string>

#include "qm/db/record.h"
#include "qm/decimal.h"

namespace qm::ca {

// How a schedule converts the stored amounts.
enum class Conversion {
    ChosenCurrency,   // the chosen currency: amount / the currency's rate
    DividedByExRate,  // original currency: amount / the asset's exchange rate
};

// What a schedule shows besides the amounts.
struct ScheduleOptions {
    Conversion conversion = Conversion::ChosenCurrency;
    bool expiryDate = false;  // the expiry date text
    bool months = false;      // the remaining life in months
};

// The dates and the rate chosen for the schedule.
struct ScheduleSelection {
    int32_t closingDate = 0;  // as-at date of the schedule
    int32_t fyStart = 0;      // first day of the financial year
    Decimal forexRate;        // rate of the chosen currency (ten places)
    int32_t today = 0;        // the date printed in the page heading
};

struct ScheduleFigures {
    std::string purDate, todayDate, coName, closingDate, expiryDate;
    int totMonths = 0;  // whole months from the as-at date to the expiry date
    Decimal costBF, costAdd, costMinus, costCF;
    Decimal caBF, currentIA, currentAA, ytdCA, dispCA, caCF;
    Decimal wdv;
};

// `asset` is an `Asset` record, `totals` the asset's `AssetCA` record or
// nullptr when it has none (no initial allowance of the year), `company` the
// company record. A zero exchange rate converts every amount to 0.
ScheduleFigures scheduleFigures(const db::Record& asset, const db::Record* totals, const db::Record& company,
                                const ScheduleSelection& sel, const ScheduleOptions& opt);

// A date in the company's date format ("A" mm/dd/yyyy, "B" mm/dd/yy,
// "C" dd/mm/yyyy, any other code dd/mm/yy); no date gives "".
std::string companyDate(int32_t day, std::string_view formatCode);

// Months from the month of `asAt` to the month of `expiry` when the expiry
// is later, else 0; days do not count.
int monthsLeft(int32_t asAt, int32_t expiry);

}  // namespace qm::ca
