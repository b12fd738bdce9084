#pragma once
// The data folder as a whole: the lock that every program holds while it
// has the folder open, and the replacing of table files (a restore) so that
// a crash at any moment leaves the folder wholly as it was or wholly as it
// was meant to become.
//
// Every program locks the data folder shared for as long as it runs there;
// a restore locks it exclusively and never waits for it. The hold is a lock
// on the first byte of the lock file QUILLMARK.LCK (made when missing; it
// holds nothing): shared through a descriptor open for reading, exclusive
// only through one open for writing, so only the folder's writers can keep
// the programs out, while anyone who can read the folder can keep a restore
// out. A restore also needs alone the whole-file lock of QUILLMARK.LCK (what
// programs of earlier releases take) and the lock of the folder's own
// directory, which cannot be deleted or replaced from under the programs
// that have it open: a program holds both shared where it can, so deleting
// the lock file does not let a restore in under it; that anyone who can
// read the folder can hold those two exclusively does not stop a program.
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
#include <vector>

#include "qm/db/status.h"

namespace qm::db {

inline constexpr const char* kFolderLockFile = "QUILLMARK.LCK";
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

    // Shared, without waiting; false when someone holds it exclusively.
    Status shared(const std::string& folder);
    // Exclusive, without waiting; fails with Locked when anyone holds it.
    Status exclusive(const std::string& folder);
    void release();
    bool held() const { return fd_ >= 0; }
    // Held shared, and no other hold of the folder exists: no other program
    // of this release has the folder open.
    bool alone() const;

private:
    Status take(const std::string& folder, bool exclusive);
    int fd_ = -1;     // the lock file: the hold, and the earlier releases' lock
    int dirFd_ = -1;  // the folder itself
};

// What every program does as it opens its data folder: finishes or undoes a
// restore recorded there (taking the folder alone for that), then holds the
// lock shared until the program ends or releaseDataFolder(). Waits a moment
// while another program does the same; fails with Locked and the message
// that a restore is under way when the lock stays exclusive. A restore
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
