#include "qm/wnd/editinplace.h"

#include <algorithm>

#include "qm/fw/threadtables.h"

namespace qm::wnd {

using ui::EventKind;

namespace {

// The list's metrics the cells are laid over: a header line and rows of ten
// dialog units.
constexpr int kLineHeight = 10;
// What an entry takes beside its text (its frame and margins), and the
// room the list's own scroll bar takes at its right.
constexpr int kEntryFrame = 6;
constexpr int kScrollBarRoom = 10;

}  // namespace

std::string editCellId(int n) { return "?EDIT:" + std::to_string(n); }

std::vector<ui::Control> editCells(int count) {
    std::vector<ui::Control> out;
    for (int n = 1; n <= count; ++n)
        out.push_back(ui::entry(editCellId(n), "@s20", {})
                          .withAlerts({ui::key::Enter, ui::key::Esc, ui::key::Up, ui::key::Down, ui::key::Tab,
                                       ui::key::ShiftTab})
                          .asHidden()
                          .asDisabled());
    return out;
}

EditInPlace::EditInPlace(BrowseWindow& w, std::string table, std::vector<Cell> cells)
    : w_(w), table_(std::move(table)), cells_(std::move(cells)) {}

void EditInPlace::attach() {
    w_.browse.editInPlace = [this](ui::Request r) { return edit(r); };
}

int EditInPlace::cellOf(const std::string& id) const {
    for (int n = 1; n <= int(cells_.size()); ++n)
        if (ui::sameId(id, editCellId(n))) return n;
    return 0;
}

void EditInPlace::showCells(int column) {
    ui::Window& win = w_.window();
    const ui::Control& list = win.control(w_.browse.controls().list);
    const int row = std::max(0, w_.browse.list().highlighted());
    std::vector<int> left{list.at.x};
    for (const ui::ListColumn& c : list.columns) left.push_back(left.back() + c.width);
    auto columnOf = [&](const Cell& cell) { return std::clamp(cell.column, 1, int(list.columns.size())); };
    for (int n = 1; n <= int(cells_.size()); ++n) {
        const Cell& cell = cells_[n - 1];
        const int col = columnOf(cell);
        ui::Rect at{left[col - 1], list.at.y + kLineHeight * (row + 1), list.columns[col - 1].width, kLineHeight};
        const std::string id = editCellId(n);
        win.setPicture(id, cell.picture);
        win.display(id);
        // An entry too narrow for its text would show only its end (the
        // caret's side): it takes the room to its right up to the next
        // cell's entry or the list's scroll bar.
        const int needs = win.textWidthIn(id, win.text(id)) + kEntryFrame;
        if (needs > at.w) {
            int room = list.at.x + list.at.w - kScrollBarRoom;
            for (const Cell& other : cells_)
                if (const int c = columnOf(other); c > col) room = std::min(room, left[c - 1]);
            at.w = std::max(at.w, std::min(needs, room - at.x));
        }
        win.modify(id, ui::Change::Geometry, [&](ui::Control& c) { c.at = at; });
        win.setHidden(id, false);
        win.setEnabled(id, true);
    }
    win.select(editCellId(std::clamp(column, 1, int(cells_.size()))));
}

void EditInPlace::hideCells() {
    ui::Window& win = w_.window();
    for (int n = 1; n <= int(cells_.size()); ++n) {
        const std::string id = editCellId(n);
        win.setError(id, false);
        win.setEnabled(id, false);
        win.setHidden(id, true);
    }
}

EditInPlace::Outcome EditInPlace::editRow(int& column) {
    ui::Window& win = w_.window();
    const int count = int(cells_.size());
    Outcome out;
    // A cell still holding text its picture refused keeps the row open.
    auto refusedCell = [&]() -> int {
        for (int n = 1; n <= count; ++n)
            if (win.control(editCellId(n)).rejected) return n;
        return 0;
    };
    for (;;) {
        ui::Event e = win.waitEvent();
        if (e.kind == EventKind::CloseWindow || e.kind == EventKind::CloseDown) {
            // The window is going: the row is abandoned, and the window closes.
            out.end = End::Abandon;
            out.repost.push_back(std::move(e));
            return out;
        }
        if (!e.isFieldEvent()) {
            if (e.kind == EventKind::Help) ui::showHelp(e.text);
            else out.repost.push_back(std::move(e));
            continue;
        }
        const int cell = cellOf(e.control);
        if (cell == 0) {
            // The user went outside the row: it is completed, then what they
            // did is taken as usual.
            out.end = End::Complete;
            out.repost.push_back(std::move(e));
            return out;
        }
        if (e.kind == EventKind::Selected) {
            column = cell;
            continue;
        }
        if (e.kind != EventKind::AlertKey) continue;  // a typed value is in the record already
        switch (e.key) {
            case ui::key::Esc: out.end = End::Abandon; return out;
            case ui::key::Enter:
            case ui::key::Up:
            case ui::key::Down:
                if (int bad = refusedCell()) {
                    win.select(editCellId(bad));
                    break;
                }
                out.end = End::Complete;
                out.move = e.key == ui::key::Up ? -1 : e.key == ui::key::Down ? 1 : 0;
                return out;
            case ui::key::Tab: win.select(editCellId(cell % count + 1)); break;
            case ui::key::ShiftTab: win.select(editCellId((cell + count - 2) % count + 1)); break;
            default: break;
        }
    }
}

ui::Response EditInPlace::edit(ui::Request request) {
    fw::FileManager& fm = fw::Access(table_);
    db::Record& rec = fm.rec();
    ui::Window& win = w_.window();
    if (!bound_) {
        for (int n = 1; n <= int(cells_.size()); ++n) win.bind(editCellId(n), ui::Var(rec, cells_[n - 1].field));
        bound_ = true;
    }
    bool inserting = request == ui::Request::Insert;
    if (inserting && blankNewRow) fm.PrimeRecord();
    ui::Response response = ui::Response::Cancelled;
    int column = 1;
    std::vector<ui::Event> repost;
    fw::BrowseList& list = w_.browse.list();
    for (;;) {
        const db::Record before = rec;
        showCells(column);
        Outcome o = editRow(column);
        hideCells();
        repost = std::move(o.repost);
        if (o.end == End::Abandon) {
            rec = before;
            response = ui::Response::Cancelled;
            break;
        }
        Level written = Level::Benign;
        bool wrote = false;
        if (inserting) {
            written = fm.Insert();
            wrote = true;
        } else if (!rec.sameValues(before)) {
            written = fw::Relate(table_).Update();
            wrote = true;
        }
        response = wrote && written == Level::Benign ? ui::Response::Completed : ui::Response::Cancelled;
        if (response == ui::Response::Completed && stored) stored();
        if (written != Level::Benign || o.move == 0) break;
        // On to the row above or below, in the same column.
        w_.browse.moved(list.refreshTo(fm.table().position()));
        const int64_t from = list.highlightedPosition();
        w_.browse.moved(o.move < 0 ? list.lineUp() : list.lineDown());
        w_.browse.Show();
        if (list.highlightedPosition() == from || !list.fetchForUpdate()) break;
        inserting = false;
        response = ui::Response::Cancelled;  // nothing written on this row yet
    }
    // The focus goes back to the list, then what the user did outside the
    // row is taken.
    win.select(w_.browse.controls().list);
    for (auto& e : repost) win.post(std::move(e));
    return response;
}

}  // namespace qm::wnd
