// The keyboard and mouse of the X server's test extension: a sender thread
// with a connection of its own makes the events; an event filter of the
// application counts what the toolkit delivers of them.
#include "qm/test/xinput.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "qm/ui/qt.h"
#include "qm/ui/window.h"


namespace qm::test {

const char* nameOf(At at) { return at == At::Left ? "left" : at == At::Middle ? "middle" : "right"; }

namespace {

// Counts the key presses and button presses (and the buttons' releases)
// the toolkit hands to the program's windows: a press reaches a window as a
// key or mouse event, or, when it is a shortcut (a menu's Alt+letter, a
// button's mnemonic), as the shortcut it stands for.
class Counter : public QObject {
public:
    std::atomic<long> keys{0}, buttons{0}, releases{0}, wheels{0};

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::Shortcut) {
            ++keys;
        } else if (e->spontaneous() && qobject_cast<QWindow*>(o)) {
            if (t == QEvent::KeyPress) ++keys;
            if (t == QEvent::MouseButtonPress) ++buttons;
            if (t == QEvent::MouseButtonRelease) ++releases;
            if (t == QEvent::Wheel) ++wheels;
        }
        return false;
    }
};

}  // namespace
}  // namespace qm::test

// After the toolkit's headers and the counter: the X headers define macros
// (KeyPress, None, Status, Bool) that those use as names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace qm::test {
namespace {

// Where a click goes: a point of a top-level window of the program, which
// the sender turns into a point of the screen as it clicks.
struct Target {
    unsigned long window = 0;
    QPoint at;
};

Target targetOf(QWidget* w, QPoint inWidget) {
    if (!w) throw std::logic_error("XInput: no widget to click");
    QWidget* top = w->window();
    QWindow* handle = top->windowHandle();
    if (!handle) throw std::logic_error("XInput: the widget's window is not shown");
    return {static_cast<unsigned long>(handle->winId()), w->mapTo(top, inWidget)};
}

constexpr unsigned kMoveOnly = 0;

}  // namespace

struct XInput::Impl {
    ui::QtBackend* be = nullptr;
    Display* dpy = nullptr;
    Counter counter;

    mutable std::mutex m;
    std::condition_variable cv;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::string failure;  // guarded by m
    std::atomic<long> queued{0}, done{0}, synced{0};
    std::atomic<long> keysMade{0}, buttonsMade{0}, wheelsMade{0};
    std::thread sender;
    // On the sender thread: the top-level window of each window clicked.
    std::map<::Window, ::Window> tops;

    void push(std::function<void()> f) {
        {
            std::lock_guard lock(m);
            queue.push_back(std::move(f));
            ++queued;
        }
        cv.notify_one();
    }

    void run() {
        for (;;) {
            std::function<void()> f;
            {
                std::unique_lock lock(m);
                cv.wait(lock, [&] { return stopping || !queue.empty(); });
                if (stopping) return;
                f = std::move(queue.front());
                queue.pop_front();
            }
            f();
            XFlush(dpy);
            const long n = ++done;
            bool last = false;
            {
                std::lock_guard lock(m);
                last = queue.empty();
            }
            // The server has made every event asked for so far.
            if (last) {
                XSync(dpy, False);
                synced = n;
            }
        }
    }

    void fail(std::string why) {
        std::lock_guard lock(m);
        if (failure.empty()) failure = std::move(why);
    }

    // ---- on the sender thread ----
    unsigned keycode(KeySym ks) {
        const unsigned kc = XKeysymToKeycode(dpy, ks);
        if (!kc) fail("no key makes keysym " + std::to_string(ks));
        return kc;
    }
    void press(unsigned kc, bool down) {
        if (!kc) return;
        XTestFakeKeyEvent(dpy, kc, down ? True : False, CurrentTime);
        if (down) ++keysMade;
    }
    // A key with modifiers held around it.
    void stroke(KeySym ks, std::initializer_list<KeySym> mods) {
        const unsigned kc = keycode(ks);
        for (KeySym mk : mods) press(keycode(mk), true);
        press(kc, true);
        press(kc, false);
        for (auto it = std::rbegin(mods); it != std::rend(mods); ++it) press(keycode(*it), false);
    }
    // A printable character: its key, with Shift where the key's first
    // level is not the character.
    void character(char ch) {
        const KeySym ks = static_cast<unsigned char>(ch);
        const unsigned kc = XKeysymToKeycode(dpy, ks);
        if (!kc) {
            fail(std::string("no key types '") + ch + "'");
            return;
        }
        int per = 0;
        KeySym* syms = XGetKeyboardMapping(dpy, static_cast<KeyCode>(kc), 1, &per);
        const bool unshifted = syms && per > 0 && syms[0] == ks;
        if (syms) XFree(syms);
        if (unshifted)
            stroke(ks, {});
        else
            stroke(ks, {XK_Shift_L});
    }
    // The top-level window (a child of the root: the window manager's frame
    // round it, or the window itself) that holds `window`; 0 once it is gone.
    ::Window topOf(::Window window) {
        const ::Window root = DefaultRootWindow(dpy);
        for (::Window w = window;;) {
            ::Window r = 0, parent = 0, *children = nullptr;
            unsigned n = 0;
            if (!XQueryTree(dpy, w, &r, &parent, &children, &n)) return 0;
            if (children) XFree(children);
            if (parent == root) return w;
            w = parent;
        }
    }
    void clickAt(Target t, unsigned button) {
        const ::Window root = DefaultRootWindow(dpy);
        int x = 0, y = 0;
        // A user clicks what the screen shows: while another window still
        // stands over the point (the frame of a box the window manager has
        // not taken down yet), the click waits until the window is seen
        // there. The server names the top-level window that is uppermost at
        // the point as it gives the point's place on the screen: in the
        // usual case the click costs no more requests than that.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            ::Window uppermost = 0;
            if (!XTranslateCoordinates(dpy, t.window, root, t.at.x(), t.at.y(), &x, &y, &uppermost)) {
                fail("the window to click is gone");
                return;
            }
            if (button == kMoveOnly || (uppermost && uppermost == tops[t.window])) break;
            tops[t.window] = topOf(t.window);
            if (uppermost && uppermost == tops[t.window]) break;
            if (std::chrono::steady_clock::now() > until) {
                fail("another window stands over the point to click");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, CurrentTime);
        if (button == kMoveOnly) return;
        XTestFakeButtonEvent(dpy, button, True, CurrentTime);
        // A notch of the wheel (buttons 4 to 7) reaches the program as a
        // turn of the wheel, not as a press and a release.
        if (button >= 4 && button <= 7)
            ++wheelsMade;
        else
            ++buttonsMade;
        XTestFakeButtonEvent(dpy, button, False, CurrentTime);
    }
};

XInput::XInput(ui::QtBackend* backend) : d_(std::make_unique<Impl>()) {
    d_->be = backend;
    XInitThreads();
    d_->dpy = XOpenDisplay(nullptr);
    if (!d_->dpy) throw std::runtime_error("XInput: cannot open the display");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d_->dpy, &event, &error, &major, &minor)) {
        XCloseDisplay(d_->dpy);
        throw std::runtime_error("XInput: the X server has no XTest extension");
    }
    // The events are made as asked, never held back by a grab of another client.
    XTestGrabControl(d_->dpy, True);
    qApp->installEventFilter(&d_->counter);
    d_->sender = std::thread([this] { d_->run(); });
}

XInput::~XInput() {
    {
        std::lock_guard lock(d_->m);
        d_->stopping = true;
    }
    d_->cv.notify_one();
    d_->sender.join();
    if (qApp) qApp->removeEventFilter(&d_->counter);
    XCloseDisplay(d_->dpy);
}

void XInput::click(QWidget* w, At at, Button b) {
    if (!w) throw std::logic_error("XInput: no widget to click");
    const int x = at == At::Left     ? std::min(4, w->width() / 2)
                  : at == At::Middle ? w->width() / 2
                                     : std::max(w->width() - 5, w->width() / 2);
    clickAt(w, QPoint(x, w->height() / 2), b);
}

void XInput::clickAt(QWidget* w, QPoint inWidget, Button b) {
    const Target t = targetOf(w, inWidget);
    d_->push([this, t, b] { d_->clickAt(t, static_cast<unsigned>(b)); });
}

void XInput::clickText(QLineEdit* e, At at, Button b) {
    if (!e) throw std::logic_error("XInput: no entry to click");
    clickAt(e, textPoint(e, at), b);
}

void XInput::moveTo(QWidget* w, QPoint inWidget) {
    const Target t = targetOf(w, inWidget);
    d_->push([this, t] { d_->clickAt(t, kMoveOnly); });
}

void XInput::type(std::string_view text, std::chrono::milliseconds perKey) {
    d_->push([this, s = std::string(text), perKey] {
        for (char ch : s) {
            d_->character(ch);
            XFlush(d_->dpy);
            if (perKey.count() > 0) std::this_thread::sleep_for(perKey);
        }
    });
}

namespace {
KeySym symOf(Key k) {
    static const KeySym syms[] = {XK_Tab,  XK_Tab,   XK_Return, XK_Escape, XK_F2,     XK_Up,       XK_Down,
                                  XK_Left, XK_Right, XK_Home,   XK_End,    XK_Delete, XK_BackSpace, XK_Prior,
                                  XK_Next, XK_F1};
    return syms[static_cast<int>(k)];
}
}  // namespace

void XInput::key(Key k) {
    const KeySym ks = symOf(k);
    if (k == Key::BackTab)
        d_->push([this, ks] { d_->stroke(ks, {XK_Shift_L}); });
    else
        d_->push([this, ks] { d_->stroke(ks, {}); });
}

void XInput::ctrl(Key k) {
    const KeySym ks = symOf(k);
    if (k == Key::BackTab)
        d_->push([this, ks] { d_->stroke(ks, {XK_Control_L, XK_Shift_L}); });
    else
        d_->push([this, ks] { d_->stroke(ks, {XK_Control_L}); });
}

void XInput::alt(char letter) { chord(XK_Alt_L, letter); }

void XInput::ctrl(char letter) { chord(XK_Control_L, letter); }

void XInput::chord(unsigned long modifier, char letter) {
    const KeySym ks = static_cast<unsigned char>(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter);
    d_->push([this, ks, modifier] { d_->stroke(ks, {static_cast<KeySym>(modifier)}); });
}

void XInput::pause(std::chrono::milliseconds ms) {
    d_->push([ms] { std::this_thread::sleep_for(ms); });
}

void XInput::grabServer() {
    d_->push([this] { XGrabServer(d_->dpy); });
}

void XInput::ungrabServer() {
    d_->push([this] { XUngrabServer(d_->dpy); });
}

namespace {
Display* programDisplay() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) throw std::logic_error("XInput: the program has no X connection");
    return x11->display();
}
}  // namespace

void XInput::programGrabsServer() {
    Display* p = programDisplay();
    XGrabServer(p);
    XFlush(p);
}

void XInput::programTypesAndUngrabs(char digit) {
    if (digit < '0' || digit > '9') throw std::logic_error("XInput: only a digit is typed on the program's connection");
    Display* p = programDisplay();
    const unsigned kc = XKeysymToKeycode(p, static_cast<KeySym>(digit));
    XTestFakeKeyEvent(p, kc, True, CurrentTime);
    ++d_->keysMade;
    XTestFakeKeyEvent(p, kc, False, CurrentTime);
    XUngrabServer(p);
    XFlush(p);
}

void XInput::focusNow(QWidget* top) {
    if (!top || !top->windowHandle()) throw std::logic_error("XInput: the window to focus is not shown");
    Display* p = programDisplay();
    XSetInputFocus(p, static_cast<::Window>(top->windowHandle()->winId()), RevertToParent, CurrentTime);
    XSync(p, False);
}

bool XInput::settled() const { return waitingFor().empty(); }

std::string XInput::waitingFor() const {
    {
        std::lock_guard lock(d_->m);
        if (!d_->failure.empty()) return "the input to be made, but " + d_->failure;
    }
    const long queued = d_->queued;
    if (d_->synced != queued)
        return "the X server to make the input (" + std::to_string(d_->done) + " of " + std::to_string(queued) +
               " actions made)";
    if (d_->counter.keys < d_->keysMade)
        return "the program's windows to get every key (" + std::to_string(d_->counter.keys) + " of " +
               std::to_string(d_->keysMade) + " key presses delivered)";
    if (d_->counter.buttons < d_->buttonsMade)
        return "the program's windows to get every click (" + std::to_string(d_->counter.buttons) + " of " +
               std::to_string(d_->buttonsMade) + " button presses delivered)";
    if (d_->counter.wheels < d_->wheelsMade)
        return "the program's windows to get every turn of the wheel (" + std::to_string(d_->counter.wheels) +
               " of " + std::to_string(d_->wheelsMade) + " delivered)";
    // A button acts when it is let go: a window manager that holds the
    // press back lets the release follow later.
    if (d_->counter.releases < d_->buttonsMade)
        return "the program's windows to get every button let go (" + std::to_string(d_->counter.releases) +
               " of " + std::to_string(d_->buttonsMade) + " button releases delivered)";
    if (d_->be && !d_->be->tookInput()) return "the program to take the input";
    return {};
}

bool XInput::delivered() const {
    {
        std::lock_guard lock(d_->m);
        if (!d_->failure.empty()) return false;
    }
    return d_->synced == d_->queued && d_->counter.keys >= d_->keysMade && d_->counter.buttons >= d_->buttonsMade &&
           d_->counter.releases >= d_->buttonsMade && d_->counter.wheels >= d_->wheelsMade;
}

std::function<bool()> XInput::onItsWay() const {
    return [this] { return !delivered(); };
}

QRect XInput::onScreen(QWidget* top) const {
    const Target t = targetOf(top, QPoint());
    ::Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    XGetGeometry(d_->dpy, t.window, &root, &x, &y, &w, &h, &border, &depth);
    XTranslateCoordinates(d_->dpy, t.window, root, 0, 0, &x, &y, &child);
    return QRect(x, y, int(w), int(h));
}

void XInput::moveWindow(QWidget* top, QPoint by) {
    const QRect now = onScreen(top);
    XMoveWindow(d_->dpy, targetOf(top, QPoint()).window, now.x() + by.x(), now.y() + by.y());
    XSync(d_->dpy, False);
}

int XInput::windowManagerPid() const {
    // The number a cardinal property of `w` holds; 0 without one.
    auto cardinal = [this](::Window w, const char* name) -> long {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        long value = 0;
        if (XGetWindowProperty(d_->dpy, w, XInternAtom(d_->dpy, name, False), 0, 1, False, AnyPropertyType, &type,
                               &format, &n, &after, &data) == Success &&
            data && n == 1 && format == 32)
            value = *reinterpret_cast<long*>(data);
        if (data) XFree(data);
        return value;
    };
    const ::Window root = DefaultRootWindow(d_->dpy);
    const auto check = static_cast<::Window>(cardinal(root, "_NET_SUPPORTING_WM_CHECK"));
    if (!check) return 0;
    if (const long pid = cardinal(check, "_NET_WM_PID")) return int(pid);
    return int(cardinal(root, "_OPENBOX_PID"));
}

long XInput::keysMade() const { return d_->keysMade; }
long XInput::keysTaken() const { return d_->counter.keys; }

QPoint textPoint(QLineEdit* e, At at) {
    const int y = e->height() / 2;
    const int n = int(e->text().size());
    if (n == 0) return {at == At::Left ? 4 : at == At::Middle ? e->width() / 2 : e->width() - 4, y};
    // The first x at which the caret would stand at `k` or after.
    auto reaching = [&](int k) {
        for (int x = 0; x < e->width(); ++x)
            if (e->cursorPositionAt({x, y}) >= k) return x;
        return e->width() - 1;
    };
    const int left = std::max(0, reaching(1) - 1);
    const int right = std::min(e->width() - 1, reaching(n) + 1);
    return {at == At::Left ? left : at == At::Right ? right : (left + right) / 2, y};
}

QPoint unitsIn(ui::QtBackend& be, const ui::Window& w, std::string_view id, int ux, int uy) {
    const ui::Control* c = w.find(id);
    QWidget* wd = be.widget(w, id);
    if (!c || !wd || c->at.w <= 0 || c->at.h <= 0)
        throw std::logic_error("XInput: no placed control " + std::string(id));
    // The widget covers the control's box: a unit is its share of the box.
    return {(ux - c->at.x) * wd->width() / c->at.w, (uy - c->at.y) * wd->height() / c->at.h};
}

}  // namespace qm::test
