/*
 * Turns loose values into the exact slots that keys store, compares slots, and formats fields for
 * display. KeyScale maps slots onto numbers so that a place between two ends can be given as a
 * fraction from 0 to 1 and turned back into a slot. The text measure folds letters as
 * compareSlots() does, so that both put codes in a matching order.
 */
#include "qm/fw/values.h"

#include <algorithm>
#include <cmath>

#include "qm/fixedstring.h"

namespace qm::fw {

namespace {

std::string_view rtrim(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view trim(std::string_view s) {
    s = rtrim(s);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// Inclusive limits of a whole-number field type.
void limits(const db::FieldDef& f, int64_t& lo, int64_t& hi) {
    switch (f.type) {
        case db::FieldType::Byte: lo = 0, hi = 255; break;
        case db::FieldType::Short: lo = -32768, hi = 32767; break;
        default: lo = INT32_MIN, hi = INT32_MAX; break;
    }
}

// Only A to Z are folded; other bytes, such as those of accented letters, pass unchanged whatever
// the locale.
unsigned char lowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Symbols of the text measure, in a base that keeps the order of the
// characters that codes are made of: 0 below '0', 1..10 the digits, 11
// between the digits and the letters, 12..37 the letters, 38 after them.
constexpr int kBase = 39;
// Eight symbols stay below 39^8, about 5.35e12, which a double holds exactly as a whole number.
constexpr int kChars = 8;

int symbol(unsigned char c, bool nocase) {
    // Folding to lower case matters for characters between 'Z' and 'a': '_' then sorts before the
    // letters (11), while with case kept it comes after 'Z' (38).
    if (nocase) c = lowerAscii(c);
    const unsigned char a = nocase ? 'a' : 'A', z = nocase ? 'z' : 'Z';
    if (c < '0') return 0;
    if (c <= '9') return 1 + (c - '0');
    if (c < a) return 11;
    if (c <= z) return 12 + (c - a);
    return 38;
}

// Gives one character that stands for the whole symbol, so symbol 0 comes back as a blank and
// letters come back in upper case. ':' directly follows '9' in ASCII.
char symbolChar(int s) {
    if (s <= 0) return ' ';
    if (s <= 10) return char('0' + s - 1);
    if (s == 11) return ':';
    if (s <= 37) return char('A' + s - 12);
    return '~';
}

}  // namespace

Value fieldValue(const db::Record& rec, int field) {
    const auto& f = rec.def().fields.at(field);
    switch (f.type) {
        case db::FieldType::String: return std::string(rec.text(field));
        case db::FieldType::Decimal: return rec.dec(field);
        default: return rec.num(field);
    }
}

// Refuses a value the field can't hold exactly instead of rounding or cutting it, so a key is not
// searched with a different value than the one asked for.
Result<db::Slot> exactSlot(const db::FieldDef& f, const Value& v) {
    using R = Result<db::Slot>;
    db::Slot s;
    if (f.isText()) {
        if (auto* t = std::get_if<std::string>(&v)) {
            // Trailing blanks don't count towards the length, so "D1   " fits a field of 4;
            // leading blanks are kept.
            std::string_view body = rtrim(*t);
            if (charCount(body) > size_t(f.size)) return R::failure("'" + *t + "' is longer than " + f.name);
            s.text.assign(body);
        } else if (auto* n = std::get_if<int64_t>(&v)) {
            s.text = std::to_string(*n);
        } else {
            s.text = std::get<Decimal>(v).normalized().toString();
        }
        if (charCount(s.text) > size_t(f.size)) return R::failure(s.text + " is longer than " + f.name);
        return s;
    }
    Decimal d;
    if (auto* t = std::get_if<std::string>(&v)) {
        auto p = Decimal::tryParse(trim(*t));
        if (!p) return R::failure("'" + *t + "' is not a number for " + f.name);
        d = *p;
    } else if (auto* n = std::get_if<int64_t>(&v)) {
        d = Decimal(static_cast<long long>(*n));
    } else {
        d = std::get<Decimal>(v);
    }
    if (f.type == db::FieldType::Decimal) {
        // With two places, 12.345 is refused because truncation changes it, while 12.34 passes and
        // is stored as 1234.
        if (d.truncate(f.places) != d || !d.fitsIn(f.size, f.places))
            return R::failure(d.toString() + " does not fit " + f.name);
        s.num = static_cast<int64_t>(d.scaledTo(f.places));
        return s;
    }
    if (d.truncate(0) != d) return R::failure(d.toString() + " is not a whole number for " + f.name);
    int64_t lo, hi;
    limits(f, lo, hi);
    // Compared as decimals before the cast, so an oversized number is refused and not wrapped:
    // 40000 does not fit a Short.
    if (d < Decimal(static_cast<long long>(lo)) || d > Decimal(static_cast<long long>(hi)))
        return R::failure(d.toString() + " does not fit " + f.name);
    s.num = static_cast<int64_t>(d.scaledTo(0));
    return s;
}

int compareSlots(const db::FieldDef& f, bool nocase, const db::Slot& a, const db::Slot& b) {
    // Compares instead of subtracting, since a difference of two int64_t values could overflow.
    if (!f.isText()) return a.num < b.num ? -1 : (a.num > b.num ? 1 : 0);
    const std::string& x = a.text;
    const std::string& y = b.text;
    size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned bytes put values above 127 after ASCII, whether or not char is signed.
        unsigned char c = x[i], d = y[i];
        if (nocase) c = lowerAscii(c), d = lowerAscii(d);
        if (c != d) return c < d ? -1 : 1;
    }
    // When one text begins the other, the shorter comes first: "D1" before "D10".
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

// The shorter text counts as filled up with blanks, so "AB" equals "AB  ", which compareSlots()
// would tell apart. Letter case matters.
int comparePadded(std::string_view a, std::string_view b) {
    size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = i < a.size() ? a[i] : ' ';
        unsigned char d = i < b.size() ? b[i] : ' ';
        if (c != d) return c < d ? -1 : 1;
    }
    return 0;
}

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - ('a' - 'A'));
    return out;
}

std::string displayText(const db::Record& rec, int field, const Picture* picture) {
    const auto& f = rec.def().fields.at(field);
    // A picture is used only if its kind suits the field's type; a time picture on a date field,
    // for example, falls through to the plain text at the end.
    if (picture) {
        const PictureKind k = picture->kind();
        switch (f.type) {
            case db::FieldType::String:
                if (k == PictureKind::String || k == PictureKind::Pattern) return picture->formatText(rec.text(field));
                break;
            case db::FieldType::Date:
                if (k == PictureKind::Date) return picture->formatDate(int32_t(rec.num(field)));
                if (k == PictureKind::Number) return picture->formatNumber(rec.dec(field));
                break;
            case db::FieldType::Time:
                if (k == PictureKind::Time) return picture->formatTime(int32_t(rec.num(field)));
                if (k == PictureKind::Number) return picture->formatNumber(rec.dec(field));
                break;
            default:
                if (k == PictureKind::Number) return picture->formatNumber(rec.dec(field));
                if (k == PictureKind::String) return picture->formatText(rec.toText(field));
                break;
        }
    }
    return rec.toText(field);
}

// ---- KeyScale ----

double KeyScale::measure(const db::FieldDef& field, bool nocase, const db::Slot& v) {
    if (!field.isText()) return double(v.num);
    double m = 0;
    // Reads the text as eight base 39 digits, missing ones as 0: "A1" is 12 * 39^7 + 2 * 39^6.
    // Codes that differ only after the eighth byte measure the same.
    for (int i = 0; i < kChars; ++i) {
        int s = i < int(v.text.size()) ? symbol(static_cast<unsigned char>(v.text[i]), nocase) : 0;
        m = m * kBase + s;
    }
    return m;
}

KeyScale::KeyScale(const db::FieldDef& field, bool nocase, const db::Slot& first, const db::Slot& last)
    : field_(field), nocase_(nocase) {
    first_ = measure(field, nocase, first);
    last_ = measure(field, nocase, last);
    // Equal ends leave no distance to divide by; fraction() then returns 0.
    usable_ = first_ != last_;
}

double KeyScale::fraction(const db::Slot& v) const {
    if (!usable_) return 0;
    double f = (measure(field_, nocase_, v) - first_) / (last_ - first_);
    return std::clamp(f, 0.0, 1.0);
}

db::Slot KeyScale::valueAt(double fraction) const {
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Works for a descending walk too, where last_ is below first_: from 400 to 100, fraction 0.5
    // gives 250.
    double m = first_ + fraction * (last_ - first_);
    db::Slot s;
    if (!field_.isText()) {
        s.num = static_cast<int64_t>(std::llround(m));
        return s;
    }
    // The weight of the first symbol, 39^7. Each turn takes off the leading symbol and divides the
    // weight by 39, undoing measure(): the number for "A1" gives 12, then 2, then zeros.
    double scale = std::pow(double(kBase), kChars - 1);
    double rest = std::floor(m + 0.5);
    for (int i = 0; i < kChars && int(s.text.size()) < field_.size; ++i) {
        int sym = int(std::floor(rest / scale));
        sym = std::clamp(sym, 0, kBase - 1);
        rest -= sym * scale;
        scale /= kBase;
        s.text += symbolChar(sym);
    }
    // Zero symbols became blanks, so trimming them brings back "A1" without its filling.
    s.text.assign(rtrim(s.text));
    return s;
}

}  // namespace qm::fw
