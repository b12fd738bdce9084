#pragma once
// The financial calendar as the period table holds it.
#include <cstdint>

#include "qm/db/status.h"
#include "qm/db/table.h"

namespace qm::frame {

// The month end of period 12, the end of the current financial year: that of
// the last period-12 record in file order; 0 when there is none. The table
// must be open; its position is kept. A failed read is returned (and
// `monthEnd` is then 0): a calendar that cannot be read is not an empty one.
db::Status readPeriodTwelve(db::Table& period, int32_t& monthEnd);

// The same month and day a year earlier (the last year end from period 12's
// month end); 29 February becomes 1 March.
int32_t yearEarlier(int32_t date);

}  // namespace qm::frame
