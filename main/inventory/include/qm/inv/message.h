#pragma once
// A message for a window to show: what refused or ended an import or a
// check. The runs show nothing themselves, so that a window, a test or a
// benchmark can drive them.
#include <string>

#include "qm/errors.h"

namespace qm::inv {

struct Message {
    std::string title;  // "" for none
    std::string text;   // "|" starts a new line
    Icon icon = Icon::None;
};

inline void show(const Message& m) { showMessage(m.title, m.text, m.icon); }

}  // namespace qm::inv
