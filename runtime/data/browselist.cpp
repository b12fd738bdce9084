/*
 * Keeps one page of a view's rows in memory, one of them highlighted, and moves that page as the
 * user scrolls, searches, sorts or filters. A page is read by placing the view, stepping it with
 * collect and turning each record into cell texts while it sits in the table's buffers. The
 * highlighted record is then fetched again, because the walk leaves some other record there. Each
 * row keeps its record's position, which is how the page finds its place again after the data,
 * order or filter changes. Order and range must be set on the view before the key scale is built
 * from its bounds.
 */
#include "qm/fw/browselist.h"

#include <algorithm>
#include <cmath>

namespace qm::fw {

using db::Err;
using db::Status;

// A page has at least one line: a size of 0 or less becomes 1, so pageSize_ - 1 in fillAround
// cannot go negative.
BrowseList::BrowseList(View& view, int pageSize) : view_(view), pageSize_(std::max(1, pageSize)) {}

void BrowseList::addColumn(std::function<std::string()> value) { columns_.push_back(std::move(value)); }

void BrowseList::addColumn(const db::Record& rec, std::string_view field, std::string_view picture) {
    addColumn(rec, rec.field(field), picture);
}

// The column holds a pointer to the record, not a copy, so `rec` must outlive the list. Its text
// comes from whatever the record holds when a row is read. The picture is parsed once and shared
// by copies of the closure.
void BrowseList::addColumn(const db::Record& rec, int f, std::string_view picture) {
    std::shared_ptr<Picture> pic;
    if (!picture.empty()) pic = std::make_shared<Picture>(picture);
    columns_.push_back([r = &rec, f, pic] { return displayText(*r, f, pic.get()); });
}

int BrowseList::addSort(BrowseSort s) {
    // Unknown names fail here rather than when the tab is chosen.
    db::Table& t = view_.primary();
    if (!s.order.key.empty()) t.keyIndex(s.order.key);
    // A field with an index of 0 or more is already resolved; only one known by name is looked up.
    for (const auto& f : s.order.fields)
        if (f.index < 0) t.rec().field(f.field);
    sorts_.push_back(std::move(s));
    return int(sorts_.size()) - 1;
}

Locator BrowseList::locator() const { return sorts_.empty() ? Locator::None : sorts_[sort_].locator; }

void BrowseList::applySort() {
    if (!sorts_.empty()) {
        view_.setOrder(sorts_[sort_].order);
        view_.setRange(sorts_[sort_].range);
    }
}

// The view takes a single filter, so the two are joined: the query runs only on records the filter
// lets through. The closure copies both, so a change to either member has no effect until this
// runs again.
void BrowseList::applyFilter() {
    if (filter_ && query_)
        view_.setFilter([f = filter_, q = query_] { return f() && q(); });
    else
        view_.setFilter(filter_ ? filter_ : query_);
}

void BrowseList::buildScale() {
    // Cleared first, so that an order without a free field, or a view whose bounds cannot be read,
    // does not keep the scale of the previous order.
    scale_ = {};
    int f = view_.freeField();
    if (f < 0) return;
    db::Slot first, last;
    if (!view_.bounds(first, last)) return;
    const auto& part = view_.order()[view_.freeComponent()];
    scale_ = KeyScale(view_.primary().def().fields[f], part.nocase, first, last);
}

// Must run while the record is in the table's buffers, since the column functions read from there.
// The free field's value is kept as the row's key, for the thumb and the step locator.
void BrowseList::readRow(BrowseRow& row) {
    row.cells.clear();
    for (const auto& c : columns_) row.cells.push_back(c());
    row.position = view_.primary().position();
    int f = view_.freeField();
    row.key = f >= 0 ? view_.primary().rec().slots()[f] : db::Slot{};
}

// Reads up to `max` rows onward from the view's walk; `end` tells whether the
// walk ran out.
Status BrowseList::collect(bool forward, int max, std::vector<BrowseRow>& out, bool& end) {
    // Running out is no error: the caller gets success and the rows read so far, perhaps none.
    // With `max` 3 and exactly 3 records left, `end` stays false, as only a fourth step would meet
    // the end. A backward walk delivers the nearest row first.
    end = false;
    for (int i = 0; i < max; ++i) {
        Status st = forward ? view_.next() : view_.previous();
        if (st.code == Err::EndOfFile) {
            end = true;
            return {};
        }
        if (!st) return st;
        BrowseRow row;
        readRow(row);
        out.push_back(std::move(row));
    }
    return {};
}

Status BrowseList::loadHighlighted() {
    if (rows_.empty()) return {};
    return view_.fetch(rows_[selected_].position);
}

// The new page is collected aside, so a failed read leaves the old rows and highlight in place.
Status BrowseList::fillTop() {
    std::vector<BrowseRow> rows;
    bool end;
    if (Status st = view_.top(); !st) return st;
    if (Status st = collect(true, pageSize_, rows, end); !st) return st;
    rows_ = std::move(rows);
    selected_ = 0;
    return loadHighlighted();
}

Status BrowseList::fillBottom() {
    std::vector<BrowseRow> rows;
    bool end;
    if (Status st = view_.bottom(); !st) return st;
    if (Status st = collect(false, pageSize_, rows, end); !st) return st;
    std::reverse(rows.begin(), rows.end());
    rows_ = std::move(rows);
    // Five rows put the highlight at index 4; an empty page gives 0 rather than -1.
    selected_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
    return loadHighlighted();
}

// Fills a page holding `position` (which must show in the view) with up to
// `before` rows above it; near either end of the view the page is completed
// from the other side.
Status BrowseList::fillAround(int64_t position, int before) {
    // One line is reserved for the record itself: a page of 10 takes at most 9 rows before it.
    before = std::clamp(before, 0, pageSize_ - 1);
    BrowseRow mid;
    if (Status st = view_.fetch(position); !st) return st;
    readRow(mid);
    std::vector<BrowseRow> above, below;
    bool aboveEnd = false, belowEnd = false;
    if (before > 0) {
        if (Status st = view_.from(position); !st) return st;
        if (Status st = collect(false, before, above, aboveEnd); !st) return st;
    }
    // Near the top fewer rows come back than asked for: a page of 10 with only 2 above has room
    // for 10 - 1 - 2 = 7 below.
    int room = pageSize_ - 1 - int(above.size());
    if (room > 0) {
        if (Status st = view_.from(position); !st) return st;
        if (Status st = collect(true, room, below, belowEnd); !st) return st;
    }
    // The view may also end below: 4 above and 2 below leave 3 lines of 10. They are filled by
    // walking on from the topmost row read, which is above.back() because `above` runs nearest
    // first.
    room = pageSize_ - 1 - int(above.size()) - int(below.size());
    if (room > 0 && !aboveEnd) {
        if (Status st = view_.from(above.empty() ? position : above.back().position); !st) return st;
        if (Status st = collect(false, room, above, aboveEnd); !st) return st;
    }
    rows_.clear();
    rows_.reserve(above.size() + 1 + below.size());
    for (auto it = above.rbegin(); it != above.rend(); ++it) rows_.push_back(std::move(*it));
    rows_.push_back(std::move(mid));
    for (auto& r : below) rows_.push_back(std::move(r));
    selected_ = int(above.size());
    return loadHighlighted();
}

Status BrowseList::setPageSize(int lines) {
    pageSize_ = std::max(1, lines);
    if (!open_) return {};
    return refresh();
}

Status BrowseList::setFilter(ViewFilter f) {
    filter_ = std::move(f);
    applyFilter();
    return open_ ? refill() : Status{};
}

Status BrowseList::setQuery(ViewFilter q) {
    query_ = std::move(q);
    applyFilter();
    return open_ ? refill() : Status{};
}

// Refills after the view itself changed (order, filter): the highlighted
// record when it still shows, else the top.
Status BrowseList::refill() {
    // Position 0 stands for no highlighted record.
    int64_t keep = highlightedPosition();
    if (keep && view_.contains(keep)) return fillAround(keep, selected_);
    return fillTop();
}

// After this, open, openSelect, toBottom and refreshTo return success without reading, and the
// list stays empty.
void BrowseList::withoutTable() {
    noTable_ = true;
    open_ = false;
    rows_.clear();
    selected_ = 0;
    scale_ = {};
}

Status BrowseList::open() {
    if (noTable_) return {};
    applySort();
    applyFilter();
    buildScale();
    open_ = true;
    return fillTop();
}

// Opens the list near the values already in the buffer, which is saved first so that cancelSelect
// can put it back. The highlight goes to the first record the walk meets from there; when none
// follows, the last page is shown.
Status BrowseList::openSelect() {
    if (noTable_) return {};
    kept_ = view_.primary().save();
    applySort();
    applyFilter();
    open_ = true;
    // The walk takes its start values from the buffer before anything else
    // reads into it.
    const SelectOpening opening = sorts_.empty() ? SelectOpening::Buffer : sorts_[sort_].opening;
    if (opening == SelectOpening::Top) {
        buildScale();
        return fillTop();
    }
    const int free = view_.freeField();
    if (opening == SelectOpening::Code && free >= 0) {
        if (Status st = view_.seek(db::Slot(view_.primary().rec().slots()[std::size_t(free)])); !st) return st;
    } else if (Status st = view_.seekBuffer(); !st) {
        return st;
    }
    Status st = view_.next();
    int64_t found = st ? view_.primary().position() : 0;
    if (!st && st.code != Err::EndOfFile) return st;
    // The scale is built later than in open, so that reading the bounds cannot disturb the buffer
    // the start values come from.
    buildScale();
    if (found) return fillAround(found, 0);
    return fillBottom();
}

Status BrowseList::select() {
    if (rows_.empty()) return db::fail(Err::NotFound, "the list is empty");
    Status st = view_.fetch(rows_[selected_].position);
    // Once a record is chosen, a later cancelSelect does nothing. After a failed fetch the saved
    // buffer stays, and the choice can still be cancelled.
    if (st) kept_.reset();
    return st;
}

void BrowseList::cancelSelect() {
    if (!kept_) return;
    view_.primary().restore(*kept_);
    kept_.reset();
}

Status BrowseList::setSort(int index, bool force) {
    if (index < 0 || index >= int(sorts_.size())) return db::fail(Err::InvalidValue, "no such sort order");
    if (index == sort_ && !force) return {};
    sort_ = index;
    applySort();
    if (!open_) return {};
    // The rows still belong to the old order, so the highlighted record can be looked for in the
    // new one. It keeps its line where the rows around it allow.
    int64_t keep = highlightedPosition();
    buildScale();
    if (keep && view_.contains(keep)) return fillAround(keep, selected_);
    return fillTop();
}

Status BrowseList::lineDown() {
    if (rows_.empty()) return {};
    if (selected_ + 1 < int(rows_.size())) {
        ++selected_;
        return loadHighlighted();
    }
    // NotFound means the row's record is gone and the walk has nowhere to start, so the page is
    // read again.
    if (Status st = view_.from(rows_.back().position); !st) return st.code == Err::NotFound ? refresh() : st;
    std::vector<BrowseRow> more;
    bool end;
    if (Status st = collect(true, 1, more, end); !st) return st;
    if (!more.empty()) {
        // Only a full page gives up its top row; a shorter one grows.
        if (int(rows_.size()) >= pageSize_) rows_.erase(rows_.begin());
        rows_.push_back(std::move(more.front()));
        selected_ = int(rows_.size()) - 1;
    }
    return loadHighlighted();
}

Status BrowseList::lineUp() {
    if (rows_.empty()) return {};
    if (selected_ > 0) {
        --selected_;
        return loadHighlighted();
    }
    if (Status st = view_.from(rows_.front().position); !st) return st.code == Err::NotFound ? refresh() : st;
    std::vector<BrowseRow> more;
    bool end;
    if (Status st = collect(false, 1, more, end); !st) return st;
    if (!more.empty()) {
        if (int(rows_.size()) >= pageSize_) rows_.pop_back();
        rows_.insert(rows_.begin(), std::move(more.front()));
        selected_ = 0;
    }
    return loadHighlighted();
}

Status BrowseList::pageDown() {
    if (rows_.empty()) return {};
    std::vector<BrowseRow> more;
    // A page that is not full was not cut off by its size, so no further rows are sought and the
    // highlight goes to the last row.
    if (int(rows_.size()) >= pageSize_) {
        if (Status st = view_.from(rows_.back().position); !st) return st.code == Err::NotFound ? refresh() : st;
        bool end;
        if (Status st = collect(true, pageSize_, more, end); !st) return st;
    }
    if (more.empty()) {
        selected_ = int(rows_.size()) - 1;
    } else {
        // The page moves on by as many rows as followed it; the highlight
        // keeps its line.
        rows_.erase(rows_.begin(), rows_.begin() + int(more.size()));
        // With 10 rows and 3 following, the first 3 leave and 3 join the end. The row count stays
        // the same, so selected_ remains valid.
        for (auto& r : more) rows_.push_back(std::move(r));
    }
    return loadHighlighted();
}

Status BrowseList::pageUp() {
    if (rows_.empty()) return {};
    std::vector<BrowseRow> more;
    if (int(rows_.size()) >= pageSize_) {
        if (Status st = view_.from(rows_.front().position); !st) return st.code == Err::NotFound ? refresh() : st;
        bool end;
        if (Status st = collect(false, pageSize_, more, end); !st) return st;
    }
    if (more.empty()) {
        selected_ = 0;
    } else {
        rows_.erase(rows_.end() - int(more.size()), rows_.end());
        // `more` runs nearest first, so inserting each row at the front leaves the topmost one on
        // top.
        for (auto& r : more) rows_.insert(rows_.begin(), std::move(r));
    }
    return loadHighlighted();
}

Status BrowseList::toTop() {
    if (!open_) return open();
    return fillTop();
}

Status BrowseList::toBottom() {
    if (noTable_) return {};
    // Opened step by step here, since open would first read the top page.
    if (!open_) {
        applySort();
        applyFilter();
        buildScale();
        open_ = true;
    }
    return fillBottom();
}

Status BrowseList::highlight(int row) {
    if (row < 0 || row >= int(rows_.size())) return {};
    selected_ = row;
    return loadHighlighted();
}

Status BrowseList::locate(std::string_view value) {
    if (locator() == Locator::None || !open_) return {};
    if (Status st = view_.seekText(value); !st) return st;
    Status st = view_.next();
    // A value beyond the last record shows the end of the list.
    if (st.code == Err::EndOfFile) return fillBottom();
    if (!st) return st;
    return fillAround(view_.primary().position(), selected_);
}

// Whether the highlighted record's free component begins with `c`, letter
// case ignored where the order ignores it or `anyCase`.
bool BrowseList::highlightBegins(char c, bool anyCase) const {
    if (rows_.empty()) return false;
    const int comp = view_.freeComponent();
    if (comp < 0) return false;
    const auto& part = view_.order()[std::size_t(comp)];
    const auto& fd = view_.primary().def().fields[std::size_t(part.field)];
    const auto& key = rows_[std::size_t(selected_)].key;
    if (!fd.isText() || key.text.empty()) return false;
    char a = key.text.front(), b = c;
    if (part.nocase || anyCase) a = upperAscii(std::string(1, a))[0], b = upperAscii(std::string(1, b))[0];
    return a == b;
}

// With stepsThrough, typing a letter again walks through its records: from Adams, "A" moves to
// Allen; if Baker comes next, another "A" lands there, fails the test and locates Adams again.
// Otherwise a highlight that already begins with the letter stays where it is.
Status BrowseList::stepLocate(char c) {
    if (locator() != Locator::Step || !open_) return {};
    if (sorts_[sort_].stepsThrough) {
        if (Status st = lineDown(); !st) return st;
        if (rows_.empty() || highlightBegins(c, true)) return {};
        return locate(std::string(1, c));
    }
    if (highlightBegins(c)) return {};
    return locate(std::string(1, c));
}

// Whether no record of the view follows (forward) or precedes the
// highlighted one. The buffers hold the highlighted record again after.
bool BrowseList::highlightAtEnd(bool forward) {
    const int edge = forward ? int(rows_.size()) - 1 : 0;
    // Away from the page's edge another row is known to lie beyond, so no read is needed.
    if (selected_ != edge) return false;
    bool atEnd = false;
    if (view_.from(rows_[std::size_t(selected_)].position)) {
        const Status st = forward ? view_.next() : view_.previous();
        atEnd = st.code == Err::EndOfFile;
    }
    (void)loadHighlighted();
    return atEnd;
}

// A fixed thumb has three places: 0 on the first record, 100 on the last, 50 between. A lone
// record gives 0, as the top is tested first.
int BrowseList::thumbPercent() {
    if (!rows_.empty() && !sorts_.empty() && sorts_[sort_].thumb == Thumb::Fixed) {
        if (highlightAtEnd(false)) return 0;
        return highlightAtEnd(true) ? 100 : 50;
    }
    if (rows_.empty() || !scale_.usable()) return 0;
    return int(std::lround(scale_.fraction(rows_[selected_].key) * 100));
}

Status BrowseList::thumbTo(int percent) {
    if (!open_) return {};
    // The two ends need no scale, so they work even when it is unusable. Between them, 25 asks for
    // the key value at 0.25 and shows the first record met from there.
    if (percent <= 0) return fillTop();
    if (percent >= 100) return fillBottom();
    if (!scale_.usable()) return {};
    if (Status st = view_.seek(scale_.valueAt(percent / 100.0)); !st) return st;
    Status st = view_.next();
    if (st.code == Err::EndOfFile) return fillBottom();
    if (!st) return st;
    return fillAround(view_.primary().position(), selected_);
}

Status BrowseList::fetchForUpdate() {
    if (rows_.empty()) return db::fail(Err::NotFound, "the list is empty");
    Status st = view_.fetch(rows_[selected_].position);
    if (st.code == Err::NotFound) {
        // The record went: the list is read again, and NotFound is the
        // answer whether or not that read succeeds.
        (void)refresh();
        return st;
    }
    if (st) view_.primary().watch();
    return st;
}

Status BrowseList::refresh() {
    if (!open_) return open();
    const int n = int(rows_.size());
    // Candidates in order of preference, with the line each would take.
    std::vector<std::pair<int64_t, int>> candidates;
    if (n) {
        candidates.push_back({rows_[selected_].position, selected_});
        for (int i = selected_ + 1; i < n; ++i) candidates.push_back({rows_[i].position, selected_});
        for (int i = selected_ - 1; i >= 0; --i) candidates.push_back({rows_[i].position, i});
    }
    for (const auto& [pos, line] : candidates)
        if (view_.contains(pos)) return fillAround(pos, line);
    return fillTop();
}

Status BrowseList::refreshTo(int64_t position) {
    if (noTable_) return {};
    if (!open_) {
        applySort();
        applyFilter();
        buildScale();
        open_ = true;
    }
    if (position && view_.contains(position)) return fillAround(position, selected_);
    // A list opened just above has no rows yet, so refresh finds no candidates and fills from the
    // top.
    return refresh();
}

}  // namespace qm::fw
