// Test helper: a separate program that starts the month end of January 2024
// in the data folder given, processes some of the assets, says "ready" on
// its standard output and then waits to be killed in the middle of its run.
// Arguments: data folder, number of assets to process before saying ready.
// Exit code 2 when the run could not be started.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "depfixture.h"
#include "qm/dep/monthend.h"

int main(int argc, char** argv) {
    using namespace qm::dep;
    if (argc != 3 || chdir(argv[1]) != 0) return 2;
    qm::db::setOwnerPassword(test::kOwnerPassword);
    test::ThreadScope scope;
    MonthEndRun run;
    if (!run.start(test::monthEnd(2024, 1), test::monthEnd(2023, 12))) return 2;
    // A step also ends when its time is spent (a loaded machine): step on
    // until the number asked for is posted.
    const long long wanted = std::atoll(argv[2]);
    while (run.depnPosted() < wanted)
        if (!run.step(int(wanted - run.depnPosted()))) return 2;
    std::printf("ready %lld\n", static_cast<long long>(run.depnPosted()));
    std::fflush(stdout);
    for (;;) pause();
}
