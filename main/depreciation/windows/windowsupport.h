#pragma once
// Internal: what the depreciation record windows share beyond the pieces of
// every area (qm/frame/areas.h): a walk over one asset's records.
#include <functional>
#include <string_view>

#include "qm/db/fieldid.h"
#include "qm/db/record.h"

namespace qm::dep::detail {

// Visits, with the wait cursor shown, every record of the table `label`
// whose first component of `key` is `assetNo` (the table's buffer and walk
// are left as they were). False when the read stopped on an error.
bool forEachOfAsset(std::string_view label, db::AnyKey key, std::string_view assetNo,
                    const std::function<void(const db::Record&)>& visit);

}  // namespace qm::dep::detail
