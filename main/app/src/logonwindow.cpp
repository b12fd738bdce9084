// The logon window "Verifying Password": the user ID and password entries
// over the logon's checks (qm::frame::Logon), which decide every message and
// where the cursor goes.
#include "art.h"
#include "qm/frame/app.h"
#include "qm/frame/globals.h"
#include "qm/frame/logon.h"
#include "qm/frame/password.h"
#include "qm/fw/filemanager.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"

namespace qm::frame {

namespace {

using namespace qm::ui;

WindowDef logonDef(std::string& password) {
    WindowDef d;
    d.title = std::string(kLogonTitle);
    d.help = "~VerifyingPassword";
    d.wallpaper = std::string(art::kLogonBackground);
    d.at = {0, 0, 216, 104};
    d.centered = true;
    d.controls = {
        // Decoration: two panels, two boxes and the two key pictures.
        panel("?PANEL1", {4, 4, 208, 62}),
        panel("?PANEL2", {4, 70, 208, 30}),
        box("?BOX1", {8, 8, 200, 54}),
        box("?BOX2", {8, 74, 200, 22}),
        image("?IMAGE1", std::string(art::kKeyPicture), {14, 16, 24, 24}),
        image("?IMAGE2", std::string(art::kKeyPicture), {178, 16, 24, 24}),
        prompt("?USERID:PROMPT", "&User ID :", {46, 18, 44, 10}),
        entry("?USERID", "@s15", {92, 17, 80, 11}, Var(globals().USERID)),
        prompt("?PWORD1:PROMPT", "&Password :", {46, 36, 44, 10}),
        entry("?PWORD1", "@s15", {92, 35, 80, 11}, Var(password)).asPassword(),
        button("?OKBUTTON", "&OK", {46, 78, 56, 16})
            .withTip("Proceed")
            .withImage(std::string(art::kTickIcon))
            .asDefault(),
        button("?CANCELBUTTON", "E&xit", {114, 78, 56, 16})
            .withTip("Cancel & Exit")
            .withImage(std::string(art::kCrossIcon)),
    };
    return d;
}

// The logon comes first, so that the window can bind its password entry.
struct LogonHolder {
    explicit LogonHolder(LogonKind kind) : logon_(defaultCredentials(), kind) {}
    Logon logon_;
};

class LogonWindow : private LogonHolder, public WindowManager {
public:
    explicit LogonWindow(LogonKind kind)
        : LogonHolder(kind),
          WindowManager("VerifyPassword", logonDef(logon_.password())),
          common_(*this, wnd::WindowKind::Other) {}

    Level Init() override {
        WindowManager::Init();
        // The window shows first: the encrypted tables may still be being
        // keyed (see the program's start), and opening them lets the window
        // draw while it waits. A table that cannot be opened ends the
        // program after its file manager's message, which says so.
        Open();
        fw::FatalFileErrorScope ends(fw::FatalFileError::EndsProgram);
        if (!logon_.open()) throw wnd::ProgramStopped("the logon's tables cannot be opened");
        common_.Apply();
        return Level::Benign;
    }

    Level TakeSelected() override {
        // An empty entry gets the installation's default when the cursor
        // enters it.
        if (event_.on("?USERID")) {
            logon_.enterUserId();
            window().display("?USERID");
        } else if (event_.on("?PWORD1")) {
            logon_.enterPassword();
            window().display("?PWORD1");
        }
        return Level::Benign;
    }

    Level TakeAccepted() override {
        if (event_.on("?USERID")) return follow(logon_.acceptUserId());
        if (event_.on("?OKBUTTON")) {
            window().update();
            return follow(logon_.ok());
        }
        if (event_.on("?CANCELBUTTON")) {
            window().update();
            return follow(logon_.exit());
        }
        return Level::Benign;
    }

    Level TakeCloseEvent() override {
        // The close box, the system menu or the keyboard's close command;
        // when the program is ending the window just closes.
        if (event_.kind == EventKind::CloseWindow && logon_.outcome() == LogonOutcome::Pending)
            logon_.systemClose();
        return WindowManager::TakeCloseEvent();
    }

    bool checked() const { return logon_.outcome() == LogonOutcome::LoggedOn; }

    Level Kill() override {
        logon_.close();
        return WindowManager::Kill();
    }

private:
    Level follow(const LogonReply& reply) {
        window().display();
        if (reply.close) return Level::Fatal;
        if (reply.focus == Focus::UserId) window().select("?USERID");
        if (reply.focus == Focus::Password) window().select("?PWORD1");
        return Level::Benign;
    }

    wnd::CommonSetup common_;
};

}  // namespace

void VerifyPassword() {
    LogonWindow w(LogonKind::Session);
    w.Run();
}

namespace {
bool checkUser(LogonKind kind) {
    LogonWindow w(kind);
    w.Run();
    return w.checked();
}
}  // namespace

bool CheckPassword() { return checkUser(LogonKind::CheckOnly); }

bool ConfirmUser() { return checkUser(LogonKind::ConfirmChange); }

}  // namespace qm::frame
