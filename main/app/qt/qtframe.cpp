#include "qtframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include "qm/frame/app.h"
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
        if (e->type() != QEvent::WindowActivate) return false;
        ui::Runtime* rt = ui::currentRuntime();
        if (!rt || o != be_.frame()) return false;
        // With a child window active in it, the user works in that child.
        QMdiArea* mdi = mdiArea(be_);
        QWidget* in = mdi && mdi->activeSubWindow() ? static_cast<QWidget*>(mdi->activeSubWindow()) : be_.frame();
        for (ui::Window* w : rt->windows())
            if (be_.windowWidget(*w) == in) rt->activated(*w);
        return false;
    }

private:
    ui::QtBackend& be_;
};

}  // namespace

QtFrameServices::QtFrameServices(ui::QtBackend& backend) {
    ui::QtBackend* be = &backend;
    FrameServices fs = frameServices();
    fs.tile = [be] { later(*be, [](QMdiArea& m) { m.tileSubWindows(); }); };
    fs.cascade = [be] { later(*be, [](QMdiArea& m) { m.cascadeSubWindows(); }); };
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
