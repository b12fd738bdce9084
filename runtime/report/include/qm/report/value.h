#pragma once
// Values that report controls show, and the bindings of variable names to
// the procedure's variables. A binding is read each time a control prints,
// so the procedure sets its variables and then prints a band, as the
// per-record step of a report does.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "qm/decimal.h"

namespace qm::db {
class Record;
}

namespace qm {
class Picture;
}

namespace qm::report {

class Value {
public:
    enum class Kind { Text, Number, Date, Time };

    Value() = default;
    static Value text(std::string s) { return Value(Kind::Text, std::move(s), {}); }
    static Value number(Decimal d) { return Value(Kind::Number, {}, d); }
    static Value date(std::int32_t day) { return Value(Kind::Date, {}, Decimal(long(day))); }
    static Value time(std::int32_t t) { return Value(Kind::Time, {}, Decimal(long(t))); }

    Kind kind() const { return kind_; }
    const std::string& str() const { return text_; }
    const Decimal& num() const { return num_; }  // number, or the day / time number
    std::int32_t day() const;

    // The value through a picture (none: as plain text; a number without
    // trailing zero places beyond its scale). A value of another kind than
    // the picture's is converted: text read as a number for a number
    // picture, a number written plainly for a text picture.
    std::string format(const Picture* picture) const;

    // Equal for group breaks: texts ignoring trailing blanks, numbers by value.
    friend bool operator==(const Value& a, const Value& b);

private:
    Value(Kind k, std::string s, Decimal d) : kind_(k), text_(std::move(s)), num_(d) {}
    Kind kind_ = Kind::Text;
    std::string text_;
    Decimal num_;
};

// Names bound to variables. The variables must outlive the report that reads
// them; temporaries cannot be bound.
class Bindings {
public:
    using Compute = std::function<Value()>;

    void bind(std::string name, const std::string& var);
    void bind(std::string name, const Decimal& var);
    void bindDate(std::string name, const std::int32_t& day);
    void bindTime(std::string name, const std::int32_t& time);
    void bindLong(std::string name, const std::int64_t& var);
    void bind(std::string name, Compute compute);
    void bind(std::string, std::string&&) = delete;
    void bind(std::string, Decimal&&) = delete;
    // A field of a record buffer, read as the control prints: text, number,
    // date or time after the field's type.
    void bindField(std::string name, const db::Record& rec, int field);
    // Every field of a record buffer under its own name ("VAR:AssetNo"), so
    // that a layout's controls name the fields they show and no procedure
    // copies them. Names bound otherwise come first.
    void bindRecord(const db::Record& rec);

    bool has(std::string_view name) const;

    struct FieldSource {
        const db::Record* rec;
        int field;
    };
    // One bound source, read by the engine.
    struct Source {
        std::variant<const std::string*, const Decimal*, const std::int32_t*, const std::int64_t*, Compute,
                     FieldSource>
            ref;
        Value::Kind kind = Value::Kind::Text;
        Value read() const;
        // read().format(picture), without copying a bound text.
        std::string format(const Picture* picture) const;
    };
    const Source* find(std::string_view name) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Source, Hash, std::equal_to<>> map_;
    std::vector<const db::Record*> records_;
    // Record fields found by name, kept so the engine can hold on to them.
    mutable std::unordered_map<std::string, Source, Hash, std::equal_to<>> found_;
};

}  // namespace qm::report
