#include "qtframe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include "qm/frame/app.h"
#include "qm/frame/rights.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

namespace qm::frame {

namespace {

QMdiArea* mdiArea(ui::QtBackend& be) {
    QMainWindow* f = be.frame();
    return f ? qobject_cast<QMdiArea*>(f->centralWidget()) : nullptr;
}

// The arrangement runs from Qt's loop once the calling thread has gone back
// to waiting, so that the moves it causes reach the runtime as the user's.
void later(ui::QtBackend& be, void (*arrange)(QMdiArea&)) {
    QPointer<QMdiArea> mdi = mdiArea(be);
    if (!mdi) return;
    QTimer::singleShot(0, mdi, [mdi, arrange] {
        if (mdi) arrange(*mdi);
    });
}

// The child windows one below and right of the other by a title bar's
// height, the one in front last; each keeps its size (a browse is no stub).
void cascade(QMdiArea& mdi) {
    const int step = std::max(mdi.style()->pixelMetric(QStyle::PM_TitleBarHeight), 16);
    const QSize area = mdi.viewport()->size();
    QPoint at(0, 0);
    for (QMdiSubWindow* s : mdi.subWindowList(QMdiArea::StackingOrder)) {
        if (!s->isVisible() || s->isMinimized()) continue;
        if (s->isMaximized()) s->showNormal();
        if (at.y() + step > area.height() || at.x() + step > area.width()) at = QPoint(0, 0);
        s->move(at);
        at += QPoint(step, step);
    }
}

// Brings an open window to the front (its form instead, while it waits for one).
void toFront(ui::QtBackend& be, int serial) {
    ui::Runtime* rt = ui::currentRuntime();
    ui::Window* w = rt ? rt->findWindow(serial) : nullptr;
    QWidget* top = w ? be.windowWidget(*w) : nullptr;
    if (!top) return;
    if (top->isMinimized()) top->showNormal();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top)) {
        // The frame comes in front of a window of its own that stood there;
        // its activation tells the runtime which child the user works in.
        if (QMdiArea* mdi = mdiArea(be)) mdi->setActiveSubWindow(sub);
        sub->raise();
        be.frame()->activateWindow();
    } else {
        top->raise();
        top->activateWindow();
    }
}

// The Window menu ends with the open windows of the frame, listed afresh
// each time it opens: "&1 Browse Asset Records" and so on, the active one
// ticked; choosing one brings it to the front.
void listWindows(ui::QtBackend& be, QMenu& menu) {
    for (QAction* a : menu.actions())
        if (a->property("qmWindowList").toBool()) {
            menu.removeAction(a);
            a->deleteLater();
        }
    ui::Runtime* rt = ui::currentRuntime();
    if (!rt) return;
    int n = 0;
    for (ui::Window* w : rt->windows()) {
        QWidget* top = be.windowWidget(*w);
        if (!top || top == be.frame() || !top->isVisible()) continue;
        if (n++ == 0) menu.addSeparator()->setProperty("qmWindowList", true);
        QString title = QString::fromStdString(w->title()).replace('&', QStringLiteral("&&"));
        QAction* a = menu.addAction(n <= 9 ? QStringLiteral("&%1 %2").arg(n).arg(title) : title);
        a->setProperty("qmWindowList", true);
        a->setCheckable(true);
        a->setChecked(rt->activeWindow() == w);
        const int serial = w->serial();
        QObject::connect(a, &QAction::triggered, a, [&be, serial] { toFront(be, serial); });
    }
}

// The frame's Window menu, made when the frame window opens.
QMenu* windowMenu(ui::QtBackend& be) {
    QMainWindow* f = be.frame();
    if (!f || !f->menuBar()) return nullptr;
    for (QAction* a : f->menuBar()->actions())
        if (a->menu() && a->text().remove('&') == QStringLiteral("Window")) return a->menu();
    return nullptr;
}

// Minimised child windows in a row along the bottom of the frame.
void arrangeIcons(QMdiArea& mdi) {
    int x = 0;
    const int bottom = mdi.viewport()->height();
    for (QMdiSubWindow* s : mdi.subWindowList(QMdiArea::CreationOrder)) {
        if (!s->isMinimized() || !s->isVisible()) continue;
        s->move(x, bottom - s->height());
        x += s->width();
    }
}

// Reports the frame's activation to the runtime: the backend reports that of
// dialogs and child windows, and the frame is the window they give way to.
class FrameActivation : public QObject {
public:
    explicit FrameActivation(ui::QtBackend& be) : be_(be) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == be_.frame() && (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate))
            if (QMenu* m = windowMenu(be_); m && !m->property("qmWindowList").toBool()) {
                m->setProperty("qmWindowList", true);
                QObject::connect(m, &QMenu::aboutToShow, m, [this, m] { listWindows(be_, *m); });
            }
        if (e->type() != QEvent::WindowActivate) return false;
        ui::Runtime* rt = ui::currentRuntime();
        if (!rt || o != be_.frame()) return false;
        // With a child window active in it, the user works in that child.
        QMdiArea* mdi = mdiArea(be_);
        QWidget* in = mdi && mdi->activeSubWindow() ? static_cast<QWidget*>(mdi->activeSubWindow()) : be_.frame();
        for (ui::Window* w : rt->windows())
            if (be_.windowWidget(*w) == in && !be_.passingActivation(*w)) rt->activated(*w);
        return false;
    }

private:
    ui::QtBackend& be_;
};

// The pipe from the signal handler to the loop.
int g_signalPipe[2] = {-1, -1};
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    const ssize_t n = write(g_signalPipe[1], &byte, 1);  // a full pipe already holds the request
    (void)n;
    errno = saved;
}

}  // namespace

EndOnSignals::EndOnSignals() {
    if (g_signalPipe[0] >= 0) throw std::logic_error("the end signals are already watched");
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make the signal pipe");
    auto* n = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read);
    notifier_.reset(n);
    QObject::connect(n, &QSocketNotifier::activated, n, [] {
        char buf[16];
        while (read(g_signalPipe[0], buf, sizeof buf) > 0) {
        }
        stopWaitingUnlessLoggedOn();
        if (ui::Runtime* rt = ui::currentRuntime()) rt->endRequested();
    });
    struct sigaction sa = {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | SA_RESETHAND;  // the second signal takes its default course
    for (int sig : kEndSignals) sigaction(sig, &sa, nullptr);
}

EndOnSignals::~EndOnSignals() {
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int sig : kEndSignals) sigaction(sig, &sa, nullptr);
    notifier_.reset();
    for (int& fd : g_signalPipe) {
        close(fd);
        fd = -1;
    }
}

QtFrameServices::QtFrameServices(ui::QtBackend& backend) {
    ui::QtBackend* be = &backend;
    FrameServices fs = frameServices();
    fs.tile = [be] { later(*be, [](QMdiArea& m) { m.tileSubWindows(); }); };
    fs.cascade = [be] { later(*be, cascade); };
    fs.arrangeIcons = [be] { later(*be, arrangeIcons); };
    setFrameServices(std::move(fs));
    // The frame is made when the run begins: the filter watches the whole
    // application and picks the frame's activation out.
    filter_ = std::make_unique<FrameActivation>(backend);
    QCoreApplication::instance()->installEventFilter(filter_.get());
}

QtFrameServices::~QtFrameServices() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(filter_.get());
    FrameServices fs = frameServices();
    fs.tile = fs.cascade = fs.arrangeIcons = nullptr;
    setFrameServices(std::move(fs));
}

}  // namespace qm::frame
