#include "qm/report/value.h"

#include "qm/fixedstring.h"
#include "qm/picture.h"

namespace qm::report {

std::int32_t Value::day() const { return std::int32_t(num_.round(0).mantissa()); }

namespace {

std::string plainNumber(const Decimal& d) { return d.toString(); }

std::string formatText(const std::string& s, const Picture* p) {
    if (!p) return s;
    switch (p->kind()) {
        case PictureKind::String:
        case PictureKind::Pattern: return p->formatText(s);
        case PictureKind::Number: {
            auto d = Decimal::tryParse(std::string(rightTrim(s)));
            return d ? p->formatNumber(*d) : s;
        }
        case PictureKind::Date:
        case PictureKind::Time: return s;
    }
    return s;
}

std::string formatNumeric(const Decimal& d, Value::Kind kind, const Picture* p) {
    if (!p) return plainNumber(d);
    std::int32_t whole = std::int32_t(d.round(0).mantissa());
    switch (p->kind()) {
        case PictureKind::Number: return p->formatNumber(d);
        case PictureKind::Date: return p->formatDate(whole);
        case PictureKind::Time: return p->formatTime(whole);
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
void Bindings::bind(std::string name, Compute compute) {
    map_[std::move(name)] = Source{std::move(compute), Value::Kind::Text};
}

bool Bindings::has(std::string_view name) const { return map_.find(name) != map_.end(); }

const Bindings::Source* Bindings::find(std::string_view name) const {
    auto it = map_.find(name);
    return it == map_.end() ? nullptr : &it->second;
}

Value Bindings::Source::read() const {
    switch (ref.index()) {
        case 0: return Value::text(*std::get<0>(ref));
        case 1: return Value::number(*std::get<1>(ref));
        case 2: {
            std::int32_t v = *std::get<2>(ref);
            return kind == Value::Kind::Time ? Value::time(v) : Value::date(v);
        }
        case 3: return Value::number(Decimal((long long)*std::get<3>(ref)));
        default: return std::get<4>(ref)();
    }
}

std::string Bindings::Source::format(const Picture* picture) const {
    switch (ref.index()) {
        case 0: return formatText(*std::get<0>(ref), picture);
        case 1: return formatNumeric(*std::get<1>(ref), Value::Kind::Number, picture);
        default: return read().format(picture);
    }
}

}  // namespace qm::report
