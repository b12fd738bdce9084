#pragma once
// Field values outside a record buffer: typed values given to ranges and
// lookups, comparison of stored values in a walk's collation, and the display
// text of a field through a picture.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "qm/db/record.h"
#include "qm/decimal.h"
#include "qm/picture.h"
#include "qm/result.h"

namespace qm::fw {

// A value as a program states it: text, a whole number (also dates and
// times), or an exact decimal.
using Value = std::variant<std::string, int64_t, Decimal>;

// The value of a field of a record buffer.
Value fieldValue(const db::Record& rec, int field);

// The stored form of `v` for field `f`, exactly: a failure when the value has
// no exact stored form (text longer than the field, more decimal places than
// the field keeps, a number out of the field's range, text that is not a
// number for a number field).
Result<db::Slot> exactSlot(const db::FieldDef& f, const Value& v);

// Compares two stored values of field `f` as a walk orders them: text by its
// bytes, ignoring ASCII letter case when `nocase` (as the table's indexes
// do); numbers by value. Negative, zero or positive.
int compareSlots(const db::FieldDef& f, bool nocase, const db::Slot& a, const db::Slot& b);

// Compares two texts as blank-padded fields compare: the shorter one is taken
// as padded with blanks.
int comparePadded(std::string_view a, std::string_view b);

std::string upperAscii(std::string_view s);

// The field shown through `picture` (any kind that fits the field's type), or
// in its plain text form when `picture` is null: text as stored, decimals
// with their places, dates and times as their numbers.
std::string displayText(const db::Record& rec, int field, const Picture* picture);

// Maps the values of one order component onto a straight scale between the
// first and the last record's values, for progress estimates and a scroll
// thumb. Text is measured by its leading letters and digits, dates and
// numbers by their value. The measure never decreases along the component's
// order, so a walk's estimate only moves forward.
class KeyScale {
public:
    KeyScale() = default;
    KeyScale(const db::FieldDef& field, bool nocase, const db::Slot& first, const db::Slot& last);

    // False when there is nothing to spread (no records, or the first and
    // the last value measure the same).
    bool usable() const { return usable_; }
    // Where `v` lies between first (0) and last (1), clamped to 0..1.
    double fraction(const db::Slot& v) const;
    // A value at `fraction` of the way from first to last.
    db::Slot valueAt(double fraction) const;

    static double measure(const db::FieldDef& field, bool nocase, const db::Slot& v);

private:
    db::FieldDef field_;
    bool nocase_ = true;
    double first_ = 0, last_ = 0;
    bool usable_ = false;
};

}  // namespace qm::fw
