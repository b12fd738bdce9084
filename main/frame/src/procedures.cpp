#include "qm/frame/procedures.h"

namespace qm::frame {

Procedures& procedures() {
    static Procedures p;
    return p;
}

}  // namespace qm::frame
