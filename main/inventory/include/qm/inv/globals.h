#pragma once
// The program-wide report selection of the physical inventory windows: the
// location range and the kind of discrepancy. One instance for the whole
// program, shared by all its threads (which run one at a time). The asset
// range is the program's MainStartNo and MainEndNo (dep::depGlobals()).
#include <string>

namespace qm::inv {

struct InvGlobals {
    std::string MainStartLoc, MainEndLoc;
    // "A" all, "L" location, "Q" quantity, "M" missing, "R" not in the register.
    std::string RptType = "A";
};

InvGlobals& invGlobals();
void resetInvGlobals();

}  // namespace qm::inv
