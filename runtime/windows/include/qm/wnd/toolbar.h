#pragma once
// The toolbar manager: how a window takes the commands of the program's
// toolbar (ui::ToolCommand: insert, change, delete, select, top, page up,
// up, down, page down, bottom, history).
//
// The runtime posts a toolbar command to the active window as Accepted for
// the command's identifier ("?TOOLBAR:INSERT"). Every browse window and
// update form has a ToolbarManager among its components; its targets are
// the window's browses and forms, and the current target performs the
// command: a browse adds, changes, deletes or selects through its buttons
// and moves through its list, a form recalls the field with the focus. A
// target becomes current when it is added first, when the window makes it
// current, and when its control (a browse's list) gets the focus.
#include <string>
#include <vector>

#include "qm/ui/toolbar.h"
#include "qm/ui/windowmanager.h"

namespace qm::wnd {

class ToolbarTarget {
public:
    virtual ~ToolbarTarget() = default;
    // Performs a command; Fatal when the window is to end.
    virtual Level TakeToolbar(ui::ToolCommand c) = 0;
    // The control whose focus makes this the current target; "" = none.
    virtual std::string ToolbarControl() const { return {}; }
};

class ToolbarManager : public ui::WindowComponent {
public:
    // Registers a target; the first one registered is current until
    // another is made current. Registering one twice keeps one entry.
    void AddTarget(ToolbarTarget& t);
    // Makes a target current (registering it when it is not yet).
    void SetTarget(ToolbarTarget& t);
    ToolbarTarget* target() const { return current_; }

    // Takes the toolbar commands (Notify, or Fatal when the target ends
    // the window) and notes which target's control has the focus.
    Level TakeEvent(const ui::Event& e) override;

private:
    std::vector<ToolbarTarget*> targets_;
    ToolbarTarget* current_ = nullptr;
};

}  // namespace qm::wnd
