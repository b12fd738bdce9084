#include "qm/ui/runtime.h"

#include <cxxabi.h>

#include <algorithm>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "qm/db/config.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/toolbar.h"
#include "runtime_impl.h"

namespace qm::ui {

namespace ctx = boost::context;

namespace {

Runtime* g_rt = nullptr;
ThreadHook g_onStart, g_onEnd;

void swapEh(EhState& other) {
    static_assert(sizeof(EhState) >= sizeof(void*) + sizeof(unsigned int));
    void* g = abi::__cxa_get_globals();
    EhState here;
    std::memcpy(&here, g, sizeof(EhState));
    std::memcpy(g, &other, sizeof(EhState));
    other = here;
}

ThreadContext& fallbackContext() {
    static ThreadContext c;
    return c;
}

std::string barsToLines(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), '|', '\n');
    return s;
}

Button firstButton(Buttons b) {
    for (Button x : {Button::Ok, Button::Yes, Button::No, Button::Cancel, Button::Retry, Button::Abort, Button::Ignore})
        if (b.has(x)) return x;
    return Button::Ok;
}


}  // namespace

Runtime::Impl* runtimeImpl() { return g_rt ? &g_rt->impl() : nullptr; }
Runtime* currentRuntime() { return g_rt; }

// ---------------------------------------------------------------- ThreadContext

ThreadContext::ThreadContext() : tables_(std::make_unique<fw::ThreadTables>()) {}
ThreadContext::~ThreadContext() = default;

// ---------------------------------------------------------------- threads

Runtime::Impl::~Impl() {
    // Threads still alive here refused to end; destroying their fibers
    // unwinds their stacks.
    windows.clear();
    threads.clear();
}

Thread* Runtime::Impl::thread(int number) const {
    auto it = threads.find(number);
    return it == threads.end() ? nullptr : it->second.get();
}

Thread& Runtime::Impl::requireCurrent(const char* what) const {
    if (!current) throw std::logic_error(std::string(what) + " needs a cooperative thread of the window runtime");
    return *current;
}

int Runtime::Impl::startThread(Procedure p) {
    auto t = std::make_unique<Thread>();
    Thread* raw = t.get();
    raw->number = nextThread++;
    raw->ctx.number = raw->number;
    raw->proc = std::move(p);
    raw->fiber = ctx::fiber(std::allocator_arg, ctx::protected_fixedsize_stack(kStackBytes),
                            [this, raw](ctx::fiber&& caller) {
                                raw->caller = std::move(caller);
                                body(raw);
                                return std::move(raw->caller);
                            });
    threads.emplace(raw->number, std::move(t));
    makeReady(raw);
    return raw->number;
}

void Runtime::Impl::body(Thread* t) {
    std::exception_ptr err;
    if (!t->cancel) {
        try {
            if (onStart) onStart(t->number);
            t->proc();
        } catch (const ThreadCancelled&) {
        } catch (const ctx::detail::forced_unwind&) {
            throw;
        } catch (...) {
            err = std::current_exception();
        }
        try {
            if (onEnd) onEnd(t->number);
        } catch (const ThreadCancelled&) {
        } catch (const ctx::detail::forced_unwind&) {
            throw;
        } catch (...) {
            if (!err) err = std::current_exception();
        }
    }
    // Windows a procedure left open close with their thread.
    const std::vector<int> left = t->windows;
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        if (Window* w = rt.findWindow(*it)) w->close();
    try {
        AppErrors().procedureNames().forgetThread();
        fw::setCurrentTables(nullptr);
        t->ctx.tables_.reset();
        t->ctx.locals_.clear();
    } catch (...) {
        if (!err) err = std::current_exception();
    }
    if (err && !failure) failure = err;
    t->state = Thread::State::Done;
}

void Runtime::Impl::resume(Thread* t) {
    fw::ThreadTables* outer = fw::currentTables();
    fw::setCurrentTables(t->ctx.tables_.get());
    swapEh(t->eh);
    current = t;
    t->state = Thread::State::Running;
    t->fiber = std::move(t->fiber).resume();
    current = nullptr;
    swapEh(t->eh);
    fw::setCurrentTables(outer);
    if (t->state == Thread::State::Done) {
        const int n = t->number;
        threads.erase(n);  // the fiber has ended; its stack is gone
        if (n == 1) mainEnded = true;
    }
}

bool Runtime::Impl::suspend(Thread* t) {
    if (!t->cancel) t->caller = std::move(t->caller).resume();
    if (t->cancel) {
        t->state = Thread::State::Running;
        t->wait = Thread::Wait::None;
        if (std::uncaught_exceptions() == 0) throw ThreadCancelled{};
        return false;
    }
    return true;
}

void Runtime::Impl::pauseQuietly(Thread* t, int ms) {
    if (t->cancel) {
        t->state = Thread::State::Ready;
        t->yielded = true;
        yielded.push_back(t);
    } else {
        t->state = Thread::State::Waiting;
        t->wait = Thread::Wait::Time;
        t->wakeAt = be.nowMs() + ms;
    }
    t->caller = std::move(t->caller).resume();
}

void Runtime::Impl::makeReady(Thread* t) {
    if (t->state == Thread::State::Ready && !t->yielded) return;
    if (t->yielded) {
        yielded.erase(std::remove(yielded.begin(), yielded.end(), t), yielded.end());
        t->yielded = false;
    }
    t->state = Thread::State::Ready;
    t->wait = Thread::Wait::None;
    if (std::find(ready.begin(), ready.end(), t) == ready.end()) ready.push_back(t);
    if (!inPump && !current) be.wake();
}

void Runtime::Impl::cancelAll(bool askingToo) {
    for (auto& [n, t] : threads) {
        if (t->state == Thread::State::Done) continue;
        if (!askingToo && t->state == Thread::State::Waiting && t->wait == Thread::Wait::Message) continue;
        t->cancel = true;
        if (t->state != Thread::State::Running) makeReady(t.get());
    }
}

void Runtime::Impl::shutdown() {
    if (threads.empty()) return;
    cancelAll(true);
    for (int i = 0; i < 1000 && !threads.empty(); ++i) {
        if (!rt.pump() && !threads.empty()) cancelAll(true);
    }
}

// ---------------------------------------------------------------- windows

void Runtime::Impl::registerWindow(Window& w) {
    // The window the user worked in called this one: it comes back to the
    // front when this one closes.
    w.opener_ = rt.findWindow(active) ? active : 0;
    windows.push_back(&w);
    if (Thread* t = thread(w.thread())) t->windows.push_back(w.serial());
    active = w.serial();
}

Window* Runtime::Impl::unregisterWindow(Window& w) {
    windows.erase(std::remove(windows.begin(), windows.end(), &w), windows.end());
    Thread* t = thread(w.thread());
    if (t) t->windows.erase(std::remove(t->windows.begin(), t->windows.end(), w.serial()), t->windows.end());
    if (active != w.serial()) return nullptr;
    // The caller when it is still open; else, going up the callers, the
    // first one still open; else the thread's own window below; else the
    // window opened last.
    Window* next = nullptr;
    for (int s = w.opener_; s && !next; ) {
        next = rt.findWindow(s);
        if (next) break;
        auto gone = closedOpeners.find(s);
        s = gone == closedOpeners.end() ? 0 : gone->second;
    }
    if (!next && t && !t->windows.empty()) next = rt.findWindow(t->windows.back());
    if (!next && !windows.empty()) next = windows.back();
    active = next ? next->serial() : 0;
    return next;
}

void Runtime::Impl::forgetCallers() {
    // Only the closed callers that an open window still goes back through are kept.
    std::map<int, int> keep;
    for (Window* x : windows)
        for (int s = x->opener_; s && !rt.findWindow(s);) {
            auto it = closedOpeners.find(s);
            if (it == closedOpeners.end()) break;
            keep.insert(*it);
            s = it->second;
        }
    closedOpeners.swap(keep);
}

void Runtime::Impl::eventPosted(Window& w) {
    Thread* t = thread(w.thread());
    if (t && t->state == Thread::State::Waiting && t->wait == Thread::Wait::Event && t->waitWindow == w.serial())
        makeReady(t);
}

void Runtime::Impl::inputChanged(int threadNumber) {
    for (Window* w : windows)
        if (w->thread() == threadNumber) be.windowChanged(*w, WindowChange::Input);
}

std::string Runtime::Impl::checkInput(const Window& w, const Control* c, const char* what) const {
    if (!w.isOpen()) return "window '" + w.title() + "' is not open";
    if (!rt.acceptsInput(w)) {
        for (const auto& [id, m] : messages)
            if (m.box.thread == w.thread() && !m.answered)
                return "window '" + w.title() + "' takes no input while message box '" + m.box.title + "' is open";
        return "window '" + w.title() + "' takes no input while a later window of its thread is open";
    }
    if (!c) return {};
    if (!w.visibleNow(c->id)) return std::string("cannot ") + what + " " + c->id + ": it is hidden";
    if (!w.enabledNow(c->id)) return std::string("cannot ") + what + " " + c->id + ": it is disabled";
    return {};
}

namespace {

// A button that leaves its window (Exit, Cancel, Close) runs whatever its
// entries hold.
bool leavesWindow(const Control& c) {
    for (const char* id : {"?CANCEL", "?CANCELBUTTON", "?CLOSE", "?EXIT"})
        if (sameId(c.id, id)) return true;
    std::string t;
    for (char ch : c.text)
        if (ch != '&' && ch != ' ') t += char(std::tolower(static_cast<unsigned char>(ch)));
    return t == "exit" || t == "cancel" || t == "close";
}

}  // namespace

Control* Runtime::Impl::refusedEntry(Window& w) {
    for (auto& x : w.def_.controls)
        if (x.rejected && x.takesText() && w.enabledNow(x.id) && w.visibleNow(x.id)) return &x;
    return nullptr;
}

bool Runtime::Impl::refuseOverEntry(Window& w, const Control& button) {
    if (button.kind != ControlKind::Button || leavesWindow(button)) return false;
    Control* bad = refusedEntry(w);
    if (!bad) return false;
    // The button does not run: the focus goes back to the entry, which says
    // again why its text is refused (unless that is on its way already).
    if (!sameId(w.focus(), bad->id)) w.select(bad->id);
    const bool said = std::any_of(w.queue_.begin(), w.queue_.end(), [&](const Event& e) {
        return e.kind == EventKind::Rejected && sameId(e.control, bad->id);
    });
    if (!said) w.post(Event{EventKind::Rejected, bad->id, 0, 0, bad->rejectedWhy});
    return true;
}

std::string Runtime::Impl::press(Window& w, Control& c, KeyCode via) {
    switch (c.kind) {
        case ControlKind::Button:
        case ControlKind::Item:
        case ControlKind::Region:
            if (c.kind != ControlKind::Region && toolCommand(c.id) != ToolCommand::None) {
                // A toolbar command works the active window, wherever its button is.
                Window* target = rt.activeWindow();
                if (target && target != &w) {
                    if (auto why = checkInput(*target, nullptr, "press"); !why.empty()) return why;
                    if (refuseOverEntry(*target, c)) return {};
                    target->post(Event{EventKind::Accepted, c.id, via});
                    return {};
                }
            }
            if (refuseOverEntry(w, c)) return {};
            w.post(Event{EventKind::Accepted, c.id, via});
            return {};
        case ControlKind::Check:
            if (c.readOnly) return "cannot press " + c.id + ": it is read-only";
            c.on = !c.on;
            if (c.use) {
                if (auto err = c.use.setText(c.on ? c.trueValue : c.falseValue); !err.empty()) {
                    c.on = !c.on;
                    return "cannot store the value of " + c.id + ": " + err;
                }
            }
            w.changed(c.id, Change::Value);
            w.post(Event{EventKind::Accepted, c.id, via});
            return {};
        case ControlKind::Radio: {
            Control* opt = w.findMutable(c.parent);
            if (!opt || opt->kind != ControlKind::Option) return "radio " + c.id + " is not in an option group";
            if (opt->readOnly) return "cannot press " + c.id + ": its option group is read-only";
            if (opt->use) {
                if (auto err = opt->use.setText(c.value); !err.empty())
                    return "cannot store the value of " + c.id + ": " + err;
            }
            int n = 0;
            for (auto& x : w.def_.controls) {
                if (x.kind != ControlKind::Radio || !sameId(x.parent, opt->id)) continue;
                ++n;
                bool on = &x == &c;
                if (x.on != on) {
                    x.on = on;
                    w.changed(x.id, Change::Value);
                }
                if (on) opt->choice = n;
            }
            w.changed(opt->id, Change::Value);
            w.post(Event{EventKind::Accepted, opt->id, via});
            return {};
        }
        default: return "cannot press " + c.id + ": it is not a button, check box, radio or menu item";
    }
}

void Runtime::Impl::moveFocus(Window& w, int step) {
    const auto& cs = w.def_.controls;
    if (cs.empty()) return;
    int n = static_cast<int>(cs.size());
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (sameId(cs[i].id, w.focus())) at = i;
    for (int k = 1; k <= n; ++k) {
        const Control& c = cs[((at + step * k) % n + n) % n];
        if (c.canFocus() && w.enabledNow(c.id) && w.visibleNow(c.id)) {
            w.select(c.id);
            return;
        }
    }
}

void Runtime::Impl::useMnemonic(Window& w, const Control& m, KeyCode k) {
    const auto& cs = w.def_.controls;
    switch (m.kind) {
        case ControlKind::Prompt: {
            // The prompt's key moves to the control after it.
            bool after = false;
            for (const auto& c : cs) {
                if (&c == &m) {
                    after = true;
                    continue;
                }
                if (after && c.canFocus() && w.enabledNow(c.id) && w.visibleNow(c.id)) {
                    if (!sameId(w.focus(), c.id)) w.select(c.id);
                    return;
                }
            }
            return;
        }
        case ControlKind::Tab: {
            int n = 0;
            for (const auto& c : cs) {
                if (c.kind != ControlKind::Tab || !sameId(c.parent, m.parent)) continue;
                ++n;
                if (&c == &m) break;
            }
            rt.chosen(w, m.parent, n);
            return;
        }
        default: {
            // A check box or radio takes the focus; a button is pressed where it is.
            Control& c = w.mutableControl(m.id);
            if (c.kind != ControlKind::Button && !sameId(w.focus(), c.id)) w.select(c.id);
            press(w, c, k);
            return;
        }
    }
}

void Runtime::Impl::handleKey(Window& w, KeyCode k) {
    Control* f = w.findMutable(w.focus());
    if ((f && f->alerted(k)) || w.alerted(k)) {
        w.post(Event{EventKind::AlertKey, f ? f->id : std::string(), k});
        return;
    }
    auto usable = [&](const Control& c) { return w.enabledNow(c.id) && w.visibleNow(c.id); };
    if (const Control* m = w.mnemonic(k)) {
        useMnemonic(w, *m, k);
        return;
    }
    switch (k) {
        case key::Enter: {
            if (f && f->kind == ControlKind::Button && usable(*f)) {
                press(w, *f, k);
                return;
            }
            for (auto& c : w.def_.controls) {
                if (c.kind == ControlKind::Button && c.isDefault && usable(c)) {
                    press(w, c, k);
                    return;
                }
            }
            if (f && f->kind == ControlKind::List) {
                w.post(Event{EventKind::Accepted, f->id, k});
                return;
            }
            moveFocus(w, 1);
            return;
        }
        case key::Esc: w.post(EventKind::CloseWindow); return;
        case key::F1: {
            std::string topic;
            for (const Control* c = f; c && topic.empty(); c = c->parent.empty() ? nullptr : w.find(c->parent))
                topic = c->help;
            if (topic.empty()) topic = w.def().help;
            w.post(Event{EventKind::Help, {}, k, 0, topic});
            return;
        }
        case key::Tab: moveFocus(w, 1); return;
        case key::ShiftTab: moveFocus(w, -1); return;
        case key::MouseLeft2:
            if (f && f->kind == ControlKind::List) w.post(Event{EventKind::Accepted, f->id, k});
            return;
        default: return;
    }
}

bool Runtime::Impl::deliverKey() {
    while (!keys.empty()) {
        BufferedKey bk = keys.front();
        keys.pop_front();
        Window* w = bk.window ? rt.findWindow(bk.window) : rt.activeWindow();
        if (w && rt.acceptsInput(*w)) {
            handleKey(*w, bk.key);
            return true;
        }
    }
    return false;
}

void Runtime::Impl::requireLoop() const {
    if (current)
        throw std::logic_error(
            "input reached the window runtime while a thread runs; a backend queues it until pump() returns");
}

// ---------------------------------------------------------------- message boxes

Button Runtime::Impl::ask(std::string text, std::string title, Icon icon, Buttons buttons, Button def) {
    Thread& t = requireCurrent("a message box");
    if (buttons.empty()) buttons = Button::Ok;
    if (!buttons.has(def)) def = firstButton(buttons);
    if (t.cancel) return def;  // the thread is ending: nobody will answer
    PendingMessage pm;
    pm.box.id = nextMessage++;
    pm.box.thread = t.number;
    pm.box.window = t.windows.empty() ? 0 : t.windows.back();
    pm.box.title = std::move(title);
    pm.box.text = std::move(text);
    pm.box.icon = icon;
    pm.box.buttons = buttons;
    pm.box.defaultButton = def;
    const int id = pm.box.id;
    auto& slot = messages.emplace(id, std::move(pm)).first->second;
    be.showMessage(slot.box);
    inputChanged(t.number);
    Button answer = def;
    for (;;) {
        auto it = messages.find(id);
        if (it->second.answered) {
            answer = it->second.answer;
            break;
        }
        t.state = Thread::State::Waiting;
        t.wait = Thread::Wait::Message;
        t.waitMessage = id;
        bool ok = false;
        try {
            ok = suspend(&t);
        } catch (...) {
            messages.erase(id);
            inputChanged(t.number);
            throw;
        }
        if (!ok) break;
    }
    messages.erase(id);
    inputChanged(t.number);
    return answer;
}

// ---------------------------------------------------------------- Runtime

Runtime::Runtime(Backend& backend) : backend_(backend), impl_(std::make_unique<Impl>(*this, backend)) {}
Runtime::~Runtime() = default;

bool Runtime::pump() {
    Impl& im = *impl_;
    if (im.current) throw std::logic_error("Runtime::pump() called from a cooperative thread");
    if (im.inPump) throw std::logic_error("Runtime::pump() called while pumping");
    struct Guard {
        bool& f;
        ~Guard() { f = false; }
    } guard{im.inPump = true};
    for (Thread* t : im.yielded) {
        t->yielded = false;
        im.ready.push_back(t);
    }
    im.yielded.clear();
    for (;;) {
        fireDue();
        if (im.failure && !im.failureHandled) {
            im.failureHandled = true;
            im.cancelAll(true);
        }
        if (!im.ready.empty()) {
            Thread* t = im.ready.front();
            im.ready.pop_front();
            if (t->state == Thread::State::Ready) im.resume(t);
            continue;
        }
        if (!im.yielded.empty()) return true;
        if (im.deliverKey()) continue;
        if (im.mainEnded && !im.threads.empty()) {
            if (!im.closeDownSent) {
                // The program is ending: every window still open is told to close.
                im.closeDownSent = true;
                std::vector<Window*> open = im.windows;
                for (Window* w : open) w->post(EventKind::CloseDown);
                continue;
            }
            // Threads that still run are ended; one that waits for the answer
            // to a message box is left to the user.
            bool stuck = false;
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

std::optional<std::int64_t> Runtime::nextDeadline() const {
    const Impl& im = *impl_;
    std::optional<std::int64_t> d;
    auto take = [&](std::int64_t t) {
        if (!d || t < *d) d = t;
    };
    for (const auto& [n, t] : im.threads) {
        if (t->state != Thread::State::Waiting) continue;
        if (t->wait == Thread::Wait::Time) take(t->wakeAt);
        if (t->wait == Thread::Wait::Event)
            if (Window* w = findWindow(t->waitWindow); w && w->timer() > 0) take(w->timerDue_);
    }
    return d;
}

void Runtime::fireDue() {
    Impl& im = *impl_;
    const std::int64_t now = backend_.nowMs();
    std::vector<Window*> open = im.windows;
    for (Window* w : open) {
        if (w->timer() > 0 && w->timerDue_ <= now) {
            w->timerDue_ = now + std::int64_t(w->timer()) * 10;
            w->post(EventKind::Timer);
        }
    }
    std::vector<Thread*> due;
    for (auto& [n, t] : im.threads)
        if (t->state == Thread::State::Waiting && t->wait == Thread::Wait::Time && t->wakeAt <= now)
            due.push_back(t.get());
    for (Thread* t : due) im.makeReady(t);
}

bool Runtime::finished() const { return impl_->threads.empty(); }
bool Runtime::failed() const { return impl_->failure != nullptr; }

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

Window* Runtime::activeWindow() const { return impl_->active ? findWindow(impl_->active) : nullptr; }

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

std::vector<const MessageBox*> Runtime::pendingMessages() const {
    std::vector<const MessageBox*> v;
    for (const auto& [id, m] : impl_->messages)
        if (!m.answered) v.push_back(&m.box);
    return v;
}

std::string Runtime::typed(Window& w, std::string_view id, std::string_view text) {
    impl_->requireLoop();
    Impl& im = *impl_;
    Control* c = w.findMutable(id);
    if (!c) return "window '" + w.title() + "' has no control " + std::string(id);
    if (auto why = im.checkInput(w, c, "type into"); !why.empty()) return why;
    if (!c->takesText()) return "cannot type into " + c->id + ": it takes no text";
    if (c->readOnly) return "cannot type into " + c->id + ": it is read-only";
    if (!sameId(w.focus(), c->id)) w.select(c->id);
    std::string t(text);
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
    return im.press(w, *c, 0);
}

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
                c->choice = n;
                if (c->use) c->use.setNum(n);
                w.changed(c->id, Change::Selection);
                w.post(Event{EventKind::NewSelection, c->id, 0, n});
            }
            return {};
        }
        case ControlKind::DropList:
        case ControlKind::Combo: {
            int count = static_cast<int>(c->choices.size());
            if (n < 1 || n > count) return outOfRange(count);
            if (c->readOnly) return "cannot choose in " + c->id + ": it is read-only";
            const std::string& v = c->values.empty() ? c->choices[n - 1] : c->values[n - 1];
            if (c->use) {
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
                    if (auto why = im.checkInput(w, &x, "choose"); !why.empty()) return why;
                    return im.press(w, x, 0);
                }
            }
            return outOfRange(k);
        }
        default: return "cannot choose in " + c->id + ": it is not a list, sheet, drop list, combo or option group";
    }
}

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
    c->mouseColumn = column;
    c->mouseZone = zone;
    if (!sameId(w.focus(), c->id)) w.select(c->id);
    // Off the rows the double click accepts no row: only a window or list
    // that alerts it hears of it.
    if (row == 0 && !c->alerted(key::MouseLeft2) && !w.alerted(key::MouseLeft2)) return {};
    im.handleKey(w, key::MouseLeft2);
    return {};
}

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

std::string Runtime::focused(Window& w, std::string_view id) {
    impl_->requireLoop();
    Impl& im = *impl_;
    Control* c = w.findMutable(id);
    if (!c) return "window '" + w.title() + "' has no control " + std::string(id);
    if (auto why = im.checkInput(w, c, "move to"); !why.empty()) return why;
    if (!c->canFocus()) return "cannot move to " + c->id + ": it takes no focus";
    if (!sameId(w.focus(), c->id)) w.select(c->id);
    return {};
}

void Runtime::keyPressed(Window& w, KeyCode k) {
    impl_->requireLoop();
    impl_->keys.push_back({w.serial(), k});
}

std::string Runtime::closeRequested(Window& w) {
    impl_->requireLoop();
    if (auto why = impl_->checkInput(w, nullptr, "close"); !why.empty()) return why;
    w.post(EventKind::CloseWindow);
    return {};
}

void Runtime::activated(Window& w) {
    if (w.isOpen()) impl_->active = w.serial();
}

void Runtime::geometryChanged(Window& w, Rect r, bool maximized, bool minimized, Rect shown) {
    impl_->requireLoop();
    if (!w.isOpen()) return;
    const Rect old = w.def_.at;
    const Rect oldShown = w.shown();
    const bool moved = old.x != r.x || old.y != r.y;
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
    if (c->kind != ControlKind::List) return "cannot scroll " + c->id + ": it is not a list";
    if (kind < EventKind::ScrollUp || kind > EventKind::ScrollDrag) return "not a scroll event";
    if (kind == EventKind::ScrollDrag) {
        c->scroll = std::clamp(thumb, 0, 100);
        w.changed(c->id, Change::Rows);
    }
    w.post(Event{kind, c->id, 0, kind == EventKind::ScrollDrag ? c->scroll : 0});
    return {};
}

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
    if (it == im.messages.end() || it->second.answered) return "no such message box is waiting";
    PendingMessage& m = it->second;
    if (!m.box.buttons.has(answer))
        return std::string(buttonName(answer)) + " is not one of the buttons of message box '" + m.box.title + "'";
    m.answer = answer;
    m.answered = true;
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
    t->wakeAt = im->be.nowMs() + std::max(ms, 0);
    im->suspend(t);
}

Button Message(std::string_view text, std::string_view title, Icon icon, Buttons buttons, Button defaultButton) {
    auto* im = runtimeImpl();
    if (!im) throw std::logic_error("Message() needs the window runtime (run())");
    return im->ask(barsToLines(text), std::string(title), icon, buttons, defaultButton);
}

void showHelp(const std::string& topic) {
    if (auto* im = runtimeImpl()) im->be.showHelp(topic);
}

void pressKey(KeyCode k) {
    if (auto* im = runtimeImpl()) im->keys.push_back({0, k});
}

bool keyWaiting() {
    auto* im = runtimeImpl();
    return im && !im->keys.empty();
}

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

void run(Backend& backend, Procedure main) {
    if (g_rt) throw std::logic_error("run() is already running");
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
    struct Restore {
        ~Restore() {
            AppErrors().setPresenter({});
            db::setBusyWait({});
            g_rt = nullptr;
        }
    } restore;

    AppErrors().setPresenter([](const MessagePrompt& p) {
        auto* im = runtimeImpl();
        if (!im || !im->current) return p.defaultButton;
        // The error manager's texts are shown as they are ("|" is no line break there).
        return im->ask(p.text, p.title, p.icon, p.buttons, p.defaultButton);
    });
    db::setBusyWait([](int waitedMs) {
        auto* im = runtimeImpl();
        if (!im || !im->current) {
            std::this_thread::sleep_for(std::chrono::milliseconds(waitedMs < 50 ? 2 : 10));
            return;
        }
        // Let the other threads (and the timers they wait for) run; at least
        // a millisecond of real time passes, so that a busy table held by
        // another program is not polled in a tight loop. This runs inside the
        // database engine: it never throws, not even for a thread that is
        // being ended.
        auto began = std::chrono::steady_clock::now();
        im->pauseQuietly(im->current, waitedMs < 50 ? 2 : 10);
        if (std::chrono::steady_clock::now() - began < std::chrono::milliseconds(1))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });

    im.startThread(std::move(main));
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
