/*
 * Reads and writes a program variable or a record field through one typed handle, converting
 * between its stored type and text, decimal or whole-number form. Reads turn text that does not
 * parse into 0, while the setters refuse it with a message; an empty string means the value was
 * stored. Screen text enters through assign, where a picture first strips its formatting, and
 * leaves through format. The handle refers to storage held elsewhere, so that storage must outlive
 * it.
 */
#include "qm/ui/var.h"

#include <charconv>
#include <stdexcept>

namespace qm::ui {

namespace {

std::string_view trim(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

std::string_view rtrim(std::string_view v) {
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

// A whole number written as text; blank is 0.
std::optional<int64_t> parseWhole(std::string_view t) {
    t = trim(t);
    if (t.empty()) return 0;
    // std::from_chars takes a minus sign but not a plus, so a leading plus is dropped first.
    if (t.front() == '+') t.remove_prefix(1);
    int64_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "12a" gives no value rather than 12, and so does a number
    // too large for 64 bits.
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<Decimal> parseNumber(std::string_view t) {
    t = trim(t);
    if (t.empty()) return Decimal(0);
    return Decimal::tryParse(t);
}

int64_t wholeOf(const Decimal& d) { return static_cast<int64_t>(d.round(0).scaledTo(0)); }

// Dates and times count as numeric because they are held as whole numbers; equals then compares
// them by value, not as text.
bool isNumeric(Var::Type t) {
    return t == Var::Type::Decimal || t == Var::Type::Integer || t == Var::Type::Date || t == Var::Type::Time;
}

}  // namespace

// A field takes its type from the record definition, so the result is never Field and callers need
// no case for it. Field types without a case here are handled as Integer.
Var::Type Var::valueType() const {
    if (type_ != Type::Field) return type_;
    switch (rec_->def().fields[field_].type) {
        case db::FieldType::String: return Type::Text;
        case db::FieldType::Decimal: return Type::Decimal;
        case db::FieldType::Date: return Type::Date;
        case db::FieldType::Time: return Type::Time;
        default: return Type::Integer;
    }
}

std::string Var::text() const {
    switch (type_) {
        case Type::None: return {};
        // Trailing spaces are dropped on reading, so a padded "AB  " reads as "AB".
        case Type::Text: return std::string(rtrim(*static_cast<std::string*>(p_)));
        case Type::Decimal: return static_cast<Decimal*>(p_)->toString();
        case Type::Integer: return std::to_string(*static_cast<long long*>(p_));
        case Type::Date:
        case Type::Time: return std::to_string(*static_cast<int32_t*>(p_));
        case Type::Field: return rec_->toText(field_);
    }
    return {};
}

Decimal Var::dec() const {
    switch (valueType()) {
        case Type::Decimal:
            return type_ == Type::Field ? rec_->dec(field_) : *static_cast<Decimal*>(p_);
        case Type::Text: return parseNumber(text()).value_or(Decimal(0));
        case Type::None: return Decimal(0);
        // Integers, dates and times go through num, which serves plain variables and fields alike.
        default: return Decimal(static_cast<long long>(num()));
    }
}

// Decimals are rounded to a whole number here, but text has to be whole already: the text "2.5"
// reads as 0.
int64_t Var::num() const {
    switch (type_) {
        case Type::None: return 0;
        case Type::Text: return parseWhole(text()).value_or(0);
        case Type::Decimal: return wholeOf(*static_cast<Decimal*>(p_));
        case Type::Integer: return *static_cast<long long*>(p_);
        case Type::Date:
        case Type::Time: return *static_cast<int32_t*>(p_);
        case Type::Field:
            switch (valueType()) {
                case Type::Text: return parseWhole(rec_->text(field_)).value_or(0);
                case Type::Decimal: return wholeOf(rec_->dec(field_));
                default: return rec_->num(field_);
            }
    }
    return 0;
}

// Converts by the type of the target, then hands numbers to setDec or setNum so that their checks
// apply. Blank text stores 0 in a numeric target, since both parsers read blank as 0.
std::string Var::setText(std::string_view v) {
    switch (valueType()) {
        case Type::None: return "no variable";
        case Type::Text:
            if (type_ == Type::Field)
                rec_->setText(field_, v);
            else
                *static_cast<std::string*>(p_) = std::string(v);
            return {};
        case Type::Decimal: {
            auto d = parseNumber(v);
            if (!d) return "'" + std::string(v) + "' is not a number";
            return setDec(*d);
        }
        default: {
            auto n = parseWhole(v);
            if (!n) return "'" + std::string(v) + "' is not a whole number";
            return setNum(*n);
        }
    }
}

std::string Var::setDec(const Decimal& v) {
    try {
        switch (type_) {
            case Type::None: return "no variable";
            case Type::Text: *static_cast<std::string*>(p_) = v.toString(); return {};
            case Type::Decimal: *static_cast<Decimal*>(p_) = v; return {};
            case Type::Field:
                switch (valueType()) {
                    case Type::Text: rec_->setText(field_, v.toString()); return {};
                    case Type::Decimal: rec_->setDec(field_, v); return {};
                    // A field that is neither text nor decimal leaves the inner switch here and
                    // falls through to the whole-number check below.
                    default: break;
                }
                [[fallthrough]];
            default:
                // A fraction is refused, not rounded, when the target holds whole numbers: 2.5
                // gives a message and leaves the target alone, 2 goes on to setNum.
                if (v != v.round(0)) return v.toString() + " is not a whole number";
                return setNum(wholeOf(v));
        }
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string Var::setNum(int64_t v) {
    try {
        switch (type_) {
            case Type::None: return "no variable";
            case Type::Text: *static_cast<std::string*>(p_) = std::to_string(v); return {};
            case Type::Decimal: *static_cast<Decimal*>(p_) = Decimal(static_cast<long long>(v)); return {};
            case Type::Integer: *static_cast<long long*>(p_) = v; return {};
            case Type::Date:
            case Type::Time:
                // Dates and times are stored in 32 bits, so the range is tested before the
                // narrowing cast; 3000000000 is refused instead of wrapping.
                if (v < INT32_MIN || v > INT32_MAX) return std::to_string(v) + " is out of range";
                *static_cast<int32_t*>(p_) = static_cast<int32_t>(v);
                return {};
            case Type::Field:
                switch (valueType()) {
                    case Type::Text: rec_->setText(field_, std::to_string(v)); return {};
                    case Type::Decimal: rec_->setDec(field_, Decimal(static_cast<long long>(v))); return {};
                    default: rec_->setNum(field_, v); return {};
                }
        }
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Numeric targets compare as numbers, so " 5 " matches a stored 5 and blank text matches 0. Text
// compares as text with trailing spaces ignored on both sides.
bool Var::equals(std::string_view v) const {
    if (isNumeric(valueType())) {
        auto d = parseNumber(v);
        return d && *d == dec();
    }
    return rtrim(text()) == rtrim(v);
}

std::string Var::format(const Picture* pic) const {
    if (!pic) return text();
    switch (pic->kind()) {
        case PictureKind::String:
        case PictureKind::Pattern: return pic->formatText(text());
        case PictureKind::Number: return pic->formatNumber(dec());
        case PictureKind::Date: return pic->formatDate(static_cast<int32_t>(num()));
        case PictureKind::Time: return pic->formatTime(static_cast<int32_t>(num()));
    }
    return text();
}

// When the picture refuses the text, its message is returned before a setter runs, so the variable
// keeps its value. The reference year matters for date pictures alone.
std::string Var::assign(std::string_view screen, const Picture* pic, int referenceYear) {
    if (!pic) return setText(screen);
    switch (pic->kind()) {
        case PictureKind::String:
        case PictureKind::Pattern: {
            auto r = pic->deformatText(screen, Fit::Exact);
            return r ? setText(*r) : r.error();
        }
        case PictureKind::Number: {
            auto r = pic->deformatNumber(screen, Fit::Exact);
            return r ? setDec(*r) : r.error();
        }
        case PictureKind::Date: {
            auto r = pic->deformatDate(screen, referenceYear);
            return r ? setNum(*r) : r.error();
        }
        case PictureKind::Time: {
            auto r = pic->deformatTime(screen);
            return r ? setNum(*r) : r.error();
        }
    }
    return setText(screen);
}

std::string reformat(std::string_view screen, const Picture* pic, std::string& error) {
    error.clear();
    if (!pic) return std::string(screen);
    std::string held;
    // The handle is bound to a local string, so the round trip through assign and format checks
    // and reformats the text without touching a program variable.
    Var v(held);
    error = v.assign(screen, pic);
    if (!error.empty()) return std::string(screen);
    return v.format(pic);
}

}  // namespace qm::ui
