#pragma once
// The two dates the capital-allowance schedules are drawn up for, from the
// period table: the as-at date (the month end before the first open period;
// with period 1 open, the last year end of the register's first asset that
// still has value to depreciate) and the first day of the current financial
// year (the day after period 12's month end, a year back).
#include <cstdint>

#include "qm/db/table.h"

namespace qm::ca {

struct ScheduleDates {
    int32_t closingDate = 0;
    int32_t fyStart = 0;
};

// Works out the dates from open `period` and `asset` tables. Every walk
// stops at the end of its table: a date that the tables cannot give (no
// period 12, no period before the first open one, no asset) keeps its value
// in `previous`, and `complete` (when given) is set false.
ScheduleDates scheduleDates(db::Table& period, db::Table& asset, ScheduleDates previous, bool* complete = nullptr);

}  // namespace qm::ca
