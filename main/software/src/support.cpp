#include "support.h"

#include "qm/frame/procedures.h"
#include "qm/fw/threadtables.h"
#include "qm/picture.h"
#include "qm/wnd/common.h"
#include "qm/wnd/support.h"
#include "qm/dict/fields.h"

namespace qm::software::detail {

using namespace qm::dict::fields;

std::string companyDate(int32_t date) {
    if (date == 0) return {};
    std::string pic = wnd::datePicture(wnd::fieldText(wnd::readCompany(), COM::DateFormat));
    return Picture(pic.empty() ? "@d02" : pic).formatDate(date);
}

std::string companyPhone(std::string_view stored, bool mobile) {
    const std::string format = wnd::fieldText(wnd::readCompany(), COM::TelFormat);
    if (mobile && format == "I") return Picture("@P###-###-#####P").formatText(stored);
    return wnd::telText(format, stored);
}

}  // namespace qm::software::detail
