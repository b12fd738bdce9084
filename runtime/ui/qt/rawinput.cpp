#include "rawinput.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <algorithm>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace qm::ui::qtb {

namespace {
// The last moments of input: a click held back longer is not ordered.
constexpr std::size_t kKept = 256;

// The buttons that click: the left, middle and right ones. The wheel
// (buttons 4 to 7) scrolls and the side buttons (8 and up) go back and
// forward; none of them moves the focus or acts, so no key waits for them.
bool clicks(const XIRawEvent& r) {
    return (r.evtype != XI_RawButtonPress && r.evtype != XI_RawButtonRelease) || (r.detail >= 1 && r.detail <= 3);
}
}  // namespace

RawInputOrder::RawInputOrder() {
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

RawInputOrder::~RawInputOrder() {
    if (dpy_) XCloseDisplay(dpy_);
}

void RawInputOrder::read() {
    while (XPending(dpy_)) {
        XEvent e;
        XNextEvent(dpy_, &e);
        XGenericEventCookie* c = &e.xcookie;
        if (c->type != GenericEvent || c->extension != opcode_ || !XGetEventData(dpy_, c)) continue;
        const auto* r = static_cast<const XIRawEvent*>(c->data);
        if (clicks(*r)) seen_.push_back(Raw{r->evtype, unsigned(r->detail), r->time});
        XFreeEventData(dpy_, c);
        if (seen_.size() > kKept) seen_.pop_front();
    }
}

bool RawInputOrder::late(std::deque<Raw>::const_iterator p) const {
    const auto key = [](const Raw& r) { return r.type == XI_RawKeyPress || r.type == XI_RawKeyRelease; };
    if (std::any_of(seen_.cbegin(), p, [&](const Raw& r) { return r.time != p->time && r.time - p->time < 0x80000000UL; }))
        return true;
    // Keys reported between the press before it and that press's release:
    // the pointer was frozen from that press on (a clerk does not type with
    // the button held down). Such a key of this press's millisecond or later
    // was typed while the pointer was frozen, and this press, made before
    // it, was frozen too; keys of the freeze that are all earlier do not
    // tell: the press may as well have been made once the freeze ended.
    const auto before = std::find_if(std::make_reverse_iterator(p), seen_.crend(),
                                     [](const Raw& r) { return r.type == XI_RawButtonPress; });
    if (before == seen_.crend()) return false;
    const auto from = std::prev(before.base());
    const auto release = std::find_if(from, p, [&](const Raw& r) {
        return r.type == XI_RawButtonRelease && r.detail == from->detail;
    });
    return release != p && std::any_of(from, release, [&](const Raw& r) {
               return key(r) && r.time - p->time < 0x80000000UL;
           });
}

std::optional<std::vector<bool>> RawInputOrder::before(unsigned button, unsigned long time,
                                                       const std::vector<Key>& keys) {
    if (!dpy_) return std::nullopt;
    // One round trip: every raw event the server made so far has come.
    XSync(dpy_, False);
    read();
    // The press the program got last of that millisecond: a later click of
    // the same millisecond, still held back, is not this one.
    auto click = seen_.end();
    for (auto it = seen_.begin(); it != seen_.end(); ++it)
        if (it->type == XI_RawButtonPress && it->detail == button && it->time == time && it->came) click = it;
    // A click the window manager froze the pointer for is reported behind
    // input made after it: its place among the keys is not known.
    if (click == seen_.end() || late(click)) return std::nullopt;
    // The keys came to the program in the order the server made them: each
    // is the next key of that millisecond ahead of the click that matches
    // it, or (like all after it) came after the click.
    std::vector<bool> result(keys.size(), false);
    auto at = seen_.begin();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int type = keys[i].press ? XI_RawKeyPress : XI_RawKeyRelease;
        while (at != click && !(at->type == type && at->detail == keys[i].code && at->time == time)) ++at;
        if (at == click) break;
        result[i] = true;
        ++at;
    }
    return result;
}

void RawInputOrder::pressCame(unsigned button, unsigned long time) {
    if (!dpy_) return;
    XSync(dpy_, False);
    read();
    for (Raw& r : seen_)
        if (r.type == XI_RawButtonPress && !r.came && r.detail == button && r.time == time) {
            r.came = true;
            return;
        }
}

bool RawInputOrder::pressDue(unsigned long time, unsigned code, unsigned long withinMs,
                             const std::function<bool(unsigned long window)>& ours) {
    if (!dpy_) return false;
    XSync(dpy_, False);
    read();
    const auto key = std::find_if(seen_.begin(), seen_.end(), [&](const Raw& r) {
        return r.type == XI_RawKeyPress && r.detail == code && r.time == time;
    });
    if (key == seen_.end()) return false;
    // Server times are milliseconds that wrap round: "recent" is a small
    // difference back. A press the window manager froze the pointer for is
    // reported only as the freeze ends, behind input made after it: it
    // counts by its time then (a key of its own millisecond after it).
    bool due = false;
    for (auto it = seen_.cbegin(); it != seen_.cend() && !due; ++it)
        due = it->type == XI_RawButtonPress && !it->came && time - it->time < withinMs &&
              (it < std::deque<Raw>::const_iterator(key) || late(it));
    return due && ours(windowUnderPointer());
}

bool RawInputOrder::laterPressDue(unsigned button) {
    if (!dpy_) return false;
    XSync(dpy_, False);
    read();
    auto last = std::find_if(seen_.rbegin(), seen_.rend(),
                             [&](const Raw& r) { return r.type == XI_RawButtonPress && r.detail == button && r.came; });
    return last != seen_.rend() && std::any_of(seen_.rbegin(), last, [](const Raw& r) {
               return r.type == XI_RawButtonPress && !r.came;
           });
}

void RawInputOrder::givePressesUp() {
    for (Raw& r : seen_)
        if (r.type == XI_RawButtonPress) r.came = true;
}

unsigned long RawInputOrder::windowUnderPointer() {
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

}  // namespace qm::ui::qtb
