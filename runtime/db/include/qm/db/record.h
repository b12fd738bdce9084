#pragma once
// A record buffer: the current values of one table's fields (and memo).
// Text is kept right-trimmed and cut to the field's width in characters;
// decimals are kept as their scaled mantissa at the field's places; dates,
// times and small integers as integers.
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/fieldid.h"
#include "qm/db/tabledef.h"
#include "qm/decimal.h"

namespace qm::db {

struct Slot {
    std::string text;   // String fields
    int64_t num = 0;    // every other type (Decimal: value * 10^places)
    bool operator==(const Slot&) const = default;
};

class Record;

// A named handle on one field of a record buffer: rec["ASS:AssetNo"] = "A1".
class FieldRef {
public:
    FieldRef(Record& r, int index) : r_(r), i_(index) {}
    std::string_view text() const;
    Decimal dec() const;
    int64_t num() const;
    FieldRef& operator=(std::string_view v);
    FieldRef& operator=(const char* v) { return *this = std::string_view(v); }
    FieldRef& operator=(const std::string& v) { return *this = std::string_view(v); }
    FieldRef& operator=(const Decimal& v);
    FieldRef& operator=(int v) { return setNum(v); }
    FieldRef& operator=(long v) { return setNum(v); }
    FieldRef& operator=(long long v) { return setNum(v); }
    int index() const { return i_; }

private:
    FieldRef& setNum(int64_t v);
    Record& r_;
    int i_;
};

class Record {
public:
    explicit Record(const TableDef& def);
    const TableDef& def() const { return *def_; }
    int fieldCount() const { return int(slots_.size()); }

    // Text blank, numbers zero, memo empty.
    void clear();

    // Field index by name; throws std::out_of_range for an unknown name.
    int field(std::string_view name) const;
    // The index of a generated handle, which must name a field of this
    // record's table.
    template <class T>
    int field(FieldId<T> f) const {
        assert(T::prefix == def_->prefix);
        return f.index;
    }
    int field(AnyField f) const {
        assert(f.prefix == def_->prefix);
        return f.index;
    }

    // String fields: the text without trailing blanks; the padded form.
    std::string_view text(int f) const;
    std::string padded(int f) const;
    // Cuts to the field's width in characters (never inside one) and drops
    // trailing blanks.
    void setText(int f, std::string_view v);

    // Decimal fields (other numeric fields read as whole numbers).
    Decimal dec(int f) const;
    // Rounds to the field's places (half away from zero); throws
    // DecimalError when the value does not fit DECIMAL(d,p).
    void setDec(int f, const Decimal& v);

    // Date, Time, Byte, Short, Long (Decimal: the scaled mantissa).
    int64_t num(int f) const;
    // Throws std::out_of_range when the value does not fit the field type.
    void setNum(int f, int64_t v);

    // Any field as text ("12.50", "A1", "738000"), and back.
    std::string toText(int f) const;
    void fromText(int f, std::string_view v);

    std::string memo;  // empty when the table has no memo
    void setMemo(std::string_view v);

    FieldRef operator[](std::string_view name) { return FieldRef(*this, field(name)); }
    FieldRef operator[](int f) { return FieldRef(*this, f); }
    // A generated handle: the field of this record's table, by position.
    template <class T>
    FieldRef operator[](FieldId<T> f) {
        assert(T::prefix == def_->prefix);
        return FieldRef(*this, f.index);
    }
    FieldRef operator[](AnyField f) { return FieldRef(*this, field(f)); }

    const std::vector<Slot>& slots() const { return slots_; }
    std::vector<Slot>& slots() { return slots_; }

    // True when both records hold the same field values and memo.
    bool sameValues(const Record& o) const { return slots_ == o.slots_ && memo == o.memo; }

private:
    const TableDef* def_;
    std::vector<Slot> slots_;
};

}  // namespace qm::db
