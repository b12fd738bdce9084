#pragma once
// Driver-wide settings: where the table files live, the owner password of
// the encrypted tables, and how a caller waits while a table is busy.
#include <functional>
#include <string>
#include <vector>

namespace qm::db {

// Folder that holds the <LABEL>.TPS files; empty means the current folder.
void setDataFolder(std::string folder);
const std::string& dataFolder();
std::string tablePath(const std::string& fileName);

// New data folders and table files are for the owner and the owner's group
// only: the tables hold the company's books (most of them unencrypted), and
// nobody else on the machine may read or copy them. A table file's journal
// takes the file's own mode.
inline constexpr unsigned kDataFolderMode = 0750;
inline constexpr unsigned kTableFileMode = 0640;
// Creates `folder` (and missing parents) when it does not exist; the folder
// itself gets kDataFolderMode. An existing folder keeps its mode unless
// every user may write to it: that right is taken away, and `warning` (when
// given) says so, or that it could not be.
bool createDataFolder(const std::string& folder, std::string& error, std::string* warning = nullptr);

// The owner password that keys the encrypted tables. It is never built into
// the programs: loadInstallSettings() reads it from the installation settings
// file (see installSettingsPath()), key OwnerPassword in section [Security].
void setOwnerPassword(std::string password);
const std::string& ownerPassword();

// $XDG_CONFIG_HOME/quillmark/install.ini,
// else ~/.config/quillmark/install.ini, else /etc/quillmark/install.ini
// (the first that exists; the last when none does).
std::string installSettingsPath();
// Reads the installation settings file; returns false when it is missing or
// has no owner password. Also gives access to other installation values,
// and takes the lock-recovery time from [Tables] LockRecoverySeconds when
// it holds a number of seconds from 0 to 3600 (10 seconds otherwise).
bool loadInstallSettings();
// What the settings file last read held and was not taken (a lock-recovery
// time that is no number of seconds from 0 to 3600), each said as the user
// is told it, with what is used instead ("|" starts a line). The program
// says them once: the notes go to the first caller, and later callers get
// none until the file is read again.
std::vector<std::string> takeInstallSettingsNotes();
std::string installSetting(const std::string& section, const std::string& key, const std::string& fallback = {});
// A value of the installation settings file as the file is now (found and
// read again), for settings an administrator may change while the programs
// run; empty when missing.
std::string currentInstallSetting(const std::string& section, const std::string& key);

// Called while a table is busy in another program or thread, between retries;
// `waitedMs` is how long the caller has waited so far. The default sleeps a
// few milliseconds; the window runtime installs one that yields the current
// cooperative thread so that the program stays live.
using BusyWait = std::function<void(int waitedMs)>;
void setBusyWait(BusyWait wait);
void busyWait(int waitedMs);

// How long a single read or write waits for a busy table before it fails
// (the lock-recovery time), in milliseconds; 10 seconds unless the
// installation settings say otherwise.
inline constexpr int kDefaultLockWaitMs = 10000;
void setLockWaitMs(int ms);
int lockWaitMs();

// While set, no busy table is waited for: a wait under way ends at the next
// retry and every later one at once, as though its time had run out. For a
// program asked to end that has nothing it must write first. Safe to call
// from any thread.
void setWaitsGivenUp(bool givenUp);
bool waitsGivenUp();

// What the driver sets on every table file it opens or attaches: the flags
// it opens a file with (besides read/write/create) and the statements it
// runs on each schema of a connection ("main" or an attached name). Programs
// that reach the files directly, such as the benchmarks' bare programs,
// apply the same, so that they compare like with like.
int storageOpenFlags();
std::vector<std::string> storageSettings(const std::string& schema);
// Page size of the plain (unencrypted) table files the driver creates.
int storagePageSize();

}  // namespace qm::db
