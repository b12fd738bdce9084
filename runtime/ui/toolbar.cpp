/*
 * Translates between toolbar commands and control ids through one table indexed by the command's
 * numeric value, so the table order must follow the enumerators.
 */
#include "qm/ui/toolbar.h"

#include "qm/ui/event.h"

namespace qm::ui {

namespace {
constexpr std::string_view kIds[] = {
    "",
    "?TOOLBAR:INSERT",
    "?TOOLBAR:CHANGE",
    "?TOOLBAR:DELETE",
    "?TOOLBAR:SELECT",
    "?TOOLBAR:TOP",
    "?TOOLBAR:PAGEUP",
    "?TOOLBAR:UP",
    "?TOOLBAR:DOWN",
    "?TOOLBAR:PAGEDOWN",
    "?TOOLBAR:BOTTOM",
    "?TOOLBAR:HISTORY",
};
constexpr int kCount = static_cast<int>(sizeof kIds / sizeof kIds[0]);
}  // namespace

std::string_view toolbarId(ToolCommand c) {
    const int i = static_cast<int>(c);
    return i > 0 && i < kCount ? kIds[i] : std::string_view();
}

ToolCommand toolCommand(std::string_view id) {
    // Slot 0 is never compared, and an id that matches nothing gives None.
    for (int i = 1; i < kCount; ++i)
        if (sameId(kIds[i], id)) return static_cast<ToolCommand>(i);
    return ToolCommand::None;
}

}  // namespace qm::ui
