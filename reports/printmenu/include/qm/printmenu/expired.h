#pragma once
// The expired-asset listings: the open, undisposed assets whose net book
// value (or tax written-down value) has fallen to the limit entered, with
// the count and the sums of the assets listed; in the home currency or in
// the original currency at each asset's own rate. One procedure over four
// members and the window "Print Expired Assets Listing".
#include <string_view>
#include <vector>

#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::printmenu {

struct ExpiredMember {
    std::string_view procedure;  // "RptExpAssetWDVOC"
    std::string_view pdfName;    // the home-currency twin's name
    bool tax;                    // written-down value, else net book value
    bool original;
};

const std::vector<ExpiredMember>& expiredReports();
report::Layout expiredLayout(const ExpiredMember& m);
report::Response runExpired(const ExpiredMember& m);

// The window, and what its two print buttons run.
void PrnExpiredAssets();
std::string_view expiredReportFor(bool tax, std::string_view oc);

void registerExpiredReports();

}  // namespace qm::printmenu
