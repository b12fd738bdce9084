#pragma once
// Internal: the X server's own order of the keyboard's and the pointer's
// input. A window manager can hold a click back while it decides on it, and
// keys typed after the click overtake it; their server times tell which
// came after, except for a key of the click's own millisecond. The server
// reports every key and button press and release it processes, in the
// order it processes them, as raw events on the root window (before any
// grab, to whichever client the event goes); this second connection keeps
// the last of them to order such a key and the click. The pointer's input
// made while a window manager has the pointer frozen for a click comes only
// once it lets the pointer go, behind the keys typed meanwhile.
#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace qm::ui::qtb {

class RawInputOrder : public QObject {
public:
    // Opens a connection to the display the toolkit uses; off (on() false)
    // where the server has no raw events (no X11, or XInput before 2.1).
    RawInputOrder();
    ~RawInputOrder() override;
    RawInputOrder(const RawInputOrder&) = delete;
    RawInputOrder& operator=(const RawInputOrder&) = delete;

    bool on() const { return dpy_ != nullptr; }

    struct Key {
        bool press = true;  // false: the key's release
        unsigned code = 0;  // the X keycode
    };
    // The keys of server time `time` in the order the program got them:
    // for each, whether the server had it before the press of `button` at
    // that time. Nothing where the press is not in the stream (the order is
    // not known).
    std::optional<std::vector<bool>> before(unsigned button, unsigned long time, const std::vector<Key>& keys);

    // The program got the press of `button` made at server time `time`.
    void pressCame(unsigned button, unsigned long time);
    // Whether the server made a press, in the last `withinMs` before the key
    // press `code` of server time `time`, and ahead of it (reported ahead,
    // or reported late, see late()), that has not come
    // to the program yet, while the pointer is over a window `ours` names: a
    // window manager holds that click back, and the key was typed after it.
    bool pressDue(unsigned long time, unsigned code, unsigned long withinMs,
                  const std::function<bool(unsigned long window)>& ours);

    // Whether the server has made another press, after the last press of
    // `button` the program got, that has not come to the program yet: a
    // window manager holds that click back, and the pointer has left the
    // place of the click the program is working.
    bool laterPressDue(unsigned button);
    // The presses made that have not come are not waited for any more (the
    // window manager kept them for itself).
    void givePressesUp();

private:
    struct Raw {
        int type = 0;
        unsigned detail = 0;
        unsigned long time = 0;
        bool came = false;  // a press the program got (or no longer waited for)
    };
    void read();
    // Whether the server reported the press `p` behind input made after it:
    // a press the window manager froze the pointer for is reported only as
    // the freeze ends (behind input of a later time, or behind keys of its
    // time or later that came before the release of the press that froze
    // it).
    bool late(std::deque<Raw>::const_iterator p) const;
    // The window the pointer is in now, the innermost one.
    unsigned long windowUnderPointer();

    ::_XDisplay* dpy_ = nullptr;
    int opcode_ = 0;
    std::deque<Raw> seen_;
};

}  // namespace qm::ui::qtb
