#pragma once
// Fitting a list column to its contents: a double-click on the right-hand
// border of a column (where the column is dragged wider or narrower) sets
// the column's width to the widest of its header text and its cell texts.
//
// A window owns one instance: Init and AddListBox when it opens, TakeEvent
// first for every event (an event it took is not handled further), Kill when
// it closes. It works only through the window model's list properties and
// the rows the list holds; it touches no table.
#include <string>
#include <string_view>
#include <vector>

#include "qm/ui/event.h"
#include "qm/ui/window.h"
#include "qm/wnd/browse.h"

namespace qm::wnd {

class AutoSizeListBoxClass {
public:
    // Starts on a window; a second call does nothing until Kill.
    void Init(ui::Window& window);
    // Registers a list control (Init first when needed) and alerts the
    // double-click of the left mouse button on it. A list registered already
    // stays registered once.
    void AddListBox(std::string_view list);
    // True when the event was a double-click on the right-hand border of a
    // column of a registered list and the column has been fitted.
    bool TakeEvent(const ui::Event& event);
    // Fits one column (1-based) of a registered list: nothing happens unless
    // the column exists, can be resized and is wider than 0.
    void ResizeColumn(std::string_view list, int column);
    // Releases the register; a second call does nothing.
    void Kill();

    bool initialised() const { return window_ != nullptr; }
    const std::vector<std::string>& lists() const { return lists_; }

private:
    bool registered(std::string_view list) const;

    ui::Window* window_ = nullptr;
    std::vector<std::string> lists_;
};

// A browse window whose list fits a column to its contents on a
// double-click on the column's right-hand border: the auto-size helper gets
// the first look at every event. Any other double-click reaches the browse,
// which changes or selects the row.
class AutoSizedBrowse : public BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;

    AutoSizeListBoxClass autoSize;
    // Set before the window runs to leave the sizing off: the list then
    // takes every double-click as a plain browse does.
    bool sizeColumns = true;

    Level Init() override;
    Level TakeEvent() override;
    Level Kill() override;
};

}  // namespace qm::wnd
