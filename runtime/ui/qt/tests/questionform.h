#pragma once
// A form for the tests of keys typed around a question: leaving it with
// typing asks whether to save ("Do you want to save the changes?", Yes, No,
// Cancel); Yes completes it, No leaves without, Cancel stays.
#include <string>

#include "qm/ui/windowmanager.h"

namespace qm::ui::typing {

struct SaveQuestionForm : WindowManager {
    std::string asset;
    Button answer = Button::None;  // the question's answer, None while not asked
    explicit SaveQuestionForm(bool mdi)
        : WindowManager("Disposal", WindowDef{.title = "Update Disposal",
                                              .at = {20, 20, 160, 50},
                                              .mdi = mdi,
                                              .controls = {prompt("?PROMPT:ASSET", "Asset &No ", {4, 6, 50, 10}),
                                                           entry("?ASSET", "@s12", {60, 6, 60, 10}, Var(asset)),
                                                           button("?OK", "&OK", {60, 26, 40, 14})}}) {
        okControl = "?OK";
    }
    Level TakeCloseEvent() override {
        Update();
        if (!asset.empty()) {
            answer = Message("Do you want to save the changes?", "Update Disposal", Icon::Question,
                             Button::Yes | Button::No | Button::Cancel);
            if (answer == Button::Cancel) return Level::Benign;
            if (answer == Button::Yes) response = Response::Completed;
        }
        return WindowManager::TakeCloseEvent();
    }
};

}  // namespace qm::ui::typing
