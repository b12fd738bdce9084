#pragma once
// The backup program nevadrin: the frame "Backup And Restore Manager" with
// its Backup and Restore commands, the Backup Manager and the Restore
// Manager, each running the outside archiver (archiver.h) under its status
// window.
//
// The program asks for a user ID and password first and checks them with
// the main program's logon rules against the user and level tables of the
// current (data) folder, without recording a logon. Backup needs the backup
// flag of the user's level (PWL:BACKUPDATA), restore its restore flag
// (PWL:RESTOREDATA); a command without its right is disabled and refused.
#include <cstdint>
#include <string>

#include "qm/ui/backend.h"

namespace qm::backup {

// The program-wide values the two managers share (what one leaves the other
// shows), blank at start but for the compression level.
struct BackupGlobals {
    std::string SOURCEPATH;  // backup: the folder; restore: the archive
    std::string TARGETPATH;   // the folder receiving the archive
    std::string RESTOREPATH;  // the data folder a restore replaces the tables of
    std::string FILESELECT;
    std::string PREFIX;
    std::string FILENAME;
    long long COMPRESSIONLEVEL = 5;
    std::string dateText;  // yyyymmdd, made when the prefix is entered
    bool mayBackup = false;
    bool mayRestore = false;
};
BackupGlobals& globals();
void resetGlobals();
// Whether the user declined the exclusive-access warning in this run.
bool declined();

// The procedures. Nevadrin is the program's first thread: the logon check,
// the rights of the user's level, then the frame Main.
void Nevadrin();
void Main();
void BackupData();
void BackupProcess();
void RestoreData();
void RestoreProcess();

// The whole run on a backend: the settings file "nevadrin.INI" in the
// current folder, the logon check, then the frame. Returns the exit code.
int runNevadrin(ui::Backend& backend);

// Texts of the system.
inline constexpr const char* kFrameTitle = "Backup And Restore Manager";
inline constexpr const char* kBackupTitle = "Backup Manager";
inline constexpr const char* kRestoreTitle = "Restore Manager";
inline constexpr const char* kBackupStatusTitle = "Backup Process Status Window";
inline constexpr const char* kRestoreStatusTitle = "Restore Process Status Window";
inline constexpr const char* kExclusiveWarning =
    " Backup And Restore Mananger requires exclusive access| to all data.  Please ensure everyone has logged out "
    "and| the program is properly shut down before you proceed. || Do you wish to continue?|";
inline constexpr const char* kAllFields = "All fields must be duly completed";
inline constexpr const char* kArchived = "The files were archived!";
inline constexpr const char* kRestored = "The files were restored!";
inline constexpr const char* kNotAnArchive = "The backup file selected is not a valid archive file.|Please try again.";
inline constexpr const char* kConfirm1 = "Please backup your data before proceed. Do you wish to continue?";
inline constexpr const char* kConfirm2 =
    "All current data will be replaced by the selected backup set| Please ensure you have already made a backup "
    "copy of your existing data| Do you wish to continue?";
inline constexpr const char* kNoBackupRight = "You have no right to back up the data.";
inline constexpr const char* kNoRestoreRight = "You have no right to restore the data.";

}  // namespace qm::backup
