/*
 * Keeps the full set of rows and gives the window just the slice that starts at top_. Calls that
 * change rows or highlight, and the scroll events, end in show(), which first moves top_ so that
 * the highlight is in view and then sends rows, choice and scroll position together. sel_ and top_
 * are 0-based over all rows, while the window's row numbers count from 1 within the slice.
 */
#include "pagedlist.h"

#include <algorithm>

namespace qm::dialogs::detail {

int PagedList::page() const { return std::max(1, w_.visibleRows(id_)); }

void PagedList::setRows(std::vector<ui::ListRow> rows, int select) {
    rows_ = std::move(rows);
    top_ = 0;
    sel_ = -1;
    if (select >= 0 && select < size()) sel_ = select;
    show();
}

void PagedList::setRow(int index, ui::ListRow row) {
    if (index < 0 || index >= size()) return;
    rows_[static_cast<std::size_t>(index)] = std::move(row);
    show();
}

void PagedList::select(int index) {
    sel_ = size() == 0 ? -1 : std::clamp(index, 0, size() - 1);
    show();
}

bool PagedList::take(const ui::Event& e) {
    if (!e.on(id_)) return false;
    const int n = size();
    if (n == 0) return e.kind >= ui::EventKind::ScrollUp && e.kind <= ui::EventKind::ScrollDrag;
    const int p = page();
    const int cur = sel_ < 0 ? top_ : sel_;
    switch (e.kind) {
        // With top_ 20, row 3 gives index 22. Returning here skips the post below, which sends
        // this same kind of event and would otherwise repeat without end.
        case ui::EventKind::NewSelection: sel_ = std::clamp(top_ + e.row - 1, 0, n - 1); return true;
        case ui::EventKind::ScrollUp: sel_ = std::max(0, cur - 1); break;
        case ui::EventKind::ScrollDown: sel_ = std::min(n - 1, cur + 1); break;
        case ui::EventKind::PageUp:
            sel_ = std::max(0, cur - p);
            top_ = std::max(0, top_ - p);
            break;
        case ui::EventKind::PageDown:
            sel_ = std::min(n - 1, cur + p);
            top_ = std::min(std::max(0, n - p), top_ + p);
            break;
        case ui::EventKind::ScrollTop: sel_ = 0; break;
        case ui::EventKind::ScrollBottom: sel_ = n - 1; break;
        case ui::EventKind::ScrollDrag:
            // With 50 rows, pages of 10 and a drag to 50, top_ becomes 40 * 50 / 100 = 20. The
            // highlight must then move into 20..29, or show() would scroll back to it.
            top_ = n > p ? (n - p) * std::clamp(e.row, 0, 100) / 100 : 0;
            sel_ = std::clamp(sel_, top_, std::min(n, top_ + p) - 1);
            break;
        default: return false;
    }
    show();
    // A move of the highlight is a new selection for the dialog.
    w_.post(ui::Event{ui::EventKind::NewSelection, id_, 0, sel_ - top_ + 1});
    return true;
}

void PagedList::show() {
    const int n = size(), p = page();
    if (sel_ >= 0) {
        if (sel_ < top_) top_ = sel_;
        if (sel_ >= top_ + p) top_ = sel_ - p + 1;
    }
    top_ = std::clamp(top_, 0, std::max(0, n - p));
    std::vector<ui::ListRow> shown(rows_.begin() + top_, rows_.begin() + std::min(n, top_ + p));
    w_.setRows(id_, std::move(shown));
    w_.setChoice(id_, sel_ >= 0 ? sel_ - top_ + 1 : 0);
    w_.setScroll(id_, n > p ? top_ * 100 / (n - p) : 0);
}

}  // namespace qm::dialogs::detail
