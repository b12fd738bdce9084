#pragma once
// The frame's services under the Qt backend: tiling, cascading and arranging
// the child windows of the frame, and telling the window runtime when the
// user makes the frame the active window (the splash window closes then, and
// the frame takes the company's wallpaper anew).
#include <memory>

class QObject;

namespace qm::ui {
class QtBackend;
}

namespace qm::frame {

// Installs both for the life of the object; the backend must outlive it.
class QtFrameServices {
public:
    explicit QtFrameServices(ui::QtBackend& backend);
    ~QtFrameServices();
    QtFrameServices(const QtFrameServices&) = delete;
    QtFrameServices& operator=(const QtFrameServices&) = delete;

private:
    std::unique_ptr<QObject> filter_;
};

// The program ends on SIGTERM, SIGHUP and SIGINT as it does on File > Exit:
// its windows close and the logon is logged out. The handler only writes a
// byte into a pipe; the loop reads it and asks the window runtime to end
// (Runtime::endRequested); before a logon is recorded the program records
// none and waits for no busy table from then on (stopWaitingUnlessLoggedOn),
// so that a start that waits for a table held elsewhere ends at once. A second signal ends
// the program at once, as the signal's default does. Installed for the
// life of the object (one at a time), once the QApplication exists.
class EndOnSignals {
public:
    EndOnSignals();
    ~EndOnSignals();
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

private:
    std::unique_ptr<QObject> notifier_;
};

}  // namespace qm::frame
