#include "qm/frame/procedures.h"
#include "qm/reg/windows.h"

namespace qm::reg {

void registerRegisterWindows() {
    frame::Procedures& p = frame::procedures();
    p.add("BrowseAssets", [] { BrowseAssets(); });
    p.add("UpdAsset", [] { UpdAsset(); });
    p.add("SelectAssetDisp", [] { SelectAssetDisp(); });
    p.add("SelectAsset", [] { SelectAsset(); });
    p.add("InqAsset", [] { InqAsset(); });
    p.add("InqAssetNo", [] { InqAssetNo(); });
    p.add("InqAssetName", [] { InqAssetName(); });
    p.add("InqAssetCat", [] { InqAssetCat(); });
    p.add("InqAssetLoc", [] { InqAssetLoc(); });
    p.add("InqAssetCost", [] { InqAssetCost(); });
    p.add("InqAssetBra", [] { InqAssetBra(); });
    p.add("InqDep", [] { InqDep(); });
    p.add("InqDepAssetNo", [] { InqDepAssetNo(); });
    p.add("InqDepName", [] { InqDepName(); });
    p.add("QueryBrowse", [] { QueryBrowse(); });
}

}  // namespace qm::reg
