#pragma once
// Internal: the Qt backend's state, one drawn window (View) and its list
// control (ListBox). Shared by the backend's source files only.
#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qm/ui/window.h"
#include "inputorder.h"

class QAction;
class QStyleOptionMenuItem;
class QApplication;
class QDialog;
class QElapsedTimer;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QMessageBox;
class QPainter;
class QStatusBar;
class QStyle;
class QTabWidget;
class QTimer;
class QToolBar;

namespace qm::ui::qtb {

class View;
class ListBox;
class Sheet;

inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// A caption as the toolkit is to show it: the first single "&" marks its
// key, as it does for the window runtime; a later one marks nothing and is
// dropped, so that only the key's letter is underlined ("&&" stays an
// ampersand).
QString caption(std::string_view text);

// Draws a caption in `r` as `style` draws an item's text, with its key's
// underline where the eye finds it: under a letter that reaches below the
// baseline (g, j, p, q, y) one clear row below the letter, where the style
// would draw it through the letter's tail; every other caption as the style
// draws it.
void drawCaption(const QStyle& style, QPainter* p, const QRect& r, int flags, const QPalette& pal, bool enabled,
                 const QString& text, QPalette::ColorRole role);
// Draws the menu item `item` as the style does, with its mark under its
// letter where the eye finds it (as drawCaption).
void drawMenuItem(const QStyle& style, const QStyleOptionMenuItem& item, QPainter* p, const QWidget* w);

// Gives a top-level widget its title; an empty one stays empty on the
// window manager's bar (the toolkit would put the program's name there).
void setTitle(QWidget* top, const QString& title);

// Whether a window manager runs on the display (it announces itself on the
// root window, as window managers do). Only one can hold a click back from
// the program while the keys typed after it come through.
bool windowManagerRuns();
// The X server's number of a mouse button (0 for none it numbers).
unsigned xButton(Qt::MouseButton b);

// Whose window has the window system's keyboard focus now: this program's,
// another program's, or none (no window, or one of the window manager's
// own, as while it hands the focus on from a window that went).
enum class FocusOwner { None, ThisProgram, AnotherProgram };
FocusOwner focusOwner();

// Before a top-level window that may hold the keyboard focus is taken off
// the screen: if the window system's focus is on `from`, it is given to
// `to` on the program's own connection, so that the
// server hands it over in the order of the requests, before the window goes.
// Taken off with the focus, the window would leave it to no window until the
// window manager picks one, and a key typed in between would be lost. True
// when the focus was on `from` and has been given on: keys the server gave
// `from` before are still on their way to it.
bool handFocusOn(QWidget* from, QWidget* to);

// How much wider than its client area the window manager frames a
// top-level window, in pixels (0 where none runs): the frame it has, or,
// for a window not yet on the screen, the frame of the program's windows
// on the screen, else the one the manager says it will give it.
int frameAcross(QWidget* top);

// Where a window kept at `window` stands so that the user reaches it: the
// whole window within `room` where it fits, its top left corner at least
// (a place an edited settings file or a smaller screen puts out of sight).
QPoint reachable(QRect window, QRect room);
// The room a top-level window has: the available area of the screen `on`
// stands on (the primary screen's when none).
QRect screenRoom(const QWidget* on);

// The width in pixels a window's title bar needs to show a title whole: the
// title as the bar's face draws it, with room for the window's icon and its
// three buttons.
int titleBarWidth(const QString& title);

// The Qt font for a window's font (MS Sans Serif 8 when it names none) and
// for a control's font over its window's.
QFont windowFont(const Font& f);
QFont controlFont(const QFont& base, const Font& f);

// Pixels per dialog unit of a font: a quarter of its real average character
// width across (the average over the 52 letters, unrounded), an eighth of
// its character height down.
struct Units {
    double x = 1.5, y = 1.625;
    int toX(int du) const;
    int toY(int du) const;
    int fromX(int px) const;
    int fromY(int px) const;
};
Units unitsOf(const QFont& f);

// A file a window names (an image, an icon): as given, with "\" read as
// "/", matched without regard to letter case, in the current folder or
// beside the program. "" when there is no such file.
QString findFile(std::string_view name);

// The runtime's key code of a key press; 0 for keys it has no code for.
KeyCode keyCode(const QKeyEvent* e);

}  // namespace qm::ui::qtb

namespace qm::ui {

struct QtBackend::Impl : QObject {
    explicit Impl(QtBackend& owner, QtOptions o);
    ~Impl() override;

    QtBackend& owner;
    QtOptions opt;
    Runtime* rt = nullptr;
    std::unique_ptr<QApplication> ownApp;
    QPointer<QMainWindow> frame;
    QMdiArea* mdi = nullptr;
    QStatusBar* frameStatus = nullptr;
    QTimer* deadline = nullptr;  // the runtime's next deadline
    QTimer* yielded = nullptr;   // a thread only yielded: pump again soon
    std::unique_ptr<QElapsedTimer> clock;
    std::map<int, std::unique_ptr<qtb::View>> views;  // by window serial
    // The windows shown as popup menus, by serial: no view, the menu alone.
    std::map<int, QPointer<QMenu>> popups;
    void showPopup(Window& w);
    std::map<int, QPointer<QMessageBox>> boxes;         // by message id
    // Boxes answered, kept until they have gone (hidden once the window
    // system's focus has left them, then deleted): keys typed while a box
    // had the focus still come to it from the window system (a box already
    // gone would lose them), and go on to the window the user works in.
    std::vector<QPointer<QMessageBox>> answeredBoxes;
    int frameSerial = 0;   // the window drawn as the frame; 0 = none
    int busy = 0;          // inside pump() or a call from the runtime
    bool running = false;  // inside exec()
    bool pumpQueued = false;
    bool quitting = false;
    bool waitCursor = false;   // the wait cursor is on QApplication's override stack
    bool framePlaced = false;  // showFrame() gave the frame its place
    // The keyboard focus left the program's windows for another program's
    // (and has not come back): where no window has it now (the window
    // manager hands it on meanwhile), the user works there still.
    bool focusWentElsewhere = false;
    // Type-ahead: keys typed after input the threads have not yet handled
    // (an entry's accept that refreshes the form, a move to the next entry
    // whose default comes in on arrival, a button that opens a look-up) are
    // held and given, in order, to the focus of the window the user works
    // in once they have; a click first lets the held keys go.
    // Keys are held too while a window just shown waits for the window
    // manager to activate it (a second at most): they are the new window's.
    bool holding = false;  // input went to the runtime; no pump has run since
    int awaiting = 0;      // the serial of a window shown and not yet activated
    bool awaitedMapped = false;  // that window has been on the screen
    std::unique_ptr<QElapsedTimer> awaitingSince;
    std::deque<std::unique_ptr<QKeyEvent>> heldKeys;
    // Keys the server had after a click that has come: they wait until the
    // threads have handled the click.
    bool afterClick = false;
    // A message box was shown since the last pump began.
    bool boxShown = false;
    // The button that leaves a window is held down: the entry the press
    // leaves is taken, but the threads do not run (and refuse it) before
    // the button acts on its release, which leaves without checking.
    bool pressingLeave = false;
    // The entry whose window has just lost the activation to another window
    // (a message box coming or going): its text is not left by that.
    QPointer<QLineEdit> windowLeftEdit;
    // The line the user types into where `o` is the widget of a control
    // that takes its keys, or that line itself: an entry, and the edit of a
    // spin box or combo box, whose own widget has the focus and hands the
    // keys on to it; null for other widgets.
    QLineEdit* typedLine(QObject* o) const;
    // The order of keys and clicks (inputorder.h); null without X11.
    std::unique_ptr<qtb::InputOrder> inputOrder;
    // True when the key `e` waits for a press the server had before it
    // (it is held); the wait's bound starts with the first such key. The
    // wait's number; 0 while none.
    bool waitsForPress(const QKeyEvent* e);
    // The place of the key press `e` in the server's order (0: not known).
    std::uint64_t placeOf(const QKeyEvent* e) const;
    // A copy of `e` to hold, with its place.
    std::unique_ptr<QKeyEvent> heldCopy(const QKeyEvent* e) const;
    int pressWait = 0;
    int pressWaits = 0;
    int keysWaited = 0;  // keys that waited for a click (keysWaitedForClicks)
    // The window system delivers the press `me` to `o`: the held keys the
    // server had before it go first. False when the window clicked has gone
    // meanwhile.
    bool pressCame(QWindow* o, QMouseEvent* me);
    // The press the program got last, where the window system put it: a
    // window manager that holds a click back lets its release go only once
    // the pointer has moved on to a later click, and the release comes
    // with the pointer's place then. It was let go where it was pressed
    // (the later click could not be made before it), and is taken there.
    struct Press {
        QPointer<QWindow> window;
        QPointF at, global;
        Qt::MouseButton button = Qt::NoButton;
    } lastPress;
    // True where `e` (a move with the button down or the release of the
    // last press, as the window system delivers it to `o`) comes late
    // behind a later click: the move is dropped, the release is given where
    // the press was.
    bool pointerOvertaken(QObject* o, QMouseEvent* e);
    // Holds a key (press or release) typed while keys are held; true when
    // held. A key of a window that takes no input is held only where it
    // would go on to the window that window waits for (passOnKey).
    bool holdKey(QObject* o, QKeyEvent* e);
    // Whether a key typed now is held (see holdKey): while input waits for
    // the threads, the window the keys go to has a control still to reach
    // (reachPending) or a window shown waits for activation, every key, with
    // Ctrl or Alt too, but never a key typed into a menu the toolkit shows.
    bool holds(QObject* o, const QKeyEvent* e) const;
    // The window the keys go to has moved its focus and its thread has not
    // yet taken the move (Window::reachPending): a window still opening
    // (its tables being opened) before its first entry has taken its
    // default. A key let go now would move the focus on past that entry
    // before it was reached, and it would never take its default.
    bool reachPending() const;
    // A key typed while a message box waits for its answer: for the box
    // that waits over the window it was typed in (the window system hands
    // the box the focus a moment after it shows), or typed into a box;
    // null for other keys.
    QMessageBox* boxOf(QObject* o) const;
    // Keys typed while a box waits: a key typed at the box is the box's;
    // of those typed before it had the focus, what the box takes (Enter,
    // Esc, Space, Tab, the arrows, its buttons' letters) answers it, and
    // every other key is held for the entry that has the focus once the box
    // is answered. True when the key is taken.
    bool boxKey(QObject* o, QKeyEvent* e);
    // Gives the held keys in order to keyTarget() once nothing holds them
    // any more, or at once (`now`: before a click).
    void releaseKeys(bool now);
    void awaitActivation(int serial);
    bool awaitingActivation() const;
    // `v` is activated while a window shown after it still awaits its own
    // activation: the window manager's passing step, not the user's choice.
    bool passingActivation(const qtb::View& v) const;
    // Tells the runtime that the user activated `v`, unless it was passing.
    void reportActivated(qtb::View& v);
    // Where typed keys go: the focus of the runtime's active window (the
    // window the user works in, even before the window manager has
    // activated it), else the widget with Qt's focus (a message box).
    QWidget* keyTarget() const;
    std::exception_ptr error;

    // A call from the runtime or into it: signals Qt emits meanwhile come
    // from what the backend itself does, not from the user.
    struct Busy {
        explicit Busy(Impl& i) : im(i) { ++im.busy; }
        ~Busy() { --im.busy; }
        Impl& im;
    };

    void ensureApp();
    void ensureFrame();
    // Shows the frame the first time on the middle of its screen, at most
    // as large as the screen: a place the program gives, so that the window
    // manager keeps it and windows centred on the frame stand on it.
    void showFrame();
    void schedulePump();
    void pumpNow();
    void armTimer();
    void afterPump();
    void stopLoop();
    // Runs `f`, keeping the first exception it throws for exec() to rethrow.
    void guard(const std::function<void()>& f);

    // Input from the user for one window: runs `f` unless the backend is
    // busy (then the signal came from the backend's own change). `f`
    // returns the runtime's refusal; a refused input redraws the control
    // (`index`) from the model.
    void input(int serial, int index, const std::function<std::string(Window&, qtb::View&)>& f);

    // A window that takes no input while a later window of its thread is
    // open gives the front to that window; true when it did.
    bool giveWay(qtb::View& v);
    // The view of the later window of its thread that `v` waits for; null
    // when `v` takes input or that window is not drawn.
    qtb::View* waitedFor(const qtb::View& v) const;
    // A key typed into a window that waits for a later window of its thread
    // goes to that window's focus; the key is taken either way.
    bool passOnKey(qtb::View& v, QKeyEvent* e);
    qtb::View* view(int serial) const;
    qtb::View* viewOf(const Window& w) const { return view(w.serial()); }
    // The view a widget belongs to and the index of its control (-1 = none).
    qtb::View* owner_of(QObject* o, int* index) const;
    // Whether a menu is one of a window's menu bar (or a submenu of one).
    bool ownMenu(const QMenu* m) const;
    QWidget* parentFor(const MessageBox& box) const;
    // The top-level widget a window is drawn in (its dialog, or the frame
    // for the frame and its MDI children); the frame when it has none. A
    // window of its own and a message box belong to (are transient for)
    // the one of the window that opened them: the window manager keeps them
    // in front of it.
    QWidget* topOf(int serial) const;
    void answerBox(int id, QMessageBox* mb);
    void frameClosed();

    // Drag of a control's data to another control.
    struct Drag {
        int serial = 0;
        int index = -1;
        QPoint start;
        bool active = false;
    } drag;

    bool eventFilter(QObject* o, QEvent* e) override;
    bool onKey(QObject* o, QKeyEvent* e);
    // A key the toolkit would otherwise give the focused widget: Ctrl+Tab and
    // its kin change the sheet's tab; Alt with a letter no shortcut took
    // types nothing.
    bool sheetOrAltKey(QObject* o, QKeyEvent* e);
    // Ctrl+Tab and Ctrl+Shift+Tab pressed in a window of the frame: the
    // frame's area of windows would take them for its own change of window.
    struct SheetKeys : QObject {
        explicit SheetKeys(Impl& i) : im(i) {}
        bool eventFilter(QObject* o, QEvent* e) override;
        Impl& im;
    };
    std::unique_ptr<SheetKeys> sheetKeys;
    bool onMouse(QObject* o, QEvent* e);
};

}  // namespace qm::ui

namespace qm::ui::qtb {

// One open window as drawn.
// Number and date pictures right-align their text.
bool rightAligned(const Control& c);
// How a prompt's or display's text stands in its box: centred where the
// model marks it so, else by its picture.
Qt::Alignment textAlignment(const Control& c);

class View {
public:
    View(QtBackend::Impl& be, Window& w, bool asFrame);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    QtBackend::Impl& be;
    Window& w;
    const int serial;
    const bool asFrame;
    bool childAsDialog = false;  // a child window drawn as a window of its own
    QFont font;
    Units du;
    // Dialog units the controls stand right of their declared places: half
    // the room a window that shows its whole title gains
    // (WindowDef::sizeGiven).
    int shiftX = 0;

    QPointer<QWidget> top;  // QMdiSubWindow, QDialog, or the frame
    QMdiSubWindow* sub = nullptr;
    QDialog* dialog = nullptr;
    QWidget* body = nullptr;
    QWidget* canvas = nullptr;
    QMenuBar* menuBar = nullptr;
    std::vector<QPointer<QToolBar>> toolbars;
    QStatusBar* statusBar = nullptr;
    std::vector<QLabel*> zones;
    std::string message;  // the message text standing in zone 0 ("" = the zone's own text)
    bool accepts = true;
    // The control a click has just given the focus: the press that follows
    // is that click's, not a second one placing the caret; -1 when none.
    int clickedInto = -1;
    // The entry whose text that click selected whole: the pointer moving
    // before the button is let go does not change the selection.
    int selectedByClick = -1;
    Rect placed;  // where the backend last put the window (dialog units)
    // A window of its own centred on the frame's middle, and the screen
    // point the backend moved it to: it stays there until the user moves it.
    bool onFrameMiddle = false;
    QPoint placedAt;
    // The backend chose the place (centred, on the window that opened it,
    // or moved in where the user reaches it): the window is told where it
    // stands, to keep that place when it closes.
    bool backendPlaced = false;

    struct Item {
        QWidget* widget = nullptr;  // what is placed and shown
        QWidget* focus = nullptr;   // what takes the focus (a list's tree view)
        QAction* action = nullptr;  // a menu item, or a toolbar slot
        QMenu* menu = nullptr;
        ListBox* list = nullptr;
        Sheet* tabs = nullptr;  // a sheet
        int tab = -1;                // a tab: its index in its sheet
        bool inToolbar = false;
    };
    std::vector<Item> items;  // one per control, in declaration order

    void build();
    void show();
    void apply(int i, Change how);
    void applyAll();
    void applyStates();  // enabled and visible of every control
    void applyTitle();
    void applyIcon();
    void applyWallpaper();
    void applyGeometry();
    void applyStatus();
    void applyInput();
    void setFocusTo(int i);
    // Selects the whole text of control i when the model has it selected
    // (Window::focusSelected) and i has the focus there.
    void selectAsModel(int i);
    // The line the user types into of control i: an entry's, a combo's, a
    // spin box's; null for other controls.
    QLineEdit* lineEditOf(int i) const;
    // Tab stops where the model has them (Window::tabStop); other controls
    // take the focus by a click only.
    void applyTabStops();
    // Reports an edit the user has not yet left (before a click or a key,
    // so that nothing acts on stale values).
    void commitEdits();
    int visibleRows(int i) const;
    int indexOf(const Control& c) const;
    int indexOf(std::string_view id) const;
    // Where the window is, in dialog units of its font (x, y from the top
    // left of the frame's client area; w, h of the canvas). The frame's own
    // window: x, y from the screen's origin; w, h of the whole frame.
    Rect currentRect() const;
    void reportGeometry();
    // Tells the window the place the backend gave it (backendPlaced).
    void tellPlace();
    // The frame moved or changed its size (the window manager placed it,
    // the toolkit learnt its real place late): a window standing on the
    // frame's middle where the backend put it moves to the middle again.
    void followFrame();
    void showMessageText(const std::string& text);

    struct Build;  // what a control's builder works with (controls.cpp)

private:
    const Control& ctl(int i) const { return w.controls()[static_cast<std::size_t>(i)]; }
    QWidget* make(int i);
    QMenu* menuOf(const std::string& id);
    QToolBar* toolbarOf(const std::string& id);
    void place(int i);
    void applyText(int i);
    void applyValue(int i);
    void applyStyle(int i);
    void applyRows(int i);
    void applySelection(int i);
    void applyState(int i);
    void applyColours(int i);
    void mark(QWidget* widget, int i);
    QRect frameRect() const;
    // Where a window of its own stands on the frame's middle.
    QPoint frameMiddle() const;
    // Where the window that opened this one stands on the screen; null when
    // that is the frame or no window shown.
    QRect openerRect() const;
    // How far a display may run on to its right, in dialog units from its left.
    int roomRight(int i) const;
    bool onOtherPage(int i, int j) const;
};

// A list control: a header and one page of rows, with a scroll bar of its
// own whose thumb is the model's scroll position; moving beyond the page
// reports scroll events instead of scrolling.
class ListBox : public QWidget {
public:
    struct Callbacks {
        std::function<void(int row)> chosen;  // 1-based
        // row and column 1-based (row 0: the header); zone as Control::mouseZone
        std::function<void(int row, int column, int zone)> doubleClicked;
        std::function<void(EventKind kind, int thumb)> scrolled;
        std::function<void(int column, int width)> columnResized;  // by the user; 1-based, dialog units
    };
    ListBox(QWidget* parent, Callbacks cb);
    ~ListBox() override;

    QWidget* view() const;
    void setData(const Control& c, const QFont& font, const Units& du);
    void setChoice(int row);  // 1-based; 0 = none
    void setThumb(int thumb);
    int visibleRows() const;
    int rowAt(const QPoint& globalPos) const;  // 1-based; 0 = none
    QString cell(int row, int column) const;   // as shown (tests)
    // The pixels a column needs to show a text whole, in a cell or as its
    // heading: the text, the column's indent and the style's margins.
    int widthFor(const ListColumn& col, const QString& text, bool heading) const;

    struct Parts;

private:
    void fitCodes(const Control& c);
    std::unique_ptr<Parts> p_;
};

}  // namespace qm::ui::qtb
