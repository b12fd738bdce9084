#include "qm/db/datafolder.h"

#include "qm/smallfile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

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

// Writes the record beside the copies, flushes it, then gives it its name in
// the folder in one step: the folder either has the whole record or none.
Status writeRecord(const std::string& folder, const SwapRecord& r) {
    const fs::path temp = in(folder, kSwapStaging) / "record";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return ioFail("cannot write the restore record");
    const std::string text = recordText(r);
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) return ioFail("cannot write the restore record");
    if (::rename(temp.c_str(), in(folder, kSwapRecordFile).c_str()) != 0)
        return ioFail("cannot write the restore record");
    syncFolder(in(folder, ""));
    return {};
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

// The byte of the lock file that the folder's hold covers.
struct flock heldByte(short type) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 1;
    return l;
}

}  // namespace

Status FolderLock::take(const std::string& folder, bool exclusive) {
    release();
    // The hold itself is a lock of the lock file's open file (not of the
    // process), and an exclusive one can only be taken through a descriptor
    // open for writing: anyone who may read the folder can keep a restore
    // out, only its writers can keep the programs out.
    const fs::path file = in(folder, kFolderLockFile);
    FileKind kind = FileKind::Missing;
    const int mode = exclusive ? O_RDWR : O_RDONLY;
    int fd = openRegularFile(file.string(), kind, mode);
    if (fd < 0 && kind == FileKind::Missing)
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
    if (fd < 0 && kind == FileKind::Missing && errno == EEXIST) fd = openRegularFile(file.string(), kind, mode);
    if (fd < 0 && kind != FileKind::Missing && kind != FileKind::Regular)
        return fail(Err::BadFile, "The lock file " + file.string() + " is " + std::string(describe(kind)) +
                                      ", not a regular file: no program of the system made it.  Remove it, then "
                                      "start the program again.");
    if (fd < 0) return ioFail("cannot open the lock file " + file.string());
    struct flock l = heldByte(exclusive ? F_WRLCK : F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EAGAIN || e == EACCES) return fail(Err::Locked);
        errno = e;
        return ioFail("cannot lock " + file.string());
    }
    // Beside it, the whole-file lock that programs of earlier releases take
    // on the lock file, and the lock of the folder's own directory, which
    // cannot be deleted or replaced from under the programs that have it
    // open: a restore needs both alone. A program holds them shared when it
    // can; anyone who may read the folder can hold them exclusively, so a
    // program is not stopped by them (only its own hold above says that a
    // restore is under way).
    const fs::path dir = in(folder, "");
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        const Status failed = ioFail("cannot open the data folder " + dir.string());
        ::close(fd);
        return failed;
    }
    const int how = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (exclusive && (::flock(fd, how) != 0 || ::flock(dirFd, how) != 0)) {
        ::close(fd);
        ::close(dirFd);
        return fail(Err::Locked);
    }
    if (!exclusive) {
        (void)::flock(fd, how);
        (void)::flock(dirFd, how);
    }
    dirFd_ = dirFd;
    fd_ = fd;
    return {};
}

bool FolderLock::alone() const {
    if (fd_ < 0) return false;
    // Locks of this open file never stand in its own way: what is found
    // belongs to another hold.
    struct flock l = heldByte(F_WRLCK);
    return ::fcntl(fd_, F_OFD_GETLK, &l) == 0 && l.l_type == F_UNLCK;
}

Status FolderLock::shared(const std::string& folder) { return take(folder, false); }
Status FolderLock::exclusive(const std::string& folder) { return take(folder, true); }

void FolderLock::release() {
    // A lock ends with the last descriptor of its open file.
    for (int* fd : {&fd_, &dirFd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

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
            if (alone.exclusive(folder)) {
                if (Status st = recoverSwap(folder); !st) return st;
            } else if (!swapPending(folder)) {
                // Copies beside a folder in use belong to nobody running;
                // the next program to have the folder alone removes them.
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
    return {};
}

void releaseDataFolder() {
    g_folderLock.release();
    g_heldFolder.clear();
}

const std::string& heldDataFolder() { return g_heldFolder; }

bool dataFolderAlone() { return g_folderLock.alone(); }

// ---------------------------------------------------------------- the swap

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
    if (Status st = writeRecord(folder, r); !st) return st;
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
