// "Change Master Password": the logged-on account's password is changed
// after its current password has been given (checked against the stored
// hash) and the new one twice; a button opens the browse of the master
// level's flags on a thread of its own.
#include <string>

#include "internal.h"
#include "qm/dict/fields.h"
#include "qm/frame/levels.h"
#include "qm/frame/windows.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"

namespace qm::frame {

using namespace qm::dict::fields;
using namespace qm::ui;

namespace {

constexpr const char* kNewTip = "Maximum 12 alpha-numeric characters";
// The current password is the one given at logon, which may have 15 characters.
constexpr const char* kCurrentTip = "Maximum 15 alpha-numeric characters";

// The entries' values, made before the window binds them.
struct MasterEntries {
    MasterPasswordChange change;
};

class MasterPasswordWindow : private MasterEntries, public detail::OtherWindow {
public:
    MasterPasswordWindow() : OtherWindow("ChangeMasterPassword", def(change), {COM::Table, PAS::Table}) {
        cancelControl = "?CANCEL";
    }

    Level TakeAccepted() override {
        Window& w = window();
        if (event_.on("?PWORDA")) {
            w.update("?PWORDA");
            moveTo(change.acceptCurrent());
            return Level::Benign;
        }
        if (event_.on("?SAVE")) {
            w.update();
            moveTo(change.save());
            return Level::Benign;
        }
        if (event_.on("?BUTTON3")) {
            w.update();
            if (change.mayChangeMasterLevel()) start([] { ViewLevel1(); });
            w.display();
            return Level::Benign;
        }
        if (event_.on("?CANCEL")) {
            w.update();
            response = Response::Cancelled;
            return Level::Fatal;
        }
        return Level::Benign;
    }

private:
    void moveTo(MasterFocus f) {
        Window& w = window();
        w.display();
        if (f == MasterFocus::Current) w.select("?PWORDA");
        else if (f == MasterFocus::New) w.select("?PWORDB");
    }

    static WindowDef def(MasterPasswordChange& c) {
        const std::string width = "@s" + std::to_string(MasterPasswordChange::kNewWidth);
        const std::string currentWidth = "@s" + std::to_string(MasterPasswordChange::kCurrentWidth);
        return WindowDef{
            .title = "Change Master Password",
            .help = "~MasterPassword",
            .at = {0, 0, 220, 110},
            .mdi = true,
            .controls = {
                prompt("?PROMPT:PWORDA", "&Current Password ", {8, 10, 90, 10}),
                entry("?PWORDA", currentWidth, {100, 10, 70, 10}, Var(c.current)).asPassword().withTip(kCurrentTip),
                prompt("?PROMPT:PWORDB", "&New Master Password", {8, 26, 90, 10}),
                entry("?PWORDB", width, {100, 26, 70, 10}, Var(c.newPassword)).asPassword().withTip(kNewTip),
                prompt("?PROMPT:PWORDC", "&Re-enter New Password", {8, 42, 90, 10}),
                entry("?PWORDC", width, {100, 42, 70, 10}, Var(c.again)).asPassword().withTip(kNewTip),
                button("?BUTTON3", "Change Master Level Attribute", {8, 60, 130, 14})
                    .withImage("JTools.ico")
                    .withTip("Change Master Level \nCode Attribute"),
                button("?SAVE", "&Save", {100, 80, 50, 16}).asDefault().withTip("Save Record and Close"),
                button("?CANCEL", "E&xit", {160, 80, 50, 16}).withTip("Exit without saving"),
            }};
    }
};

}  // namespace

void ChangeMasterPassword() {
    MasterPasswordWindow w;
    w.Run();
}

}  // namespace qm::frame
