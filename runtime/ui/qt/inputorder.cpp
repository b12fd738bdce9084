#include "inputorder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "qtimpl.h"

// Last: Xlib's macros (KeyPress, None, ...) would stand for the toolkit's
// names above.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#undef KeyPress
#undef KeyRelease

namespace qm::ui {

namespace qtb {

namespace {
// The last moments of input: a click held back longer is not waited for.
constexpr std::size_t kKept = 256;

// The buttons that click: the left, middle and right ones. The wheel
// (buttons 4 to 7) scrolls and the side buttons (8 and up) go back and
// forward; none of them moves the focus or acts, so no key waits for them.
bool clicks(const XIRawEvent& r) {
    return (r.evtype != XI_RawButtonPress && r.evtype != XI_RawButtonRelease) || (r.detail >= 1 && r.detail <= 3);
}

// Server times are milliseconds that wrap round: "earlier" is a small
// difference back.
bool earlier(unsigned long a, unsigned long b) { return a != b && b - a < 0x80000000UL; }
}  // namespace

InputOrder::InputOrder() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return;
    Display* own = x11->display();
    Display* d = XOpenDisplay(own ? XDisplayString(own) : nullptr);
    if (!d) return;
    int event = 0, error = 0, major = 2, minor = 2;
    // From XInput 2.1 on, raw events come also while a client grabs the device.
    if (!XQueryExtension(d, "XInputExtension", &opcode_, &event, &error) ||
        XIQueryVersion(d, &major, &minor) != Success || (major == 2 && minor < 1)) {
        XCloseDisplay(d);
        return;
    }
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_RawKeyPress);
    XISetMask(mask, XI_RawKeyRelease);
    XISetMask(mask, XI_RawButtonPress);
    XISetMask(mask, XI_RawButtonRelease);
    XIEventMask m{XIAllMasterDevices, int(sizeof mask), mask};
    XISelectEvents(d, DefaultRootWindow(d), &m, 1);
    XSync(d, False);
    dpy_ = d;
    // Read as they come, so that only the last of them are kept.
    auto* n = new QSocketNotifier(ConnectionNumber(d), QSocketNotifier::Read, this);
    QObject::connect(n, &QSocketNotifier::activated, this, [this] { read(); });
}

InputOrder::~InputOrder() {
    if (dpy_) XCloseDisplay(dpy_);
}

void InputOrder::read() {
    while (XPending(dpy_)) {
        XEvent e;
        XNextEvent(dpy_, &e);
        XGenericEventCookie* c = &e.xcookie;
        if (c->type != GenericEvent || c->extension != opcode_ || !XGetEventData(dpy_, c)) continue;
        const auto* r = static_cast<const XIRawEvent*>(c->data);
        if (clicks(*r)) seen_.push_back(Raw{r->evtype, unsigned(r->detail), r->time, false, ++serials_});
        XFreeEventData(dpy_, c);
        if (seen_.size() > kKept) seen_.pop_front();
    }
}

void InputOrder::sync() {
    XSync(dpy_, False);
    read();
}

InputOrder::At InputOrder::find(std::uint64_t place) const {
    return std::find_if(seen_.cbegin(), seen_.cend(), [place](const Raw& r) { return r.serial == place; });
}

bool InputOrder::frozenAt(At k) const {
    const auto press = std::find_if(std::make_reverse_iterator(k), seen_.crend(),
                                    [](const Raw& r) { return r.type == XI_RawButtonPress; });
    if (press == seen_.crend()) return false;
    const auto from = std::prev(press.base());
    return std::none_of(from, k, [&](const Raw& r) { return r.type == XI_RawButtonRelease && r.detail == from->detail; });
}

bool InputOrder::pressFirst(At p, At k) const {
    if (p->time != k->time) return earlier(p->time, k->time);
    // Of one millisecond: as the server reported them, unless the key was
    // typed while the pointer was frozen (between a press and its release:
    // a clerk does not type with a button held down), and the press was
    // reported only as the freeze ended.
    return p < k || frozenAt(k);
}

std::uint64_t InputOrder::place(unsigned code, unsigned long time) {
    if (!dpy_) return 0;
    if (current_ && currentCode_ == code && currentTime_ == time) return current_;
    // The first press of that key and millisecond not delivered yet: the
    // window system delivers keys in the server's order.
    const auto first = [&] {
        return std::find_if(seen_.begin(), seen_.end(), [&](const Raw& r) {
            return r.type == XI_RawKeyPress && r.detail == code && r.time == time && !r.placed;
        });
    };
    // Everything the server had before the key has been read once the key has.
    auto key = first();
    if (key == seen_.end()) {
        sync();
        key = first();
    }
    if (key == seen_.end()) return 0;
    key->placed = true;
    currentCode_ = code;
    currentTime_ = time;
    return current_ = key->serial;
}

void InputOrder::released(unsigned code) {
    if (code == currentCode_) current_ = 0;
}

bool InputOrder::keyWaits(std::uint64_t place, const std::function<bool(unsigned long window)>& ours) {
    const At key = find(place);
    if (!dpy_ || key == seen_.cend()) return false;
    bool due = false;
    for (auto it = seen_.cbegin(); it != seen_.cend() && !due; ++it)
        due = it->type == XI_RawButtonPress && !it->came && key->time - it->time < kWaitMs && pressFirst(it, key);
    return due && ours(windowUnderPointer());
}

bool InputOrder::pressBefore(unsigned button, unsigned long time, std::uint64_t place) {
    const At key = find(place);
    if (!dpy_ || key == seen_.cend()) return false;
    // The press the program got last of that millisecond is the one (a
    // later click of the same millisecond, still held back, is not).
    auto click = seen_.cend();
    for (auto it = seen_.cbegin(); it != seen_.cend(); ++it)
        if (it->type == XI_RawButtonPress && it->detail == button && it->time == time && it->came) click = it;
    return click != seen_.cend() ? pressFirst(click, key) : !earlier(key->time, time);
}

void InputOrder::pressCame(unsigned button, unsigned long time) {
    if (!dpy_) return;
    // The presses the window manager let go with this one are known too.
    sync();
    for (Raw& r : seen_)
        if (r.type == XI_RawButtonPress && !r.came && r.detail == button && r.time == time) {
            r.came = true;
            return;
        }
}

bool InputOrder::laterPressDue(unsigned button) {
    if (!dpy_) return false;
    // No round trip: a press the window manager let go of with the one that
    // came was read as that one came (pressCame).
    read();
    auto last = std::find_if(seen_.rbegin(), seen_.rend(),
                             [&](const Raw& r) { return r.type == XI_RawButtonPress && r.detail == button && r.came; });
    return last != seen_.rend() && std::any_of(seen_.rbegin(), last, [](const Raw& r) {
               return r.type == XI_RawButtonPress && !r.came;
           });
}

void InputOrder::givePressesUp() {
    for (Raw& r : seen_)
        if (r.type == XI_RawButtonPress) r.came = true;
}

unsigned long InputOrder::windowUnderPointer() {
    ::Window at = DefaultRootWindow(dpy_);
    ::Window root = 0, child = 0;
    int rx = 0, ry = 0, x = 0, y = 0;
    unsigned mask = 0;
    if (!XQueryPointer(dpy_, at, &root, &child, &rx, &ry, &x, &y, &mask)) return 0;
    // Down through the window manager's frame to the innermost window.
    while (child) {
        at = child;
        if (!XQueryPointer(dpy_, at, &root, &child, &rx, &ry, &x, &y, &mask)) return 0;
    }
    return at;
}

// The X server's number of a mouse button (0 for none it numbers).
unsigned xButton(Qt::MouseButton b) {
    return b == Qt::LeftButton ? 1 : b == Qt::MiddleButton ? 2 : b == Qt::RightButton ? 3 : 0;
}

}  // namespace qtb

// ------------------------------------------------- the backend's side

namespace {
// A key held back, with its place in the server's order.
struct HeldKey : QKeyEvent {
    HeldKey(const QKeyEvent& e, std::uint64_t at) : QKeyEvent(e), place(at) {}
    std::uint64_t place = 0;
};
}  // namespace

std::uint64_t QtBackend::Impl::placeOf(const QKeyEvent* e) const {
    if (const auto* h = dynamic_cast<const HeldKey*>(e)) return h->place;
    if (!inputOrder || !e->spontaneous() || e->type() == QEvent::KeyRelease) return 0;
    return inputOrder->place(e->nativeScanCode(), e->timestamp());
}

std::unique_ptr<QKeyEvent> QtBackend::Impl::heldCopy(const QKeyEvent* e) const {
    return std::make_unique<HeldKey>(*e, placeOf(e));
}

bool QtBackend::Impl::waitsForPress(const QKeyEvent* e) {
    if (!inputOrder) return false;
    if (e->type() == QEvent::KeyRelease) {
        if (e->spontaneous()) inputOrder->released(e->nativeScanCode());
        return false;
    }
    const std::uint64_t place = placeOf(e);
    if (!place || !inputOrder->keyWaits(place, [](unsigned long w) { return QWidget::find(WId(w)) != nullptr; }))
        return false;
    if (e->type() == QEvent::KeyPress && e->spontaneous()) ++keysWaited;
    if (!pressWait) {
        // A press the window manager keeps for itself never comes.
        const int wait = pressWait = ++pressWaits;
        QTimer::singleShot(int(qtb::InputOrder::kWaitMs), this, [this, wait] {
            if (pressWait != wait) return;
            pressWait = 0;
            inputOrder->givePressesUp();
            releaseKeys(false);
        });
    }
    return true;
}

bool QtBackend::Impl::pressCame(QWindow* o, QMouseEvent* me) {
    const unsigned button = qtb::xButton(me->button());
    if (inputOrder) inputOrder->pressCame(button, me->timestamp());
    lastPress = Press{o, me->position(), me->globalPosition(), me->button()};
    pressWait = 0;  // the keys that waited ask again as they go
    if (heldKeys.empty() || afterClick) return true;
    // The keys held (for this press, or for input the threads have not
    // handled yet: a box's answer, a Tab into the next entry) that the
    // server had before the press go first, before the focus the click
    // moves leaves the control the threads give it to; from the first it
    // had after the press on, they wait for the click to act and go where
    // it leaves the focus.
    auto from = std::find_if(heldKeys.begin(), heldKeys.end(), [&](const auto& k) {
        const std::uint64_t place = placeOf(k.get());
        return place && inputOrder->pressBefore(button, me->timestamp(), place);
    });
    std::deque<std::unique_ptr<QKeyEvent>> later(std::make_move_iterator(from), std::make_move_iterator(heldKeys.end()));
    heldKeys.erase(from, heldKeys.end());
    const QPointer<QObject> clicked(o);
    if (!busy && holding)
        for (std::size_t left = heldKeys.size(); left > 0 && holding && !heldKeys.empty() && boxes.empty() &&
                                                 !awaitingActivation() && running && !quitting;
             --left)
            pumpNow();
    if (!later.empty()) {
        releaseKeys(true);
        for (auto& k : later) heldKeys.push_back(std::move(k));
        afterClick = holding = true;
        schedulePump();
    }
    return clicked != nullptr;  // false: the window clicked has gone meanwhile
}

bool QtBackend::Impl::pointerOvertaken(QObject* o, QMouseEvent* e) {
    const Press& p = lastPress;
    const Qt::MouseButton b = e->type() == QEvent::MouseButtonRelease ? e->button() : Qt::NoButton;
    if (!p.window || o != p.window.data() || !((e->buttons() & p.button) || b == p.button) ||
        e->globalPosition() == p.global || !inputOrder || !inputOrder->laterPressDue(qtb::xButton(p.button)))
        return false;
    if (b == p.button) {
        QMouseEvent at(QEvent::MouseButtonRelease, p.at, p.at, p.global, b, e->buttons(), e->modifiers(),
                       e->pointingDevice());
        at.setTimestamp(e->timestamp());
        QCoreApplication::sendEvent(o, &at);
    }
    return true;
}

}  // namespace qm::ui
