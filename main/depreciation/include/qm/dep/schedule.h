#pragma once
// The schedule records of an asset: one `Depn` record per month of
// depreciation and one `CapAll` record per month of capital allowance. Their
// field indexes, and the filling of a record buffer for one month.
#include <cstdint>

#include "qm/db/record.h"
#include "qm/decimal.h"

namespace qm::dep {

// Fills a `Depn` record buffer with one month of an asset's depreciation:
// the number, depreciation account, accumulated-depreciation account (cut to
// its field's 12 characters), cost centre, category, type and branch of the
// `Asset` record `asset`, then `date` and `amount`. Any other field of the
// buffer is left as it is. An amount that does not fit its field throws.
void setDepnRecord(db::Record& depn, const db::Record& asset, int32_t date, const Decimal& amount);

// Fills a `CapAll` record buffer with one month of an asset's capital
// allowance: the number of the `Asset` record `asset`, `date`, the initial
// and the annual allowance. An amount that does not fit its field throws.
void setCapAllRecord(db::Record& capAll, const db::Record& asset, int32_t date, const Decimal& initial,
                     const Decimal& annual);

}  // namespace qm::dep
