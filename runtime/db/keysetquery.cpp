/*
 * Builds the SQL for reading a table one page at a time, continuing after a known row instead of
 * counting an offset. KeysetQuery::sql joins the select list, the range, the condition that
 * continues from the anchor, the order and the limit; the free functions supply those pieces and
 * also serve the statements in table.cpp. Placeholders carry no numbers, so each argument must be
 * appended in the order its ? enters the text.
 */
#include "qm/db/keysetquery.h"

namespace qm::db {

namespace {

const char* kMemoColumn = "\"_memo\"";

void addNum(QueryArgs& args, int64_t n) {
    Slot s;
    s.num = n;
    args.emplace_back(std::move(s), false);
}

}  // namespace

std::string sqlColumn(const FieldDef& f) {
    // Only the part after the first colon names the column: a field "CUS:Name" becomes "Name" in
    // double quotes.
    auto c = f.name.find(':');
    return "\"" + (c == std::string::npos ? f.name : f.name.substr(c + 1)) + "\"";
}

std::string sqlOperand(const TableDef& def, int field, bool nocase) {
    const auto& f = def.fields[field];
    // The collation has to match the one indexStatements gives the index, or SQLite cannot use
    // that index for the comparison or the sort.
    return sqlColumn(f) + (f.isText() && nocase ? " COLLATE NOCASE" : "");
}

std::string sqlOrderBy(const TableDef& def, const std::vector<OrderPart>& order, bool reverse) {
    std::string sql = " ORDER BY ";
    for (const auto& p : order)
        sql += sqlOperand(def, p.field, p.nocase) + ((p.descending != reverse) ? " DESC, " : ", ");
    // Rows with equal key values still need one fixed order, or a page boundary among them could
    // repeat or skip rows. The rowid settles it and turns round with the walk.
    sql += reverse ? "rowid DESC" : "rowid";
    return sql;
}

// readRows depends on this layout: rowid in column 0, field i in column i + 1, the memo last.
std::string sqlSelectList(const TableDef& def) {
    std::string s = "SELECT rowid";
    for (const auto& f : def.fields) s += ", " + sqlColumn(f);
    if (def.memo) s += std::string(", ") + kMemoColumn;
    return s;
}

void sqlRange(std::string& sql, QueryArgs& args, const TableDef& def, const std::vector<OrderPart>& order,
              const Range& r) {
    const size_t n = order.size();
    auto col = [&](size_t i) { return sqlOperand(def, order[i].field, order[i].nocase); };
    auto isText = [&](size_t i) { return def.fields[order[i].field].isText(); };
    // Equal values pin the leading components and the bounds apply to the next one: with two equal
    // values on a three-part key, lo and hi limit the third. Surplus equal values are ignored, and
    // so are the bounds once every component is pinned.
    const size_t eq = std::min(r.equal.size(), n);
    for (size_t i = 0; i < eq; ++i) {
        sql += " AND " + col(i) + " = ?";
        args.emplace_back(r.equal[i], isText(i));
    }
    if (eq < n) {
        if (r.lo) {
            sql += " AND " + col(eq) + " >= ?";
            args.emplace_back(*r.lo, isText(eq));
        }
        if (r.hi) {
            sql += " AND " + col(eq) + " <= ?";
            args.emplace_back(*r.hi, isText(eq));
        }
    }
}

std::string KeysetQuery::sql(const TableDef& def, const std::string& from, QueryArgs& args) const {
    const bool reverse = !forward;
    const size_t n = order.size();
    auto isText = [&](size_t i) { return def.fields[order[i].field].isText(); };
    auto col = [&](size_t i) { return sqlOperand(def, order[i].field, order[i].nocase); };
    // Whether larger values of component i come later in this walk.
    auto up = [&](size_t i) { return order[i].descending == reverse; };

    std::string sql = sqlSelectList(def) + " FROM " + from + " WHERE 1";
    sqlRange(sql, args, def, order, range);
    if (anchor) {
        const Anchor& a = *anchor;
        const bool rowidUp = !reverse;
        // One row-value comparison has a single operator, so it fits only when all components run
        // the same way, and the rowid too unless the anchor is inclusive.
        bool uniform = true;
        for (size_t i = 1; i < n; ++i) uniform = uniform && up(i) == up(0);
        if (n == 0) {
            sql += rowidUp ? " AND rowid > ?" : " AND rowid < ?";
            addNum(args, a.position);
        } else if (uniform && (a.inclusive || up(0) == rowidUp)) {
            // A bound on the first component (which lets the key's index seek),
            // then one row-value comparison.
            sql += " AND " + col(0) + (up(0) ? " >= ?" : " <= ?");
            args.emplace_back(a.values[0], isText(0));
            std::string lhs, rhs;
            for (size_t i = 0; i < n; ++i) {
                lhs += (i ? ", " : "") + col(i);
                rhs += i ? ", ?" : "?";
                args.emplace_back(a.values[i], isText(i));
            }
            if (a.inclusive) {
                sql += " AND (" + lhs + ") " + (up(0) ? ">=" : "<=") + " (" + rhs + ")";
            } else {
                // The rowid joins the comparison so that rows equal to the anchor but after it in
                // the walk are still returned.
                sql += " AND (" + lhs + ", rowid) " + (up(0) ? ">" : "<") + " (" + rhs + ", ?)";
                addNum(args, a.position);
            }
        } else {
            // Mixed directions: a bound on the first component for the index,
            // then the lexicographic comparison spelled out.
            sql += " AND " + col(0) + (up(0) ? " >= ?" : " <= ?");
            args.emplace_back(a.values[0], isText(0));
            // The 0 and 1 are neutral starts for the OR and AND chains. With A rising, B falling
            // and an exclusive anchor, a forward walk gets A > ?, or A = ? and B < ?, or A = ? and
            // B = ? and rowid > ?.
            sql += " AND (0";
            for (size_t i = 0; i <= n; ++i) {
                sql += " OR (1";
                for (size_t j = 0; j < i && j < n; ++j) {
                    sql += " AND " + col(j) + " = ?";
                    args.emplace_back(a.values[j], isText(j));
                }
                if (i < n) {
                    sql += " AND " + col(i) + (up(i) ? " > ?" : " < ?");
                    args.emplace_back(a.values[i], isText(i));
                } else if (!a.inclusive) {
                    sql += rowidUp ? " AND rowid > ?" : " AND rowid < ?";
                    addNum(args, a.position);
                }
                sql += ")";
            }
            sql += ")";
        }
    }
    sql += sqlOrderBy(def, order, reverse) + " LIMIT ?";
    addNum(args, limit);
    return sql;
}

}  // namespace qm::db
