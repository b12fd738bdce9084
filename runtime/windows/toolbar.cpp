/*
 * Sends toolbar button presses to one current target: the first one added, until SetTarget or a
 * selection on a target's own control picks another.
 */
#include "qm/wnd/toolbar.h"

#include <algorithm>

namespace qm::wnd {

void ToolbarManager::AddTarget(ToolbarTarget& t) {
    if (std::find(targets_.begin(), targets_.end(), &t) == targets_.end()) targets_.push_back(&t);
    if (!current_) current_ = &t;
}

void ToolbarManager::SetTarget(ToolbarTarget& t) {
    AddTarget(t);
    current_ = &t;
}

Level ToolbarManager::TakeEvent(const ui::Event& e) {
    if (e.kind == ui::EventKind::Selected) {
        for (ToolbarTarget* t : targets_) {
            const std::string id = t->ToolbarControl();
            if (!id.empty() && e.on(id)) current_ = t;
        }
        return Level::Benign;
    }
    if (e.kind != ui::EventKind::Accepted) return Level::Benign;
    const ui::ToolCommand c = ui::toolCommand(e.control);
    if (c == ui::ToolCommand::None) return Level::Benign;
    // With no target the press still returns Notify, and of the target's own results only Fatal
    // gets through unchanged.
    if (!current_) return Level::Notify;
    return current_->TakeToolbar(c) == Level::Fatal ? Level::Fatal : Level::Notify;
}

}  // namespace qm::wnd
