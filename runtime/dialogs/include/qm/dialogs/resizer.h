#pragma once
// The window resizer and the wait cursor.
//
// A WindowResizer keeps a resizable window at least as large as it was
// designed and lays its controls out again whenever the window's size
// changes, each control by its strategy: Scale (place and size grow with
// the window: lists, sheets, text boxes), Move (the control keeps its size
// and its centre moves in proportion: buttons and the other controls) or
// Lock (it stays as designed).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "qm/ui/windowmanager.h"

namespace qm::dialogs {

enum class ResizeStrategy { Lock, Move, Scale };

class WindowResizer : public ui::WindowComponent {
public:
    // Takes the window's design size (its smallest size) and its controls'
    // design places, and adds the resizer to the window manager. Call it
    // before the window opens.
    void Init(ui::WindowManager& wm);
    void SetStrategy(std::string_view control, ResizeStrategy s);
    ResizeStrategy strategy(std::string_view control) const;
    // The strategy a control gets unless told another.
    static ResizeStrategy defaultStrategy(ui::ControlKind kind);

    // Lays the controls out for the window's size now, first growing the
    // window back to its smallest size when it is smaller.
    void Resize();
    ui::Rect minimum() const { return design_; }

    // Lays out on OpenWindow (the restored size) and Sized.
    Level TakeEvent(const ui::Event& e) override;

private:
    ui::Window* w_ = nullptr;
    ui::Rect design_{};
    std::map<std::string, ui::Rect> places_;  // design places by upper-cased identifier
    std::map<std::string, ResizeStrategy> strategies_;
};

// The wait cursor: shown while at least one WaitCursor object lives, by the
// window runtime's backend (ui::showWaitCursor: the Qt backend's override
// cursor; nothing outside a run). A hook, when one is installed, is told as
// well.
using WaitCursorHook = std::function<void(bool busy)>;
void setWaitCursorHook(WaitCursorHook hook);
bool waitCursorShown();

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace qm::dialogs
