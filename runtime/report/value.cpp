/*
 * Turns report values into printed text and finds the variables and record fields that names stand
 * for. Bindings keeps pointers to variables and records, not copies: Source::read and
 * Source::format fetch the data when called, so whatever is bound must outlive the Bindings and
 * stay at its address. A name is looked up first among the explicit bindings, then among names
 * already resolved, then in the bound records. Formatting runs through two helpers, one for text
 * and one for the kinds held as a decimal, and in both the picture's kind picks the conversion.
 */
#include "qm/report/value.h"

#include <cctype>

#include "qm/db/record.h"

#include "qm/fixedstring.h"
#include "qm/picture.h"

namespace qm::report {

// Rounding to no decimals first leaves a mantissa that is the whole number itself, with no decimal
// digits in it.
std::int32_t Value::day() const { return std::int32_t(num_.round(0).mantissa()); }

namespace {

std::string plainNumber(const Decimal& d) { return d.toString(); }

std::string formatText(std::string_view s, const Picture* p) {
    if (!p) return std::string(s);
    switch (p->kind()) {
        case PictureKind::String:
        case PictureKind::Pattern: return p->formatText(s);
        // A text that parses as a number once its trailing blanks are off prints as that number;
        // otherwise it prints unchanged, blanks included.
        case PictureKind::Number: {
            auto d = Decimal::tryParse(rightTrim(s));
            return d ? p->formatNumber(*d) : std::string(s);
        }
        case PictureKind::Date:
        case PictureKind::Time: return std::string(s);
    }
    return std::string(s);
}

std::string formatNumeric(const Decimal& d, Value::Kind kind, const Picture* p) {
    // Without a picture even a date or a time prints as its bare stored number.
    if (!p) return plainNumber(d);
    auto whole = [&] { return std::int32_t(d.round(0).mantissa()); };
    switch (p->kind()) {
        case PictureKind::Number: return p->formatNumber(d);
        case PictureKind::Date: return p->formatDate(whole());
        case PictureKind::Time: return p->formatTime(whole());
        case PictureKind::String:
        case PictureKind::Pattern: return p->formatText(plainNumber(d));
    }
    (void)kind;
    return plainNumber(d);
}

}  // namespace

std::string Value::format(const Picture* picture) const {
    if (kind_ == Kind::Text) return formatText(text_, picture);
    return formatNumeric(num_, kind_, picture);
}

bool operator==(const Value& a, const Value& b) {
    bool at = a.kind_ == Value::Kind::Text, bt = b.kind_ == Value::Kind::Text;
    if (at && bt) return equalFixed(a.text_, b.text_);
    // Kinds other than text compare by number alone, so a date of 5 equals a plain number 5. A
    // text never equals either.
    if (!at && !bt) return a.num_ == b.num_;
    return false;
}

void Bindings::bind(std::string name, const std::string& var) { map_[std::move(name)] = Source{&var, Value::Kind::Text}; }
void Bindings::bind(std::string name, const Decimal& var) { map_[std::move(name)] = Source{&var, Value::Kind::Number}; }
void Bindings::bindDate(std::string name, const std::int32_t& day) {
    map_[std::move(name)] = Source{&day, Value::Kind::Date};
}
void Bindings::bindTime(std::string name, const std::int32_t& time) {
    map_[std::move(name)] = Source{&time, Value::Kind::Time};
}
void Bindings::bindLong(std::string name, const std::int64_t& var) {
    map_[std::move(name)] = Source{&var, Value::Kind::Number};
}
// The Text kind has no effect here: read returns the Value the function gives, whatever its kind.
void Bindings::bind(std::string name, Compute compute) {
    map_[std::move(name)] = Source{std::move(compute), Value::Kind::Text};
}

namespace {

Value::Kind kindOf(const db::FieldDef& f) {
    switch (f.type) {
        case db::FieldType::String: return Value::Kind::Text;
        case db::FieldType::Date: return Value::Kind::Date;
        case db::FieldType::Time: return Value::Kind::Time;
        default: return Value::Kind::Number;
    }
}

// The field a prefixed name ("VAR:AssetNo") names in a record, or -1.
int namedField(const db::Record& rec, std::string_view name) {
    const std::string& prefix = rec.def().prefix;
    // The length test must come first, as it keeps name[prefix.size()] inside the view. With the
    // prefix "VAR" the colon has to stand at index 3.
    if (name.size() <= prefix.size() || name[prefix.size()] != ':') return -1;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper((unsigned char)name[i]) != std::toupper((unsigned char)prefix[i])) return -1;
    return rec.def().fieldIndex(name);
}

}  // namespace

void Bindings::bindField(std::string name, const db::Record& rec, int field) {
    map_[std::move(name)] = Source{FieldSource{&rec, field}, kindOf(rec.def().fields.at(field))};
}

void Bindings::bindRecord(const db::Record& rec) { records_.push_back(&rec); }

bool Bindings::has(std::string_view name) const { return find(name) != nullptr; }

// A name found in a record is kept in found_, so the records are searched for it once, in the
// order they were bound. Misses are not kept, so a record bound later can still supply the name.
const Bindings::Source* Bindings::find(std::string_view name) const {
    if (auto it = map_.find(name); it != map_.end()) return &it->second;
    if (auto it = found_.find(name); it != found_.end()) return &it->second;
    for (const db::Record* rec : records_) {
        const int f = namedField(*rec, name);
        if (f < 0) continue;
        auto [it, added] = found_.emplace(std::string(name), Source{FieldSource{rec, f}, kindOf(rec->def().fields[f])});
        return &it->second;
    }
    return nullptr;
}

// The case numbers are the positions of the alternatives in ref; reordering them means renumbering
// here and in format.
Value Bindings::Source::read() const {
    switch (ref.index()) {
        case 0: return Value::text(*std::get<0>(ref));
        case 1: return Value::number(*std::get<1>(ref));
        case 2: {
            std::int32_t v = *std::get<2>(ref);
            return kind == Value::Kind::Time ? Value::time(v) : Value::date(v);
        }
        case 3: return Value::number(Decimal((long long)*std::get<3>(ref)));
        case 4: return std::get<4>(ref)();
        default: {
            const FieldSource& f = std::get<5>(ref);
            switch (kind) {
                case Value::Kind::Text: return Value::text(std::string(f.rec->text(f.field)));
                case Value::Kind::Date: return Value::date(std::int32_t(f.rec->num(f.field)));
                case Value::Kind::Time: return Value::time(std::int32_t(f.rec->num(f.field)));
                default: return Value::number(f.rec->dec(f.field));
            }
        }
    }
}

// Plain strings, decimals and text fields are formatted straight from their source, without
// building a Value first; the rest go through read.
std::string Bindings::Source::format(const Picture* picture) const {
    switch (ref.index()) {
        case 0: return formatText(*std::get<0>(ref), picture);
        case 1: return formatNumeric(*std::get<1>(ref), Value::Kind::Number, picture);
        case 5:
            if (kind == Value::Kind::Text) {
                const FieldSource& f = std::get<5>(ref);
                return formatText(f.rec->text(f.field), picture);
            }
            return read().format(picture);
        default: return read().format(picture);
    }
}

}  // namespace qm::report
