#pragma once
// Another process: forked, it runs `hold` (taking locks as another program
// of the system, or a stranger, would) and keeps what that took until it is
// killed with SIGKILL, as a crash ends a program. It keeps none of this
// process's descriptors, so no lock of this process lives on in it.
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace qm::test {

class OtherProcess {
public:
    explicit OtherProcess(const std::function<bool()>& hold) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != ready[1]) ::close(fd);
            const char answer = hold() ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1) _exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        held_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~OtherProcess() { kill(); }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // `hold` succeeded.
    bool held() const { return held_; }
    pid_t pid() const { return pid_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

// Another user of the machine, `nobody`, who owns nothing of a test's and
// belongs to none of its groups: someone who may read a folder that others
// may read, and do no more there.
struct Stranger {
    uid_t uid;
    gid_t gid;
    // In a forked process: becomes that user, with none of this user's
    // groups.
    bool become() const { return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0; }
};

// The stranger, where this process may start processes of that user (root
// may): a child has become it.
inline std::optional<Stranger> stranger() {
    const passwd* pw = ::getpwnam("nobody");
    if (!pw || pw->pw_uid == ::geteuid()) return std::nullopt;
    const Stranger s{pw->pw_uid, pw->pw_gid};
    const pid_t child = ::fork();
    if (child == 0) _exit(s.become() && ::geteuid() == s.uid ? 0 : 1);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return s;
}

}  // namespace qm::test
