#pragma once
// Another process: forked, it runs `hold` (taking locks as another program
// of the system, or a stranger, would) and keeps what that took until it is
// killed with SIGKILL, as a crash ends a program. It keeps none of this
// process's descriptors, so no lock of this process lives on in it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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

}  // namespace qm::test
