#pragma once
// A view: the records of one primary table walked in one order, limited by a
// key range, with lookup records read beside each one (outer joins) and a
// filter. Browse lists, processes and reports walk their data through views.
//
// Every record a walk returns is in the primary table's record buffer, and the
// lookup records in their tables' buffers, so filters, list columns and
// report bands read the buffers as the procedures know them.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qm/db/table.h"
#include "qm/fw/values.h"

namespace qm::fw {

// One field of a sort, ascending unless `descending`: {DEP::AcctCode} or,
// by name, {"DEP:AcctCode"}.
struct SortField {
    SortField(std::string name, bool desc = false) : field(std::move(name)), descending(desc) {}
    SortField(const char* name, bool desc = false) : field(name), descending(desc) {}
    SortField(int fieldIndex, bool desc = false) : descending(desc), index(fieldIndex) {}
    std::string field;  // by name, when index < 0
    bool descending = false;
    int index = -1;
};

// The order of a walk: a key's order (optionally followed by further
// fields), or a sort of fields without a key.
struct ViewOrder {
    std::string key;               // key name; empty for a sort of fields
    std::vector<SortField> fields; // appended to the key's components, or the whole sort
    int keyIndex = -1;             // the key by index, in place of its name

    static ViewOrder byKey(std::string key, std::vector<SortField> appended = {}) {
        return {std::move(key), std::move(appended)};
    }
    static ViewOrder byKey(int key, std::vector<SortField> appended = {}) {
        return {{}, std::move(appended), key};
    }
    static ViewOrder bySort(std::vector<SortField> fields) { return {{}, std::move(fields)}; }
};

// A value a range limit takes when a walk starts: a constant, a field of a
// record buffer (a parent record's linking field), or a bound variable.
class RangeValue {
public:
    RangeValue(std::string_view text) : get_([v = std::string(text)] { return Value(v); }) {}
    RangeValue(const char* text) : RangeValue(std::string_view(text)) {}
    RangeValue(const std::string& text) : RangeValue(std::string_view(text)) {}
    RangeValue(int v) : RangeValue(int64_t(v)) {}
    RangeValue(long v) : RangeValue(static_cast<long long>(v)) {}
    RangeValue(long long v) : get_([v] { return Value(int64_t(v)); }) {}
    RangeValue(const Decimal& v) : get_([v] { return Value(v); }) {}

    // The field's value in `rec` at the time the walk starts. Throws
    // std::out_of_range for an unknown field.
    static RangeValue field(const db::Record& rec, std::string_view name);
    static RangeValue field(const db::Record& rec, int field);
    // The variable's value at the time the walk starts.
    static RangeValue bind(const std::string& var);
    static RangeValue bind(const int64_t& var);
    static RangeValue bind(const int32_t& var);
    static RangeValue bind(const Decimal& var);

    Value get() const { return get_(); }

private:
    explicit RangeValue(std::function<Value()> g) : get_(std::move(g)) {}
    std::function<Value()> get_;
};

// Limits a walk to the records whose first order components equal `equal`
// and whose next component lies between lo and hi (each optional).
struct ViewRange {
    ViewRange() = default;
    ViewRange(std::vector<RangeValue> eq, std::optional<RangeValue> low = std::nullopt,
              std::optional<RangeValue> high = std::nullopt)
        : equal(std::move(eq)), lo(std::move(low)), hi(std::move(high)) {}

    std::vector<RangeValue> equal;
    std::optional<RangeValue> lo, hi;
    bool empty() const { return equal.empty() && !lo && !hi; }
};

// A filter: true for a record the view shows. It reads the record buffers
// (primary and lookups) and whatever values it has bound.
using ViewFilter = std::function<bool()>;

class View {
public:
    // Walks the table in record order until setOrder() is called.
    explicit View(db::Table& primary);

    db::Table& primary() { return t_; }

    // ---- definition (takes effect at the next walk) ----
    // Throws std::out_of_range for an unknown key or field name.
    void setOrder(const ViewOrder& order);
    const std::vector<db::OrderPart>& order() const { return order_; }
    int key() const { return key_; }  // -1 for a sort of fields or record order
    void setRange(ViewRange r);
    void clearRange() { setRange({}); }
    const ViewRange& range() const { return range_; }
    // An outer join: for each record, the lookup table's record whose key
    // begins with the values of `primaryFields` is read into its buffer; when
    // there is none the buffer is cleared (text blank, numbers zero). Throws
    // std::out_of_range for an unknown key or field and std::invalid_argument
    // when more fields are given than the key has components.
    void addJoin(db::Table& lookup, std::string_view key, std::vector<std::string> primaryFields);
    void addJoin(db::Table& lookup, int key, std::vector<int> primaryFields);
    void setFilter(ViewFilter f) { filter_ = std::move(f); }
    const ViewFilter& filter() const { return filter_; }
    // With this set, a walk does not return records added after it started.
    void setIgnoreAdded(bool on) { ignoreAdded_ = on; }
    // Quick scan, for long read-only walks over lookups to small tables (the
    // code tables of a report): each joined record is read once per walk and
    // kept for the later records that join the same values. A join keeps at
    // most kQuickScanEntries values; a change to a lookup table during the
    // walk shows from the next walk on.
    void setQuickScan(bool on) { quickScan_ = on; }
    static constexpr std::size_t kQuickScanEntries = 4096;

    // The order component that locators, progress estimates and scroll
    // thumbs work on: the first one the range does not fix; -1 when none.
    int freeComponent() const;
    // The field of freeComponent(), or -1.
    int freeField() const;

    // ---- walks ----
    // next() then gives the first record, previous() the last.
    db::Status top();
    db::Status bottom();
    // next() gives the record after `position` in the view's order,
    // previous() the one before it. NotFound when there is no such record.
    db::Status from(int64_t position);
    // next() gives the first record whose free component is at or after
    // `value` in the view's order (previous() is not meaningful after it).
    db::Status seek(const db::Slot& value);
    // The same with the value written as text (converted to the field's
    // type; a value that does not convert fails with InvalidValue).
    db::Status seekText(std::string_view text);
    // next() gives the first record at or after the primary buffer's values
    // of the order's fields (components the range fixes take the range's
    // values). The buffer is left as it was.
    db::Status seekBuffer();
    // The next or previous record of the view, with its lookups; EndOfFile
    // at the end.
    db::Status next();
    db::Status previous();

    // Reads the record at `position` with its lookups, without applying the
    // range or the filter.
    db::Status fetch(int64_t position);
    // The table whose read failed the last next(), previous() or fetch() that
    // failed: the primary table or one of the joined lookup tables.
    const db::Table& failedTable() const { return failed_ ? *failed_ : t_; }
    // Whether the record in the buffers lies in the range and passes the filter.
    bool accepts();
    // fetch() and accepts().
    bool contains(int64_t position);

    // The values of the free component in the first and last record of the
    // range (filter not applied); EndOfFile for an empty range. Leaves the
    // walk unset and the buffer holding one of those records.
    db::Status bounds(db::Slot& first, db::Slot& last);
    // Records of the primary table: the estimate processes count against.
    int64_t records() { return t_.records(); }

private:
    struct Join {
        db::Table* table;
        int key;
        std::vector<int> primaryFields, lookupFields;
        bool wholeKey;
        // Quick scan: the record read for each joined value (none: no record).
        struct SlotsLess {
            bool operator()(const std::vector<db::Slot>& a, const std::vector<db::Slot>& b) const {
                return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                    [](const db::Slot& x, const db::Slot& y) {
                                                        return x.num != y.num ? x.num < y.num : x.text < y.text;
                                                    });
            }
        };
        std::map<std::vector<db::Slot>, std::optional<db::Record>, SlotsLess> seen;
    };
    db::Status resolveRange(db::Range& out) const;
    db::Status startWalk(const db::Range& r, bool fromBuffer);
    db::Status step(bool forward);
    db::Status loadJoins();
    bool inRange();

    db::Table& t_;
    std::vector<db::OrderPart> order_;
    int key_ = -1;
    ViewRange range_;
    std::vector<Join> joins_;
    ViewFilter filter_;
    bool ignoreAdded_ = false;
    bool quickScan_ = false;
    int64_t highwater_ = 0;  // with ignoreAdded_: last position when the walk started
    bool walking_ = false;
    const db::Table* failed_ = nullptr;
};

}  // namespace qm::fw
