/*
 * Turns backup fields into archiver argument lists and runs such lists as child processes, one
 * after another. The checks return an empty string or a message and change nothing, so the
 * argument builders rely on the caller having run them. A run keeps its state in pid_, step_,
 * exit_ and signal_: startSteps resets it, startStep forks the current step, and poll collects the
 * ended child and moves on to the next step. pid_ is above 0 just while a child is uncollected,
 * and poll and stop both depend on that.
 */
#include "qm/backup/archiver.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "qm/db/config.h"

extern char** environ;

namespace qm::backup {

namespace fs = std::filesystem;

namespace {

// The dots are refused anywhere in the text, not just as a whole path part: "a..b" fails as "../b"
// does.
bool hasSeparatorOrDots(std::string_view s) {
    return s.find('/') != std::string_view::npos || s.find('\\') != std::string_view::npos ||
           s.find("..") != std::string_view::npos;
}

bool endsWithNoCase(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) !=
            std::tolower(static_cast<unsigned char>(tail[i])))
            return false;
    return true;
}

}  // namespace

fs::path archiverPath() {
    const fs::path configured = db::installSetting("Programs", kArchiverSetting);
    return configured.is_absolute() ? configured : fs::path(kDefaultArchiver);
}

std::string checkPrefix(std::string_view prefix) {
    if (hasSeparatorOrDots(prefix) || (!prefix.empty() && prefix.front() == '-'))
        return "The prefix may not contain \"/\", \"\\\" or \"..\" and may not begin with \"-\".";
    return {};
}

std::string checkArchiveName(std::string_view name) {
    if (hasSeparatorOrDots(name) || (!name.empty() && name.front() == '-'))
        return "The file name may not contain \"/\", \"\\\" or \"..\" and may not begin with \"-\".";
    // An empty name passes the check above and is refused here; the length test refuses a bare
    // ".zip", while "a.ZIP" passes.
    if (!endsWithNoCase(name, ".zip") || name.size() == 4) return "The file name must end in \".zip\".";
    return {};
}

std::string checkMask(std::string_view mask) {
    if (hasSeparatorOrDots(mask) || (!mask.empty() && mask.front() == '-') ||
        mask.find_first_of("@\"'`$;|&<>") != std::string_view::npos)
        return "The file mask must be a plain file pattern such as *.tps, without a folder.";
    return {};
}

std::string checkLevel(int level) {
    if (level < 0 || level > 9) return "The compression level must be between 0 and 9.";
    return {};
}

bool maskMatches(std::string_view mask, std::string_view name) {
    // With FNM_PERIOD a leading dot in the name must be spelled out in the mask: "*.tps" matches
    // "A.TPS" but not ".a.tps".
    return fnmatch(std::string(mask).c_str(), std::string(name).c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

std::vector<std::string> backupArguments(const fs::path& target, std::string_view name, const fs::path& source,
                                         std::string_view mask, int level) {
    // Absolute folders: no argument can begin with "-". The mask matches
    // without regard to letter case, as the table files are named in
    // capitals.
    return {"a",
            "-tzip",
            (fs::absolute(target) / std::string(name)).string(),
            (fs::absolute(source) / std::string(mask)).string(),
            "-mx" + std::to_string(level),
            "-ssc-"};
}

std::vector<std::string> listArguments(const fs::path& archive) {
    return {"l", "-slt", "-ba", "-tzip", fs::absolute(archive).string()};
}

std::vector<std::string> extractArguments(const fs::path& archive, const fs::path& folder, const std::string& entry) {
    std::vector<std::string> args{"e", fs::absolute(archive).string(), "-o" + fs::absolute(folder).string(), "-y",
                                  "-tzip"};
    if (!entry.empty()) args.push_back(entry);
    return args;
}

// ---------------------------------------------------------------- running

ArchiverRun::~ArchiverRun() { stop(); }

bool ArchiverRun::startSteps(const fs::path& program, std::vector<ArchiverStep> steps) {
    stop();
    error_.clear();
    exit_ = -1;
    signal_ = 0;
    step_ = 0;
    if (!program.is_absolute() || access(program.c_str(), X_OK) != 0) {
        error_ = program.string() + ": " + std::strerror(errno ? errno : ENOENT);
        return false;
    }
    program_ = program;
    steps_ = std::move(steps);
    return !steps_.empty() && startStep();
}

bool ArchiverRun::startStep() {
    const ArchiverStep& step = steps_[step_];
    std::vector<std::string> argv{program_.filename().string()};
    argv.insert(argv.end(), step.args.begin(), step.args.end());
    // These pointers lead into argv's strings, so argv must not change after this. The list is
    // built before the fork because the child should not allocate memory.
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const std::string out = step.output.empty() ? std::string("/dev/null") : step.output.string();
    const int outFd = step.outputFd;
    const uint64_t fileSizeLimit = step.fileSizeLimit;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec: ended by the
        // system when this program ends, however it ends (and at once when
        // it has already ended; strictly, when the thread that started it
        // ends: the programs start it on their one window thread); its own
        // process group (so that stopping it reaches what it started);
        // files readable by its owner only; its three standard files; and
        // the largest file it may write, writing past it ending it by the
        // signal that says so.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
        setpgid(0, 0);
        umask(077);
        ::signal(SIGXFSZ, SIG_DFL);
        const int in = open("/dev/null", O_RDONLY),
                  to = outFd >= 0 ? outFd : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                  err = open("/dev/null", O_WRONLY);
        // dup2 clears the close-on-exec flag on the copy, so a descriptor opened with it, such as
        // listArchive's memory file, still reaches the archiver as standard output.
        if (in < 0 || to < 0 || err < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(to, STDOUT_FILENO) < 0 ||
            dup2(err, STDERR_FILENO) < 0)
            _exit(127);
        if (fileSizeLimit > 0) {
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Returns only on failure. The parent has its pid by then and reports a started step, so
        // the failure shows in poll as exit code 127.
        execve(program_.c_str(), cargv.data(), environ);
        _exit(127);
    }
    if (pid < 0) {
        error_ = program_.string() + ": " + std::strerror(errno);
        return false;
    }
    // Set in the child and here, as either may run first: otherwise a stop() right after the start
    // could signal a group that does not exist yet.
    setpgid(pid, pid);
    pid_ = pid;
    return true;
}

bool ArchiverRun::poll() {
    if (pid_ <= 0) return true;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return false;
    // Once the child is collected the system may reuse its number, so stop() must not signal it
    // any more.
    pid_ = -1;
    exit_ = (r > 0 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    signal_ = (r > 0 && WIFSIGNALED(status)) ? WTERMSIG(status) : 0;
    // A failed step ends the run with step_ still naming it. Of three steps, the first ending with
    // 0 starts the second and poll gives false; the second ending with 2 gives true, with step() 1
    // and exitCode() 2.
    if (exit_ != 0 || step_ + 1 >= steps_.size()) return true;
    ++step_;
    if (startStep()) return false;
    // exit_ still holds the 0 of the step before, which would pass for success.
    exit_ = -1;
    return true;
}

void ArchiverRun::stop() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    // Waited for here, not polled: no later step starts.
    for (int i = 0; i < 50 && pid_ > 0; ++i) {
        int status = 0;
        // Nonzero means collected, or nothing left to wait for. The 50 rounds of 20 ms give the
        // archiver about one second to end by itself before it is killed.
        if (waitpid(pid_, &status, WNOHANG) != 0)
            pid_ = -1;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // A stopped run counts as failed even when its step ended with 0 during the wait.
    exit_ = -1;
}

int runToEnd(const fs::path& program, std::vector<ArchiverStep> steps, int timeoutMs) {
    ArchiverRun run;
    if (!run.startSteps(program, std::move(steps))) return -1;
    // One limit for all steps together, not for each.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!run.poll()) {
        if (std::chrono::steady_clock::now() > until) {
            run.stop();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return run.exitCode();
}

}  // namespace qm::backup
