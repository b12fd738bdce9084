#include "qm/backup/tables.h"

#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "qm/backup/archiver.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/fields.h"
#include "qm/dict/tables.h"

namespace qm::backup {

using namespace qm::dict::fields;

namespace fs = std::filesystem;

namespace {

const char* kNothingRestored = "|Nothing was restored.";

// The dictionary's table with this file name, letter case included.
const db::TableDef* tableOfFile(std::string_view name) {
    for (const auto& spec : dict::allTables())
        if (spec.def.fileName() == name) return &spec.def;
    return nullptr;
}

// A connection to a table file, keyed when the table is encrypted; nullptr
// when it cannot be opened.
sqlite3* openTableFile(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    const db::TableDef* def = tableOfFile(file.filename().string());
    if (def && def->encrypted) {
        const std::string& key = db::ownerPassword();
        sqlite3_key(db, key.data(), int(key.size()));
    }
    return db;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a.empty() ? fs::path(".") : a, b.empty() ? fs::path(".") : b, ec);
}

// A table file held for exclusive use while it is replaced: the hold also
// rolls back a change that a crashed program left half written beside it.
struct Held {
    sqlite3* db = nullptr;
    Held() = default;
    Held(Held&& o) noexcept : db(o.db) { o.db = nullptr; }
    ~Held() { release(); }
    void release() {
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
};

// Users recorded as logged on in the folder's Activity table; -1 when it
// cannot be read.
int64_t activeUsers(const fs::path& folder, bool clear) {
    const fs::path file = folder / dict::findTable(ACT::Table)->def.fileName();
    if (!fs::exists(file)) return 0;
    sqlite3* db = nullptr;
    int64_t n = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, clear ? "DELETE FROM data" : "SELECT count(*) FROM data", -1, &st, nullptr) ==
            SQLITE_OK) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
            if (rc == SQLITE_DONE && clear) n = 0;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

}  // namespace

// ---------------------------------------------------------------- backup

namespace {

// The archiver's technical listing of `archive` into `listing`: its exit
// code, or kNoListingFile. The listing goes to a file without a name, gone
// with this program.
constexpr int kNoListingFile = -2;
int listArchive(const fs::path& archive, std::string& listing) {
    const int fd = memfd_create("nevadrin-list", MFD_CLOEXEC);
    if (fd < 0) return kNoListingFile;
    const int listed = runToEnd(archiverPath(), {ArchiverStep{listArguments(archive), {}, fd, 0}});
    char buffer[8192];
    ssize_t n;
    for (off_t at = 0; (n = ::pread(fd, buffer, sizeof buffer, at)) > 0; at += n) listing.append(buffer, size_t(n));
    ::close(fd);
    return listed;
}

// A lock on a folder of this program's own, taken without waiting: the
// folder's descriptor, or -1 when someone else holds it or the folder is no
// longer the one of that name.
int lockFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat held {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(folder.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        return fd;
    ::close(fd);
    return -1;
}

// The temporary archive of a backup's copies in `folder`, and the file the
// archiver makes beside an archive it updates.
fs::path archiveOf(const fs::path& folder) { return folder.string() + ".zip"; }
fs::path updateOf(const fs::path& archive) { return archive.string() + ".tmp"; }

// Removes a temporary archive and what the archiver left beside it.
void removeArchive(const fs::path& archive) {
    std::error_code ec;
    fs::remove(updateOf(archive), ec);
    fs::remove(archive, ec);
}

// The private folders of backups into `parent` that no backup holds, and
// their temporary archives: left by a backup that was killed. A temporary
// archive goes with its folder, and alone once its folder is gone (a live
// backup keeps its folder until its archive is published or removed).
void removeStaleCopies(const fs::path& parent) {
    std::error_code ec;
    const std::size_t folderName = std::string_view(kBackupStaging).size() + 6;
    for (const auto& entry : fs::directory_iterator(parent, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kBackupStaging, 0) != 0) continue;
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            const int fd = lockFolder(entry.path());
            if (fd < 0) continue;
            removeArchive(archiveOf(entry.path()));
            fs::remove_all(entry.path(), ec);
            ::close(fd);
        } else if (name.size() > folderName && !fs::exists(fs::symlink_status(parent / name.substr(0, folderName), ec))) {
            fs::remove(entry.path(), ec);
        }
    }
}

// Whether the table file open on `db` is in rollback-journal mode (as it
// stands: the file was read).
bool inRollbackJournal(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    bool rollback = false;
    if (sqlite3_prepare_v2(db, "PRAGMA main.journal_mode", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rollback = mode && strcasecmp(mode, "wal") != 0;
    }
    sqlite3_finalize(st);
    return rollback;
}

}  // namespace

Snapshot::~Snapshot() {
    closeTables();
    std::error_code ec;
    if (!folder_.empty()) {
        // The archive first: its folder holds it for as long as it is there.
        removeArchive(archive());
        fs::remove_all(folder_, ec);
    }
    if (lockFd_ >= 0) ::close(lockFd_);
}

// Inside the private folder, beside the copies: nobody else can put a file
// at its name. The copies are archived by their extension, so the archive
// never takes itself.
fs::path Snapshot::archive() const { return folder_.empty() ? fs::path() : folder_ / kBackupArchive; }

std::vector<std::string> Snapshot::archiveArguments(int level) const {
    return backupArguments(folder_, kBackupArchive, folder_, "*.TPS", level);
}

std::string Snapshot::publish(const fs::path& chosen) {
    const fs::path made = archive();
    std::error_code ec;
    if (made.empty() || !fs::is_regular_file(fs::symlink_status(made, ec)))
        return "The archiver made no archive.|The files were not archived.";
    // The archive holds the copies and nothing else: each once, as a file.
    std::string listing;
    if (listArchive(made, listing) != 0) return "The archive made cannot be listed.|The files were not archived.";
    std::multiset<std::string> held, copied(tables_.begin(), tables_.end());
    for (const ArchiveEntry& e : parseListing(listing)) {
        if (e.folder || e.link || !copied.count(e.path))
            return "The archive made holds " + e.path + ", which was not copied from the source path.|The files were "
                   "not archived.";
        held.insert(e.path);
    }
    if (held != copied) return "The archive made does not hold every table copied.|The files were not archived.";
    // The archive holds the tables: no more readable than they are.
    fs::permissions(made, fs::perms(db::kTableFileMode), ec);
    if (::rename(made.c_str(), chosen.c_str()) != 0)
        return "The archive cannot be given the name " + chosen.string() + ": " + std::strerror(errno) +
               ".|The files were not archived.";
    // What a killed update of an archive of that name left beside it.
    if (fs::is_regular_file(fs::symlink_status(updateOf(chosen), ec))) fs::remove(updateOf(chosen), ec);
    return {};
}

std::string Snapshot::take(const fs::path& source, std::string_view mask, const fs::path& parent) {
    if (std::string why = begin(source, mask, parent); !why.empty()) return why;
    Try t = tryTake();
    for (; t == Try::Busy; t = tryTake()) db::busyWait(busyMs());
    return t == Try::Taken ? std::string() : refusal_;
}

std::string Snapshot::begin(const fs::path& source, std::string_view mask, const fs::path& parent) {
    tables_.clear();
    closeTables();
    busySince_.reset();
    source_ = source;
    for (const auto& spec : dict::allTables()) {
        const std::string name = spec.def.fileName();
        std::error_code ec;
        if (maskMatches(mask, name) && fs::is_regular_file(source / name, ec)) tables_.push_back(name);
    }
    if (tables_.empty())
        return "No table file of the source path matches the file mask " + std::string(mask) +
               ".|Nothing was archived.";
    // The source may not be restored meanwhile.
    if (!sameFolder(db::heldDataFolder(), source))
        if (db::Status st = hold_.shared(source.string()); !st)
            return (st.code == db::Err::Locked ? std::string("A restore of the source path is under way.")
                                               : st.text) +
                   "|Nothing was archived.";

    // A folder of its own for the copies, readable by this user only and
    // held for as long as this backup runs; those of killed backups go.
    removeStaleCopies(parent);
    for (int attempt = 0; attempt < 5 && lockFd_ < 0; ++attempt) {
        std::string made = (parent / (std::string(kBackupStaging) + "XXXXXX")).string();
        if (!mkdtemp(made.data())) break;
        // Taken by another backup's clean-up before it was held: that one
        // removes it.
        lockFd_ = lockFolder(made);
        if (lockFd_ >= 0) folder_ = made;
    }
    if (lockFd_ < 0)
        return "No folder for the copies can be made in " + parent.string() + ".|Nothing was archived.";

    for (const std::string& name : tables_) {
        sqlite3* db = openTableFile(source / name);
        if (!db) return "The table " + name + " cannot be opened.|Nothing was archived.";
        dbs_.push_back(db);
    }
    return {};
}

void Snapshot::endReads() {
    for (sqlite3* db : dbs_)
        if (db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void Snapshot::closeTables() {
    endReads();
    for (sqlite3* db : dbs_) sqlite3_close(db);
    dbs_.clear();
}

int Snapshot::busyMs() const {
    using namespace std::chrono;
    return busySince_ ? int(duration_cast<milliseconds>(steady_clock::now() - *busySince_).count()) : 0;
}

Snapshot::Try Snapshot::refuse(std::string why) {
    refusal_ = std::move(why);
    closeTables();
    hold_.release();
    return Try::Refused;
}

Snapshot::Try Snapshot::tryTake() {
    if (dbs_.empty() || dbs_.size() != tables_.size()) return refuse("The backup has no tables open.|Nothing was archived.");
    // A read lock on every file at once. A posting busy on one of them is let
    // through (every lock taken so far is given up) and the round is tried
    // again, so that a posting only ever waits. A file found in
    // write-ahead-log mode, where a read lock holds no writer back, is set
    // to the rollback journal first (every lock given up meanwhile).
    for (std::size_t i = 0; i < dbs_.size(); ++i) {
        sqlite3_exec(dbs_[i], "BEGIN", nullptr, nullptr, nullptr);
        int rc = sqlite3_exec(dbs_[i], "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && !inRollbackJournal(dbs_[i])) {
            // This connection holds the file in that mode now, which keeps
            // every other program from ending it: closed meanwhile. The
            // programs set the file back as they open a table, so one that
            // still holds it after a moment's wait keeps it in that mode.
            endReads();
            sqlite3_close(dbs_[i]);
            dbs_[i] = nullptr;
            const db::TableDef* def = tableOfFile(tables_[i]);
            const bool keyed = def && def->encrypted;
            if (db::Status st = db::leaveWriteAheadLog((source_ / tables_[i]).string(),
                                                       keyed ? &db::ownerPassword() : nullptr, 1000);
                !st)
                return refuse(st.code == db::Err::Locked
                                  ? "The table " + tables_[i] + " is in write-ahead-log mode, and another program " +
                                        "has it open: close the other programs, then back up again.|Nothing was " +
                                        "archived."
                                  : "The table " + tables_[i] + " cannot be read: " + st.text +
                                        ".|Nothing was archived.");
            dbs_[i] = openTableFile(source_ / tables_[i]);
            if (!dbs_[i]) return refuse("The table " + tables_[i] + " cannot be opened.|Nothing was archived.");
            rc = SQLITE_BUSY;  // the round again
        }
        if (rc == SQLITE_OK) continue;
        endReads();
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            return refuse("The table " + tables_[i] + " cannot be read: " + sqlite3_errmsg(dbs_[i]) +
                          ".|Nothing was archived.");
        // Another program keeps the tables busy: waited for as every
        // program waits for a busy table, the lock-recovery time from the
        // first round that found one busy.
        busyTable_ = tables_[i];
        if (!busySince_) busySince_ = std::chrono::steady_clock::now();
        if (busyMs() >= db::lockWaitMs() || db::waitsGivenUp())
            return refuse("The tables are kept busy by other programs.  Try again later.|Nothing was archived.");
        return Try::Busy;
    }
    // The files' bytes, read through the connections that hold the locks
    // (closing any other descriptor of a file would end its lock).
    std::vector<char> buffer(1 << 16);
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        sqlite3_file* file = nullptr;
        sqlite3_int64 size = 0;
        const fs::path to = folder_ / tables_[i];
        const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        bool ok = out >= 0 &&
                  sqlite3_file_control(dbs_[i], "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file &&
                  file->pMethods->xFileSize(file, &size) == SQLITE_OK;
        for (sqlite3_int64 at = 0; ok && at < size;) {
            const int n = int(std::min<sqlite3_int64>(sqlite3_int64(buffer.size()), size - at));
            ok = file->pMethods->xRead(file, buffer.data(), n, at) == SQLITE_OK &&
                 ::write(out, buffer.data(), std::size_t(n)) == n;
            at += n;
        }
        if (out >= 0) ::close(out);
        if (!ok) return refuse("The table " + tables_[i] + " cannot be copied.|Nothing was archived.");
    }
    closeTables();
    hold_.release();
    return Try::Taken;
}

// ---------------------------------------------------------------- restore

std::vector<ArchiveEntry> parseListing(std::string_view listing) {
    std::vector<ArchiveEntry> out;
    std::size_t pos = 0;
    while (pos < listing.size()) {
        std::size_t end = listing.find('\n', pos);
        if (end == std::string_view::npos) end = listing.size();
        std::string_view line = listing.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t eq = line.find(" = ");
        if (eq == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 3);
        if (key == "Path") {
            out.push_back({std::string(value)});
        } else if (!out.empty() && key == "Folder") {
            out.back().folder = value == "+";
        } else if (!out.empty() && key == "Size") {
            out.back().size = std::strtoull(std::string(value).c_str(), nullptr, 10);
        } else if (!out.empty() && key == "Attributes") {
            // The Unix mode comes last ("-rw-r--r--", "lrwxrwxrwx", "drwx...",
            // or with a digit before it); a DOS "D" marks a folder.
            const std::size_t sp = value.find_last_of(' ');
            std::string_view mode = sp == std::string_view::npos ? value : value.substr(sp + 1);
            if (mode.size() == 11 && std::isdigit(static_cast<unsigned char>(mode.front()))) mode.remove_prefix(1);
            if (mode.size() == 10 && std::string_view("lscbp").find(mode.front()) != std::string_view::npos)
                out.back().link = true;
            if (mode.size() == 10 && mode.front() == 'd') out.back().folder = true;
            if (value.substr(0, sp == std::string_view::npos ? value.size() : sp).find('D') != std::string_view::npos)
                out.back().folder = true;
        }
    }
    return out;
}

std::string checkEntries(const std::vector<ArchiveEntry>& entries, uint64_t freeBytes, uint64_t fileSystemBytes) {
    if (entries.empty()) return std::string("The archive holds no table.") + kNothingRestored;
    std::set<std::string> seen;
    uint64_t total = 0;
    for (const ArchiveEntry& e : entries) {
        const std::string entry = "The archive's entry \"" + e.path + "\"";
        if (e.folder || e.link || !tableOfFile(e.path))
            return entry + " is not a table file of this system." + kNothingRestored;
        if (!seen.insert(e.path).second) return entry + " is in the archive more than once." + kNothingRestored;
        if (e.size > kMaxTableBytes)
            return entry + " would take " + std::to_string(e.size) + " bytes, more than a table may hold (" +
                   std::to_string(kMaxTableBytes) + " bytes)." + kNothingRestored;
        total += e.size;
    }
    // The old tables stay until the new ones are in place, and the file
    // system keeps a reserve for everything else that writes to it.
    const uint64_t reserve = fileSystemBytes / kReserveDivisor;
    const uint64_t usable = freeBytes > reserve ? freeBytes - reserve : 0;
    if (total > usable)
        return "The archive's tables take " + std::to_string(total) + " bytes, more than the " +
               std::to_string(usable) + " bytes a restore may use beside the data folder: " +
               std::to_string(freeBytes) + " bytes are free there, of which " + std::to_string(reserve) +
               " bytes (a tenth of the file system) are kept free." + kNothingRestored;
    return {};
}

uint64_t extractionBound(uint64_t replacedBytes) { return kExtractionFactor * replacedBytes + kExtractionAllowance; }

bool isDataFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / dict::findTable(COM::Table)->def.fileName(), ec);
}

Restore::Restore(fs::path archive, fs::path folder)
    : archive_(fs::absolute(archive)), folder_(fs::absolute(folder)), staged_(folder_ / db::kSwapStaging) {}

Restore::~Restore() {
    // The copies this restore made and did not put in place go, unless a
    // record still names them.
    std::error_code ec;
    if (staging_.held() && !db::swapPending(folder_.string())) fs::remove_all(staged_, ec);
    staging_.release();
    lock_.release();
    // The program held it beside a cut restore that the user left as it is.
    if (!ownHold_.empty()) (void)db::openDataFolder(ownHold_, db::DamagedRecord::Tolerate);
}

std::string Restore::begin() {
    cutShort_ = mayPutRight_ = large_ = false;
    if (!isDataFolder(folder_))
        return "The folder " + folder_.string() + " is not a data folder of the system: it holds no company table." +
               kNothingRestored;
    // The archive's entries first: nothing is extracted that is not wanted.
    std::string listing;
    const int listed = listArchive(archive_, listing);
    if (listed == kNoListingFile)
        return std::string("No temporary file can be made for the archive's listing.") + kNothingRestored;
    if (listed != 0)
        return listed < 0 ? "The archiver " + archiverPath().string() + " could not list the archive." + kNothingRestored
                          : std::string("The backup file selected is not a valid archive file.|Please try again.");
    const std::vector<ArchiveEntry> entries = parseListing(listing);
    struct statvfs vfs {};
    const bool measured = ::statvfs(folder_.c_str(), &vfs) == 0;
    const uint64_t freeBytes = measured ? uint64_t(vfs.f_bavail) * uint64_t(vfs.f_frsize) : 0,
                   fileSystemBytes = measured ? uint64_t(vfs.f_blocks) * uint64_t(vfs.f_frsize) : 0;
    if (std::string why = checkEntries(entries, freeBytes, fileSystemBytes); !why.empty()) return why;
    entries_ = entries;

    // Far more than the tables it replaces: the user decides before anything
    // is written.
    uint64_t total = 0, replaced = 0;
    for (const ArchiveEntry& e : entries_) {
        total += e.size;
        struct stat sb {};
        if (::lstat((folder_ / e.path).c_str(), &sb) == 0 && S_ISREG(sb.st_mode)) replaced += uint64_t(sb.st_size);
    }
    if (total > extractionBound(replaced)) {
        large_ = true;
        return "The archive's tables take " + std::to_string(total) + " bytes, more than four times the " +
               std::to_string(replaced) + " bytes of the tables they replace and 64 MiB besides (" +
               std::to_string(extractionBound(replaced)) +
               " bytes): it may be no backup of this data folder, and extracting it takes that much of the disk "
               "before its tables are checked.|Yes: restore it all the same.|No: restore nothing.";
    }
    return takeFolder();
}

std::string Restore::extractLarge() {
    if (!large_) return std::string("There is no large archive to extract.") + kNothingRestored;
    large_ = false;
    return takeFolder();
}

std::string Restore::takeFolder() {
    // The folder alone: this program's own hold is set aside for it.
    if (!db::heldDataFolder().empty() && sameFolder(db::heldDataFolder(), folder_)) {
        ownHold_ = db::heldDataFolder();
        db::releaseDataFolder();
    }
    if (db::Status st = lock_.exclusive(folder_.string()); !st)
        return st.code == db::Err::Locked ? std::string(kFolderInUse) : st.text + kNothingRestored;
    if (db::swapRecordDamaged(folder_.string())) {
        // The user decides; the folder stays held until then.
        cutShort_ = true;
        const std::string record = (folder_ / db::kSwapRecordFile).string();
        const std::string cut = "The restore record " + record +
                                " cannot be read: an earlier restore into the data folder was cut short, and which "
                                "tables it had replaced cannot be told.";
        for (const auto& spec : dict::allTables()) {
            const fs::path file = folder_ / spec.def.fileName();
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(file, ec))) continue;
            if (db::Status st = db::verifyTableFile(file.string(), spec.def); !st)
                return cut + "  The table file " + spec.def.fileName() + " cannot be used: " + st.text +
                       "|Neither finishing nor abandoning that restore gives whole data: keep a copy of the data "
                       "folder, then remove " +
                       record + " and the folder " + db::kSwapStaging + " from it and restore a backup that holds " +
                       "every table." + kNothingRestored;
        }
        mayPutRight_ = true;
        return cut + "  Every table file of the folder is whole.|Yes: finish that restore by restoring the selected "
                     "backup now (the backup it restored).|No: abandon it and keep the tables as they stand.|"
                     "Cancel: leave the folder as it is.";
    }
    return prepare();
}

std::string Restore::prepare() {
    // Another restore that runs under a lock file removed or replaced meanwhile keeps its copies.
    if (db::restoreRuns(folder_.string())) return std::string(db::kRestoreUnderWay) + kNothingRestored;
    if (db::Status st = db::recoverSwap(folder_.string()); !st) return st.text + kNothingRestored;
    if (!staging_.make(folder_.string()))
        return "No folder for the restored tables can be made in " + folder_.string() + "." + kNothingRestored;
    return {};
}

std::string Restore::finishCutShort() {
    if (!mayPutRight()) return std::string("There is no cut restore to finish.") + kNothingRestored;
    cutShort_ = mayPutRight_ = false;
    if (db::Status st = db::abandonSwap(folder_.string()); !st) return st.text + kNothingRestored;
    return prepare();
}

std::string Restore::abandonCutShort() {
    if (!mayPutRight()) return std::string("There is no cut restore to abandon.") + kNothingRestored;
    cutShort_ = mayPutRight_ = false;
    if (db::Status st = db::abandonSwap(folder_.string()); !st) return st.text;
    return {};
}

std::vector<std::string> Restore::tables() const {
    std::vector<std::string> names;
    for (const ArchiveEntry& e : entries_) names.push_back(e.path);
    return names;
}

std::vector<ArchiverStep> Restore::extractSteps() const {
    // The limit is the entry's listed size (a table is never empty).
    std::vector<ArchiverStep> steps;
    for (const ArchiveEntry& e : entries_)
        steps.push_back({backup::extractArguments(archive_, staged_, e.path), {}, -1, std::max<uint64_t>(e.size, 1)});
    return steps;
}

std::string Restore::extractionFailure(const ArchiverRun& run) const {
    if (run.signal() == SIGXFSZ && run.step() < entries_.size())
        return "The archive's entry \"" + entries_[run.step()].path + "\" holds more than the " +
               std::to_string(entries_[run.step()].size) + " bytes its listing gives." + kNothingRestored;
    return "The archiver ended with exit code " + std::to_string(run.exitCode()) + "." + kNothingRestored;
}

std::string Restore::install(const db::SwapOptions& options) {
    // Exactly the tables listed, each a plain file, each a whole table of
    // this installation with the declared columns.
    const std::vector<std::string> names = tables();
    for (const std::string& name : names) {
        const fs::path file = staged_ / name;
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(file, ec)))
            return "The archive did not give the table " + name + "." + kNothingRestored;
        fs::permissions(file, fs::perms(db::kTableFileMode), ec);
        if (db::Status st = db::verifyTableFile(file.string(), *tableOfFile(name)); !st)
            return "The archive's " + name + " cannot be restored: " + st.text + kNothingRestored;
    }
    const int64_t users = activeUsers(folder_, false);
    if (users != 0)
        return users < 0 ? std::string("The list of logged-on users of the data folder cannot be read.") +
                               kNothingRestored
                         : std::string("Users are still logged on to the data.  Ask everyone to log out, then "
                                       "restore again.") +
                               kNothingRestored;

    // Every table replaced is held for exclusive use until it has moved.
    std::vector<Held> held;
    for (const std::string& name : names) {
        const fs::path file = folder_ / name;
        if (!fs::exists(file)) continue;
        // A change that a crashed program left half written beside the old
        // file belongs to it alone: rolled back now, or nothing is replaced.
        for (const char* side : {"-journal", "-wal"}) {
            if (!fs::exists(file.string() + side)) continue;
            if (sqlite3* db = openTableFile(file)) {
                sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            }
            if (fs::exists(file.string() + side))
                return "The table " + name + " has an unfinished change that cannot be rolled back." +
                       kNothingRestored;
        }
        Held h;
        h.db = openTableFile(file);
        int rc = h.db ? sqlite3_exec(h.db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) : SQLITE_CANTOPEN;
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            return "The table " + name + " is in use by another program.  Close every program of the system, " +
                   "then restore again." + kNothingRestored;
        // A file that no program could open (a damaged one) is held by none.
        if (rc != SQLITE_OK) h.release();
        held.push_back(std::move(h));
    }
    if (db::Status st = db::swapTables(folder_.string(), names, options); !st)
        return "The tables could not be replaced (" + st.text + ").|Every table was left as it was.";
    held.clear();
    // Nobody is logged on now (checked above): sessions recorded in a restored
    // logged-on list belong to the time of the backup and would lock those
    // users out, so the list starts empty.
    if (activeUsers(folder_, false) != 0 && activeUsers(folder_, true) != 0)
        return "The tables were restored, but the list of logged-on users could not be emptied.  Users it "
               "names may be refused at logon.";
    return {};
}

}  // namespace qm::backup
