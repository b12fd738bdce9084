#pragma once
// The tables of a backup and of a restore, apart from the windows.
//
// A backup copies the tables of a folder as they stood at one moment: it
// holds a read lock on every table file at once (so that a posting commits
// either before the copy or after it), copies the files' bytes into a
// private folder and archives that folder.
//
// A restore checks the archive's listing (table files of this system only,
// each once, sizes that fit), takes the data folder alone, extracts into a
// folder beside the tables, checks every extracted table (a table of this
// installation, whole, with the declared columns) and only then puts them
// all in place at once (qm/db/datafolder.h).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/datafolder.h"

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
    // was copied.
    std::string take(const std::filesystem::path& source, std::string_view mask, const std::filesystem::path& parent);
    // The folder of the copies (removed with the object) and their names.
    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<std::string>& tables() const { return tables_; }

private:
    std::filesystem::path folder_;
    std::vector<std::string> tables_;
};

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
// "" when every entry is a table file of this system, named exactly as the
// dictionary names it, each once, none larger than kMaxTableBytes, and all
// together fitting in `freeBytes`; otherwise the message that says why the
// archive is refused.
std::string checkEntries(const std::vector<ArchiveEntry>& entries, uint64_t freeBytes);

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
    // The archiver's arguments that extract the archive for install(), and
    // the largest file it may write meanwhile: the largest size listed, so
    // that an archive whose entries hold more than it lists fills no disk.
    std::vector<std::string> extractArguments() const;
    uint64_t extractLimit() const { return std::max<uint64_t>(largest_, 1); }
    // Checks every extracted table, then puts them all in place at once.
    std::string install(const db::SwapOptions& options = {});

    const std::vector<std::string>& tables() const { return tables_; }

private:
    std::filesystem::path archive_, folder_, staged_;
    std::vector<std::string> tables_;
    uint64_t largest_ = 0;
    db::FolderLock lock_;
    std::string ownHold_;  // the program's own folder, held again at the end
};

// Texts of the restore's refusals that the user meets most.
inline constexpr const char* kFolderInUse =
    "Other programs of the system are using the data folder.  Close them first, then restore again.|Nothing was "
    "restored.";

}  // namespace qm::backup
