#include "qm/db/datafolder.h"
#include "qm/db/journals.h"

#include "qm/smallfile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace qm::db {

namespace fs = std::filesystem;

namespace {

fs::path in(const std::string& folder, const std::string& name) {
    return (folder.empty() ? fs::path(".") : fs::path(folder)) / name;
}

Status ioFail(const std::string& what) { return fail(Err::Io, what + ": " + std::strerror(errno)); }

// The inode of a file, 0 when it is missing.
unsigned long long inodeOf(const fs::path& p) {
    struct stat sb;
    return ::lstat(p.c_str(), &sb) == 0 ? (unsigned long long)sb.st_ino : 0;
}

// Makes the names changed in a folder durable.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// One table of a restore: the inodes of its new and old files (0: the folder
// had no such table).
struct SwapEntry {
    std::string name;
    unsigned long long newIno = 0, oldIno = 0;
};
struct SwapRecord {
    bool exchange = true;
    std::vector<SwapEntry> tables;
};

constexpr const char* kRecordHeader = "quillmark restore 1";

std::string recordText(const SwapRecord& r) {
    std::ostringstream out;
    out << kRecordHeader << "\nmode " << (r.exchange ? "exchange" : "link") << "\n";
    for (const SwapEntry& e : r.tables) out << "table " << e.name << " " << e.newIno << " " << e.oldIno << "\n";
    out << "end\n";
    return out.str();
}

// What stands at the record's name, when it is no record a restore wrote.
enum class RecordFault { None, Text, NotRegular, TooLarge };
struct RecordRead {
    RecordFault fault = RecordFault::None;
    FileKind kind = FileKind::Regular;
};

// The record is read as a small regular file only: a FIFO, a device or a
// link at its name neither hangs nor exhausts the program that opens the
// folder.
RecordRead readRecord(const fs::path& file, SwapRecord& r) {
    const SmallFileText read = readSmallFile(file.string(), kSwapRecordLimit);
    if (read.result == SmallFileText::NotRegular) return {RecordFault::NotRegular, read.kind};
    if (read.result == SmallFileText::TooLarge) return {RecordFault::TooLarge, read.kind};
    std::istringstream inFile(read.text);
    std::string line;
    if (read.result != SmallFileText::Read || !std::getline(inFile, line) || line != kRecordHeader)
        return {RecordFault::Text, read.kind};
    bool ended = false;
    while (std::getline(inFile, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "mode") {
            words >> word;
            r.exchange = word == "exchange";
        } else if (word == "table") {
            SwapEntry e;
            if (!(words >> e.name >> e.newIno >> e.oldIno)) return {RecordFault::Text, read.kind};
            // Only a plain name of the folder, never a path.
            if (e.name.find('/') != std::string::npos || e.name == "." || e.name == "..")
                return {RecordFault::Text, read.kind};
            r.tables.push_back(e);
        } else if (word == "end") {
            ended = true;
        }
    }
    return {ended ? RecordFault::None : RecordFault::Text, read.kind};
}

// The record's file, held for writing by the restore that wrote it for as
// long as that restore runs.
struct HeldRecord {
    int fd = -1;
    ~HeldRecord() {
        if (fd >= 0) ::close(fd);
    }
};

// Writes the record beside the copies, flushes it, then gives it its name in
// the folder in one step: the folder either has the whole record or none.
// The record is held from before it has its name: a program that finds it
// held does not take the restore for one cut short.
Status writeRecord(const std::string& folder, const SwapRecord& r, HeldRecord& held) {
    const fs::path temp = in(folder, kSwapStaging) / "record";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return ioFail("cannot write the restore record");
    held.fd = fd;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    const std::string text = recordText(r);
    const bool written = ::fcntl(fd, F_OFD_SETLK, &l) == 0 &&
                         ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    if (!written) return ioFail("cannot write the restore record");
    if (::rename(temp.c_str(), in(folder, kSwapRecordFile).c_str()) != 0)
        return ioFail("cannot write the restore record");
    syncFolder(in(folder, ""));
    return {};
}

// The file in a restore's copies that the restore holds for writing.
constexpr const char* kStagingMark = "held";

// Another process holds the regular file at `file` for writing.
bool heldForWriting(const fs::path& file) {
    FileKind kind = FileKind::Missing;
    const int fd = openRegularFile(file.string(), kind);
    if (fd < 0) return false;
    struct flock l {};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type == F_WRLCK;
    ::close(fd);
    return held;
}

// Removes the record, then the copies.
Status finishRecord(const std::string& folder) {
    const fs::path record = in(folder, kSwapRecordFile);
    // Whatever stands at the name goes, an empty folder included; never
    // what a link there points to.
    if (::unlink(record.c_str()) != 0 && errno != ENOENT && !(errno == EISDIR && ::rmdir(record.c_str()) == 0))
        return ioFail("cannot remove the restore record");
    syncFolder(in(folder, ""));
    std::error_code ec;
    fs::remove_all(in(folder, kSwapStaging), ec);
    return {};
}

int exchangeNames(const fs::path& a, const fs::path& b) { return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE); }

// What a program says of a restore record that cannot be read.
Status damagedRecord(const std::string& folder, const RecordRead& read) {
    std::error_code ec;
    const fs::path record = fs::absolute(in(folder, kSwapRecordFile), ec).lexically_normal();
    const std::string what = "  Restore that backup again: the restore offers to finish the cut restore or to "
                             "abandon it.  Until then no program can use the data folder.";
    if (read.fault == RecordFault::NotRegular)
        return fail(Err::BadFile, "The restore record " + record.string() + " is " + std::string(describe(read.kind)) +
                                      ", not a regular file: no restore wrote it, and which tables a restore into "
                                      "the data folder may have replaced cannot be told." + what);
    if (read.fault == RecordFault::TooLarge)
        return fail(Err::BadFile, "The restore record " + record.string() + " holds more than " +
                                      std::to_string(kSwapRecordLimit) +
                                      " bytes, more than any restore writes: which tables a restore into the data "
                                      "folder may have replaced cannot be told." + what);
    return fail(Err::BadFile, "The restore record " + record.string() +
                                  " cannot be read: a restore into the data folder was cut short, and which tables it "
                                  "had replaced cannot be told." + what);
}

FolderLock g_folderLock;
std::string g_heldFolder;

}  // namespace

// ---------------------------------------------------------------- the lock

namespace {

// The bytes of the lock file (it holds nothing; a lock may cover any byte):
//   - byte 0, held for writing by a restore and by a program that puts a cut
//     restore right: the folder alone;
//   - one byte of the presence range per program that has the folder open,
//     held for writing, picked at random (another pick when it is taken);
//   - one byte of the claim range per name claimed in the folder (a user's
//     logon), held for writing, its offset from the name.
// Only write locks count, and only a descriptor open for writing takes one:
// a process that can only read the folder holds none of them. What it can
// take (a read lock, a flock) is never taken for a program or a restore.
//
// Every program also marks its byte of the presence range in the marks file
// QUILLMARK.RUN beside the lock file, again for writing. Whatever becomes of
// the lock file's name (deleted, replaced, renamed), the marks file stays
// where it was: a program that starts finds in it every program in the
// folder, also one that holds another lock file than the one at the name.
// A reader of the folder can mark nothing there: the file is made as the
// lock file is, and a read lock, which is all a reader could take even where
// it may open the file, is never found for a mark.
//
// Every program holds its byte of the presence range in the folder's own
// directory too, for reading: the one place that cannot be deleted or
// replaced from under it. Where the lock file and the marks file both went,
// a program is still found there (everyHolderShown).
constexpr off_t kPresenceBase = off_t(1) << 32, kPresenceSpan = off_t(1) << 32;
constexpr off_t kClaimBase = off_t(1) << 48, kClaimSpan = off_t(1) << 40;

struct flock range(short type, off_t start, off_t len) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = start;
    l.l_len = len;
    return l;
}

// A lock that another open file holds over the range and that stands in the
// way of a write lock there: l_type F_UNLCK (none), F_RDLCK (read locks
// only) or F_WRLCK (a write lock, found also beside read locks); -1 when it
// cannot be asked. Locks of `fd`'s own open file never count.
struct flock lockOver(int fd, off_t start, off_t len) {
    struct flock l = range(F_WRLCK, start, len);
    if (::fcntl(fd, F_OFD_GETLK, &l) != 0) l.l_type = -1;
    if (l.l_type != F_RDLCK) return l;
    // A read lock stands in the way; a write lock may be found beside it.
    struct flock w = range(F_RDLCK, start, len);
    if (::fcntl(fd, F_OFD_GETLK, &w) != 0) w.l_type = -1;
    return w.l_type == F_UNLCK ? l : w;
}

int heldOver(int fd, off_t start, off_t len) { return lockOver(fd, start, len).l_type; }

// A write lock that another open file holds over the range: what a reader
// can take never counts.
struct flock writerOver(int fd, off_t start, off_t len) {
    struct flock l = range(F_RDLCK, start, len);
    if (::fcntl(fd, F_OFD_GETLK, &l) != 0) l.l_type = -1;
    return l;
}

bool writeLock(int fd, off_t start, off_t len = 1) {
    struct flock l = range(F_WRLCK, start, len);
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

void unlock(int fd, off_t start) {
    struct flock l = range(F_UNLCK, start, 1);
    (void)::fcntl(fd, F_OFD_SETLK, &l);
}

// Where a lock of unknown origin lies, for a message: "byte 4096", "bytes 0
// to 9", "byte 0 and every byte after it", with the process that holds it
// where the system tells (it does for a lock that belongs to a process, not
// for one that belongs to an open file).
std::string lockPlace(const struct flock& l) {
    std::string at = "byte " + std::to_string(l.l_start);
    if (l.l_len == 0)
        at += " and every byte after it";
    else if (l.l_len > 1)
        at = "bytes " + std::to_string(l.l_start) + " to " + std::to_string(l.l_start + l.l_len - 1);
    if (l.l_pid > 0) at += ", held by process " + std::to_string(l.l_pid);
    return at;
}

// The processes that hold `l`, a lock that another open file holds on the
// file open as `fd`, as "process 1234 (name)", several joined by ", ".
// The system lists the locks of each open file beside it, in the fdinfo of
// every process that has the file open; a lock of an open file carries no
// process of its own. Empty where the system tells nothing (another user's
// processes, no /proc).
std::string lockHolders(int fd, const struct flock& l) {
    struct stat sb {};
    if (::fstat(fd, &sb) != 0) return {};
    // "lock:\t1: OFDLCK ADVISORY  READ -1 fe:00:247066 5696144249 5696144249"
    char wanted[96];
    std::snprintf(wanted, sizeof wanted, " %02x:%02x:%llu %lld ", unsigned(major(sb.st_dev)),
                  unsigned(minor(sb.st_dev)), static_cast<unsigned long long>(sb.st_ino),
                  static_cast<long long>(l.l_start));
    const std::string tail =
        std::string(wanted) + (l.l_len == 0 ? std::string("EOF") : std::to_string(l.l_start + l.l_len - 1));
    std::vector<long> pids;
    std::error_code ec;
    for (const fs::directory_entry& proc : fs::directory_iterator("/proc", ec)) {
        const std::string name = proc.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code inner;
        bool holds = false;
        for (const fs::directory_entry& info : fs::directory_iterator(proc.path() / "fdinfo", inner)) {
            std::ifstream in(info.path());
            for (std::string line; !holds && std::getline(in, line);)
                holds = line.starts_with("lock:") && line.ends_with(tail);
            if (holds) break;
        }
        if (holds) pids.push_back(std::stol(name));
    }
    std::string out;
    for (long pid : pids) {
        const fs::path dir = fs::path("/proc") / std::to_string(pid);
        std::string program = fs::read_symlink(dir / "exe", ec).filename().string();
        if (program.empty()) std::getline(std::ifstream(dir / "comm"), program);
        out += (out.empty() ? "" : ", ") + std::string("process ") + std::to_string(pid) +
               (program.empty() ? "" : " (" + program + ")");
    }
    return out;
}

// What a program says when a read lock, which no program of the system
// takes, keeps it from the lock file.
Status heldByReader(const fs::path& file, const struct flock& found) {
    return fail(Err::AccessDenied,
                "Another process holds a read lock on the lock file " + file.string() + " (" + lockPlace(found) +
                    "), which no program of the system takes: a process that only reads the data folder keeps "
                    "the programs from it.  End that process, then try again.");
}

// The mode of a lock file made or found: read only where write is, so that
// nobody who may not write the folder can open it at all.
void keepFromReaders(int fd) {
    struct stat sb {};
    if (::fstat(fd, &sb) != 0 || sb.st_uid != ::geteuid()) return;
    const mode_t mode = sb.st_mode & 0777, readable = (mode & 0222) << 1;
    if ((mode & 0444 & ~readable) != 0) (void)::fchmod(fd, mode & ~(0444 & ~readable));
}

// The lock file of `folder` (or its marks file), as messages name it.
fs::path lockFileOf(const std::string& folder, const char* name = kFolderLockFile) {
    std::error_code ec;
    return fs::absolute(in(folder, name), ec).lexically_normal();
}

// A program has marked its presence in the marks file open as `marks`.
bool anyMarked(int marks) {
    return marks >= 0 && writerOver(marks, kPresenceBase, kPresenceSpan).l_type != F_UNLCK;
}

// A program runs in `folder`: its mark is found in the folder's marks file.
bool programsRun(const std::string& folder) {
    FileKind kind = FileKind::Missing;
    const int marks = openRegularFile(lockFileOf(folder, kPresenceFile).string(), kind);
    const bool run = anyMarked(marks);
    if (marks >= 0) ::close(marks);
    return run;
}

// What a program says of something other than a regular file at the name of
// the lock file (or of the marks file).
Status notALockFile(const fs::path& file, FileKind kind, bool programsWithout) {
    return fail(Err::BadFile, "The lock file " + file.string() + " is " + std::string(describe(kind)) +
                                  ", not a regular file: no program of the system made it." +
                                  (programsWithout ? "  Programs of the system run in the data folder without their "
                                                     "lock file: every user logs off and ends them; then remove it "
                                                     "and start the program again."
                                                   : "  Remove it, then start the program again."));
}

// Opens the regular file `file` for writing, made when missing by `make`
// (which returns its descriptor, or -1 with errno EEXIST where another
// process made it meanwhile); -1 with `kind` what stands there otherwise.
template <class Make>
int openOrMake(const fs::path& file, FileKind& kind, Make make) {
    int fd = openRegularFile(file.string(), kind, O_RDWR);
    if (fd < 0 && kind == FileKind::Missing) fd = make();
    if (fd < 0 && kind == FileKind::Missing && errno == EEXIST) fd = openRegularFile(file.string(), kind, O_RDWR);
    if (fd >= 0) keepFromReaders(fd);
    return fd;
}

int makeExclusive(const fs::path& file) {
    return ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0660);
}

// Two descriptors of one file.
bool sameFile(int a, int b) {
    struct stat sa {}, sb {};
    return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

Status lostLockFile(const fs::path& file);

// Opens (or makes) the lock file `file` of `folder` for writing. With
// `make` false a missing file is not made: it counts as the lock file lost.
int openLockFile(const fs::path& file, const std::string& folder, Status& st, bool make = true) {
    FileKind kind = FileKind::Missing;
    const int fd = make ? openOrMake(file, kind, [&] { return makeExclusive(file); })
                        : openRegularFile(file.string(), kind, O_RDWR);
    if (fd < 0 && kind == FileKind::Missing && !make)
        st = lostLockFile(file);
    else if (fd < 0 && kind != FileKind::Missing && kind != FileKind::Regular)
        // Removed while programs run without it, it would make way for a
        // lock file of its own to a program that starts.
        st = notALockFile(file, kind, programsRun(folder));
    else if (fd < 0)
        st = ioFail("cannot open the lock file " + file.string());
    return fd;
}

// Makes `file` with the mode and the group of the file open as `likeFd`.
// The file is made nameless, given both, and only then linked in at its
// name, so that a program of another user that starts at the same moment
// never finds it with its first mode; where the file system makes no
// nameless files (or it cannot be linked in) it is made at its name and
// set straight after. Fails
// with EEXIST where another program made it first.
int makeLike(const fs::path& file, int likeFd) {
    struct stat like {};
    const bool known = ::fstat(likeFd, &like) == 0;
    const auto set = [&](int fd) {
        if (fd >= 0 && known) {
            (void)::fchown(fd, uid_t(-1), like.st_gid);
            (void)::fchmod(fd, like.st_mode & 0660);
        }
        return fd;
    };
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0660);
    if (fd < 0) return set(makeExclusive(file));
    (void)set(fd);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW) == 0) return fd;
    const int error = errno;
    ::close(fd);
    if (error != EEXIST) return set(makeExclusive(file));  // no /proc to link from
    errno = error;
    return -1;
}

// Opens (or makes) the marks file of `folder` for writing. Made, it takes
// the mode and the group of the lock file open as `lockFd`: whoever may
// write the one may write the other.
int openMarks(const std::string& folder, int lockFd, Status& st) {
    const fs::path file = lockFileOf(folder, kPresenceFile);
    FileKind kind = FileKind::Missing;
    const int fd = openOrMake(file, kind, [&] { return makeLike(file, lockFd); });
    if (fd < 0 && kind != FileKind::Missing && kind != FileKind::Regular)
        st = notALockFile(file, kind, false);
    else if (fd < 0)
        st = ioFail("cannot open the lock file " + file.string());
    return fd;
}

// What a program says when the lock file at the name is not the one the
// programs running in the folder hold.
Status lostLockFile(const fs::path& file) {
    return fail(Err::FileNotFound,
                "The lock file " + file.string() +
                    " is not the one that the programs of the system running in the data folder hold: it was "
                    "removed, replaced or renamed while they ran.  Every user logs off and ends the programs of the "
                    "system in the folder; then start the program again.");
}

// Goes through the locks that other open files hold over the presence range
// of the file open as `holders`, as `over` finds them, one at a time: true
// when `accounted` holds for every one; false at the first for which it does
// not (left in `unaccounted`), or when they cannot be told.
template <class Over, class Accounted>
bool everyHolder(int holders, Over over, Accounted accounted, struct flock* unaccounted = nullptr) {
    std::vector<std::pair<off_t, off_t>> left{{kPresenceBase, kPresenceBase + kPresenceSpan}};
    // Far more than the programs that ever share a folder.
    for (int found = 0; !left.empty(); ++found) {
        const auto [from, to] = left.back();
        left.pop_back();
        if (from >= to) continue;
        const struct flock l = over(holders, from, to - from);
        if (l.l_type == -1) return false;
        if (l.l_type == F_UNLCK) continue;
        if (found > 4096 || !accounted(l)) {
            if (unaccounted) *unaccounted = l;
            return false;
        }
        left.emplace_back(from, l.l_start);
        if (l.l_len != 0) left.emplace_back(l.l_start + l.l_len, to);
    }
    return true;
}

// Every program that has marked its byte of the presence range in the
// marks file (`marks`) holds that byte in the lock file open as `fd`: false
// when the byte of one is not held there (its lock file no longer stands at
// the name: deleted, replaced, renamed away), or when it cannot be told.
bool everyMarkedPresent(int marks, int fd) {
    // A program marks one byte; a lock over more is none of theirs.
    return everyHolder(marks, writerOver,
                       [&](const struct flock& l) { return l.l_len != 1 || heldOver(fd, l.l_start, 1) != F_UNLCK; });
}

// Every lock on the presence range of the folder's directory (open as
// `dir`) is a program's that holds its byte for writing in the lock file
// open as `fd`. Every program holds its byte there for reading too, and the
// directory cannot be deleted or replaced from under it: a program whose
// lock file and marks file were both removed, replaced or renamed away is
// found there still. Anything else found there counts against: a lock over
// more than one byte (it may cover a program's), or one whose byte no
// program holds in the lock file (a reader of the folder, who can lock the
// directory but takes no write lock, may hold one).
bool everyHolderShown(int dir, int fd, struct flock* unaccounted) {
    return everyHolder(
        dir, lockOver,
        [&](const struct flock& l) { return l.l_len == 1 && writerOver(fd, l.l_start, 1).l_type == F_WRLCK; },
        unaccounted);
}

// Whether `holds` comes true within a moment. A program that starts or ends
// beside this one may hold its mark (or its byte of the folder's directory)
// without its byte of the lock file for a moment only (it takes the lock
// file's byte first and lets the others go first, yet the system ends a
// killed one's in any order): only a byte missing for longer than that
// counts.
template <class Holds>
bool soonHolds(Holds holds) {
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + std::chrono::seconds(1);
    while (!holds()) {
        if (clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The lock file open as `fd` is the one every program in the folder holds.
Status liveLockFile(int marks, int fd, const fs::path& file) {
    return soonHolds([&] { return everyMarkedPresent(marks, fd); }) ? Status{} : lostLockFile(file);
}

off_t randomSlot() {
    std::random_device rd;
    const unsigned long long r = (static_cast<unsigned long long>(rd()) << 32) ^ rd();
    return kPresenceBase + off_t(r % static_cast<unsigned long long>(kPresenceSpan));
}

// The claim range's byte of `name`: FNV-1a of its bytes.
off_t claimByte(std::string_view name) {
    unsigned long long h = 14695981039346656037ull;
    for (const char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    return kClaimBase + off_t(h % static_cast<unsigned long long>(kClaimSpan));
}

// Takes this program's byte of the presence range in the lock file `fd`
// and marks it in `marks`; the byte, -1 when none can be taken. Where
// readers stand in the way everywhere (read locks over the whole range, in a
// lock file or marks file still open to them), the program holds a read lock
// of its own in the lock file, which a restore takes for a reader's and so
// is refused all the same, or goes unmarked: a reader's lock keeps no
// program from starting.
off_t takePresence(int fd, int marks) {
    off_t pick = 0, kept = -1;  // kept: held in the lock file, not marked
    bool readerOfLock = false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        pick = randomSlot();
        if (!writeLock(fd, pick)) {
            readerOfLock = readerOfLock || heldOver(fd, pick, 1) == F_RDLCK;
            continue;
        }
        if (writeLock(marks, pick)) {
            if (kept >= 0 && kept != pick) unlock(fd, kept);
            return pick;
        }
        // Marked already: by a program that holds another lock file, or by
        // a reader of the marks file. Kept only for want of a byte that can
        // be marked.
        if (kept < 0 && heldOver(marks, pick, 1) == F_RDLCK)
            kept = pick;
        else if (pick != kept)
            unlock(fd, pick);
    }
    if (kept >= 0) return kept;
    if (!readerOfLock) return -1;
    struct flock l = range(F_RDLCK, pick, 1);
    if (::fcntl(fd, F_OFD_SETLK, &l) != 0) return -1;
    (void)writeLock(marks, pick);
    return pick;
}

bool readLock(int fd, off_t start) {
    struct flock l = range(F_RDLCK, start, 1);
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

}  // namespace

Status FolderLock::take(const std::string& folder, Reach reach) {
    release();
    const fs::path file = lockFileOf(folder), dir = in(folder, "");
    // The folder's own directory first: it cannot be deleted or replaced from
    // under a program that has it open, so a lock file deleted or replaced
    // meanwhile does not let a restore in. A directory is only ever open for
    // reading, so nobody holds it for writing: a program's read lock on it is
    // always granted, and a restore only looks whether any is there.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return ioFail("cannot open the data folder " + dir.string());
    int marks = -1;
    auto failWith = [&](int fd, Status st) {
        for (const int open : {marks, fd, dirFd})
            if (open >= 0) ::close(open);
        return st;
    };
    const bool shared = reach == Reach::Shared;
    if (shared && !readLock(dirFd, 0)) return failWith(-1, ioFail("cannot lock the data folder " + dir.string()));
    Status st;
    const int fd = openLockFile(file, folder, st);
    if (fd < 0) return failWith(fd, st);
    if (reach != Reach::Recover && (marks = openMarks(folder, fd, st)) < 0) return failWith(fd, st);
    // The whole-file lock that programs of earlier releases take: a restore
    // needs it alone; a program holds it shared when it can (anyone who may
    // open the file can hold it alone, which does not stop a program).
    if (shared) {
        (void)::flock(fd, LOCK_SH | LOCK_NB);
        // This program's byte of the presence range, then a look at byte 0:
        // a restore takes byte 0 first and then looks at the range, so one
        // of the two always sees the other. The same byte of the folder's
        // directory, after the lock file's: whatever becomes of the lock
        // file's name, a program that looks at the claims finds this one
        // there.
        const off_t presence = takePresence(fd, marks);
        if (presence < 0) return failWith(fd, ioFail("cannot lock " + file.string()));
        if (!readLock(dirFd, presence)) return failWith(fd, ioFail("cannot lock the data folder " + dir.string()));
        if (heldOver(fd, 0, 1) == F_WRLCK) return failWith(fd, fail(Err::Locked));
        // Every program already in the folder holds this lock file too; where
        // one holds another, this program stays out.
        if (Status live = liveLockFile(marks, fd, file); !live) return failWith(fd, live);
    } else {
        if (!writeLock(fd, 0)) {
            const struct flock held = lockOver(fd, 0, 1);
            return failWith(fd, held.l_type == F_RDLCK ? heldByReader(file, held) : fail(Err::Locked));
        }
        const struct flock held = lockOver(fd, kPresenceBase, kPresenceSpan);
        switch (held.l_type) {
            case F_UNLCK: break;
            case F_RDLCK: return failWith(fd, heldByReader(file, held));
            default: return failWith(fd, fail(Err::Locked));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return failWith(fd, fail(Err::AccessDenied,
                                     "The lock file " + file.string() +
                                         " is locked as a whole by another process: a program of an earlier "
                                         "release of the system, or a process that only reads the data folder."));
        if (reach == Reach::Restore) {
            if (anyMarked(marks))
                return failWith(fd, fail(Err::AccessDenied,
                                         "A program of the system holds the data folder " + dir.string() +
                                             " through a lock file " + kFolderLockFile +
                                             " that was removed, replaced or renamed while it ran.  Every user "
                                             "logs off and ends the programs of the system in the folder; then "
                                             "start the restore again."));
            // Every program holds byte 0 of the directory; so may anyone
            // who reads the folder.
            const struct flock onDir = lockOver(dirFd, 0, 1);
            if (onDir.l_type != F_UNLCK)
                return failWith(fd, fail(Err::AccessDenied,
                                         "Another process holds a read lock on the data folder's directory " +
                                             dir.string() + " (" + lockPlace(onDir) +
                                             "), as every program of the system in the folder does: a process "
                                             "that reads the folder, or a program of the system whose files " +
                                             kFolderLockFile + " and " + kPresenceFile +
                                             " were both removed or replaced while it ran.  End it, then start the "
                                             "restore again."));
        }
        if (marks >= 0) ::close(marks);
        marks = -1;
    }
    dirFd_ = dirFd;
    fd_ = fd;
    marks_ = marks;
    return {};
}

bool FolderLock::alone() const { return fd_ >= 0 && heldOver(fd_, kPresenceBase, kPresenceSpan) == F_UNLCK; }

bool FolderLock::holds(const std::string& folder) const {
    if (dirFd_ < 0) return false;
    const int dir = ::open(in(folder, "").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool same = sameFile(dir, dirFd_);
    ::close(dir);
    return same;
}

bool FolderLock::isLockFile(int fd) const { return fd_ >= 0 && sameFile(fd, fd_); }

Status FolderLock::shared(const std::string& folder) { return take(folder, Reach::Shared); }
Status FolderLock::exclusive(const std::string& folder) { return take(folder, Reach::Restore); }
Status FolderLock::toRecover(const std::string& folder) { return take(folder, Reach::Recover); }

void FolderLock::release() {
    // A lock ends with the last descriptor of its open file; the mark goes
    // first, so that no other program finds it without its byte of the lock
    // file.
    for (int* fd : {&marks_, &dirFd_, &fd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

// ---------------------------------------------------------------- a restore's copies

Status StagingFolder::make(const std::string& folder) {
    release();
    // Made and held under a name of its own, then given its name in one step.
    const fs::path staged = in(folder, kSwapStaging);
    std::string made = (staged.string() + "-XXXXXX");
    if (!::mkdtemp(made.data())) return ioFail("cannot make " + staged.string());
    const fs::path mark = fs::path(made) / kStagingMark;
    const int fd = ::open(mark.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && writeLock(fd, 0, 0) &&
        ::renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, staged.c_str(), RENAME_NOREPLACE) == 0) {
        fd_ = fd;
        return {};
    }
    const Status failed = ioFail("cannot make " + staged.string());
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    fs::remove_all(made, ec);
    return failed;
}

void StagingFolder::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// ---------------------------------------------------------------- claims

namespace {

// Opens the lock file of `folder` for a claim: the one that every program in
// the folder holds, or none (`st` says why). A program that holds the
// folder holds that file open since it opened the folder: the file at the
// name must be that one. Where the lock file and the marks file were both
// deleted, replaced or renamed away, no mark tells that the programs in the
// folder hold another lock file than the one at the name (or that there is
// none); a claim looked for there would not find those programs' claims,
// and a live logon's record would pass for one left behind.
int openLiveLockFile(const std::string& folder, Status& st) {
    const fs::path file = lockFileOf(folder);
    const bool own = g_folderLock.holds(folder);
    int fd = openLockFile(file, folder, st, !own);
    if (fd < 0) return -1;
    if (own && !g_folderLock.isLockFile(fd)) {
        ::close(fd);
        st = lostLockFile(file);
        return -1;
    }
    const int marks = openMarks(folder, fd, st);
    if (marks >= 0) {
        st = liveLockFile(marks, fd, file);
        ::close(marks);
    }
    if (!st) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

}  // namespace

Status FolderClaim::take(const std::string& folder, std::string_view name) {
    release();
    Status st;
    const fs::path file = lockFileOf(folder);
    const int fd = openLiveLockFile(folder, st);
    if (fd < 0) return st;
    const off_t byte = claimByte(name);
    if (!writeLock(fd, byte)) {
        const struct flock held = lockOver(fd, byte, 1);
        ::close(fd);
        return held.l_type == F_RDLCK ? heldByReader(file, held) : fail(Err::Locked);
    }
    fd_ = fd;
    return {};
}

void FolderClaim::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

Status findClaim(const std::string& folder, std::string_view name) {
    Status st;
    const int fd = openLiveLockFile(folder, st);
    if (fd < 0) return st;
    const int held = heldOver(fd, claimByte(name), 1);
    if (held != F_UNLCK && held != F_RDLCK) {
        ::close(fd);
        return fail(Err::Locked);
    }
    // No claim here; but a program whose lock file and marks file were both
    // removed or replaced while it ran holds its claims in a file that is
    // not at the name any more. It still holds its byte of the directory.
    // This program's own byte there does not count (through the directory
    // it holds open): its lock file is the one at the name.
    const fs::path dir = lockFileOf(folder, "");
    const bool own = g_folderLock.holds(folder);
    const int dirFd = own ? g_folderLock.directory() : ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct flock found = range(F_UNLCK, 0, 0);
    const bool shown = dirFd >= 0 && soonHolds([&] { return everyHolderShown(dirFd, fd, &found); });
    // Which process that is, where the system tells.
    const std::string holders = shown || found.l_type == F_UNLCK ? std::string() : lockHolders(dirFd, found);
    if (dirFd >= 0 && !own) ::close(dirFd);
    ::close(fd);
    if (shown) return {};
    if (found.l_type == F_UNLCK) return fail(Err::Io, "The locks on the data folder's directory " + dir.string() +
                                                         " cannot be looked at.");
    if (!holders.empty())
        return fail(Err::AccessDenied,
                    "Another process holds a read lock on the data folder's directory and nothing in its lock file: " +
                        holders + ".");
    return fail(Err::AccessDenied, "Another process holds a read lock on the data folder's directory (" +
                                       lockPlace(found) + ") and nothing in its lock file.");
}

bool claimFree(const std::string& folder, std::string_view name) { return findClaim(folder, name).ok(); }

Status openDataFolder(const std::string& folder, DamagedRecord damaged) {
    releaseDataFolder();
    using clock = std::chrono::steady_clock;
    // Long enough for another program's own check of the folder, far
    // shorter than any restore.
    const auto until = clock::now() + std::chrono::seconds(1);
    // A record that cannot be read is written by no running restore (it is
    // put in place whole): nothing but the user can decide about it.
    for (;;) {
        SwapRecord record;
        const RecordRead read = swapPending(folder) ? readRecord(in(folder, kSwapRecordFile), record) : RecordRead{};
        const bool unreadable = read.fault != RecordFault::None;
        if (unreadable && damaged == DamagedRecord::Refuse) return damagedRecord(folder, read);
        const bool putRightLater = unreadable && damaged == DamagedRecord::Tolerate;
        if (!putRightLater && (swapPending(folder) || fs::exists(in(folder, kSwapStaging)))) {
            // A restore that ended without finishing (or the copies of one
            // that never began): put right alone, when nobody else holds
            // the folder.
            FolderLock alone;
            Status took = alone.toRecover(folder);
            // The restore that made the copies still runs (its lock file
            // was removed or replaced meanwhile): it is not cut short, and
            // no program starts beside it.
            const bool running = restoreRuns(folder);
            if (took && running) took = fail(Err::Locked);
            if (took) {
                if (Status st = recoverSwap(folder); !st) return st;
            } else if (!swapPending(folder) && !running) {
                // Copies beside a folder in use belong to nobody running;
                // the next program to have the folder alone removes them.
            } else if (took.code != Err::Locked) {
                return took;  // held by what is no restore: it says what
            } else if (clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            } else {
                return fail(Err::Locked, kRestoreUnderWay);
            }
        }
        Status st = g_folderLock.shared(folder);
        if (st && (!swapPending(folder) || putRightLater)) break;
        g_folderLock.release();
        if (!st && st.code != Err::Locked) return st;
        if (clock::now() >= until) return fail(Err::Locked, kRestoreUnderWay);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::error_code ec;
    g_heldFolder = fs::absolute(in(folder, ""), ec).lexically_normal().string();
    removeStaleSuperJournals(folder);
    return {};
}

void releaseDataFolder() {
    g_folderLock.release();
    g_heldFolder.clear();
}

const std::string& heldDataFolder() { return g_heldFolder; }

bool dataFolderAlone() { return g_folderLock.alone(); }

// ---------------------------------------------------------------- the swap

bool restoreRuns(const std::string& folder) {
    return heldForWriting(in(folder, kSwapStaging) / kStagingMark) || heldForWriting(in(folder, kSwapRecordFile));
}

bool swapPending(const std::string& folder) {
    // Anything at the name, a link to nothing included.
    return fileKindAt(in(folder, kSwapRecordFile).string()) != FileKind::Missing;
}

Status recoverSwap(const std::string& folder) {
    const fs::path recordFile = in(folder, kSwapRecordFile), staged = in(folder, kSwapStaging);
    if (!swapPending(folder)) return finishRecord(folder);
    SwapRecord r;
    if (const RecordRead read = readRecord(recordFile, r); read.fault != RecordFault::None)
        return damagedRecord(folder, read);
    bool allMoved = true;
    for (const SwapEntry& e : r.tables) allMoved = allMoved && inodeOf(in(folder, e.name)) == e.newIno;
    if (!allMoved) {
        // Every table that moved goes back: the folder is wholly the old data.
        for (const SwapEntry& e : r.tables) {
            const fs::path file = in(folder, e.name);
            if (inodeOf(file) != e.newIno) continue;
            const fs::path old = r.exchange ? staged / e.name : staged / "old" / e.name;
            int rc;
            if (e.oldIno == 0)
                rc = ::rename(file.c_str(), (staged / e.name).c_str());
            else if (inodeOf(old) != e.oldIno)
                return fail(Err::BadFile, "The old copy of " + e.name + " recorded in " + recordFile.string() +
                                              " is missing; the restore record was kept.");
            else
                rc = r.exchange ? exchangeNames(old, file) : ::rename(old.c_str(), file.c_str());
            if (rc != 0) return ioFail("cannot put back " + file.string());
        }
        syncFolder(in(folder, ""));
    }
    return finishRecord(folder);
}

bool swapRecordDamaged(const std::string& folder) {
    SwapRecord r;
    return swapPending(folder) && readRecord(in(folder, kSwapRecordFile), r).fault != RecordFault::None;
}

Status abandonSwap(const std::string& folder) { return finishRecord(folder); }

Status swapTables(const std::string& folder, const std::vector<std::string>& names, const SwapOptions& options) {
    const fs::path staged = in(folder, kSwapStaging);
    int step = 0;
    auto next = [&] {
        if (options.beforeStep) options.beforeStep(step);
        ++step;
    };
    SwapRecord r;
    r.exchange = options.exchange;
    for (const std::string& name : names) {
        SwapEntry e{name, inodeOf(staged / name), inodeOf(in(folder, name))};
        if (e.newIno == 0) return fail(Err::FileNotFound, "the new copy of " + name + " is missing");
        r.tables.push_back(e);
    }
    // Where the file system cannot exchange two names, each old file keeps a
    // second name among the copies before anything moves.
    if (r.exchange) {
        const fs::path probeA = staged / "probe-a", probeB = staged / "probe-b";
        for (const fs::path& p : {probeA, probeB}) std::ofstream(p).put('x');
        r.exchange = exchangeNames(probeA, probeB) == 0;
        fs::remove(probeA), fs::remove(probeB);
    }
    if (!r.exchange) {
        std::error_code ec;
        fs::create_directory(staged / "old", ec);
        for (const SwapEntry& e : r.tables) {
            if (e.oldIno == 0) continue;
            next();
            if (::link(in(folder, e.name).c_str(), (staged / "old" / e.name).c_str()) != 0)
                return ioFail("cannot keep the old copy of " + e.name);
        }
    }
    next();
    HeldRecord held;
    if (Status st = writeRecord(folder, r, held); !st) return st;
    for (const SwapEntry& e : r.tables) {
        next();
        const fs::path from = staged / e.name, to = in(folder, e.name);
        const int rc = e.oldIno == 0  ? ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE)
                       : r.exchange ? exchangeNames(from, to)
                                    : ::rename(from.c_str(), to.c_str());
        if (rc != 0) {
            const Status failed = ioFail("cannot move " + e.name + " into place");
            // Whatever moved goes back; the record is kept when even that fails.
            const Status undone = recoverSwap(folder);
            return undone ? failed : undone;
        }
    }
    syncFolder(in(folder, ""));
    next();
    return finishRecord(folder);
}

}  // namespace qm::db
