#pragma once
// The data folder as a whole: the lock that every program holds while it
// has the folder open, and the replacing of table files (a restore) so that
// a crash at any moment leaves the folder wholly as it was or wholly as it
// was meant to become.
//
// Every program locks the data folder shared for as long as it runs there;
// a restore locks it exclusively and never waits for it. The holds are
// write locks on bytes of the lock file QUILLMARK.LCK (made when missing; it
// holds nothing), which only a descriptor open for writing takes: every
// program holds a byte of its own (its presence), a restore holds byte 0 and
// then finds no program's byte held; a program takes its byte and then
// finds byte 0 free, so a restore and a program starting at one moment never
// both go on. A process that can only read the folder holds none of them;
// the read locks and flocks it can take keep nobody out in secret: a hold
// they stand in the way of fails with what holds it. The lock file is made
// readable only by whoever may write it. A restore also needs alone the
// whole-file flock of QUILLMARK.LCK (what programs of earlier releases take)
// and finds no lock on the folder's own directory, which cannot be deleted
// or replaced from under the programs that have it open: every program
// holds a read lock on it, which is always granted (nobody can lock a
// directory for writing), so deleting or replacing the lock file does not
// let a restore in under a running program. A program also marks its byte,
// for writing, in the marks file QUILLMARK.RUN beside the lock file, made as
// the lock file is: a program that starts finds there every program in the
// folder whatever became of the lock file's name, and stays out, saying
// why, when the lock file at the name is not the one they hold (it was
// deleted, replaced or renamed away under them). A reader of the folder can
// mark nothing, so what it locks keeps no program from starting and no
// user from logging on (a read lock on the directory can only keep a claim
// from counting as free, below).
//
// A name can be claimed in the folder (a user's logon): a write lock on the
// name's own byte of the lock file, which ends with the program that holds
// it, however it ends. No file left in the folder counts for a claim, and a
// claim is made or looked at only in the lock file every program in the
// folder holds: where another stands at the name, none is made and none
// counts as free. A program that holds the folder knows that file by the
// descriptor it holds: the file at the name must be that very file (its
// device and inode), so that a claim is never looked for in a file that
// another program made after the lock file and the marks file were both
// deleted, replaced or renamed away. A program that starts after that finds
// the program that holds the lost files by the folder's directory: every
// program holds its byte of the presence range there too, for reading, and
// a claim counts as free only where every such byte is held in the lock
// file at the name. A reader of the folder can lock the directory as well,
// which can only make a claim count as not free.
//
// A restore writes its record RESTORE.REC into the folder (and flushes it)
// before the first table moves, and removes it when every table has moved.
// A program that finds the record when it opens the folder finishes or
// undoes that restore first, alone; the driver creates no missing table
// while the record is there. The record is read only as a regular file of
// at most kSwapRecordLimit bytes, never through a link: anything else at its
// name (a FIFO, a device, a link, a folder) counts as a damaged record.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/status.h"

namespace qm::db {

inline constexpr const char* kFolderLockFile = "QUILLMARK.LCK";
// Beside it, the file in which every program marks its presence.
inline constexpr const char* kPresenceFile = "QUILLMARK.RUN";
inline constexpr const char* kSwapRecordFile = "RESTORE.REC";
// The most a restore record may hold (a restore writes a line per table);
// a larger one counts as damaged, as does one that is no regular file.
inline constexpr std::size_t kSwapRecordLimit = 64 * 1024;
// The folder beside the tables that holds the copies of a restore.
inline constexpr const char* kSwapStaging = ".restore";

// One hold on a data folder's lock.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Shared, without waiting; fails with Locked when a restore holds it,
    // with FileNotFound and what to do when programs hold the folder through
    // another lock file than the one at the name.
    Status shared(const std::string& folder);
    // Exclusive, for a restore, without waiting; fails with Locked when a
    // program or a restore holds it, with AccessDenied and what was found
    // when a program holds the folder through another lock file (its mark)
    // or another process holds the folder's directory.
    Status exclusive(const std::string& folder);
    // Exclusive, for putting a cut restore right: as exclusive(), only the
    // folder's directory and the marks are not looked at (no program runs
    // beside a cut restore: every program puts it right before anything
    // else).
    Status toRecover(const std::string& folder);
    // Each fails with AccessDenied and the text of what holds the lock file
    // when that is no program or restore of this release, and with BadFile
    // when the lock file or the marks file is no regular file.
    void release();
    bool held() const { return fd_ >= 0; }
    // Held, and no other program holds the folder: no other program of this
    // release has the folder open.
    bool alone() const;
    // Held over `folder` (the same directory, by device and inode).
    bool holds(const std::string& folder) const;
    // The file open as `fd` is the lock file of this hold (the same device
    // and inode): false for a copy, or for a file made at the name after
    // this one was deleted or renamed away.
    bool isLockFile(int fd) const;
    // The folder's own directory, open while held (-1 otherwise).
    int directory() const { return dirFd_; }

private:
    enum class Reach { Shared, Restore, Recover };
    Status take(const std::string& folder, Reach reach);
    int fd_ = -1;     // the lock file: the holds, and the earlier releases' lock
    int dirFd_ = -1;  // the folder itself
    int marks_ = -1;  // the marks file: this program's mark
};

// The folder of a restore's copies (kSwapStaging), made by the restore that
// holds the data folder and held by it for as long as it runs: it appears
// under its name already held, so a program that finds copies there that
// nobody holds knows them for those of a restore that ended, and one that
// finds them held knows that a restore runs, even where the lock file was
// removed or replaced under that restore.
class StagingFolder {
public:
    StagingFolder() = default;
    ~StagingFolder() { release(); }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // Makes the folder, readable by this user only; fails when anything
    // stands at its name already.
    Status make(const std::string& folder);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;  // the mark inside it, held for writing
};

// One claim of a name in a data folder, held until released or the program
// ends.
class FolderClaim {
public:
    FolderClaim() = default;
    ~FolderClaim() { release(); }
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;

    // Without waiting; fails with Locked when a claim of `name` is held
    // (by this program too), with FileNotFound and what to do when the lock
    // file at the name is not the one the programs in the folder hold. In a
    // program that holds the folder (openDataFolder()) that is the lock file
    // it has held open since it opened the folder: a name that is missing,
    // or that leads to another file, counts so even where no mark tells
    // (the marks file went with the lock file).
    Status take(const std::string& folder, std::string_view name);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;  // its own open of the lock file
};
// Whether a claim of `name` is held in `folder`: succeeds when none is,
// fails with Locked when one is. Fails with AccessDenied and the text of
// what was found when none is held in the lock file but a program may hold
// it elsewhere: the folder's directory is held by a process that holds
// nothing in the lock file (a program whose lock file and marks file were
// both removed, replaced or renamed away, or a process that reads the
// folder). Otherwise
// fails with what keeps the lock file from being looked at (it cannot be
// opened, it is not the one the programs in the folder hold, or not the one
// this program holds it by).
Status findClaim(const std::string& folder, std::string_view name);
// findClaim() finds none, and can tell.
bool claimFree(const std::string& folder, std::string_view name);

// What every program does as it opens its data folder: finishes or undoes a
// restore recorded there (taking the folder alone for that), then holds the
// lock shared until the program ends or releaseDataFolder(). Waits a moment
// while another program does the same; fails with Locked and the message
// that a restore is under way when the lock stays exclusive, with
// AccessDenied and what holds the lock file when that is no program or
// restore of this release (a read lock, an earlier release). A restore
// record that cannot be read stops every program with the text that says
// what to do, unless `damaged` is Tolerate: the program that puts such a
// restore right (the one that restores) then holds the folder as it is.
enum class DamagedRecord { Refuse, Tolerate };
Status openDataFolder(const std::string& folder, DamagedRecord damaged = DamagedRecord::Refuse);
void releaseDataFolder();
// The folder openDataFolder() holds, as an absolute path ("" when none).
const std::string& heldDataFolder();
// This program holds its data folder and no other program holds it.
bool dataFolderAlone();

// The text of a program that cannot open its folder because a restore
// holds it.
inline constexpr const char* kRestoreUnderWay =
    "A restore of the data folder is under way.  Start the program again when the restore has finished.";

// Another process runs a restore into `folder`: it holds the copies' folder
// or the record there (also where the lock file was removed or replaced
// under it).
bool restoreRuns(const std::string& folder);
// Whether a restore is recorded (not finished) in `folder`.
bool swapPending(const std::string& folder);
// Finishes a recorded restore whose every table has moved, otherwise undoes
// it, and removes the record and the copies. The caller holds the folder
// exclusively. Fails, keeping the record, when the folder no longer matches
// it, or with BadFile and the text of a damaged record when the record
// cannot be read.
Status recoverSwap(const std::string& folder);
// Whether `folder` holds a restore record that cannot be read: which tables
// that restore had moved cannot be told, so it can be neither finished nor
// undone from the record.
bool swapRecordDamaged(const std::string& folder);
// Ends the restore of a damaged record as the folder stands: the record and
// the copies go, every table stays as it is. The caller holds the folder
// exclusively and has made sure that the tables are whole.
Status abandonSwap(const std::string& folder);

struct SwapOptions {
    // Exchange each pair of names in one step (renameat2 RENAME_EXCHANGE);
    // false, or a file system without it: keep a second name of the old file
    // first, then rename the new one over it.
    bool exchange = true;
    // Called before each change of the file system, numbered from 0 (tests
    // stop the process there).
    std::function<void(int step)> beforeStep;
};
// Puts the files `names` of `staged` (kSwapStaging inside `folder`) in place
// of the files of the same names in `folder`, all or none: each name of the
// folder names the old file or the new one at every moment. The caller holds
// the folder exclusively. On success the old files are gone with `staged`.
Status swapTables(const std::string& folder, const std::vector<std::string>& names, const SwapOptions& options = {});

}  // namespace qm::db
