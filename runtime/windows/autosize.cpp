#include "qm/wnd/autosize.h"

#include <algorithm>

#include "qm/fixedstring.h"
#include "qm/ui/keys.h"

namespace qm::wnd {

namespace {

// What an icon in a cell adds to the text's width, in dialog units across:
// an icon is as wide as a list line is high.
constexpr int kIconWidth = 10;

}  // namespace

void AutoSizeListBoxClass::Init(ui::Window& window) {
    if (window_) return;
    window_ = &window;
    lists_.clear();
}

bool AutoSizeListBoxClass::registered(std::string_view list) const {
    return std::any_of(lists_.begin(), lists_.end(), [&](const std::string& l) { return ui::sameId(l, list); });
}

void AutoSizeListBoxClass::AddListBox(std::string_view list) {
    if (!window_ || registered(list)) return;
    lists_.emplace_back(list);
    window_->modify(list, ui::Change::State, [](ui::Control& c) {
        if (!c.alerted(ui::key::MouseLeft2)) c.alerts.push_back(ui::key::MouseLeft2);
    });
}

bool AutoSizeListBoxClass::TakeEvent(const ui::Event& event) {
    if (!window_ || event.kind != ui::EventKind::AlertKey || event.key != ui::key::MouseLeft2) return false;
    if (!registered(event.control)) return false;
    const ui::Control& list = window_->control(event.control);
    if (list.mouseZone != ui::zone::RightBorder) return false;
    ResizeColumn(event.control, list.mouseColumn);
    return true;
}

void AutoSizeListBoxClass::ResizeColumn(std::string_view id, int column) {
    if (!window_ || !registered(id)) return;
    if (column < 1 || column > window_->columnCount(id)) return;
    const ui::ListColumn& col = window_->column(id, column);
    if (!col.resizable || col.width <= 0) return;
    const ui::Control& list = window_->control(id);

    // The header, and every row the list holds: the cell's text as shown,
    // without the blanks around it, with an icon when the column shows one;
    // each with the room the list draws about it (Window::columnWidthFor).
    int fitted = 0;
    if (!col.header.empty()) fitted = window_->columnWidthFor(id, column, col.header, true);
    const auto index = static_cast<std::size_t>(column - 1);
    for (const ui::ListRow& row : list.rows) {
        const std::string_view text = index < row.cells.size() ? trimBlanks(row.cells[index]) : std::string_view();
        int width = window_->columnWidthFor(id, column, text, false);
        if (col.icon) width += kIconWidth;
        fitted = std::max(fitted, width);
    }
    window_->setColumnWidth(id, column, fitted);
}

void AutoSizeListBoxClass::Kill() {
    if (!window_) return;
    window_ = nullptr;
    lists_.clear();
}

Level AutoSizedBrowse::Init() {
    Level l = BrowseWindow::Init();
    if (l != Level::Benign || !sizeColumns) return l;
    autoSize.Init(window());
    autoSize.AddListBox(browse.controls().list);
    return l;
}

Level AutoSizedBrowse::TakeEvent() {
    if (autoSize.TakeEvent(event_)) return Level::Benign;
    return BrowseWindow::TakeEvent();
}

Level AutoSizedBrowse::Kill() {
    autoSize.Kill();
    return BrowseWindow::Kill();
}

}  // namespace qm::wnd
