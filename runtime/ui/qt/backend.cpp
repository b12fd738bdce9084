// The Qt backend's loop, input, message boxes and help.
//
// The runtime is pumped from queued calls of the one QApplication::exec()
// loop. Everything the backend draws happens inside pump() (the threads
// change the model and the runtime tells the backend); everything the user
// does reaches the runtime from the loop, outside pump(). Signals that Qt
// emits while the backend itself changes widgets are not the user's and
// are dropped (Impl::busy).
#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSpacerItem>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <xcb/xcb.h>

#include "qtimpl.h"
#include "sheet.h"
#include "qm/ui/services.h"

namespace qm::ui {

using qtb::qs;
using qtb::ss;
using qtb::View;

namespace {

constexpr Button kButtons[] = {Button::Ok,    Button::Yes,   Button::No,    Button::Cancel,
                               Button::Retry, Button::Abort, Button::Ignore};

QMessageBox::StandardButton standard(Button b) {
    switch (b) {
        case Button::Ok: return QMessageBox::Ok;
        case Button::Yes: return QMessageBox::Yes;
        case Button::No: return QMessageBox::No;
        case Button::Cancel: return QMessageBox::Cancel;
        case Button::Retry: return QMessageBox::Retry;
        case Button::Abort: return QMessageBox::Abort;
        case Button::Ignore: return QMessageBox::Ignore;
        case Button::None: break;
    }
    return QMessageBox::NoButton;
}

Button fromStandard(int b) {
    for (Button x : kButtons)
        if (standard(x) == b) return x;
    return Button::None;
}

// The caption of an answer the toolkit draws without a mnemonic; nullptr
// where its own has one or needs none (OK and Cancel answer Enter and Esc).
const char* captionWithLetter(Button b) {
    switch (b) {
        case Button::Retry: return "&Retry";
        case Button::Abort: return "&Abort";
        case Button::Ignore: return "&Ignore";
        default: return nullptr;
    }
}

QMessageBox::Icon iconOf(Icon i) {
    switch (i) {
        case Icon::Stop: return QMessageBox::Critical;
        case Icon::Exclamation: return QMessageBox::Warning;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Question: return QMessageBox::Question;
        case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A message box that stays on the screen when it is answered, until the
// window behind it has the focus back: hidden at once, it would leave the
// keys typed meanwhile to no window at all (the window system gives them to
// the window with its focus, and the focus has not come back yet). The
// toolkit closes a box itself when one of its buttons is pressed, before it
// says which, and a closed window is taken off the screen at once: the box
// refuses that close (Impl::eventFilter) and hides only when the backend
// lets it go.
class AnsweredBox : public QMessageBox, public QAbstractNativeEventFilter {
public:
    explicit AnsweredBox(QWidget* parent) : QMessageBox(parent) { qApp->installNativeEventFilter(this); }
    ~AnsweredBox() override {
        if (qApp) qApp->removeNativeEventFilter(this);
    }
    bool leaving() const { return leaving_; }
    // Whether the window system has given the box the focus since it showed.
    bool wasActive() const { return wasActive_; }
    // Answered before the window system gave it the focus, where a window
    // manager maps it: the box goes as soon as it has the focus.
    void leaveOnceActive() { leaveOnceActive_ = true; }
    void done(int r) override {
        setResult(r);
        Q_EMIT finished(r);
    }
    void setVisible(bool visible) override {
        if (!visible && !leaving_ && isVisible()) return;
        QMessageBox::setVisible(visible);
    }
    // The box goes. A box the window system's focus is on, or was on as
    // far as its events have come, hands it to the window behind and stays
    // on the screen until the event that the focus has left it has come (a
    // second at most, should the window system not send it): the keys the
    // server gave the box before come ahead of that event, reach the box and
    // go on to the window behind, where a hidden box would lose them.
    void leave() {
        if (leaving_) return;
        leaving_ = true;
        if (handFocusBack() || xFocus_) {
            QTimer::singleShot(1000, this, [this] {
                handFocusBack();
                hide();
            });
            return;
        }
        hide();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !testAttribute(Qt::WA_WState_Created)) return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const int kind = e->response_type & 0x7f;
        if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT) return false;
        const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(message);
        if (f->event != xcb_window_t(winId())) return false;
        // The focus on the box itself, not on a window within it or the one
        // under the pointer.
        const bool own = f->detail == XCB_NOTIFY_DETAIL_ANCESTOR || f->detail == XCB_NOTIFY_DETAIL_VIRTUAL ||
                         f->detail == XCB_NOTIFY_DETAIL_NONLINEAR || f->detail == XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL;
        if (!own) return false;
        xFocus_ = kind == XCB_FOCUS_IN;
        // Gone once the keys queued ahead of this event have come, unless
        // the focus has come back to it meanwhile (a window manager gives it
        // to a box still on the screen): that is handed on again.
        if (!xFocus_ && leaving_)
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && !handFocusBack() && !xFocus_) hide();
            });
        return false;
    }

protected:
    // The toolkit sizes the box as it shows it, and again when its font or
    // style changes: its text is fitted to the screen first.
    void showEvent(QShowEvent* e) override {
        fitText();
        QMessageBox::showEvent(e);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) fitText();
        QMessageBox::changeEvent(e);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) {
            wasActive_ = true;
            if (leaveOnceActive_ && !leaving_)
                QTimer::singleShot(0, this, [this] { leave(); });
        }
        return QMessageBox::event(e);
    }

private:
    // The box is as wide as its longest line, where the screen it is on has
    // room for that: a line that fits stands whole on a line of its own (the
    // toolkit would wrap a text wider than half the screen at that width,
    // and leave the end of a line that nearly fits alone on a line of its
    // own). A longer line wraps at a word, in a box as wide as the screen
    // lets it be: as wide as the toolkit makes a box there (the available
    // width less 480 pixels, at most 1000, or all of it on a screen 1024
    // pixels wide or less; a label wider than that it cuts at the box's
    // edge), and no wider than the screen with the box's window frame.
    void fitText() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        QScreen* on = screen();
        if (!label || !grid || !on) return;
        const int across = on->availableGeometry().width();
        const int capped = across <= 1024 ? across : std::min(across - 480, 1000);
        const int widest = std::min(capped, across - qtb::frameAcross(this));
        // The box is at least as wide as its title bar needs, where it may
        // be: the window manager writes the title in a bold face beside its
        // icon and buttons, and a box sized for a short text would cut it
        // ("Impo...cords").
        if (titleGrid_ != grid) {
            titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
            grid->addItem(titleRoom_, grid->rowCount(), 0, 1, grid->columnCount());
            titleGrid_ = grid;
        }
        titleRoom_->changeSize(std::min(qtb::titleBarWidth(windowTitle()), widest), 0, QSizePolicy::Minimum,
                               QSizePolicy::Minimum);
        // What the box needs beside its text: the icon's column, the gaps
        // and the margins, as its layout lays it out.
        label->setMinimumWidth(widest);
        grid->invalidate();
        const int beside = grid->totalMinimumSize().width() - widest;
        // The longest line, measured as the label lays its text out when it
        // draws it.
        const int flags = int(label->alignment()) | int(Qt::TextWordWrap);
        const QRect room(0, 0, 1 << 20, 1 << 20);
        const int longest = QFontMetrics(label->font()).boundingRect(room, flags, text()).width();
        const QMargins m = label->contentsMargins();
        label->setMinimumWidth(std::min(longest + m.left() + m.right() + 2 * label->margin(), widest - beside));
        grid->invalidate();
    }

    // The window system's focus, where it is on the box, to the window
    // behind it; true when it was on the box.
    bool handFocusBack() {
        QWidget* back = parentWidget() ? parentWidget()->window() : nullptr;
        return back && qtb::handFocusOn(this, back);
    }

    bool leaving_ = false;
    bool xFocus_ = false;  // the window system's focus, as its events tell
    bool wasActive_ = false;
    bool leaveOnceActive_ = false;
    // The title bar's width in the box's layout (the toolkit makes the
    // layout again when its icon or style changes).
    QPointer<QGridLayout> titleGrid_;
    QSpacerItem* titleRoom_ = nullptr;
};

// Every box the backend shows is an AnsweredBox.
void leave(QMessageBox* mb) {
    if (auto* a = dynamic_cast<AnsweredBox*>(mb))
        a->leave();
    else if (mb)
        mb->hide();
}

bool isInput(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu: return true;
        default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- Impl

QtBackend::Impl::Impl(QtBackend& o, QtOptions options) : owner(o), opt(std::move(options)) {
    ensureApp();
    clock = std::make_unique<QElapsedTimer>();
    clock->start();
    deadline = new QTimer(this);
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::PreciseTimer);
    QObject::connect(deadline, &QTimer::timeout, this, [this] { pumpNow(); });
    yielded = new QTimer(this);
    yielded->setSingleShot(true);
    yielded->setInterval(0);
    QObject::connect(yielded, &QTimer::timeout, this, [this] { pumpNow(); });
    // The toolkit says that no window of the program has the focus once
    // none has had it for a moment (not between two of its own windows).
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        focusWentElsewhere = !w && qtb::focusOwner() == qtb::FocusOwner::AnotherProgram;
    });
}

QtBackend::Impl::~Impl() {
    {
        Busy b(*this);
        for (auto& [id, mb] : boxes)
            if (mb) delete mb.data();
        boxes.clear();
        for (auto& mb : answeredBoxes)
            if (mb) delete mb.data();
        answeredBoxes.clear();
        views.clear();
        delete frame.data();
    }
    delete deadline;
    delete yielded;
    if (qApp) qApp->removeEventFilter(this);
    ownApp.reset();
}

namespace {

// The style draws the focus of a button, a check box or a radio only once
// the keyboard has moved it within the window; here every control with the
// focus shows it, however the focus came (a click, the program).
class FocusShownStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        Shown s(o);
        QProxyStyle::drawPrimitive(e, o, p, w);
    }
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        Shown s(o);
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(o); item && e == CE_MenuItem) {
            qtb::drawMenuItem(*baseStyle(), *item, p, w);
            return;
        }
        QProxyStyle::drawControl(e, o, p, w);
    }
    // A caption (a prompt, a button's, a radio's, a menu bar's) marks its
    // letter where the eye finds it.
    void drawItemText(QPainter* p, const QRect& r, int flags, const QPalette& pal, bool enabled, const QString& text,
                      QPalette::ColorRole role) const override {
        qtb::drawCaption(*baseStyle(), p, r, flags, pal, enabled, text, role);
    }

private:
    // The option of a control with the focus, marked as reached by the
    // keyboard while it is drawn.
    struct Shown {
        QStyleOption* o;
        QStyle::State was;
        explicit Shown(const QStyleOption* opt) : o(const_cast<QStyleOption*>(opt)), was(opt ? opt->state : State()) {
            if (o && (was & State_HasFocus)) o->state |= State_KeyboardFocusChange;
        }
        ~Shown() {
            if (o) o->state = was;
        }
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;
    };
};

}  // namespace

void QtBackend::Impl::ensureApp() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "quillmark";
        static char* argv[] = {name, nullptr};
        ownApp = std::make_unique<QApplication>(argc, argv);
        if (QStyle* s = QStyleFactory::create("Fusion")) QApplication::setStyle(new FocusShownStyle(s));
        QApplication::setFont(qtb::windowFont(Font{}));
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw std::logic_error("the Qt backend needs a QApplication");
    }
    qApp->setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
    if (!inputOrder) inputOrder = std::make_unique<qtb::InputOrder>();
}

void QtBackend::Impl::ensureFrame() {
    if (frame) return;
    frame = new QMainWindow;
    frame->setWindowTitle(qs(opt.appTitle));
    frame->setContextMenuPolicy(Qt::NoContextMenu);  // its menu would run a nested loop
    mdi = new QMdiArea(frame);
    mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    frame->setCentralWidget(mdi);
    frameStatus = frame->statusBar();
    frame->resize(1024, 720);
    QObject::connect(mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* s) {
        if (!s || busy) return;
        View* v = view(s->property("qmSerial").toInt());
        if (!v || giveWay(*v)) return;
        {
            // The window's focus is the model's, whatever Qt restores.
            Busy b(*this);
            v->setFocusTo(v->indexOf(v->w.focus()));
        }
        reportActivated(*v);
    });
}

bool QtBackend::Impl::passingActivation(const View& v) const {
    // A window manager activates what it maps, in turn: a window shown a
    // moment before the window shown last (the frame before its splash, the
    // program's window before the one its thread opened) is active until
    // the last one is. The user chose neither. However slow the window
    // manager is, until it has put the window shown last on the screen the
    // activations it hands out are those of the windows it mapped before.
    if (v.serial == awaiting) return false;
    if (awaitingActivation()) return true;
    const View* a = view(awaiting);
    return a && !awaitedMapped && a->top && a->top->isVisible();
}

void QtBackend::Impl::reportActivated(View& v) {
    if (passingActivation(v)) return;
    input(v.serial, -1, [](Window& win, View& v) {
        v.be.rt->activated(win);
        return std::string();
    });
}

View* QtBackend::Impl::waitedFor(const View& v) const {
    if (v.accepts || !rt) return nullptr;
    Window* top = nullptr;
    for (Window* x : rt->windows())
        if (x->thread() == v.w.thread() && x->serial() > v.serial && x->def().modal) top = x;
    return top ? viewOf(*top) : nullptr;
}

bool QtBackend::Impl::giveWay(View& v) {
    // The window waits for a later window of its thread (a browse for the
    // form it called): that window comes to the front in its place.
    View* to = waitedFor(v);
    if (!to) return false;
    const int serial = to->serial;
    QTimer::singleShot(0, this, [this, serial] {
        if (Window* w = rt ? rt->findWindow(serial) : nullptr) owner.activateWindow(*w);
    });
    return true;
}

void QtBackend::Impl::guard(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        if (!error) error = std::current_exception();
        stopLoop();
    }
}

void QtBackend::Impl::stopLoop() {
    if (!running || quitting) return;
    quitting = true;
    deadline->stop();
    yielded->stop();
    QCoreApplication::exit(0);
}

void QtBackend::Impl::schedulePump() {
    if (pumpQueued || !running || quitting) return;
    pumpQueued = true;
    QMetaObject::invokeMethod(this, [this] { pumpNow(); }, Qt::QueuedConnection);
}

void QtBackend::Impl::pumpNow() {
    pumpQueued = false;
    if (!running || quitting || !rt || pressingLeave) return;
    bool again = false;
    guard([&] {
        Busy b(*this);
        again = rt->pump();
    });
    guard([&] { afterPump(); });
    holding = false;
    afterClick = false;
    // Keys typed before a box the threads showed, held for the window behind
    // it, are taken as keys typed while it waits: what the box takes (Alt+N
    // for its No) answers it, the rest waits for the window behind it. Only
    // the program's pace decides whether a key comes before the box or after.
    // A box answered so holds the keys after it until the thread that asked
    // has taken the answer (answerBox): the focus it then gives is theirs.
    if (std::exchange(boxShown, false))
        if (QWidget* typedFor = keyTarget()) {
            std::deque<std::unique_ptr<QKeyEvent>> before;
            before.swap(heldKeys);
            for (auto& k : before)
                if (!boxKey(typedFor, k.get())) heldKeys.push_back(std::move(k));
        }
    releaseKeys(false);
    if (error || rt->finished() || rt->failed()) {
        stopLoop();
        return;
    }
    // A thread that only yielded runs again once Qt has handled what is
    // waiting (a zero timer fires after the window system's events).
    if (again && !yielded->isActive()) yielded->start();
    armTimer();
}

void QtBackend::Impl::armTimer() {
    auto d = rt->nextDeadline();
    if (!d) {
        deadline->stop();
        return;
    }
    const std::int64_t wait = std::clamp<std::int64_t>(*d - owner.nowMs(), 0, INT_MAX);
    deadline->start(static_cast<int>(wait));
}

void QtBackend::Impl::afterPump() {
    // A box whose thread no longer waits for it (the thread was ended) goes.
    std::vector<int> pending;
    for (const MessageBox* m : rt->pendingMessages()) pending.push_back(m->id);
    for (auto it = boxes.begin(); it != boxes.end();) {
        if (std::find(pending.begin(), pending.end(), it->first) == pending.end()) {
            Busy b(*this);
            if (it->second) {
                leave(it->second);
                it->second->deleteLater();
            }
            it = boxes.erase(it);
        } else {
            ++it;
        }
    }
}

void QtBackend::Impl::input(int serial, int index, const std::function<std::string(Window&, View&)>& f) {
    if (busy || !running || quitting || !rt) return;
    View* v = view(serial);
    if (!v) return;
    holding = true;
    guard([&] {
        const std::string refused = f(v->w, *v);
        if (!refused.empty() && index >= 0) {
            // The widget shows what the user did; the model did not take it.
            if (View* again = view(serial)) {
                again->apply(index, Change::Value);
                again->apply(index, Change::Selection);
            }
        }
    });
    schedulePump();
}

View* QtBackend::Impl::view(int serial) const {
    auto it = views.find(serial);
    return it == views.end() ? nullptr : it->second.get();
}

View* QtBackend::Impl::owner_of(QObject* o, int* index) const {
    *index = -1;
    for (QObject* x = o; x; x = x->parent()) {
        if (*index < 0) {
            QVariant i = x->property("qmIndex");
            if (i.isValid()) *index = i.toInt();
        }
        QVariant s = x->property("qmSerial");
        if (s.isValid()) {
            View* v = view(s.toInt());
            if (v && (*index < 0 || *index >= int(v->items.size()))) *index = -1;
            return v;
        }
        if (auto* w = qobject_cast<QWidget*>(x); w && w->isWindow()) return nullptr;
    }
    return nullptr;
}

bool QtBackend::Impl::ownMenu(const QMenu* m) const {
    // A menu hangs from its menu bar, a submenu from its menu.
    const QWidget* w = m;
    while (qobject_cast<const QMenu*>(w)) w = w->parentWidget();
    int index = -1;
    return w && owner_of(const_cast<QWidget*>(w), &index);
}

QWidget* QtBackend::Impl::topOf(int serial) const {
    if (View* v = view(serial); v && v->top) return v->top->window();
    return frame;
}

QWidget* QtBackend::Impl::parentFor(const MessageBox& box) const {
    // A box of a thread without a window of its own stands over the window
    // the user works in.
    int serial = box.window;
    if (!view(serial) && rt)
        if (Window* a = rt->activeWindow()) serial = a->serial();
    return topOf(serial);
}

void QtBackend::Impl::showFrame() {
    if (!frame || frame->isVisible()) return;
    // The frame's own window, when one is drawn as the frame: it opens where
    // it was kept, else in the middle of the screen, and is told where.
    View* own = view(frameSerial);
    if (!framePlaced) {
        framePlaced = true;
        if (const QRect room = qtb::screenRoom(frame); !room.isEmpty()) {
            frame->resize(frame->size().boundedTo(room.size()));
            QRect r(QPoint(), frame->frameGeometry().size().boundedTo(room.size()));
            if (own && own->w.placeKept())
                r.moveTopLeft(qtb::reachable(
                    QRect(QPoint(own->du.toX(own->w.def().at.x), own->du.toY(own->w.def().at.y)), r.size()), room));
            else
                r.moveCenter(room.center());
            frame->move(r.topLeft());
        }
    }
    frame->show();
    if (own && !own->w.maximized()) {
        own->placed = own->currentRect();
        if (rt) rt->placedByBackend(own->w, own->placed);
    }
}

void QtBackend::Impl::answerBox(int id, QMessageBox* mb) {
    if (busy) return;  // closed by the backend itself
    auto it = boxes.find(id);
    if (it == boxes.end()) return;
    boxes.erase(it);
    answeredBoxes.emplace_back(mb);
    // The window behind takes the focus back; the box goes once it has it
    // (a second at most, should the window system not say so). When the
    // window behind is active still (the box never had the focus), no
    // activation comes: the box goes at once, before the window behind asks
    // for the focus (a box the window system has just given it, unknown to
    // the toolkit yet, hands it on itself), unless a window manager is still
    // to map it. That one gives it the focus as it does, and a box hidden
    // before would leave the focus with no window: a key typed meanwhile
    // would be lost. Such a box goes as soon as it has the focus.
    QWidget* back = mb->parentWidget() ? mb->parentWidget()->window() : nullptr;
    auto* answered = dynamic_cast<AnsweredBox*>(mb);
    if (back && QApplication::activeWindow() == back &&
        !(answered && !answered->wasActive() && qtb::windowManagerRuns())) {
        leave(mb);
        back->activateWindow();
    } else {
        if (back) back->activateWindow();
        if (answered && !answered->wasActive()) answered->leaveOnceActive();
        QTimer::singleShot(1000, mb, [mb] { leave(mb); });
    }
    if (!running || quitting || !rt) return;
    Button answer = Button::None;
    if (QAbstractButton* b = mb->clickedButton()) answer = fromStandard(mb->standardButton(b));
    if (answer == Button::None) {
        // Closed without a button: the box's way out, else its default.
        for (const MessageBox* m : rt->pendingMessages())
            if (m->id == id) answer = closeBoxAnswer(*m);
    }
    holding = true;  // the keys after the answer wait for the thread that asked
    guard([&] { rt->answered(id, answer); });
    schedulePump();
}

void QtBackend::Impl::frameClosed() {
    if (busy || !running || !rt) return;
    if (frameSerial) {
        input(frameSerial, -1, [](Window& win, View& v) { return v.be.rt->closeRequested(win); });
        return;
    }
    // Without a frame window every window is asked to close, the last first.
    std::vector<int> serials;
    for (auto& [s, v] : views) serials.push_back(s);
    for (auto it = serials.rbegin(); it != serials.rend(); ++it)
        input(*it, -1, [](Window& win, View& v) { return v.be.rt->closeRequested(win); });
}

bool QtBackend::Impl::holds(QObject* o, const QKeyEvent* e) const {
    // A menu the toolkit shows takes its keys at once: they are typed for it.
    if (!running || quitting || !e->spontaneous() || QApplication::activePopupWidget()) return false;
    int index = -1;
    const View* v = owner_of(o, &index);
    // A window that takes no input and waits for none drops the key.
    if (!v || !(v->accepts || waitedFor(*v))) return false;
    return holding || !heldKeys.empty() || awaitingActivation() || reachPending();
}

QMessageBox* QtBackend::Impl::boxOf(QObject* o) const {
    if (!rt || !running || quitting) return nullptr;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return nullptr;
    auto* own = qobject_cast<QMessageBox*>(w->window());
    for (const auto& [id, mb] : boxes)
        if (mb && mb == own) return mb;
    int index = -1;
    const View* v = owner_of(o, &index);
    if (!v) return nullptr;
    for (const MessageBox* m : rt->pendingMessages())
        if (m->thread == v->w.thread())
            if (auto it = boxes.find(m->id); it != boxes.end() && it->second) return it->second;
    return nullptr;
}

bool QtBackend::Impl::boxKey(QObject* o, QKeyEvent* e) {
    QMessageBox* box = boxOf(o);
    if (!box) return false;
    const bool inBox = qobject_cast<QWidget*>(o)->window() == box;
    bool answers = false;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Space:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Alt:
        case Qt::Key_Shift:
        case Qt::Key_Control: answers = true; break;
        default:
            for (QAbstractButton* b : box->buttons())
                if (const QKeySequence k = b->shortcut(); !k.isEmpty() && k[0].key() == e->key()) answers = true;
    }
    // A key typed at the box (the toolkit gives a key to the window with the
    // window system's focus) is the box's, whatever it is: it works it
    // itself, and a letter none of its buttons has does nothing. Only keys
    // typed before it had the focus wait for the window behind it, and the
    // keys typed after one that answers it (its button acts a moment later,
    // as it is drawn pressed): those are for the window after it.
    if (inBox) {
        // The key that answers comes as a shortcut first, then as its press.
        const QString typed = QString::number(e->timestamp()) + QLatin1Char(':') +
                              QString::number(e->nativeScanCode());
        const QVariant answering = box->property("qmAnsweredBy");
        if (answering.isValid() && answering.toString() != typed && e->type() != QEvent::KeyRelease) {
            if (e->type() == QEvent::ShortcutOverride)
                e->accept();
            else
                heldKeys.push_back(heldCopy(e));
            return true;
        }
        const bool moves = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Up ||
                           e->key() == Qt::Key_Down || e->key() == Qt::Key_Left || e->key() == Qt::Key_Right ||
                           e->key() == Qt::Key_Alt || e->key() == Qt::Key_Shift || e->key() == Qt::Key_Control;
        if (answers && !moves && e->type() != QEvent::KeyRelease && !answering.isValid())
            box->setProperty("qmAnsweredBy", typed);
        return false;
    }
    if (answers) {
        // Typed before the box had the focus: the box takes it as its own,
        // a button's letter with Alt or without.
        if (e->type() == QEvent::KeyPress) {
            QKeyEvent k(QEvent::KeyPress, e->key(), e->modifiers() & ~Qt::AltModifier, e->text());
            QCoreApplication::sendEvent(box, &k);
        } else if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
        }
        return true;
    }
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    heldKeys.push_back(heldCopy(e));
    return true;
}

bool QtBackend::Impl::reachPending() const {
    const Window* a = rt ? rt->activeWindow() : nullptr;
    return a && a->reachPending();
}

bool QtBackend::Impl::holdKey(QObject* o, QKeyEvent* e) {
    if (!holds(o, e)) return false;
    heldKeys.push_back(heldCopy(e));
    return true;
}

void QtBackend::Impl::releaseKeys(bool now) {
    // A key that gives input to the runtime (Tab to the next entry, Enter)
    // holds the keys after it again until the threads have handled it. Keys
    // let go at once (before a click) go where typed keys go too: a window
    // just opened may not have the toolkit's focus yet. Keys typed before a
    // message box showed wait until it is answered: they were typed for the
    // window behind it, which takes them once it has the focus back. Keys
    // typed into a window still opening wait until its thread has reached
    // the entry it opens with: a Tab then leaves that entry with its default.
    // Keys typed after a click that has not come yet wait for it
    // (inputorder.h): they go where it leaves the focus.
    if (afterClick) now = false;
    while (!heldKeys.empty() && boxes.empty() && !pressWait &&
           (now || (!holding && !awaitingActivation() && !reachPending())) && running && !quitting) {
        if (waitsForPress(heldKeys.front().get())) break;
        const std::unique_ptr<QKeyEvent> k = std::move(heldKeys.front());
        heldKeys.pop_front();
        if (QWidget* to = keyTarget()) QCoreApplication::sendEvent(to, k.get());
    }
}

QLineEdit* QtBackend::Impl::typedLine(QObject* o) const {
    int index = -1;
    const View* v = owner_of(o, &index);
    QLineEdit* line = v ? v->lineEditOf(index) : nullptr;
    if (line && (o == line || o == v->items[std::size_t(index)].focus)) return line;
    return qobject_cast<QLineEdit*>(o);
}

void QtBackend::Impl::awaitActivation(int serial) {
    awaiting = serial;
    awaitedMapped = false;
    if (!awaitingSince) awaitingSince = std::make_unique<QElapsedTimer>();
    awaitingSince->start();
    QTimer::singleShot(1000, this, [this] { releaseKeys(false); });
}

bool QtBackend::Impl::awaitingActivation() const {
    if (!awaiting || !awaitingSince || awaitingSince->elapsed() >= 1000) return false;
    View* v = view(awaiting);
    return v && v->top && QApplication::activeWindow() != v->top->window();
}

QWidget* QtBackend::Impl::keyTarget() const {
    // The keys belong to the window the user works in while the toolkit's
    // active window is one of the program's (a window of its own, or the
    // frame with its children), and while none is: the window system hands
    // the activation on from one window to the next, and the toolkit has
    // no focus meanwhile.
    QWidget* active = QApplication::activeWindow();
    int index = -1;
    // A message box just answered (still active as it closes) passes the
    // keys on to the window the user works in as well.
    if (rt && (!active || active == frame.data() || owner_of(active, &index) || qobject_cast<QMessageBox*>(active)))
        if (Window* a = rt->activeWindow())
            if (View* v = viewOf(*a))
                if (const int f = v->indexOf(a->focus()); f >= 0 && v->items[std::size_t(f)].focus)
                    return v->items[std::size_t(f)].focus;
    return QApplication::focusWidget();
}

bool QtBackend::Impl::passOnKey(View& v, QKeyEvent* e) {
    // The window waits for a later window of its thread (a look-up it
    // opened): a key typed into it goes on to that window.
    View* to = waitedFor(v);
    const int f = to ? to->indexOf(to->w.focus()) : -1;
    if (f >= 0 && to->items[std::size_t(f)].focus) QCoreApplication::sendEvent(to->items[std::size_t(f)].focus, e);
    return true;
}

bool QtBackend::Impl::onKey(QObject* o, QKeyEvent* e) {
    int index = -1;
    View* v = owner_of(o, &index);
    if (!v) return false;
    if (!v->accepts) return passOnKey(*v, e);
    if (busy || !running) return false;
    if (qobject_cast<QMenuBar*>(o)) return false;  // keys that work the menu bar
    const KeyCode k = qtb::keyCode(e);
    if (!k) return false;
    const Window& w = v->w;
    const Control* focused = w.find(w.focus());
    const bool alerted = w.alerted(k) || (focused && focused->alerted(k));
    const bool mnemonic = !alerted && w.mnemonic(k) != nullptr;
    // The arrow keys on a radio choose the one they move to.
    const bool arrow = focused && focused->kind == ControlKind::Radio &&
                       (k == key::Up || k == key::Down || k == key::Left || k == key::Right);
    // The look-up key in an entry with a look-up or calendar button.
    const bool lookUp = k == key::LookUp && focused &&
                        std::any_of(w.controls().begin(), w.controls().end(),
                                    [&](const Control& c) { return sameId(c.lookupFor, focused->id); });
    // Tab hands the entry's text on and brings the next entry (and its
    // default) on as the toolkit moves the focus.
    const bool tab = (k == key::Tab || k == key::ShiftTab) && !alerted && !mnemonic;
    if (tab) return false;
    if (!alerted && !mnemonic && !arrow && !lookUp && k != key::Enter && k != key::Esc && k != key::F1) return false;
    // The frame has no controls to accept or leave: only its alerted keys and F1.
    if (v->asFrame && !alerted && !mnemonic && k != key::F1) return false;
    // Enter in a text box starts a new line.
    if (k == key::Enter && !alerted && index >= 0 && w.controls()[std::size_t(index)].kind == ControlKind::Text)
        return false;
    input(v->serial, -1, [k](Window& win, View& v) {
        // Help leaves the entry as it stands: what is typed there is taken
        // when the entry is left.
        if (k != key::F1) v.commitEdits();
        v.be.rt->keyPressed(win, k);
        return std::string();
    });
    return true;
}

bool QtBackend::Impl::onMouse(QObject* o, QEvent* e) {
    auto* me = e->type() == QEvent::Wheel ? nullptr : static_cast<QMouseEvent*>(e);
    // A drag under way follows the mouse wherever it goes.
    if (me && drag.serial) {
        if (e->type() == QEvent::MouseMove && (me->buttons() & Qt::LeftButton)) {
            if (!drag.active && (me->globalPosition().toPoint() - drag.start).manhattanLength() >=
                                    QApplication::startDragDistance()) {
                drag.active = true;
                QApplication::setOverrideCursor(Qt::DragMoveCursor);
            }
            return drag.active;
        }
        if (e->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
            const Drag d = drag;
            drag = Drag{};
            if (!d.active) return false;
            QApplication::restoreOverrideCursor();
            const QPoint at = me->globalPosition().toPoint();
            int toIndex = -1;
            View* to = owner_of(QApplication::widgetAt(at), &toIndex);
            View* from = view(d.serial);
            if (!to || !from || toIndex < 0) return true;
            const int row = to->items[std::size_t(toIndex)].list ? to->items[std::size_t(toIndex)].list->rowAt(at) : 0;
            const int toSerial = to->serial;
            input(d.serial, -1, [d, toSerial, toIndex, row](Window& win, View& v) {
                View* target = v.be.view(toSerial);
                if (!target) return std::string();
                return v.be.rt->dragged(win, win.controls()[std::size_t(d.index)].id, target->w,
                                        target->w.controls()[std::size_t(toIndex)].id, row);
            });
            return true;
        }
    }
    int index = -1;
    View* v = owner_of(o, &index);
    if (me && v && v->selectedByClick >= 0) {
        if (e->type() == QEvent::MouseMove && v->selectedByClick == index) return true;
        if (e->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) v->selectedByClick = -1;
    }
    if (e->type() == QEvent::MouseMove) return false;
    if (!v) return false;
    if (!v->accepts) return true;
    if (busy || !running || !me || e->type() != QEvent::MouseButtonPress) return false;
    const Window& w = v->w;
    const Control* c = index >= 0 ? &w.controls()[std::size_t(index)] : nullptr;
    // A click into a window the window system has not activated yet gives
    // the focus (the toolkit moved it before the press came here) without a
    // focus event: that comes with the activation, after the click has
    // acted, and would take the focus away from where the click's action
    // put it (a row opened for editing would close). The focus is the
    // click's, and is reported before it, once the entry it leaves has
    // handed on what was typed into it, as a focus event does.
    if (QWidget* f = c ? v->items[std::size_t(index)].focus : nullptr;
        f && !f->hasFocus() && f->window()->focusWidget() == f && c->canFocus() && !sameId(w.focus(), c->id)) {
        v->clickedInto = index;
        input(v->serial, -1, [index](Window& win, View& v) {
            v.commitEdits();
            return v.be.rt->focused(win, win.controls()[std::size_t(index)].id, FocusBy::Mouse);
        });
    }
    // A click into the entry that has the focus places its caret; the click
    // that brought the focus has been reported with it. The model only
    // learns where the caret is: nothing waits on it, no key is held for it.
    const bool arrival = std::exchange(v->clickedInto, -1) == index;
    // The model may take it as the click that brings the focus all the same
    // (the focus came on with a tab): it leaves the text selected then.
    bool brings = arrival;
    if (c && !arrival && me->button() == Qt::LeftButton && c->takesText() && sameId(w.focus(), c->id) && rt)
        guard([&] {
            rt->focused(v->w, c->id, FocusBy::Mouse);
            brings = w.focusSelected();
        });
    // The click that brought the focus into an entry the model has selected
    // whole (a number, a date) leaves it selected: the entry does not see
    // the press, which would put the caret under the pointer.
    if (c && brings && me->button() == Qt::LeftButton && w.focusSelected() && sameId(w.focus(), c->id)) {
        QLineEdit* line = v->lineEditOf(index);
        // A spin box's arrows take their click.
        if (c->kind == ControlKind::Spin && o != line) line = nullptr;
        if (line && line->hasFocus() && (arrival || !line->isModified())) {
            line->selectAll();
            v->selectedByClick = index;
            return true;
        }
    }
    if (me->button() == Qt::RightButton) {
        if (!w.alerted(key::MouseRight) && !(c && c->alerted(key::MouseRight))) return false;
        // The row under the pointer is chosen first, then the key goes in.
        const int row = c && v->items[std::size_t(index)].list
                            ? v->items[std::size_t(index)].list->rowAt(me->globalPosition().toPoint())
                            : 0;
        input(v->serial, index, [index, row](Window& win, View& v) {
            v.commitEdits();
            if (index >= 0) {
                const Control& ctl = win.controls()[std::size_t(index)];
                if (row > 0) v.be.rt->chosen(win, ctl.id, row);
                if (ctl.canFocus()) v.be.rt->focused(win, ctl.id);
            }
            v.be.rt->keyPressed(win, key::MouseRight);
            return std::string();
        });
        return true;
    }
    if (me->button() == Qt::LeftButton && c && !c->dragIds.empty())
        drag = Drag{v->serial, index, me->globalPosition().toPoint(), false};
    return false;
}

namespace {
// Ctrl+Tab and its kin in a window with a sheet.
bool turnsTab(const View& v, KeyCode k) {
    const bool turns = k == (key::Ctrl | key::Tab) || k == (key::Ctrl | key::ShiftTab) ||
                       k == (key::Ctrl | key::PgDn) || k == (key::Ctrl | key::PgUp);
    return turns && std::any_of(v.w.controls().begin(), v.w.controls().end(),
                                [](const Control& c) { return c.kind == ControlKind::Sheet; });
}
}  // namespace

bool QtBackend::Impl::SheetKeys::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab) return false;
    // The frame's area of windows takes it as it reaches the widget with the focus.
    if (!(ke->modifiers() & Qt::ControlModifier) || !qobject_cast<QWidget*>(o)) return false;
    return im.sheetOrAltKey(o, ke);
}

bool QtBackend::Impl::sheetOrAltKey(QObject* o, QKeyEvent* e) {
    int index = -1;
    View* v = owner_of(o, &index);
    if (!v || v->asFrame || !v->accepts || busy || !running || qobject_cast<QMenuBar*>(o)) return false;
    const KeyCode k = qtb::keyCode(e);
    if (e->type() == QEvent::ShortcutOverride) {
        if (!turnsTab(*v, k)) return false;
        e->accept();
        return true;
    }
    if (turnsTab(*v, k)) {
        input(v->serial, -1, [k](Window& win, View& view) {
            view.commitEdits();
            view.be.rt->keyPressed(win, k);
            return std::string();
        });
        return true;
    }
    // A letter or digit with Alt alone that no mnemonic or menu took.
    return (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) == Qt::AltModifier &&
           k != 0 && key::base(k) >= '0' && key::base(k) <= 'Z' && !(key::base(k) > '9' && key::base(k) < 'A');
}

bool QtBackend::Impl::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type t = e->type();
    // The side buttons (back, forward and the like) neither move the focus
    // nor act on any window: the toolkit would take their press as a click
    // into the control under the pointer.
    if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) &&
        e->spontaneous() &&
        !(static_cast<QMouseEvent*>(e)->button() & (Qt::LeftButton | Qt::MiddleButton | Qt::RightButton)))
        return true;
    // The window manager has put the window awaited on the screen.
    if (t == QEvent::Expose && awaiting && !awaitedMapped)
        if (View* a = view(awaiting); a && a->top && o == a->top->windowHandle() && a->top->windowHandle()->isExposed())
            awaitedMapped = true;
    // The frame's picture fills the area behind the windows at the size the
    // area has now (the area is laid out after the frame's own resize, and
    // also while the backend itself moves the frame), not at the size it had
    // when the frame opened. A tiled picture needs no new scale.
    if (t == QEvent::Resize && mdi && o == mdi->viewport() && frameSerial != 0)
        if (View* v = view(frameSerial); v && !v->w.def().tiled) {
            Busy b(*this);
            v->applyWallpaper();
        }
    // The toolkit finishes an entry's editing when its window is no longer
    // the active one; the clerk has not left the entry by that, and its text
    // is checked only once the clerk does (Tab, a click, a button).
    if (t == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason)
        if (QLineEdit* edit = typedLine(o)) {
            windowLeftEdit = edit;
            QTimer::singleShot(0, this, [this, edit] {
                if (windowLeftEdit == edit) windowLeftEdit = nullptr;
            });
        }
    // A click acts at once, in its turn among the keys (inputorder.h).
    if (t == QEvent::MouseButtonPress && e->spontaneous() && qobject_cast<QWindow*>(o)) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (!pressCame(static_cast<QWindow*>(o), me)) return true;  // the window clicked has gone
        int index = -1;
        const View* v = me->button() == Qt::LeftButton
                            ? owner_of(QApplication::widgetAt(me->globalPosition().toPoint()), &index)
                            : nullptr;
        pressingLeave = v && v->accepts && index >= 0 && v->w.controls()[std::size_t(index)].kind ==
                                                            ControlKind::Button &&
                        leavesWindow(v->w.controls()[std::size_t(index)]);
    }
    if (t == QEvent::MouseButtonRelease && e->spontaneous() && pressingLeave) {
        // The button acts on this release, after the filter: the threads run
        // once it has.
        pressingLeave = false;
        QMetaObject::invokeMethod(this, [this] { schedulePump(); }, Qt::QueuedConnection);
    }
    if ((t == QEvent::MouseMove || t == QEvent::MouseButtonRelease) && e->spontaneous() &&
        pointerOvertaken(o, static_cast<QMouseEvent*>(e)))
        return true;
    if (!heldKeys.empty() &&
        ((e->spontaneous() && t == QEvent::MouseButtonPress) ||
         (t == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)))
        releaseKeys(true);
    if (t == QEvent::Close)
        if (auto* a = dynamic_cast<AnsweredBox*>(o); a && a->clickedButton() && !a->leaving()) {
            e->ignore();
            return true;
        }
    const bool keyEvent = t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
    if (keyEvent && e->spontaneous()) {
        auto* w = qobject_cast<QWidget*>(o);
        // A key that comes to a box already answered was typed for the
        // window behind it: it waits with the held keys for that window. A
        // key typed after a click that has not come waits for it, wherever
        // it came (inputorder.h); a menu the toolkit shows takes its keys.
        if (w && (std::find(answeredBoxes.begin(), answeredBoxes.end(), w->window()) != answeredBoxes.end() ||
                  (running && !quitting && !QApplication::activePopupWidget() &&
                   waitsForPress(static_cast<QKeyEvent*>(e))))) {
            if (t == QEvent::ShortcutOverride)
                e->accept();
            else
                heldKeys.push_back(heldCopy(static_cast<QKeyEvent*>(e)));
            return true;
        }
        if (boxKey(o, static_cast<QKeyEvent*>(e))) return true;
    }
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && holdKey(o, static_cast<QKeyEvent*>(e))) return true;
    // A shortcut typed while keys are held (Alt+A for the "&Add" of a
    // window still opening) is held with them: the toolkit does not act on
    // it now, and when it is given, in its turn, to the window it was typed
    // for, that window's mnemonic or the toolkit's shortcut takes it.
    if (t == QEvent::ShortcutOverride && holds(o, static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    switch (t) {
        case QEvent::KeyPress: {
            if (onKey(o, static_cast<QKeyEvent*>(e))) return true;
            return sheetOrAltKey(o, static_cast<QKeyEvent*>(e));
        }
        case QEvent::ShortcutOverride: {
            // Alt+letter that a control of the window has as its mnemonic is
            // the window's: the menu bar's shortcut does not take it, the key
            // press follows (onKey).
            auto* ke = static_cast<QKeyEvent*>(e);
            if (sheetOrAltKey(o, ke)) return true;
            const KeyCode k = qtb::keyCode(ke);
            if ((k & ~0xff) != key::Alt || busy || !running) return false;
            int index = -1;
            View* v = owner_of(o, &index);
            if (!v || !v->accepts || !v->w.mnemonic(k)) return false;
            ke->accept();
            return true;
        }
        case QEvent::Show: {
            // A menu of a window's menu bar opens with its first item
            // chosen, however it was opened: the toolkit chooses it only
            // for a menu opened by the keyboard, and in one opened by a
            // click the first Return would only choose it, the second
            // carry it out. A first item that is a submenu stays as the
            // toolkit has it: choosing it here would open the submenu.
            auto* m = qobject_cast<QMenu*>(o);
            if (!m || m->activeAction() || !ownMenu(m)) return false;
            for (QAction* a : m->actions()) {
                if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
                if (!a->menu()) m->setActiveAction(a);
                break;
            }
            return false;
        }
        case QEvent::StatusTip: {
            // A menu item's message stands in the frame's first zone.
            if (o != frame.data()) return false;
            View* v = view(frameSerial);
            if (!v || v->zones.empty()) return false;
            v->showMessageText(ss(static_cast<QStatusTipEvent*>(e)->tip()));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel: return onMouse(o, e);
        case QEvent::KeyRelease:
        case QEvent::ContextMenu: {
            int index = -1;
            View* v = owner_of(o, &index);
            // A release goes on with its press.
            if (v && t == QEvent::KeyRelease && !v->accepts) return passOnKey(*v, static_cast<QKeyEvent*>(e));
            return v && !v->accepts && isInput(t);
        }
        case QEvent::FocusIn: {
            if (busy || !running) return false;
            int index = -1;
            View* v = owner_of(o, &index);
            if (!v || index < 0) return false;
            const FocusBy by =
                static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason ? FocusBy::Mouse : FocusBy::Keyboard;
            const Control& c = v->w.controls()[std::size_t(index)];
            const bool arrives = c.canFocus() && !sameId(v->w.focus(), c.id);
            v->clickedInto = arrives && by == FocusBy::Mouse ? index : -1;
            if (!c.canFocus()) return false;
            if (!arrives) {
                // The focus comes back (the window is activated, its first
                // focus among them): as the model has the text selected.
                if (by == FocusBy::Keyboard) v->selectAsModel(index);
                return false;
            }
            // The entries left hand on what was typed into them first. Their
            // edits usually have done so as the focus left them; not where
            // the toolkit moved the focus on while the window was not the
            // active one (a Tab typed behind a box's answer, given to the
            // window as the box still took the activation), nor after an edit
            // finished when its window lost the activation, which the toolkit
            // does not finish again.
            input(v->serial, -1, [index, by](Window& win, View& v) {
                v.commitEdits();
                return v.be.rt->focused(win, win.controls()[std::size_t(index)].id, by);
            });
            // The model kept the focus where it was (an entry holding text it
            // refused): the focus has gone back there already, and this
            // control does not take the look of the focus it no longer has
            // (an entry's caret would show on in it).
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->hasFocus()) return true;
            return false;
        }
        case QEvent::FocusOut: {
            // An entry left shows its text from its first character: the
            // toolkit leaves it scrolled to where its caret stood. (Its
            // window only losing the activation does not leave it.)
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (QLineEdit* line = typedLine(o); line && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                QMetaObject::invokeMethod(
                    line, [line] {
                        if (!line->hasFocus()) line->setCursorPosition(0);
                    },
                    Qt::QueuedConnection);
            auto* te = qobject_cast<QPlainTextEdit*>(o);
            if (!te || busy || !running || !te->document()->isModified()) return false;
            int index = -1;
            View* v = owner_of(o, &index);
            if (!v || index < 0) return false;
            input(v->serial, index, [index, te](Window& win, View& v) {
                te->document()->setModified(false);
                return v.be.rt->typed(win, win.controls()[std::size_t(index)].id, ss(te->toPlainText()));
            });
            return false;
        }
        case QEvent::Close: {
            if (o == frame.data()) {
                e->ignore();
                frameClosed();
                return true;
            }
            QVariant s = o->property("qmSerial");
            View* v = s.isValid() ? view(s.toInt()) : nullptr;
            if (!v || o != v->top.data()) return false;
            // The procedure decides whether the window closes.
            e->ignore();
            input(v->serial, -1, [](Window& win, View& v) { return v.be.rt->closeRequested(win); });
            return true;
        }
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: {
            if (busy || !running) return false;
            // Windows on the frame's middle follow it, once its layout has.
            if (o == frame.data())
                QTimer::singleShot(0, this, [this] {
                    for (auto& [serial, v] : views) v->followFrame();
                });
            QVariant s = o->property("qmSerial");
            View* v = s.isValid() ? view(s.toInt()) : nullptr;
            if (!v || (o != v->top.data() && o != v->canvas)) return false;
            // Measured once the layout has followed.
            const int serial = v->serial;
            QTimer::singleShot(0, this, [this, serial] {
                if (View* x = view(serial)) x->reportGeometry();
            });
            return false;
        }
        case QEvent::WindowActivate: {
            if (busy || !running) return false;
            QVariant s = o->property("qmSerial");
            View* v = s.isValid() ? view(s.toInt()) : nullptr;
            // The window awaited stays awaited for its second: a window
            // manager may pass the activation on to the window shown before
            // it and back again meanwhile.
            if (v && v->serial == awaiting && o == v->top.data()) releaseKeys(false);
            if ((v || o == frame.data()) && !answeredBoxes.empty()) {
                // The window system moves the focus on from the boxes
                // answered: each goes, and one gone from the screen is
                // deleted. One that still has the focus hands it on and stays
                // until it has gone (a key given to it meanwhile comes to it);
                // a later activation deletes it.
                std::vector<QPointer<QMessageBox>> staying;
                for (auto& mb : answeredBoxes) {
                    if (!mb) continue;
                    leave(mb);
                    if (mb->isVisible())
                        staying.push_back(mb);
                    else
                        mb->deleteLater();
                }
                answeredBoxes.swap(staying);
                // The keys that came to them meanwhile, held for the window
                // behind, go to it now, unless the threads still hold them.
                releaseKeys(false);
            }
            if (!v || !v->dialog || o != v->dialog || giveWay(*v)) return false;
            reportActivated(*v);
            return false;
        }
        default: return false;
    }
}

// ---------------------------------------------------------------- QtBackend

QtBackend::QtBackend(QtOptions options) : d_(std::make_unique<Impl>(*this, std::move(options))) {}

QtBackend::~QtBackend() = default;

void QtBackend::exec(Runtime& rt) {
    Impl& d = *d_;
    d.rt = &rt;
    // The frame shows once a window is drawn on or in it (the frame window,
    // a child window): the logon window comes first on its own.
    d.ensureFrame();
    d.running = true;
    d.quitting = false;
    d.error = nullptr;
    {
        // Boxes left from an earlier run have no thread to answer.
        Impl::Busy busy(d);
        for (auto& [id, mb] : d.boxes)
            if (mb) {
                leave(mb);
                mb->deleteLater();
            }
        d.boxes.clear();
    }
    d.schedulePump();
    QApplication::exec();
    d.running = false;
    d.pumpQueued = false;
    d.deadline->stop();
    d.yielded->stop();
    if (d.drag.active) QApplication::restoreOverrideCursor();
    d.drag = Impl::Drag{};
    showWaitCursor(false);
    d.frame->hide();
    if (d.error) {
        std::exception_ptr e = d.error;
        d.error = nullptr;
        std::rethrow_exception(e);
    }
}

std::int64_t QtBackend::nowMs() { return d_->clock->elapsed(); }

void QtBackend::wake() { d_->schedulePump(); }

void QtBackend::Impl::showPopup(Window& w) {
    auto* menu = new QMenu(QApplication::activeWindow() ? QApplication::activeWindow() : frame);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const int serial = w.serial();
    auto chosen = std::make_shared<bool>(false);
    for (const Control& c : w.def().controls) {
        if (c.kind != ControlKind::Button) continue;
        QAction* a = menu->addAction(qtb::caption(c.text));
        if (const QString f = qtb::findFile(c.image); !c.image.empty() && !f.isEmpty()) a->setIcon(QIcon(f));
        a->setEnabled(!c.disabled);
        const std::string id = c.id;
        QObject::connect(a, &QAction::triggered, this, [this, serial, id, chosen] {
            *chosen = true;
            if (Window* win = rt ? rt->findWindow(serial) : nullptr) guard([&] { rt->pressed(*win, id); });
        });
    }
    // Closed without a choice (Esc, a click elsewhere): the window's close
    // box, once a choice made by the same key or click has been told.
    QObject::connect(menu, &QMenu::aboutToHide, this, [this, serial, chosen] {
        QTimer::singleShot(0, this, [this, serial, chosen] {
            if (*chosen) return;
            if (Window* win = rt ? rt->findWindow(serial) : nullptr) guard([&] { rt->closeRequested(*win); });
        });
    });
    popups[serial] = menu;
    menu->popup(QCursor::pos());
}

void QtBackend::openWindow(Window& w) {
    Impl& d = *d_;
    Impl::Busy busy(d);
    d.ensureFrame();
    const WindowDef& def = w.def();
    if (def.popup) {
        d.showPopup(w);
        return;
    }
    bool menuBar = false;
    for (const auto& c : def.controls)
        menuBar = menuBar || ((c.kind == ControlKind::Menu || c.kind == ControlKind::Item) && c.parent.empty());
    const bool asFrame = !def.mdi && !def.modal && !def.standalone && menuBar && d.frameSerial == 0;
    // A child window called from a window of its own (a look-up, a dialog)
    // cannot show in the frame behind it: it becomes a window of its own
    // too, in front of its caller.
    bool overDialog = false;
    if (def.mdi && d.rt)
        if (Window* caller = d.rt->findWindow(w.opener()))
            if (View* cv = d.viewOf(*caller)) overDialog = cv->dialog != nullptr;
    auto v = std::make_unique<View>(d, w, asFrame);
    v->childAsDialog = overDialog;
    View* raw = v.get();
    d.views[w.serial()] = std::move(v);
    if (asFrame) d.frameSerial = w.serial();
    raw->build();
    raw->applyInput();
    raw->show();
    // The frame's area of windows sets a filter of its own over the
    // application's keys as it takes a window (Ctrl+Tab changes its window):
    // this one goes first, so that Ctrl+Tab in a window with a sheet changes
    // the sheet's tab.
    if (def.mdi) {
        if (!d.sheetKeys) d.sheetKeys = std::make_unique<Impl::SheetKeys>(d);
        qApp->removeEventFilter(d.sheetKeys.get());
        qApp->installEventFilter(d.sheetKeys.get());
    }
}

void QtBackend::closeWindow(Window& w) {
    Impl& d = *d_;
    Impl::Busy busy(d);
    if (auto p = d.popups.find(w.serial()); p != d.popups.end()) {
        if (QMenu* m = p->second) m->close();
        d.popups.erase(p);
        return;
    }
    auto it = d.views.find(w.serial());
    if (it == d.views.end()) return;
    if (d.drag.serial == w.serial()) {
        if (d.drag.active) QApplication::restoreOverrideCursor();
        d.drag = Impl::Drag{};
    }
    if (d.frameSerial == w.serial()) d.frameSerial = 0;
    std::unique_ptr<View> gone = std::move(it->second);
    d.views.erase(it);
    gone.reset();
}

void QtBackend::windowChanged(Window& w, WindowChange what) {
    View* v = d_->viewOf(w);
    if (!v) return;
    Impl::Busy busy(*d_);
    switch (what) {
        case WindowChange::Title: v->applyTitle(); break;
        case WindowChange::Wallpaper: v->applyWallpaper(); break;
        case WindowChange::Icon: v->applyIcon(); break;
        case WindowChange::Geometry: v->applyGeometry(); break;
        case WindowChange::Status: v->applyStatus(); break;
        case WindowChange::Input: v->applyInput(); break;
    }
}

void QtBackend::activateWindow(Window& w) {
    Impl& d = *d_;
    View* v = d.viewOf(w);
    if (!v || !d.running) return;
    Impl::Busy busy(d);
    if (v->asFrame) {
        d.frame->activateWindow();
    } else if (v->sub) {
        d.frame->activateWindow();
        if (d.mdi->activeSubWindow() != v->sub) d.mdi->setActiveSubWindow(v->sub);
        v->sub->raise();
    } else if (v->dialog) {
        v->dialog->raise();
        v->dialog->activateWindow();
    }
    if (int f = v->indexOf(w.focus()); f >= 0) v->setFocusTo(f);
}

bool QtBackend::userElsewhere() {
    Impl& d = *d_;
    switch (qtb::focusOwner()) {
        case qtb::FocusOwner::ThisProgram: return false;
        case qtb::FocusOwner::AnotherProgram: d.focusWentElsewhere = true; return true;
        case qtb::FocusOwner::None: break;
    }
    return d.focusWentElsewhere;
}

void QtBackend::controlChanged(Window& w, const Control& c, Change what) {
    if (View* v = d_->viewOf(w)) v->apply(v->indexOf(c), what);
}

void QtBackend::focusChanged(Window& w, const Control& c) {
    if (View* v = d_->viewOf(w)) v->setFocusTo(v->indexOf(c));
}

void QtBackend::showMessage(const MessageBox& box) {
    Impl& d = *d_;
    Impl::Busy busy(d);
    d.ensureFrame();
    auto* mb = new AnsweredBox(d.parentFor(box));
    mb->setWindowTitle(qs(box.title));
    mb->setTextFormat(Qt::PlainText);
    mb->setText(qs(box.text));
    mb->setIcon(iconOf(box.icon));
    for (Button b : kButtons)
        if (box.buttons.has(b)) {
            QPushButton* pb = mb->addButton(standard(b));
            // Every answer has its letter, with Alt or without: the toolkit
            // gives some of them none.
            if (const char* caption = captionWithLetter(b)) pb->setText(QString::fromUtf8(caption));
        }
    if (box.buttons.has(box.defaultButton)) mb->setDefaultButton(standard(box.defaultButton));
    // The box is not modal to the toolkit: keys typed for the window behind
    // it before it has the focus would be dropped. That window takes no
    // input meanwhile (the runtime's rule), and its keys wait (boxKey).
    mb->setWindowModality(Qt::NonModal);
    const int id = box.id;
    QObject::connect(mb, &QMessageBox::finished, &d, [&d, id, mb](int) { d.answerBox(id, mb); });
    d.boxes[id] = mb;
    d.boxShown = true;
    mb->show();
    // Where no window manager gives the box the focus, it takes it itself:
    // keys typed at the box the user sees are the box's, as under one.
    if (!qtb::windowManagerRuns()) mb->activateWindow();
    qtb::setTitle(mb, mb->windowTitle());  // an empty caption stays empty on the shown box
}

void QtBackend::showHelp(const std::string& topic) {
    Impl& d = *d_;
    Impl::Busy busy(d);
    if (auto page = helpPage(topic)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(*page)));
        return;
    }
    d.ensureFrame();
    auto* mb = new QMessageBox(QMessageBox::Information, QStringLiteral("Help"), qs(noHelpText(topic)),
                               QMessageBox::Ok, d.frame);
    mb->setAttribute(Qt::WA_DeleteOnClose);
    mb->open();
}

void QtBackend::showWaitCursor(bool busy) {
    Impl& d = *d_;
    if (busy == d.waitCursor) return;
    d.waitCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

int QtBackend::visibleRows(const Window& w, const Control& list) {
    View* v = d_->viewOf(w);
    if (!v) return std::max(1, (list.at.h - 10) / 10);
    return std::max(1, v->visibleRows(v->indexOf(list)));
}

int QtBackend::textWidth(const Window& w, const Font& font, std::string_view text) {
    View* v = d_->viewOf(w);
    const QFont base = v ? v->font : qtb::windowFont(w.def().font);
    const qtb::Units u = v ? v->du : qtb::unitsOf(base);
    QFontMetrics fm(qtb::controlFont(base, font));
    return static_cast<int>(std::ceil(fm.horizontalAdvance(qs(text)) / u.x));
}

int QtBackend::columnWidthFor(const Window& w, const Control& list, int column, std::string_view text, bool heading) {
    View* v = d_->viewOf(w);
    const int i = v ? v->indexOf(list) : -1;
    const auto c = static_cast<std::size_t>(column - 1);
    if (i < 0 || !v->items[std::size_t(i)].list || column < 1 || c >= list.columns.size())
        return Window::columnWidthFor(list, column, textWidth(w, list.font, text), heading);
    const int px = v->items[std::size_t(i)].list->widthFor(list.columns[c], qs(text), heading);
    return static_cast<int>(std::ceil(px / v->du.x));
}

void QtBackend::quit() { d_->stopLoop(); }

QMainWindow* QtBackend::frame() const { return d_->frame; }

bool QtBackend::waitsForUser() const {
    const Impl& d = *d_;
    return d.running && !d.quitting && d.rt && !d.pumpQueued && !d.yielded->isActive() && !d.deadline->isActive() &&
           !d.holding && d.heldKeys.empty() && !d.awaitingActivation() && d.rt->waitsForUser();
}

bool QtBackend::tookInput() const {
    const Impl& d = *d_;
    // Keys typed before a message box showed wait for its answer: the user's.
    return d.running && !d.quitting && d.rt && !d.pumpQueued && !d.yielded->isActive() && !d.holding &&
           (d.heldKeys.empty() || !d.boxes.empty()) && !d.awaitingActivation() && d.rt->idle();
}

int QtBackend::keysWaitedForClicks() const { return d_->keysWaited; }

bool QtBackend::passingActivation(const Window& w) const {
    const qtb::View* v = d_->viewOf(w);
    return v && d_->passingActivation(*v);
}

QWidget* QtBackend::windowWidget(const Window& w) const {
    View* v = d_->viewOf(w);
    return v ? v->top.data() : nullptr;
}

QWidget* QtBackend::widget(const Window& w, std::string_view id) const {
    View* v = d_->viewOf(w);
    if (!v) return nullptr;
    const int i = v->indexOf(id);
    if (i < 0) return nullptr;
    const View::Item& it = v->items[std::size_t(i)];
    if (it.list) return it.list->view();
    if (it.tabs && w.controls()[std::size_t(i)].kind == ControlKind::Sheet) return it.tabs;
    return it.widget;
}

QWidget* QtBackend::clientWidget(const Window& w) const {
    View* v = d_->viewOf(w);
    return v ? v->canvas : nullptr;
}

double QtBackend::unitWidth(const Window& w) const {
    View* v = d_->viewOf(w);
    return v ? v->du.x : 0;
}

double QtBackend::unitHeight(const Window& w) const {
    View* v = d_->viewOf(w);
    return v ? v->du.y : 0;
}

}  // namespace qm::ui
