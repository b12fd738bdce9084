/*
 * Checks the SQL text and the bound values that KeysetQuery produces for one page of rows, without
 * opening a database. Each case pairs a query with the expected end of its statement and its
 * expected arguments. Both are compared, since the SQL itself shows only question marks.
 */
#include "qm/db/keysetquery.h"

#include <gtest/gtest.h>

#include "itemdef.h"

using namespace qm::db;

namespace {

Slot text(const char* t) { return Slot{t, 0}; }
Slot num(int64_t n) { return Slot{{}, n}; }

// The bound values as one line: 'text' for text, the number otherwise.
std::string argsText(const QueryArgs& args) {
    std::string s;
    // Quotes keep the two kinds apart: text 5 prints as '5', the number 5 as 5.
    for (const auto& [v, isText] : args) s += (s.empty() ? "" : " ") + (isText ? "'" + v.text + "'" : std::to_string(v.num));
    return s;
}

// Ending in WHERE 1 lets every further condition start with AND, and a query with none stay valid.
const std::string kSelect = R"(SELECT rowid, "Code", "Group", "Date", "Amount", "No", "_memo" FROM "main"."data" WHERE 1)";

// The query's initialisers are order parts, range, forward flag, anchor and row limit.
struct Case {
    const char* name;
    KeysetQuery query;
    std::string where;  // after kSelect
    std::string args;
};

TEST(KeysetQuery, BuildsTheExpectedSqlForEachKindOfPage) {
    const TableDef def = itemDef();
    const OrderPart code{0, false, true};             // ITM:Code, case-insensitive
    const OrderPart group{1, false, true};            // ITM:Group
    // The last flag is set here too, yet Date gets no COLLATE NOCASE in the expected SQL.
    const OrderPart dateDown{2, true, true};          // -ITM:Date
    const OrderPart groupCased{1, false, false};
    using Anchor = KeysetQuery::Anchor;
    // A row-value comparison has one direction for all its columns, so Group ascending with Date
    // descending needs an OR chain. After ('A', 9, rowid 3) come groups above 'A', then 'A' with
    // dates below 9, then 'A' and 9 with rowids above 3.
    const Case cases[] = {
        {"record order, first page", {{}, {}, true, std::nullopt, 32},
         " ORDER BY rowid LIMIT ?", "32"},
        {"record order after a record, backwards", {{}, {}, false, Anchor{{}, 7, false}, 64},
         " AND rowid < ? ORDER BY rowid DESC LIMIT ?", "7 64"},
        {"key order inside a range", {{group, dateDown}, Range{{text("A")}, num(10), num(20)}, true, std::nullopt, 32},
         R"( AND "Group" COLLATE NOCASE = ? AND "Date" >= ? AND "Date" <= ?)"
         R"( ORDER BY "Group" COLLATE NOCASE, "Date" DESC, rowid LIMIT ?)",
         "'A' 10 20 32"},
        {"after a record: index bound, then one row-value comparison",
         {{code}, {}, true, Anchor{{text("B1")}, 5, false}, 32},
         R"( AND "Code" COLLATE NOCASE >= ? AND ("Code" COLLATE NOCASE, rowid) > (?, ?))"
         R"( ORDER BY "Code" COLLATE NOCASE, rowid LIMIT ?)",
         "'B1' 'B1' 5 32"},
        {"at values from the buffer (inclusive)", {{code}, {}, true, Anchor{{text("B")}, 0, true}, 32},
         R"( AND "Code" COLLATE NOCASE >= ? AND ("Code" COLLATE NOCASE) >= (?))"
         R"( ORDER BY "Code" COLLATE NOCASE, rowid LIMIT ?)",
         "'B' 'B' 32"},
        {"backwards before a record", {{code}, {}, false, Anchor{{text("B1")}, 5, false}, 32},
         R"( AND "Code" COLLATE NOCASE <= ? AND ("Code" COLLATE NOCASE, rowid) < (?, ?))"
         R"( ORDER BY "Code" COLLATE NOCASE DESC, rowid DESC LIMIT ?)",
         "'B1' 'B1' 5 32"},
        {"mixed directions spelled out", {{groupCased, dateDown}, {}, true, Anchor{{text("A"), num(9)}, 3, false}, 32},
         R"( AND "Group" >= ? AND (0 OR (1 AND "Group" > ?) OR (1 AND "Group" = ? AND "Date" < ?))"
         R"( OR (1 AND "Group" = ? AND "Date" = ? AND rowid > ?)))"
         R"( ORDER BY "Group", "Date" DESC, rowid LIMIT ?)",
         "'A' 'A' 'A' 9 'A' 9 3 32"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so no values carry over.
        QueryArgs args;
        EXPECT_EQ(c.query.sql(def, R"("main"."data")", args), kSelect + c.where) << c.name;
        EXPECT_EQ(argsText(args), c.args) << c.name;
    }
}

}  // namespace
