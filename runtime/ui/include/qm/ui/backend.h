#pragma once
// What a backend must draw and report.
//
// The runtime keeps the whole window model (windows, controls, values, focus,
// event queues, timers, message boxes) and runs every procedure on a
// cooperative thread. A backend owns the program's event loop and the
// clock, draws the model when told, and turns what the user does into calls
// of the runtime's input functions (Runtime::typed, pressed, keyPressed ...).
// It never calls a procedure and never waits for the user inside a call
// from the runtime: every question (a message box, later a file dialog or a
// date picker) is shown without blocking and its answer reported back as
// input, which wakes the waiting thread.
//
// How a Qt 6 Widgets backend maps onto this, with no nested event loop:
//   * exec(rt): create the QApplication's frame (a QMainWindow with a
//     QMdiArea for MDI children), queue a call of rt.pump(), then run
//     QApplication::exec() once, on the original stack; quit when
//     rt.finished(). rt.pump() resumes the ready fibers on the GUI thread
//     and returns when every fiber waits; it must never be called from a
//     fiber (the runtime checks this).
//   * After every input call, and from wake(), queue another pump (a queued
//     QMetaObject::invokeMethod). When pump() returns true some fiber only
//     yielded: queue another pump after Qt has handled pending input.
//   * Timers: after each pump arm one single-shot QTimer for
//     rt.nextDeadline(); when it fires call rt.fireDue() and pump. nowMs()
//     is a steady clock (QElapsedTimer).
//   * openWindow: build widgets from Window::controls() (MDI children as
//     QMdiSubWindow, others as top-level QDialogs shown with show(), never
//     exec()); geometry from dialog units through the window font's metrics
//     (x * average char width / 4, y * char height / 8). controlChanged and
//     windowChanged re-read the one control or property from the model.
//     windowChanged(Input) means rt.acceptsInput(w) may have changed: enable
//     or disable the window's widgets accordingly (thread modality).
//   * Input: QLineEdit::editingFinished -> rt.typed (report a pending edit
//     before any click, so a button never acts on stale values); clicks ->
//     rt.pressed; list row changes -> rt.chosen; tab changes -> rt.chosen on
//     the sheet; focus-in -> rt.focused (FocusBy::Mouse for a click, which
//     also reports a click into the entry that has the focus); the close
//     box -> rt.closeRequested (ignore the QCloseEvent; the procedure
//     decides); moves and resizes -> rt.geometryChanged; an event filter
//     sends Enter, Escape, F1, the look-up key and every
//     key the window or control alerts (Window::alerted, Control::alerted)
//     to rt.keyPressed; plain typing stays in the widgets. A widget is a
//     Tab stop where Window::tabStop says (the others take the focus by a
//     click only), and the focus's text stands selected whole while
//     Window::focusSelected says so.
//   * Input reaches the runtime only from the event loop, never from inside
//     a call the runtime made (the runtime throws std::logic_error): signals
//     that Qt emits synchronously while a window is built or changed (focus
//     moves, text changes) are queued and delivered after pump() returns.
//   * Lists: a model over Control::rows (one page only) and a separate
//     scroll bar whose position is Control::scroll; moving past the first or
//     last row of the page, paging and dragging the thumb report rt.scrolled.
//   * showMessage: a QMessageBox made with the box's title, text ("|" and
//     "\n" break lines), icon, buttons and default, window-modal to the
//     owner, shown with open(); its finished signal -> rt.answered.
//   * showHelp: open the topic's page from the help folder, or tell the user
//     that no help is installed.
//   * visibleRows and textWidth measure with QFontMetrics and the list
//     view's row height, converted to dialog units.
#include <cstdint>
#include <string>
#include <string_view>

#include "qm/msgbox.h"
#include "qm/ui/window.h"

namespace qm::ui {

class Runtime;

// A message box a thread waits on.
struct MessageBox {
    int id = 0;        // unique in a run
    int thread = 0;    // the asking thread
    int window = 0;    // serial of the thread's top window; 0 when it has none
    std::string title;
    std::string text;  // lines separated by "\n" ("|" in the caller's text)
    Icon icon = Icon::None;
    Buttons buttons = Button::Ok;
    Button defaultButton = Button::Ok;
};

// What a box closed without a button answers (its close box, Esc): its way
// out, Cancel, No or OK where it has one, else its default.
Button closeBoxAnswer(const MessageBox& box);

class Backend {
public:
    virtual ~Backend() = default;

    // ---- the loop and the clock ----
    // Runs the program's event loop until rt.finished().
    virtual void exec(Runtime& rt) = 0;
    // Milliseconds of a steady clock; the headless backend's is virtual.
    virtual std::int64_t nowMs() = 0;
    // A fiber became ready outside a pump (a thread was started by
    // non-fiber code): make the loop pump soon.
    virtual void wake() {}

    // ---- drawing ----
    virtual void openWindow(Window& w) = 0;
    virtual void closeWindow(Window& w) = 0;
    virtual void windowChanged(Window& w, WindowChange what) = 0;
    virtual void controlChanged(Window& w, const Control& c, Change what) = 0;
    virtual void focusChanged(Window& w, const Control& c) = 0;
    // The active window closed and `w` (the window that called it) is the
    // active window now: bring it to the front.
    virtual void activateWindow(Window& /*w*/) {}
    // The user works in another program's window: the keyboard focus is
    // there, or went there last from this program's windows. A window of
    // this program that closes then brings none of its others in front.
    virtual bool userElsewhere() { return false; }

    // ---- questions and services ----
    // Shows a message box without waiting; the answer comes back through
    // Runtime::answered.
    virtual void showMessage(const MessageBox& box) = 0;
    // The user asked for help on a topic ("~AddLocation").
    virtual void showHelp(const std::string& topic) = 0;
    // Shows the wait cursor over the program's windows while `busy`, the
    // normal cursor again when not.
    virtual void showWaitCursor(bool /*busy*/) {}

    // ---- measures ----
    // How many rows the list shows at once as it is laid out now (at least 1).
    virtual int visibleRows(const Window& w, const Control& list) = 0;
    // The width of a text in a font, in the window's dialog units.
    virtual int textWidth(const Window& w, const Font& font, std::string_view text) = 0;
    // The width a list's column (from 1) needs to show a text whole, in one
    // of its cells or as its heading, with the column's indent and the
    // room the list keeps about a text; in the window's dialog units.
    virtual int columnWidthFor(const Window& w, const Control& list, int column, std::string_view text,
                               bool heading) = 0;
};

}  // namespace qm::ui
