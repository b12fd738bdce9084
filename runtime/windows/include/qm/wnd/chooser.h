#pragma once
// A chooser: a small window of buttons, each of which calls a browse on this
// thread and waits until it closes; the chooser then shows again. It opens
// the company table for its lifetime, takes the common set-up of "other"
// windows, and has no close button of its own: it is closed from its title
// bar.
#include <string>
#include <vector>

#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"

namespace qm::wnd {

class Chooser : public ui::WindowManager {
public:
    struct Choice {
        std::string button;
        void (*procedure)();
    };
    Chooser(std::string procedureName, ui::WindowDef def, std::vector<Choice> choices);
    ~Chooser() override;

    Level Init() override;
    Level TakeAccepted() override;
    void CloseFiles() override;

private:
    std::vector<Choice> choices_;
    CommonSetup common_;
    bool companyOpen_ = false;
};

}  // namespace qm::wnd
