// A program that turned core dumps off leaves no core file and cannot be
// dumped by another process; the programs it starts get no core file either.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "qm/coredumps.h"

TEST(CoreDumps, AreOffForTheProgramAndWhatItStarts) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As generous as a user's shell may be before the program starts.
        rlimit any{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &any);
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        qm::turnCoreDumpsOff();
        rlimit now{};
        if (::getrlimit(RLIMIT_CORE, &now) != 0 || now.rlim_cur != 0 || now.rlim_max != 0) _exit(1);
        if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0) _exit(2);
        // A program it starts has the limit too.
        _exit(std::system("ulimit -c | grep -qx 0") == 0 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
