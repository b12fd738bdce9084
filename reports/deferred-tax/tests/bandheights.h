#pragma once
// The heights of a layout's bands in the order it declares them: the page
// header, the group headers outer first, the line, the group footers inner
// first, the grand total and the page footer.
#include <vector>

#include "qm/report/layout.h"

namespace qm::deferredtax::test {

inline std::vector<report::Thou> bandHeights(const report::Layout& l) {
    std::vector<report::Thou> out;
    for (const report::Band& b : l.bands) out.push_back(b.height);
    return out;
}

}  // namespace qm::deferredtax::test
