#pragma once
// The depreciation schedule figures of one asset: what one line of a
// fixed-asset depreciation schedule prints, worked out from the asset's
// record, the company heading and the dates and currency chosen for the
// schedule. The cost and the accumulated depreciation are each split into
// brought forward, movements of the financial year and carried forward.
// Pure: nothing is read or written, nothing can fail.
#include <cstdint>
#include <string>

#include "qm/common/reportsupport.h"
#include "qm/db/record.h"
#include "qm/decimal.h"

namespace qm::fadepn {

// How a schedule converts the stored amounts.
enum class Conversion {
    ChosenCurrency,    // the chosen currency: home amount / the currency's rate
    OriginalCurrency,  // the asset's own: the original price as stored, the
                       // other amounts / the asset's exchange rate
};

struct ScheduleOptions {
    Conversion conversion = Conversion::ChosenCurrency;
    bool months = false;  // the remaining life in months
};

// The dates and the rate chosen for the schedule.
struct ScheduleSelection {
    int32_t asAtDate = 0;   // as-at date of the schedule
    int32_t yearStart = 0;  // first day of the financial year
    Decimal forexRate;      // rate of the chosen currency (ten places)
    int32_t today = 0;      // the date printed in the page heading
};

struct ScheduleFigures {
    std::string purDate, todayDate, coName, closingDate;
    int totMonths = 0;  // whole months from the as-at month to the expiry month
    Decimal costBF, costAdd, costMinus, costCF;
    Decimal depnBF, depnAdd, depnMinus, depnCF;
    Decimal netBookValue;
};

// `asset` is an `Asset` record. Every converted amount is rounded to 0.01
// on its own before it enters a difference or a sum. An exchange rate of
// zero converts the depreciation and the added book value to 0.00.
ScheduleFigures scheduleFigures(const db::Record& asset, const common::CompanyHeading& company,
                                const ScheduleSelection& sel, const ScheduleOptions& opt);

}  // namespace qm::fadepn
