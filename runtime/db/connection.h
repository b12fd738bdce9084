#pragma once
// Internal: one SQLite connection with a statement cache and a busy handler
// that waits through the driver's BusyWait hook up to a limit.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qm/db/record.h"
#include "qm/db/status.h"
#include "qm/db/tabledef.h"

namespace qm::db {

class Stmt;

class Connection {
public:
    ~Connection();
    // Opens `path`; `create` allows a new file; `key` (non-empty) keys an
    // encrypted file. Checks that the file is readable with that key,
    // waiting up to `waitMs` for a file busy in another program (below 0:
    // the driver's lock-wait setting).
    static Status open(const std::string& path, bool create, bool readOnly, const std::string* key,
                       std::unique_ptr<Connection>& out, int waitMs = -1);

    // An idle connection to the same file, opened earlier with the same mode
    // and key, when one is kept; nullptr otherwise. Keying an encrypted file
    // is slow, so closed tables leave their connection here for the next open.
    static std::unique_ptr<Connection> reuse(const std::string& path, bool readOnly, const std::string* key);
    // Keeps an idle connection for reuse (or closes it when it is not idle).
    static void keep(std::unique_ptr<Connection> c);
    // Opens an existing file for reading and writing on another thread; the
    // next reuse() of the same file, mode and key waits for it and takes it.
    // A file busy in another program is not waited for there: that open
    // fails at once, and the table's own open waits as for any other table.
    static void openAhead(const std::string& path, const std::string* key);

    sqlite3* db() const { return db_; }
    // A cached prepared statement, reset and with bindings cleared.
    Status prepare(const std::string& sql, sqlite3_stmt*& out);
    Status exec(const std::string& sql);
    // Runs `sql`, which gives one row, without keeping it among the cached
    // statements (every read and write looks its statement up there, so
    // what runs only as a file opens stays out); `first` gets the row's
    // first column.
    Status stepOnce(const char* sql, std::string* first = nullptr);
    // The journal mode the file stands in, as SQLite names it ("delete", "wal", ...).
    Status journalMode(std::string& mode);
    // Status for the connection's last error: the driver's text for it, as
    // the messages show it (never the inner step that met it).
    Status error(int rc) const;
    void dropStatements();

    // How long a statement waits for a busy file before failing; below 0 the
    // driver's lock-wait setting applies.
    int waitLimitMs = -1;
    bool readOnly = false;
    // The columns (names and storage types) the file was last found to have.
    std::string checkedColumns;
    // Set while a write transaction is open on this connection.
    bool inTransaction() const { return !sqlite3_get_autocommit(db_); }

    // Sets the file open on `c` to the rollback journal. A file in
    // write-ahead-log mode is set back by leaveWriteAheadLog(), with `c`
    // closed meanwhile and opened again after, both waiting for a busy file
    // as `c` does (its waitLimitMs); fails (with `c` closed) when the file
    // stays in that mode.
    static Status useRollbackJournal(std::unique_ptr<Connection>& c);
    // Closes the idle connections kept for the file at `path`.
    static void forget(const std::string& path);

private:
    static int onBusy(void* self, int count);
    sqlite3* db_ = nullptr;
    // What the connection was opened for, to match it on reuse.
    std::string path_, key_;
    unsigned long long dev_ = 0, ino_ = 0;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    long long busyStart_ = 0;
};

// Whether the table file open on `c` has the columns `def` declares: each
// field's column with its storage type, the memo's when declared, and no
// other; BadFile naming the table, the file and the column otherwise.
// Once found to match, a later check of the same declaration on the same
// connection is free.
Status checkColumns(Connection& c, const TableDef& def);

// The statements that make a table's file: its table (made when missing)
// and its indexes, these in `schemaPrefix` ("" or "\"tx1\"."), with
// `secondaryOnly` only those of keys that are not unique.
std::string createTableStatement(const TableDef& def);
std::vector<std::string> indexStatements(const TableDef& def, const std::string& schemaPrefix,
                                         bool secondaryOnly = false);

// Whether the file open on `c` holds exactly what those statements make:
// no trigger, view, other table or index, and each made with the same
// statement; BadFile naming the table, the file and what differs otherwise.
Status checkSchema(Connection& c, const TableDef& def);

// Binds a slot as TEXT (text fields) or INTEGER. The slot must outlive the
// statement's next step (the text is not copied).
void bindSlot(sqlite3_stmt* s, int index, const Slot& v, bool text);

}  // namespace qm::db
