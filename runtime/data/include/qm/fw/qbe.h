#pragma once
// Query by example: conditions on a fixed list of fields, one per field, each
// an operator and a value typed by the user, joined with AND into a filter
// for a view. Values are kept as values and compared in C++; they never
// become part of any statement text. Named queries are kept in the program's
// settings file under the query's family name.
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/record.h"
#include "qm/fw/view.h"
#include "qm/picture.h"
#include "qm/settings.h"

namespace qm::fw {

enum class QbeOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Contains, BeginsWith };

// Operator names as the query form lists them ("Equal", "Begins With", ...).
const char* qbeOpName(QbeOp op);

struct QbeItem {
    std::string expression;  // "UPPER(ASS:Description)" or "ASS:Description"
    std::string title;       // "Description"
    Picture picture;         // of the value entry
    const db::Record* rec;
    int field;
    bool upper;  // UPPER(): field and value compare in upper case
    // The picture the item was added with: a value saved with no picture
    // of its own was typed in it.
    Picture added;
};

struct QbeCondition {
    int item;
    QbeOp op;
    std::string value;  // as the user typed it
};

// A saved condition that loading a query left out, and why: its item is not
// one of this query's, its operator is unknown, or its value no longer reads
// as a value of the item (after a change of the date format, say).
struct QbeDropped {
    std::string item;   // the item's title, or the saved expression of an unknown item
    std::string op;     // the operator as saved
    std::string value;  // the value as saved
    std::string why;
};

class QueryByExample {
public:
    explicit QueryByExample(std::string family);
    const std::string& family() const { return family_; }

    // Adds an item: `expression` is a field of `rec`, written plainly or as
    // UPPER(field). Throws std::invalid_argument for any other expression
    // or an unknown field, and PictureError for an invalid picture.
    int addItem(const db::Record& rec, std::string_view expression, std::string title, std::string_view picture);
    const std::vector<QbeItem>& items() const { return items_; }
    // Gives an item another picture (a date item the date format of the
    // company): its condition is written in the new picture, meaning what
    // it meant. Throws PictureError for an invalid picture, and
    // std::logic_error for a condition that matches the text of a date or
    // time (give the picture before the conditions).
    void setPicture(int item, std::string_view picture);

    // Sets the item's condition, replacing one it had. Returns "" when
    // accepted, else why the value is not a value of the item's picture.
    //
    // Equal to Greater or Equal compare text blank-padded, and numbers, dates
    // and times by value (the value read through the item's picture).
    // Contains and Begins With match text; for a number, date or time item
    // they match the field as the item's picture shows it.
    //
    // A value the user typed (`Fit::Exact`) is compared as a number only as
    // an entry with the item's picture takes it: a "," out of its place or a
    // digit past the picture's places is refused, not read past or rounded.
    std::string setCondition(int item, QbeOp op, std::string_view value, Fit fit = Fit::Trim);
    void clearCondition(int item);
    void clear() { conditions_.clear(); }
    const std::vector<QbeCondition>& conditions() const { return conditions_; }
    bool empty() const { return conditions_.empty(); }

    // The conditions as they stand now, joined with AND, as a view filter
    // reading the item's record buffers; an empty function when there are
    // no conditions (no filter).
    ViewFilter filter() const;

    // ---- named queries ----
    // Names of the saved queries, in the order they were first saved.
    std::vector<std::string> savedQueries(const IniFile& ini) const;
    // Saves the current conditions under `name` (replacing a query of that
    // name, letter case ignored) and writes the file, each value with the
    // picture it is written in. False when the file cannot be written or a
    // value cannot be stored (a line break).
    bool saveQuery(IniFile& ini, std::string_view name) const;
    // Replaces the conditions with the saved query's. A value saved in
    // another picture than the item's now (the date format changed, or a
    // query saved before values kept their picture, typed in the picture
    // the item was added with) is written in the item's picture, meaning
    // the same date or time. Conditions on items this query object does
    // not have, with an unknown operator, whose value no longer reads as a
    // value of the item, or that match the text of a date or time as
    // another picture showed it, are left out and listed in `dropped` (so
    // the user can be told: without them the query finds more). False when
    // there is no such query.
    bool loadQuery(const IniFile& ini, std::string_view name, std::vector<QbeDropped>* dropped = nullptr);
    bool deleteQuery(IniFile& ini, std::string_view name) const;

private:
    // A saved condition: the item's expression, the condition, and the
    // picture its value is written in ("": the item's picture when added).
    struct SavedCondition {
        std::string expression;
        QbeCondition condition;
        std::string picture;
    };
    struct Saved {
        std::string name;
        std::vector<SavedCondition> conditions;
        std::vector<QbeDropped> unreadable;  // conditions without an item expression or a known operator
    };
    std::vector<Saved> readSaved(const IniFile& ini) const;
    bool writeSaved(IniFile& ini, const std::vector<Saved>& all) const;

    std::string family_;
    std::vector<QbeItem> items_;
    std::vector<QbeCondition> conditions_;
};

}  // namespace qm::fw
