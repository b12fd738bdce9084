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
    // The windows on the screen now, of every process: each with its
    // process id (0 where it names none), top-most last.
    struct Any {
        pid_t pid = 0;
        Shown shown;
    };
    std::vector<Any> windows() const;
    // The window that has the keyboard focus now (0: none).
    unsigned long focus() const;
    // Gives the window the keyboard focus and types the keys into it, one
    // after the other, with the server taken meanwhile, so that nothing else
    // moves the focus in between. A key is named as X names its symbol
    // ("Tab", "Return", "q"); a capital letter is typed with Shift.
    void typeKeys(unsigned long window, const std::vector<std::string>& keys) const;
    void typeReturn(unsigned long window) const { typeKeys(window, {"Return"}); }
    // A click of the left button in the middle of the window, as the user's
    // mouse makes it (the window manager sees it first).
    void click(unsigned long window) const;
    // Types the keys, named as above, into whatever window has the focus,
    // as the user's keyboard does.
    void typeOn(const std::vector<std::string>& keys) const;
    // Returns once the server has done every request made to it so far, and
    // the window manager (where one runs and can be asked) every one made
    // to it: a window that another program asked to bring in front is
    // there by then. False when the window manager did not answer in time.
    bool settled() const;
    // Whether a window manager runs on the display.
    bool hasWindowManager() const;

    struct Impl;

private:
    Impl* d_;
};

}  // namespace qm::frame::test
