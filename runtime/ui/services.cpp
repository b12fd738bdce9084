/*
 * Finds help pages and starts other programs for the window runtime, and passes on the program's
 * wish for a wait cursor. A program name is first reduced to a bare lower-case form, then looked
 * up among the system's own programs and after that in the installation settings. The resulting
 * path goes with the current folder to an installed starter or, without one, to a detached
 * process. The own names, the folder and the starter are process-wide state, which the setters
 * replace. Failures come back as text in a Result.
 */
#include "qm/ui/services.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "qm/db/config.h"
#include "qm/ui/runtime.h"
#include "runtime_impl.h"

namespace qm::ui {

namespace fs = std::filesystem;

namespace {

// The names of the system's own programs, found beside the running one.
std::vector<std::string>& ownPrograms() {
    static std::vector<std::string> names;
    return names;
}

std::string lower(std::string_view s) {
    std::string o;
    // The cast matters: tolower is undefined for negative char values, which bytes above 127 can
    // be.
    for (char c : s) o.push_back((char)std::tolower((unsigned char)c));
    return o;
}

// "Report.exe " -> "report"
std::string bareName(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    std::string n = lower(name);
    // The size must exceed 4, so a name that is just ".exe" is kept instead of becoming empty.
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".exe") == 0) n.resize(n.size() - 4);
    return n;
}

std::string& programFolder() {
    static std::string folder;
    return folder;
}

ProgramStarter& programStarter() {
    static ProgramStarter starter;
    return starter;
}

// A folder that was set wins; otherwise it is the one holding the running executable, or an empty
// path when the link cannot be read.
fs::path ownFolder() {
    if (!programFolder().empty()) return programFolder();
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

// Turns the topic into one file name: leading tildes are dropped and other characters outside
// letters, digits, '-' and '_' become '_'. "~Order Entry/2" gives "Order_Entry_2.html", and an
// empty topic gives "index.html". With no '/' or '.' left, the topic cannot name another folder.
std::optional<std::string> helpPage(std::string_view topic) {
    std::string folder = db::installSetting("Help", "Folder");
    if (folder.empty()) folder = (ownFolder() / "help").string();
    std::string name;
    for (char c : topic) {
        if (c == '~' && name.empty()) continue;
        name.push_back(std::isalnum((unsigned char)c) || c == '-' || c == '_' ? c : '_');
    }
    if (name.empty()) name = "index";
    fs::path page = fs::path(folder) / (name + ".html");
    std::error_code ec;
    if (!fs::is_regular_file(page, ec)) return std::nullopt;
    return page.string();
}

std::string noHelpText(std::string_view topic) {
    return "No help is installed for \"" + std::string(topic) + "\".";
}

Result<std::string> resolveProgram(std::string_view name) {
    std::string n = bareName(name);
    // Separators and ".." are refused before the name is joined to a folder or used as a settings
    // key.
    if (n.empty() || n.find('/') != std::string::npos || n.find('\\') != std::string::npos || n.find("..") != std::string::npos)
        return Result<std::string>::failure("\"" + std::string(name) + "\" is not a program name");
    for (const std::string& own : ownPrograms()) {
        if (n == own) {
            fs::path p = ownFolder() / n;
            // A listed own program that cannot be run fails here; the settings are not tried in
            // its place.
            if (access(p.c_str(), X_OK) != 0)
                return Result<std::string>::failure("The program " + n + " is not installed beside this one (" +
                                                    p.string() + ").");
            return p.string();
        }
    }
    // Read when the program is started: a path set while the programs run
    // counts at once.
    const std::string configured = db::currentInstallSetting("Programs", n);
    if (configured.empty())
        return Result<std::string>::failure("No program is configured for \"" + n + "\": set " + n +
                                            "= to its absolute path in the section [Programs] of the "
                                            "installation settings file " + db::installSettingsPath() + ".");
    if (!fs::path(configured).is_absolute())
        return Result<std::string>::failure("The path configured for \"" + n + "\" in " +
                                            db::installSettingsPath() + " is not an absolute path.");
    if (access(configured.c_str(), X_OK) != 0)
        return Result<std::string>::failure("The program configured for \"" + n + "\" cannot be run: " + configured);
    return configured;
}

void setOwnPrograms(std::vector<std::string> names) {
    // Brought to the same form as the names looked up, so that resolveProgram can compare with
    // plain equality.
    for (std::string& n : names) n = bareName(n);
    ownPrograms() = std::move(names);
}

// Setting an empty starter brings back startProcess.
void setProgramStarter(ProgramStarter starter) { programStarter() = std::move(starter); }
void setProgramFolder(std::string folder) { programFolder() = std::move(folder); }

namespace {

// Success means that the program was started, not that it has finished. The argv pointers refer to
// the strings in `start`, which must outlive the fork.
Result<bool> startProcess(const ProgramStart& start) {
    std::vector<char*> argv;
    for (const std::string& a : start.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child reports a failed exec through a pipe that closes on success.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return Result<bool>::failure(std::strerror(errno));
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return Result<bool>::failure(std::strerror(errno));
    }
    if (pid == 0) {
        // A grandchild runs the program, so that nothing has to wait for it.
        setsid();
        pid_t g = fork();
        // The middle process leaves at once, by _exit, so that exit handlers and buffers copied
        // from the parent do not run twice.
        if (g != 0) _exit(g < 0 ? 1 : 0);
        int e = 0;
        // A folder that cannot be entered skips the exec and is reported through the same pipe,
        // since errno is read right after.
        if (chdir(start.folder.c_str()) == 0) {
            execv(start.path.c_str(), argv.data());
        }
        e = errno;
        (void)!write(fds[1], &e, sizeof e);
        _exit(127);
    }
    // The parent's own write end must be closed first, or the read below would never see the end
    // of the pipe. A successful exec closes the last copy and read gives 0; a failure delivers a
    // whole int.
    close(fds[1]);
    int e = 0;
    ssize_t got = read(fds[0], &e, sizeof e);
    close(fds[0]);
    int status = 0;
    // Collects the middle process, which would otherwise stay as a zombie.
    waitpid(pid, &status, 0);
    if (got == (ssize_t)sizeof e) return Result<bool>::failure("Could not start " + start.path + ": " + std::strerror(e));
    return true;
}

}  // namespace

Result<bool> runProgram(std::string_view name) {
    auto path = resolveProgram(name);
    if (!path) return Result<bool>::failure(path.error());
    std::error_code ec;
    // The program gets its own path as the only argument and starts in the current folder. ec is
    // filled while this is built, so it is checked afterwards.
    ProgramStart start{*path, {*path}, fs::current_path(ec).string()};
    if (ec) return Result<bool>::failure("The data folder cannot be read: " + ec.message());
    return programStarter() ? programStarter()(start) : startProcess(start);
}

void showWaitCursor(bool busy) {
    Runtime* rt = currentRuntime();
    if (!rt) return;
    // Only the wish is stored; showPointer combines it with threads waiting for a busy table, so
    // false may leave the pointer busy.
    rt->impl().waitCursorAsked = busy;
    rt->impl().showPointer();
}

bool dragFullWindows() { return false; }
void setDragFullWindows(bool) {}

}  // namespace qm::ui
