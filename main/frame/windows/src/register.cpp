/*
 * Enters the frame's window procedures in the table that procedures() returns, each under the name
 * of the function its lambda calls, so that they can be looked up by text.
 */
#include "qm/frame/procedures.h"
#include "qm/frame/windows.h"

namespace qm::frame {

void registerFrameWindows() {
    Procedures& p = procedures();
    p.add("ViewLevel", [] { ViewLevel(); });
    p.add("ViewLevel1", [] { ViewLevel1(); });
    // The lookup takes its request from WindowRequest() and leaves its answer in WindowResponse(),
    // so a lambda without arguments is enough.
    p.add("ViewLevel2", [] { ViewLevel2(); });
    p.add("UpdLevelCode", [] { UpdLevelCode(); });
    p.add("ViewOtherPasswords", [] { ViewOtherPasswords(); });
    p.add("ViewPassword", [] { ViewPassword(); });
    p.add("UpdPassword", [] { UpdPassword(); });
    p.add("ChangeMasterPassword", [] { ChangeMasterPassword(); });
    p.add("BrowseCompany", [] { BrowseCompany(); });
    p.add("UpdateCompany", [] { UpdateCompany(); });
    p.add("SelectWallpaper", [] { SelectWallpaper(); });
    p.add("SelectBackground", [] { SelectBackground(); });
    p.add("ViewActive", [] { ViewActive(); });
    p.add("ViewHistoryLogon", [] { ViewHistoryLogon(); });
    p.add("PurgeHistAct", [] { PurgeHistAct(); });
    p.add("PrnHistoryLogon", [] { PrnHistoryLogon(); });
}

}  // namespace qm::frame
