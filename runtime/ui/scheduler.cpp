// The cooperative threads: starting them, switching between them, each with
// its own exception state, and ending them.
#include "qm/ui/runtime.h"

#include <cxxabi.h>

#include <boost/context/protected_fixedsize_stack.hpp>
#include <cstring>
#include <stdexcept>

#include "qm/fw/threadtables.h"
#include "runtime_impl.h"

namespace qm::ui {

namespace ctx = boost::context;

namespace {
// Exchanges the live exception state with the one in `other`. Since it is a plain swap, resume
// calls it twice with the same thread's state: the first call parks the scheduler's words in
// t->eh, the second puts them back and keeps the thread's.
void swapEh(EhState& other) {
    static_assert(sizeof(EhState) >= sizeof(void*) + sizeof(unsigned int));
    void* g = abi::__cxa_get_globals();
    EhState here;
    std::memcpy(&here, g, sizeof(EhState));
    std::memcpy(g, &other, sizeof(EhState));
    other = here;
}

}  // namespace

// ---------------------------------------------------------------- ThreadContext

ThreadContext::ThreadContext() : tables_(std::make_unique<fw::ThreadTables>()) {}
ThreadContext::~ThreadContext() = default;

// ---------------------------------------------------------------- threads

Runtime::Impl::~Impl() {
    // Threads still alive here refused to end; destroying their fibers
    // unwinds their stacks.
    windows.clear();
    // Each fiber destroyed while suspended gets a forced_unwind thrown into it, which body passes
    // on, so neither the end hook nor the clean-up after it runs for that thread.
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

// Only queues the thread: the procedure first runs when the scheduler resumes the fiber. The raw
// pointer stays good inside the lambda because the map owns the Thread through a unique_ptr.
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
                                // Returning the scheduler's fiber ends this one and switches back
                                // into resume.
                                return std::move(raw->caller);
                            });
    threads.emplace(raw->number, std::move(t));
    makeReady(raw);
    return raw->number;
}

// Runs on the thread's own fiber. A thread cancelled before its first turn skips the procedure and
// both hooks but still goes through the clean-up below.
void Runtime::Impl::body(Thread* t) {
    std::exception_ptr err;
    if (!t->cancel) {
        try {
            if (onStart) onStart(t->number);
            t->proc();
        } catch (const ThreadCancelled&) {
        } catch (const ctx::detail::forced_unwind&) {
            // Boost ends a suspended fiber with this exception; if the catch-all below swallowed
            // it, the stack could not be unwound.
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
    // Walks a copy, newest first, so serials 3, 5, 8 close as 8, 5, 3 even if closing changes
    // t->windows. A serial no longer found is skipped.
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        if (Window* w = rt.findWindow(*it)) w->close();
    try {
        AppErrors().procedureNames().forgetThread();
        // The current pointer still refers to this thread's tables, so it is cleared before they
        // are destroyed.
        fw::setCurrentTables(nullptr);
        t->ctx.tables_.reset();
        t->ctx.locals_.clear();
    } catch (...) {
        if (!err) err = std::current_exception();
    }
    // Only the first failure of the run is kept, and within a thread the procedure's comes before
    // the end hook's.
    if (err && !failure) failure = err;
    t->tableWait = false;
    t->state = Thread::State::Done;
}

void Runtime::Impl::resume(Thread* t) {
    fw::ThreadTables* outer = fw::currentTables();
    fw::setCurrentTables(t->ctx.tables_.get());
    swapEh(t->eh);
    current = t;
    t->state = Thread::State::Running;
    // Comes back when the thread suspends, pauses or ends; the fiber returned is where it goes on
    // next time.
    t->fiber = std::move(t->fiber).resume();
    current = nullptr;
    swapEh(t->eh);
    fw::setCurrentTables(outer);
    if (t->state == Thread::State::Done) {
        const int n = t->number;
        // Destroys *t, which is why the number was copied first. Number 1 is the first thread
        // started, and its end marks the end of the main one.
        threads.erase(n);  // the fiber has ended; its stack is gone
        if (n == 1) mainEnded = true;
    }
    showPointer();
}

void Runtime::Impl::showPointer() {
    bool busy = waitCursorAsked;
    for (const auto& [n, t] : threads) busy = busy || t->tableWait;
    if (busy == pointerBusy) return;
    pointerBusy = busy;
    be.showWaitCursor(busy);
}

// The caller sets state and wait before calling; this only switches away and checks for
// cancellation on return. A thread already cancelled does not switch at all.
bool Runtime::Impl::suspend(Thread* t) {
    t->tableWait = false;
    if (!t->cancel) t->caller = std::move(t->caller).resume();
    if (t->cancel) {
        t->state = Thread::State::Running;
        t->wait = Thread::Wait::None;
        // A second exception leaving a destructor during unwinding would terminate the program.
        // The count belongs to this thread alone, thanks to swapEh.
        if (std::uncaught_exceptions() == 0) throw ThreadCancelled{};
        return false;
    }
    return true;
}

void Runtime::Impl::pauseQuietly(Thread* t, int ms) {
    if (t->cancel) {
        // A cancelled thread takes no timed wait; it goes to the yielded list, so it still lets
        // others run. tableWait is left as it is, unlike in suspend.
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
    // A yielded thread is also Ready but stands in the other list, so it must pass this test to be
    // moved into the queue.
    if (t->state == Thread::State::Ready && !t->yielded) return;
    if (t->yielded) {
        yielded.erase(std::remove(yielded.begin(), yielded.end(), t), yielded.end());
        t->yielded = false;
    }
    t->state = Thread::State::Ready;
    t->wait = Thread::Wait::None;
    if (std::find(ready.begin(), ready.end(), t) == ready.end()) ready.push_back(t);
    // Inside the pump or a running thread the scheduler is already active; otherwise the backend
    // has to be woken to notice the new entry.
    if (!inPump && !current) be.wake();
}

void Runtime::Impl::cancelAll(bool askingToo) {
    for (auto& [n, t] : threads) {
        if (t->state == Thread::State::Done) continue;
        if (!askingToo && t->state == Thread::State::Waiting && t->wait == Thread::Wait::Message) continue;
        t->cancel = true;
        // The running thread only gets the flag and meets it at its next suspend.
        if (t->state != Thread::State::Running) makeReady(t.get());
    }
}

void Runtime::Impl::shutdown() {
    if (threads.empty()) return;
    cancelAll(true);
    for (int i = 0; i < 1000 && !threads.empty(); ++i) {
        // Cancelling again also reaches threads started since the last round. The loop is bounded,
        // so a thread that never ends is left to the destructor.
        if (!rt.pump() && !threads.empty()) cancelAll(true);
    }
}

}  // namespace qm::ui
