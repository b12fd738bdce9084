#pragma once
// Internal: the base of the small dialogs (output chooser, calendar, file
// dialog, query form). A dialog is a window of its caller's thread that
// answers a question: it leaves the caller's WindowRequest and
// WindowResponse as they were, names no procedure to the error manager and
// keeps no position in the settings file.
#include <string>

#include "qm/ui/windowmanager.h"

namespace qm::dialogs::detail {

class DialogWindow : public ui::WindowManager {
public:
    DialogWindow(std::string name, ui::WindowDef def) : WindowManager(std::move(name), std::move(def)) {
        ini = nullptr;
    }
    Level Init() override { return Level::Benign; }
    ui::Response Run() override {
        const ui::Request request = ui::WindowRequest();
        const ui::Response callerResponse = ui::WindowResponse();
        const ui::Response r = WindowManager::Run();
        ui::WindowRequest() = request;
        ui::WindowResponse() = callerResponse;
        return r;
    }
};

}  // namespace qm::dialogs::detail
