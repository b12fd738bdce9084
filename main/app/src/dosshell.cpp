// The command shell: a terminal with the user's login shell, started as a
// separate program that the frame does not wait for. The terminal is the
// program configured by its absolute path in the installation settings
// ([Programs] terminal); it is started with an argument vector, never through
// a shell's command line, and in the current (data) folder.
#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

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

}  // namespace

void DosShell() {
    Result<std::string> terminal = ui::resolveProgram(kTerminalSetting);
    if (!terminal) {
        showMessage("", "The command shell cannot be opened. " + terminal.error());
        return;
    }
    std::vector<std::string> args{*terminal};
    if (std::string shell = loginShell(); !shell.empty()) {
        args.push_back("-e");
        args.push_back(shell);
    }
    Result<bool> started = startDetached(args);
    if (!started) showMessage("", "The command shell cannot be opened. " + started.error());
}

}  // namespace qm::frame
