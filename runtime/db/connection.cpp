#include "connection.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <list>
#include <mutex>

#include <openssl/crypto.h>

#include "qm/db/config.h"
#include "qm/db/table.h"
#include "vfs.h"

namespace qm::db {

namespace {
long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Connection::~Connection() {
    dropStatements();
    if (db_) sqlite3_close(db_);
}

void Connection::dropStatements() {
    for (auto& [sql, s] : cache_) sqlite3_finalize(s);
    cache_.clear();
}

int Connection::onBusy(void* self, int count) {
    auto* c = static_cast<Connection*>(self);
    if (count == 0) c->busyStart_ = nowMs();
    int waited = int(nowMs() - c->busyStart_);
    int limit = c->waitLimitMs >= 0 ? c->waitLimitMs : lockWaitMs();
    if (waited >= limit || waitsGivenUp()) return 0;
    busyWait(waited);
    return 1;
}

Status Connection::open(const std::string& path, bool create, bool readOnly, const std::string* key,
                        std::unique_ptr<Connection>& out, int waitMs) {
    auto c = std::unique_ptr<Connection>(new Connection);
    c->waitLimitMs = waitMs;
    int flags = storageOpenFlags() | (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    if (create && !readOnly) {
        flags |= SQLITE_OPEN_CREATE;
        // A new file is made here, with the table files' mode; the engine
        // then opens it as an empty database.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kTableFileMode);
        if (fd >= 0) ::close(fd);
    }
    int rc = sqlite3_open_v2(path.c_str(), &c->db_, flags, storageVfs());
    if (rc != SQLITE_OK) {
        Status st = c->error(rc);
        if (rc == SQLITE_CANTOPEN) st.code = create ? Err::AccessDenied : Err::FileNotFound;
        return st;
    }
    c->readOnly = readOnly;
    sqlite3_extended_result_codes(c->db_, 1);
    sqlite3_busy_handler(c->db_, &Connection::onBusy, c.get());
    if (key && !key->empty()) {
        rc = sqlite3_key(c->db_, key->data(), int(key->size()));
        if (rc != SQLITE_OK) return c->error(rc);
    }
    // Reading the schema proves the file is a table file and the key fits.
    rc = sqlite3_exec(c->db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Status st = c->error(rc);
        if ((rc & 0xff) == SQLITE_NOTADB) st = fail(Err::BadFile, "file is not a table file or the owner password does not open it");
        return st;
    }
    c->waitLimitMs = -1;
    c->path_ = path;
    if (key) c->key_ = *key;
    if (struct stat sb; ::stat(path.c_str(), &sb) == 0) {
        c->dev_ = sb.st_dev;
        c->ino_ = sb.st_ino;
    }
    for (const std::string& sql : storageSettings("main")) sqlite3_exec(c->db_, sql.c_str(), nullptr, nullptr, nullptr);
    out = std::move(c);
    return {};
}

Status Connection::stepOnce(const char* sql, std::string* first) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (first && rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        *first = text ? text : "";
    }
    sqlite3_finalize(s);
    return rc == SQLITE_ROW ? Status{} : error(rc);
}

Status Connection::journalMode(std::string& out) { return stepOnce("PRAGMA main.journal_mode", &out); }

// A transaction over several attached files is whole only with the rollback
// journal, and a backup's read locks hold writers back only with it.
Status Connection::useRollbackJournal(std::unique_ptr<Connection>& c) {
    // The file is read first: a connection kept from before learns only then
    // that the file has gone over to write-ahead-log mode meanwhile.
    if (Status st = c->stepOnce("SELECT count(*) FROM main.sqlite_master"); !st) return st;
    std::string journal;
    if (Status st = c->journalMode(journal); !st) return st;
    if (strcasecmp(journal.c_str(), "delete") == 0) return {};
    if (strcasecmp(journal.c_str(), "wal") != 0)  // another rollback journal (kept, truncated, in memory)
        return c->stepOnce("PRAGMA main.journal_mode=DELETE");
    // This connection now holds the file in write-ahead-log mode, which
    // keeps every other program from ending that mode, as theirs keep this
    // one: it is closed, and the file set back alone.
    const std::string path = c->path_, key = c->key_;
    const int waitMs = c->waitLimitMs;
    c.reset();
    if (Status st = leaveWriteAheadLog(path, key.empty() ? nullptr : &key, waitMs >= 0 ? waitMs : lockWaitMs()); !st)
        return st;
    Status st = open(path, false, false, key.empty() ? nullptr : &key, c, waitMs);
    if (st) c->waitLimitMs = waitMs;
    return st;
}

Status leaveWriteAheadLog(const std::string& path, const std::string* key, int waitMs) {
    // Idle connections of this program hold the file as well.
    Connection::forget(path);
    const long long began = nowMs();
    for (;;) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, storageOpenFlags() | SQLITE_OPEN_READWRITE, storageVfs());
        if (rc == SQLITE_OK && key && !key->empty()) rc = sqlite3_key(db, key->data(), int(key->size()));
        // With the exclusive locking mode set before the file is first read,
        // that read takes the file alone before it opens a write-ahead log
        // (which is then kept in this connection's memory, not shared): no
        // other connection is left believing the file is in that mode, and
        // none can enter it before the change is made. A try that finds the
        // file held lets go of it at once, so that two programs doing this
        // together never hold each other off.
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA main.locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM main.sqlite_master", nullptr, nullptr, nullptr);
        // The mode as the file stands, then the rollback journal.
        std::string was, now;
        for (const char* sql : {"PRAGMA main.journal_mode", "PRAGMA main.journal_mode=DELETE"}) {
            sqlite3_stmt* s = nullptr;
            if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
            if (rc == SQLITE_OK) {
                rc = sqlite3_step(s);
                const auto* mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : nullptr;
                (was.empty() ? was : now) = mode ? mode : "?";
                if (rc == SQLITE_ROW) rc = SQLITE_OK;
            }
            sqlite3_finalize(s);
        }
        const bool rollback = rc == SQLITE_OK && strcasecmp(now.c_str(), "delete") == 0;
        // The log's shared index, which the programs that used the log made
        // and this connection left alone, goes as it does when the log ends
        // the ordinary way: the file is still held alone, so no program has
        // it open.
        if (rollback && strcasecmp(was.c_str(), "wal") == 0) ::unlink((path + "-shm").c_str());
        const std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        if (rollback) return {};
        const int primary = rc & 0xff;
        if (rc != SQLITE_OK && primary != SQLITE_BUSY && primary != SQLITE_LOCKED)
            return fail(primary == SQLITE_NOTADB ? Err::BadFile : Err::Io, "setting the rollback journal: " + text);
        const int waited = int(nowMs() - began);
        if (waited >= waitMs || waitsGivenUp())
            return fail(Err::Locked, "the table file keeps a write-ahead log, which cannot be ended while another "
                                     "program has the file open: close the other programs, then start again");
        busyWait(waited);
    }
}

// Each connection is used by one thread at a time (the fibers share one
// thread; a connection handed to another thread is handed over whole), so
// SQLite's own per-connection mutex is left out.
int storageOpenFlags() { return SQLITE_OPEN_NOMUTEX; }

std::vector<std::string> storageSettings(const std::string& schema) {
    // A larger page cache keeps long transactions (month end, imports) off
    // the disk until they commit; pages are only taken as they are used.
    return {"PRAGMA \"" + schema + "\".cache_size=-262144"};
}

int storagePageSize() { return 8192; }

namespace {
constexpr size_t kKeptConnections = 64;
std::mutex g_keptMu;
std::list<std::unique_ptr<Connection>> g_kept;  // most recently kept first
}  // namespace

namespace {
// Connections being opened ahead, each on its own thread.
struct Ahead {
    std::string path, key;
    std::future<std::unique_ptr<Connection>> opened;
};
std::list<Ahead> g_ahead;
}  // namespace

namespace {
// Opens still running when the process ends are waited for, and their
// connections closed, before the crypto library's own exit handler tears it
// down under them: this object is made after that handler is registered, so
// it is destroyed first.
struct AheadDrain {
    ~AheadDrain() {
        std::lock_guard lock(g_keptMu);
        for (Ahead& a : g_ahead)
            if (a.opened.valid()) a.opened.get().reset();
        g_ahead.clear();
    }
};
}  // namespace

void Connection::openAhead(const std::string& path, const std::string* key) {
    struct stat sb;
    if (::stat(path.c_str(), &sb) != 0) return;
    static const bool cryptoReady = OPENSSL_init_crypto(0, nullptr) == 1;
    static AheadDrain drain;
    (void)cryptoReady;
    const std::string k = key ? *key : std::string();
    auto opened = std::async(std::launch::async, [path, k] {
        std::unique_ptr<Connection> c;
        if (!open(path, false, false, k.empty() ? nullptr : &k, c, 0)) c.reset();
        return c;
    });
    std::lock_guard lock(g_keptMu);
    g_ahead.push_back({path, k, std::move(opened)});
}

std::unique_ptr<Connection> Connection::reuse(const std::string& path, bool readOnly, const std::string* key) {
    struct stat sb;
    if (::stat(path.c_str(), &sb) != 0) return nullptr;
    const std::string k = key ? *key : std::string();
    if (!readOnly) {
        // One being opened ahead is waited for and kept with the others.
        std::future<std::unique_ptr<Connection>> opened;
        {
            std::lock_guard lock(g_keptMu);
            for (auto it = g_ahead.begin(); it != g_ahead.end(); ++it) {
                if (it->path != path || it->key != k) continue;
                opened = std::move(it->opened);
                g_ahead.erase(it);
                break;
            }
        }
        if (opened.valid()) {
            // The caller waits as for a busy table: a window's thread lets
            // the others run meanwhile.
            const long long began = nowMs();
            while (opened.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                busyWait(int(nowMs() - began));
            keep(opened.get());
        }
    }
    std::lock_guard lock(g_keptMu);
    for (auto it = g_kept.begin(); it != g_kept.end(); ++it) {
        Connection& c = **it;
        if (c.path_ != path || c.readOnly != readOnly || c.key_ != k) continue;
        // A file replaced since (a restore, say) is a new file: drop the old connection.
        if (c.dev_ != (unsigned long long)sb.st_dev || c.ino_ != (unsigned long long)sb.st_ino) {
            g_kept.erase(it);
            return nullptr;
        }
        auto out = std::move(*it);
        g_kept.erase(it);
        out->waitLimitMs = -1;
        return out;
    }
    return nullptr;
}

void Connection::forget(const std::string& path) {
    // The file itself, whatever path it was opened by.
    struct stat sb;
    if (::stat(path.c_str(), &sb) != 0) return;
    std::list<std::unique_ptr<Connection>> gone;  // closed outside the lock
    std::lock_guard lock(g_keptMu);
    for (auto it = g_kept.begin(); it != g_kept.end();) {
        if ((*it)->dev_ == (unsigned long long)sb.st_dev && (*it)->ino_ == (unsigned long long)sb.st_ino)
            gone.push_back(std::move(*it)), it = g_kept.erase(it);
        else
            ++it;
    }
}

void Connection::keep(std::unique_ptr<Connection> c) {
    if (!c || c->inTransaction() || c->path_.empty()) return;
    std::lock_guard lock(g_keptMu);
    g_kept.push_front(std::move(c));
    if (g_kept.size() > kKeptConnections) g_kept.pop_back();
}

Status Connection::prepare(const std::string& sql, sqlite3_stmt*& out) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        out = it->second;
        return {};
    }
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &s, nullptr);
    if (rc != SQLITE_OK) return error(rc);
    cache_.emplace(sql, s);
    out = s;
    return {};
}

Status Connection::exec(const std::string& sql) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg);
    if (msg) sqlite3_free(msg);
    return rc == SQLITE_OK ? Status{} : error(rc);
}

Status Connection::error(int rc) const {
    Status st;
    int primary = rc & 0xff;
    switch (primary) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: st.code = Err::Locked; break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: st.code = Err::AccessDenied; break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: st.code = Err::BadFile; break;
        case SQLITE_CONSTRAINT: st.code = Err::DuplicateKey; break;
        default: st.code = Err::Io;
    }
    std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (st.code == Err::Locked) text = errText(Err::Locked);
    st.text = text;
    return st;
}

void bindSlot(sqlite3_stmt* s, int index, const Slot& v, bool text) {
    if (text)
        sqlite3_bind_text(s, index, v.text.data(), int(v.text.size()), SQLITE_STATIC);
    else
        sqlite3_bind_int64(s, index, v.num);
}

}  // namespace qm::db
