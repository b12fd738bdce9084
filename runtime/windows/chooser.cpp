/*
 * Offers a window of buttons, each tied to a procedure. Init opens the company table before the
 * window, and TakeAccepted runs the procedure of the pressed button and then redraws the window.
 */
#include "qm/wnd/chooser.h"

#include "qm/fw/threadtables.h"

namespace qm::wnd {

Chooser::Chooser(std::string procedureName, ui::WindowDef def, std::vector<Choice> choices)
    : ui::WindowManager(std::move(procedureName), std::move(def)),
      choices_(std::move(choices)),
      common_(*this, WindowKind::Other) {}

Chooser::~Chooser() {
    if (dead) return;
    try {
        Kill();
    } catch (...) {
    }
}

Level Chooser::Init() {
    ui::WindowManager::Init();
    if (fw::Relate(companyTable().table).Open() != Level::Benign) return Level::Fatal;
    companyOpen_ = true;
    Open();
    common_.Apply();
    return Level::Benign;
}

Level Chooser::TakeAccepted() {
    for (const Choice& c : choices_) {
        if (!event_.on(c.button)) continue;
        Update();
        c.procedure();
        Reset(true);
        window().display();
        return Level::Benign;
    }
    return ui::WindowManager::TakeAccepted();
}

void Chooser::CloseFiles() {
    if (companyOpen_) fw::Relate(companyTable().table).Close();
    // The flag pairs one Close with one successful Open, so a failed Init or a second call closes
    // nothing.
    companyOpen_ = false;
}

}  // namespace qm::wnd
