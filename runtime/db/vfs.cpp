/*
 * Puts a thin layer between SQLite and its default VFS, passing calls on to the latter. On the way
 * it marks files whose operations failed, reports the steps of a commit to a hook, and creates
 * super-journals itself to control their mode and owner. vfsOpen sets up a File for each file
 * SQLite opens, and the functions in kMethods forward to the file underneath. clearFileFaults and
 * fileFaulted later find those File objects again through the connection. storageVfs() must run
 * before anything uses g_base, and connections get this layer only by asking for the name it
 * returns.
 */
#include "vfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "qm/db/config.h"

namespace qm::db {

namespace {

// Set once in storageVfs() before the layer is registered, and only read after that.
sqlite3_vfs* g_base = nullptr;  // the layer underneath
sqlite3_vfs g_vfs{};
// Atomic, so that the hook can be exchanged while other threads are inside a commit.
std::atomic<CommitStepHook> g_hook{nullptr};

enum class Kind { Other, Table, Journal, SuperJournal };

// A file of ours: what it is, what it noted, and the file of the layer
// underneath, which follows it in the same allocation.
struct alignas(8) File {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, which is cast to File.
    sqlite3_file base;
    sqlite3_file* under;
    const char* name;  // SQLite keeps it until the file is closed
    Kind kind;
    // Stays set through later successes, until clearFileFaults() or a new open resets it.
    bool faulted;
};

sqlite3_file* under(sqlite3_file* f) { return reinterpret_cast<File*>(f)->under; }
const sqlite3_io_methods& of(sqlite3_file* f) { return *under(f)->pMethods; }

// Returns rc unchanged, so it can wrap a forwarded call. Any code but SQLITE_OK sets the mark,
// including SQLITE_BUSY from a lock request.
int noted(sqlite3_file* f, int rc) {
    if (rc != SQLITE_OK) reinterpret_cast<File*>(f)->faulted = true;
    return rc;
}

void step(sqlite3_file* f, Kind kind, CommitStep s) {
    const File* p = reinterpret_cast<File*>(f);
    if (p->kind != kind) return;
    // The hook is loaded once into a local, so a change between the test and the call does no
    // harm. It runs inside SQLite's file operation, which waits for it to return.
    if (CommitStepHook hook = g_hook.load()) hook(s, p->name ? p->name : "");
}

int fileClose(sqlite3_file* f) { return of(f).xClose(under(f)); }
int fileRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    const int rc = of(f).xRead(under(f), buf, n, at);
    // Reading past the end is how SQLite finds a file short; no fault.
    return rc == SQLITE_IOERR_SHORT_READ ? rc : noted(f, rc);
}
int fileWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    const int rc = noted(f, of(f).xWrite(under(f), buf, n, at));
    // Reported for each successful write to a table file, so one commit can report this step many
    // times.
    if (rc == SQLITE_OK) step(f, Kind::Table, CommitStep::TableWritten);
    return rc;
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return noted(f, of(f).xTruncate(under(f), size)); }
int fileSync(sqlite3_file* f, int flags) {
    const int rc = noted(f, of(f).xSync(under(f), flags));
    if (rc == SQLITE_OK) {
        // step() compares the kind, so at most one of these two calls reports anything.
        step(f, Kind::SuperJournal, CommitStep::SuperJournalSynced);
        step(f, Kind::Journal, CommitStep::JournalSynced);
    }
    return rc;
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return noted(f, of(f).xFileSize(under(f), size)); }
int fileLock(sqlite3_file* f, int level) { return noted(f, of(f).xLock(under(f), level)); }
// Results of the unlock, the reserved check, the file control and the calls below are passed on
// without being noted as faults.
int fileUnlock(sqlite3_file* f, int level) { return of(f).xUnlock(under(f), level); }
int fileReserved(sqlite3_file* f, int* out) { return of(f).xCheckReservedLock(under(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return of(f).xFileControl(under(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return of(f).xSectorSize(under(f)); }
int fileCharacteristics(sqlite3_file* f) { return of(f).xDeviceCharacteristics(under(f)); }
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // kMethods claims version 3 whatever the layer underneath offers, so the version is checked
    // before a newer method is called; an older method table does not have that member.
    return of(f).iVersion >= 2 ? of(f).xShmMap(under(f), region, size, extend, out) : SQLITE_IOERR;
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return of(f).iVersion >= 2 ? of(f).xShmLock(under(f), offset, n, flags) : SQLITE_IOERR;
}
void fileShmBarrier(sqlite3_file* f) {
    if (of(f).iVersion >= 2) of(f).xShmBarrier(under(f));
}
int fileShmUnmap(sqlite3_file* f, int remove) {
    return of(f).iVersion >= 2 ? of(f).xShmUnmap(under(f), remove) : SQLITE_OK;
}
int fileFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    if (of(f).iVersion >= 3) return of(f).xFetch(under(f), at, n, out);
    *out = nullptr;
    // A null pointer with SQLITE_OK tells SQLite that no mapped page is available, and it reads
    // the page with xRead instead.
    return SQLITE_OK;
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return of(f).iVersion >= 3 ? of(f).xUnfetch(under(f), at, p) : SQLITE_OK;
}

// The address of this table also serves as the mark by which ours() recognises a file.
const sqlite3_io_methods kMethods = {
    3,           fileClose,  fileRead,      fileWrite,      fileTruncate,   fileSync,
    fileSize,    fileLock,   fileUnlock,    fileReserved,   fileControl,    fileSectorSize,
    fileCharacteristics,     fileShmMap,    fileShmLock,    fileShmBarrier, fileShmUnmap,
    fileFetch,   fileUnfetch,
};

// Gives null for a file of another VFS and for one that is not open, whose pMethods is null;
// casting those to File would read foreign memory.
File* ours(sqlite3_file* f) { return f && f->pMethods == &kMethods ? reinterpret_cast<File*>(f) : nullptr; }

// Makes the super-journal `name` as SQLite makes a table file's journal:
// with the table file's mode, and, for a program run by the superuser,
// its owner and group, so that it never grants more than the table file
// and every user of the table can roll it forward or remove it. SQLite
// then opens the file made here as it opens a journal.
bool makeSuperJournal(const char* name) {
    std::string table(name);
    // "ITEM.TPS-mj0A1B2C" has its last "-mj" at 8 and is cut to "ITEM.TPS".
    if (const std::size_t at = table.rfind("-mj"); at != std::string::npos) table.resize(at);
    struct stat sb {};
    const bool known = ::stat(table.c_str(), &sb) == 0;
    // The mask keeps the permission bits and leaves out the file type and the set-id bits.
    const mode_t mode = known ? (sb.st_mode & 0777) : kTableFileMode;
    // O_EXCL makes this fail if the name already exists, even as a symbolic link, so an existing
    // file is never taken over.
    const int fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool ok = true;
    if (known) {
        // open() applies the umask, which turns 0660 into 0640 under umask 022; fchmod sets the
        // exact mode.
        ok = ::fchmod(fd, mode) == 0;
        if (ok && ::geteuid() == 0) ok = ::fchown(fd, sb.st_uid, sb.st_gid) == 0;
    }
    ::close(fd);
    // A file with the wrong mode or owner is not left behind.
    if (!ok) ::unlink(name);
    return ok;
}

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* p = reinterpret_cast<File*>(f);
    // SQLite calls xClose after a failed open only if pMethods is set, so it must be null before
    // the first early return.
    p->base.pMethods = nullptr;
    // The space right behind File, which szOsFile in storageVfs() makes room for.
    p->under = reinterpret_cast<sqlite3_file*>(p + 1);
    p->under->pMethods = nullptr;
    p->faulted = false;
    p->name = name;
    p->kind = (flags & SQLITE_OPEN_MAIN_DB)          ? Kind::Table
              : (flags & SQLITE_OPEN_MAIN_JOURNAL)   ? Kind::Journal
              : (flags & SQLITE_OPEN_MASTER_JOURNAL) ? Kind::SuperJournal
                                                     : Kind::Other;
    // Made here when a commit makes it; rolling a table back reads it.
    const bool superJournal = name && p->kind == Kind::SuperJournal && (flags & SQLITE_OPEN_CREATE);
    if (superJournal) {
        if (!makeSuperJournal(name)) return SQLITE_CANTOPEN;
        // The file exists by now, so an exclusive create underneath would fail.
        flags &= ~SQLITE_OPEN_EXCLUSIVE;  // made just now, by this program alone
    }
    const int rc = g_base->xOpen(g_base, name, p->under, flags, outFlags);
    // Depends on the lower file's methods and not on rc: if a failed open still set them, SQLite
    // has to call xClose, and that call must reach the lower file.
    if (p->under->pMethods) p->base.pMethods = &kMethods;
    // Removes the file made above, so a failed open leaves no empty super-journal.
    if (rc != SQLITE_OK && superJournal) ::unlink(name);
    return rc;
}

}  // namespace

const char* storageVfs() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_base = sqlite3_vfs_find(nullptr);
        g_vfs.iVersion = g_base->iVersion;
        // SQLite allocates this many bytes per file: our File followed by the lower layer's own
        // structure.
        g_vfs.szOsFile = int(sizeof(File)) + g_base->szOsFile;
        g_vfs.mxPathname = g_base->mxPathname;
        g_vfs.zName = "quillmark";
        g_vfs.xOpen = vfsOpen;
        // The forwarding functions pass g_base instead of the VFS they were called with, since the
        // lower layer expects its own object.
        g_vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) { return g_base->xDelete(g_base, name, sync); };
        g_vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return g_base->xAccess(g_base, name, flags, out);
        };
        g_vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return g_base->xFullPathname(g_base, name, n, out);
        };
        g_vfs.xDlOpen = [](sqlite3_vfs*, const char* name) { return g_base->xDlOpen(g_base, name); };
        g_vfs.xDlError = [](sqlite3_vfs*, int n, char* out) { g_base->xDlError(g_base, n, out); };
        g_vfs.xDlSym = [](sqlite3_vfs*, void* lib, const char* sym) { return g_base->xDlSym(g_base, lib, sym); };
        g_vfs.xDlClose = [](sqlite3_vfs*, void* lib) { g_base->xDlClose(g_base, lib); };
        g_vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return g_base->xRandomness(g_base, n, out); };
        g_vfs.xSleep = [](sqlite3_vfs*, int us) { return g_base->xSleep(g_base, us); };
        g_vfs.xCurrentTime = [](sqlite3_vfs*, double* out) { return g_base->xCurrentTime(g_base, out); };
        g_vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return g_base->xGetLastError(g_base, n, out); };
        // iVersion was copied from the lower layer, so members of a version it lacks stay null and
        // SQLite does not call them.
        if (g_base->iVersion >= 2)
            g_vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
                return g_base->xCurrentTimeInt64(g_base, out);
            };
        if (g_base->iVersion >= 3) {
            g_vfs.xSetSystemCall = [](sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
                return g_base->xSetSystemCall(g_base, name, call);
            };
            g_vfs.xGetSystemCall = [](sqlite3_vfs*, const char* name) { return g_base->xGetSystemCall(g_base, name); };
            g_vfs.xNextSystemCall = [](sqlite3_vfs*, const char* name) {
                return g_base->xNextSystemCall(g_base, name);
            };
        }
        // The 0 registers the layer without making it the default, so g_base remains what other
        // connections get.
        sqlite3_vfs_register(&g_vfs, 0);
    });
    return g_vfs.zName;
}

namespace {
// The files of `schema` on `db` that are ours: its table file and journal.
std::vector<File*> filesOf(sqlite3* db, const char* schema) {
    std::vector<File*> out;
    // The journal may not be open, or may belong to another VFS; ours() drops it then.
    // Super-journals are not covered by these two requests.
    for (const int op : {SQLITE_FCNTL_FILE_POINTER, SQLITE_FCNTL_JOURNAL_POINTER}) {
        sqlite3_file* f = nullptr;
        if (sqlite3_file_control(db, schema, op, &f) == SQLITE_OK)
            if (File* p = ours(f)) out.push_back(p);
    }
    return out;
}
}  // namespace

void clearFileFaults(sqlite3* db, const char* schema) {
    // Marks add up over operations, so clearing them starts the span that fileFaulted() answers
    // for.
    for (File* f : filesOf(db, schema)) f->faulted = false;
}

bool fileFaulted(sqlite3* db, const char* schema) {
    for (File* f : filesOf(db, schema))
        if (f->faulted) return true;
    return false;
}

bool tableFileReserved(const char* path) {
    // Called for its effect: it sets g_base, which is used below.
    storageVfs();
    struct stat sb {};
    // A missing file cannot be reserved; any other failure of stat counts as reserved.
    if (::stat(path, &sb) != 0) return errno != ENOENT;
    // Through the layer underneath, which knows this process's own locks
    // and keeps them when the file is closed here.
    std::vector<char> space(std::size_t(g_base->szOsFile) + 8);
    auto* f = reinterpret_cast<sqlite3_file*>(space.data());
    f->pMethods = nullptr;
    int outFlags = 0;
    // Opened without the create flag, so a file removed since the stat is not made anew.
    int rc = g_base->xOpen(g_base, path, f, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &outFlags);
    int reserved = 1;
    if (rc == SQLITE_OK) rc = f->pMethods->xCheckReservedLock(f, &reserved);
    // Decided by pMethods and not by rc, so the file is also closed when the lock check failed.
    if (f->pMethods) f->pMethods->xClose(f);
    // If the state cannot be found out, the answer is that the table is reserved.
    return rc != SQLITE_OK || reserved != 0;
}

// A null hook turns the reports off. There is one hook for the whole process, not one per
// connection.
void setCommitStepHook(CommitStepHook hook) { g_hook.store(hook); }

}  // namespace qm::db
