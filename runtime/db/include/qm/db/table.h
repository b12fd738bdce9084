#pragma once
// One thread's handle on one table file: its record buffer, its file
// position and its walks. Each cooperative thread owns its own Table objects;
// threads and programs share a table only through the file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "qm/db/record.h"
#include "qm/db/status.h"
#include "qm/db/tabledef.h"

namespace qm::db {

class Connection;
class Transaction;

enum class OpenMode {
    Shared,     // read/write, others may read and write (the default)
    ReadOnly,   // read only, others may read and write
    Exclusive,  // read/write, nobody else may open it
};

// One component of a walk's order: a field, its direction, and whether text
// compares without regard to letter case.
struct OrderPart {
    int field;
    bool descending = false;
    bool nocase = true;
};

// Limits a walk to records whose first order components equal `equal` and
// whose next component lies between lo and hi (each optional).
struct Range {
    std::vector<Slot> equal;
    std::optional<Slot> lo, hi;
};

using Filter = std::function<bool(const Record&)>;

class Table {
public:
    explicit Table(const TableDef& def);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableDef& def() const { return def_; }
    Record& rec() { return rec_; }
    const Record& rec() const { return rec_; }
    std::string path() const;

    // Opens the file; creates it empty when missing and the definition
    // allows, otherwise fails with FileNotFound. A file busy in another
    // program is waited for up to `waitMs` (below 0: the lock-recovery
    // time) and then refused with Locked; 0 refuses it at once.
    Status open(OpenMode mode = OpenMode::Shared, int waitMs = -1);
    void close();
    bool isOpen() const { return conn_ != nullptr; }
    OpenMode mode() const { return mode_; }
    bool fileExists() const;

    // ---- keyed reads (key values taken from the record buffer) ----
    // First record, in key order, whose key components equal the buffer's.
    Status get(int key);
    Status get(std::string_view keyName) { return get(keyIndex(keyName)); }
    // Reads the record at a position (see position()).
    Status reget(int64_t position);
    // Position of the record last read or written; 0 when none.
    int64_t position() const { return pos_; }

    // ---- walks ----
    // Key order from the buffer's key values: next() gives the first record
    // at or after them, previous() the last record at or before them.
    Status set(int key);
    Status set(std::string_view keyName) { return set(keyIndex(keyName)); }
    // Key order from the start (next) or the end (previous).
    Status setOrder(int key);
    // Record (physical) order.
    Status setPhysical();
    // Any order; `orderFromBuffer` starts at the buffer's values as set() does.
    Status setOrder(std::vector<OrderPart> order, bool orderFromBuffer = false);
    // Range and filter of the current walk (cleared by the next set...()).
    void setRange(Range r);
    void setFilter(Filter f);
    // Starts the current walk at a record position (next() reads the record
    // after it in the walk's order, previous() the one before).
    Status setFrom(int64_t position);
    Status next();
    Status previous();

    // ---- writes ----
    Status add();    // insert the buffer as a new record
    Status put();    // rewrite the record last read
    Status erase();  // delete the record last read
    // Deletes every record within a range of a key's order (see Range), in
    // one statement; `erased` (when given) receives how many went.
    Status eraseRange(int key, const Range& range, int64_t* erased = nullptr);
    // Refuse the next put() when another handle changed the record after
    // this handle read it ("watch").
    void watch() { watch_ = true; }
    // Field values of the current record as last read or written (before
    // any change made in the buffer since); empty when there is none.
    const std::optional<std::vector<Slot>>& readImage() const { return image_; }

    // ---- whole-table operations ----
    int64_t records();
    Status empty();   // delete every record (needs Exclusive or a lock)
    Status lock();    // exclusive use until unlock(); fails at once when busy
    Status unlock();
    bool locked() const { return locked_; }
    // Speed hints: batch the following writes; flush() makes them durable.
    Status stream();
    Status flush();
    // Keeps at most `kib` KiB of the file's pages in memory for as long as
    // the table is open, in place of the driver's large cache: a run that
    // writes far more than that (an import of millions of lines) then hands
    // its pages to the disk as it goes, not all at its commit. The driver's
    // own cache again once the table closes.
    Status limitCache(int kib);

    // Refilling a whole table inside a transaction: beginRefill() drops the
    // secondary (non-unique) indexes, endRefill() builds them again from the
    // records, which is quicker than keeping them up to date record by
    // record. Key-order walks between the two work but are slow; a rollback
    // brings the indexes back as they were. The unique keys stay checked.
    Status beginRefill();
    Status endRefill();

    // Key order of a key, as OrderParts.
    std::vector<OrderPart> keyOrder(int key) const;
    int keyIndex(std::string_view name) const;
    // Highest value of an integer field in a key's order, 0 for an empty
    // table; for auto-numbering (one more than the highest).
    Status highest(int key, int field, int64_t& value);

    // Copies/restores buffer and walk state around a lookup.
    struct Saved;
    std::shared_ptr<Saved> save() const;
    void restore(const Saved& s);

private:
    friend class Transaction;
    struct Row {
        int64_t rowid;
        std::vector<Slot> slots;
        std::string memo;
    };
    struct Walk;
    static bool keepsPage(const Walk& w, int64_t position);

    Status ensureOpen() const;
    Connection& active() const;
    const std::string& schema() const;
    std::string tableRef() const;
    std::string orderSql(const std::vector<OrderPart>& order, bool reverse) const;
    std::string colRef(int field, bool nocase) const;
    Status fetchPage(bool forward);
    Status step(bool forward);
    Status loadRow(const std::string& sql, const std::vector<Slot>& args, bool keyOrder);
    void takeRow(Row&& r);
    Status findDuplicate();
    Status createSchema();

    const TableDef& def_;
    Record rec_;
    std::unique_ptr<Connection> conn_;
    OpenMode mode_ = OpenMode::Shared;
    int64_t pos_ = 0;
    std::optional<std::vector<Slot>> image_;  // values as last read, for watch
    bool watch_ = false;
    bool locked_ = false;
    bool streaming_ = false;
    bool cacheLimited_ = false;
    bool refilling_ = false;
    std::unique_ptr<Walk> walk_;
    // Transaction routing: while a multi-table transaction is active, this
    // table's statements run on the transaction's connection.
    Transaction* tx_ = nullptr;
    std::string txSchema_;
    // Statement texts built once per table, schema and column set.
    std::unordered_map<std::string, std::string> sqlText_;
};

// Starts opening a table's file on another thread, so that the next open()
// of that table in this program finds it open: for the encrypted tables,
// whose keying is slow, at the program's start. Does nothing when the file
// is missing, or is encrypted and no owner password is set.
void openAhead(const TableDef& def);

// Sets the table file at `path` (keyed with `key` when not empty), found in
// write-ahead-log mode, to the rollback journal: through a connection of its
// own that takes the file alone before it reads it, tried again (through
// the driver's busy wait) while other connections hold the file, for up to
// `waitMs`. The idle connections this program keeps for the file are closed
// first; the caller closes its own. Locked when the file stays held. A file
// already in rollback-journal mode is left as it is.
Status leaveWriteAheadLog(const std::string& path, const std::string* key, int waitMs);

// Checks a table file that no program has open (a copy about to take a
// table's place): it opens as a table of this installation (an encrypted
// one with the owner password), passes the integrity check, has the
// columns `def` declares and holds exactly what the driver makes for the
// table (its table and its indexes, each as the driver writes it, and no
// trigger, view or other table). BadFile with the reason otherwise.
Status verifyTableFile(const std::string& path, const TableDef& def);

// A transaction over one or more open tables, committed atomically. Begin
// waits up to `timeoutMs` (when negative, the lock-recovery time,
// lockWaitMs()) while any of the tables is busy, then fails with Locked; the tables are left untouched. Destroying an uncommitted
// transaction rolls it back. A begin or commit that fails names in the
// status's `table` the table whose file stopped it (held by another
// program, or failing to be read or written), when that is known.
class Transaction {
public:
    Transaction() = default;
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Status begin(std::vector<Table*> tables, int timeoutMs);
    Status commit();
    Status rollback();
    bool active() const { return active_; }


private:
    friend class Table;
    void release();
    Status run(const char* sql);
    static std::string schemaOf(size_t i);
    static Status named(Status st, const Table* t);
    std::vector<Table*> tables_;
    Connection* host_ = nullptr;
    bool active_ = false;
};

}  // namespace qm::db
