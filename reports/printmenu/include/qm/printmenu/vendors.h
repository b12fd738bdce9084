#pragma once
// The vendor listings: detailed (a block per vendor) or summary (two lines
// under column headings), by vendor number or by abbreviation, for a range
// chosen in "Print Vendor Report". One procedure over four members.
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::printmenu {

struct VendorMember {
    std::string_view procedure;  // "SumVendorVendorNameRpt"
    std::string_view title;
    bool summary;
    bool byName;                 // by abbreviation, else by number
};

const std::vector<VendorMember>& vendorReports();
report::Layout vendorLayout(const VendorMember& m);
report::Response runVendors(const VendorMember& m);

// The summary's one-line address: the four lines, each without its
// trailing blanks, joined by ", " (a blank line keeps its separator), cut
// to 90 characters.
std::string joinedAddress(std::string_view a1, std::string_view a2, std::string_view a3, std::string_view a4);

void PrintVendor();
// A print button: both values of the tab filled, FROM not after TO; then
// the listing. False when refused.
bool printVendors(bool byName, bool summary);

void registerVendorReports();

}  // namespace qm::printmenu
