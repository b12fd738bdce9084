#pragma once
// The tables of a backup and of a restore, apart from the windows.
//
// A backup copies the tables of a folder as they stood at one moment: it
// holds a read lock on every table file at once (so that a posting commits
// either before the copy or after it), copies the files' bytes into a
// private folder and archives the copies into an archive inside that
// folder, which takes the chosen name only when the archiver has
// succeeded, and once its entries are found to be the copies and nothing
// else. The private folder is locked for as long as its backup runs: one
// that nobody holds, and its temporary archive, are left by a backup that
// was killed, and the next backup into that folder removes them.
//
// A restore checks the archive's listing (table files of this system only,
// each once, sizes that fit what a restore may use, and asks first when they
// are far more than the tables they replace), takes the data folder
// alone, extracts each entry into a folder beside the tables (stopped when
// it grows past its listed size), checks every extracted table (a table of
// this installation, whole, with the declared columns and nothing else)
// and only then puts them all in place at once (qm/db/datafolder.h).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/backup/archiver.h"
#include "qm/db/datafolder.h"

struct sqlite3;

namespace qm::backup {

// ---------------------------------------------------------------- backup

class Snapshot {
public:
    Snapshot() = default;
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Copies the table files of `source` whose names match `mask` into a new
    // private folder inside `parent`. "" on success, otherwise why nothing
    // was copied. Tables another program keeps busy are waited for as any
    // busy table (db::busyWait), for the lock-recovery time.
    std::string take(const std::filesystem::path& source, std::string_view mask, const std::filesystem::path& parent);

    // take() in steps, for a caller that shows what it waits for: begin()
    // finds and opens the tables ("" or why nothing is copied), then each
    // tryTake() takes a read lock on every table at once and copies them
    // (Taken), finds one busy in another program (Busy: busyTable() names
    // it, and the caller tries again a moment later), or gives up (Refused:
    // refusal() says why), among others once the tables have been kept busy
    // for the lock-recovery time since the first try that found one so.
    enum class Try { Taken, Busy, Refused };
    std::string begin(const std::filesystem::path& source, std::string_view mask, const std::filesystem::path& parent);
    Try tryTake();
    const std::string& busyTable() const { return busyTable_; }
    const std::string& refusal() const { return refusal_; }
    // The folder of the copies (removed with the object) and their names.
    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<std::string>& tables() const { return tables_; }
    // The archive of the copies under its temporary name, in their folder
    // (removed with the object unless published).
    std::filesystem::path archive() const;
    // The archiver's arguments that write every copy into archive().
    std::vector<std::string> archiveArguments(int level) const;
    // Puts the archive the archiver wrote in place of `chosen`, with the
    // tables' mode, once its listing holds the copies and nothing else,
    // each once. "" on success, otherwise why not.
    std::string publish(const std::filesystem::path& chosen);

private:
    void endReads();
    void closeTables();
    Try refuse(std::string why);
    // How long the tables have been found busy, in milliseconds.
    int busyMs() const;

    std::filesystem::path folder_, source_;
    std::vector<std::string> tables_;
    std::vector<sqlite3*> dbs_;  // one connection per table, in the order of tables_
    db::FolderLock hold_;        // the source, which may not be restored until the copies are made
    std::optional<std::chrono::steady_clock::time_point> busySince_;
    std::string busyTable_, refusal_;
    int lockFd_ = -1;  // the folder's lock: this backup still runs
};

// The prefix of the name of a backup's private folder, and the name of the
// archive the archiver writes in it.
inline constexpr const char* kBackupStaging = ".qmk-backup-";
inline constexpr const char* kBackupArchive = "archive.zip";

// ---------------------------------------------------------------- restore

// One entry of an archive's technical listing.
struct ArchiveEntry {
    std::string path;
    bool folder = false;
    bool link = false;
    uint64_t size = 0;
};
// The entries of a technical listing ("Path = ...", "Folder = ...",
// "Size = ...", "Attributes = ..." blocks).
std::vector<ArchiveEntry> parseListing(std::string_view listing);

// The largest table file a restore takes.
inline constexpr uint64_t kMaxTableBytes = uint64_t(16) << 30;
// The share of its file system that a restore leaves free: a tenth.
inline constexpr uint64_t kReserveDivisor = 10;
// "" when every entry is a table file of this system, named exactly as the
// dictionary names it, each once, none larger than kMaxTableBytes, and all
// together fitting in `freeBytes` less a tenth of `fileSystemBytes` (the
// size of the data folder's file system); otherwise the message that says
// why the archive is refused.
std::string checkEntries(const std::vector<ArchiveEntry>& entries, uint64_t freeBytes, uint64_t fileSystemBytes);

// The most an archive's tables may take, as listed, before a restore asks
// whether to extract it at all: four times the bytes of the tables they
// replace, and 64 MiB besides (a backup of this folder, grown since, stays
// below it; a small archive that would unpack to gigabytes does not).
inline constexpr uint64_t kExtractionFactor = 4;
inline constexpr uint64_t kExtractionAllowance = uint64_t(64) << 20;
uint64_t extractionBound(uint64_t replacedBytes);

// Whether a folder is a data folder of the system: it holds the company
// table.
bool isDataFolder(const std::filesystem::path& folder);

class Restore {
public:
    Restore(std::filesystem::path archive, std::filesystem::path folder);
    ~Restore();  // removes copies not put in place and gives the folder back
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

    // Lists and checks the archive, takes the data folder alone (this
    // program's own hold on it set aside), puts right a restore that a crash
    // cut short, and makes the folder the archive is extracted into. "" when
    // the extraction may run; otherwise why nothing was restored.
    std::string begin();
    // An archive whose tables take more than extractionBound() of the tables
    // they replace (begin() then asks, with the figures, and nothing is
    // extracted yet): extractLarge() goes on as begin() when the user says
    // so; otherwise the Restore is dropped and nothing is restored.
    bool large() const { return large_; }
    std::string extractLarge();
    // The archiver's steps that extract the archive for install(): one per
    // entry, each stopped when it writes more than the entry's listed size,
    // so that an archive whose entries hold more than it lists fills no disk.
    std::vector<ArchiverStep> extractSteps() const;
    // Why an extraction that did not end well restored nothing.
    std::string extractionFailure(const ArchiverRun& run) const;
    // Checks every extracted table, then puts them all in place at once.
    std::string install(const db::SwapOptions& options = {});

    // An earlier restore whose record cannot be read (begin() said so):
    // which tables it had replaced cannot be told. When every table file of
    // the folder is whole (mayPutRight()), it can be finished by restoring
    // this archive over it (finishCutShort(), which goes on as begin()) or
    // abandoned, the tables kept as they stand (abandonCutShort()). The
    // folder stays held alone meanwhile.
    bool cutShort() const { return cutShort_; }
    bool mayPutRight() const { return cutShort_ && mayPutRight_; }
    std::string finishCutShort();
    std::string abandonCutShort();

    std::vector<std::string> tables() const;

private:
    std::string takeFolder();
    std::string prepare();

    std::filesystem::path archive_, folder_, staged_;
    std::vector<ArchiveEntry> entries_;
    db::FolderLock lock_;
    db::StagingFolder staging_;  // the copies, held while this restore runs
    std::string ownHold_;  // the program's own folder, held again at the end
    bool cutShort_ = false, mayPutRight_ = false, large_ = false;
};

// Texts of the restore's refusals that the user meets most.
inline constexpr const char* kFolderInUse =
    "Other programs of the system are using the data folder.  Close them first, then restore again.|Nothing was "
    "restored.";
inline constexpr const char* kCutShortAbandoned =
    "The restore that was cut short was abandoned: the tables were kept as they stand.";

}  // namespace qm::backup
