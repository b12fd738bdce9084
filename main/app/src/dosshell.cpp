// The command shell: a terminal with the user's login shell, started as a
// separate program that the frame does not wait for. The terminal is the
// program configured by its absolute path in the installation settings
// ([Programs] terminal); when none is configured, the desktop's terminal
// ($TERMINAL, else x-terminal-emulator, looked up in the absolute folders
// of the PATH other than the data folder). It is
// started with an argument vector, never through a shell's command line,
// and in the current (data) folder.
#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "qm/db/config.h"
#include "qm/frame/app.h"
#include "qm/frame/messages.h"
#include "qm/result.h"
#include "qm/ui/services.h"

namespace qm::frame {

namespace {

// The login shell of the user's account, when it is an absolute path to a
// program; "" otherwise.
std::string loginShell() {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_shell) return {};
    std::string shell = found->pw_shell;
    if (shell.empty() || shell.front() != '/' || access(shell.c_str(), X_OK) != 0) return {};
    return shell;
}

// A program that can be run: an absolute path as it is, a bare name looked
// up in the folders of the PATH; "" when there is none. Only folders the
// PATH names by an absolute path count, and never the data folder (the
// current folder), so that a file placed among the tables is never started.
std::string runnable(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return name.front() == '/' && access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    for (std::size_t b = 0; b <= folders.size();) {
        std::size_t e = folders.find(':', b);
        if (e == std::string::npos) e = folders.size();
        const std::string folder = folders.substr(b, e - b);
        b = e + 1;
        if (folder.empty() || folder.front() != '/') continue;
        if (!here.empty() && std::filesystem::equivalent(folder, here, ec)) continue;
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// The desktop's terminal when none is configured: $TERMINAL, else
// x-terminal-emulator.
Result<std::string> desktopTerminal() {
    std::vector<std::string> names;
    if (const char* t = std::getenv("TERMINAL"); t && *t) names.emplace_back(t);
    names.emplace_back("x-terminal-emulator");
    for (const std::string& n : names)
        if (std::string found = runnable(n); !found.empty()) return found;
    return Result<std::string>::failure(
        "No terminal is configured (set terminal= to its absolute path in the section [Programs] of the "
        "installation settings file " + db::installSettingsPath() +
        ") and the desktop has none: neither $TERMINAL nor x-terminal-emulator was found.");
}

// Starts argv[0] with the arguments, without waiting for it and without a
// shell. The error says why it did not start.
Result<bool> startDetached(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The program reports a failed exec through a pipe that closes on success.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return Result<bool>::failure(std::strerror(errno));
    const pid_t pid = fork();
    if (pid < 0) {
        const int e = errno;
        close(fds[0]);
        close(fds[1]);
        return Result<bool>::failure(std::strerror(e));
    }
    if (pid == 0) {
        // A grandchild runs the program, so that nothing has to wait for it.
        setsid();
        const pid_t g = fork();
        if (g != 0) _exit(g < 0 ? 1 : 0);
        execv(argv[0], argv.data());
        const int e = errno;
        (void)!write(fds[1], &e, sizeof e);
        _exit(127);
    }
    close(fds[1]);
    int e = 0;
    const ssize_t got = read(fds[0], &e, sizeof e);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got == static_cast<ssize_t>(sizeof e))
        return Result<bool>::failure("Could not start " + args.front() + ": " + std::strerror(e));
    return true;
}

// The refusal of a terminal that was found but cannot be run says where
// to name one that can.
std::string refusal(const std::string& why) {
    std::string text = "The command shell cannot be opened. " + why;
    if (text.back() != '.') text += '.';
    return text + " Set terminal= in the section [Programs] of the installation settings file " +
           db::installSettingsPath() + " to the absolute path of a terminal program.";
}

}  // namespace

void DosShell() {
    const bool configured = !db::currentInstallSetting("Programs", kTerminalSetting).empty();
    Result<std::string> terminal = configured ? ui::resolveProgram(kTerminalSetting) : desktopTerminal();
    if (!terminal) {
        // The desktop's refusal already says what to set.
        showMessage("", configured ? refusal(terminal.error())
                                   : "The command shell cannot be opened. " + terminal.error());
        return;
    }
    std::vector<std::string> args{*terminal};
    if (std::string shell = loginShell(); !shell.empty()) {
        args.push_back("-e");
        args.push_back(shell);
    }
    Result<bool> started = startDetached(args);
    if (!started) showMessage("", refusal(started.error()));
}

}  // namespace qm::frame
