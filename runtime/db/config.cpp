/*
 * Keeps the process-wide settings of the table code and reads the install settings file, which can
 * supply the lock wait and the owner password. loadInstallSettings keeps the opened file for
 * installSetting to answer from. While a table is busy, Connection::onBusy takes its limit from
 * lockWaitMs unless the connection has its own, stops early on waitsGivenUp, and passes the time
 * between tries in busyWait. Only the give-up flag is atomic, so the other values are to be set
 * before threads that read them start.
 */
#include "qm/db/config.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include "qm/settings.h"

namespace qm::db {

// The programs' settings files lie beside the tables, with the same mode.
static_assert(kTableFileMode == kSettingsFileMode);

namespace {
std::string g_folder;
std::string g_owner;
int g_lockWaitMs = kDefaultLockWaitMs;
std::atomic<bool> g_waitsGivenUp{false};
BusyWait g_wait;
std::unique_ptr<IniFile> g_install;
std::vector<std::string> g_notes;  // what the settings held that was not taken
}  // namespace

void setDataFolder(std::string folder) { g_folder = std::move(folder); }
const std::string& dataFolder() { return g_folder; }
std::string tablePath(const std::string& fileName) {
    // With no folder set, the name is left relative to the working directory. An absolute fileName
    // replaces the folder, as the path operator / does.
    if (g_folder.empty()) return fileName;
    return (std::filesystem::path(g_folder) / fileName).string();
}

bool createDataFolder(const std::string& folder, std::string& error, std::string* warning) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        // Anybody could put files into a folder everybody may write to: a
        // table, a lock file or a settings file of their own.
        struct stat sb {};
        if (::stat(folder.c_str(), &sb) == 0 && (sb.st_mode & S_IWOTH)) {
            // Only the write bit for others is removed: 0777 becomes 0775, and 01777 keeps its
            // sticky bit as 01775.
            const mode_t tightened = sb.st_mode & 07777 & ~mode_t(S_IWOTH);
            const bool done = ::chmod(folder.c_str(), tightened) == 0;
            if (warning) {
                char mode[8];
                std::snprintf(mode, sizeof mode, "%04o", unsigned(tightened));
                *warning = "the data folder " + folder + " could be written to by every user of the machine; " +
                           (done ? "it now has mode " + std::string(mode) + "."
                                 : "its mode cannot be changed: " + std::string(std::strerror(errno)) +
                                       ".  Run chmod o-w on it.");
            }
        }
        // An existing folder counts as success even if its mode could not be changed; the warning
        // is the only sign of that.
        return true;
    }
    ec.clear();  // a folder that does not exist yet is made below
    const fs::path path(folder);
    // Missing parents get the default mode; kDataFolderMode goes to the last folder alone, less
    // what the umask takes away.
    if (path.has_parent_path() && !path.parent_path().empty()) fs::create_directories(path.parent_path(), ec);
    if (!ec && ::mkdir(folder.c_str(), kDataFolderMode) != 0 && errno != EEXIST)
        ec = std::error_code(errno, std::generic_category());
    if (ec) error = "cannot create " + folder + ": " + ec.message();
    return !ec;
}

void setOwnerPassword(std::string password) { g_owner = std::move(password); }
const std::string& ownerPassword() { return g_owner; }

std::string installSettingsPath() {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    // The first file that exists wins, and an empty variable counts as unset. If none exists, the
    // last candidate is returned, so callers get a path in either case.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) candidates.push_back(fs::path(x) / "quillmark/install.ini");
    if (const char* h = std::getenv("HOME"); h && *h) candidates.push_back(fs::path(h) / ".config/quillmark/install.ini");
    candidates.push_back("/etc/quillmark/install.ini");
    for (const auto& p : candidates) {
        std::error_code ec;
        if (fs::exists(p, ec)) return p.string();
    }
    return candidates.back().string();
}

namespace {
// A number of seconds from 0 to an hour, such as "10" or "0.5", in
// milliseconds; -1 for any other text.
int secondsInMs(const std::string& text) {
    double seconds = -1;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
    // The whole text has to be used up: "10s" and "1e3" stop early and give -1, while "0.5" gives
    // 500. The negated range test also turns away NaN, for which both comparisons are false.
    if (ec != std::errc() || at != end || !(seconds >= 0 && seconds <= 3600)) return -1;
    return int(std::lround(seconds * 1000));
}
}  // namespace

bool loadInstallSettings() {
    g_install = std::make_unique<IniFile>(installSettingsPath(), IniFile::OthersAccess::Leave);
    g_notes.clear();
    if (g_install->has("Tables", "LockRecoverySeconds")) {
        const std::string text = g_install->getString("Tables", "LockRecoverySeconds", "");
        const int ms = secondsInMs(text);
        // A bad value falls back to the default and leaves a note; a missing one leaves the wait
        // as it was. 0 is accepted and makes onBusy give up at its first call.
        setLockWaitMs(ms >= 0 ? ms : kDefaultLockWaitMs);
        if (ms < 0)
            g_notes.push_back("The lock-recovery time \"" + text + "\" (LockRecoverySeconds in section [Tables] of " +
                              g_install->path().string() +
                              ") is not a number of seconds from 0 to 3600.|This program waits " +
                              std::to_string(kDefaultLockWaitMs / 1000) +
                              " seconds for a table that another program holds.");
    }
    std::string pw = g_install->getString("Security", "OwnerPassword", "");
    // The result tells only whether a password was found. Without one, a password set earlier
    // stays in force.
    if (pw.empty()) return false;
    setOwnerPassword(pw);
    return true;
}

// Hands the notes over and empties the list, so each is reported once. Notes not taken before the
// next load are lost.
std::vector<std::string> takeInstallSettingsNotes() { return std::exchange(g_notes, {}); }

std::string installSetting(const std::string& section, const std::string& key, const std::string& fallback) {
    if (!g_install) return fallback;
    return g_install->getString(section, key, fallback);
}

// Looks for the file and reads it again at each call, so it sees edits made since
// loadInstallSettings, which installSetting does not.
std::string currentInstallSetting(const std::string& section, const std::string& key) {
    return IniFile(installSettingsPath(), IniFile::OthersAccess::Leave).getString(section, key, "");
}

void setBusyWait(BusyWait wait) { g_wait = std::move(wait); }
void busyWait(int waitedMs) {
    if (g_wait) {
        g_wait(waitedMs);
        return;
    }
    // Short waits at first, so that a lock held briefly costs little: 2 ms after 30 ms of waiting,
    // 10 ms after 200. An installed wait function replaces the sleep entirely.
    std::this_thread::sleep_for(std::chrono::milliseconds(waitedMs < 50 ? 2 : 10));
}

void setLockWaitMs(int ms) { g_lockWaitMs = ms; }
int lockWaitMs() { return g_lockWaitMs; }

// Relaxed order is enough, because the flag stands alone and no other data is handed over through
// it.
void setWaitsGivenUp(bool givenUp) { g_waitsGivenUp.store(givenUp, std::memory_order_relaxed); }
bool waitsGivenUp() { return g_waitsGivenUp.load(std::memory_order_relaxed); }

}  // namespace qm::db
