#pragma once
// The check of a print button on fenwold's period windows: the period in the
// globals and the tab's own range (Ok where the tab has none). FROM after TO
// in either is refused before a blank in either, each in a box showing the
// text alone. True when the report may run.
#include <string_view>

#include "qm/common/selection.h"
#include "qm/errors.h"
#include "qm/printmenu/menu.h"

namespace qm::printmenu {

inline constexpr std::string_view kFieldCompletion = "Field completion error.  All fields must be duly completed ";

inline bool acceptPeriod(common::RangeCheck codes) {
    using common::RangeCheck;
    const MenuGlobals& g = globals();
    const RangeCheck dates = common::checkRange(g.StartDate, g.EndDate, common::RangeOrder::InvertedFirst);
    if (dates == RangeCheck::Inverted || codes == RangeCheck::Inverted) {
        showMessage("", common::kInvalidSelection);
        return false;
    }
    if (dates == RangeCheck::Blank || codes == RangeCheck::Blank) {
        showMessage("", kFieldCompletion);
        return false;
    }
    return true;
}

}  // namespace qm::printmenu
