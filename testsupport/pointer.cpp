#include "qm/test/pointer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <stdexcept>

namespace qm::test {

namespace {

Display* display() {
    static Display* d = [] {
        Display* opened = XOpenDisplay(nullptr);
        int event = 0, error = 0;
        if (opened && !XFixesQueryExtension(opened, &event, &error)) {
            XCloseDisplay(opened);
            opened = nullptr;
        }
        return opened;
    }();
    return d;
}

PointerLook cursorNow(Display* d) {
    PointerLook look;
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    if (!image) return look;
    look.width = image->width;
    look.height = image->height;
    for (int i = 0; i < image->width * image->height; ++i) look.pixels.push_back(std::uint32_t(image->pixels[i]));
    if (image->name) look.name = image->name;
    XFree(image);
    return look;
}

}  // namespace

PointerLook pointerOver(QWidget* w) {
    Display* d = display();
    if (!d || !w || !w->window()->windowHandle()) return {};
    // Where the widget's middle is on the screen, as the server has it (a
    // window manager may have moved the window since the toolkit learnt
    // where it is).
    const QPoint inTop = w->mapTo(w->window(), w->rect().center());
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, Window(w->window()->winId()), DefaultRootWindow(d), inTop.x(), inTop.y(), &x, &y,
                          &child);
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XSync(d, False);
    return cursorNow(d);
}

const std::vector<PointerLook>& busyPointer() {
    static const std::vector<PointerLook> frames = [] {
        // The toolkit's wait cursor over every window of the program, as a
        // program shows it while it is busy.
        QWidget probe;
        probe.setWindowTitle("Busy pointer");
        probe.resize(120, 80);
        probe.show();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000 && !(probe.windowHandle() && probe.windowHandle()->isExposed()))
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        const PointerLook normal = pointerOver(&probe);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        std::vector<PointerLook> seen;
        for (clock.restart(); clock.elapsed() < 10000 && seen.empty();) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (PointerLook now = pointerOver(&probe); !now.empty() && !(now == normal)) seen.push_back(std::move(now));
        }
        // The server animates an animated cursor on its own: every frame
        // is seen by reading it over and over until none has come for
        // longer than any animation takes to go round.
        Display* d = display();
        for (QElapsedTimer quiet; !seen.empty() && (!quiet.isValid() || quiet.elapsed() < 2000);) {
            if (!quiet.isValid()) quiet.start();
            PointerLook now = cursorNow(d);
            if (now.empty() || now == normal) continue;
            if (std::find(seen.begin(), seen.end(), now) == seen.end()) {
                seen.push_back(std::move(now));
                quiet.restart();
            }
        }
        if (seen.empty()) throw std::runtime_error("the busy pointer cannot be read from the X server");
        return seen;
    }();
    return frames;
}

bool showsBusy(const PointerLook& look) {
    const std::vector<PointerLook>& frames = busyPointer();
    return !look.empty() && std::find(frames.begin(), frames.end(), look) != frames.end();
}

}  // namespace qm::test
