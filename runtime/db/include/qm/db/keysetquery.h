#pragma once
// The SQL of the table driver's reads, built as values: the column list, the
// order, the conditions of a range, and the keyset query that reads the next
// page of a walk after the record it stands on. Each piece appends its
// parameter values to a QueryArgs list in the order of its '?' marks; no
// value is ever written into the SQL text.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qm/db/record.h"
#include "qm/db/table.h"
#include "qm/db/tabledef.h"

namespace qm::db {

// Parameter values in order, each with whether it binds as text.
using QueryArgs = std::vector<std::pair<Slot, bool>>;

// The column of a field: its name after the prefix, quoted.
std::string sqlColumn(const FieldDef& f);
// The column as an order or comparison operand (COLLATE NOCASE for text
// compared without regard to case).
std::string sqlOperand(const TableDef& def, int field, bool nocase);
// " ORDER BY ..." for an order (reversed when walking backwards), ties
// broken by rowid.
std::string sqlOrderBy(const TableDef& def, const std::vector<OrderPart>& order, bool reverse);
// "SELECT rowid, <every field>, <memo>".
std::string sqlSelectList(const TableDef& def);
// " AND ..." conditions of a range over the components of an order: equal
// values, then the bounds of the next component.
void sqlRange(std::string& sql, QueryArgs& args, const TableDef& def, const std::vector<OrderPart>& order,
              const Range& range);

// The next page of a walk in an order (empty: record order), forwards or
// backwards, inside a range, after (or, inclusive, at) an anchor: the order
// values and position of the record the walk stands on.
struct KeysetQuery {
    struct Anchor {
        std::vector<Slot> values;  // one per order component
        int64_t position = 0;
        bool inclusive = false;    // records equal to the values come first
    };
    std::vector<OrderPart> order;
    Range range;
    bool forward = true;
    std::optional<Anchor> anchor;
    int limit = 32;

    // The statement over the table `from` (a quoted table reference); its
    // parameter values are appended to `args`.
    std::string sql(const TableDef& def, const std::string& from, QueryArgs& args) const;
};

}  // namespace qm::db
