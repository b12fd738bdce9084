/*
 * Keeps one record in memory, a slot per field, and fits values to the field definitions as they
 * are set. Numbers are held as integers, decimals scaled by the places in their definition, while
 * text is cut to its width and loses trailing blanks. FieldRef forwards to its Record by field
 * index, and using an accessor on the wrong kind of field throws. Rows that table.cpp copies in
 * through slots() bypass these setters.
 */
#include "qm/db/record.h"

#include <stdexcept>

#include "qm/fixedstring.h"

namespace qm::db {

namespace {

std::string_view rtrim(std::string_view v) {
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

void checkRange(const FieldDef& f, int64_t v) {
    int64_t lo, hi;
    switch (f.type) {
        case FieldType::Byte: lo = 0, hi = 255; break;
        case FieldType::Short: lo = -32768, hi = 32767; break;
        case FieldType::Long:
        case FieldType::Date:
        case FieldType::Time: lo = INT32_MIN, hi = INT32_MAX; break;
        case FieldType::Decimal: {
            // The limit applies to the scaled integer: size 5 allows -99999 to 99999, wherever the
            // decimal point falls.
            int64_t cap = 1;
            for (int i = 0; i < f.size; ++i) cap *= 10;
            lo = -(cap - 1), hi = cap - 1;
            break;
        }
        default: return;
    }
    if (v < lo || v > hi) throw std::out_of_range("value " + std::to_string(v) + " does not fit " + f.name);
}

}  // namespace

std::string_view FieldRef::text() const { return r_.text(i_); }
Decimal FieldRef::dec() const { return r_.dec(i_); }
int64_t FieldRef::num() const { return r_.num(i_); }
FieldRef& FieldRef::operator=(std::string_view v) {
    if (r_.def().fields[i_].type == FieldType::String)
        r_.setText(i_, v);
    else
        r_.fromText(i_, v);
    return *this;
}
FieldRef& FieldRef::operator=(const Decimal& v) {
    r_.setDec(i_, v);
    return *this;
}
FieldRef& FieldRef::setNum(int64_t v) {
    // Here v is a whole number, so 5 in a field with two places is stored as 500. Record::setNum
    // would take the same 5 as the raw scaled value, 0.05.
    if (r_.def().fields[i_].type == FieldType::Decimal)
        r_.setDec(i_, Decimal(static_cast<long long>(v)));
    else
        r_.setNum(i_, v);
    return *this;
}

Record::Record(const TableDef& def) : def_(&def), slots_(def.fields.size()) {}

void Record::clear() {
    for (auto& s : slots_) {
        s.text.clear();
        s.num = 0;
    }
    memo.clear();
}

int Record::field(std::string_view name) const {
    int i = def_->fieldIndex(name);
    if (i < 0) throw std::out_of_range(def_->label + " has no field " + std::string(name));
    return i;
}

std::string_view Record::text(int f) const {
    // at() throws for an index outside the definition, which covers slots_[f] as well, since the
    // constructor sizes both alike.
    const auto& fd = def_->fields.at(f);
    if (fd.type != FieldType::String) throw std::logic_error(fd.name + " is not a text field");
    return slots_[f].text;
}

std::string Record::padded(int f) const { return padToWidth(text(f), size_t(def_->fields[f].size)); }

void Record::setText(int f, std::string_view v) {
    const auto& fd = def_->fields.at(f);
    if (fd.type != FieldType::String) throw std::logic_error(fd.name + " is not a text field");
    // Cutting comes before trimming, so blanks that the cut leaves at the end go too: "AB  CD" at
    // width 4 is stored as "AB".
    v = v.substr(0, charPrefix(v, size_t(fd.size)));
    slots_[f].text.assign(rtrim(v));
}

Decimal Record::dec(int f) const {
    const auto& fd = def_->fields.at(f);
    if (fd.type == FieldType::String) throw std::logic_error(fd.name + " is not a number field");
    // A stored 1250 reads as 12.50 with two places; other number types have none.
    return Decimal::fromScaled(slots_[f].num, fd.type == FieldType::Decimal ? fd.places : 0);
}

void Record::setDec(int f, const Decimal& v) {
    const auto& fd = def_->fields.at(f);
    if (fd.type == FieldType::String) throw std::logic_error(fd.name + " is not a number field");
    if (fd.type == FieldType::Decimal) {
        slots_[f].num = static_cast<int64_t>(v.toStorage(fd.size, fd.places).mantissa());
    } else {
        Decimal r = v.round(0);
        // The digit check must precede the cast to int64_t. The field's own range comes after it,
        // in setNum: 300 for a Byte passes here and throws there.
        if (!r.fitsIn(18, 0)) throw std::out_of_range(fd.name + ": value out of range");
        setNum(f, static_cast<int64_t>(r.mantissa()));
    }
}

int64_t Record::num(int f) const {
    const auto& fd = def_->fields.at(f);
    if (fd.type == FieldType::String) throw std::logic_error(fd.name + " is not a number field");
    // For a decimal this is the unscaled integer, so 12.50 gives 1250.
    return slots_[f].num;
}

void Record::setNum(int f, int64_t v) {
    const auto& fd = def_->fields.at(f);
    if (fd.type == FieldType::String) throw std::logic_error(fd.name + " is not a number field");
    // Checked before the store, so a refused value leaves the old one in place.
    checkRange(fd, v);
    slots_[f].num = v;
}

std::string Record::toText(int f) const {
    const auto& fd = def_->fields.at(f);
    if (fd.type == FieldType::String) return slots_[f].text;
    if (fd.type == FieldType::Decimal) return dec(f).toString();
    return std::to_string(slots_[f].num);
}

void Record::fromText(int f, std::string_view v) {
    const auto& fd = def_->fields.at(f);
    if (fd.type == FieldType::String) return setText(f, v);
    setDec(f, Decimal::parse(v));
}

void Record::setMemo(std::string_view v) {
    if (!def_->memo) throw std::logic_error(def_->label + " has no memo");
    // Cut to the declared size like a text field, but trailing blanks stay.
    memo.assign(v.substr(0, charPrefix(v, size_t(def_->memo->size))));
}

}  // namespace qm::db
