// The splash window, shown for a few seconds when the frame has opened, and
// the about box.
#include "art.h"
#include "internal.h"
#include "qm/dict/fields.h"
#include "qm/frame/app.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"

namespace qm::frame {

using namespace qm::dict::fields;

namespace {

using namespace qm::ui;

// The splash window lives five seconds at most. It looks every quarter of a
// second whether it is still the active window: it closes as soon as the
// user activates another one (the frame included).
constexpr int kSplashLife = 500;  // hundredths of a second
constexpr int kSplashLook = 25;

WindowDef splashDef() {
    WindowDef d;
    d.title = std::string(kSplashTitle);
    d.at = {0, 0, 240, 140};
    d.centered = true;
    d.timer = kSplashLook;
    d.alerts = {key::MouseLeft, key::MouseLeft2, key::MouseRight};
    d.controls = {
        image("?IMAGE1", std::string(kSplashPicture), {0, 0, 240, 140}),
        // A click anywhere on the picture.
        region("?REGION1", {0, 0, 240, 140}),
    };
    return d;
}

class SplashWindow : public WindowManager {
public:
    SplashWindow() : WindowManager("SplashWindow1", splashDef()) {}

    Level TakeWindowEvent() override {
        switch (event_.kind) {
            case EventKind::Timer: {
                shown_ += kSplashLook;
                Runtime* rt = currentRuntime();
                const bool active = rt && rt->activeWindow() == &window();
                return shown_ >= kSplashLife || !active ? Level::Fatal : Level::Benign;
            }
            case EventKind::AlertKey: return Level::Fatal;
            default: return WindowManager::TakeWindowEvent();
        }
    }

    Level TakeAccepted() override { return event_.on("?REGION1") ? Level::Fatal : Level::Benign; }
    Level TakeFieldEvent() override { return event_.is(EventKind::AlertKey) ? Level::Fatal : Level::Benign; }

private:
    int shown_ = 0;
};

WindowDef aboutDef() {
    WindowDef d;
    d.title = std::string(kAboutTitle);
    d.at = {0, 0, 200, 96};
    d.centered = true;
    d.controls = {
        image("?IMAGE1", std::string(art::kAboutPicture), {8, 8, 56, 56}),
        display("?STRING1", "", {76, 14, 116, 16}).withFont({"", 14, true}),
        display("?STRING2", "", {76, 36, 116, 10}),
        button("?CANCELBUTTON", "Cancel", {138, 74, 54, 16}),
    };
    d.controls[1].text = "Quillmark";
    d.controls[2].text = "Version 6.2 (Build 6202)";
    return d;
}

class AboutWindow : public WindowManager {
public:
    AboutWindow() : WindowManager("AboutQMK", aboutDef()), common_(*this, wnd::WindowKind::Other) {
        // The button closes the box, as the window's own close does.
        cancelControl = "?CANCELBUTTON";
    }

    Level Init() override {
        WindowManager::Init();
        {
            // As the company read that follows: a company table that cannot
            // be opened ends the program, and its message says so.
            fw::FatalFileErrorScope ends(fw::FatalFileError::EndsProgram);
            if (!tables_.open({COM::Table})) throw wnd::ProgramStopped("the Company table cannot be opened");
        }
        Open();
        common_.Apply();
        return Level::Benign;
    }

    void CloseFiles() override { tables_.close(); }

private:
    app::WindowTables tables_;
    wnd::CommonSetup common_;
};

}  // namespace

void SplashWindow1() {
    SplashWindow w;
    w.Run();
}

void AboutQMK() {
    AboutWindow w;
    w.Run();
}

}  // namespace qm::frame
