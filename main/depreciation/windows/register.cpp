/*
 * Registers the depreciation windows with the frame under string names, each paired with a lambda
 * that calls the function spelled the same way. Registering runs none of them; a procedure starts
 * when its lambda is called.
 */
#include "qm/dep/windows.h"
#include "qm/frame/procedures.h"

namespace qm::dep {

void registerDepreciationWindows() {
    // Held by reference, so the entries land in the frame's own table and remain after this
    // function returns.
    frame::Procedures& p = frame::procedures();
    // What the frame starts.
    p.add("ViewMonthEnd", [] { ViewMonthEnd(); });
    p.add("ViewDepn", [] { ViewDepn(); });
    p.add("ViewCapAll", [] { ViewCapAll(); });
    p.add("MthEndProcess", [] { MthEndProcess(); });
    p.add("PrnPostJournal", [] { PrnPostJournal(); });
    p.add("PrnMthEndDepn", [] { PrnMthEndDepn(); });
    p.add("PrnDisposalJournal", [] { PrnDisposalJournal(); });
    p.add("YEAssetDisposal", [] { YEAssetDisposal(); });
    p.add("PurgeScrap", [] { PurgeScrap(); });
    p.add("YearEndProcess", [] { YearEndProcess(); });
    p.add("DataCheck", [] { DataCheck(); });
    // What these windows call on their own threads.
    p.add("UpdMonthEnd", [] { UpdMonthEnd(); });
    p.add("ViewAssetNo", [] { ViewAssetNo(); });
    p.add("browseFADep", [] { browseFADep(); });
    p.add("BrowseFACA", [] { BrowseFACA(); });
    p.add("BrowseEditDepn", [] { BrowseEditDepn(); });
    p.add("BrowseEditCA", [] { BrowseEditCA(); });
    p.add("VarianceByAssetNoRpt", [] { VarianceByAssetNoRpt(); });
}

}  // namespace qm::dep
