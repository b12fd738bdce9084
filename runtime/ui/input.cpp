// The windows of a run and the input that reaches them: registration, focus,
// keys, mnemonics and the buttons a key or a click presses.
#include "qm/ui/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "qm/ui/toolbar.h"
#include "runtime_impl.h"

namespace qm::ui {

// ---------------------------------------------------------------- windows

void Runtime::Impl::registerWindow(Window& w) {
    // The window the user worked in called this one: it comes back to the
    // front when this one closes.
    w.opener_ = rt.findWindow(active) ? active : 0;
    // A modal window takes the input of its thread's earlier windows from
    // now on: a press already on its way to one of them (the click on a
    // button that left an entry, whose check opened this window) is lost
    // with the rest of that click, and does not act once this one closes.
    if (w.def().modal)
        if (Thread* t = thread(w.thread()))
            for (int serial : t->windows)
                if (Window* earlier = rt.findWindow(serial))
                    std::erase_if(earlier->queue_, [earlier](const Event& e) {
                        const Control* c = e.kind == EventKind::Accepted ? earlier->find(e.control) : nullptr;
                        return c && c->kind == ControlKind::Button;
                    });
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

// A button that leaves its window (Exit, Cancel, Close) runs whatever its
// entries hold; an Exit that stores the window's record is not one.
bool leavesWindow(const Control& c) {
    if (c.completes) return false;
    for (const char* id : {"?CANCEL", "?CANCELBUTTON", "?CLOSE", "?EXIT"})
        if (sameId(c.id, id)) return true;
    std::string t;
    for (char ch : c.text)
        if (ch != '&' && ch != ' ') t += char(std::tolower(static_cast<unsigned char>(ch)));
    return t == "exit" || t == "cancel" || t == "close";
}

void Runtime::Impl::leaveUnchecked(Window& w) {
    // What the entries hold is kept (the variables have it) but the entry
    // being left is neither checked nor looked up: leaving only asks.
    std::erase_if(w.queue_, [&](const Event& e) {
        if (e.kind != EventKind::Accepted && e.kind != EventKind::Rejected) return false;
        const Control* c = w.find(e.control);
        return c && c->takesText();
    });
}

bool Runtime::Impl::leavesBy(const Window& w, KeyCode k) const {
    const Control* f = w.find(w.focus());
    if ((f && f->alerted(k)) || w.alerted(k)) return false;
    if (k == key::Esc) return w.def().escCloses;
    const std::vector<const Control*> ms = w.mnemonics(k);
    return ms.size() == 1 && ms.front()->kind == ControlKind::Button && leavesWindow(*ms.front());
}

Control* Runtime::Impl::refusedEntry(Window& w) {
    for (auto& x : w.def_.controls)
        if (x.rejected && x.takesText() && w.enabledNow(x.id) && w.visibleNow(x.id)) return &x;
    return nullptr;
}

namespace {
bool refusalOnItsWay(const std::deque<Event>& queue, const Control& entry) {
    return std::any_of(queue.begin(), queue.end(), [&](const Event& e) {
        return e.kind == EventKind::Rejected && sameId(e.control, entry.id);
    });
}
}  // namespace

bool Runtime::Impl::refuseOverEntry(Window& w, const Control& button) {
    if (button.kind != ControlKind::Button || leavesWindow(button)) return false;
    Control* bad = refusedEntry(w);
    if (!bad) return false;
    // The button does not run: the focus goes back to the entry, which says
    // again why its text is refused (unless that is on its way already).
    if (!sameId(w.focus(), bad->id)) w.select(bad->id);
    if (!refusalOnItsWay(w.queue_, *bad)) w.post(Event{EventKind::Rejected, bad->id, 0, 0, bad->rejectedWhy});
    return true;
}

bool Runtime::Impl::refuseLeaving(Window& w, const Control& to, FocusBy by) {
    if (by == FocusBy::Mouse && to.kind == ControlKind::Button && leavesWindow(to)) return false;
    Control* bad = refusedEntry(w);
    if (!bad || bad == &to || refusalOnItsWay(w.queue_, *bad)) return false;
    // Left again as it was refused: the focus goes back to it at once, and
    // it says why again.
    w.setFocusQuiet(bad->id);
    w.post(Event{EventKind::Rejected, bad->id, 0, 0, bad->rejectedWhy});
    return true;
}

bool Runtime::Impl::refuseTabChange(Window& w) {
    Control* bad = refusedEntry(w);
    if (!bad) return false;
    if (!sameId(w.focus(), bad->id)) w.setFocusQuiet(bad->id);
    if (!refusalOnItsWay(w.queue_, *bad)) w.post(Event{EventKind::Rejected, bad->id, 0, 0, bad->rejectedWhy});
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

void Runtime::Impl::moveFocus(Window& w, int step, bool intoPage) {
    const auto& cs = w.def_.controls;
    if (cs.empty()) return;
    int n = static_cast<int>(cs.size());
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (sameId(cs[i].id, w.focus())) at = i;
    for (int k = 1; k <= n; ++k) {
        const Control& c = cs[((at + step * k) % n + n) % n];
        if (!c.id.empty() && w.tabStop(c.id) && !(intoPage && c.kind == ControlKind::Sheet)) {
            w.select(c.id);
            return;
        }
    }
}

void Runtime::Impl::moveChoice(Window& w, const Control& from, KeyCode k) {
    const int step = k == key::Up || k == key::Left ? -1 : 1;
    // The arrow keys in an option group choose the radio they move to.
    std::vector<Control*> radios;
    int at = -1;
    for (auto& c : w.def_.controls) {
        if (c.kind != ControlKind::Radio || !sameId(c.parent, from.parent)) continue;
        if (&c == &from) at = static_cast<int>(radios.size());
        if (&c == &from || (w.enabledNow(c.id) && w.visibleNow(c.id))) radios.push_back(&c);
    }
    const int n = static_cast<int>(radios.size());
    if (at < 0 || n < 2) return;
    Control& to = *radios[static_cast<std::size_t>(((at + step) % n + n) % n)];
    w.select(to.id);
    press(w, to, k);
}

namespace {

// Where a prompt's key leads: the first control after it that can take the
// focus now, or once the tab of a prompt on a tab not chosen is; nullptr
// when none.
const Control* afterPrompt(const Window& w, const Control& m) {
    const bool behind = w.behindTab(m.id);
    bool after = false;
    for (const auto& c : w.controls()) {
        if (&c == &m) {
            after = true;
            continue;
        }
        if (after && c.canFocus() && c.kind != ControlKind::Sheet && w.enabledNow(c.id) &&
            (w.visibleNow(c.id) || (behind && w.behindTab(c.id))))
            return &c;
    }
    return nullptr;
}

}  // namespace

void Runtime::Impl::useMnemonic(Window& w, const Control& m, KeyCode k) {
    switch (m.kind) {
        case ControlKind::Prompt:
            // The prompt's key moves to the control after it.
            if (const Control* c = afterPrompt(w, m); c && !sameId(w.focus(), c->id)) w.select(c->id);
            return;
        case ControlKind::Tab: rt.chosen(w, m.parent, w.tabNumber(m)); return;
        default: {
            // A check box or radio takes the focus; a button is pressed where
            // it is, its tab brought forward first.
            Control& c = w.mutableControl(m.id);
            if ((c.kind != ControlKind::Button || w.behindTab(c.id)) && !sameId(w.focus(), c.id)) w.select(c.id);
            press(w, c, k);
            return;
        }
    }
}

void Runtime::Impl::shareMnemonic(Window& w, const std::vector<const Control*>& sharing) {
    // As a desktop dialog does with a letter two controls share: each press
    // moves on to the next of them after the focus, in the window's order (a
    // prompt's to the control after it, a tab is chosen), and none acts.
    auto reach = [&](const Control& m) { return m.kind == ControlKind::Prompt ? afterPrompt(w, m) : &m; };
    const auto& cs = w.controls();
    auto place = [&](const Control* c) { return c ? static_cast<std::ptrdiff_t>(c - cs.data()) : -1; };
    std::ptrdiff_t at = place(w.find(w.focus()));
    // On a tab strip whose chosen tab has the letter, that tab counts as the focus.
    for (const Control* m : sharing)
        if (m->kind == ControlKind::Tab && sameId(w.focus(), m->parent) && w.control(m->parent).choice == w.tabNumber(*m))
            at = place(m);
    const Control* next = nullptr;
    for (const Control* m : sharing)
        if (place(reach(*m)) > at) {
            next = m;
            break;
        }
    const Control& m = next ? *next : *sharing.front();
    if (m.kind == ControlKind::Tab) {
        rt.chosen(w, m.parent, w.tabNumber(m));
    } else if (const Control* to = reach(m); to && !sameId(w.focus(), to->id)) {
        w.select(to->id);
    }
}

int Runtime::Impl::turnTab(Window& w, KeyCode k) {
    int step = 0;
    if (k == (key::Ctrl | key::Tab) || k == (key::Ctrl | key::PgDn)) step = 1;
    if (k == (key::Ctrl | key::ShiftTab) || k == (key::Ctrl | key::PgUp)) step = -1;
    if (step == 0) return 0;
    // The sheet around the focus (or whose strip has it), else the first one shown.
    const Control* sheet = nullptr;
    for (const Control* c = w.find(w.focus()); c && !sheet; c = c->parent.empty() ? nullptr : w.find(c->parent))
        if (c->kind == ControlKind::Sheet) sheet = c;
    for (const auto& c : w.controls())
        if (!sheet && c.kind == ControlKind::Sheet && w.enabledNow(c.id) && w.visibleNow(c.id)) sheet = &c;
    if (!sheet || !w.enabledNow(sheet->id) || !w.visibleNow(sheet->id)) return step;
    std::vector<int> usable;
    int at = -1;
    for (const auto& c : w.controls()) {
        if (c.kind != ControlKind::Tab || !sameId(c.parent, sheet->id)) continue;
        const int n = w.tabNumber(c);
        if (n == sheet->choice) at = static_cast<int>(usable.size());
        if (n == sheet->choice || (!c.hidden && !c.disabled)) usable.push_back(n);
    }
    const int count = static_cast<int>(usable.size());
    if (count < 2 || at < 0) return step;
    // From the strip the focus stays on it; from a page it goes to the first
    // Tab stop of the page shown.
    const bool onStrip = sameId(w.focus(), sheet->id);
    const std::string sheetId = sheet->id;
    const int before = sheet->choice;
    const std::string was = w.focus();
    if (!onStrip) w.setFocusQuiet(sheetId);
    rt.chosen(w, sheetId, usable[static_cast<std::size_t>(((at + step) % count + count) % count)]);
    if (onStrip) return step;
    if (w.control(sheetId).choice != before)
        moveFocus(w, 1, true);
    else if (sameId(w.focus(), sheetId))
        w.setFocusQuiet(was);
    return step;
}

void Runtime::Impl::handleKey(Window& w, KeyCode k) {
    Control* f = w.findMutable(w.focus());
    if ((f && f->alerted(k)) || w.alerted(k)) {
        w.post(Event{EventKind::AlertKey, f ? f->id : std::string(), k});
        return;
    }
    auto usable = [&](const Control& c) { return w.enabledNow(c.id) && w.visibleNow(c.id); };
    if (const std::vector<const Control*> ms = w.mnemonics(k); ms.size() == 1) {
        useMnemonic(w, *ms.front(), k);
        return;
    } else if (!ms.empty()) {
        shareMnemonic(w, ms);
        return;
    }
    if (turnTab(w, k) != 0) return;
    if (k == key::LookUp && f) {
        // The look-up key presses the look-up or calendar button of the entry.
        for (auto& c : w.def_.controls)
            if (sameId(c.lookupFor, f->id) && usable(c)) {
                press(w, c, k);
                return;
            }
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
        case key::Esc:
            if (w.def().escCloses) w.post(EventKind::CloseWindow);
            return;
        case key::F1: {
            std::string topic;
            for (const Control* c = f; c && topic.empty(); c = c->parent.empty() ? nullptr : w.find(c->parent))
                topic = c->help;
            if (topic.empty()) topic = w.def().help;
            w.post(Event{EventKind::Help, {}, k, 0, topic});
            return;
        }
        case key::Up:
        case key::Down:
        case key::Left:
        case key::Right:
            if (f && f->kind == ControlKind::Radio) moveChoice(w, *f, k);
            return;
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

}  // namespace qm::ui
