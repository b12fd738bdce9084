#pragma once
// Internal: the rows of a list control that a dialog holds whole (a folder's
// files, the query items), shown one page at a time as the backend lays the
// list out. It takes the list's scroll and selection events and keeps the
// highlighted row.
#include <string>
#include <vector>

#include "qm/ui/window.h"

namespace qm::dialogs::detail {

class PagedList {
public:
    PagedList(ui::Window& w, std::string id) : w_(w), id_(std::move(id)) {}

    // Replaces the rows and highlights `select` (0-based; -1 = none).
    void setRows(std::vector<ui::ListRow> rows, int select = -1);
    // Changes one row in place.
    void setRow(int index, ui::ListRow row);
    int size() const { return static_cast<int>(rows_.size()); }
    // The highlighted row, 0-based; -1 when none.
    int selected() const { return sel_; }
    void select(int index);
    // Takes the list's NewSelection and scroll events; true when it took one
    // (NewSelection then names a new highlighted row).
    bool take(const ui::Event& e);

private:
    void show();
    int page() const;

    ui::Window& w_;
    std::string id_;
    std::vector<ui::ListRow> rows_;
    int top_ = 0;
    int sel_ = -1;
};

}  // namespace qm::dialogs::detail
