#pragma once
// A reference to a program variable that a control shows and changes: a
// string, a Decimal, a day number, a time, a whole number, or one field of a
// record buffer. The control formats the value through its picture for the
// screen and de-formats what the user types back into the variable.
//
// A Var does not own the variable; the variable must outlive every window
// that binds it (globals, the thread's record buffers, members of the
// procedure's window object).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qm/db/record.h"
#include "qm/decimal.h"
#include "qm/picture.h"
#include "qm/result.h"

namespace qm::ui {

class Var {
public:
    enum class Type { None, Text, Decimal, Date, Time, Integer, Field };

    Var() = default;
    Var(std::string& v) : type_(Type::Text), p_(&v) {}
    Var(Decimal& v) : type_(Type::Decimal), p_(&v) {}
    Var(long long& v) : type_(Type::Integer), p_(&v) {}
    Var(db::Record& r, int field) : type_(Type::Field), rec_(&r), field_(field) {}
    Var(db::Record& r, std::string_view field) : Var(r, r.field(field)) {}
    template <class T>
    Var(db::Record& r, db::FieldId<T> field) : Var(r, r.field(field)) {}
    Var(db::Record& r, db::AnyField field) : Var(r, r.field(field)) {}
    // Day numbers and times are plain int32_t variables; say which they are.
    static Var date(int32_t& day) { return Var(Type::Date, &day); }
    static Var time(int32_t& time) { return Var(Type::Time, &time); }

    Type type() const { return type_; }
    bool bound() const { return type_ != Type::None; }
    explicit operator bool() const { return bound(); }
    // The kind of value, with a record field resolved to its field type.
    Type valueType() const;

    // The value as plain text: text without trailing blanks, a Decimal with
    // its places ("12.50"), numbers as digits.
    std::string text() const;
    // The value as a number; text that is no number reads as zero.
    Decimal dec() const;
    int64_t num() const;

    // Setters convert to the variable's type. They return an error text
    // instead of storing when the value does not fit (a number into a
    // too-small DECIMAL field, text that is no number into a number).
    std::string setText(std::string_view v);
    std::string setDec(const Decimal& v);
    std::string setNum(int64_t v);

    // Compares the value with a value written as text ("Y", "1", "12.50"):
    // numbers compare as numbers, text without trailing blanks.
    bool equals(std::string_view v) const;

    // The screen text of the value under a picture (none: plain text).
    std::string format(const Picture* pic) const;
    // De-formats screen text under a picture and stores it; returns an error
    // text (and stores nothing) when the text is not a value of the picture.
    std::string assign(std::string_view screen, const Picture* pic, int referenceYear = 0);

    bool sameVariable(const Var& o) const {
        return type_ == o.type_ && p_ == o.p_ && rec_ == o.rec_ && field_ == o.field_;
    }

private:
    Var(Type t, void* p) : type_(t), p_(p) {}
    Type type_ = Type::None;
    void* p_ = nullptr;
    db::Record* rec_ = nullptr;
    int field_ = -1;
};

// The screen text of a value held as text, under a picture: what an unbound
// control shows for what was typed. Returns an error text in `error` when the
// text is not a value of the picture.
std::string reformat(std::string_view screen, const Picture* pic, std::string& error);

}  // namespace qm::ui
