#include "qm/db/table.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <deque>
#include <filesystem>

#include "connection.h"
#include "qm/db/config.h"
#include "qm/db/datafolder.h"
#include "qm/db/keysetquery.h"
#include "vfs.h"

namespace qm::db {

namespace {

std::string column(const FieldDef& f) { return sqlColumn(f); }

const char* kMemoColumn = "\"_memo\"";
const char* kData = "\"data\"";

}  // namespace

struct Table::Walk {
    std::vector<OrderPart> order;  // empty: record order
    Range range;
    Filter filter;
    // Where the walk stands: the order values and position of the last
    // record returned, or (fromBuffer) only order values to start at.
    std::vector<Slot> anchor;
    int64_t anchorPos = 0;
    bool haveAnchor = false;
    bool anchorInclusive = false;  // start values from set(): records equal to them come first
    std::deque<Row> page;
    std::vector<std::vector<Slot>> spare;  // row storage to reuse
    bool pageForward = true;
    bool pageEnd = false;  // the page holds the last rows in its direction
    int pageSize = 32;
};

// Whether a walk's read-ahead stays true after the record at `position` was
// rewritten or deleted: in record order a rewrite moves nothing, and a record
// at or behind where the walk stands is not among the rows read ahead.
bool Table::keepsPage(const Walk& w, int64_t position) {
    if (!w.order.empty() || !w.haveAnchor) return false;
    return w.pageForward ? position <= w.anchorPos : position >= w.anchorPos;
}

struct Table::Saved {
    Record rec;
    int64_t pos;
    std::optional<std::vector<Slot>> image;
    std::unique_ptr<Walk> walk;
    explicit Saved(const Record& r) : rec(r) {}
};

Table::Table(const TableDef& def) : def_(def), rec_(def) {}

Table::~Table() { close(); }

std::string Table::path() const { return tablePath(def_.fileName()); }

bool Table::fileExists() const {
    std::error_code ec;
    return std::filesystem::exists(path(), ec);
}

Status Table::open(OpenMode mode, int waitMs) {
    if (conn_) return {};
    if (def_.encrypted && ownerPassword().empty())
        return fail(Err::BadFile, "the owner password of the encrypted tables is not configured");
    bool exists = fileExists();
    if (!exists && (!def_.createIfMissing || mode == OpenMode::ReadOnly)) return fail(Err::FileNotFound);
    // A table missing while a restore is recorded is one the restore moves:
    // an empty one made now would stand beside the restored others.
    if (!exists && swapPending(std::filesystem::path(path()).parent_path().string()))
        return fail(Err::AccessDenied, "a restore of the data folder is not finished");
    const std::string* key = def_.encrypted ? &ownerPassword() : nullptr;
    std::unique_ptr<Connection> c;
    if (exists && mode != OpenMode::Exclusive) c = Connection::reuse(path(), mode == OpenMode::ReadOnly, key);
    Status st;
    if (!c) st = Connection::open(path(), !exists, mode == OpenMode::ReadOnly, key, c, waitMs);
    if (!st) return st;
    conn_ = std::move(c);
    mode_ = mode;
    // The rest of the open (journal, schema, columns) waits for a busy
    // file as its first read did; the table's own reads and writes then
    // take the driver's time.
    conn_->waitLimitMs = waitMs;
    // A file left in write-ahead-log mode by some other tool (while a
    // connection to it was kept, too) is set back each time it opens.
    if (!conn_->readOnly) st = Connection::useRollbackJournal(conn_);
    if (st && (!exists || !conn_->readOnly)) st = createSchema();
    // A file made before a field was declared (or after one was dropped) is
    // refused, never altered: every read names the declared columns.
    if (st) st = checkColumns(*conn_, def_);
    if (!st) {
        conn_.reset();
        return st;
    }
    if (mode == OpenMode::Exclusive) {
        st = conn_->exec("PRAGMA locking_mode=EXCLUSIVE");
        if (st) st = conn_->exec("BEGIN EXCLUSIVE");
        if (st) st = conn_->exec("COMMIT");
        if (!st) {
            conn_.reset();
            return st.code == Err::Locked ? fail(Err::AccessDenied, "table is in use elsewhere") : st;
        }
    }
    conn_->waitLimitMs = -1;
    return {};
}

void openAhead(const TableDef& def) {
    if (def.encrypted && ownerPassword().empty()) return;
    Connection::openAhead(tablePath(def.fileName()), def.encrypted ? &ownerPassword() : nullptr);
}

// The statements that make a table's indexes, in `schemaPrefix` ("" or
// "\"tx1\"."). A key whose index would be the same as an earlier key's
// (same components, order, case rule and uniqueness) is served by that
// index: a walk names its order, not an index, so one index keeps both in
// order and every write maintains it once. With `secondaryOnly` the unique
// indexes are left out.
std::vector<std::string> indexStatements(const TableDef& def, const std::string& schemaPrefix, bool secondaryOnly) {
    std::vector<std::string> out, made;
    for (size_t k = 0; k < def.keys.size(); ++k) {
        const auto& key = def.keys[k];
        std::string parts;
        for (size_t p = 0; p < key.parts.size(); ++p) {
            const auto& f = def.fields[def.fieldIndex(key.parts[p].field)];
            if (p) parts += ", ";
            parts += column(f);
            if (f.isText() && !key.caseSensitive) parts += " COLLATE NOCASE";
            if (key.parts[p].descending) parts += " DESC";
        }
        const std::string shape = (key.unique ? "U:" : ":") + parts;
        if (std::find(made.begin(), made.end(), shape) != made.end()) continue;
        made.push_back(shape);
        if (secondaryOnly && key.unique) continue;
        out.push_back(std::string("CREATE ") + (key.unique ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " + schemaPrefix +
                      "\"k" + std::to_string(k) + "\" ON data (" + parts + ")");
    }
    return out;
}

std::string createTableStatement(const TableDef& def) {
    std::string sql = "CREATE TABLE IF NOT EXISTS data (";
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const auto& f = def.fields[i];
        if (i) sql += ", ";
        sql += column(f) + (f.isText() ? " TEXT NOT NULL DEFAULT ''" : " INTEGER NOT NULL DEFAULT 0");
    }
    if (def.memo) sql += std::string(", ") + kMemoColumn + " TEXT NOT NULL DEFAULT ''";
    return sql + ")";
}

Status Table::beginRefill() {
    if (!tx_) return fail(Err::NoTransaction, "a refill needs a transaction");
    if (refilling_) return {};
    // The names of the secondary indexes this file has, whatever made them.
    sqlite3_stmt* s;
    const std::string master = "\"" + schema() + "\".sqlite_master";
    if (Status st = active().prepare("SELECT name FROM " + master +
                                         " WHERE type='index' AND tbl_name='data' AND sql IS NOT NULL AND "
                                         "sql NOT LIKE 'CREATE UNIQUE%'",
                                     s);
        !st)
        return st;
    std::vector<std::string> names;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) return active().error(rc);
    for (const std::string& n : names)
        if (Status st = active().exec("DROP INDEX \"" + schema() + "\".\"" + n + "\""); !st) return st;
    if (walk_) walk_->page.clear();
    refilling_ = true;
    return {};
}

Status Table::endRefill() {
    if (!refilling_) return {};
    refilling_ = false;
    for (const std::string& sql : indexStatements(def_, "\"" + schema() + "\".", true))
        if (Status st = active().exec(sql); !st) return st;
    return {};
}

Status Table::createSchema() {
    sqlite3_stmt* s;
    Status st = conn_->prepare("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='data'", s);
    if (!st) return st;
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) return conn_->error(rc);
    bool have = sqlite3_column_int(s, 0) > 0;
    sqlite3_reset(s);
    if (have) return {};
    std::string sql;
    // A new plain file takes the driver's page size; an encrypted file keeps
    // the cipher's own.
    if (!def_.encrypted) sql = "PRAGMA page_size=" + std::to_string(storagePageSize()) + "; ";
    sql += "BEGIN IMMEDIATE; " + createTableStatement(def_) + ";";
    for (const std::string& index : indexStatements(def_, "")) sql += index + ";";
    sql += "COMMIT;";
    st = conn_->exec(sql);
    if (!st) (void)conn_->exec("ROLLBACK");  // the failure above is the one reported
    return st;
}

void Table::close() {
    if (!conn_) return;
    // Closing ends whatever is still open; there is nobody left to tell.
    if (tx_) (void)tx_->rollback();
    if (conn_->inTransaction()) (void)conn_->exec("ROLLBACK");
    if (cacheLimited_)  // a connection kept for others has the driver's cache
        for (const std::string& sql : storageSettings("main")) (void)conn_->exec(sql);
    if (mode_ == OpenMode::Exclusive)
        conn_.reset();  // its exclusive lock ends with it
    else
        Connection::keep(std::move(conn_));
    walk_.reset();
    locked_ = streaming_ = cacheLimited_ = false;
}

Status Table::ensureOpen() const { return conn_ ? Status{} : fail(Err::NotOpen); }

Connection& Table::active() const { return tx_ ? *tx_->host_ : *conn_; }
const std::string& Table::schema() const {
    static const std::string kMain = "main";
    return tx_ ? txSchema_ : kMain;
}
std::string Table::tableRef() const { return "\"" + schema() + "\"." + kData; }

int Table::keyIndex(std::string_view name) const {
    int k = def_.keyIndex(name);
    if (k < 0) throw std::out_of_range(def_.label + " has no key " + std::string(name));
    return k;
}

std::vector<OrderPart> Table::keyOrder(int key) const {
    const auto& k = def_.keys.at(key);
    std::vector<OrderPart> out;
    for (const auto& p : k.parts) out.push_back({def_.fieldIndex(p.field), p.descending, !k.caseSensitive});
    return out;
}

std::string Table::colRef(int field, bool nocase) const { return sqlOperand(def_, field, nocase); }

std::string Table::orderSql(const std::vector<OrderPart>& order, bool reverse) const {
    return sqlOrderBy(def_, order, reverse);
}

namespace {

// Columns selected for a row: rowid, every field, the memo.
std::string selectList(const TableDef& def) { return sqlSelectList(def); }

}  // namespace

void Table::takeRow(Row&& r) {
    // The row becomes the read image; the buffer copies it element by element
    // so that its strings keep their storage. The old image's storage goes
    // back to the walk for reuse.
    if (image_ && walk_ && walk_->spare.size() < 4096) walk_->spare.push_back(std::move(*image_));
    image_ = std::move(r.slots);
    auto& slots = rec_.slots();
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = (*image_)[i];
    rec_.memo = std::move(r.memo);
    pos_ = r.rowid;
}

namespace {

// Values bound to a statement's parameters, in order, with their storage type.
struct Args {
    std::vector<std::pair<Slot, bool>> v;  // value, bind as text
    void add(const Slot& s, bool text) { v.emplace_back(s, text); }
    void addNum(int64_t n) {
        Slot s;
        s.num = n;
        v.emplace_back(std::move(s), false);
    }
    void bind(sqlite3_stmt* st) const {
        for (size_t i = 0; i < v.size(); ++i) bindSlot(st, int(i + 1), v[i].first, v[i].second);
    }
};

struct Rows {
    std::vector<int64_t> ids;
    std::vector<std::vector<Slot>> slots;
    std::vector<std::string> memos;
};

// Runs `sql` (in selectList() layout) and collects its rows, reusing the
// storage of spare rows when given.
Status readRows(Connection& c, const TableDef& def, const std::string& sql, const Args& args, Rows& out,
                std::vector<std::vector<Slot>>* spare = nullptr) {
    sqlite3_stmt* s;
    Status st = c.prepare(sql, s);
    if (!st) return st;
    args.bind(s);
    const int n = int(def.fields.size());
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        out.ids.push_back(sqlite3_column_int64(s, 0));
        if (spare && !spare->empty()) {
            out.slots.push_back(std::move(spare->back()));
            spare->pop_back();
        } else {
            out.slots.emplace_back(n);
        }
        auto& slots = out.slots.back();
        for (int i = 0; i < n; ++i) {
            if (def.fields[i].isText()) {
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i + 1));
                slots[i].text.assign(t ? t : "", t ? sqlite3_column_bytes(s, i + 1) : 0);
            } else {
                slots[i].num = sqlite3_column_int64(s, i + 1);
            }
        }
        if (def.memo) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, n + 1));
            out.memos.emplace_back(t ? t : "");
        } else {
            out.memos.emplace_back();
        }
    }
    Status e = rc == SQLITE_DONE ? Status{} : c.error(rc);
    sqlite3_reset(s);
    return e;
}

// Reads the row at record position `position` (its rowid) of the table
// `tableRef`; `out` stays empty when there is no such row.
Status readRowAt(Connection& c, const TableDef& def, const std::string& tableRef, int64_t position, Rows& out) {
    Args args;
    args.addNum(position);
    return readRows(c, def, selectList(def) + " FROM " + tableRef + " WHERE rowid = ?", args, out);
}

}  // namespace

Status Table::get(int key) {
    if (Status st = ensureOpen(); !st) return st;
    auto order = keyOrder(key);
    Args args;
    // The statement of a key is built once per schema: lookups by key come
    // once per record of a long walk.
    std::string& sql = sqlText_["G" + std::to_string(key) + "." + schema()];
    if (sql.empty()) {
        sql = selectList(def_) + " FROM " + tableRef() + " WHERE ";
        for (size_t i = 0; i < order.size(); ++i) {
            if (i) sql += " AND ";
            sql += colRef(order[i].field, order[i].nocase) + " = ?";
        }
        sql += orderSql(order, false) + " LIMIT 1";
    }
    for (size_t i = 0; i < order.size(); ++i)
        args.add(rec_.slots()[order[i].field], def_.fields[order[i].field].isText());
    Rows rows;
    Status st = readRows(active(), def_, sql, args, rows);
    if (!st) return st;
    if (rows.ids.empty()) return fail(Err::NotFound);
    takeRow({rows.ids[0], std::move(rows.slots[0]), std::move(rows.memos[0])});
    return {};
}

Status Table::reget(int64_t position) {
    if (Status st = ensureOpen(); !st) return st;
    Rows rows;
    Status st = readRowAt(active(), def_, tableRef(), position, rows);
    if (!st) return st;
    if (rows.ids.empty()) return fail(Err::NotFound);
    takeRow({rows.ids[0], std::move(rows.slots[0]), std::move(rows.memos[0])});
    return {};
}

// ---- walks ----

Status Table::set(int key) { return setOrder(keyOrder(key), true); }

Status Table::setOrder(int key) { return setOrder(keyOrder(key), false); }

Status Table::setPhysical() { return setOrder(std::vector<OrderPart>{}, false); }

Status Table::setOrder(std::vector<OrderPart> order, bool orderFromBuffer) {
    if (Status st = ensureOpen(); !st) return st;
    walk_ = std::make_unique<Walk>();
    walk_->order = std::move(order);
    if (orderFromBuffer) {
        for (const auto& p : walk_->order) walk_->anchor.push_back(rec_.slots()[p.field]);
        walk_->haveAnchor = true;
        walk_->anchorInclusive = true;
    }
    return {};
}

void Table::setRange(Range r) {
    if (walk_) {
        walk_->range = std::move(r);
        walk_->page.clear();
    }
}

void Table::setFilter(Filter f) {
    if (walk_) {
        walk_->filter = std::move(f);
        walk_->page.clear();
    }
}

Status Table::setFrom(int64_t position) {
    if (!walk_) return fail(Err::NotOpen, "no walk has been set");
    if (Status st = ensureOpen(); !st) return st;
    Rows rows;
    Status st = readRowAt(active(), def_, tableRef(), position, rows);
    if (!st) return st;
    if (rows.ids.empty()) return fail(Err::NotFound);
    walk_->anchor.clear();
    for (const auto& p : walk_->order) walk_->anchor.push_back(rows.slots[0][p.field]);
    walk_->anchorPos = position;
    walk_->haveAnchor = true;
    walk_->anchorInclusive = false;
    walk_->page.clear();
    return {};
}

Status Table::fetchPage(bool forward) {
    Walk& w = *walk_;
    KeysetQuery q;
    q.order = w.order;
    q.range = w.range;
    q.forward = forward;
    if (w.haveAnchor) q.anchor = KeysetQuery::Anchor{w.anchor, w.anchorPos, w.anchorInclusive};
    q.limit = w.pageSize;
    Args args;
    const std::string sql = q.sql(def_, tableRef(), args.v);

    for (auto& r : w.page) w.spare.push_back(std::move(r.slots));
    w.page.clear();
    Rows rows;
    Status st = readRows(active(), def_, sql, args, rows, &w.spare);
    if (!st) return st;
    for (size_t i = 0; i < rows.ids.size(); ++i)
        w.page.push_back({rows.ids[i], std::move(rows.slots[i]), std::move(rows.memos[i])});
    w.pageForward = forward;
    w.pageEnd = int(rows.ids.size()) < w.pageSize;
    if (w.pageSize < 1024) w.pageSize *= 2;
    return {};
}

Status Table::step(bool forward) {
    if (Status st = ensureOpen(); !st) return st;
    if (!walk_) return fail(Err::NotOpen, "no walk has been set");
    Walk& w = *walk_;
    if (!w.page.empty() && w.pageForward != forward) w.page.clear();
    std::optional<Record> scratch;
    for (;;) {
        if (w.page.empty()) {
            Status st = fetchPage(forward);
            if (!st) return st;
            if (w.page.empty()) return fail(Err::EndOfFile);
        }
        Row r = std::move(w.page.front());
        w.page.pop_front();
        w.anchor.clear();
        for (const auto& p : w.order) w.anchor.push_back(r.slots[p.field]);
        w.anchorPos = r.rowid;
        w.haveAnchor = true;
        w.anchorInclusive = false;
        if (w.filter) {
            if (!scratch) scratch.emplace(def_);
            scratch->slots() = r.slots;
            scratch->memo = r.memo;
            if (!w.filter(*scratch)) continue;
        }
        takeRow(std::move(r));
        return {};
    }
}

Status Table::next() { return step(true); }
Status Table::previous() { return step(false); }

// ---- writes ----

namespace {

std::string insertSql(const TableDef& def, const std::string& ref) {
    std::string cols, qs;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        cols += (i ? ", " : "") + column(def.fields[i]);
        qs += i ? ", ?" : "?";
    }
    if (def.memo) {
        cols += std::string(", ") + kMemoColumn;
        qs += ", ?";
    }
    return "INSERT INTO " + ref + " (" + cols + ") VALUES (" + qs + ")";
}

// Rewrites the given columns (and the memo) of one record.
std::string updateSql(const TableDef& def, const std::string& ref, const std::vector<int>& cols) {
    std::string sql = "UPDATE " + ref + " SET ";
    for (size_t i = 0; i < cols.size(); ++i) sql += (i ? ", " : "") + column(def.fields[cols[i]]) + " = ?";
    if (def.memo) sql += std::string(cols.empty() ? "" : ", ") + kMemoColumn + " = ?";
    return sql + " WHERE rowid = ?";
}

void bindRecord(sqlite3_stmt* s, const Record& r) {
    const auto& def = r.def();
    int n = int(def.fields.size());
    for (int i = 0; i < n; ++i) bindSlot(s, i + 1, r.slots()[i], def.fields[i].isText());
    if (def.memo) sqlite3_bind_text(s, n + 1, r.memo.data(), int(r.memo.size()), SQLITE_STATIC);
}

}  // namespace

// After a unique-key refusal: the first key, in declaration order, that the
// buffer's values duplicate in another record.
Status Table::findDuplicate() {
    for (const auto& key : def_.keys) {
        if (!key.unique) continue;
        Args args;
        std::string sql = "SELECT rowid FROM " + tableRef() + " WHERE rowid <> ?";
        args.addNum(pos_);
        for (const auto& p : key.parts) {
            int f = def_.fieldIndex(p.field);
            sql += " AND " + colRef(f, !key.caseSensitive) + " = ?";
            args.add(rec_.slots()[f], def_.fields[f].isText());
        }
        sqlite3_stmt* s;
        if (Status st = active().prepare(sql + " LIMIT 1", s); !st) return st;
        args.bind(s);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc == SQLITE_ROW) {
            Status st = fail(Err::DuplicateKey);
            st.key = key.name;
            return st;
        }
    }
    return fail(Err::DuplicateKey);
}

Status Table::add() {
    if (Status st = ensureOpen(); !st) return st;
    sqlite3_stmt* s;
    std::string& sql = sqlText_["I" + schema()];
    if (sql.empty()) sql = insertSql(def_, tableRef());
    if (Status st = active().prepare(sql, s); !st) return st;
    bindRecord(s, rec_);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            int64_t keep = pos_;
            pos_ = 0;
            Status st = findDuplicate();
            pos_ = keep;
            return st;
        }
        return active().error(rc);
    }
    pos_ = sqlite3_last_insert_rowid(active().db());
    image_ = rec_.slots();
    if (walk_) walk_->page.clear();
    return {};
}

Status Table::put() {
    if (Status st = ensureOpen(); !st) return st;
    if (pos_ == 0) return fail(Err::NotFound, "no record has been read");
    Connection& c = active();
    const bool watched = watch_ && image_;
    watch_ = false;
    // A watched rewrite compares and writes under one write lock.
    bool ownTx = watched && !c.inTransaction();
    if (ownTx) {
        if (Status st = c.exec("BEGIN IMMEDIATE"); !st) return st;
    }
    auto finish = [&](Status st) {
        if (!ownTx) return st;
        if (st) {
            // A rewrite counts only once its commit has succeeded.
            Status committed = c.exec("COMMIT");
            if (committed) return st;
            st = committed;
        }
        (void)c.exec("ROLLBACK");  // the failure is the one reported
        return st;
    };
    if (watched) {
        Rows rows;
        Status st = readRowAt(c, def_, tableRef(), pos_, rows);
        if (!st) return finish(st);
        if (rows.ids.empty() || rows.slots[0] != *image_) return finish(fail(Err::RecordChanged));
    }
    // Only the fields that differ from the record as read are written, so
    // that keys over unchanged fields are left alone.
    const int nf = int(def_.fields.size());
    std::vector<int> cols;
    std::string mask = "U" + schema() + ":";
    for (int i = 0; i < nf; ++i) {
        if (image_ && int(image_->size()) == nf && rec_.slots()[i] == (*image_)[i]) continue;
        cols.push_back(i);
        mask += std::to_string(i) + ',';
    }
    if (cols.empty() && !def_.memo) {
        cols.push_back(0);  // nothing changed: still prove the record is there
        mask += "0,";
    }
    std::string& sql = sqlText_[mask];
    if (sql.empty()) sql = updateSql(def_, tableRef(), cols);
    sqlite3_stmt* s;
    if (Status st = c.prepare(sql, s); !st) return finish(st);
    int b = 1;
    for (int i : cols) bindSlot(s, b++, rec_.slots()[i], def_.fields[i].isText());
    if (def_.memo) sqlite3_bind_text(s, b++, rec_.memo.data(), int(rec_.memo.size()), SQLITE_STATIC);
    sqlite3_bind_int64(s, b, pos_);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        if ((rc & 0xff) == SQLITE_CONSTRAINT) return finish(findDuplicate());
        return finish(c.error(rc));
    }
    if (sqlite3_changes(c.db()) == 0) return finish(fail(Err::NotFound));
    image_ = rec_.slots();
    if (walk_ && !keepsPage(*walk_, pos_)) walk_->page.clear();
    return finish({});
}

Status Table::erase() {
    if (Status st = ensureOpen(); !st) return st;
    if (pos_ == 0) return fail(Err::NotFound, "no record has been read");
    sqlite3_stmt* s;
    if (Status st = active().prepare("DELETE FROM " + tableRef() + " WHERE rowid = ?", s); !st) return st;
    sqlite3_bind_int64(s, 1, pos_);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) return active().error(rc);
    if (sqlite3_changes(active().db()) == 0) return fail(Err::NotFound);
    image_.reset();
    if (walk_ && !keepsPage(*walk_, pos_)) walk_->page.clear();
    return {};
}

Status Table::eraseRange(int key, const Range& range, int64_t* erased) {
    if (erased) *erased = 0;
    if (Status st = ensureOpen(); !st) return st;
    const auto order = keyOrder(key);
    Args args;
    const std::string all = "DELETE FROM " + tableRef();
    std::string sql = all + " WHERE 1";
    sqlRange(sql, args.v, def_, order, range);
    // Without a range the statement has no WHERE clause, so SQLite clears
    // the table and its indexes whole instead of row by row.
    if (args.v.empty()) sql = all;
    sqlite3_stmt* s;
    if (Status st = active().prepare(sql, s); !st) return st;
    args.bind(s);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) return active().error(rc);
    if (erased) *erased = sqlite3_changes(active().db());
    image_.reset();
    pos_ = 0;
    if (walk_) walk_->page.clear();
    return {};
}

// ---- whole-table operations ----

int64_t Table::records() {
    if (!conn_) return 0;
    sqlite3_stmt* s;
    if (!active().prepare("SELECT count(*) FROM " + tableRef(), s)) return 0;
    int64_t n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return n;
}

Status Table::empty() {
    if (Status st = ensureOpen(); !st) return st;
    if (mode_ != OpenMode::Exclusive && !locked_)
        return fail(Err::AccessDenied, "emptying a table needs exclusive access");
    Status st = active().exec("DELETE FROM " + tableRef());
    if (st && walk_) walk_->page.clear();
    pos_ = 0;
    return st;
}

Status Table::lock() {
    if (Status st = ensureOpen(); !st) return st;
    if (tx_ || streaming_ || locked_) return fail(Err::Locked, "table is already in a transaction or locked");
    int keep = conn_->waitLimitMs;
    conn_->waitLimitMs = 0;
    Status st = conn_->exec("BEGIN EXCLUSIVE");
    conn_->waitLimitMs = keep;
    if (!st) return st;
    locked_ = true;
    return {};
}

Status Table::unlock() {
    if (!locked_) return {};
    locked_ = false;
    return conn_->exec("COMMIT");
}

Status Table::stream() {
    if (Status st = ensureOpen(); !st) return st;
    if (tx_ || locked_ || streaming_ || conn_->readOnly) return {};
    Status st = conn_->exec("BEGIN IMMEDIATE");
    if (st) streaming_ = true;
    return st;
}

Status Table::limitCache(int kib) {
    if (Status st = ensureOpen(); !st) return st;
    Status st = conn_->exec("PRAGMA main.cache_size=-" + std::to_string(kib));
    if (st) cacheLimited_ = true;
    return st;
}

Status Table::flush() {
    if (!streaming_) return {};
    streaming_ = false;
    Status st = conn_->exec("COMMIT");
    if (!st) (void)conn_->exec("ROLLBACK");  // the failed commit is the one reported
    return st;
}

Status Table::highest(int key, int field, int64_t& value) {
    value = 0;
    if (Status st = ensureOpen(); !st) return st;
    sqlite3_stmt* s;
    std::string sql = "SELECT " + column(def_.fields.at(field)) + " FROM " + tableRef() + orderSql(keyOrder(key), true) +
                      " LIMIT 1";
    if (Status st = active().prepare(sql, s); !st) return st;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) value = sqlite3_column_int64(s, 0);
    Status st = (rc == SQLITE_ROW || rc == SQLITE_DONE) ? Status{} : active().error(rc);
    sqlite3_reset(s);
    return st;
}

std::shared_ptr<Table::Saved> Table::save() const {
    auto s = std::make_shared<Saved>(rec_);
    s->pos = pos_;
    s->image = image_;
    if (walk_) s->walk = std::make_unique<Walk>(*walk_);
    return s;
}

void Table::restore(const Saved& s) {
    rec_ = s.rec;
    pos_ = s.pos;
    image_ = s.image;
    walk_ = s.walk ? std::make_unique<Walk>(*s.walk) : nullptr;
}

// ---- transactions ----

Transaction::~Transaction() {
    if (active_) (void)rollback();  // a transaction left open is undone
}

Status Transaction::begin(std::vector<Table*> tables, int timeoutMs) {
    if (active_) return fail(Err::Locked, "a transaction is already active");
    if (tables.empty()) return fail(Err::NoTransaction, "no table given");
    for (Table* t : tables) {
        if (Status st = t->ensureOpen(); !st) return st;
        if (t->tx_ || t->locked_) return fail(Err::Locked, t->def().label + " is already in a transaction or locked");
        if (Status st = t->flush(); !st) return named(st, t);
    }
    tables_ = tables;
    host_ = tables.front()->conn_.get();
    Status st;
    for (size_t i = 1; i < tables.size() && st; ++i) {
        Table* t = tables[i];
        const std::string name = schemaOf(i);
        sqlite3_stmt* s;
        st = host_->prepare("ATTACH DATABASE ? AS \"" + name + "\" KEY ?", s);
        if (!st) break;
        std::string path = t->path();
        const std::string key = t->def().encrypted ? ownerPassword() : std::string();
        sqlite3_bind_text(s, 1, path.c_str(), int(path.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 2, key.data(), int(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) {
            st = named(host_->error(rc), t);
            break;
        }
        // Cache sizes are speed hints: the attached file works without them.
        for (const std::string& sql : storageSettings(name)) (void)host_->exec(sql);
        t->txSchema_ = name;
        t->tx_ = this;
    }
    if (st) {
        tables.front()->txSchema_ = "main";
        tables.front()->tx_ = this;
        int keep = host_->waitLimitMs;
        host_->waitLimitMs = timeoutMs;
        st = run("BEGIN IMMEDIATE");
        host_->waitLimitMs = keep;
    }
    if (!st) {
        release();
        return st;
    }
    for (Table* t : tables_)
        if (t->walk_) t->walk_->page.clear();
    active_ = true;
    return {};
}

Status Transaction::commit() {
    if (!active_) return fail(Err::NoTransaction);
    Status st = run("COMMIT");
    if (!st) (void)host_->exec("ROLLBACK");  // the failed commit is the one reported
    active_ = false;
    release();
    return st;
}

std::string Transaction::schemaOf(size_t i) { return i == 0 ? "main" : "tx" + std::to_string(i); }

Status Transaction::named(Status st, const Table* t) {
    st.table = t->def().label;
    return st;
}

// Runs `sql` over every member file; a failure names the first member whose
// file (or journal) had a lock refused or a read or write fail meanwhile.
Status Transaction::run(const char* sql) {
    for (size_t i = 0; i < tables_.size(); ++i) clearFileFaults(host_->db(), schemaOf(i).c_str());
    Status st = host_->exec(sql);
    for (size_t i = 0; i < tables_.size() && !st && st.table.empty(); ++i)
        if (fileFaulted(host_->db(), schemaOf(i).c_str())) st = named(std::move(st), tables_[i]);
    return st;
}

Status Transaction::rollback() {
    if (!active_) return fail(Err::NoTransaction);
    Status st = host_->exec("ROLLBACK");
    active_ = false;
    release();
    return st;
}

// Detaches the member files and routes every table back to its own connection.
void Transaction::release() {
    bool attached = false;
    for (Table* t : tables_) {
        if (t->tx_ == this && t->txSchema_ != "main") attached = true;
        if (t->walk_) t->walk_->page.clear();
    }
    if (host_ && attached) {
        host_->dropStatements();
        for (size_t i = 1; i < tables_.size(); ++i)
            // Best effort: the transaction is over whether or not this works.
            if (tables_[i]->tx_ == this) (void)host_->exec("DETACH DATABASE \"" + schemaOf(i) + "\"");
    }
    for (Table* t : tables_) {
        if (t->tx_ == this) {
            t->tx_ = nullptr;
            t->txSchema_.clear();
            t->refilling_ = false;  // a commit has rebuilt the indexes, a rollback brought them back
        }
    }
    tables_.clear();
    host_ = nullptr;
}

}  // namespace qm::db
