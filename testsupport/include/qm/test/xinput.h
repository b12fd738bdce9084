#pragma once
// A keyboard and a mouse that work the program through the X server, as a
// user's do: every key and click is made by the server's test extension
// (XTest) from a connection of its own, and reaches the program's windows
// through the server's event queue, the window manager's grabs and the
// toolkit's input path, like the real thing.
//
// The program under test runs in the test's process on the Qt backend; the
// keys and clicks go out from a sender thread with its own X connection, so
// they are made while the program's event loop runs (or is busy), at the
// pace asked for, and pile up in the X queue when the program is slow.
//
// Interface (kept stable; other tests build on it):
//
//   XInput x(&backend);            // opens the second connection to $DISPLAY
//                                  // (throws std::runtime_error without XTest)
//   // Pointer. Each call queues the action and returns at once; the
//   // sender thread does the actions in the order queued.
//   x.click(widget, At::Middle);           // left button, at the widget's left
//   x.click(widget, At::Left, Button::Middle);  //  / middle / right, half-way down
//   x.click(widget, At::Middle, Button::WheelDown);  // one notch of the wheel there
//   x.click(widget, At::Middle, Button::Back);  // a side button (back, forward)
//   x.clickAt(widget, QPoint(px, py));     // pixels in the widget
//   x.clickText(lineEdit, At::Right);      // over the text an entry shows:
//                                          //  its first letter, its middle, just past its end
//   x.moveTo(widget, QPoint(px, py));      // pointer only, no button
//   QPoint p = unitsIn(be, window, "?ID", ux, uy);  // window units of the
//                                          //  window's model -> pixels in the control's widget
//   // Keys.
//   x.type("12345", 25ms);                 // the text, ASCII, a key every 25 ms
//   x.key(Key::Tab);  x.key(Key::BackTab); // Shift+Tab
//   x.key(Key::Return); x.key(Key::Escape); x.key(Key::F2); x.key(Key::Down) ...
//   x.ctrl(Key::Tab); x.ctrl(Key::PageDown);  // Ctrl+Tab, Ctrl+PageDown (BackTab: Ctrl+Shift+Tab)
//   x.alt('n');                            // Alt+N
//   x.ctrl('v');                           // Ctrl+V (pastes what the clipboard holds)
//   x.pause(50ms);                         // a pause between two actions
//   x.grabServer(); ... x.ungrabServer();  // between the two, the X server takes requests
//                                          //  from this connection only: a window manager
//                                          //  that holds a click back lets it go only after,
//                                          //  so keys made meanwhile overtake it
//   x.programGrabsServer(); ... x.programTypesAndUngrabs('7');  // at once, not queued,
//                                          //  on the program's own connection: what the
//                                          //  program asks between the two is served with
//                                          //  no other client's request in between (no
//                                          //  window manager can move the focus), and the
//                                          //  digit's key is made by the server right after
//   x.focusNow(top);                       // at once: the server gives the keyboard focus
//                                          //  to the top-level window, as a window manager may
//   // Waiting.
//   x.settled()      // true once: every queued action is done, the X server has
//                    // processed it (XSync), every key press, button press and
//                    // button release made has been delivered to one of the
//                    // program's windows,
//                    // and the program has taken it (QtBackend::tookInput: no key
//                    // held, no input on its way to the threads, every thread
//                    // waiting; a timer of theirs may be due)
//   x.waitingFor()   // what settled() still waits for, in words (for a step
//                    // that waited too long)
//   x.delivered()    // every queued action is done and processed by the X server,
//                    // and every key press, button press and button release made
//                    // has reached one of the program's windows (the program may
//                    // not have taken it yet; it may have ended since)
//   drive(be, steps, procedure, x.onItsWay())  // the run's end is judged once the
//                    // last step's input has arrived
//   x.keysMade(), x.keysTaken()  // key presses made / delivered so far
//   // Windows, as the X server has them (the window manager's doing included).
//   x.moveWindow(top, QPoint(dx, dy));     // asks the server at once to move a
//                                          //  top-level window by (dx, dy), as
//                                          //  another client (or the window manager) may
//   QRect r = x.onScreen(top);             // the window's client area on the screen now
//   x.windowManagerPid()                   // the window manager's process, 0 without one
//
// A window's position is read from the X server at the moment of the click
// (the window manager may have moved it; the toolkit learns that a moment
// later), so a click falls where the widget is on the screen. The button is
// pressed once the window is what the screen shows at that point (a window
// just closed may still stand over it a moment).
//
// settled() is meant as the ready() of the step that follows the input in a
// qm::test::Driver run: the steps run in the program's event loop, which
// must not block.
#include <QPoint>
#include <QRect>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QWidget;
class QLineEdit;

namespace qm::ui {
class QtBackend;
class Window;
}  // namespace qm::ui

namespace qm::test {

enum class At { Left, Middle, Right };
enum class Button { Left = 1, Middle = 2, Right = 3, WheelUp = 4, WheelDown = 5, Back = 8, Forward = 9 };
enum class Key { Tab, BackTab, Return, Escape, F2, Up, Down, Left, Right, Home, End, Delete, BackSpace, PageUp, PageDown, F1 };

const char* nameOf(At at);

class XInput {
public:
    // With a backend, settled() also waits for the program to have taken the
    // input; without one, only for the toolkit to have delivered it.
    explicit XInput(ui::QtBackend* backend = nullptr);
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    void click(QWidget* w, At at, Button b = Button::Left);
    void clickAt(QWidget* w, QPoint inWidget, Button b = Button::Left);
    void clickText(QLineEdit* e, At at, Button b = Button::Left);
    void moveTo(QWidget* w, QPoint inWidget);

    void type(std::string_view text, std::chrono::milliseconds perKey = std::chrono::milliseconds(0));
    void key(Key k);
    void ctrl(Key k);  // with Ctrl held (Ctrl+Shift+Tab for BackTab)
    void alt(char letter);
    void ctrl(char letter);
    void pause(std::chrono::milliseconds ms);
    void grabServer();
    void ungrabServer();
    void programGrabsServer();
    void programTypesAndUngrabs(char digit);
    void focusNow(QWidget* top);

    bool settled() const;
    std::string waitingFor() const;
    bool delivered() const;
    std::function<bool()> onItsWay() const;
    long keysMade() const;
    long keysTaken() const;

    void moveWindow(QWidget* top, QPoint by);
    QRect onScreen(QWidget* top) const;
    // The process of the window manager that runs on the display (from its
    // _NET_WM_PID, or openbox's _OPENBOX_PID); 0 when none runs or it does
    // not say.
    int windowManagerPid() const;

    struct Impl;

private:
    // The letter's key with a modifier's key (an X keysym) held down.
    void chord(unsigned long modifier, char letter);
    std::unique_ptr<Impl> d_;
};

// The point over an entry's text: in the left half of its first letter
// (the caret would go before it), the middle of the text, just past its
// last letter; for an empty entry near its left edge, its middle, near its
// right edge. Pixels in the entry.
QPoint textPoint(QLineEdit* e, At at);

// A point of a control of a window, given in the window's own units (the
// model's dialog units, from the window's top left), as pixels in the
// control's widget.
QPoint unitsIn(ui::QtBackend& be, const ui::Window& w, std::string_view id, int ux, int uy);

}  // namespace qm::test
