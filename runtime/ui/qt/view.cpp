// One window as drawn: its widgets made from the model's controls, and every
// change of the model redrawn on them.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QGuiApplication>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "qtimpl.h"
#include "sheet.h"
#include "spinbox.h"

namespace qm::ui::qtb {

namespace {

QColor qcolor(std::uint32_t c) { return QColor(int((c >> 16) & 0xff), int((c >> 8) & 0xff), int(c & 0xff)); }

// The client area of a window: controls sit on it at their dialog-unit
// places over the window's wallpaper.
class Canvas : public QWidget {
public:
    using QWidget::QWidget;
    QPixmap wallpaper;
    bool tiled = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (wallpaper.isNull()) return;
        QPainter p(this);
        if (tiled)
            p.drawTiledPixmap(rect(), wallpaper);
        else
            p.drawPixmap(rect(), wallpaper);
    }
};

QString shown(const Control& c, const std::string& text) {
    return rightAligned(c) ? qs(text).trimmed() : qs(text);
}

// A status text stands on one line: a text of several lines (a memo's
// message) has its line breaks read as one blank each, and the bar keeps
// its height.
QString oneLine(const std::string& text) {
    static const QRegularExpression breaks(QStringLiteral("[ \\t]*[\\r\\n]+[ \\t]*"));
    return qs(text).replace(breaks, QStringLiteral(" "));
}

bool isContainer(ControlKind k) {
    return k == ControlKind::Sheet || k == ControlKind::Group || k == ControlKind::Option ||
           k == ControlKind::Panel || k == ControlKind::Box || k == ControlKind::Image;
}

}  // namespace

// Number and date pictures right-align their text; the screen text's
// padding is for fixed-width output and is not shown in an entry.
Qt::Alignment textAlignment(const Control& c) {
    const Qt::Alignment across = c.centred ? Qt::AlignHCenter : rightAligned(c) ? Qt::AlignRight : Qt::AlignLeft;
    return across | Qt::AlignVCenter;
}

bool rightAligned(const Control& c) {
    const Picture* p = nullptr;
    try {
        p = c.pic();
    } catch (...) {
        return false;
    }
    return p && p->kind() == PictureKind::Number;
}

View::View(QtBackend::Impl& be, Window& w, bool asFrame)
    : be(be), w(w), serial(w.serial()), asFrame(asFrame), font(windowFont(w.def().font)), du(unitsOf(font)) {
    items.resize(w.controls().size());
}

View::~View() {
    QtBackend::Impl::Busy busy(be);
    if (asFrame) {
        if (be.frame) {
            be.frame->menuBar()->clear();
            for (int i = 0; i < int(items.size()); ++i)
                if (ctl(i).kind == ControlKind::Menu && ctl(i).parent.empty()) delete items[std::size_t(i)].menu;
            for (auto& t : toolbars)
                if (t) delete t.data();
            for (QLabel* z : zones) delete z;
            be.frame->setWindowTitle(qs(be.opt.appTitle));
            be.frame->setWindowIcon(QIcon());
            be.frame->setProperty("qmSerial", QVariant());
            if (be.mdi) be.mdi->setBackground(be.frame->palette().brush(QPalette::Dark));
        }
        return;
    }
    if (sub && be.mdi) be.mdi->removeSubWindow(sub);
    // The windows this one opened that are still open go over to the frame
    // (they belong to this window's widget, which goes now).
    if (dialog)
        for (auto& [s, v] : be.views)
            if (v && v->dialog && v->dialog->parentWidget() == dialog) {
                const bool shown = v->dialog->isVisible();
                v->dialog->setParent(be.frame, v->dialog->windowFlags());
                if (shown) v->dialog->show();
            }
    delete top.data();
}

int View::indexOf(const Control& c) const {
    const auto& cs = w.controls();
    if (cs.empty() || &c < &cs.front() || &c > &cs.back()) return indexOf(c.id);
    return int(&c - &cs.front());
}

int View::indexOf(std::string_view id) const {
    const auto& cs = w.controls();
    for (std::size_t i = 0; i < cs.size(); ++i)
        if (!cs[i].id.empty() && sameId(cs[i].id, id)) return int(i);
    return -1;
}

void View::mark(QWidget* widget, int i) {
    widget->setProperty("qmIndex", i);
}

QMenu* View::menuOf(const std::string& id) {
    int i = indexOf(id);
    return i >= 0 ? items[std::size_t(i)].menu : nullptr;
}

QToolBar* View::toolbarOf(const std::string& id) {
    int i = indexOf(id);
    if (i < 0 || ctl(i).kind != ControlKind::Toolbar) return nullptr;
    return qobject_cast<QToolBar*>(items[std::size_t(i)].widget);
}

void View::build() {
    QtBackend::Impl::Busy busy(be);
    const WindowDef& def = w.def();
    if (asFrame) {
        top = be.frame;
        be.frame->setProperty("qmSerial", serial);
        menuBar = be.frame->menuBar();
    } else {
        body = new QWidget;
        body->setProperty("qmSerial", serial);
        body->setFont(font);
        auto* lay = new QVBoxLayout(body);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        canvas = new Canvas(body);
        canvas->setFont(font);
        bool hasBar = false;
        for (const auto& c : def.controls)
            hasBar = hasBar || ((c.kind == ControlKind::Menu || c.kind == ControlKind::Item) && c.parent.empty());
        if (hasBar) {
            menuBar = new QMenuBar(body);
            lay->addWidget(menuBar);
        }
        lay->addWidget(canvas, 1);
        if (!def.statusZones.empty()) {
            statusBar = new QStatusBar(body);
            statusBar->setSizeGripEnabled(def.resizable);
        }
    }

    // Menus, toolbars and the controls, in declaration order (later ones
    // lie above earlier ones).
    for (int i = 0; i < int(def.controls.size()); ++i) {
        const Control& c = ctl(i);
        Item& it = items[std::size_t(i)];
        switch (c.kind) {
            case ControlKind::Menu: {
                QMenu* parent = c.parent.empty() ? nullptr : menuOf(c.parent);
                if (parent)
                    it.menu = parent->addMenu(caption(c.text));
                else if (menuBar)
                    it.menu = menuBar->addMenu(caption(c.text));
                if (it.menu) it.action = it.menu->menuAction();
                break;
            }
            case ControlKind::Item: {
                // An item without a menu is a command of the menu bar itself.
                QMenu* m = menuOf(c.parent);
                if (m)
                    it.action = m->addAction(caption(c.text));
                else if (c.parent.empty() && menuBar)
                    it.action = menuBar->addAction(caption(c.text));
                else
                    break;
                const int serialNo = serial;
                QObject::connect(it.action, &QAction::triggered, it.action, [this, serialNo, i] {
                    be.input(serialNo, i, [i](Window& win, View& v) {
                        v.commitEdits();
                        return v.be.rt->pressed(win, win.controls()[std::size_t(i)].id);
                    });
                });
                break;
            }
            case ControlKind::Separator:
                if (QToolBar* tb = c.parent.empty() ? nullptr : toolbarOf(c.parent)) it.action = tb->addSeparator();
                else if (QMenu* m = menuOf(c.parent)) it.action = m->addSeparator();
                break;
            case ControlKind::Toolbar: {
                auto* tb = new QToolBar;
                tb->setContextMenuPolicy(Qt::NoContextMenu);
                tb->setMovable(false);
                tb->setFloatable(false);
                tb->setFont(font);
                tb->setIconSize(QSize(16, 16));
                if (asFrame) {
                    be.frame->addToolBar(tb);
                } else {
                    auto* lay = static_cast<QVBoxLayout*>(body->layout());
                    lay->insertWidget(menuBar ? 1 : 0, tb);
                }
                toolbars.push_back(tb);
                it.widget = tb;
                mark(tb, i);
                break;
            }
            default: {
                QToolBar* tb = c.parent.empty() ? nullptr : toolbarOf(c.parent);
                if (asFrame && !tb) break;  // the frame shows only its bars
                QWidget* widget = make(i);
                if (!widget) break;
                if (tb) {
                    it.inToolbar = true;
                    it.action = tb->addWidget(widget);
                    if (c.at.w > 0 || c.at.h > 0)
                        widget->setFixedSize(c.at.w > 0 ? du.toX(c.at.w) : widget->sizeHint().width(),
                                             c.at.h > 0 ? du.toY(c.at.h) : widget->sizeHint().height());
                }
                break;
            }
        }
    }
    // Containers behind the controls they hold.
    for (int i = int(def.controls.size()) - 1; i >= 0; --i)
        if (isContainer(ctl(i).kind) && items[std::size_t(i)].widget && !items[std::size_t(i)].inToolbar)
            items[std::size_t(i)].widget->lower();

    // The status bar and its zones.
    QStatusBar* sb = asFrame ? (def.statusZones.empty() ? nullptr : be.frame->statusBar()) : statusBar;
    if (sb) {
        for (int width : def.statusZones) {
            auto* z = new QLabel(sb);
            z->setFont(font);
            z->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            z->setContentsMargins(2, 0, 2, 0);
            if (width > 0) {
                z->setFixedWidth(du.toX(width));
                sb->addPermanentWidget(z, 0);
            } else {
                sb->addPermanentWidget(z, 1);
            }
            zones.push_back(z);
        }
        if (!asFrame) static_cast<QVBoxLayout*>(body->layout())->addWidget(sb);
    }

    if (asFrame) return;

    // Tab order follows the declaration order.
    QWidget* prev = nullptr;
    for (auto& it : items) {
        QWidget* f = it.focus ? it.focus : nullptr;
        if (!f) continue;
        if (prev) QWidget::setTabOrder(prev, f);
        prev = f;
    }
    // A prompt's mnemonic moves to the control after it.
    for (int i = 0; i < int(def.controls.size()); ++i) {
        if (ctl(i).kind != ControlKind::Prompt || !items[std::size_t(i)].widget) continue;
        for (int j = i + 1; j < int(def.controls.size()); ++j) {
            if (items[std::size_t(j)].focus) {
                static_cast<QLabel*>(items[std::size_t(i)].widget)->setBuddy(items[std::size_t(j)].focus);
                break;
            }
        }
    }

    if (def.mdi && !childAsDialog) {
        sub = new QMdiSubWindow;
        sub->setWidget(body);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        Qt::WindowFlags f = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        if (def.resizable) f |= Qt::WindowMaximizeButtonHint;
        sub->setWindowFlags(f);
        sub->setProperty("qmSerial", serial);
        be.mdi->addSubWindow(sub);
        top = sub;
    } else {
        dialog = new QDialog(be.topOf(w.opener()), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowCloseButtonHint |
                                           (def.resizable ? Qt::WindowMaximizeButtonHint : Qt::WindowType(0)));
        dialog->setModal(false);
        dialog->setSizeGripEnabled(false);
        dialog->setProperty("qmSerial", serial);
        auto* lay = new QVBoxLayout(dialog);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(body);
        top = dialog;
    }
}

void View::place(int i) {
    const Control& c = ctl(i);
    Item& it = items[std::size_t(i)];
    if (!it.widget || it.inToolbar || !it.widget->parentWidget() || it.widget->parentWidget() != canvas) return;
    QRect r(du.toX(c.at.x + shiftX), du.toY(c.at.y), du.toX(c.at.w), du.toY(c.at.h));
    QSize hint = it.widget->sizeHint();
    if (c.at.w <= 0) r.setWidth(std::max(hint.width(), 1));
    if (c.at.h <= 0) r.setHeight(std::max(hint.height(), 1));
    // A left-aligned display whose text is wider than its box (a larger
    // scale, a longer name) runs on into the free room beside it.
    if (c.kind == ControlKind::Display && c.at.w > 0 && !rightAligned(c)) {
        const int needs = it.widget->sizeHint().width();
        if (needs > r.width()) r.setWidth(std::max(r.width(), std::min(needs, du.toX(roomRight(i)))));
    }
    it.widget->setGeometry(r);
}

bool View::onOtherPage(int i, int j) const {
    // Two controls on different tabs never show together.
    const int pi = indexOf(ctl(i).parent), pj = indexOf(ctl(j).parent);
    return pi >= 0 && pj >= 0 && pi != pj && ctl(pi).kind == ControlKind::Tab && ctl(pj).kind == ControlKind::Tab;
}

int View::roomRight(int i) const {
    // Up to the next control on its row, else to the right edge of what
    // holds it (a sheet, a group, the window).
    const Rect& a = ctl(i).at;
    int limit = w.def().at.w > 0 ? w.def().at.w : a.x + a.w;
    for (int j = 0; j < int(items.size()); ++j) {
        const Rect& b = ctl(j).at;
        if (j == i || b.w <= 0 || b.h <= 0 || ctl(j).kind == ControlKind::Tab || onOtherPage(i, j)) continue;
        const bool holds = b.x <= a.x && b.x + b.w >= a.x + a.w && b.y <= a.y && b.y + b.h >= a.y + a.h;
        const bool besideRow = b.x >= a.x + a.w && b.y < a.y + a.h && b.y + b.h > a.y;
        if (holds && isContainer(ctl(j).kind)) limit = std::min(limit, b.x + b.w - 2);
        // A character's room (4 units) short of the next one, so that a
        // long text never runs into that control's text.
        if (besideRow) limit = std::min(limit, b.x - 4);
    }
    return std::max(a.w, limit - a.x);
}

QRect View::frameRect() const {
    if (!be.frame) return QRect(0, 0, 800, 600);
    // Before the frame shows (the logon), windows stand on the screen, below
    // the room a window manager's title bar takes above a window placed in
    // the screen's corner.
    if (!be.frame->isVisible())
        if (QScreen* sc = be.frame->screen() ? be.frame->screen() : QGuiApplication::primaryScreen())
            return sc->availableGeometry().adjusted(0, 2 * QFontMetrics(QApplication::font()).height(), 0, 0);
    QWidget* client = be.frame->centralWidget() ? be.frame->centralWidget() : be.frame;
    return QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
}

void View::applyGeometry() {
    QtBackend::Impl::Busy busy(be);
    const WindowDef& def = w.def();
    if (asFrame) {
        if (w.maximized())
            be.frame->showMaximized();
        else if (def.at.w > 0 && def.at.h > 0)
            be.frame->resize(du.toX(def.at.w), du.toY(def.at.h));
        return;
    }
    // The canvas size: as declared, or around the controls.
    int wd = def.at.w, ht = def.at.h;
    if (wd <= 0 || ht <= 0) {
        int right = 0, bottom = 0;
        for (const auto& c : def.controls) {
            right = std::max(right, c.at.x + c.at.w);
            bottom = std::max(bottom, c.at.y + c.at.h);
        }
        if (wd <= 0) wd = std::max(right + 4, 60);
        if (ht <= 0) ht = std::max(bottom + 4, 20);
    }
    // A window whose design fixes its size keeps it whatever its title (the
    // window manager shortens a title longer than the bar); any other takes
    // the width its title bar needs, and its controls stand in the middle.
    const int shifted = shiftX;
    shiftX = 0;
    if (!def.sizeGiven && dialog)
        if (const int needs = int(std::ceil(titleBarWidth(qs(w.title())) / du.x)); needs > wd) {
            shiftX = (needs - wd) / 2;
            wd = needs;
        }
    if (shiftX != shifted)
        for (int i = 0; i < int(items.size()); ++i) place(i);
    const QSize size(du.toX(wd), du.toY(ht));
    // The window takes the size that gives the canvas its declared size;
    // a resizable one may then grow and shrink.
    if (w.maximized() && top->isMaximized()) {
        placed = currentRect();
        return;
    }
    if (top->isMaximized()) top->showNormal();
    canvas->setFixedSize(size);
    top->setMinimumSize(0, 0);
    top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    top->adjustSize();
    // A window is as big as its canvas and bars: adjustSize() gives a window
    // whose layout may grow at least 100 pixels of height (and 200 of width),
    // which would stand a smaller canvas in the middle of a taller window.
    if (dialog) dialog->resize(dialog->sizeHint());
    if (sub) sub->resize(sub->sizeHint());
    if (def.resizable) {
        canvas->setMinimumSize(0, 0);
        canvas->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (dialog) {
        dialog->setFixedSize(dialog->size());
    } else if (sub) {
        // A window of fixed layout keeps its size when the frame tiles or
        // maximises its children (it may still be minimised).
        sub->setMaximumSize(sub->size());
    }
    QPoint at(du.toX(def.at.x), du.toY(def.at.y));
    // A place kept from the window's last opening wins over its centring.
    const bool kept = w.placeKept();
    const bool centred = def.centered && !kept;
    // Whatever the backend gives the window, the window is told: it keeps
    // the place where it stood when it closes.
    backendPlaced = false;
    if (sub) {
        if (centred && be.mdi) {
            const QSize area = be.mdi->viewport()->size();
            at = QPoint(std::max(0, (area.width() - sub->width()) / 2), std::max(0, (area.height() - sub->height()) / 2));
            backendPlaced = true;
        } else if (kept && be.mdi) {
            const QPoint in = reachable(QRect(at, sub->size()), QRect(QPoint(), be.mdi->viewport()->size()));
            backendPlaced = in != at;
            at = in;
        }
        sub->move(at);
    } else {
        const QRect fr = frameRect();
        at += fr.topLeft();
        // A window opened from another window (a look-up from its form)
        // that has no place of its own stands on the middle of that window,
        // where the user works, not in a corner of the frame.
        const QRect over = openerRect();
        onFrameMiddle = false;
        if (centred && def.centeredOnScreen) {
            at = screenRoom(be.frame).center() - QPoint(dialog->width() / 2, dialog->height() / 2);
            backendPlaced = true;
        } else if (!over.isNull() && (centred || (!kept && def.at.x == 0 && def.at.y == 0))) {
            // Larger than that window near the frame's corner: its title bar
            // stays within the frame.
            at = over.center() - QPoint(dialog->width() / 2, dialog->height() / 2);
            at = QPoint(std::max(at.x(), fr.left()), std::max(at.y(), fr.top()));
            backendPlaced = true;
        } else if (centred) {
            at = frameMiddle(), onFrameMiddle = backendPlaced = true;
        } else if (kept) {
            const QPoint in = reachable(QRect(at, dialog->frameGeometry().size()), screenRoom(be.frame));
            backendPlaced = in != at;
            at = in;
        }
        dialog->move(at);
        placedAt = at;
    }
    if (w.maximized()) top->showMaximized();
    placed = currentRect();
    if (top->isVisible()) tellPlace();
}

QPoint reachable(QRect window, QRect room) {
    const int x = std::max(room.left(), std::min(window.left(), room.right() + 1 - window.width()));
    const int y = std::max(room.top(), std::min(window.top(), room.bottom() + 1 - window.height()));
    return {x, y};
}

QRect screenRoom(const QWidget* on) {
    const QScreen* sc = on && on->screen() ? on->screen() : QGuiApplication::primaryScreen();
    return sc ? sc->availableGeometry() : QRect();
}

QPoint View::frameMiddle() const {
    return frameRect().center() - QPoint(dialog->width() / 2, dialog->height() / 2);
}

void View::followFrame() {
    if (!onFrameMiddle || !dialog || !dialog->isVisible() || w.maximized()) return;
    // Moved away by the user (or the window manager): it stays where it is.
    if (dialog->pos() != placedAt) return;
    const QPoint at = frameMiddle();
    if (at == placedAt) return;
    QtBackend::Impl::Busy busy(be);
    dialog->move(at);
    placedAt = at;
    placed = currentRect();
    tellPlace();
}

void View::tellPlace() {
    if (!backendPlaced || w.maximized()) return;
    if (be.rt) be.rt->placedByBackend(w, placed);
}

QRect View::openerRect() const {
    if (!be.rt) return {};
    Window* o = be.rt->findWindow(w.opener());
    View* ov = o ? be.viewOf(*o) : nullptr;
    if (!ov || ov->asFrame || !ov->top || !ov->top->isVisible()) return {};
    return QRect(ov->top->mapToGlobal(QPoint(0, 0)), ov->top->size());
}

Rect View::currentRect() const {
    Rect r = w.def().at;
    if (asFrame && be.frame) return {du.fromX(be.frame->x()), du.fromY(be.frame->y()), du.fromX(be.frame->width()),
                                     du.fromY(be.frame->height())};
    if (asFrame || !top) return r;
    QPoint at;
    if (sub) {
        at = sub->pos();
    } else {
        at = dialog->pos() - frameRect().topLeft();
    }
    r.x = du.fromX(at.x());
    r.y = du.fromY(at.y());
    r.w = du.fromX(canvas->width());
    r.h = du.fromY(canvas->height());
    return r;
}

void View::reportGeometry() {
    if (!top || !top->isVisible()) return;
    const bool maxed = top->isMaximized();
    const bool mined = top->isMinimized();
    Rect r = currentRect();
    // Only what the user did: the place the backend gave the window (a
    // centred one, say) is no move.
    if (r == placed && maxed == w.maximized() && mined == w.minimized()) return;
    placed = r;
    const Rect shownNow = maxed ? r : Rect{};
    if (maxed || mined) r = w.def().at;  // the normal place is kept
    if (!w.def().resizable && !maxed) {
        r.w = w.def().at.w;
        r.h = w.def().at.h;
    }
    be.input(serial, -1, [r, maxed, mined, shownNow](Window& win, View& v) {
        v.be.rt->geometryChanged(win, r, maxed, mined, shownNow);
        return std::string();
    });
}

void View::show() {
    QtBackend::Impl::Busy busy(be);
    applyAll();
    applyGeometry();
    if (asFrame) {
        be.showFrame();
        return;
    }
    if (sub) {
        be.showFrame();
        sub->show();
        be.mdi->setActiveSubWindow(sub);
    } else {
        dialog->show();
        setTitle(dialog, qs(w.title()));  // its native window has it now
        dialog->raise();
        dialog->activateWindow();
        be.awaitActivation(serial);
    }
    // Sizes are final now: place the controls again where a size came from a hint.
    for (int i = 0; i < int(items.size()); ++i) place(i);
    placed = currentRect();
    tellPlace();
    if (int f = indexOf(w.focus()); f >= 0) setFocusTo(f);
}

void View::applyAll() {
    QtBackend::Impl::Busy busy(be);
    applyTitle();
    applyIcon();
    applyWallpaper();
    for (int i = 0; i < int(items.size()); ++i) {
        place(i);
        applyText(i);
        applyStyle(i);
        applyRows(i);
        applyValue(i);
        applySelection(i);
    }
    applyStates();
    applyStatus();
}

void View::apply(int i, Change how) {
    QtBackend::Impl::Busy busy(be);
    if (i < 0 || i >= int(items.size())) return;
    switch (how) {
        case Change::Text: applyText(i); break;
        case Change::Value: applyValue(i); break;
        case Change::State: applyStates(); break;
        case Change::Style:
            applyStyle(i);
            // A list's colours are its rows' as well.
            if (items[std::size_t(i)].list) applyRows(i);
            applyValue(i);
            break;
        case Change::Rows: applyRows(i); break;
        case Change::Selection:
            applySelection(i);
            if (ctl(i).kind == ControlKind::Sheet) applyStates();
            break;
        case Change::Geometry: place(i); break;
    }
}

void View::applyTitle() {
    if (asFrame) {
        setTitle(be.frame, qs(w.title()));
    } else if (top) {
        setTitle(top, qs(w.title()));
    }
}

void View::applyIcon() {
    const QString f = findFile(w.def().icon);
    QIcon icon;
    if (!f.isEmpty()) {
        icon = QIcon(f);
    } else if (!asFrame) {
        // No icon: an empty one, not the toolkit's own.
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        icon = QIcon(blank);
    }
    if (asFrame)
        be.frame->setWindowIcon(icon);
    else if (top)
        top->setWindowIcon(icon);
}

void View::applyWallpaper() {
    const QString f = findFile(w.def().wallpaper);
    QPixmap pm = f.isEmpty() ? QPixmap() : QPixmap(f);
    if (asFrame) {
        if (!be.mdi) return;
        if (pm.isNull())
            be.mdi->setBackground(be.frame->palette().brush(QPalette::Dark));
        else if (w.def().tiled)
            be.mdi->setBackground(QBrush(pm));
        else
            be.mdi->setBackground(QBrush(pm.scaled(be.mdi->viewport()->size())));
        return;
    }
    auto* cv = static_cast<Canvas*>(canvas);
    cv->wallpaper = pm;
    cv->tiled = w.def().tiled;
    cv->update();
}

void View::applyStatus() {
    for (int z = 1; z < int(zones.size()); ++z) zones[std::size_t(z)]->setText(qs(w.status(z)));
    if (!zones.empty()) zones[0]->setText(oneLine(message.empty() ? w.status(0) : message));
    // The status text of the control with the focus stands in zone 0; the
    // frame has no control of its own and leaves the others' text there.
    if (asFrame) return;
    if (const int f = indexOf(w.focus()); f >= 0) showMessageText(ctl(f).msg);
}

void View::showMessageText(const std::string& text) {
    // A window without a status bar of its own uses the frame's: the first
    // zone of the frame window, else the bar's message area.
    View* target = this;
    if (zones.empty())
        if (View* f = be.view(be.frameSerial); f && !f->zones.empty()) target = f;
    if (!target->zones.empty()) {
        target->message = text;
        target->zones[0]->setText(oneLine(text.empty() ? target->w.status(0) : text));
        return;
    }
    if (be.frame && be.frame->statusBar()) {
        if (text.empty())
            be.frame->statusBar()->clearMessage();
        else
            be.frame->statusBar()->showMessage(oneLine(text));
    }
}

void View::applyText(int i) {
    const Control& c = ctl(i);
    Item& it = items[std::size_t(i)];
    const QString text = caption(c.text);
    switch (c.kind) {
        case ControlKind::Prompt: {
            auto* l = static_cast<QLabel*>(it.widget);
            // "&" marks the key of the control after the prompt; without
            // one it is no mark ("&&" is an ampersand either way).
            l->setText(l->buddy() ? text : QString(text).replace("&&", QStringLiteral("\x01")).remove('&').replace(QChar(1), '&'));
            break;
        }
        case ControlKind::Display:
            if (!c.use) static_cast<QLabel*>(it.widget)->setText(shown(c, w.text(c.id)));
            break;
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::Button:
            if (it.widget) static_cast<QAbstractButton*>(it.widget)->setText(text);
            break;
        case ControlKind::Group:
        case ControlKind::Option:
            if (auto* g = qobject_cast<QGroupBox*>(it.widget)) g->setTitle(text);
            break;
        case ControlKind::Tab:
            if (it.tabs) {
                it.tabs->setTabText(it.tab, text);
                it.tabs->tabsChanged();
            }
            break;
        case ControlKind::Menu:
            if (it.menu) it.menu->setTitle(text);
            break;
        case ControlKind::Item:
            if (it.action) it.action->setText(text);
            break;
        default: break;
    }
    const QString tip = qs(c.tip);
    if (c.kind == ControlKind::Tab) {
        if (it.tabs) it.tabs->setTabToolTip(it.tab, tip);
    } else if (c.kind == ControlKind::Item || c.kind == ControlKind::Menu) {
        if (it.action) {
            it.action->setToolTip(tip);
            it.action->setStatusTip(qs(c.msg));
        }
    } else if (it.widget) {
        it.widget->setToolTip(tip);
        if (it.list) it.list->view()->setToolTip(tip);
    }
    if (sameId(c.id, w.focus())) showMessageText(c.msg);
}

void View::applyValue(int i) {
    const Control& c = ctl(i);
    Item& it = items[std::size_t(i)];
    if (!it.widget) return;
    switch (c.kind) {
        case ControlKind::Entry:
        case ControlKind::Spin: {
            QLineEdit* e = lineEditOf(i);
            const QString t = shown(c, c.screen);
            if (e->text() != t) {
                e->setText(t);
                // Without the focus it shows the text from its start.
                if (!e->hasFocus()) e->setCursorPosition(0);
                selectAsModel(i);
            }
            e->setModified(false);
            break;
        }
        case ControlKind::Text: {
            auto* t = static_cast<QPlainTextEdit*>(it.widget);
            const QString s = qs(c.screen);
            if (t->toPlainText() != s) t->setPlainText(s);
            t->document()->setModified(false);
            break;
        }
        case ControlKind::Display:
            static_cast<QLabel*>(it.widget)->setText(shown(c, w.text(c.id)));
            place(i);
            break;
        case ControlKind::Check:
        case ControlKind::Radio:
            static_cast<QAbstractButton*>(it.widget)->setChecked(c.on);
            applyTabStops();  // the group's stop is its chosen radio
            break;
        case ControlKind::DropList:
        case ControlKind::Combo: {
            auto* cb = static_cast<QComboBox*>(it.widget);
            cb->setCurrentIndex(c.choice - 1);
            if (c.kind == ControlKind::Combo && cb->lineEdit()) {
                cb->lineEdit()->setText(shown(c, c.screen));
                if (!cb->lineEdit()->hasFocus()) cb->lineEdit()->setCursorPosition(0);
                selectAsModel(i);
                cb->lineEdit()->setModified(false);
            }
            break;
        }
        case ControlKind::Progress: static_cast<QProgressBar*>(it.widget)->setValue(int(c.progress)); break;
        case ControlKind::ScrollBar: static_cast<QScrollBar*>(it.widget)->setValue(int(c.progress)); break;
        case ControlKind::Sheet: applySelection(i); break;
        default: break;
    }
    // Text the picture refused, or that it takes again, changes the colour.
    if (it.widget->property("qmError").toBool() != c.showsError()) applyColours(i);
}

void View::applyColours(int i) {
    const Control& c = ctl(i);
    Item& it = items[std::size_t(i)];
    if (!it.widget || c.kind == ControlKind::Toolbar) return;
    bool takesError = false;
    switch (c.kind) {
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::Spin:
        case ControlKind::Combo:
        case ControlKind::DropList: takesError = true; break;
        default: break;
    }
    const bool error = takesError && c.showsError();
    // Built afresh each time from the control's colours as they are now, or
    // the error colour over them while its value is in error: colours that
    // were cleared leave the roles unset, so the control is drawn in its
    // default look again.
    Rgb fg = c.colors.fg, bg = c.colors.bg;
    if (error) {
        fg = kErrorFg;
        bg = kErrorBg;
    }
    QPalette pal;
    if (fg)
        for (auto r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(r, qcolor(*fg));
    if (bg)
        for (auto r : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(r, qcolor(*bg));
    // A background of its own is filled behind the control; without one it
    // fills as it did when it was made.
    QVariant ownFill = it.widget->property("qmOwnFill");
    if (!ownFill.isValid()) {
        ownFill = it.widget->autoFillBackground();
        it.widget->setProperty("qmOwnFill", ownFill);
    }
    it.widget->setPalette(pal);
    it.widget->setAutoFillBackground(c.colors.bg ? true : ownFill.toBool());
    it.widget->setProperty("qmError", error);
}

void View::applyRows(int i) {
    const Control& c = ctl(i);
    Item& it = items[std::size_t(i)];
    if (it.list) {
        it.list->setData(c, controlFont(font, c.font), du);
        return;
    }
    if (c.kind == ControlKind::DropList || c.kind == ControlKind::Combo) {
        auto* cb = static_cast<QComboBox*>(it.widget);
        cb->clear();
        for (const auto& s : c.choices) cb->addItem(qs(s));
        applyValue(i);
    }
    if (c.kind == ControlKind::Spin)
        static_cast<SpinBox*>(it.widget)->setNumbers(c.picture, c.low, c.high, c.step, c.rangePlaces);
    if (c.kind == ControlKind::Progress) static_cast<QProgressBar*>(it.widget)->setRange(c.low, c.high);
    if (c.kind == ControlKind::ScrollBar) {
        auto* sb = static_cast<QScrollBar*>(it.widget);
        sb->setRange(c.low, c.high);
        sb->setPageStep(std::max(1, c.step));
        sb->setSingleStep(std::max(1, c.step / 10));
        sb->setValue(int(c.progress));
        sb->setEnabled(c.high > c.low && w.enabledNow(c.id));
    }
}

void View::applySelection(int i) {
    const Control& c = ctl(i);
    Item& it = items[std::size_t(i)];
    if (it.list) {
        it.list->setChoice(c.choice);
    } else if (c.kind == ControlKind::Sheet && it.tabs) {
        if (c.choice >= 1 && c.choice <= it.tabs->count()) it.tabs->setCurrentIndex(c.choice - 1);
    } else if (c.kind == ControlKind::DropList || c.kind == ControlKind::Combo) {
        applyValue(i);
    }
}

void View::applyStyle(int i) {
    const Control& c = ctl(i);
    Item& it = items[std::size_t(i)];
    if (it.widget && c.kind != ControlKind::Toolbar) {
        // A control without a font of its own takes the window's again.
        it.widget->setFont(c.font == Font{} ? QFont() : controlFont(font, c.font));
    }
    switch (c.kind) {
        case ControlKind::Entry: {
            auto* e = static_cast<QLineEdit*>(it.widget);
            e->setAlignment((rightAligned(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            break;
        }
        case ControlKind::Display:
            static_cast<QLabel*>(it.widget)->setAlignment(textAlignment(c));
            break;
        case ControlKind::Image: {
            const QString f = findFile(c.image);
            static_cast<QLabel*>(it.widget)->setPixmap(f.isEmpty() ? QPixmap() : QPixmap(f));
            break;
        }
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::Button: {
            if (!it.widget) break;
            auto* b = static_cast<QAbstractButton*>(it.widget);
            const QString f = findFile(c.image);
            b->setIcon(f.isEmpty() ? QIcon() : QIcon(f));
            if (c.kind != ControlKind::Button) break;
            if (auto* tb = qobject_cast<QToolButton*>(b))
                tb->setToolButtonStyle(f.isEmpty() ? Qt::ToolButtonTextOnly
                                                   : (c.text.empty() ? Qt::ToolButtonIconOnly
                                                                     : Qt::ToolButtonTextBesideIcon));
            break;
        }
        default: break;
    }
    applyColours(i);
}

void View::applyStates() {
    for (int i = 0; i < int(items.size()); ++i) applyState(i);
    applyTabStops();
}

void View::applyTabStops() {
    for (int i = 0; i < int(items.size()); ++i) {
        QWidget* f = items[std::size_t(i)].focus;
        if (!f || items[std::size_t(i)].inToolbar || ctl(i).id.empty()) continue;
        // A control that is not usable now keeps its stop for when it is:
        // the toolkit passes over it while it is disabled or hidden.
        const bool stop = w.tabStop(ctl(i).id) || !w.enabledNow(ctl(i).id) || !w.visibleNow(ctl(i).id);
        // A stop keeps the widget's own policy (a combo box takes the wheel's focus too).
        QVariant own = f->property("qmFocusPolicy");
        if (!own.isValid()) {
            own = int(f->focusPolicy());
            f->setProperty("qmFocusPolicy", own);
        }
        f->setFocusPolicy(stop ? Qt::FocusPolicy(own.toInt()) : Qt::ClickFocus);
    }
}

QLineEdit* View::lineEditOf(int i) const {
    if (i < 0 || i >= int(items.size())) return nullptr;
    QWidget* widget = items[std::size_t(i)].widget;
    switch (ctl(i).kind) {
        case ControlKind::Entry: return qobject_cast<QLineEdit*>(widget);
        case ControlKind::Combo:
        case ControlKind::DropList:
            if (auto* cb = qobject_cast<QComboBox*>(widget)) return cb->lineEdit();
            return nullptr;
        case ControlKind::Spin:
            if (auto* sp = dynamic_cast<SpinBox*>(widget)) return sp->edit();
            return nullptr;
        default: return nullptr;
    }
}

void View::selectAsModel(int i) {
    if (i < 0 || i >= int(items.size()) || !w.focusSelected() || !sameId(ctl(i).id, w.focus())) return;
    QLineEdit* e = lineEditOf(i);
    // Text typed since the model last gave the entry its text is the
    // user's: the next key must not replace it.
    if (e && !e->isModified()) e->selectAll();
}

void View::applyState(int i) {
    const Control& c = ctl(i);
    Item& it = items[std::size_t(i)];
    // A control without a name follows its container.
    const bool enabled = c.id.empty() ? !c.disabled && (c.parent.empty() || w.enabledNow(c.parent)) : w.enabledNow(c.id);
    const bool visible = c.id.empty() ? !c.hidden && (c.parent.empty() || w.visibleNow(c.parent)) : w.visibleNow(c.id);
    switch (c.kind) {
        case ControlKind::Tab:
            if (it.tabs) {
                it.tabs->setTabVisible(it.tab, !c.hidden);
                it.tabs->setTabEnabled(it.tab, !c.disabled);
                it.tabs->tabsChanged();
            }
            return;
        case ControlKind::Menu:
        case ControlKind::Item:
        case ControlKind::Separator:
            if (it.action) {
                it.action->setEnabled(c.id.empty() || !c.disabled);
                it.action->setVisible(!c.hidden);
            }
            return;
        default: break;
    }
    if (!it.widget) return;
    if (it.inToolbar && it.action) {
        it.action->setVisible(visible);
    } else if (c.kind != ControlKind::Toolbar || !asFrame) {
        it.widget->setVisible(visible);
    }
    // A scroll bar with nothing to scroll stands idle.
    it.widget->setEnabled(enabled && (c.kind != ControlKind::ScrollBar || c.high > c.low));
    switch (c.kind) {
        case ControlKind::Entry: static_cast<QLineEdit*>(it.widget)->setReadOnly(c.readOnly); break;
        case ControlKind::Text: static_cast<QPlainTextEdit*>(it.widget)->setReadOnly(c.readOnly); break;
        case ControlKind::Spin: static_cast<QAbstractSpinBox*>(it.widget)->setReadOnly(c.readOnly); break;
        case ControlKind::Combo:
            if (auto* e = static_cast<QComboBox*>(it.widget)->lineEdit()) e->setReadOnly(c.readOnly);
            break;
        case ControlKind::Button:
            if (auto* pb = qobject_cast<QPushButton*>(it.widget)) pb->setDefault(c.isDefault);
            break;
        default: break;
    }
}

void View::applyInput() { accepts = be.rt && be.rt->acceptsInput(w); }

void View::setFocusTo(int i) {
    if (i < 0 || i >= int(items.size())) return;
    QWidget* f = items[std::size_t(i)].focus;
    showMessageText(ctl(i).msg);
    if (!f) return;
    // Typing carried on into an entry goes on after its text.
    const auto caretAsModel = [this, i] {
        if (!w.caretAtEnd() || !sameId(ctl(i).id, w.focus())) return;
        if (QLineEdit* e = lineEditOf(i)) e->end(false);
    };
    if (f->hasFocus()) {
        // The focus stays: its text is selected as the model has it.
        QtBackend::Impl::Busy busy(be);
        selectAsModel(i);
        caretAsModel();
        return;
    }
    // A window in the background keeps its focus for when it is activated;
    // moving the focus into it now would bring it to the front.
    if (sub && be.mdi && be.mdi->activeSubWindow() != sub) return;
    QtBackend::Impl::Busy busy(be);
    // The runtime moves the focus for a key (Enter, a mnemonic) or for the
    // program: the entry's text is selected as for Tab. In a window not yet
    // active the focus comes on its activation, which selects nothing of
    // itself: the text is selected now.
    f->setFocus(w.caretAtEnd() ? Qt::OtherFocusReason : Qt::TabFocusReason);
    selectAsModel(i);
    caretAsModel();
}

void View::commitEdits() {
    // Every entry the user has changed and not yet left, the one with the
    // focus first: a click on a button that takes no focus, or a key, must
    // not act on what the model held before.
    Runtime* rt = be.rt;
    if (!rt) return;
    std::vector<int> order;
    QWidget* f = top ? top->focusWidget() : nullptr;
    for (QObject* o = f; o; o = o->parent()) {
        QVariant v = o->property("qmIndex");
        if (v.isValid()) {
            order.push_back(v.toInt());
            break;
        }
    }
    for (int i = 0; i < int(items.size()); ++i) order.push_back(i);
    for (int i : order) {
        if (i < 0 || i >= int(items.size()) || !w.isOpen()) continue;
        const Control& c = ctl(i);
        QWidget* widget = items[std::size_t(i)].widget;
        QLineEdit* e = lineEditOf(i);
        if (e && e->isModified()) {
            e->setModified(false);
            rt->typed(w, c.id, ss(e->text()));
        } else if (c.kind == ControlKind::Text) {
            auto* t = static_cast<QPlainTextEdit*>(widget);
            if (t->document()->isModified()) {
                t->document()->setModified(false);
                rt->typed(w, c.id, ss(t->toPlainText()));
            }
        }
    }
}

int View::visibleRows(int i) const {
    if (i < 0 || i >= int(items.size()) || !items[std::size_t(i)].list) return 1;
    return items[std::size_t(i)].list->visibleRows();
}

}  // namespace qm::ui::qtb
