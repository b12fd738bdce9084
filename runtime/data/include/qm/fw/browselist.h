#pragma once
// The data side of a browse list: a view shown as a page of rows, filled page
// by page as the user moves through it, so that a list over a large table
// never reads more than the rows it shows and a few around them.
//
// After every move the highlighted record is in the record buffers (primary
// and lookups), as the window's new-selection handling expects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qm/fw/view.h"

namespace qm::fw {

// How typed characters move a sort order's list.
enum class Locator {
    None,   // typing moves nothing
    Step,   // one character moves to the first record at or after it
    Entry,  // a typed value (confirmed by the window) moves to the first record at or after it
};

// Where a list opened to select a record stands when it opens.
enum class SelectOpening {
    Buffer,  // at or after the buffer's values of the order's fields
    Code,    // at or after the buffer's value of the free component alone
    Top,     // on the first record, whatever the buffer holds
};

// What the scroll thumb stands for.
enum class Thumb {
    Key,    // where the highlighted record's free component lies between the first and last values
    Fixed,  // at the top on the first record, at the bottom on the last, in the middle between
};

// One sort order of the list (one tab of its sheet).
struct BrowseSort {
    ViewOrder order;
    ViewRange range;  // replaces the view's range while this order is in use
    Locator locator = Locator::None;
    SelectOpening opening = SelectOpening::Buffer;
    Thumb thumb = Thumb::Key;
    // A step locator's character moves the highlight one row down when the
    // next record begins with it, so that a repeated letter steps through
    // the records it begins; otherwise it locates as usual.
    bool stepsThrough = false;
};

struct BrowseRow {
    std::vector<std::string> cells;  // display values of the columns
    int64_t position = 0;            // record position in the primary table
    db::Slot key;                    // value of the order's free component (locators)
};

class BrowseList {
public:
    explicit BrowseList(View& view, int pageSize = 10);
    View& view() { return view_; }

    // ---- definition ----
    // A column computed from the buffers while the row's record is in them.
    void addColumn(std::function<std::string()> value);
    // A field of a record buffer shown through a picture (its plain text form
    // without one). Throws std::out_of_range for an unknown field and
    // PictureError for an invalid picture.
    void addColumn(const db::Record& rec, std::string_view field, std::string_view picture = {});
    void addColumn(const db::Record& rec, int field, std::string_view picture = {});
    template <class T>
    void addColumn(const db::Record& rec, db::FieldId<T> field, std::string_view picture = {}) {
        addColumn(rec, rec.field(field), picture);
    }
    // Adds a sort order; returns its index. The first one added is used
    // until setSort() chooses another.
    int addSort(BrowseSort s);
    // Rows one page shows (at least 1). Refills around the highlight when open.
    db::Status setPageSize(int lines);
    int pageSize() const { return pageSize_; }
    // The list's own filter, and a query (query by example) that narrows it
    // further in every sort order; an empty function removes either. Both
    // refill the list when it is open, keeping the highlighted record when it
    // still shows and going to the top otherwise.
    db::Status setFilter(ViewFilter f);
    db::Status setQuery(ViewFilter q);

    // ---- filling ----
    // The view's table could not be opened, or the list could not be read
    // as it opened: the list is empty, and nothing (opening, moving,
    // refilling) reads the table from then on. A select mode's kept buffer
    // stays, for cancelSelect() to put back.
    void withoutTable();
    bool hasTable() const { return !noTable_; }
    // Fills the first page of the current sort order.
    db::Status open();
    // Select mode: keeps a copy of the primary buffer and opens positioned,
    // as the sort order's opening says, on the record at or after the
    // buffer's order values (its code), or on the last record when every
    // record comes before them; or on the first record.
    db::Status openSelect();
    // Select mode ends: select() leaves the highlighted record in the
    // buffers; cancelSelect() restores the buffer as it was kept.
    db::Status select();
    void cancelSelect();
    bool selectMode() const { return kept_ != nullptr; }

    // Switches to another sort order and refills, keeping the highlighted
    // record when it shows in the new order. Nothing happens when the order
    // is already in use, unless `force`.
    db::Status setSort(int index, bool force = false);
    int sort() const { return sort_; }
    int sortCount() const { return int(sorts_.size()); }
    Locator locator() const;

    // ---- moving ----
    db::Status lineDown();
    db::Status lineUp();
    db::Status pageDown();
    db::Status pageUp();
    db::Status toTop();
    db::Status toBottom();
    // Highlights a row of the page (a click); out-of-page rows are ignored.
    db::Status highlight(int row);
    // Locators: the first record whose free order component is at or after
    // `value` (the last record when there is none); nothing when the sort
    // order has no locator.
    db::Status locate(std::string_view value);
    // A step locator's character: no move when the highlighted record's
    // value already begins with it (letter case ignored where the order
    // ignores it); with stepsThrough one row down when the next record's
    // value begins with it in either case.
    db::Status stepLocate(char c);
    // Scroll thumb, 0..100: where the highlighted record's free component lies
    // between the first and last record's values (the scale is built when the
    // list opens or changes order), or the fixed thumb's 0, 50 or 100;
    // thumbTo() locates the value at a point.
    int thumbPercent();
    db::Status thumbTo(int percent);

    // ---- changes ----
    // Reads the highlighted record again into the buffers and has the driver
    // watch it, so that a later rewrite fails when another station changed it
    // meanwhile. NotFound (and the list refreshed) when it has gone.
    db::Status fetchForUpdate();
    // Refills after a change made elsewhere or a delete: the highlighted
    // record when it still shows, else the one that followed it, else the one
    // before it, else the top.
    db::Status refresh();
    // Refills with `position` highlighted (after an insert or change), or as
    // refresh() when that record does not show in the list.
    db::Status refreshTo(int64_t position);

    // ---- state ----
    const std::vector<BrowseRow>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }
    int highlighted() const { return rows_.empty() ? -1 : selected_; }
    int64_t highlightedPosition() const { return rows_.empty() ? 0 : rows_[selected_].position; }

private:
    void applySort();
    void applyFilter();
    void readRow(BrowseRow& row);
    db::Status collect(bool forward, int max, std::vector<BrowseRow>& out, bool& end);
    db::Status fillTop();
    db::Status fillBottom();
    db::Status fillAround(int64_t position, int before);
    db::Status refill();
    db::Status loadHighlighted();
    void buildScale();
    bool highlightBegins(char c, bool anyCase = false) const;
    bool highlightAtEnd(bool forward);

    View& view_;
    int pageSize_;
    std::vector<std::function<std::string()>> columns_;
    std::vector<BrowseSort> sorts_;
    int sort_ = 0;
    ViewFilter filter_, query_;
    std::vector<BrowseRow> rows_;
    int selected_ = 0;
    bool open_ = false;
    bool noTable_ = false;
    std::shared_ptr<db::Table::Saved> kept_;
    KeyScale scale_;
};

}  // namespace qm::fw
