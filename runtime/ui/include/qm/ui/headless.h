#pragma once
// The headless backend: runs a program without a display, driven by a
// script of what the user sees and does. Tests use it to drive windows.
//
// A script is a list of steps, taken in order whenever the program waits
// for the user:
//   window("Update Location")   the next window the program opens must have
//                               this title; it becomes the current window
//   message("Save Record", "Do you want to save the changes to this record?", Button::No)
//                               the next message box must have this title and
//                               text ("|" or "\n" between lines); answer it
//   message("Record Delete Error", "...", Button::Yes | Button::No, Button::No, Button::Yes, meanwhile)
//                               the same, and the box must offer exactly these
//                               buttons with this one as its default; the
//                               optional `meanwhile` runs while the box waits,
//                               before it is answered (another program lets a
//                               table go)
//   help("~AddLocation")        the next help request must be for this topic
//   type("?LOC:CODE", "L1")     type into a control of the current window and
//                               leave it (Accepted, or Rejected by its picture)
//   press("?OK"), key(key::Insert), choose("?BROWSE:1", 2), doubleClick(...),
//   focus(...), scroll(...), drag(...), resizeColumn(...), close(), move(...)
//                               other input to the current window
//   click("?TAX")               a click into a control: it takes the focus
//                               with the caret after its text
//   keys("800")                 typing at the focus: over its text when that
//                               is selected whole (Window::focusSelected),
//                               else after it; the control takes the text as
//                               when it is left (Accepted, or Rejected)
//   in("Browse Location")       make another open window the current one
//   activate("Browse Location") the same, and the user clicks it: it becomes
//                               the runtime's active window
//   closed()                    the current window must close; the previous
//                               current window becomes current again
//   wait(500)                   let 500 ms of the virtual clock pass
//   check([](Window& w) {...})  look at the current window (gtest checks)
//
// Every window the program opens and every message box it shows must be
// expected by the script, in order; anything else fails the run with a
// message that says what was expected and what happened instead, for
// example "expected window 'Update Location' but 'Browse Locations' opened".
// The run also fails when the script ends while the program still waits
// for the user, and when the program ends before the script does.
//
// Time is virtual: the clock moves only when the script waits for something
// the program has not done yet (a window or message that a timer will
// bring), for wait(), and after the script has ended (at most one virtual
// minute). Timers therefore fire at once and in a fixed order.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qm/msgbox.h"
#include "qm/ui/backend.h"
#include "qm/ui/runtime.h"

namespace qm::ui {

// The program did not do what the script expected.
class ScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Script {
public:
    struct Step {
        enum class Kind {
            Window, Message, Help, In, Closed, Type, Press, Key, Choose, DoubleClick, Focus, Scroll, Drag,
            Close, Move, Wait, Check, ResizeColumn, Click, Keys
        };
        Kind kind;
        std::string a, b, c;  // titles, control identifiers, texts
        int n = 0;
        Button button = Button::None;
        Buttons offered;                   // Message: the buttons the box must offer (none: not looked at)
        Button byDefault = Button::None;  // Message: the box's default button, with `offered`
        std::function<void()> meanwhile;  // Message: runs while the box waits, before the answer
        KeyCode keyCode = 0;
        EventKind event = EventKind::None;
        Rect rect;
        Rect shown;  // Move: where a maximised window is shown
        bool flag = false;
        std::function<void(Window&)> fn;
        int column = 0;         // DoubleClick, ResizeColumn
        int zone = zone::Cell;  // DoubleClick
    };

    Script& window(std::string title);
    Script& message(std::string title, std::string text, Button answer);
    Script& message(std::string title, std::string text, Buttons offered, Button byDefault, Button answer,
                    std::function<void()> meanwhile = {});
    Script& help(std::string topic);
    Script& in(std::string title);
    Script& activate(std::string title);
    Script& closed();
    Script& type(std::string id, std::string text);
    Script& press(std::string id);
    Script& key(KeyCode k);
    Script& choose(std::string id, int n);
    // A double click on a list: on a row (0 = the header), optionally in a
    // column and zone (zone::RightBorder: on the column's right-hand border).
    Script& doubleClick(std::string id, int row, int column = 0, int zone = zone::Cell);
    // The user drags a list column's border to a new width (dialog units).
    Script& resizeColumn(std::string id, int column, int width);
    Script& focus(std::string id);
    Script& click(std::string id);
    Script& keys(std::string text);
    Script& scroll(std::string id, EventKind kind, int thumb = 0);
    // Drags from a control of the current window to a control of the window
    // with the title `toWindow` ("" = the current window).
    Script& drag(std::string fromId, std::string toWindow, std::string toId, int row = 0);
    Script& close();
    // The user moves or sizes the window: `r` is its normal place; a
    // maximised one is shown at `shown` (the frame's client area).
    Script& move(Rect r, bool maximized = false, bool minimized = false, Rect shown = {});
    Script& wait(int ms);
    Script& check(std::function<void(Window&)> fn);

    const std::vector<Step>& steps() const { return steps_; }

private:
    Script& add(Step s);
    std::vector<Step> steps_;
};

// "press ?OK", "window 'Update Location'": a step as messages quote it.
std::string describe(const Script::Step& s);

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Script script);

    void exec(Runtime& rt) override;
    std::int64_t nowMs() override { return clock_; }

    void openWindow(Window& w) override;
    void closeWindow(Window& w) override;
    void activateWindow(Window& w) override;
    void windowChanged(Window&, WindowChange) override {}
    void controlChanged(Window&, const Control&, Change) override {}
    void focusChanged(Window&, const Control&) override {}
    void showMessage(const MessageBox& box) override;
    void showHelp(const std::string& topic) override;
    void showWaitCursor(bool busy) override { waitCursor_ = busy; }
    bool waitCursorShown() const { return waitCursor_; }
    // Fixed measures, so that tests see the same pages everywhere: a list
    // row is 10 dialog units high under a 10-unit header (a list without a
    // height shows 10 rows); a character is 4 units wide.
    int visibleRows(const Window& w, const Control& list) override;
    int textWidth(const Window& w, const Font& font, std::string_view text) override;
    int columnWidthFor(const Window& w, const Control& list, int column, std::string_view text, bool heading) override;

    // What happened, one line per window, message, help request and step.
    const std::vector<std::string>& transcript() const { return transcript_; }

private:
    struct Seen {
        enum class Kind { Window, Message, Help } kind;
        int id = 0;  // window serial or message id
        std::string title;
        std::string text;
        int thread = 0;
    };
    enum class Outcome { Done, NotYet, Progress };

    Outcome perform(const Script::Step& s, bool busy);
    Outcome expect(const Script::Step& s);
    Window* current();
    [[noreturn]] void fail(const std::string& why);
    void advanceTo(std::int64_t t);

    Runtime* rt_ = nullptr;
    Script script_;
    std::size_t step_ = 0;
    std::int64_t clock_ = 0;
    std::int64_t waitUntil_ = -1;
    std::vector<Seen> seen_;
    std::size_t consumed_ = 0;
    std::vector<int> currentStack_;  // serials of the windows the script made current
    std::vector<std::string> transcript_;
    std::string waitingFor_;  // why the current step cannot be taken yet
    bool waitCursor_ = false;
};

// Runs `main` under a headless backend driven by `script`. Returns "" when
// the program and the script agree and the program ended; otherwise what
// went wrong (a script mismatch, or an exception the program threw) and the
// end of the transcript.
std::string runScript(Script script, Procedure main);

}  // namespace qm::ui
