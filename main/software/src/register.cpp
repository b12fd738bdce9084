#include "qm/frame/procedures.h"
#include "qm/software/software.h"

namespace qm::software {

void registerSoftware() {
    frame::Procedures& p = frame::procedures();
    p.add("ViewSoftware", [] { ViewSoftware(); });
    p.add("UpdSoftware", [] { UpdSoftware(); });
    p.add("SelectAssetComputer", [] { SelectAssetComputer(); });
    p.add("InqSoftware", [] { InqSoftware(); });
    p.add("InqSoftAssetNo", [] { InqSoftAssetNo(); });
    p.add("InqSoftCat", [] { InqSoftCat(); });
    p.add("InqSoftVendor", [] { InqSoftVendor(); });
    p.add("InqSoftTitle", [] { InqSoftTitle(); });
}

}  // namespace qm::software
