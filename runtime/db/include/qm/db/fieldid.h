#pragma once
// Typed handles on the fields and keys of one table. A handle is the
// position of the field (or key) in its table's definition, tagged with the
// table it belongs to, so that a misspelt field is a compile error and not a
// failed look-up at run time. The dictionary generates one handle per field
// and key (qm/dict/fields.h); a handle converts to the plain index that the
// record, table and view interfaces take.
#include <string_view>

namespace qm::db {

template <class Table>
struct FieldId {
    int index;
    constexpr operator int() const { return index; }
};

template <class Table>
struct KeyId {
    int index;
    constexpr operator int() const { return index; }
};

}  // namespace qm::db
