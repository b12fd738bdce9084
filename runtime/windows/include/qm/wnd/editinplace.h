#pragma once
// Editing a browse list's rows in place. While a row is edited an
// entry stands over each of its cells, bound to the record field the column
// shows: Tab and Shift+Tab move between the cells (round the row), Enter
// completes the row, Escape abandons it (a new row is dropped), and Up and
// Down complete it and go on editing the row above or below in the same
// column. Pressing or choosing anything else outside the row completes it
// first. Completing writes: a new row is added through the table's file
// manager, a changed row is updated through its relation manager, a row whose
// values did not change writes nothing. Failures are reported by the file
// and relation managers; the list then shows the table as stored.
#include <functional>
#include <string>
#include <vector>

#include "qm/ui/runtime.h"
#include "qm/wnd/browse.h"

namespace qm::wnd {

// "?EDIT:1", "?EDIT:2", ...: the entry over the n-th edited column.
std::string editCellId(int n);

// The entries of `count` cells, hidden and disabled until a row is edited.
// They go into the window's declaration right after the list, so that the
// focus moves among them.
std::vector<ui::Control> editCells(int count);

class EditInPlace {
public:
    struct Cell {
        db::AnyField field;   // the record field the cell edits
        std::string picture;  // the entry's picture (the column's)
        int column;           // the list column it stands over (1-based)
    };

    // `w` is the browse window, its browse over `table`.
    EditInPlace(BrowseWindow& w, std::string table, std::vector<Cell> cells);

    // A new row starts blank: nothing from the list's range is put into it.
    bool blankNewRow = true;
    // Called after each row the editing wrote, before it goes on to the row
    // above or below (Up, Down) or ends.
    std::function<void()> stored;

    // The browse's edit-in-place hook: edits the primed record (insert) or
    // the highlighted one, read again and watched (change).
    ui::Response edit(ui::Request request);
    // Installs edit() as the browse's hook.
    void attach();

private:
    enum class End { Complete, Abandon };
    struct Outcome {
        End end = End::Abandon;
        int move = 0;  // -1 the row above, +1 the row below
        std::vector<ui::Event> repost;
    };
    Outcome editRow(int& column);
    void showCells(int column);
    void hideCells();
    int cellOf(const std::string& id) const;

    BrowseWindow& w_;
    std::string table_;
    std::vector<Cell> cells_;
    bool bound_ = false;
};

}  // namespace qm::wnd
