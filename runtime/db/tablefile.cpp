// The checks of a table file against its declaration: on every first open
// of a file by the driver (its columns), and of a copy about to be put in
// place of a table (all of it).
#include <strings.h>

#include <algorithm>
#include <map>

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

Status checkColumns(Connection& c, const TableDef& def) {
    const std::string file = "The table file " + def.fileName() + " of the table " + def.label;
    struct Declared {
        std::string field, column, type;
        bool found = false;
    };
    std::vector<Declared> declared;
    for (const FieldDef& f : def.fields) declared.push_back({f.name, columnName(f.name), f.isText() ? "TEXT" : "INTEGER"});
    if (def.memo) declared.push_back({def.memo->name, "_memo", "TEXT"});
    std::string signature;
    for (const Declared& d : declared) signature += d.column + " " + d.type + ",";
    if (c.checkedColumns == signature) return {};

    sqlite3_stmt* s;
    if (Status st = c.prepare("PRAGMA main.table_info(data)", s); !st) return st;
    int rc, columns = 0;
    std::string refusal;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW && refusal.empty()) {
        ++columns;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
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
    c.checkedColumns = std::move(signature);
    return {};
}

namespace {

// What a schema holds: each object's type, table and statement by its name.
struct SchemaObject {
    std::string type, table, sql;
    bool operator==(const SchemaObject&) const = default;
};
using Schema = std::map<std::string, SchemaObject>;

std::string columnText(sqlite3_stmt* s, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? t : "";
}

int readSchema(sqlite3_stmt* s, Schema& out) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        out[columnText(s, 1)] = {columnText(s, 0), columnText(s, 2), columnText(s, 3)};
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

constexpr const char* kSchemaQuery = "SELECT type, name, tbl_name, sql FROM main.sqlite_master";

// The schema the driver makes for `def`, as the database engine keeps it.
Status madeSchema(const TableDef& def, Schema& out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    std::string sql = createTableStatement(def) + ";";
    for (const std::string& index : indexStatements(def, "")) sql += index + ";";
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kSchemaQuery, -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = readSchema(s, out);
    sqlite3_finalize(s);
    const Status st = rc == SQLITE_OK ? Status{} : fail(Err::Io, std::string("the table's schema: ") + sqlite3_errstr(rc));
    sqlite3_close(db);
    return st;
}

}  // namespace

Status checkSchema(Connection& c, const TableDef& def) {
    Schema made, held;
    if (Status st = madeSchema(def, made); !st) return st;
    sqlite3_stmt* s;
    if (Status st = c.prepare(kSchemaQuery, s); !st) return st;
    const int rc = readSchema(s, held);
    sqlite3_reset(s);
    if (rc != SQLITE_OK) return c.error(rc);
    const std::string file = "The table file " + def.fileName() + " of the table " + def.label;
    for (const auto& [name, object] : held) {
        const auto it = made.find(name);
        if (it == made.end())
            return fail(Err::BadFile, file + " holds the " + object.type + " " + name +
                                          ", which the table does not make." + kLeftAsItIs);
        if (!(it->second == object))
            return fail(Err::BadFile, file + " holds the " + object.type + " " + name +
                                          " made otherwise than the table makes it." + kLeftAsItIs);
    }
    for (const auto& [name, object] : made)
        if (!held.count(name))
            return fail(Err::BadFile, file + " has no " + object.type + " " + name + ", which the table makes." +
                                          kLeftAsItIs);
    return {};
}

Status verifyTableFile(const std::string& path, const TableDef& def) {
    const std::string* key = def.encrypted ? &ownerPassword() : nullptr;
    if (def.encrypted && ownerPassword().empty())
        return fail(Err::BadFile, "the owner password of the encrypted tables is not configured");
    std::unique_ptr<Connection> c;
    if (Status st = Connection::open(path, false, true, key, c); !st) {
        if (st.code == Err::BadFile)
            st.text = def.encrypted ? "it is no table file, or a table of another installation (the owner "
                                      "password does not open it)."
                                    : "it is no table file.";
        return st;
    }
    sqlite3_stmt* s;
    if (Status st = c->prepare("PRAGMA main.integrity_check(1)", s); !st) return st;
    const int rc = sqlite3_step(s);
    const auto* verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : nullptr;
    const std::string result = verdict ? verdict : "";
    sqlite3_reset(s);
    if (rc != SQLITE_ROW || result != "ok")
        return fail(Err::BadFile, "it fails the integrity check" + (result.empty() ? std::string() : ": " + result) + ".");
    if (Status st = checkColumns(*c, def); !st) return st;
    return checkSchema(*c, def);
}

}  // namespace qm::db
