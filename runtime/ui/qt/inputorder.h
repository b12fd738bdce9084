#pragma once
// Internal: the order of the keyboard's and the pointer's input.
//
// Keys and clicks (the left, middle and right buttons) are taken in the
// order the X server had them: a key waits while the server has a press
// made before it that has not come to the program yet, for a second at
// most, and only while the pointer is over one of the program's windows.
// A click that comes behind a later press counts where it was made: its
// release acts there, and the pointer's moves meanwhile are not taken.
//
// A window manager holds a click back while it decides on it (it has the
// pointer frozen meanwhile), and the keys typed after the click come to
// the program first: they wait for it. "Before" is by the server's time,
// and within one millisecond by the order in which the server reported
// them: a second connection takes the raw events the server reports for
// every key and button press and release, in its order, whichever client
// they go to. A press made while the pointer was frozen for an earlier one
// is reported only as the freeze ends, behind the keys typed meanwhile: it
// counts by its time, and a key of its own millisecond typed during the
// freeze (reported between a press and its release: a clerk does not type
// with a button held down) counts as typed after it. The wheel and the side buttons neither act nor move the
// focus: no key waits for them. The rule is carried out in inputorder.cpp,
// where the backend's key filter, its click handler and its pointer filter
// ask it.
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace qm::ui::qtb {

class InputOrder : public QObject {
public:
    // How long a key waits for a press at most, from the press on.
    static constexpr unsigned long kWaitMs = 1000;

    // Opens a connection to the display the toolkit uses; off (on() false)
    // where the server has no raw events (no X11, or XInput before 2.1):
    // then no key waits, and keys and clicks go as they come.
    InputOrder();
    ~InputOrder() override;
    InputOrder(const InputOrder&) = delete;
    InputOrder& operator=(const InputOrder&) = delete;

    bool on() const { return dpy_ != nullptr; }

    // The key press of X keycode `code` made at server time `time`, as the
    // window system delivers it (a shortcut's check first, then the press to
    // the window and to its widget): its place in the server's order (0
    // where not known: not typed at the keyboard).
    std::uint64_t place(unsigned code, unsigned long time);
    // The key `code` was let go: a press of it delivered next is a new one.
    void released(unsigned code);

    // Whether the key press at `place` waits: the server had a press before
    // it, at most kWaitMs earlier, that has not come yet, and the pointer is
    // over a window `ours` names.
    bool keyWaits(std::uint64_t place, const std::function<bool(unsigned long window)>& ours);
    // Whether the server had the press of `button` made at `time` that the
    // program got last before the key press at `place`.
    bool pressBefore(unsigned button, unsigned long time, std::uint64_t place);

    // The program got the press of `button` made at server time `time`.
    void pressCame(unsigned button, unsigned long time);
    // Whether the server has made a press after the last press of `button`
    // that came, that has not come yet.
    bool laterPressDue(unsigned button);
    // The presses that have not come are not waited for any more (the
    // window manager kept them for itself).
    void givePressesUp();

private:
    struct Raw {
        int type = 0;
        unsigned detail = 0;
        unsigned long time = 0;
        bool came = false;  // a press the program got (or no longer waits for)
        std::uint64_t serial = 0;  // its place in the server's order
        bool placed = false;       // a key press delivered (place())
    };
    using At = std::deque<Raw>::const_iterator;
    At find(std::uint64_t place) const;
    void read();
    // Whether the server had the press `p` before the key `k`.
    bool pressFirst(At p, At k) const;
    // Whether the key `k` was reported while the pointer was frozen: after
    // a press and before its release.
    bool frozenAt(At k) const;
    // Every raw event the server has made so far has come (one round trip).
    void sync();
    // The window the pointer is in now, the innermost one.
    unsigned long windowUnderPointer();

    ::_XDisplay* dpy_ = nullptr;
    int opcode_ = 0;
    std::deque<Raw> seen_;
    std::uint64_t serials_ = 0;
    // The key press being delivered, once placed.
    unsigned currentCode_ = 0;
    unsigned long currentTime_ = 0;
    std::uint64_t current_ = 0;
};

}  // namespace qm::ui::qtb
