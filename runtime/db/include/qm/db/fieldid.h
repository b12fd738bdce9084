#pragma once
// Typed handles on a table and on the fields and keys of one table. A handle is the
// position of the field (or key) in its table's definition, tagged with the
// table it belongs to, so that a misspelt field is a compile error and not a
// failed look-up at run time. The dictionary generates one handle per field
// and key (qm/dict/fields.h); a handle converts to the plain index that the
// record, table and view interfaces take, and names itself ("ASS:PurPrice")
// for the places that need the text: a control named after its field, a
// query item, a message.
#include <string>
#include <string_view>

namespace qm::db {

// The handle of a table: names it where a look-up takes the table's label
// (fw::Access(ASS::Table)) and gives its label and prefix. One type for every
// table, so that a list may name tables of several kinds.
class TableId {
public:
    constexpr TableId(std::string_view label, std::string_view prefix) : label_(label), prefix_(prefix) {}
    constexpr std::string_view label() const { return label_; }
    constexpr std::string_view prefix() const { return prefix_; }
    constexpr operator std::string_view() const { return label_; }
    operator std::string() const { return std::string(label_); }

private:
    std::string_view label_;
    std::string_view prefix_;
};

template <class Table>
struct FieldId {
    int index;
    constexpr operator int() const { return index; }
    constexpr std::string_view name() const { return Table::fieldNames[index]; }
};

template <class Table>
struct KeyId {
    int index;
    constexpr operator int() const { return index; }
    constexpr std::string_view name() const { return Table::keyNames[index]; }
};

// A handle on a field (or key) of any table, for declarations that list the
// fields of several tables in one type: the code tables' columns and entries,
// the level flags. It keeps the table's prefix so that the record it is used
// on can be checked.
template <template <class> class Handle>
struct AnyHandle {
    std::string_view prefix;
    std::string_view name;
    int index = -1;
    constexpr AnyHandle() = default;
    template <class Table>
    constexpr AnyHandle(Handle<Table> h) : prefix(Table::prefix), name(h.name()), index(h.index) {}
    constexpr bool empty() const { return index < 0; }
    constexpr operator int() const { return index; }
};

using AnyField = AnyHandle<FieldId>;
using AnyKey = AnyHandle<KeyId>;

}  // namespace qm::db
