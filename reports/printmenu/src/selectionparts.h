#pragma once
// What fenwold's selection windows share: the range of asset numbers on
// their first tab, and the check of a print button on the windows with a
// period.
#include <string_view>

#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/errors.h"
#include "qm/printmenu/menu.h"

namespace qm::printmenu {

inline constexpr std::string_view kFieldCompletion = "Field completion error.  All fields must be duly completed ";

// The "Asset No" tab over MainStartNo and MainEndNo, its lookup buttons
// "?CALLLOOKUP" and "?CALLLOOKUP:2".
inline common::SelectionTab assetNumberTab() {
    MenuGlobals& g = globals();
    common::SelectionTab t = common::codeTab(common::RangeLookup::AssetNo, "Asset No", &g.MainStartNo, &g.MainEndNo,
                                             "MainStartNo", "MainEndNo", 16);
    t.lookupStartId = "?CALLLOOKUP", t.lookupEndId = "?CALLLOOKUP:2";
    return t;
}

// The period in the globals and the tab's own range (Ok where the tab has
// none): FROM after TO in either is refused before a blank in either, each
// in a box showing the text alone. True when the report may run.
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
