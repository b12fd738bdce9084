#pragma once
// What the asset schedule tests share: the selection of the whole register.
#include <cstddef>
#include <string>
#include <vector>

#include "qm/common/schedules.h"
#include "qm/common/sortorders.h"
#include "qm/datetime.h"
#include "qm/decimal.h"

namespace qm::common::test {

// Every range from the first to the last code, the chosen currency USD at 4,
// the home currency MYR, as at 31 March 2025.
inline void selectWholeRegister(SelectionGlobals& g, const std::vector<ScheduleOrder>& orders) {
    g = SelectionGlobals{};
    for (const ScheduleOrder& o : orders)
        g.*o.sort().from = "A", g.*o.sort().to = std::string(std::size_t(o.sort().width), 'Z');
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("4");
    g.OrigCurrency = "MYR";
    g.GloClosingDate = dayNumber(2025, 3, 31);
}

}  // namespace qm::common::test
