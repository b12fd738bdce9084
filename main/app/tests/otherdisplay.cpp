/*
 * Drives and reads an X display over a connection of its own, through Xlib and XTest. The
 * constructor opens that connection and interns the atoms into Impl, which the other methods
 * share. Window lists come from one recursive walk down from the root, which reads the process id
 * and title properties. Input goes out as XTest events that stay in Xlib's buffer until the
 * calling method ends with XSync. A window may go at any moment, so the queries turn a failed
 * request into 0, an empty text, a null image or no entry.
 */
#include "otherdisplay.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include <unistd.h>

// After the toolkit's headers: the X headers define macros (None, Status,
// Bool) that those use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace qm::frame::test {

namespace {

// A window that goes between two requests about it is no failure of the
// test's: the request's answer says it is gone.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

struct OtherDisplay::Impl {
    Display* dpy = nullptr;
    Atom netWmPid = 0, netWmName = 0, utf8 = 0, supportingWm = 0;

    // Gives 0 for a missing property, a failed request or another format, so callers read 0 as
    // "not set". Any property type is taken, which lets it read window ids as well as numbers.
    unsigned long cardinal(::Window w, Atom property) const {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        unsigned long value = 0;
        // Xlib hands format 32 items over as longs, 8 bytes each on 64-bit Linux, hence the cast
        // to unsigned long.
        if (XGetWindowProperty(dpy, w, property, 0, 1, False, AnyPropertyType, &type, &format, &n, &after, &data) ==
                Success &&
            data && n == 1 && format == 32)
            value = *reinterpret_cast<unsigned long*>(data);
        if (data) XFree(data);
        return value;
    }

    std::string text(::Window w, Atom property, Atom as) const {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::string s;
        // The length counts 32-bit units: 1024 reads at most 4096 bytes, and a longer text is cut
        // there.
        if (XGetWindowProperty(dpy, w, property, 0, 1024, False, as, &type, &format, &n, &after, &data) == Success &&
            data && format == 8)
            s.assign(reinterpret_cast<const char*>(data), n);
        if (data) XFree(data);
        return s;
    }

    // Whether the window manager says it does what `atom` names.
    bool supports(Atom atom) const {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_SUPPORTED", False), 0, 4096,
                               False, XA_ATOM, &type, &format, &n, &after, &data) == Success &&
            data && format == 32) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            found = std::find(atoms, atoms + n, atom) != atoms + n;
        }
        if (data) XFree(data);
        return found;
    }

    void type(const std::vector<std::string>& keys) const;

    bool viewable(::Window w) const {
        XWindowAttributes a;
        // IsViewable needs every ancestor mapped too, so a window inside an unmapped frame does
        // not count.
        return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
    }

    // The programs' windows among `w` and what it holds (a window
    // manager's frame holds the program's window a level or two down), of
    // `pid` (0: of every process), bottom first.
    void collect(::Window w, pid_t pid, int depth, std::vector<Any>& out) const {
        // Depth 0 is the root, which is not asked for an owner.
        const unsigned long owner = depth > 0 ? cardinal(w, netWmPid) : 0;
        if (owner != 0 && (pid == 0 || owner == static_cast<unsigned long>(pid))) {
            if (viewable(w)) {
                std::string title = text(w, netWmName, utf8);
                if (title.empty()) title = text(w, XA_WM_NAME, XA_STRING);
                out.push_back({pid_t(owner), {w, title}});
            }
            // A matching window ends the descent even when it is not viewable, so a program's
            // inner windows are not listed beside it.
            return;
        }
        // Windows at depth 3 are still examined above, but not their children.
        if (depth >= 3) return;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return;
        // XQueryTree lists children from bottom to top, which gives `out` its stacking order.
        for (unsigned i = 0; i < n; ++i) collect(children[i], pid, depth + 1, out);
        if (children) XFree(children);
    }
};

OtherDisplay::OtherDisplay(const std::string& display, const std::string& xauthority) : d_(new Impl) {
    // The cookie file is read as the connection is made.
    const char* before = std::getenv("XAUTHORITY");
    // A copy, since the setenv below may invalidate the pointer getenv gave.
    const std::string kept = before ? before : "";
    ::setenv("XAUTHORITY", xauthority.c_str(), 1);
    d_->dpy = XOpenDisplay(display.c_str());
    if (before)
        ::setenv("XAUTHORITY", kept.c_str(), 1);
    else
        ::unsetenv("XAUTHORITY");
    if (!d_->dpy) {
        // The destructor does not run when the constructor throws, so each failure frees what was
        // made so far.
        delete d_;
        throw std::runtime_error("cannot connect to the display " + display);
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d_->dpy, &event, &error, &major, &minor)) {
        XCloseDisplay(d_->dpy);
        delete d_;
        throw std::runtime_error("the display " + display + " has no test extension (XTest)");
    }
    // The handler holds for the whole process, not just this connection. Xlib's default one would
    // end the process on the first request about a vanished window.
    XSetErrorHandler(ignoreErrors);
    d_->netWmPid = XInternAtom(d_->dpy, "_NET_WM_PID", False);
    d_->netWmName = XInternAtom(d_->dpy, "_NET_WM_NAME", False);
    d_->utf8 = XInternAtom(d_->dpy, "UTF8_STRING", False);
    d_->supportingWm = XInternAtom(d_->dpy, "_NET_SUPPORTING_WM_CHECK", False);
}

OtherDisplay::~OtherDisplay() {
    XCloseDisplay(d_->dpy);
    delete d_;
}

std::vector<OtherDisplay::Shown> OtherDisplay::windowsOf(pid_t pid) const {
    std::vector<Any> all;
    d_->collect(DefaultRootWindow(d_->dpy), pid, 0, all);
    std::vector<Shown> out;
    for (Any& a : all) out.push_back(std::move(a.shown));
    return out;
}

std::vector<OtherDisplay::Any> OtherDisplay::windows() const {
    std::vector<Any> out;
    d_->collect(DefaultRootWindow(d_->dpy), 0, 0, out);
    return out;
}

unsigned long OtherDisplay::focus() const {
    ::Window w = 0;
    int revert = 0;
    // Besides a window or 0, the server may answer PointerRoot (1), when the focus follows the
    // pointer.
    XGetInputFocus(d_->dpy, &w, &revert);
    return w;
}

QImage OtherDisplay::image(unsigned long window) const {
    XWindowAttributes a;
    // XGetImage fails on a window that is not viewable, so that is asked first.
    if (!XGetWindowAttributes(d_->dpy, window, &a) || a.map_state != IsViewable) return {};
    XImage* x = XGetImage(d_->dpy, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!x) return {};
    QImage out(a.width, a.height, QImage::Format_RGB32);
    for (int y = 0; y < a.height; ++y)
        for (int c = 0; c < a.width; ++c) {
            const unsigned long p = XGetPixel(x, c, y);
            // The shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x336699 gives 0x33, 0x66
            // and 0x99.
            out.setPixel(c, y, qRgb(int((p & x->red_mask) >> 16), int((p & x->green_mask) >> 8), int(p & x->blue_mask)));
        }
    XDestroyImage(x);
    return out;
}

// Only queues the events; the caller must sync to send them.
void OtherDisplay::Impl::type(const std::vector<std::string>& keys) const {
    const KeyCode shift = XKeysymToKeycode(dpy, XK_Shift_L);
    for (const std::string& name : keys) {
        const KeyCode key = XKeysymToKeycode(dpy, XStringToKeysym(name.c_str()));
        // "Q" and "q" share a keycode, so "Q" goes out as Shift down, key down, key up, Shift up.
        // "Tab" has more than one character and gets no Shift.
        const bool capital = name.size() == 1 && std::isupper(static_cast<unsigned char>(name[0]));
        if (capital) XTestFakeKeyEvent(dpy, shift, True, CurrentTime);
        XTestFakeKeyEvent(dpy, key, True, CurrentTime);
        XTestFakeKeyEvent(dpy, key, False, CurrentTime);
        if (capital) XTestFakeKeyEvent(dpy, shift, False, CurrentTime);
    }
}

void OtherDisplay::typeKeys(unsigned long window, const std::vector<std::string>& keys) const {
    XGrabServer(d_->dpy);
    XSetInputFocus(d_->dpy, window, RevertToParent, CurrentTime);
    d_->type(keys);
    XUngrabServer(d_->dpy);
    // Sends the ungrab along with the keys; left in the buffer, it would keep the other clients
    // locked out.
    XSync(d_->dpy, False);
}

void OtherDisplay::typeOn(const std::vector<std::string>& keys) const {
    d_->type(keys);
    XSync(d_->dpy, False);
}

void OtherDisplay::click(unsigned long window) const {
    Display* dpy = d_->dpy;
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, window, &a)) return;
    int x = 0, y = 0;
    ::Window child = 0;
    // The middle in root coordinates: a 200x100 window at (300,200) is clicked at (400,250).
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), a.width / 2, a.height / 2, &x, &y, &child);
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
}

bool OtherDisplay::settled() const {
    Display* dpy = d_->dpy;
    XSync(dpy, False);
    const ::Window root = DefaultRootWindow(dpy);
    const Atom request = XInternAtom(dpy, "_NET_REQUEST_FRAME_EXTENTS", False),
               extents = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
    // Without a manager that takes the request there is nobody to wait for, and the XSync above is
    // enough.
    if (!hasWindowManager() || !d_->supports(request)) return true;
    // The window manager handles what it is sent in turn: once it has
    // answered a request sent now (the frame a window of the test's own
    // would get), it has handled every one sent before.
    XSetWindowAttributes a;
    // The answer comes as a property set on the probe, so its changes must be selected before
    // asking.
    a.event_mask = PropertyChangeMask;
    const ::Window probe = XCreateWindow(dpy, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                                         CWEventMask, &a);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = probe;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    XSendEvent(dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(dpy);
    bool answered = false;
    // At most 4000 waits of 5 ms, so about 20 seconds before giving up.
    for (int tries = 0; tries < 4000 && !answered; ++tries) {
        XEvent got;
        // Does not block, and drops changes of other properties on the probe.
        while (!answered && XCheckTypedWindowEvent(dpy, probe, PropertyNotify, &got))
            answered = got.xproperty.atom == extents;
        if (!answered) usleep(5000);
    }
    XDestroyWindow(dpy, probe);
    XSync(dpy, False);
    return answered;
}

bool OtherDisplay::hasWindowManager() const {
    // The property holds the id of a window of the manager's, so any value but 0 means one has
    // announced itself.
    return d_->cardinal(DefaultRootWindow(d_->dpy), d_->supportingWm) != 0;
}

}  // namespace qm::frame::test
