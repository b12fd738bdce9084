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
//            (a backup names a temporary archive in its private folder of
//            copies, and the copies with the mask *.TPS: tables.h)
//   list:    l -slt -ba -tzip <archive>
//   extract: e <archive> -o<folder> -y -tzip [<entry>]
//
// The archiver ends when the program that started it ends, however that
// ends (a kill included), and every file it makes is readable by its owner
// only.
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
// Every entry of the archive, or only the entry named.
std::vector<std::string> extractArguments(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                          const std::string& entry = {});

// ---- running it ----

// One start of the archiver's program: its arguments, where its standard
// output goes (a file by name, an open file, or, with neither, nowhere) and
// the largest file it may write (above 0: it is stopped by the system when
// it writes beyond).
struct ArchiverStep {
    std::vector<std::string> args;
    std::filesystem::path output;
    int outputFd = -1;
    uint64_t fileSizeLimit = 0;
};

// One run of the archiver: one or more steps in a row, each started hidden,
// polled, and stopped on request.
class ArchiverRun {
public:
    ArchiverRun() = default;
    ~ArchiverRun();  // a run still going is stopped
    ArchiverRun(const ArchiverRun&) = delete;
    ArchiverRun& operator=(const ArchiverRun&) = delete;

    // Starts `program` with the first step; each later step starts when the
    // one before has ended with exit code 0. False with `error` set when it
    // cannot be started.
    bool startSteps(const std::filesystem::path& program, std::vector<ArchiverStep> steps);
    bool start(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& output = {}, uint64_t fileSizeLimit = 0) {
        return startSteps(program, {ArchiverStep{args, output, -1, fileSizeLimit}});
    }
    // Whether the run has ended (its last step, or the first that failed);
    // never blocks. exitCode() is then the code of the step that ended it
    // (-1 when it ended by a signal, signal() then being that signal).
    bool poll();
    // Stops a run that is still going (terminate, then kill) and waits for
    // it to end.
    void stop();
    bool running() const { return pid_ > 0; }
    int exitCode() const { return exit_; }
    int signal() const { return signal_; }
    // The step that runs, or that ended the run, numbered from 0.
    std::size_t step() const { return step_; }
    const std::string& error() const { return error_; }

private:
    bool startStep();

    std::filesystem::path program_;
    std::vector<ArchiverStep> steps_;
    std::size_t step_ = 0;
    pid_t pid_ = -1;
    int exit_ = -1;
    int signal_ = 0;
    std::string error_;
};

// Runs the archiver to its end (used for the short listing of an archive);
// its exit code, or -1 when it could not be started, ended by a signal or
// took longer than `timeoutMs` (it is then stopped).
int runToEnd(const std::filesystem::path& program, std::vector<ArchiverStep> steps, int timeoutMs = 60000);
inline int runToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::filesystem::path& output, int timeoutMs = 60000, uint64_t fileSizeLimit = 0) {
    return runToEnd(program, {ArchiverStep{args, output, -1, fileSizeLimit}}, timeoutMs);
}

}  // namespace qm::backup
