#pragma once
// The outside archiver of the backup program, and the checks around it.
//
// The archiver is the command-line archiver named in the installation
// settings ([Programs] archiver=, an absolute path; /usr/bin/7z when not
// set). It is started with an argument vector, never through a shell, the
// search path or the data folder, and it is watched without blocking: the
// status window polls it on its timer.
//
//   backup:  a -tzip <target>/<name> <source>/<mask> -mx<level> -ssc-
//   list:    l -slt -ba -tzip <archive>
//   extract: e <archive> -o<folder> -y -tzip
//
// Nothing the user types reaches the archiver unchecked: the prefix and the
// archive name hold no path separator or "..", do not start with "-", and
// the name ends in ".zip"; the mask is a plain pattern; the level is 0 to 9;
// the folders are made absolute. Nothing is cut.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::backup {

// The installation setting and default of the archiver's path.
inline constexpr const char* kArchiverSetting = "archiver";
inline constexpr const char* kDefaultArchiver = "/usr/bin/7z";
// The archiver's path: the setting when it is an absolute path, else the
// default.
std::filesystem::path archiverPath();

// ---- the checks of the Backup Manager's fields ----

// "" when the value may be used; otherwise the message that says why not.
std::string checkPrefix(std::string_view prefix);
std::string checkArchiveName(std::string_view name);
std::string checkMask(std::string_view mask);
std::string checkLevel(int level);

// Whether a file name matches a mask ("*.tps"), letter case ignored.
bool maskMatches(std::string_view mask, std::string_view name);

// The archiver's arguments of a backup (the fields checked before).
std::vector<std::string> backupArguments(const std::filesystem::path& target, std::string_view name,
                                         const std::filesystem::path& source, std::string_view mask, int level);
std::vector<std::string> listArguments(const std::filesystem::path& archive);
std::vector<std::string> extractArguments(const std::filesystem::path& archive, const std::filesystem::path& folder);

// ---- running it ----

// One run of the archiver: started hidden (its output goes to a file
// beside nothing the user sees), polled, and stopped on request.
class ArchiverRun {
public:
    ArchiverRun() = default;
    ~ArchiverRun();  // a run still going is stopped
    ArchiverRun(const ArchiverRun&) = delete;
    ArchiverRun& operator=(const ArchiverRun&) = delete;

    // Starts `program` with `args`; its standard output goes to `output`
    // (an empty path: discarded). A `fileSizeLimit` above 0 is the largest
    // file it may write: it is stopped by the system when it writes beyond.
    // False with `error` set when it cannot be started.
    bool start(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& output = {}, uint64_t fileSizeLimit = 0);
    // Whether it has ended; never blocks. exitCode() is then its code (-1
    // when it ended by a signal).
    bool poll();
    // Stops a run that is still going (terminate, then kill) and waits for
    // it to end.
    void stop();
    bool running() const { return pid_ > 0; }
    int exitCode() const { return exit_; }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    int exit_ = -1;
    std::string error_;
};

// Runs the archiver to its end (used for the short listing of an archive);
// its exit code, or -1 when it could not be started, ended by a signal or
// took longer than `timeoutMs` (it is then stopped).
int runToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
             const std::filesystem::path& output, int timeoutMs = 60000, uint64_t fileSizeLimit = 0);

}  // namespace qm::backup
