// The month end killed in the middle of its walk (SIGKILL of a separate
// program) leaves no posting and the period open; run again, it posts each
// asset exactly once.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "deptest.h"
#include "qm/dep/monthend.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;

namespace {

class MonthEndFaultTest : public PeriodRunTest {};

// Starts the helper on the data folder; its standard output comes back
// through `out`.
pid_t startChild(const std::string& folder, int assets, int& out) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const std::string n = std::to_string(assets);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(QM_MONTHEND_CHILD, QM_MONTHEND_CHILD, folder.c_str(), n.c_str(), (char*)nullptr);
        _exit(127);
    }
    close(fds[1]);
    out = fds[0];
    return pid;
}

// Reads the child's first line, waiting at most 60 seconds.
std::string readLine(int fd) {
    std::string line;
    char c;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 60000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

TEST_F(MonthEndFaultTest, KilledMidwayPostsNothingAndARerunPostsEachAssetOnce) {
    constexpr int kAssets = 2000;
    std::vector<AssetSpec> specs;
    for (int i = 0; i < kAssets; ++i)
        specs.push_back({.no = "K" + std::to_string(10000 + i), .depRate = "12", .depStart = ymd(2020, 1, 1),
                         .purPrice = "1000", .caMtd = "S1", .taxValue = "600", .caRate = "20",
                         .caStart = ymd(2020, 1, 1)});
    addAssets(specs);
    addPeriods(2024);
    const auto before = allRecords("Asset");

    int out = -1;
    pid_t pid = startChild(dir.path().string(), kAssets / 2, out);
    ASSERT_GT(pid, 0);
    const std::string line = readLine(out);
    close(out);
    // Whatever the line says, the child is ended here, so that no failed
    // check below leaves it running (and holding the tables).
    const bool killed = kill(pid, SIGKILL) == 0;
    // Killed while its transaction holds half the postings.
    ASSERT_EQ(line, "ready " + std::to_string(kAssets / 2));
    bool journal = false;
    for (const char* f : {"ASSET.TPS-journal", "DEPN.TPS-journal", "CAPALL.TPS-journal"})
        journal = journal || std::filesystem::exists(dir.path() / f);
    EXPECT_TRUE(journal) << "the helper was expected to be inside its write transaction";
    ASSERT_TRUE(killed);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(count("Depn"), 0u);
    EXPECT_EQ(count("CapAll"), 0u);
    EXPECT_EQ(periodStatuses()[0], "O");
    const auto after = allRecords("Asset");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) ASSERT_TRUE(after[i].sameValues(before[i])) << i;

    MonthEndRun run;
    ASSERT_TRUE(run.start(monthEnd(2024, 1), monthEnd(2023, 12)));
    ASSERT_TRUE(run.finish());
    std::map<std::string, int> depn, capAll;
    for (const auto& v : column("Depn", "DEP:AssetNo")) ++depn[v];
    for (const auto& v : column("CapAll", "CAP:AssetNo")) ++capAll[v];
    ASSERT_EQ(depn.size(), size_t(kAssets));
    ASSERT_EQ(capAll.size(), size_t(kAssets));
    for (const auto& [no, n] : depn) EXPECT_EQ(n, 1) << no;
    for (const auto& [no, n] : capAll) EXPECT_EQ(n, 1) << no;
    for (auto& r : allRecords("Asset")) {
        EXPECT_EQ(r.dec(r.field("ASS:DepYtd")), dec("10.00"));
        EXPECT_EQ(r.dec(r.field("ASS:CAYtd")), dec("10.00"));
    }
    EXPECT_EQ(periodStatuses()[0], "C");
}

}  // namespace
