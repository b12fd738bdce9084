/*
 * Runs a program without a screen, driven by a list of scripted steps and a virtual clock. Calls
 * on Script append the steps; the runtime's callbacks append each window, message box and help
 * request to seen_, and consumed_ counts those the script has already matched, so they must be
 * expected in the order they appeared. exec alternates between pumping the runtime and performing
 * the step at step_, and moves the clock only when no thread is ready to run. A mismatch throws
 * through fail, and runScript turns it into a text that ends with the last transcript entries.
 */
#include "qm/ui/headless.h"

#include <algorithm>

namespace qm::ui {

namespace {


// Scripts write a line break as "|": "Saved|Continue?" becomes two lines before it is compared
// with a box's text.
std::string lines(std::string s) {
    std::replace(s.begin(), s.end(), '|', '\n');
    return s;
}

// Quotes a text for a message, showing line breaks as "|".
std::string quoted(std::string s) {
    std::replace(s.begin(), s.end(), '\n', '|');
    return "'" + s + "'";
}

// Virtual time the program may still use, after the last step, to finish through its own timers.
constexpr std::int64_t kAfterScriptMs = 60'000;
constexpr std::size_t kTranscriptTail = 12;

}  // namespace

// ---------------------------------------------------------------- Script

namespace {
// What a, b and c hold depends on the kind: Type uses an id and a text, Drag an id, a window title
// and a second id.
Script::Step mk(Script::Step::Kind k, std::string a = {}, std::string b = {}, std::string c = {}) {
    Script::Step s;
    s.kind = k;
    s.a = std::move(a);
    s.b = std::move(b);
    s.c = std::move(c);
    return s;
}
}  // namespace

Script& Script::add(Step s) {
    steps_.push_back(std::move(s));
    return *this;
}

Script& Script::window(std::string title) { return add(mk(Step::Kind::Window, std::move(title))); }
Script& Script::message(std::string title, std::string text, Button answer) {
    Step s = mk(Step::Kind::Message, std::move(title), std::move(text));
    s.button = answer;
    return add(std::move(s));
}
// Also has expect compare the buttons and the default, provided offered is not empty. The
// meanwhile function runs while the box is still unanswered.
Script& Script::message(std::string title, std::string text, Buttons offered, Button byDefault, Button answer,
                        std::function<void()> meanwhile) {
    Step s = mk(Step::Kind::Message, std::move(title), std::move(text));
    s.offered = offered;
    s.byDefault = byDefault;
    s.button = answer;
    s.meanwhile = std::move(meanwhile);
    return add(std::move(s));
}
Script& Script::help(std::string topic) { return add(mk(Step::Kind::Help, std::move(topic))); }
Script& Script::in(std::string title) { return add(mk(Step::Kind::In, std::move(title))); }
// Shares the In kind with in(); the flag makes perform also report the window to the runtime as
// activated.
Script& Script::activate(std::string title) {
    Step s = mk(Step::Kind::In, std::move(title));
    s.flag = true;
    return add(std::move(s));
}
Script& Script::closed() { return add(mk(Step::Kind::Closed)); }
Script& Script::type(std::string id, std::string text) { return add(mk(Step::Kind::Type, std::move(id), std::move(text))); }
Script& Script::press(std::string id) { return add(mk(Step::Kind::Press, std::move(id))); }
Script& Script::key(KeyCode k) {
    Step s = mk(Step::Kind::Key);
    s.keyCode = k;
    return add(std::move(s));
}
Script& Script::choose(std::string id, int n) {
    Step s = mk(Step::Kind::Choose, std::move(id));
    s.n = n;
    return add(std::move(s));
}
Script& Script::doubleClick(std::string id, int row, int column, int zone) {
    Step s = mk(Step::Kind::DoubleClick, std::move(id));
    s.n = row;
    s.column = column;
    s.zone = zone;
    return add(std::move(s));
}
Script& Script::resizeColumn(std::string id, int column, int width) {
    Step s = mk(Step::Kind::ResizeColumn, std::move(id));
    s.column = column;
    s.n = width;
    return add(std::move(s));
}
Script& Script::focus(std::string id) { return add(mk(Step::Kind::Focus, std::move(id))); }
Script& Script::click(std::string id) { return add(mk(Step::Kind::Click, std::move(id))); }
// Names no control, so a stays empty; perform sends the text to whichever control has the focus.
Script& Script::keys(std::string text) { return add(mk(Step::Kind::Keys, {}, std::move(text))); }
Script& Script::scroll(std::string id, EventKind kind, int thumb) {
    Step s = mk(Step::Kind::Scroll, std::move(id));
    s.event = kind;
    s.n = thumb;
    return add(std::move(s));
}
Script& Script::drag(std::string fromId, std::string toWindow, std::string toId, int row) {
    Step s = mk(Step::Kind::Drag, std::move(fromId), std::move(toWindow), std::move(toId));
    s.n = row;
    return add(std::move(s));
}
Script& Script::close() { return add(mk(Step::Kind::Close)); }
// The flag already carries maximized, so minimized travels in n as 1 or 0.
Script& Script::move(Rect r, bool maximized, bool minimized, Rect shown) {
    Step s = mk(Step::Kind::Move);
    s.rect = r;
    s.shown = shown;
    s.flag = maximized;
    s.n = minimized ? 1 : 0;
    return add(std::move(s));
}
Script& Script::wait(int ms) {
    Step s = mk(Step::Kind::Wait);
    s.n = ms;
    return add(std::move(s));
}
Script& Script::check(std::function<void(Window&)> fn) {
    Step s = mk(Step::Kind::Check);
    s.fn = std::move(fn);
    return add(std::move(s));
}

// Serves both the transcript and the failure messages, so each step kind needs a wording here.
std::string describe(const Script::Step& s) {
    using K = Script::Step::Kind;
    switch (s.kind) {
        case K::Window: return "window '" + s.a + "'";
        case K::Message: return "message box '" + s.a + "' answered " + buttonName(s.button);
        case K::Help: return "help topic '" + s.a + "'";
        case K::In: return (s.flag ? "activate window '" : "in window '") + s.a + "'";
        case K::Closed: return "the window closes";
        case K::Type: return "type '" + s.b + "' into " + s.a;
        case K::Press: return "press " + s.a;
        case K::Key: return "key " + keyName(s.keyCode);
        case K::Choose: return "choose " + std::to_string(s.n) + " in " + s.a;
        case K::DoubleClick:
            if (s.zone == zone::RightBorder)
                return "double-click the right border of column " + std::to_string(s.column) + " of " + s.a;
            return "double-click row " + std::to_string(s.n) + " of " + s.a;
        case K::ResizeColumn:
            return "drag column " + std::to_string(s.column) + " of " + s.a + " to width " + std::to_string(s.n);
        case K::Focus: return "move to " + s.a;
        case K::Click: return "click into " + s.a;
        case K::Keys: return "type '" + s.b + "'";
        case K::Scroll: return std::string("scroll ") + s.a + " (" + eventName(s.event) + ")";
        case K::Drag: return "drag " + s.a + " to " + s.c;
        case K::Close: return "close the window";
        case K::Move: return "move the window";
        case K::Wait: return "wait " + std::to_string(s.n) + " ms";
        case K::Check: return "check the window";
    }
    return "?";
}

// ---------------------------------------------------------------- HeadlessBackend

HeadlessBackend::HeadlessBackend(Script script) : script_(std::move(script)) {}

// Records the serial rather than a pointer: the window may be gone by the time a step looks it up,
// and findWindow then gives null.
void HeadlessBackend::openWindow(Window& w) {
    seen_.push_back({Seen::Kind::Window, w.serial(), w.title(), {}, w.thread()});
    transcript_.push_back("thread " + std::to_string(w.thread()) + " opened window '" + w.title() + "'");
}

void HeadlessBackend::closeWindow(Window& w) { transcript_.push_back("window '" + w.title() + "' closed"); }

void HeadlessBackend::activateWindow(Window& w) { transcript_.push_back("window '" + w.title() + "' to the front"); }

void HeadlessBackend::showMessage(const MessageBox& box) {
    seen_.push_back({Seen::Kind::Message, box.id, box.title, box.text, box.thread});
    transcript_.push_back("thread " + std::to_string(box.thread) + " shows message box '" + box.title + "' " +
                          quoted(box.text));
}

// Nothing waits for an answer to a help request, so its id and thread are simply 0.
void HeadlessBackend::showHelp(const std::string& topic) {
    seen_.push_back({Seen::Kind::Help, 0, topic, {}, 0});
    transcript_.push_back("help topic '" + topic + "' asked for");
}

// A fixed estimate in place of real measuring: a height of 95 gives (95 - 10) / 10 = 8 rows, a
// height of 15 is raised from 0 to 1, and a list without a height counts as 10 rows.
int HeadlessBackend::visibleRows(const Window&, const Control& list) {
    if (list.at.h <= 0) return 10;
    return std::max(1, (list.at.h - 10) / 10);
}

// Counts 4 units for each byte whatever the font, so "Total" is 20 wide and layouts come out the
// same on every machine.
int HeadlessBackend::textWidth(const Window&, const Font&, std::string_view text) {
    return static_cast<int>(text.size()) * 4;
}

int HeadlessBackend::columnWidthFor(const Window& w, const Control& list, int column, std::string_view text,
                                    bool heading) {
    return w.columnWidthFor(list, column, textWidth(w, list.font, text), heading);
}

// Never returns, and callers rely on that to go on without a check. The step number counts from 1;
// once the steps are used up the reason stands alone.
void HeadlessBackend::fail(const std::string& why) {
    const auto& steps = script_.steps();
    std::string msg = why;
    if (step_ < steps.size())
        msg = "script step " + std::to_string(step_ + 1) + " (" + describe(steps[step_]) + "): " + why;
    throw ScriptFailure(msg);
}

// The maximum keeps the clock from running backwards when a deadline already lies in the past.
// Timers are fired only after the clock has moved, so that they are due.
void HeadlessBackend::advanceTo(std::int64_t t) {
    clock_ = std::max(clock_, t);
    rt_->fireDue();
}

namespace {
// "Yes, No (default No)": a box's buttons as a script's failure names them.
std::string buttonsText(Buttons offered, Button byDefault) {
    std::string out;
    for (Button b : {Button::Ok, Button::Yes, Button::No, Button::Cancel, Button::Retry, Button::Abort, Button::Ignore})
        if (offered.has(b)) out += (out.empty() ? "" : ", ") + std::string(buttonName(b));
    return out + " (default " + buttonName(byDefault) + ")";
}
// The kind is Seen::Kind cast to int, so the order of that enum must stay in step with these
// cases.
std::string seenText(const std::string& title, const std::string& text, int kind) {
    switch (kind) {
        case 0: return "'" + title + "' opened";
        case 1: return "message box '" + title + "' appeared saying " + quoted(text);
        default: return "help topic '" + title + "' was asked for";
    }
}
}  // namespace

// Gives the most recently entered window that is still open. Serials of closed windows may remain
// on the stack and are skipped, so when a dialog closes the script falls back to the window
// entered before it.
Window* HeadlessBackend::current() {
    for (auto it = currentStack_.rbegin(); it != currentStack_.rend(); ++it)
        if (Window* w = rt_->findWindow(*it)) return w;
    return nullptr;
}

// Matches a step against the oldest item not yet consumed. If there is none it returns NotYet and
// leaves the reason in waitingFor_ for exec; an item of another kind or title fails at once, since
// waiting cannot change it.
HeadlessBackend::Outcome HeadlessBackend::expect(const Script::Step& s) {
    using K = Script::Step::Kind;
    const char* what = s.kind == K::Window ? "window" : s.kind == K::Message ? "message box" : "help topic";
    if (consumed_ >= seen_.size()) {
        waitingFor_ = std::string("expected ") + what + " '" + s.a + "' but " +
                      (s.kind == K::Window ? "no window opened" : s.kind == K::Message ? "no message box appeared"
                                                                                      : "no help was asked for");
        return Outcome::NotYet;
    }
    const Seen& x = seen_[consumed_];
    const std::string happened = seenText(x.title, x.text, static_cast<int>(x.kind));
    switch (s.kind) {
        case K::Window:
            if (x.kind != Seen::Kind::Window || x.title != s.a) fail("expected window '" + s.a + "' but " + happened);
            ++consumed_;
            currentStack_.push_back(x.id);
            return Outcome::Done;
        case K::Message: {
            if (x.kind != Seen::Kind::Message || x.title != s.a)
                fail("expected message box '" + s.a + "' but " + happened);
            if (x.text != lines(s.b))
                fail("expected message box '" + s.a + "' saying " + quoted(lines(s.b)) + " but it says " +
                     quoted(x.text));
            if (!s.offered.empty()) {
                // Seen does not hold the buttons, so they are read from the runtime's own box,
                // which must still be pending.
                const MessageBox* box = nullptr;
                for (const MessageBox* m : rt_->pendingMessages())
                    if (m->id == x.id) box = m;
                if (!box) fail("message box '" + s.a + "' is no longer waiting");
                if (box->buttons != s.offered || box->defaultButton != s.byDefault)
                    fail("expected message box '" + s.a + "' with the buttons " + buttonsText(s.offered, s.byDefault) +
                         " but it has " + buttonsText(box->buttons, box->defaultButton));
            }
            // This has to come before the answer, so that the function finds the box still open.
            if (s.meanwhile) s.meanwhile();
            if (auto err = rt_->answered(x.id, s.button); !err.empty()) fail(err);
            ++consumed_;
            return Outcome::Done;
        }
        default:
            if (x.kind != Seen::Kind::Help || x.title != s.a) fail("expected help topic '" + s.a + "' but " + happened);
            ++consumed_;
            return Outcome::Done;
    }
}

// Called again with the same step until it returns Done, so a step that takes several rounds must
// keep its state in members. Progress means that time has moved and the program should run before
// the next try.
HeadlessBackend::Outcome HeadlessBackend::perform(const Script::Step& s, bool busy) {
    using K = Script::Step::Kind;
    waitingFor_.clear();
    if (s.kind == K::Window || s.kind == K::Message || s.kind == K::Help) return expect(s);

    // Anything the program showed must have been expected before the script acts.
    if (consumed_ < seen_.size()) {
        const Seen& x = seen_[consumed_];
        fail(seenText(x.title, x.text, static_cast<int>(x.kind)) + ", which the script did not expect");
    }

    if (s.kind == K::Wait) {
        // The end is fixed on the first call only. From a clock of 1000, a wait of 500 sets 1500;
        // a timer due at 1200 moves the clock there and returns Progress, and later calls still
        // aim for 1500. The -1 set at the end readies it for the next wait.
        if (waitUntil_ < 0) waitUntil_ = clock_ + s.n;
        // Threads that are ready run before time moves, as they may set timers that fall within
        // the wait.
        if (busy) return Outcome::NotYet;
        if (auto d = rt_->nextDeadline(); d && *d <= waitUntil_) {
            advanceTo(*d);
            return Outcome::Progress;
        }
        clock_ = std::max(clock_, waitUntil_);
        waitUntil_ = -1;
        rt_->fireDue();
        return Outcome::Done;
    }

    // Checks the top of the stack itself, not current(), which would skip the closed window this
    // step is waiting for. Only this step takes an entry off the stack.
    if (s.kind == K::Closed) {
        if (currentStack_.empty()) fail("no window has been expected yet");
        Window* w = rt_->findWindow(currentStack_.back());
        if (w) {
            waitingFor_ = "window '" + w->title() + "' is still open";
            return Outcome::NotYet;
        }
        currentStack_.pop_back();
        return Outcome::Done;
    }

    if (s.kind == K::In) {
        std::vector<Window*> open = rt_->windows();
        // Searches from the end of the runtime's list, so of several windows with the same title
        // the last one is taken.
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if ((*it)->title() == s.a) {
                currentStack_.push_back((*it)->serial());
                if (s.flag) rt_->activated(**it);  // the user clicked it
                return Outcome::Done;
            }
        }
        fail("no window '" + s.a + "' is open");
    }

    Window* w = current();
    if (!w)
        fail(rt_->finished()        ? "the program has ended"
             : currentStack_.empty() ? "no window has been expected yet"
                                     : "every expected window has closed");
    // The input functions report a refusal as a text and success as an empty one; this turns a
    // refusal into a script failure naming the window.
    auto refuse = [&](const std::string& err) {
        if (!err.empty()) fail(err + " (in window '" + w->title() + "')");
    };
    switch (s.kind) {
        case K::Type: refuse(rt_->typed(*w, s.a, s.b)); break;
        case K::Press: refuse(rt_->pressed(*w, s.a)); break;
        case K::Key:
            // No refusal is taken from keyPressed, so whether the window accepts input is asked
            // beforehand.
            if (!rt_->acceptsInput(*w)) refuse("window '" + w->title() + "' takes no input now");
            rt_->keyPressed(*w, s.keyCode);
            break;
        case K::Choose: refuse(rt_->chosen(*w, s.a, s.n)); break;
        case K::DoubleClick: refuse(rt_->doubleClicked(*w, s.a, s.n, s.column, s.zone)); break;
        case K::ResizeColumn: refuse(rt_->columnResized(*w, s.a, s.column, s.n)); break;
        case K::Focus: refuse(rt_->focused(*w, s.a)); break;
        case K::Click: refuse(rt_->focused(*w, s.a, FocusBy::Mouse)); break;
        // Since typed is given the control's whole text, the result of typing is worked out here:
        // with "  12" shown, the keys "5" give "125", or just "5" when the text stands selected.
        case K::Keys: {
            const Control* c = w->find(w->focus());
            if (!c || !c->takesText()) fail("the focus of window '" + w->title() + "' takes no text");
            // The caret stands after the text as shown (a number without its padding).
            std::string shown = c->screen;
            // For a text of blanks only, the search finds nothing and the minimum falls back to
            // the full size, so all of it goes; the next line then erases from npos + 1, which is
            // 0.
            shown.erase(0, std::min(shown.find_first_not_of(' '), shown.size()));
            shown.erase(shown.find_last_not_of(' ') + 1);
            refuse(rt_->typed(*w, c->id, w->focusSelected() ? s.b : shown + s.b));
            break;
        }
        case K::Scroll: refuse(rt_->scrolled(*w, s.a, s.event, s.n)); break;
        case K::Drag: {
            // An empty window title means a drag within the same window; otherwise the last open
            // window with that title is the target.
            Window* to = w;
            if (!s.b.empty()) {
                to = nullptr;
                for (Window* x : rt_->windows())
                    if (x->title() == s.b) to = x;
                if (!to) fail("no window '" + s.b + "' is open");
            }
            refuse(rt_->dragged(*w, s.a, *to, s.c, s.n));
            break;
        }
        case K::Close: refuse(rt_->closeRequested(*w)); break;
        case K::Move: rt_->geometryChanged(*w, s.rect, s.flag, s.n != 0, s.shown); break;
        case K::Check: s.fn(*w); break;
        default: break;
    }
    return Outcome::Done;
}

// Each round pumps the threads, then tries the current step, and only if that cannot go on jumps
// the clock to the next deadline. No real time is spent waiting, so a box that appears after a
// long timer is reached at once.
void HeadlessBackend::exec(Runtime& rt) {
    using K = Script::Step::Kind;
    rt_ = &rt;
    const auto& steps = script_.steps();
    std::int64_t scriptEnded = -1;
    bool pumpFirst = true;
    for (;;) {
        const bool busy = pumpFirst ? rt.pump() : false;
        pumpFirst = true;
        if (rt.failed()) return;
        // Read after the pump but acted on only after the step has had its try, so a step
        // expecting the last window to close still passes in the round in which the program ends.
        const bool ended = rt.finished();
        if (step_ < steps.size()) {
            const Script::Step& s = steps[step_];
            const Outcome o = perform(s, busy);
            if (o == Outcome::Done) {
                transcript_.push_back("step " + std::to_string(step_ + 1) + ": " + describe(s));
                ++step_;
                // Steps that only look change nothing in the program: the
                // next one follows at once.
                pumpFirst = !(s.kind == K::Window || s.kind == K::Help || s.kind == K::In || s.kind == K::Closed ||
                              s.kind == K::Check);
                continue;
            }
            if (ended) fail((waitingFor_.empty() ? std::string() : waitingFor_ + "; ") + "the program has ended");
            // The clock must not jump while a thread can still run, or timers would overtake work
            // that is already due.
            if (o == Outcome::Progress || busy) continue;
            if (auto d = rt.nextDeadline()) {
                advanceTo(*d);
                continue;
            }
            // No thread is ready and no timer is pending, so the awaited event can no longer come
            // about.
            fail(waitingFor_ + "; " + rt.describeWaiting());
        }
        // With the steps used up, a window, box or help request that no step matched is a failure,
        // even if the program has ended.
        if (consumed_ < seen_.size()) {
            const Seen& x = seen_[consumed_];
            fail(seenText(x.title, x.text, static_cast<int>(x.kind)) + ", which the script did not expect");
        }
        if (ended) return;
        if (busy) continue;
        // Set once, in the first idle round after the last step, so the allowance does not slide
        // along with the clock. If that was at 5000, a deadline of 65000 is still run and one of
        // 65001 is not.
        if (scriptEnded < 0) scriptEnded = clock_;
        if (auto d = rt.nextDeadline(); d && *d - scriptEnded <= kAfterScriptMs) {
            advanceTo(*d);
            continue;
        }
        fail("the script has ended but the program still runs: " + rt.describeWaiting());
    }
}

// Returns an empty string on success, otherwise the reason followed by the last events. The
// backend is created outside the try block so that its transcript is still there after an
// exception.
std::string runScript(Script script, Procedure main) {
    HeadlessBackend be(std::move(script));
    std::string failure;
    try {
        run(be, std::move(main));
        return {};
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "the program threw an exception that is not a std::exception";
    }
    const auto& t = be.transcript();
    failure += "\n  last events:";
    // The sizes are compared before subtracting because they are unsigned: 30 entries start at 18,
    // while 5 entries start at 0 instead of wrapping round.
    for (std::size_t i = t.size() > kTranscriptTail ? t.size() - kTranscriptTail : 0; i < t.size(); ++i)
        failure += "\n    " + t[i];
    return failure;
}

}  // namespace qm::ui
