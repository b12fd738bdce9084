#pragma once
// The dates every schedule and listing heading is built on: the as-at date
// of the reports and the start of the financial year, both from the period
// calendar (`Period`) of the data folder.
#include <cstdint>

namespace qm::common {

// The as-at date. The first open period p of 2 to 12 (by period number)
// gives the month end of period p - 1; with every period closed, the month
// end of period 12. With period 1 open the assets are read in record order,
// each read giving its year end (ASS:YearEnd), until the first asset that
// still has a depreciable balance (price - depreciation to date - prior
// depreciation - scrap value > 0) at a rate other than zero. 0 when there is
// nothing to read.
int32_t asAtDate();

// The first day of the financial year: the day after period 12's month end,
// one year earlier (29 February then becomes 1 March). 0 without period 12.
int32_t financialYearStart();

// The same rule on a given month end of period 12.
int32_t yearStartBefore(int32_t period12MonthEnd);

// The remaining useful life in whole months from the as-at date to the
// expiry date: 12 x (year difference) + (month difference) when the expiry
// lies after the as-at date, else 0; the days play no part. 0 without an
// expiry date or without an as-at date (no period calendar).
int32_t remainingMonths(int32_t expiry, int32_t asAt);

}  // namespace qm::common
