#include "qm/frame/messages.h"

#include <algorithm>
#include <string>

namespace qm::frame {

Button showMessage(std::string_view title, std::string_view text, Icon icon, Buttons buttons, Button defaultButton) {
    std::string lines(text);
    std::replace(lines.begin(), lines.end(), '|', '\n');
    return AppErrors().message(std::string(title), std::move(lines), icon, buttons, defaultButton);
}

}  // namespace qm::frame
