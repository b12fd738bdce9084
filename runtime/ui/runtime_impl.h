#pragma once
// Internal: the scheduler and the state of one run, shared by runtime.cpp,
// scheduler.cpp, input.cpp and window.cpp.
#include <boost/context/fiber.hpp>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "qm/ui/runtime.h"

namespace qm::ui {

// The C++ runtime's per-OS-thread exception state (the chain of caught
// exceptions and the count of uncaught ones). Every fiber keeps its own, so
// that a thread that waits inside a catch block, or while unwinding, does
// not mix its exceptions with another thread's. The layout is the GNU C++
// runtime's: two words (the tests check that threads keep their exceptions).
struct EhState {
    void* words[2] = {nullptr, nullptr};
};

struct Thread {
    enum class State { Ready, Running, Waiting, Done };
    enum class Wait { None, Event, Message, Time };

    int number = 0;
    Procedure proc;
    boost::context::fiber fiber;   // the thread while it is not running
    boost::context::fiber caller;  // the scheduler while the thread runs
    State state = State::Waiting;  // until start makes it ready
    Wait wait = Wait::None;
    int waitWindow = 0;
    int waitMessage = 0;
    std::int64_t wakeAt = 0;
    bool cancel = false;
    bool yielded = false;
    // Waiting for a busy table: set at each pause of the wait, and off as
    // soon as the thread waits for anything else or ends (the wait is over
    // then, whatever ended it).
    bool tableWait = false;
    std::vector<int> windows;  // serials of its open windows, oldest first
    ThreadContext ctx;
    EhState eh;
};

struct PendingMessage {
    MessageBox box;
    Button answer = Button::None;
    bool answered = false;
};

struct Runtime::Impl {
    Impl(Runtime& rt, Backend& be) : rt(rt), be(be) {}
    ~Impl();

    Runtime& rt;
    Backend& be;
    std::map<int, std::unique_ptr<Thread>> threads;
    std::deque<Thread*> ready;
    std::vector<Thread*> yielded;
    Thread* current = nullptr;
    bool inPump = false;
    int nextThread = 1;
    int nextSerial = 1;
    int nextMessage = 1;
    std::vector<Window*> windows;  // open, in opening order
    int active = 0;                // serial of the active window
    std::map<int, int> closedOpeners;  // serial of a closed window -> its caller's
    std::map<int, PendingMessage> messages;
    struct BufferedKey {
        int window;  // 0 = the active window
        KeyCode key;
    };
    std::deque<BufferedKey> keys;
    bool mainEnded = false;
    bool closeDownSent = false;
    // The program was asked to end from outside (Runtime::endRequested):
    // windows close as they open, and nobody is there to answer a question.
    bool ending = false;
    bool failureHandled = false;
    std::exception_ptr failure;
    ThreadHook onStart, onEnd;
    // The pointer: the program's own wait cursor (showWaitCursor), and what
    // the backend shows now, which is busy also while any thread waits for
    // a busy table.
    bool waitCursorAsked = false;
    bool pointerBusy = false;
    void showPointer();

    // ---- threads ----
    int startThread(Procedure p);
    void body(Thread* t);
    void resume(Thread* t);
    // Leaves the running thread until it is made ready again. Returns false
    // (without waiting) when the thread is being ended while it unwinds;
    // throws ThreadCancelled when it is being ended otherwise.
    bool suspend(Thread* t);
    void makeReady(Thread* t);
    void cancelAll(bool askingToo);
    // Lets the others run for `ms` without ever throwing (the busy-table wait).
    void pauseQuietly(Thread* t, int ms);
    void shutdown();
    Thread* thread(int number) const;
    Thread& requireCurrent(const char* what) const;

    // ---- windows ----
    void registerWindow(Window& w);
    // Returns the window that becomes active because `w` was (nullptr when
    // `w` was not the active window or no window is left).
    Window* unregisterWindow(Window& w);
    void forgetCallers();
    void eventPosted(Window& w);
    void inputChanged(int threadNumber);
    bool deliverKey();
    void handleKey(Window& w, KeyCode k);
    void useMnemonic(Window& w, const Control& m, KeyCode k);
    void shareMnemonic(Window& w, const std::vector<const Control*>& sharing);
    // Ctrl+Tab, Ctrl+PageDown: the next tab of the sheet around the focus
    // (else the first sheet shown); Ctrl+Shift+Tab, Ctrl+PageUp: the tab
    // before. 0 for any other key.
    int turnTab(Window& w, KeyCode k);
    // An arrow key on a radio: the radio before or after it is chosen.
    void moveChoice(Window& w, const Control& from, KeyCode k);
    std::string press(Window& w, Control& c, KeyCode via);
    // The first enabled, visible entry of the window that holds text its
    // picture refused; null when none.
    Control* refusedEntry(Window& w);
    // True when `button` must not run because an entry holds refused text
    // (a button that leaves the window always runs).
    bool refuseOverEntry(Window& w, const Control& button);
    // True when the focus must not move to `to` because an entry holds text
    // refused before and not changed since: the refusal is said again and
    // the focus stays in that entry. The entry itself and a button that
    // leaves the window, clicked, are reached; so is any control while the
    // refusal is still on its way (the move is dropped once it is said).
    bool refuseLeaving(Window& w, const Control& to, FocusBy by);
    // True when the sheet must not change its tab because an entry shown
    // holds refused text: the focus is back in that entry, which says why
    // (unless that is on its way already).
    bool refuseTabChange(Window& w);
    // The window is left (Esc, Exit, its close box): the checks of entries
    // queued and not yet taken are dropped.
    void leaveUnchecked(Window& w);
    // The key leaves the window: Esc, or the mnemonic of its one button
    // that leaves it, unless the window or its focus alerts the key.
    bool leavesBy(const Window& w, KeyCode k) const;
    std::string checkInput(const Window& w, const Control* c, const char* what) const;
    // To the next (step 1) or previous Tab stop; `intoPage`: passing over
    // tab strips (the focus goes on into a page just shown).
    void moveFocus(Window& w, int step, bool intoPage = false);
    void requireLoop() const;

    // ---- message boxes ----
    Button ask(std::string text, std::string title, Icon icon, Buttons buttons, Button def);
};

Runtime::Impl* runtimeImpl();

}  // namespace qm::ui
