#pragma once
// A display as a user at it meets the programs that run there, reached
// through the X server from a connection of the test's own: the windows a
// process has on the screen with their titles, what a window shows (read
// back from the server), and keys typed into a window through the server's
// test extension (XTest), as the keyboard types them.
#include <QImage>

#include <sys/types.h>

#include <string>
#include <vector>

namespace qm::frame::test {

class OtherDisplay {
public:
    // Connects to `display` with the cookies of `xauthority`; throws
    // std::runtime_error when it cannot.
    OtherDisplay(const std::string& display, const std::string& xauthority);
    ~OtherDisplay();
    OtherDisplay(const OtherDisplay&) = delete;
    OtherDisplay& operator=(const OtherDisplay&) = delete;

    struct Shown {
        unsigned long id = 0;
        std::string title;
    };
    // The windows of the process on the screen now (mapped, and framed by
    // the window manager where one runs), top-most last.
    std::vector<Shown> windowsOf(pid_t pid) const;
    // What the window shows now, pixel for pixel; a null image when it is
    // gone.
    QImage image(unsigned long window) const;
    // Gives the window the keyboard focus and types the keys into it, one
    // after the other, with the server taken meanwhile, so that nothing else
    // moves the focus in between. A key is named as X names its symbol
    // ("Tab", "Return", "q"); a capital letter is typed with Shift.
    void typeKeys(unsigned long window, const std::vector<std::string>& keys) const;
    void typeReturn(unsigned long window) const { typeKeys(window, {"Return"}); }
    // Whether a window manager runs on the display.
    bool hasWindowManager() const;

    struct Impl;

private:
    Impl* d_;
};

}  // namespace qm::frame::test
