#pragma once
// Internal: what the journals and disposal reports read of the program-wide
// selection, copied when a report starts, and the heading values of its run.
#include <string>

#include "qm/common/reportsupport.h"
#include "qm/dep/globals.h"
#include "qm/fixedstring.h"
#include "qm/frame/globals.h"

namespace qm::jrn {

struct Selection {
    int32_t monthEnd, startDate, endDate;
    std::string start6, startNo, endNo, origCurrency;

    static Selection now() {
        const dep::DepGlobals& g = dep::depGlobals();
        return {g.MainMonthEndDate, g.StartDate, g.EndDate, std::string(rightTrim(g.Start6)),
                g.MainStartNo,      g.MainEndNo, frame::globals().GLO_OrigCurrency};
    }
    bool branchIs(std::string_view code) const { return rightTrim(code) == start6; }
};

// "Accumulated Depn - " and a chart description without its trailing blanks.
inline std::string accumulatedText(std::string_view chartDescription) {
    std::string s = "Accumulated Depn - " + std::string(rightTrim(chartDescription));
    return s.substr(0, 50);
}

}  // namespace qm::jrn
