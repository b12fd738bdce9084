// The checks of a table file against its declaration: on every first open
// of a file by the driver (its columns), and of a copy about to be put in
// place of a table (all of it).
#include <strings.h>

#include <algorithm>
#include <vector>

#include "connection.h"
#include "qm/db/config.h"
#include "qm/db/table.h"

namespace qm::db {

namespace {

constexpr const char* kLeftAsItIs = "  The file was left as it is.";

std::string columnName(const std::string& field) {
    const auto c = field.find(':');
    return c == std::string::npos ? field : field.substr(c + 1);
}

bool sameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

// Matches columns by name, ignoring case and order, so the same columns in another order pass
// here. A refusal names the declared field where there is one, not just the column.
Status checkColumns(Connection& c, const TableDef& def) {
    const std::string file = "The table file " + def.fileName() + " of the table " + def.label;
    struct Declared {
        std::string field, column, type;
        bool found = false;
    };
    std::vector<Declared> declared;
    for (const FieldDef& f : def.fields) declared.push_back({f.name, columnName(f.name), f.isText() ? "TEXT" : "INTEGER"});
    // The memo is kept in a column of fixed name, whatever the declaration calls it; its declared
    // name serves only for messages.
    if (def.memo) declared.push_back({def.memo->name, "_memo", "TEXT"});
    std::string signature;
    // Fields ITM:Code (text) and ITM:No (not text) give "Code TEXT,No INTEGER,". A connection
    // already checked against the same text skips the query, while a different declaration on that
    // connection is checked afresh.
    for (const Declared& d : declared) signature += d.column + " " + d.type + ",";
    if (c.checkedColumns == signature) return {};

    sqlite3_stmt* s;
    if (Status st = c.prepare("PRAGMA main.table_info(data)", s); !st) return st;
    int rc, columns = 0;
    std::string refusal;
    // The step runs before the refusal is tested, so after a refusal one more row may be fetched.
    // That is why SQLITE_ROW counts as a normal end below.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW && refusal.empty()) {
        ++columns;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        // Copied at once, because SQLite's text pointers do not outlive the next step or reset.
        const std::string column = name ? name : "", kind = type ? type : "";
        auto it = std::find_if(declared.begin(), declared.end(), [&](const Declared& d) { return sameName(d.column, column); });
        if (it == declared.end())
            refusal = file + " has a column " + column + " that the table does not declare.";
        else if (!sameName(it->type, kind))
            refusal = file + " keeps " + it->field + " as " + kind + " where the table declares " + it->type + ".";
        else
            it->found = true;
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) return c.error(rc);
    if (refusal.empty() && columns == 0) refusal = file + " holds no records.";
    for (const Declared& d : declared)
        if (refusal.empty() && !d.found)
            refusal = file + " has no column for " + d.field + ": it was made before that field was declared.";
    if (!refusal.empty()) return fail(Err::BadFile, refusal + kLeftAsItIs);
    // Stored only after success, so a refused file is examined again on the next call.
    c.checkedColumns = std::move(signature);
    return {};
}

namespace {

// One row of a schema: an object's type, name, table and statement.
struct SchemaObject {
    std::string type, name, table, sql;
    bool operator==(const SchemaObject&) const = default;
};
// Every row as the schema holds it: indexes, triggers and views each have
// names of their own, so one name may stand on several rows.
using Schema = std::vector<SchemaObject>;

// A NULL becomes an empty string. SQLite keeps no statement for the indexes it makes itself for
// UNIQUE or PRIMARY KEY, so those compare equal on both sides.
std::string columnText(sqlite3_stmt* s, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? t : "";
}

// Gives SQLITE_OK once all rows are read, otherwise the step's error code; rows read before the
// error stay in the output.
int readSchema(sqlite3_stmt* s, Schema& out) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        out.push_back({columnText(s, 0), columnText(s, 1), columnText(s, 2), columnText(s, 3)});
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Looks by type and exact name, leaving table and statement for the caller to compare. The pointer
// leads into the vector and holds only while that is unchanged.
const SchemaObject* findObject(const Schema& schema, const SchemaObject& like) {
    const auto it = std::find_if(schema.begin(), schema.end(), [&](const SchemaObject& o) {
        return o.type == like.type && o.name == like.name;
    });
    return it == schema.end() ? nullptr : &*it;
}

constexpr const char* kSchemaQuery = "SELECT type, name, tbl_name, sql FROM main.sqlite_master";

// The schema the driver makes for `def`, as the database engine keeps it.
Status madeSchema(const TableDef& def, Schema& out) {
    // Running the statements in a scratch memory database lets SQLite itself store their text and
    // add its automatic indexes, so the result can be compared directly with what a file holds.
    // Each step runs only if rc is still SQLITE_OK, so the first failure is the one reported.
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    std::string sql = createTableStatement(def) + ";";
    for (const std::string& index : indexStatements(def, "")) sql += index + ";";
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kSchemaQuery, -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = readSchema(s, out);
    // Finalizing must precede the close, which would otherwise fail as busy; on a null statement
    // it does nothing. The close is reached on failure too, since SQLite usually hands out a
    // handle even when opening fails.
    sqlite3_finalize(s);
    const Status st = rc == SQLITE_OK ? Status{} : fail(Err::Io, std::string("the table's schema: ") + sqlite3_errstr(rc));
    sqlite3_close(db);
    return st;
}

}  // namespace

// Compares in both directions: everything the file holds must be made by the table, and everything
// the table makes must be in the file. Statements are compared character for character, so even
// different spacing in an index statement is a refusal.
Status checkSchema(Connection& c, const TableDef& def) {
    Schema made, held;
    if (Status st = madeSchema(def, made); !st) return st;
    sqlite3_stmt* s;
    if (Status st = c.prepare(kSchemaQuery, s); !st) return st;
    const int rc = readSchema(s, held);
    sqlite3_reset(s);
    if (rc != SQLITE_OK) return c.error(rc);
    const std::string file = "The table file " + def.fileName() + " of the table " + def.label;
    // A name that stands twice hides one of its objects behind the other
    // (a trigger behind the index of that name): refused whatever they are.
    for (auto a = held.begin(); a != held.end(); ++a)
        for (auto b = a + 1; b != held.end(); ++b)
            if (sameName(a->name, b->name))
                return fail(Err::BadFile, file + " holds the " + a->type + " " + a->name + " and the " + b->type +
                                              " " + b->name + ": one name may stand for one object only." +
                                              kLeftAsItIs);
    for (const SchemaObject& object : held) {
        const SchemaObject* ours = findObject(made, object);
        if (!ours)
            return fail(Err::BadFile, file + " holds the " + object.type + " " + object.name +
                                          ", which the table does not make." + kLeftAsItIs);
        if (!(*ours == object))
            return fail(Err::BadFile, file + " holds the " + object.type + " " + object.name +
                                          " made otherwise than the table makes it." + kLeftAsItIs);
    }
    // Presence is enough here, because the loop above has already compared the contents of every
    // object held. A file with an empty schema passes that loop and is refused by this one.
    for (const SchemaObject& object : made)
        if (!findObject(held, object))
            return fail(Err::BadFile, file + " has no " + object.type + " " + object.name +
                                          ", which the table makes." + kLeftAsItIs);
    return {};
}

// The checks run from the general to the particular: opening, integrity, journal mode, columns,
// then the whole schema. The first failure ends the run, and the connection is released on every
// return.
Status verifyTableFile(const std::string& path, const TableDef& def) {
    const std::string* key = def.encrypted ? &ownerPassword() : nullptr;
    // Stops before the open, so a missing password is reported as such and not as a file that does
    // not open.
    if (def.encrypted && ownerPassword().empty())
        return fail(Err::BadFile, "the owner password of the encrypted tables is not configured");
    std::unique_ptr<Connection> c;
    if (Status st = Connection::open(path, false, true, key, c); !st) {
        // Only BadFile gets the new wording; other failures keep their own code and text.
        if (st.code == Err::BadFile)
            st.text = def.encrypted ? "it is no table file, or a table of another installation (the owner "
                                      "password does not open it)."
                                    : "it is no table file.";
        return st;
    }
    sqlite3_stmt* s;
    // The argument 1 ends the check at the first problem. A sound database answers with the single
    // row "ok".
    if (Status st = c->prepare("PRAGMA main.integrity_check(1)", s); !st) return st;
    const int rc = sqlite3_step(s);
    const auto* verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : nullptr;
    const std::string result = verdict ? verdict : "";
    sqlite3_reset(s);
    // A step that yields no row is refused as well; the result is then empty and the message
    // carries no detail.
    if (rc != SQLITE_ROW || result != "ok")
        return fail(Err::BadFile, "it fails the integrity check" + (result.empty() ? std::string() : ": " + result) + ".");
    // A table file in write-ahead-log mode keeps part of its data beside it,
    // where no backup took it from: no copy of one is whole for sure.
    std::string journal;
    if (Status st = c->journalMode(journal); !st) return st;
    if (strcasecmp(journal.c_str(), "delete") != 0)
        return fail(Err::BadFile, "The table file " + def.fileName() + " of the table " + def.label + " is in write-ahead-log "
                                      "mode, not in the programs' rollback-journal mode: a copy of it need not hold "
                                      "the table as it stood at one moment." +
                                      kLeftAsItIs);
    // Columns go first because their refusal names the field at fault, where the schema comparison
    // could say only that the table was made otherwise.
    if (Status st = checkColumns(*c, def); !st) return st;
    return checkSchema(*c, def);
}

}  // namespace qm::db
