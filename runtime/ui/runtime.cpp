/*
 * Runs a program's windows as cooperative threads on one system thread and turns what the user
 * does into events for them. A backend calls pump(), which resumes ready threads, fires timers and
 * delivers queued keys until nothing more can run. Between pumps it reports input through calls
 * such as typed(), pressed() and answered(); these check the input, update the control, and post
 * events or make a waiting thread ready. The free functions act on the current thread: a blocking
 * one records what the thread waits for and then suspends it. run() ties this together: it
 * publishes the runtime in globals, starts the main procedure as a thread, hands control to the
 * backend and afterwards shuts down, passing on the first error.
 */
#include "qm/ui/runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "qm/db/config.h"
#include "qm/errors.h"
#include "qm/fixedstring.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/toolbar.h"
#include "runtime_impl.h"

namespace qm::ui {

namespace {

// Set by run() for as long as its Runtime lives and null otherwise, which is also how a nested
// run() is detected.
Runtime* g_rt = nullptr;
// The system thread that runs the window runtime: its threads are fibers of
// that one thread, and every other system thread (a table file opened ahead,
// say) is outside the runtime, whatever fiber runs at that moment.
std::atomic<std::thread::id> g_owner{};
// Kept outside the runtime so that they can be set before it exists. run() copies them when it
// begins, so a later change counts only from the next run.
ThreadHook g_onStart, g_onEnd;

// Used when there is no current cooperative thread. It is a single static object, so requests and
// responses set through it are shared by all such callers.
ThreadContext& fallbackContext() {
    static ThreadContext c;
    return c;
}

// Message texts use a bar as line break: "Saved|Continue?" becomes two lines. There is no escape
// for a literal bar, which is why texts that must keep theirs go to ask() directly.
std::string barsToLines(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), '|', '\n');
    return s;
}

// The list order decides, not the order in which the buttons were given: a set of Cancel and Yes
// gives Yes. An empty set gives Ok.
Button firstButton(Buttons b) {
    for (Button x : {Button::Ok, Button::Yes, Button::No, Button::Cancel, Button::Retry, Button::Abort, Button::Ignore})
        if (b.has(x)) return x;
    return Button::Ok;
}

}  // namespace

// Prefers the answer that commits to least: Ok with Cancel gives Cancel, Yes with No gives No, and
// a lone Ok gives Ok. A set with none of the three, such as Retry with Abort, falls back to the
// default button.
Button closeBoxAnswer(const MessageBox& box) {
    for (Button x : {Button::Cancel, Button::No, Button::Ok})
        if (box.buttons.has(x)) return x;
    return box.defaultButton;
}

// Null on every system thread but the one inside run(), so callers need no further check before
// touching the runtime's state, which has no locks here. The acquire load pairs with the release
// stores in run().
Runtime::Impl* runtimeImpl() {
    if (g_owner.load(std::memory_order_acquire) != std::this_thread::get_id()) return nullptr;
    return g_rt ? &g_rt->impl() : nullptr;
}
// Unlike runtimeImpl() this does not check which system thread is asking.
Runtime* currentRuntime() { return g_rt; }

// ---------------------------------------------------------------- message boxes

Button Runtime::Impl::ask(std::string text, std::string title, Icon icon, Buttons buttons, Button def) {
    Thread& t = requireCurrent("a message box");
    if (buttons.empty()) buttons = Button::Ok;
    // The default must be a button the box really has, since it is also the answer given when
    // nobody can choose: a box with Yes and No and a default of Ok gets Yes.
    if (!buttons.has(def)) def = firstButton(buttons);
    if (t.cancel || ending) return def;  // the thread or the program is ending: nobody will answer
    PendingMessage pm;
    pm.box.id = nextMessage++;
    pm.box.thread = t.number;
    // Ties the box to the window its thread opened last, or to 0 if the thread has none open.
    pm.box.window = t.windows.empty() ? 0 : t.windows.back();
    pm.box.title = std::move(title);
    pm.box.text = std::move(text);
    pm.box.icon = icon;
    pm.box.buttons = buttons;
    pm.box.defaultButton = def;
    const int id = pm.box.id;
    // The backend must be given the box stored in the map, because the local one has been moved
    // from. The stored box stays in place until this function erases it, and pendingMessages()
    // hands out pointers to it as well.
    auto& slot = messages.emplace(id, std::move(pm)).first->second;
    be.showMessage(slot.box);
    // From here on acceptsInput() refuses the windows of this thread, because an unanswered box
    // belongs to it.
    inputChanged(t.number);
    Button answer = def;
    // The answer is looked at before each suspension, so one that arrives while the box is being
    // shown is not missed, and a thread resumed without an answer simply waits again.
    for (;;) {
        auto it = messages.find(id);
        if (it->second.answered) {
            answer = it->second.answer;
            break;
        }
        // All three fields must be set before suspending: answered() and endRequested() wake the
        // thread only if its state, kind of wait and message number match.
        t.state = Thread::State::Waiting;
        t.wait = Thread::Wait::Message;
        t.waitMessage = id;
        bool ok = false;
        try {
            ok = suspend(&t);
        } catch (...) {
            // The entry has to go on this path too, or the unanswered box would keep the thread's
            // windows from taking input while the thread unwinds.
            messages.erase(id);
            inputChanged(t.number);
            throw;
        }
        // A suspension that reports false ends the wait without an answer, and the default button
        // is returned.
        if (!ok) break;
    }
    messages.erase(id);
    inputChanged(t.number);
    return answer;
}

// ---------------------------------------------------------------- Runtime

Runtime::Runtime(Backend& backend) : backend_(backend), impl_(std::make_unique<Impl>(*this, backend)) {}
// Defined here because the unique_ptr can only destroy Impl where its full type is known.
Runtime::~Runtime() = default;

// Returns true if a thread has yielded and wants another pump soon, and false if nothing can go on
// until input or a deadline arrives. It must be called from the backend's own loop, neither from a
// cooperative thread nor from within itself.
bool Runtime::pump() {
    Impl& im = *impl_;
    if (im.current) throw std::logic_error("Runtime::pump() called from a cooperative thread");
    if (im.inPump) throw std::logic_error("Runtime::pump() called while pumping");
    // Clears the flag on every way out, exceptions included; otherwise the next pump would be
    // refused.
    struct Guard {
        bool& f;
        ~Guard() { f = false; }
    } guard{im.inPump = true};
    // Threads that yielded in the previous pump get their turn now. One that yields during this
    // pump goes into the emptied list and waits for the next, so a thread that yields in a loop
    // cannot keep the backend from handling input.
    for (Thread* t : im.yielded) {
        t->yielded = false;
        im.ready.push_back(t);
    }
    im.yielded.clear();
    // What is due is what was due when the pump began (see the header).
    const std::int64_t began = backend_.nowMs();
    for (;;) {
        // Checked again on each round, but against the fixed start time. A timer that fires is set
        // to a moment after that time, so it cannot fire twice in one pump and keep the loop
        // going.
        fireDueAt(began);
        // The flag makes a failure cancel the threads once; without it each round would cancel
        // them again.
        if (im.failure && !im.failureHandled) {
            im.failureHandled = true;
            im.cancelAll(true);
        }
        if (!im.ready.empty()) {
            Thread* t = im.ready.front();
            im.ready.pop_front();
            // A thread may have left the Ready state since it was queued, and such an entry is
            // dropped.
            if (t->state == Thread::State::Ready) im.resume(t);
            continue;
        }
        // This comes before the key delivery on purpose: a key goes to a window only when no
        // thread is ready or has yielded, so a running thread can first fetch it with takeKey().
        if (!im.yielded.empty()) return true;
        if (im.deliverKey()) continue;
        if (im.mainEnded && !im.threads.empty()) {
            if (!im.closeDownSent) {
                // The program is ending: every window still open is told to close.
                im.closeDownSent = true;
                // Works on a copy, so the loop stays valid even if the list of open windows
                // changes meanwhile. The round after this one lets threads woken by the events
                // close their windows before any is cancelled.
                std::vector<Window*> open = im.windows;
                for (Window* w : open) w->post(EventKind::CloseDown);
                continue;
            }
            // Threads that still run are ended; one that waits for the answer
            // to a message box is left to the user.
            bool stuck = false;
            // Threads already cancelled do not count as stuck; if they did, the loop would cancel
            // them again and again without ending.
            for (auto& [n, t] : im.threads)
                if (!t->cancel && !(t->state == Thread::State::Waiting && t->wait == Thread::Wait::Message))
                    stuck = true;
            if (stuck) {
                im.cancelAll(false);
                continue;
            }
        }
        break;
    }
    return false;
}

// Gives the earliest moment at which time alone lets a thread go on, or nothing if there is none.
// With one thread sleeping until 500 and another waiting on a window whose timer is due at 320,
// the result is 320. It may lie in the past, which means that something is due already.
std::optional<std::int64_t> Runtime::nextDeadline() const {
    const Impl& im = *impl_;
    std::optional<std::int64_t> d;
    auto take = [&](std::int64_t t) {
        if (!d || t < *d) d = t;
    };
    for (const auto& [n, t] : im.threads) {
        if (t->state != Thread::State::Waiting) continue;
        if (t->wait == Thread::Wait::Time) take(t->wakeAt);
        // A timer counts only while a thread waits for events of that window.
        if (t->wait == Thread::Wait::Event)
            if (Window* w = findWindow(t->waitWindow); w && w->timer() > 0) take(w->timerDue_);
    }
    return d;
}

void Runtime::fireDue() { fireDueAt(backend_.nowMs()); }

// Posts the timer events and wakes the sleepers that were due at `now`.
void Runtime::fireDueAt(std::int64_t now) {
    Impl& im = *impl_;
    // The next event of a timer is counted from when this one fires, not
    // from `now`, which may lie in the past.
    const std::int64_t fired = std::max(now, backend_.nowMs());
    std::vector<Window*> open = im.windows;
    for (Window* w : open) {
        if (w->timer() > 0 && w->timerDue_ <= now) {
            // Timer periods are in hundredths of a second and the clock is in milliseconds, hence
            // the factor 10. A timer of 100 due at 5000 that fires at 5030 is next due at 6030.
            // Periods missed in between are not made up: however late, one event is posted.
            w->timerDue_ = fired + std::int64_t(w->timer()) * 10;
            w->post(EventKind::Timer);
        }
    }
    // Collected first and woken afterwards, so that the thread table is not being walked while
    // makeReady() works.
    std::vector<Thread*> due;
    for (auto& [n, t] : im.threads)
        if (t->state == Thread::State::Waiting && t->wait == Thread::Wait::Time && t->wakeAt <= now)
            due.push_back(t.get());
    for (Thread* t : due) im.makeReady(t);
}

bool Runtime::finished() const { return impl_->threads.empty(); }

// True only if nothing but the user can move the program on: no thread can run, no key is queued,
// no sleep or awaited timer is pending. With no threads left it is true as well, so check
// finished() to tell the two apart.
bool Runtime::waitsForUser() const {
    const Impl& im = *impl_;
    if (!im.ready.empty() || !im.yielded.empty() || !im.keys.empty() || nextDeadline()) return false;
    for (const auto& [n, t] : im.threads)
        if (t->state != Thread::State::Waiting || (t->wait != Thread::Wait::Event && t->wait != Thread::Wait::Message))
            return false;
    return true;
}

// Weaker than waitsForUser(): sleeping threads and running timers are allowed here, as long as
// nothing can run at this moment.
bool Runtime::idle() const {
    const Impl& im = *impl_;
    if (!im.ready.empty() || !im.yielded.empty() || !im.keys.empty()) return false;
    for (const auto& [n, t] : im.threads)
        if (t->state != Thread::State::Waiting || t->wait == Thread::Wait::None) return false;
    return true;
}

bool Runtime::failed() const { return impl_->failure != nullptr; }

// Gives one phrase per thread, joined by semicolons, for instance "thread 1 sleeps until 500 ms;
// thread 2 is ready". A window or box that can no longer be found is shown as a question mark.
std::string Runtime::describeWaiting() const {
    const Impl& im = *impl_;
    std::string s;
    for (const auto& [n, t] : im.threads) {
        if (!s.empty()) s += "; ";
        s += "thread " + std::to_string(n) + " ";
        switch (t->state) {
            case Thread::State::Ready: s += t->yielded ? "yielded" : "is ready"; break;
            case Thread::State::Running: s += "is running"; break;
            case Thread::State::Done: s += "has ended"; break;
            case Thread::State::Waiting:
                switch (t->wait) {
                    case Thread::Wait::Event: {
                        Window* w = findWindow(t->waitWindow);
                        s += "waits for an event in window '" + (w ? w->title() : std::string("?")) + "'";
                        break;
                    }
                    case Thread::Wait::Message: {
                        auto it = im.messages.find(t->waitMessage);
                        s += "waits for an answer to message box '" +
                             (it != im.messages.end() ? it->second.box.title : std::string("?")) + "'";
                        break;
                    }
                    case Thread::Wait::Time: s += "sleeps until " + std::to_string(t->wakeAt) + " ms"; break;
                    case Thread::Wait::None: s += "waits"; break;
                }
                break;
        }
    }
    return s.empty() ? "no thread is running" : s;
}

std::vector<Window*> Runtime::windows() const { return impl_->windows; }

Window* Runtime::findWindow(int serial) const {
    for (Window* w : impl_->windows)
        if (w->serial() == serial) return w;
    return nullptr;
}

// The active window is kept as a serial, so one that has left the list of open windows gives null
// and not a dangling pointer.
Window* Runtime::activeWindow() const { return impl_->active ? findWindow(impl_->active) : nullptr; }

// A window is blocked by an unanswered message box of its own thread or by a modal window that the
// same thread opened after it. If a thread opened windows 3, 5 and 8 and only 8 is modal, then 3
// and 5 refuse input and 8 takes it. Windows of other threads are not affected.
bool Runtime::acceptsInput(const Window& w) const {
    const Impl& im = *impl_;
    if (!w.isOpen()) return false;
    for (const auto& [id, m] : im.messages)
        if (m.box.thread == w.thread() && !m.answered) return false;
    Thread* t = im.thread(w.thread());
    if (!t) return false;
    auto it = std::find(t->windows.begin(), t->windows.end(), w.serial());
    if (it == t->windows.end()) return false;
    for (++it; it != t->windows.end(); ++it)
        if (Window* later = findWindow(*it); later && later->def().modal) return false;
    return true;
}

// The pointers lead into the message table and hold only until the asking thread goes on and
// removes its box.
std::vector<const MessageBox*> Runtime::pendingMessages() const {
    std::vector<const MessageBox*> v;
    for (const auto& [id, m] : impl_->messages)
        if (!m.answered) v.push_back(&m.box);
    return v;
}

// The returned text says why the input could not be made at all. Text that was typed but not
// accepted by the control still returns empty; the window's program learns of it through a
// Rejected event that carries the error.
std::string Runtime::typed(Window& w, std::string_view id, std::string_view text) {
    impl_->requireLoop();
    Impl& im = *impl_;
    Control* c = w.findMutable(id);
    if (!c) return "window '" + w.title() + "' has no control " + std::string(id);
    if (auto why = im.checkInput(w, c, "type into"); !why.empty()) return why;
    if (!c->takesText()) return "cannot type into " + c->id + ": it takes no text";
    if (c->readOnly) return "cannot type into " + c->id + ": it is read-only";
    if (!sameId(w.focus(), c->id)) w.select(c->id);
    w.caretPlaced();
    c->filled = false;
    std::string t(text);
    // A masked entry takes no more characters than its picture holds: the
    // rest cannot be typed, as on the screen.
    if (const Picture* p = c->pic(); c->password && p && p->kind() == PictureKind::String)
        t = cutToWidth(t, std::size_t(p->width()));
    // toupper() is undefined for negative values, so a plain char has to pass through unsigned
    // char first.
    if (c->upper)
        for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::string err = w.acceptText(*c, t);
    w.changed(c->id, Change::Value);
    if (!err.empty())
        w.post(Event{EventKind::Rejected, c->id, 0, 0, err});
    else
        w.post(Event{EventKind::Accepted, c->id});
    return {};
}

std::string Runtime::pressed(Window& w, std::string_view id) {
    impl_->requireLoop();
    Impl& im = *impl_;
    Control* c = w.findMutable(id);
    if (!c) return "window '" + w.title() + "' has no control " + std::string(id);
    if (auto why = im.checkInput(w, c, "press"); !why.empty()) return why;
    w.arriving_ = false;
    // A button that leaves the window must do so before its press is handled, as keyPressed() does
    // for keys and closeRequested() for the close box.
    if (c->kind == ControlKind::Button && leavesWindow(*c)) im.leaveUnchecked(w);
    return im.press(w, *c, 0);
}

// Choices are counted from 1. Each kind of control checks its own range, so 0 and numbers beyond
// the last entry are refused with the count in the message.
std::string Runtime::chosen(Window& w, std::string_view id, int n) {
    impl_->requireLoop();
    Impl& im = *impl_;
    Control* c = w.findMutable(id);
    if (!c) return "window '" + w.title() + "' has no control " + std::string(id);
    if (auto why = im.checkInput(w, c, "choose in"); !why.empty()) return why;
    auto outOfRange = [&](int count) {
        return "cannot choose " + std::to_string(n) + " in " + c->id + ": it has " + std::to_string(count) + " entries";
    };
    switch (c->kind) {
        case ControlKind::List: {
            int count = static_cast<int>(c->rows.size());
            if (n < 1 || n > count) return outOfRange(count);
            // Choosing the row that is already chosen succeeds but posts no event.
            if (c->choice != n) {
                c->choice = n;
                w.changed(c->id, Change::Selection);
                w.post(Event{EventKind::NewSelection, c->id, 0, n});
            }
            return {};
        }
        case ControlKind::Sheet: {
            int count = 0;
            for (const auto& x : w.controls())
                if (x.kind == ControlKind::Tab && sameId(x.parent, c->id)) ++count;
            if (n < 1 || n > count) return outOfRange(count);
            if (c->choice != n) {
                // An entry that holds text it refused keeps its tab and the focus.
                if (im.refuseTabChange(w)) {
                    // The choice itself has not changed; the report makes the backend show the old
                    // tab again in place of the one clicked.
                    w.changed(c->id, Change::Selection);
                    return {};
                }
                int k = 0;
                // The counter grows only for tabs of this sheet, so tabs of other sheets in
                // between do not shift the number.
                for (const auto& x : w.controls())
                    if (x.kind == ControlKind::Tab && sameId(x.parent, c->id) && ++k == n) w.showTab(x);
                // The focus was on the page no longer shown: it goes on to
                // the next Tab stop shown, where the keys typed next land.
                if (const Control* f = w.find(w.focus()); f && !w.usableNow(*f)) {
                    im.moveFocus(w, 1, true);
                    w.pageFocus_ = true;
                }
            }
            return {};
        }
        case ControlKind::DropList:
        case ControlKind::Combo: {
            int count = static_cast<int>(c->choices.size());
            if (n < 1 || n > count) return outOfRange(count);
            if (c->readOnly) return "cannot choose in " + c->id + ": it is read-only";
            // A list may show one text and store another. With choices Red and Green and values R
            // and G, choosing 2 stores G and shows Green; without values the shown text is stored.
            const std::string& v = c->values.empty() ? c->choices[n - 1] : c->values[n - 1];
            if (c->use) {
                // Storing comes first, so that a refused value leaves the control's choice and
                // text as they were.
                if (auto err = c->use.setText(v); !err.empty()) return "cannot store the value of " + c->id + ": " + err;
            }
            c->choice = n;
            c->screen = c->choices[n - 1];
            c->rejected = false;
            w.changed(c->id, Change::Value);
            w.post(Event{EventKind::Accepted, c->id, 0, n});
            return {};
        }
        case ControlKind::Option: {
            int k = 0;
            for (auto& x : w.def_.controls) {
                if (x.kind == ControlKind::Radio && sameId(x.parent, c->id) && ++k == n) {
                    // The radio button is checked on its own as well, since it may refuse input
                    // although its group takes it. After the loop k holds the number of radio
                    // buttons, which the range message reports.
                    if (auto why = im.checkInput(w, &x, "choose"); !why.empty()) return why;
                    return im.press(w, x, 0);
                }
            }
            return outOfRange(k);
        }
        default: return "cannot choose in " + c->id + ": it is not a list, sheet, drop list, combo or option group";
    }
}

// Row 0 means off the rows and column 0 is accepted too; real rows and columns count from 1. A
// click on a row first chooses it through chosen(), which also does the input check.
std::string Runtime::doubleClicked(Window& w, std::string_view id, int row, int column, int zone) {
    impl_->requireLoop();
    Impl& im = *impl_;
    Control* c = w.findMutable(id);
    if (!c) return "window '" + w.title() + "' has no control " + std::string(id);
    if (c->kind != ControlKind::List) return "cannot double-click " + c->id + ": it is not a list";
    if (column < 0 || column > static_cast<int>(c->columns.size()))
        return "cannot double-click column " + std::to_string(column) + " of " + c->id + ": it has " +
               std::to_string(c->columns.size()) + " columns";
    if (row != 0) {
        if (auto why = chosen(w, id, row); !why.empty()) return why;
    } else if (auto why = im.checkInput(w, c, "double-click"); !why.empty()) {
        return why;
    }
    // Set before the key is handled, so that whatever reacts to the double click can already see
    // where it fell.
    c->mouseColumn = column;
    c->mouseZone = zone;
    if (!sameId(w.focus(), c->id)) w.select(c->id);
    // Off the rows the double click accepts no row: only a window or list
    // that alerts it hears of it.
    if (row == 0 && !c->alerted(key::MouseLeft2) && !w.alerted(key::MouseLeft2)) return {};
    im.handleKey(w, key::MouseLeft2);
    return {};
}

// Columns count from 1. No event is posted, and a negative width is stored as 0.
std::string Runtime::columnResized(Window& w, std::string_view id, int column, int width) {
    impl_->requireLoop();
    Impl& im = *impl_;
    Control* c = w.findMutable(id);
    if (!c) return "window '" + w.title() + "' has no control " + std::string(id);
    if (auto why = im.checkInput(w, c, "resize a column of"); !why.empty()) return why;
    if (c->kind != ControlKind::List) return "cannot resize a column of " + c->id + ": it is not a list";
    if (column < 1 || column > static_cast<int>(c->columns.size()))
        return "cannot resize column " + std::to_string(column) + " of " + c->id + ": it has " +
               std::to_string(c->columns.size()) + " columns";
    ListColumn& col = c->columns[static_cast<std::size_t>(column - 1)];
    if (!col.resizable) return "cannot resize column " + std::to_string(column) + " of " + c->id + ": it has a fixed width";
    // The widget already shows the new width: only the model follows.
    col.width = std::max(width, 0);
    return {};
}

namespace {

// Number, date and time pictures are always selected whole. Other text is only if it is blank or,
// for a pattern, if it equals what the pattern shows for an empty value.
bool selectsWholeOnClick(const Control& c) {
    if (c.kind != ControlKind::Entry && c.kind != ControlKind::Combo && c.kind != ControlKind::Spin) return false;
    const Picture* p = c.pic();
    if (p && (p->kind() == PictureKind::Number || p->kind() == PictureKind::Date || p->kind() == PictureKind::Time))
        return true;
    if (c.screen.find_first_not_of(' ') == std::string::npos) return true;
    return p && p->kind() == PictureKind::Pattern && c.screen == p->formatText("");
}

}  // namespace

std::string Runtime::focused(Window& w, std::string_view id, FocusBy by) {
    impl_->requireLoop();
    Impl& im = *impl_;
    Control* c = w.findMutable(id);
    if (!c) return "window '" + w.title() + "' has no control " + std::string(id);
    if (auto why = im.checkInput(w, c, "move to"); !why.empty()) return why;
    if (!c->canFocus()) return "cannot move to " + c->id + ": it takes no focus";
    const bool arrives = !sameId(w.focus(), c->id);
    // A refused move returns empty as well: the input was valid and has been dealt with, only the
    // focus stays where it was.
    if (arrives && im.refuseLeaving(w, *c, by)) return {};
    if (arrives) w.select(c->id);
    if (by == FocusBy::Mouse) {
        // A click that brings the focus into a number, date or time, into
        // an entry showing only its empty value or into text the program
        // put there, selects the text whole: what is typed replaces it.
        // Into other text it places the caret where it falls, and so does
        // a click into the control that already has the focus, which also
        // ends its arrival; unless the focus came there with a tab the user
        // chose: the user did not bring it, and this click counts as the one
        // that does.
        const bool brings = arrives || w.pageFocus_;
        w.focusSelected_ = brings && (selectsWholeOnClick(*c) || c->filled);
        w.caretAtEnd_ = false;
        if (!arrives) w.arriving_ = w.pageFocus_ = false;
    }
    return {};
}

// Keys are not handled here but queued with the window's serial, and pump() delivers them in
// order. Leaving the window is noted at once, by the state it has when the key arrives.
void Runtime::keyPressed(Window& w, KeyCode k) {
    impl_->requireLoop();
    if (w.isOpen() && acceptsInput(w) && impl_->leavesBy(w, k)) impl_->leaveUnchecked(w);
    impl_->keys.push_back({w.serial(), k});
}

// Only asks: the window stays open until its thread acts on the event.
std::string Runtime::closeRequested(Window& w) {
    impl_->requireLoop();
    if (auto why = impl_->checkInput(w, nullptr, "close"); !why.empty()) return why;
    impl_->leaveUnchecked(w);
    w.post(EventKind::CloseWindow);
    return {};
}

// The flag is set first, so that a thread woken below that opens another box gets the default
// answer at once and does not wait for a user who is leaving.
void Runtime::endRequested() {
    impl_->ending = true;
    // A box waiting for the user is answered as its close box answers it,
    // so that its thread goes on to close its windows.
    for (auto& [id, m] : impl_->messages) {
        if (m.answered) continue;
        m.answer = closeBoxAnswer(m.box);
        m.answered = true;
        // The thread may be in another state by now, for instance already queued; only one still
        // waiting for this very box is made ready.
        if (Thread* t = impl_->thread(m.box.thread); t && t->state == Thread::State::Waiting &&
                                                     t->wait == Thread::Wait::Message && t->waitMessage == id)
            impl_->makeReady(t);
    }
    std::vector<Window*> open = impl_->windows;
    for (Window* w : open) w->post(EventKind::CloseDown);
    backend_.wake();
}

void Runtime::activated(Window& w) {
    if (w.isOpen()) impl_->active = w.serial();
}

// Takes over a position the backend chose itself. No event is posted, and a later
// geometryChanged() with the same position does not count as a move. Size is left alone.
void Runtime::placedByBackend(Window& w, Rect r) {
    if (!w.isOpen() || w.maximized_ || w.minimized_) return;
    w.def_.at.x = r.x;
    w.def_.at.y = r.y;
}

void Runtime::geometryChanged(Window& w, Rect r, bool maximized, bool minimized, Rect shown) {
    impl_->requireLoop();
    if (!w.isOpen()) return;
    // Copied before the fields are overwritten, as the comparisons need the old values. Going from
    // position 10,10 to 20,10 at the same size posts Moved but not Sized.
    const Rect old = w.def_.at;
    const Rect oldShown = w.shown();
    const bool moved = old.x != r.x || old.y != r.y;
    // A maximized window keeps its normal rectangle, so a change in what is really shown has to be
    // compared separately, and only when the backend gave a width.
    const bool sized = old.w != r.w || old.h != r.h || w.maximized_ != maximized || w.minimized_ != minimized ||
                       (maximized && shown.w > 0 && (shown.w != oldShown.w || shown.h != oldShown.h));
    w.def_.at = r;
    w.shown_ = shown;
    w.maximized_ = maximized;
    w.minimized_ = minimized;
    if (moved) w.post(EventKind::Moved);
    if (sized) w.post(EventKind::Sized);
}

std::string Runtime::scrolled(Window& w, std::string_view id, EventKind kind, int thumb) {
    impl_->requireLoop();
    Impl& im = *impl_;
    Control* c = w.findMutable(id);
    if (!c) return "window '" + w.title() + "' has no control " + std::string(id);
    if (auto why = im.checkInput(w, c, "scroll"); !why.empty()) return why;
    if (c->kind == ControlKind::ScrollBar) {
        // A scroll bar reports where it was moved to.
        if (kind != EventKind::ScrollDrag) return "a scroll bar is only moved to a position";
        // Positions outside the bar's range are pulled to its nearer end; low must not exceed high
        // for clamp to be defined.
        c->progress = std::clamp<int64_t>(thumb, c->low, c->high);
        w.changed(c->id, Change::Value);
        w.post(Event{kind, c->id, 0, static_cast<int>(c->progress)});
        return {};
    }
    if (c->kind != ControlKind::List) return "cannot scroll " + c->id + ": it is not a list or scroll bar";
    // Relies on the scroll events standing together in the enumeration, with ScrollUp first and
    // ScrollDrag last.
    if (kind < EventKind::ScrollUp || kind > EventKind::ScrollDrag) return "not a scroll event";
    if (kind == EventKind::ScrollDrag) {
        // A list's thumb runs from 0 to 100 whatever the number of rows: 130 becomes 100. The
        // other scroll events change nothing here and are only passed on to the window.
        c->scroll = std::clamp(thumb, 0, 100);
        w.changed(c->id, Change::Rows);
    }
    w.post(Event{kind, c->id, 0, kind == EventKind::ScrollDrag ? c->scroll : 0});
    return {};
}

// The source's ids decide the order: with A and B on the source and B and A on the target, the
// match is A. The source window gets its Drag event before the target gets Drop, and both carry
// the matching id.
std::string Runtime::dragged(Window& from, std::string_view fromId, Window& to, std::string_view toId, int row) {
    impl_->requireLoop();
    Impl& im = *impl_;
    Control* src = from.findMutable(fromId);
    if (!src) return "window '" + from.title() + "' has no control " + std::string(fromId);
    Control* dst = to.findMutable(toId);
    if (!dst) return "window '" + to.title() + "' has no control " + std::string(toId);
    if (auto why = im.checkInput(from, src, "drag from"); !why.empty()) return why;
    if (auto why = im.checkInput(to, dst, "drop on"); !why.empty()) return why;
    for (const auto& d : src->dragIds)
        for (const auto& p : dst->dropIds)
            if (d == p) {
                from.post(Event{EventKind::Drag, src->id, 0, 0, d});
                to.post(Event{EventKind::Drop, dst->id, 0, row, d});
                return {};
            }
    return "no drag id of " + src->id + " is a drop id of " + dst->id;
}

std::string Runtime::answered(int messageId, Button answer) {
    impl_->requireLoop();
    Impl& im = *impl_;
    auto it = im.messages.find(messageId);
    // An answered box stays in the table until its thread runs and removes it, so a second answer
    // in that time has to be refused here.
    if (it == im.messages.end() || it->second.answered) return "no such message box is waiting";
    PendingMessage& m = it->second;
    if (!m.box.buttons.has(answer))
        return std::string(buttonName(answer)) + " is not one of the buttons of message box '" + m.box.title + "'";
    m.answer = answer;
    m.answered = true;
    // The thread's windows take input again from now on: a click that
    // follows the answer at once counts, before the thread has run.
    im.inputChanged(m.box.thread);
    if (Thread* t = im.thread(m.box.thread);
        t && t->state == Thread::State::Waiting && t->wait == Thread::Wait::Message && t->waitMessage == messageId)
        im.makeReady(t);
    return {};
}

// ---------------------------------------------------------------- free functions

int start(Procedure procedure) {
    if (!g_rt) throw std::logic_error("start() needs the window runtime (run())");
    return g_rt->impl().startThread(std::move(procedure));
}

// Gives 0 outside a cooperative thread, so 0 must not be taken for a real thread's number.
int threadNumber() {
    auto* im = runtimeImpl();
    return im && im->current ? im->current->number : 0;
}

ThreadContext& thisThread() {
    auto* im = runtimeImpl();
    return im && im->current ? im->current->ctx : fallbackContext();
}

Request& WindowRequest() { return thisThread().windowRequest; }
Response& WindowResponse() { return thisThread().windowResponse; }

// The thread stays Ready but goes into the yielded list, not the ready queue, so it resumes with
// the next pump and not in this one. Outside a cooperative thread the call does nothing.
void yieldToOthers() {
    auto* im = runtimeImpl();
    if (!im || !im->current) return;
    Thread* t = im->current;
    t->state = Thread::State::Ready;
    t->yielded = true;
    im->yielded.push_back(t);
    im->suspend(t);
}

void sleepFor(int ms) {
    auto* im = runtimeImpl();
    if (!im || !im->current) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    Thread* t = im->current;
    t->state = Thread::State::Waiting;
    t->wait = Thread::Wait::Time;
    // Negative times count as 0, and even then the thread is suspended and others get a turn. The
    // wake-up comes from fireDueAt(), so the sleep may last longer than asked but not shorter.
    t->wakeAt = im->be.nowMs() + std::max(ms, 0);
    im->suspend(t);
}

// Bars become line breaks in the text only; the title is passed as it is.
Button Message(std::string_view text, std::string_view title, Icon icon, Buttons buttons, Button defaultButton) {
    auto* im = runtimeImpl();
    if (!im) throw std::logic_error("Message() needs the window runtime (run())");
    return im->ask(barsToLines(text), std::string(title), icon, buttons, defaultButton);
}

void showHelp(const std::string& topic) {
    if (auto* im = runtimeImpl()) im->be.showHelp(topic);
}

void pressKey(KeyCode k) {
    // The 0 stands in place of a window serial, since the key is not meant for a particular
    // window.
    if (auto* im = runtimeImpl()) im->keys.push_back({0, k});
}

bool keyWaiting() {
    auto* im = runtimeImpl();
    return im && !im->keys.empty();
}

// Takes the oldest queued key, whichever window it was meant for; that window will then not
// receive it. Returns 0 if none is queued.
KeyCode takeKey() {
    auto* im = runtimeImpl();
    if (!im || im->keys.empty()) return 0;
    KeyCode k = im->keys.front().key;
    im->keys.pop_front();
    return k;
}

void setThreadHooks(ThreadHook onStart, ThreadHook onEnd) {
    g_onStart = std::move(onStart);
    g_onEnd = std::move(onEnd);
}

// Blocks until the backend's loop has ended and the threads have been shut down, then throws the
// first error if there was one. Only one run can be active at a time, but another may follow.
void run(Backend& backend, Procedure main) {
    if (g_rt) throw std::logic_error("run() is already running");
    // Done once per process, even if run() is called again. The lambda asks for the thread number
    // at each use, so each cooperative thread has its own key and everything outside them shares
    // 0.
    static const bool namesInstalled = [] {
        AppErrors().setProcedureNameStore(
            std::make_unique<KeyedProcedureNameStore>([] { return static_cast<ThreadKey>(threadNumber()); }));
        return true;
    }();
    (void)namesInstalled;

    Runtime rt(backend);
    Runtime::Impl& im = rt.impl();
    im.onStart = g_onStart;
    im.onEnd = g_onEnd;
    g_rt = &rt;
    // Stored after g_rt, so that the owner check cannot pass before the runtime is there.
    g_owner.store(std::this_thread::get_id(), std::memory_order_release);
    // Declared after the runtime and so destroyed before it: the callbacks and globals are
    // withdrawn while the runtime still exists, also when an error is thrown.
    struct Restore {
        ~Restore() {
            AppErrors().setPresenter({});
            db::setBusyWait({});
            g_owner.store(std::thread::id{}, std::memory_order_release);
            g_rt = nullptr;
        }
    } restore;

    AppErrors().setPresenter([](const MessagePrompt& p) {
        auto* im = runtimeImpl();
        // Only a cooperative thread can wait for an answer; an error raised elsewhere takes the
        // default button without showing a box.
        if (!im || !im->current) return p.defaultButton;
        // The error manager's texts are shown as they are ("|" is no line break there).
        return im->ask(p.text, p.title, p.icon, p.buttons, p.defaultButton);
    });
    db::setBusyWait([](int waitedMs) {
        auto* im = runtimeImpl();
        // Without a cooperative thread to suspend, the system thread itself sleeps: 2 ms at first
        // and 10 ms once the wait has reached 50 ms.
        if (!im || !im->current) {
            std::this_thread::sleep_for(std::chrono::milliseconds(waitedMs < 50 ? 2 : 10));
            return;
        }
        // The pointer shows busy from now until the thread goes on to
        // something else. Let the other threads (and the timers they wait
        // for) run; at least a millisecond of real time passes, so that a
        // busy table held by another program is not polled in a tight loop.
        // This runs inside the database engine: it never throws, not even for
        // a thread that is being ended.
        im->current->tableWait = true;
        auto began = std::chrono::steady_clock::now();
        im->pauseQuietly(im->current, waitedMs < 50 ? 2 : 10);
        if (std::chrono::steady_clock::now() - began < std::chrono::milliseconds(1))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });

    // What the installation settings held and the program does not take is
    // said once, as the program's first message.
    im.startThread([main = std::move(main)] {
        for (const std::string& note : db::takeInstallSettingsNotes())
            qm::showMessage("Installation Settings", note, Icon::Exclamation);
        main();
    });
    // The backend's error is held back, because the threads must be shut down before anything
    // leaves this function. It takes precedence over an error from the shutdown, and both over a
    // failure recorded by the runtime.
    std::exception_ptr err;
    try {
        backend.exec(rt);
    } catch (...) {
        err = std::current_exception();
    }
    try {
        im.shutdown();
    } catch (...) {
        if (!err) err = std::current_exception();
    }
    if (!err) err = im.failure;
    if (err) std::rethrow_exception(err);
}

}  // namespace qm::ui
