/*
 * Fits a window's controls to its new size, and shows the wait cursor for as long as at least one
 * WaitCursor object lives. Init() notes the design size and places, and each resize computes from
 * those rather than from the last result, so rounding does not build up. Init() must therefore run
 * while the window still has its design layout.
 */
#include "qm/dialogs/resizer.h"

#include <algorithm>
#include <cctype>

#include "qm/ui/services.h"

namespace qm::dialogs {

namespace {

std::string key(std::string_view id) {
    std::string k(id);
    // Upper case makes control names match in either case. The unsigned char cast is needed
    // because toupper is undefined for negative values.
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

// Controls the backend places itself (menus, tabs, the toolbar) and those
// declared without a place.
bool laidOut(const ui::Control& c) {
    switch (c.kind) {
        case ui::ControlKind::Menu:
        case ui::ControlKind::Item:
        case ui::ControlKind::Separator:
        case ui::ControlKind::Tab:
        case ui::ControlKind::Toolbar: return false;
        default: return !c.id.empty() && c.at.w > 0 && c.at.h > 0;
    }
}

// The product is formed in 64 bits so that it cannot overflow an int. scale(50, 300, 200) gives
// 75; a design size of zero leaves the value alone.
int scale(int v, int to, int from) { return from > 0 ? static_cast<int>(static_cast<long long>(v) * to / from) : v; }

}  // namespace

ResizeStrategy WindowResizer::defaultStrategy(ui::ControlKind kind) {
    switch (kind) {
        case ui::ControlKind::List:
        case ui::ControlKind::Sheet:
        case ui::ControlKind::Text: return ResizeStrategy::Scale;
        default: return ResizeStrategy::Move;
    }
}

void WindowResizer::Init(ui::WindowManager& wm) {
    w_ = &wm.window();
    design_ = w_->geometry();
    places_.clear();
    for (const auto& c : w_->controls())
        if (laidOut(c)) places_[key(c.id)] = c.at;
    wm.AddItem(*this);
}

void WindowResizer::SetStrategy(std::string_view control, ResizeStrategy s) { strategies_[key(control)] = s; }

// A strategy set by the program wins, then the default for the control's kind; an unknown control
// moves.
ResizeStrategy WindowResizer::strategy(std::string_view control) const {
    if (auto it = strategies_.find(key(control)); it != strategies_.end()) return it->second;
    if (w_)
        if (const ui::Control* c = w_->find(control)) return defaultStrategy(c->kind);
    return ResizeStrategy::Move;
}

void WindowResizer::Resize() {
    if (!w_ || !w_->isOpen() || w_->minimized()) return;
    ui::Rect g = w_->shown();
    if (!w_->maximized() && (g.w < design_.w || g.h < design_.h)) {
        g.w = std::max(g.w, design_.w);
        g.h = std::max(g.h, design_.h);
        w_->setGeometry(g);
    }
    // Maximised into a frame smaller than the design, the controls keep
    // their design places (the frame scrolls).
    g.w = std::max(g.w, design_.w);
    g.h = std::max(g.h, design_.h);
    for (const auto& c : w_->controls()) {
        auto it = places_.find(key(c.id));
        if (it == places_.end()) continue;
        const ui::Rect d = it->second;
        ui::Rect r = d;
        switch (strategy(c.id)) {
            case ResizeStrategy::Lock: break;
            case ResizeStrategy::Scale:
                r.x = scale(d.x, g.w, design_.w);
                r.y = scale(d.y, g.h, design_.h);
                // Both edges are scaled and the width is their difference, so that neighbours
                // still touch. From 100 to 150 units, x 5 with width 5 becomes 7 to 15, and a
                // control at 10 also starts at 15.
                r.w = scale(d.x + d.w, g.w, design_.w) - r.x;
                r.h = scale(d.y + d.h, g.h, design_.h) - r.y;
                break;
            case ResizeStrategy::Move:
                // The centre is scaled and the size kept; doubling avoids losing half units. From
                // 200 to 300, x 50 with width 40 gives 140 * 300 / 400 = 105, less 20 = 85.
                r.x = scale(2 * d.x + d.w, g.w, 2 * design_.w) - d.w / 2;
                r.y = scale(2 * d.y + d.h, g.h, 2 * design_.h) - d.h / 2;
                break;
        }
        if (r != c.at) w_->modify(c.id, ui::Change::Geometry, [&](ui::Control& m) { m.at = r; });
    }
}

Level WindowResizer::TakeEvent(const ui::Event& e) {
    if (e.kind == ui::EventKind::OpenWindow || e.kind == ui::EventKind::Sized) Resize();
    return Level::Benign;
}

// ---------------------------------------------------------------- wait cursor

namespace {
WaitCursorHook& hook() {
    static WaitCursorHook h;
    return h;
}
int& depth() {
    static int d = 0;
    return d;
}
}  // namespace

void setWaitCursorHook(WaitCursorHook h) { hook() = std::move(h); }
bool waitCursorShown() { return depth() > 0; }

WaitCursor::WaitCursor() {
    // Only the outermost object switches the cursor and calls the hook; nested ones just count.
    if (depth()++ == 0) {
        ui::showWaitCursor(true);
        if (hook()) hook()(true);
    }
}

WaitCursor::~WaitCursor() {
    if (--depth() == 0) {
        ui::showWaitCursor(false);
        if (hook()) hook()(false);
    }
}

}  // namespace qm::dialogs
