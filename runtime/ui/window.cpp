/*
 * Builds control declarations and runs the windows made from them: it finds controls by id, moves
 * values between bound variables and screen text, tracks the focus and queues events. Opening ties
 * a window to the current cooperative thread, and only that thread may take its events. Setters
 * change the definition, and changed passes news of a control to the backend while the window is
 * open. Typed text enters through acceptText, which stores it or keeps it as refused, and
 * showValue brings variables back to the screen. Controls name their container by id, and
 * visibility and enabling follow that chain.
 */
#include "qm/ui/window.h"

#include <algorithm>
#include <stdexcept>

#include "qm/fixedstring.h"
#include "qm/textcheck.h"
#include "qm/ui/runtime.h"
#include "runtime_impl.h"

namespace qm::ui {

// ---------------------------------------------------------------- Control

const Picture* Control::pic() const {
    if (picture.empty()) return nullptr;
    // The parsed picture is cached beside the text it came from and is rebuilt when the two
    // differ, so code may assign picture directly. An invalid picture throws here. The returned
    // pointer refers to the cache and is good until the next rebuild.
    if (!pic_ || picText_ != picture) {
        pic_.emplace(picture);
        picText_ = picture;
    }
    return &*pic_;
}

// A DropList is left out although it has screen text: that text is picked from its choices, not
// typed.
bool Control::takesText() const {
    return kind == ControlKind::Entry || kind == ControlKind::Text || kind == ControlKind::Spin ||
           kind == ControlKind::Combo;
}

// The focus is remembered as an id, so a control without one cannot take it.
bool Control::canFocus() const {
    switch (kind) {
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::List:
        case ControlKind::DropList:
        case ControlKind::Combo:
        case ControlKind::Spin:
        case ControlKind::Button:
        case ControlKind::Sheet:  // its tab strip
            return !id.empty();
        case ControlKind::Image: return focusable && !id.empty();
        default: return false;
    }
}

bool Control::alerted(KeyCode k) const { return std::find(alerts.begin(), alerts.end(), k) != alerts.end(); }

// ---------------------------------------------------------------- builders

namespace {
Control make(std::string id, ControlKind kind, Rect at) {
    Control c;
    c.id = std::move(id);
    c.kind = kind;
    c.at = at;
    return c;
}
}  // namespace

Control prompt(std::string id, std::string text, Rect at) {
    Control c = make(std::move(id), ControlKind::Prompt, at);
    c.text = std::move(text);
    return c;
}
Control entry(std::string id, std::string picture, Rect at, Var use) {
    Control c = make(std::move(id), ControlKind::Entry, at);
    c.picture = std::move(picture);
    c.use = use;
    return c;
}
Control textBox(std::string id, Rect at, Var use) {
    Control c = make(std::move(id), ControlKind::Text, at);
    c.use = use;
    return c;
}
Control display(std::string id, std::string picture, Rect at, Var use) {
    Control c = make(std::move(id), ControlKind::Display, at);
    c.picture = std::move(picture);
    c.use = use;
    return c;
}
// The box shows as checked when the bound variable equals trueValue; a variable with some other
// value shows as unchecked, even if that value is not falseValue.
Control check(std::string id, std::string text, Rect at, Var use, std::string trueValue, std::string falseValue) {
    Control c = make(std::move(id), ControlKind::Check, at);
    c.text = std::move(text);
    c.use = use;
    c.trueValue = std::move(trueValue);
    c.falseValue = std::move(falseValue);
    return c;
}
// The radios of the group are separate controls that name this id as their parent. The variable is
// bound here, and showValue turns on the radio whose value equals it.
Control option(std::string id, std::string text, Rect at, Var use) {
    Control c = make(std::move(id), ControlKind::Option, at);
    c.text = std::move(text);
    c.use = use;
    return c;
}
Control radio(std::string id, std::string text, Rect at, std::string value, std::string option) {
    Control c = make(std::move(id), ControlKind::Radio, at);
    c.text = std::move(text);
    c.value = std::move(value);
    c.parent = std::move(option);
    return c;
}
Control list(std::string id, Rect at, std::vector<ListColumn> columns) {
    Control c = make(std::move(id), ControlKind::List, at);
    c.columns = std::move(columns);
    return c;
}
// When values is empty the chosen text itself is stored in the variable. Otherwise values runs
// parallel to choices and must have an entry for each of them, since both are indexed by the same
// position.
Control dropList(std::string id, Rect at, Var use, std::vector<std::string> choices, std::vector<std::string> values) {
    Control c = make(std::move(id), ControlKind::DropList, at);
    c.use = use;
    c.choices = std::move(choices);
    c.values = std::move(values);
    return c;
}
Control combo(std::string id, std::string picture, Rect at, Var use, std::vector<std::string> choices) {
    Control c = make(std::move(id), ControlKind::Combo, at);
    c.picture = std::move(picture);
    c.use = use;
    c.choices = std::move(choices);
    return c;
}
Control spin(std::string id, std::string picture, Rect at, Var use, int low, int high, int step, int rangePlaces) {
    Control c = make(std::move(id), ControlKind::Spin, at);
    c.picture = std::move(picture);
    c.use = use;
    c.low = low;
    c.high = high;
    c.step = step;
    c.rangePlaces = rangePlaces;
    return c;
}
Control button(std::string id, std::string text, Rect at) {
    Control c = make(std::move(id), ControlKind::Button, at);
    c.text = std::move(text);
    return c;
}
Control sheet(std::string id, Rect at, Var use) {
    Control c = make(std::move(id), ControlKind::Sheet, at);
    c.use = use;
    return c;
}
// A tab is known to its sheet by its position among that sheet's tabs, so the order of declaration
// decides its number.
Control tab(std::string id, std::string text, std::string sheet) {
    Control c = make(std::move(id), ControlKind::Tab, {});
    c.text = std::move(text);
    c.parent = std::move(sheet);
    return c;
}
Control group(std::string id, std::string text, Rect at) {
    Control c = make(std::move(id), ControlKind::Group, at);
    c.text = std::move(text);
    return c;
}
Control panel(std::string id, Rect at) { return make(std::move(id), ControlKind::Panel, at); }
Control box(std::string id, Rect at) { return make(std::move(id), ControlKind::Box, at); }
Control image(std::string id, std::string file, Rect at) {
    Control c = make(std::move(id), ControlKind::Image, at);
    c.image = std::move(file);
    return c;
}
Control region(std::string id, Rect at) { return make(std::move(id), ControlKind::Region, at); }
// The range starts as 0 to 0; setScrollBar gives the real one once the extent is known.
Control scrollBar(std::string id, Rect at) {
    Control c = make(std::move(id), ControlKind::ScrollBar, at);
    c.low = c.high = 0;
    return c;
}
// low must not exceed high, because later values are clamped between them.
Control progress(std::string id, Rect at, int low, int high) {
    Control c = make(std::move(id), ControlKind::Progress, at);
    c.low = low;
    c.high = high;
    return c;
}
Control menu(std::string id, std::string text, std::string parent) {
    Control c = make(std::move(id), ControlKind::Menu, {});
    c.text = std::move(text);
    c.parent = std::move(parent);
    return c;
}
Control item(std::string id, std::string text, std::string menu) {
    Control c = make(std::move(id), ControlKind::Item, {});
    c.text = std::move(text);
    c.parent = std::move(menu);
    return c;
}
Control separator(std::string menu) {
    Control c = make({}, ControlKind::Separator, {});
    c.parent = std::move(menu);
    return c;
}
Control toolbar(std::string id, Rect at) { return make(std::move(id), ControlKind::Toolbar, at); }

// ---------------------------------------------------------------- mnemonics

CaptionMark captionMark(std::string_view caption) {
    // A single & marks the next character as the key and && stands for a literal &: "&Save &&
    // Exit" shows as "Save & Exit" with the key at position 0. The first mark counts; later single
    // ones, and one at the very end, are dropped.
    CaptionMark m;
    m.shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            m.shown += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            m.shown += '&';
            ++i;
        } else if (i + 1 < caption.size() && m.key == std::string::npos) {
            // The next character exists and is not another &, so the next turn appends it at this
            // position and key is a valid index into shown.
            m.key = m.shown.size();
        }
    }
    return m;
}

namespace {

// Folds letters to upper case, the form mnemonics compares with; a marked character that is
// neither a letter nor a digit gives 0 and so no key.
char keyLetter(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : 0;
}

// The letter or digit a caption marks as its key; 0 when none.
char mnemonicOf(std::string_view text) {
    const CaptionMark m = captionMark(text);
    return m.key == std::string::npos ? 0 : keyLetter(m.shown[m.key]);
}

}  // namespace

// Works on a copy, so the caller's definition keeps its bindings while the returned one refers to
// no program variables.
WindowDef unbound(WindowDef def) {
    for (Control& c : def.controls) c.use = Var();
    return def;
}

namespace {

// Unnamed controls are passed over, so an empty id finds nothing. The result points into the
// definition and is lost if its control list is reallocated.
const Control* findIn(const WindowDef& d, std::string_view id) {
    for (const Control& c : d.controls)
        if (!c.id.empty() && sameId(c.id, id)) return &c;
    return nullptr;
}

// The tab a control shows on ("" = every tab, or a window with none).
std::string_view tabOf(const WindowDef& d, const Control& c) {
    // The walk starts at the control itself and moves outward, so with nested sheets the innermost
    // tab is returned, and a tab is its own answer.
    for (const Control* p = &c; p; p = p->parent.empty() ? nullptr : findIn(d, p->parent))
        if (p->kind == ControlKind::Tab) return p->id;
    return {};
}

// A control a value is typed or chosen into.
bool takesValue(const Control& c) {
    switch (c.kind) {
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::Spin:
        case ControlKind::Combo:
        case ControlKind::DropList:
        case ControlKind::List:
        case ControlKind::Check:
        case ControlKind::Option:
        case ControlKind::Radio: return true;
        default: return false;
    }
}

// Whether two boxes share a row: the middle of either stands within the other's height.
bool sameRow(const Rect& a, const Rect& b) {
    // Coordinates are doubled so that a middle needs no division. A box at y 10 with height 10
    // spans 20 to 40 doubled; one at y 12 with height 8 has its doubled middle at 32, so the two
    // share a row.
    auto within = [](const Rect& r, int y2) { return y2 >= 2 * r.y && y2 <= 2 * (r.y + r.h); };
    return within(a, 2 * b.y + b.h) || within(b, 2 * a.y + a.h);
}

// Drops the key mark, trailing colons and spaces, then leading spaces: " &Name: " becomes "Name".
// A caption of nothing but spaces and colons gives an empty name.
std::string captionName(const std::string& text) {
    std::string t = captionMark(text).shown;
    while (!t.empty() && (t.back() == ' ' || t.back() == ':')) t.pop_back();
    const std::size_t start = t.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : t.substr(start);
}

}  // namespace

// Finds the label that names a control. For "?CITY" a prompt called "?CITY:PROMPT" is tried first,
// then "?PROMPT:CITY", and after those the layout decides: the nearest prompt to the left on the
// same row. The result is empty when the control is unknown or no prompt can be tied to it.
std::string promptOf(const WindowDef& d, std::string_view id) {
    const Control* c = findIn(d, id);
    if (!c) return {};
    const std::string_view bare = std::string_view(c->id).substr(c->id.starts_with('?') ? 1 : 0);
    for (const std::string& name : {std::string(c->id) + ":PROMPT", "?PROMPT:" + std::string(bare)})
        if (const Control* named = findIn(d, name); named && named->kind == ControlKind::Prompt)
            return captionName(named->text);
    const std::string_view tab = tabOf(d, *c);
    // Two controls can be seen together when they are on the same tab or when one of them is on no
    // tab, so a prompt on another tab at the same place does not count.
    auto showsWith = [&](const Control& x) {
        const std::string_view t = tabOf(d, x);
        return t.empty() || tab.empty() || sameId(t, tab);
    };
    // Left of the control on its row: the right edge of `x` no further right
    // than the control's middle.
    auto leftOnRow = [&](const Control& x) {
        // Both sides are doubled to avoid rounding. For a control at x 50 with width 40 the limit
        // is 140, so a prompt may end at x 70 at the furthest.
        return &x != c && sameRow(x.at, c->at) && x.at.x < c->at.x && 2 * (x.at.x + x.at.w) <= 2 * c->at.x + c->at.w &&
               showsWith(x);
    };
    const Control* best = nullptr;
    // The prompt that starts furthest right wins; of two starting at the same place the one
    // declared first is kept.
    for (const Control& p : d.controls)
        if (p.kind == ControlKind::Prompt && leftOnRow(p) && (!best || p.at.x > best->at.x)) best = &p;
    if (!best) return {};
    // A value control between the prompt and this one claims the prompt. With a prompt at x 10 of
    // width 40, an entry at x 55 lies past the prompt's middle at 30, so a control further right
    // on the row gets no name from it.
    for (const Control& x : d.controls)
        if (takesValue(x) && leftOnRow(x) && x.at.x >= best->at.x + best->at.w / 2) return {};
    return captionName(best->text);
}

// ---------------------------------------------------------------- Window

Window::Window(WindowDef def) : def_(std::move(def)) {
    const auto& cs = def_.controls;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        // Empty ids may repeat, as separators are built without one.
        if (cs[i].id.empty()) continue;
        for (std::size_t j = i + 1; j < cs.size(); ++j)
            if (sameId(cs[i].id, cs[j].id))
                throw std::invalid_argument("window '" + def_.title + "' declares control " + cs[i].id + " twice");
        // The lookup searches the whole definition, so a control may be declared before its
        // container.
        if (!cs[i].parent.empty() && !find(cs[i].parent))
            throw std::invalid_argument("control " + cs[i].id + " of window '" + def_.title + "' is in " +
                                        cs[i].parent + ", which the window does not declare");
        cs[i].pic();  // an invalid picture is a declaration error: report it now
    }
    status_.resize(def_.statusZones.size());
}

Window::~Window() {
    try {
        // An exception leaving a destructor would end the program, so whatever closing throws is
        // dropped here. For a window already closed the call does nothing.
        close();
    } catch (...) {
    }
}

// Returns null for an unknown id, for callers that can go on without the control; control throws
// instead.
const Control* Window::find(std::string_view id) const { return id.empty() ? nullptr : findIn(def_, id); }

// The cast is valid because def_ is not const in a window reached through a non-const call, and it
// keeps the lookup in one place.
Control* Window::findMutable(std::string_view id) { return const_cast<Control*>(find(id)); }

const Control& Window::control(std::string_view id) const {
    const Control* c = find(id);
    if (!c) throw std::out_of_range("window '" + def_.title + "' has no control " + std::string(id));
    return *c;
}

Control& Window::mutableControl(std::string_view id) { return const_cast<Control&>(control(id)); }

// Leaves quietly when the window is closed, there is no runtime or the id is unknown, so setters
// can also prepare a window before it opens. A control without an id is never reported.
void Window::changed(std::string_view id, Change how) {
    if (!open_) return;
    auto* im = runtimeImpl();
    if (!im) return;
    const Control* c = find(id);
    if (!c) return;
    // What the program puts into the control as it takes the focus stands
    // selected, however the focus came.
    if (how == Change::Value && arriving_ && c->takesText() && sameId(c->id, focus_)) focusSelected_ = true;
    im->be.controlChanged(*this, *c, how);
}

bool Window::tabStop(std::string_view id) const {
    const Control* c = find(id);
    if (!c || !usableNow(*c) || !c->lookupFor.empty()) return false;
    // Read-only text can still hold the focus through select, but Tab passes over it.
    if (c->takesText() && c->readOnly) return false;
    if (c->kind != ControlKind::Radio) return true;
    // One stop for the group: its chosen radio, else its first usable one.
    const Control* first = nullptr;
    for (const auto& x : def_.controls) {
        // A chosen radio that cannot be used now is skipped, so the group keeps a stop at its
        // first usable radio.
        if (x.kind != ControlKind::Radio || !sameId(x.parent, c->parent) || !usableNow(x)) continue;
        if (x.on) return &x == c;
        if (!first) first = &x;
    }
    return first == c;
}

std::string Window::firstFocus() const {
    // The first Tab stop but a tab strip; else the first control that can
    // take the focus.
    for (const auto& c : def_.controls)
        if (!c.id.empty() && c.kind != ControlKind::Sheet && tabStop(c.id)) return c.id;
    // This pass also accepts what the first one left out, such as a sheet or read-only text. If
    // nothing qualifies the result is empty, and open then posts no Selected event.
    for (const auto& c : def_.controls)
        if (usableNow(c)) return c.id;
    return {};
}

void Window::open() {
    auto* im = runtimeImpl();
    if (!im || !im->current) throw std::logic_error("window '" + def_.title + "' must be opened on a cooperative thread");
    if (open_) return;
    // Flags left from an earlier run are cleared before the value is shown; a control still marked
    // as rejected would keep its old screen text instead of showing its variable.
    for (auto& c : def_.controls) {
        c.rejected = false;
        c.error = false;
        c.filled = false;
        showValue(c);
        // This has to follow showValue, which loads the choice from the bound variable: a variable
        // holding 0 is corrected to 1 here.
        if (c.kind == ControlKind::Sheet && c.choice < 1) {  // a sheet opens on its first tab
            c.choice = 1;
            if (c.use) c.use.setNum(1);
        }
    }
    // Each opening gets a fresh serial, by which a waiting thread names the window it waits for.
    serial_ = im->nextSerial++;
    thread_ = im->current->number;
    // Set before the events below are queued, because post drops events for a window that is not
    // open.
    open_ = true;
    queue_.clear();
    // The timer counts hundredths of a second and the clock milliseconds: a timer of 50 falls due
    // 500 ms from now.
    if (def_.timer > 0) timerDue_ = im->be.nowMs() + std::int64_t(def_.timer) * 10;
    focus_ = firstFocus();
    // The first focus is a keyboard reach: its text stands selected.
    focusSelected_ = arriving_ = true;
    im->registerWindow(*this);
    im->be.openWindow(*this);
    im->inputChanged(thread_);
    // The order of these events is the order the program sees: the opening, then the first control
    // reached, and last a request to close if the program is already ending.
    post(EventKind::OpenWindow);
    if (!focus_.empty()) post(Event{EventKind::Selected, focus_});
    if (im->ending) post(EventKind::CloseDown);
}

void Window::close() {
    if (!open_) return;
    // Cleared first, so that a call back into the window during the steps below, such as post,
    // changed or another close, does nothing.
    open_ = false;
    queue_.clear();
    if (auto* im = runtimeImpl()) {
        const int t = thread_;
        Window* next = im->unregisterWindow(*this);
        // Where the user works in another program meanwhile (this window's
        // time ran out, its thread ended it), the next window is the active
        // one of this program, but stays where it is: brought in front, it
        // would cover the window the user works in and take the keyboard
        // from it. Asked before this window goes, which may take the focus
        // with it.
        const bool elsewhere = next && im->be.userElsewhere();
        // Recorded while the serial and opener are still set; both are reset at the end of this
        // method.
        if (opener_) im->closedOpeners[serial_] = opener_;
        im->forgetCallers();
        im->be.closeWindow(*this);
        im->inputChanged(t);
        // The next window is brought forward after this one has gone from the backend, and left
        // where it is if the user is elsewhere.
        if (next && !elsewhere) im->be.activateWindow(*next);
    }
    serial_ = 0;
    thread_ = 0;
    opener_ = 0;
}

void Window::setTitle(std::string title) {
    def_.title = std::move(title);
    // A closed window just keeps the new value in its definition, which the backend receives with
    // the window when it opens.
    if (auto* im = runtimeImpl(); im && open_) im->be.windowChanged(*this, WindowChange::Title);
}

void Window::setWallpaper(std::string file, bool tiled) {
    def_.wallpaper = std::move(file);
    def_.tiled = tiled;
    if (auto* im = runtimeImpl(); im && open_) im->be.windowChanged(*this, WindowChange::Wallpaper);
}

void Window::setIcon(std::string file) {
    def_.icon = std::move(file);
    if (auto* im = runtimeImpl(); im && open_) im->be.windowChanged(*this, WindowChange::Icon);
}

void Window::setGeometry(Rect r) {
    def_.at = r;
    if (auto* im = runtimeImpl(); im && open_) im->be.windowChanged(*this, WindowChange::Geometry);
}

void Window::setMaximized(bool on) {
    maximized_ = on;
    // Maximizing ends the minimized state, so the two are not set together by this call; turning
    // it off leaves the minimized state as it was.
    if (on) minimized_ = false;
    if (auto* im = runtimeImpl(); im && open_) im->be.windowChanged(*this, WindowChange::Geometry);
}

void Window::setTimer(int hundredths) {
    // A negative interval counts as 0, which schedules nothing. A positive one restarts the count
    // from now, whatever was left of the old interval.
    def_.timer = std::max(hundredths, 0);
    if (auto* im = runtimeImpl(); im && open_ && def_.timer > 0)
        timerDue_ = im->be.nowMs() + std::int64_t(def_.timer) * 10;
}

void Window::setStatus(int zone, std::string text) {
    if (zone < 0) throw std::out_of_range("status zone " + std::to_string(zone));
    // Zones are numbered from 0 and added when needed: setting zone 3 of a window with two zones
    // makes four, with zone 2 empty.
    if (static_cast<std::size_t>(zone) >= status_.size()) status_.resize(zone + 1);
    status_[zone] = std::move(text);
    if (auto* im = runtimeImpl(); im && open_) im->be.windowChanged(*this, WindowChange::Status);
}

std::string Window::status(int zone) const {
    return zone >= 0 && static_cast<std::size_t>(zone) < status_.size() ? status_[zone] : std::string();
}

void Window::alert(KeyCode k) {
    // Each key is listed once, so alerting it again changes nothing.
    if (!alerted(k)) def_.alerts.push_back(k);
}

bool Window::alerted(KeyCode k) const {
    return std::find(def_.alerts.begin(), def_.alerts.end(), k) != def_.alerts.end();
}

// Changes the caption. The typed text of an entry is its screen text, which is set from its
// variable or by the user.
void Window::setText(std::string_view id, std::string text) {
    modify(id, Change::Text, [&](Control& c) { c.text = std::move(text); });
}
void Window::setEnabled(std::string_view id, bool on) {
    modify(id, Change::State, [&](Control& c) { c.disabled = !on; });
}
void Window::setHidden(std::string_view id, bool on) {
    modify(id, Change::State, [&](Control& c) { c.hidden = on; });
}
void Window::setReadOnly(std::string_view id, bool on) {
    modify(id, Change::State, [&](Control& c) { c.readOnly = on; });
}
void Window::setDefault(std::string_view id) {
    // An unknown id throws here, before the loop could take the default mark from the button that
    // has it.
    mutableControl(id);  // must exist
    for (auto& c : def_.controls) {
        bool d = sameId(c.id, id);
        // Controls whose mark already fits are skipped, so at most the old and new default are
        // reported, given that ids are unique.
        if (c.isDefault != d) {
            c.isDefault = d;
            changed(c.id, Change::State);
        }
    }
}
void Window::setPicture(std::string_view id, std::string picture) {
    Control& c = mutableControl(id);
    Picture check(picture);  // throws for an invalid picture before anything changes
    (void)check;
    c.picture = std::move(picture);
    // Text the old picture refused is given up here, so that showValue can format the bound
    // variable with the new picture.
    c.rejected = false;
    showValue(c);
    changed(id, Change::Style);
    changed(id, Change::Value);
}
void Window::setColors(std::string_view id, Colors colors) {
    modify(id, Change::Style, [&](Control& c) { c.colors = colors; });
}
void Window::setImage(std::string_view id, std::string file) {
    modify(id, Change::Style, [&](Control& c) { c.image = std::move(file); });
}
void Window::setProgress(std::string_view id, int64_t value) {
    modify(id, Change::Value, [&](Control& c) { c.progress = std::clamp<int64_t>(value, c.low, c.high); });
}
// The bar reuses the step field for the page and the progress field for the position. high is
// raised to at least low, which the clamp needs: a range of 5 to 2 becomes 5 to 5 and puts the
// position at 5.
void Window::setScrollBar(std::string_view id, int low, int high, int page, int64_t at) {
    modify(id, Change::Rows, [&](Control& c) {
        c.low = low;
        c.high = std::max(low, high);
        c.step = std::max(1, page);
        c.progress = std::clamp<int64_t>(at, c.low, c.high);
    });
}
void Window::setRows(std::string_view id, std::vector<ListRow> rows) {
    modify(id, Change::Rows, [&](Control& c) {
        c.rows = std::move(rows);
        // The selection keeps its number unless the list became shorter: row 10 of a list now
        // holding 4 rows becomes row 4, and an empty list gives 0, meaning no selection.
        if (c.choice > static_cast<int>(c.rows.size())) c.choice = static_cast<int>(c.rows.size());
    });
}
void Window::setColumns(std::string_view id, std::vector<ListColumn> columns) {
    modify(id, Change::Rows, [&](Control& c) { c.columns = std::move(columns); });
}
// Choices count from 1, and 0 or less means none. A sheet stores the number in its variable; a
// drop list or combo stores the matching value and shows the matching choice. Unlike showTab, this
// posts no NewSelection event.
void Window::setChoice(std::string_view id, int n) {
    modify(id, Change::Selection, [&](Control& c) {
        c.choice = std::max(n, 0);
        if (c.kind == ControlKind::Sheet && c.use) c.use.setNum(c.choice);
        if ((c.kind == ControlKind::DropList || c.kind == ControlKind::Combo) && c.choice > 0 &&
            c.choice <= static_cast<int>(c.choices.size())) {
            // The variable gets the value and the screen gets the choice text, which differ when
            // separate values were declared.
            if (c.use) c.use.setText(c.values.empty() ? c.choices[c.choice - 1] : c.values[c.choice - 1]);
            c.screen = c.choices[c.choice - 1];
        }
    });
}
void Window::setScroll(std::string_view id, int thumb) {
    modify(id, Change::Rows, [&](Control& c) { c.scroll = std::clamp(thumb, 0, 100); });
}
void Window::setChoices(std::string_view id, std::vector<std::string> choices, std::vector<std::string> values) {
    Control& c = mutableControl(id);
    c.choices = std::move(choices);
    c.values = std::move(values);
    // The old position may now stand for another choice, so the selection is looked up again from
    // the variable.
    showValue(c);
    changed(id, Change::Rows);
    changed(id, Change::Value);
}
void Window::bind(std::string_view id, Var v) {
    Control& c = mutableControl(id);
    c.use = v;
    // Refused text belonged to the old binding; unless the mark is cleared, showValue would keep
    // it on the screen instead of the new variable's value.
    c.rejected = false;
    showValue(c);
    changed(id, Change::Value);
}

void Window::setError(std::string_view id, bool on) {
    // An unknown id throws here, and setting the state the control already has causes no redraw.
    if (control(id).error == on) return;
    modify(id, Change::Style, [&](Control& c) { c.error = on; });
}

// Columns count from 1, so a list with three of them takes 1 to 3. The setters below call this for
// its check alone, so that their index n - 1 is valid.
const ListColumn& Window::column(std::string_view id, int n) const {
    const Control& c = control(id);
    if (n < 1 || n > static_cast<int>(c.columns.size()))
        throw std::out_of_range("control " + c.id + " of window '" + def_.title + "' has no column " +
                                std::to_string(n));
    return c.columns[static_cast<std::size_t>(n - 1)];
}

void Window::setColumnWidth(std::string_view id, int n, int width) {
    column(id, n);  // must exist
    modify(id, Change::Rows,
           [&](Control& c) { c.columns[static_cast<std::size_t>(n - 1)].width = std::max(width, 0); });
}

void Window::setColumnResizable(std::string_view id, int n, bool on) {
    column(id, n);
    modify(id, Change::Rows, [&](Control& c) { c.columns[static_cast<std::size_t>(n - 1)].resizable = on; });
}

std::string Window::text(std::string_view id) const {
    const Control& c = control(id);
    switch (c.kind) {
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::Spin:
        case ControlKind::Combo:
        case ControlKind::DropList: return c.screen;
        // A display bound to a variable gives the formatted value; without one it gives its
        // caption.
        case ControlKind::Display: return c.use ? c.screen : c.text;
        default: return c.text;
    }
}

bool Window::enabledNow(std::string_view id) const {
    // Disabling a container disables what is inside it, at whatever depth, without changing the
    // state of the inner controls.
    for (const Control* c = find(id); c; c = c->parent.empty() ? nullptr : find(c->parent))
        if (c->disabled) return false;
    // For an unknown id the loop does not run, and the answer is false rather than enabled.
    return find(id) != nullptr;
}

// Where several controls share a key, the one declared first wins.
const Control* Window::mnemonic(KeyCode k) const {
    const std::vector<const Control*> all = mnemonics(k);
    return all.empty() ? nullptr : all.front();
}

std::vector<const Control*> Window::mnemonics(KeyCode k) const {
    std::vector<const Control*> found, behind;
    // The bits above the low byte must be exactly Alt, so a key that adds another modifier matches
    // nothing.
    if ((k & ~0xff) != key::Alt) return found;
    const char want = static_cast<char>(key::base(k));
    if (!((want >= 'A' && want <= 'Z') || (want >= '0' && want <= '9'))) return found;
    for (const auto& c : def_.controls) {
        switch (c.kind) {
            case ControlKind::Button:
            case ControlKind::Check:
            case ControlKind::Radio:
            case ControlKind::Prompt:
                if (c.id.empty() || !enabledNow(c.id)) continue;
                if (!visibleNow(c.id)) {
                    // A match behind a tab that is not chosen is kept apart. It is used at the end
                    // if nothing on show has the key, so a visible control wins over one the user
                    // cannot see.
                    if (behindTab(c.id) && mnemonicOf(c.text) == want) behind.push_back(&c);
                    continue;
                }
                break;
            case ControlKind::Tab:
                // A tab is usable while its sheet is, whichever tab is chosen.
                if (c.id.empty() || c.hidden || c.disabled || !visibleNow(c.parent) || !enabledNow(c.parent))
                    continue;
                break;
            default: continue;
        }
        if (mnemonicOf(c.text) == want) found.push_back(&c);
    }
    return found.empty() ? behind : found;
}

bool Window::visibleNow(std::string_view id) const { return shows(find(id), false); }

// True when choosing other tabs is all it would take to show the control. One that is hidden
// itself, or sits in a hidden container, is not behind a tab, and neither is an unknown id.
bool Window::behindTab(std::string_view id) const {
    const Control* c = find(id);
    return !shows(c, false) && shows(c, true);
}

// Numbers the tabs of one sheet from 1 in order of declaration. Hidden tabs are counted too, so
// hiding one does not renumber the others. The comparison is by address: a copy of a tab gives 0.
int Window::tabNumber(const Control& tab) const {
    int n = 0;
    for (const auto& x : def_.controls) {
        if (x.kind != ControlKind::Tab || !sameId(x.parent, tab.parent)) continue;
        ++n;
        if (&x == &tab) return n;
    }
    return 0;
}

// Whether the control shows, its containers shown; with `anyTab` as though
// each tab around it were the one chosen (a tab hidden itself shows never).
bool Window::shows(const Control* c, bool anyTab) const {
    if (!c) return false;
    // The check goes outward through all containers, so with nested sheets both the inner and the
    // outer tab have to be the chosen ones. Parents must not lead back to the control, or the walk
    // would not end.
    for (; c; c = c->parent.empty() ? nullptr : find(c->parent)) {
        if (c->hidden) return false;
        if (c->kind == ControlKind::Tab) {
            const Control* s = find(c->parent);
            if (!s || (!anyTab && s->choice != tabNumber(*c))) return false;
        }
    }
    return true;
}

bool Window::showTab(const Control& tab) {
    Control* s = findMutable(tab.parent);
    const int n = tabNumber(tab);
    // Returns false when the tab already shows, so choosing it again neither writes the variable
    // nor posts an event.
    if (!s || n == 0 || s->choice == n) return false;
    s->choice = n;
    if (s->use) s->use.setNum(n);
    changed(s->id, Change::Selection);
    // A change to another tab still on its way is overtaken by this one.
    std::erase_if(queue_, [&](const Event& e) { return e.kind == EventKind::NewSelection && sameId(e.control, s->id); });
    post(Event{EventKind::NewSelection, s->id, 0, n});
    return true;
}

// Shows the bound variable of one control (entries keep text the picture refused).
void Window::showValue(Control& c) {
    switch (c.kind) {
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::Display:
        case ControlKind::Spin:
            if (c.use && !c.rejected) c.screen = c.use.format(c.pic());
            break;
        case ControlKind::Combo:
        case ControlKind::DropList: {
            if (!c.use || c.rejected) break;
            // The choice is worked out anew from the variable; the first equal value wins, and 0
            // remains when none matches.
            c.choice = 0;
            for (std::size_t i = 0; i < c.choices.size(); ++i) {
                const std::string& v = c.values.empty() ? c.choices[i] : c.values[i];
                if (c.use.equals(v)) {
                    c.choice = static_cast<int>(i) + 1;
                    break;
                }
            }
            // With no match a drop list shows blank, while a combo shows the variable itself,
            // since its text need not be one of the choices.
            if (c.kind == ControlKind::DropList)
                c.screen = c.choice ? c.choices[c.choice - 1] : std::string();
            else
                c.screen = c.use.format(c.pic());
            break;
        }
        case ControlKind::Check:
            if (c.use) c.on = c.use.equals(c.trueValue);
            break;
        case ControlKind::Option: {
            int n = 0;
            c.choice = 0;
            for (auto& x : def_.controls) {
                if (x.kind != ControlKind::Radio || !sameId(x.parent, c.id)) continue;
                ++n;
                if (c.use) {
                    // The test on choice lets just the first matching radio turn on: with values
                    // A, B, A and a variable holding A, the first is on, the third is off and
                    // choice is 1.
                    x.on = c.use.equals(x.value) && c.choice == 0;
                    if (x.on) c.choice = n;
                } else if (x.on) {
                    c.choice = n;
                }
            }
            break;
        }
        case ControlKind::Sheet:
            if (c.use) c.choice = static_cast<int>(c.use.num());
            break;
        case ControlKind::Progress:
            // A variable outside the declared range shows as the nearest end; the variable itself
            // is not changed.
            if (c.use) c.progress = std::clamp<int64_t>(c.use.num(), c.low, c.high);
            break;
        default: break;
    }
}

void Window::display() {
    for (auto& c : def_.controls) display(c.id);
}

void Window::display(std::string_view id) {
    if (id.empty()) return;
    Control& c = mutableControl(id);
    // What the control showed before is kept for comparison below, so that an unchanged control
    // sends no notice and is not redrawn for nothing.
    const std::string screen = c.screen;
    const bool on = c.on;
    const int choice = c.choice;
    const int64_t prog = c.progress;
    // Text the picture refused stays on show, and keeps the window's buttons
    // from running, until the user corrects it or the program gives the
    // variable another value.
    if (c.rejected && (!c.use || c.use.format(c.pic()) == c.rejectedOver)) return;
    c.rejected = false;
    showValue(c);
    if (c.kind == ControlKind::Option) {
        // The radios are controls of their own, so a notice for the group would not refresh them;
        // each one is reported here.
        for (auto& x : def_.controls)
            if (x.kind == ControlKind::Radio && sameId(x.parent, c.id)) changed(x.id, Change::Value);
    }
    // Marks text that came from the program; continueTyping takes the mark off again when the text
    // is the user's.
    if (c.screen != screen && c.takesText()) c.filled = true;
    if (c.screen != screen || c.on != on || c.choice != choice || c.progress != prog)
        changed(id, c.kind == ControlKind::Sheet ? Change::Selection : Change::Value);
}

void Window::update() {
    for (auto& c : def_.controls)
        if (!c.id.empty()) update(c.id);
}

void Window::update(std::string_view id) {
    Control& c = mutableControl(id);
    // Refused text is not written, so the variable keeps the last value it accepted.
    if (c.takesText() && c.use && !c.rejected) c.use.assign(c.screen, c.pic());
}

// Takes text typed into a control. An empty result means it was accepted and is shown in the
// picture's form; otherwise the message is returned, and the control keeps the text as typed,
// marked as rejected, with the reason beside it.
std::string Window::acceptText(Control& c, std::string_view text) {
    std::string err;
    std::string held;
    // A memo takes no more than its field holds; a line no character that
    // would hide or turn its text around.
    if (c.kind == ControlKind::Text && c.maxChars > 0 && charCount(text) > size_t(c.maxChars)) {
        // text becomes a view of held, so held is declared outside this block and must live to the
        // end of the method.
        held = cutToWidth(text, size_t(c.maxChars));
        text = held;
    }
    // This test runs before the variable is touched. The message quotes the text except in a
    // masked entry, where it must not appear.
    if (c.kind != ControlKind::Text)
        if (std::optional<std::string> bad = refusedCharacter(text, TextRule::Entry))
            err = (c.password ? std::string("The text") : "The text " + quoteText(text)) + " holds " + *bad +
                  ", a character no entry takes";
    if (err.empty() && c.use) {
        err = c.use.assign(text, c.pic());
        if (err.empty()) {
            c.rejected = false;
            showValue(c);
            return {};
        }
    } else if (err.empty()) {
        // With no variable to store into, the text still has to pass the picture, and the control
        // keeps the formatted result as its screen text.
        std::string shown = reformat(text, c.pic(), err);
        if (err.empty()) {
            c.rejected = false;
            c.screen = shown;
            return {};
        }
    }
    // A masked entry's refusal says what it says of the text as the entry
    // shows it, one placeholder a character: never what was typed.
    if (c.password) {
        std::string masked;
        // The text result is ignored; what counts is the error placed in masked. If the
        // placeholders raise none, the general message below is used, because the first message
        // may quote the typed text.
        reformat(std::string(charCount(text), '*'), c.pic(), masked);
        if (!masked.empty()) err = masked;
        else err = "The text does not fit";
    }
    c.rejected = true;
    c.rejectedWhy = err;
    // Remembered so that display can tell whether the program has changed the variable since the
    // refusal.
    c.rejectedOver = c.use ? c.use.format(c.pic()) : std::string();
    c.screen = std::string(text);
    return err;
}

namespace {
// Without a backend: a row is 10 dialog units high under a 10-unit header,
// and a character is 4 units wide.
constexpr int kRowHeight = 10;
constexpr int kCharWidth = 4;
}  // namespace

int Window::visibleRows(std::string_view id) const {
    const Control& c = control(id);
    if (auto* im = runtimeImpl(); im && open_) return std::max(1, im->be.visibleRows(*this, c));
    // A list 50 units high loses 10 to the header and shows (50 - 10) / 10 = 4 rows. A very low
    // list still counts as one row, so paging by this number always moves.
    return std::max(1, (c.at.h - kRowHeight) / kRowHeight);
}

int Window::textWidth(const Font& font, std::string_view text) const {
    if (auto* im = runtimeImpl()) return im->be.textWidth(*this, font, text);
    // Counts bytes, so a three-letter ASCII word is 12 units wide whatever the font.
    return static_cast<int>(text.size()) * kCharWidth;
}

int Window::columnWidthFor(std::string_view id, int column, std::string_view text, bool heading) const {
    const Control& list = control(id);
    if (auto* im = runtimeImpl()) return im->be.columnWidthFor(*this, list, column, text, heading);
    return columnWidthFor(list, column, textWidth(list.font, text), heading);
}

// Adds the room around a text already measured. A cell has the column's indent on both sides and
// one unit more: width 20 with an indent of 3 needs 27. A heading ignores the indent and adds 2.
int Window::columnWidthFor(const Control& list, int column, int textWidth, bool heading) {
    if (heading) return textWidth + 2;
    // For column 0 this wraps to a huge index, so the test on column comes first in the next line;
    // an unknown column counts as having no indent.
    const auto i = static_cast<std::size_t>(column - 1);
    const int indent = column >= 1 && i < list.columns.size() ? list.columns[i].indent : 0;
    return textWidth + 2 * indent + 1;
}

void Window::selectFocusText() {
    focusSelected_ = true;
    caretAtEnd_ = false;
    auto* im = runtimeImpl();
    if (im && open_)
        if (const Control* c = find(focus_)) im->be.focusChanged(*this, *c);
}

void Window::markFilled() {
    // Blank text is left unmarked, and marks already set are not removed.
    for (auto& c : def_.controls)
        if (c.takesText() && !isBlank(c.screen)) c.filled = true;
}

void Window::setFocusQuiet(std::string_view id) {
    // A control on a tab not shown brings its tab forward (the outer one first).
    if (const Control* c = find(id); c && behindTab(c->id)) {
        std::vector<const Control*> tabs;
        for (const Control* p = c; p; p = p->parent.empty() ? nullptr : find(p->parent))
            if (p->kind == ControlKind::Tab) tabs.push_back(p);
        // The tabs were gathered from the inside out, so they are walked backwards. Each change
        // queues a NewSelection event, which stands ahead of the Selected event that select posts
        // afterwards.
        for (auto t = tabs.rbegin(); t != tabs.rend(); ++t) showTab(**t);
    }
    // The copy is made before the assignment, so id may be a view of focus_ itself.
    focus_ = std::string(id);
    // While arriving_ is set, a value the program puts into this control also stands selected, as
    // changed arranges.
    focusSelected_ = arriving_ = true;
    pageFocus_ = caretAtEnd_ = false;
    auto* im = runtimeImpl();
    if (im && open_)
        if (const Control* c = find(id)) im->be.focusChanged(*this, *c);
}

void Window::select(std::string_view id) {
    // An unknown id throws before the focus moves.
    const Control& c = control(id);
    // Moves the focus at once, while the event below waits in the queue; waitEvent drops that
    // event if the focus has gone elsewhere by then.
    setFocusQuiet(c.id);
    post(Event{EventKind::Selected, c.id});
}

void Window::continueTyping(std::string_view id) {
    // Refreshing comes first because it may mark the control as filled, a mark that is then
    // cleared.
    display(id);
    Control& c = mutableControl(id);
    // The text is the user's, not a value the program filled in.
    c.filled = false;
    focus_ = c.id;
    // Nothing is selected and the caret goes to the end, so the next key adds to the text instead
    // of replacing it.
    focusSelected_ = arriving_ = pageFocus_ = false;
    caretAtEnd_ = true;
    if (auto* im = runtimeImpl(); im && open_) im->be.focusChanged(*this, c);
    post(Event{EventKind::Selected, c.id});
}

void Window::post(Event e) {
    if (!open_) return;
    // A procedure slower than its timer would otherwise find a growing row of Timer events when it
    // returns to waiting.
    if (e.kind == EventKind::Timer)
        for (const auto& q : queue_)
            if (q.kind == EventKind::Timer) return;  // one pending Timer is enough
    queue_.push_back(std::move(e));
    if (auto* im = runtimeImpl()) im->eventPosted(*this);
}

// Says whether a Selected event is queued, not that it will be delivered: waitEvent may still skip
// it.
bool Window::reachPending() const {
    return std::any_of(queue_.begin(), queue_.end(), [](const Event& e) { return e.kind == EventKind::Selected; });
}

Event Window::waitEvent() {
    auto* im = runtimeImpl();
    // The wait below suspends the current thread, so a call from another thread, or on a closed
    // window, is refused before anything is changed.
    if (!im || !im->current || im->current->number != thread_ || !open_)
        throw std::logic_error("only the thread that opened window '" + def_.title + "' takes its events");
    Thread* t = im->current;
    // What the procedure changed in its variables shows before it waits. An
    // option group sets the state of its radios, which are controls of their
    // own: every control is compared with what it showed before any of them
    // was shown again.
    struct Shown {
        std::string screen;
        bool on;
        int choice;
        int64_t progress;
    };
    std::vector<Shown> before;
    before.reserve(def_.controls.size());
    for (const auto& c : def_.controls) before.push_back({c.screen, c.on, c.choice, c.progress});
    for (auto& c : def_.controls)
        if (!c.id.empty()) showValue(c);
    // Position i means the same control in both lists, since showValue changes controls in place
    // and neither adds nor removes one.
    for (std::size_t i = 0; i < def_.controls.size(); ++i) {
        const Control& c = def_.controls[i];
        const Shown& b = before[i];
        if (c.id.empty()) continue;
        if (c.screen != b.screen || c.on != b.on || c.choice != b.choice || c.progress != b.progress)
            changed(c.id, Change::Value);
    }
    for (;;) {
        // The queue is tested again after each resume, because a thread can wake without an event
        // being there for it.
        while (queue_.empty()) {
            t->state = Thread::State::Waiting;
            t->wait = Thread::Wait::Event;
            t->waitWindow = serial_;
            if (!im->suspend(t)) return Event{EventKind::CloseDown};
            // The window may have been closed while the thread slept, which also emptied the
            // queue. CloseDown is returned so that the caller's event loop can end.
            if (!open_) return Event{EventKind::CloseDown};
        }
        Event e = std::move(queue_.front());
        queue_.pop_front();
        // A control is reached only if the focus is still there once what
        // came before has been taken: the Tab or click that left an entry
        // moved the focus on at once, but the procedure may have refused
        // that entry's value since and put the focus back on it. The control
        // after it was never reached then; it takes no default, looks
        // nothing up, until the refused entry has a value and is left again.
        if (e.kind == EventKind::Selected && !sameId(e.control, focus_)) continue;
        return e;
    }
}

}  // namespace qm::ui
