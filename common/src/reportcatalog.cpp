#include "qm/common/reportfamily.h"

namespace qm::common {

ReportCatalog& reportCatalog() {
    static ReportCatalog catalog;
    return catalog;
}

}  // namespace qm::common
