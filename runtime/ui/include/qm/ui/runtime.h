#pragma once
// The window runtime: cooperative threads on the one GUI thread, their
// per-thread context, message boxes, the keyboard buffer, and the input
// functions a backend calls.
//
// Threads. run() runs the program's main procedure as thread 1; start()
// runs a procedure on a new thread. Every thread is a Boost.Context fiber
// with its own stack of kStackBytes behind a guard page: generous, because
// C++ code, the database engine and the toolkit need room, and a stack of a
// few tens of kilobytes overflows. A thread runs until it waits: for its
// window's next event, for the answer to a message box, for a time, or just
// to let the others run (yieldToOthers). Nothing ever runs a nested event
// loop: waiting means the fiber yields to the scheduler, which resumes
// whichever thread can go on.
// A procedure calls another on its own thread by a plain function call.
//
// Each thread has its own context: its table objects (a fw::ThreadTables,
// made current on every switch), its WindowRequest and WindowResponse, its
// stack of procedure names in the error manager, and any per-thread values
// (ThreadContext::local). Globals are shared by all threads of a program.
//
// The thread-start hook runs on every new thread, thread 1 included, before
// its procedure (the program calls DictionarySetup there); the thread-end
// hook runs when the procedure has returned, before the thread's table
// objects are released (DictionaryTeardown).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qm/msgbox.h"
#include "qm/ui/backend.h"
#include "qm/ui/event.h"
#include "qm/ui/window.h"

namespace qm::fw {
class ThreadTables;
}

namespace qm::ui {

using Procedure = std::function<void()>;
using ThreadHook = std::function<void(int threadNumber)>;

inline constexpr std::size_t kStackBytes = 2u << 20;  // 2 MiB per thread, with a guard page

// What a caller asks of the window it calls, and what that window answers.
enum class Request { None = 0, Insert = 1, Change = 2, Delete = 3, Select = 4, View = 5 };
enum class Response { None = 0, Completed = 1, Cancelled = 2 };

// Thrown at a waiting point of a thread that the runtime ends (the program
// is ending or failed). Let it pass: it unwinds the thread's procedures.
struct ThreadCancelled {};

class ThreadContext {
public:
    ThreadContext();
    ~ThreadContext();
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;

    int number = 0;
    Request windowRequest = Request::None;
    Response windowResponse = Response::None;
    fw::ThreadTables& tables() { return *tables_; }

    // A value kept for the life of the thread, made on first use
    // (for example a form's recall copy of its record).
    template <class T>
    T& local(const void* key) {
        auto& slot = locals_[key];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    friend class Runtime;
    std::unique_ptr<fw::ThreadTables> tables_;
    std::unordered_map<const void*, std::shared_ptr<void>> locals_;
};

// ---- for procedures ----

// Starts a procedure on a new thread and returns its number. The new thread
// first runs when the calling one waits.
int start(Procedure procedure);
// The calling thread's number (1 = the main procedure's); 0 outside the runtime.
int threadNumber();
// The calling thread's context; outside the runtime one shared fallback.
ThreadContext& thisThread();
Request& WindowRequest();
Response& WindowResponse();

// Lets every other ready thread run, then goes on.
void yieldToOthers();
// Waits `ms` milliseconds of the runtime's clock while the others run.
void sleepFor(int ms);

// Shows a message box and waits for the user's answer. "|" in the text
// breaks lines. `defaultButton` None = the first of the buttons.
Button Message(std::string_view text, std::string_view title = {}, Icon icon = Icon::None,
               Buttons buttons = Button::Ok, Button defaultButton = Button::None);

// Asks the backend to show a help topic.
void showHelp(const std::string& topic);

// Puts a key into the keyboard buffer. When every thread waits, the runtime
// gives it to the active window (the one opened or activated last), as if
// the user had pressed it there.
void pressKey(KeyCode k);
// Whether a key is waiting in the keyboard buffer, and taking it out.
bool keyWaiting();
KeyCode takeKey();

// Thread hooks of the program, installed before run().
void setThreadHooks(ThreadHook onStart, ThreadHook onEnd);

// Runs `main` as thread 1 under the backend and returns when every thread
// has ended. While it runs, the error manager's messages are shown through
// Message(), its procedure names are kept per thread, and a thread that
// meets a busy table waits by yielding. Throws the first exception that
// escaped a thread's procedure, after every thread has been ended.
void run(Backend& backend, Procedure main);

// The runtime of the current run; nullptr outside run().
Runtime* currentRuntime();

// ---- for backends ----

class Runtime {
public:
    explicit Runtime(Backend& backend);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    Backend& backend() { return backend_; }

    // ---- the loop ----
    // Resumes ready threads until every thread waits. Returns true when some
    // thread only yielded and wants to run again after the backend has
    // handled its pending input. Never call it from a thread. A timer or a
    // sleeper fires at most once in one pump, when it was due as the pump
    // began: a timer event whose handling outlasts its interval (a batch of a
    // long run) does not keep the pump going, so the backend paints and takes
    // input between any two of them.
    bool pump();
    // The earliest time at which a timer or a sleeping thread can wake a thread.
    std::optional<std::int64_t> nextDeadline() const;
    // Queues the Timer events and wakes the sleepers that are due now.
    void fireDue();
    // Every thread has ended.
    bool finished() const;
    // A thread's procedure threw; the run is ending.
    bool failed() const;
    // Every thread waits for the user (an event of a window, the answer to a
    // message box): none is ready to run, sleeps or waits for a window's
    // timer, and no key is left to hand on. A run that has not finished
    // goes no further on its own.
    bool waitsForUser() const;
    // Every thread waits, for the user or for a time (its sleep, a window's
    // timer), and no key is left to hand on: nothing given to the threads
    // is still to be handled.
    bool idle() const;
    // Who waits for what, one line per thread, for messages about a stuck run.
    std::string describeWaiting() const;

    // ---- the model, for drawing ----
    // Open windows in the order they were opened.
    std::vector<Window*> windows() const;
    Window* findWindow(int serial) const;
    Window* activeWindow() const;
    // The window takes input: it is open, no message box of its thread is
    // waiting, and no later modal window of its thread is open.
    bool acceptsInput(const Window& w) const;
    // Message boxes shown and not yet answered.
    std::vector<const MessageBox*> pendingMessages() const;

    // ---- input from the user ----
    // Each returns "" when done, or why the input cannot be taken (the
    // control is disabled or hidden, the window takes no input, ...).
    // Text typed into an entry, text box, spin or combo and committed
    // (Tab, Enter, leaving the control): the variable takes it and the
    // control gets Accepted, or Rejected when the picture refuses it.
    std::string typed(Window& w, std::string_view id, std::string_view text);
    // A button, check box, radio, menu item or toolbar button was clicked.
    std::string pressed(Window& w, std::string_view id);
    // A list row, tab, drop-list or combo entry was chosen (1-based).
    std::string chosen(Window& w, std::string_view id, int choice);
    // A list was double-clicked: on a row (1-based; 0 = on the header or
    // below the rows, which chooses no row), in a column (1-based; 0 = none)
    // and zone (zone::Cell, or zone::RightBorder on a column's right-hand
    // border). The list keeps the column and zone (Control::mouseColumn,
    // mouseZone) for the procedure to read. Off the rows it reaches the
    // window only when the list or window alerts the double click.
    std::string doubleClicked(Window& w, std::string_view id, int row, int column = 0, int zone = zone::Cell);
    // The user dragged a resizable column of a list to a new width (dialog
    // units): the model takes it; no event.
    std::string columnResized(Window& w, std::string_view id, int column, int width);
    // The user moved the focus to a control, by the keyboard or by a click
    // (see Window::focusSelected); a click into the control that has the
    // focus places its caret.
    std::string focused(Window& w, std::string_view id, FocusBy by = FocusBy::Keyboard);
    // A key was pressed in the window. It goes into the keyboard buffer and
    // reaches the window when every thread waits.
    void keyPressed(Window& w, KeyCode k);
    // The close box of the window.
    std::string closeRequested(Window& w);
    // The program is asked to end from outside (a termination signal, the
    // session ending): every open window is told to close now (CloseDown),
    // as when the main procedure has ended, and so is every window that
    // opens from now on; a message box asked from now on is not shown and
    // gives its default button. One already waiting for the user closes
    // with the answer of its close box: Cancel, No or OK where it has one,
    // else its default.
    void endRequested();
    // The user activated another window.
    void activated(Window& w);
    // The window was moved or sized: `r` is its normal place and size (kept
    // while maximised or minimised), `shown` where it is now when that
    // differs (maximised: the frame's client area).
    void geometryChanged(Window& w, Rect r, bool maximized, bool minimized, Rect shown = {});
    // The backend stood a window whose design centres it at `r`: its place
    // from now on, kept when it closes. No event (the user moved nothing),
    // so the backend tells it while it draws the window, a thread running.
    void placedByBackend(Window& w, Rect r);
    // A list was scrolled: kind is ScrollUp ... ScrollBottom, or ScrollDrag
    // with the thumb position 0..100. A scroll bar was moved: ScrollDrag
    // with its new position.
    std::string scrolled(Window& w, std::string_view id, EventKind kind, int thumb = 0);
    // Data dragged from one control and dropped on another (row: the list row
    // under the drop). Works when a drag id of the source is a drop id of the
    // target: Drag goes to the source, Drop to the target.
    std::string dragged(Window& from, std::string_view fromId, Window& to, std::string_view toId, int row = 0);
    // The answer to a message box.
    std::string answered(int messageId, Button answer);

    // ---- used by the runtime's own classes ----
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    void fireDueAt(std::int64_t now);

    Backend& backend_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm::ui
