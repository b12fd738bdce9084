// The archiver of the backup program: the checks of what reaches it, its
// argument vectors, the archive's listing and the runs of a program.
#include <signal.h>

#include <algorithm>
#include <thread>

#include "backuptest.h"
#include "qm/backup/archiver.h"
#include "qm/backup/tables.h"
#include "qm/test/tempdir.h"

using namespace qm::backup;
using namespace bktest;

// Each check returns the reason for a refusal, and an empty string means accepted. The table is
// filled by calling the checks while it is initialised, so the loop only compares results.
TEST(BackupChecks, WhatReachesTheArchiverIsChecked) {
    struct Case {
        const char* what;
        std::string why;
        bool ok;
    } cases[] = {
        {"prefix qmk", checkPrefix("qmk"), true},
        {"prefix with a slash", checkPrefix("a/b"), false},
        {"prefix with a backslash", checkPrefix("a\\b"), false},
        {"prefix with ..", checkPrefix(".."), false},
        {"prefix like a switch", checkPrefix("-r"), false},
        {"name qmk-20100305.zip", checkArchiveName("qmk-20100305.zip"), true},
        {"name in capitals", checkArchiveName("BACKUP.ZIP"), true},
        {"name without .zip", checkArchiveName("backup.7z"), false},
        {"name .zip alone", checkArchiveName(".zip"), false},
        {"name into a folder", checkArchiveName("../x.zip"), false},
        {"name like a switch", checkArchiveName("-sdel.zip"), false},
        {"mask *.tps", checkMask("*.tps"), true},
        {"mask ASSET.TPS", checkMask("ASSET.TPS"), true},
        {"mask with a folder", checkMask("../*.tps"), false},
        {"mask of a list file", checkMask("@list"), false},
        {"mask like a switch", checkMask("-x*"), false},
        {"level 0", checkLevel(0), true},
        {"level 9", checkLevel(9), true},
        {"level 12", checkLevel(12), false},
        {"level -1", checkLevel(-1), false},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the label and
    // returned reason identify the one that failed.
    for (const Case& c : cases) EXPECT_EQ(c.why.empty(), c.ok) << c.what << ": " << c.why;
    // The lower-case mask has to match an upper-case file name, so matching ignores case.
    EXPECT_TRUE(maskMatches("*.tps", "ASSET.TPS"));
    EXPECT_FALSE(maskMatches("*.tps", "nevadrin.INI"));
}

TEST(BackupChecks, TheArgumentsAreOneVectorWithAbsoluteFolders) {
    qm::test::TempDataDir dir;
    // The relative "out dir" must come out under the temporary folder. Folders with spaces stay
    // inside a single element and carry no quotes, and level 5 becomes "-mx5".
    EXPECT_EQ(backupArguments("out dir", "qmk-20100305.zip", "/data/my tables", "*.tps", 5),
              (std::vector<std::string>{"a", "-tzip", (dir.path() / "out dir" / "qmk-20100305.zip").string(),
                                        "/data/my tables/*.tps", "-mx5", "-ssc-"}));
    // The "e" command extracts without recreating folders, "-o" takes its folder with no space
    // between, and "-y" keeps the program from waiting for an answer.
    EXPECT_EQ(extractArguments("/b/qmk.zip", "/data"),
              (std::vector<std::string>{"e", "/b/qmk.zip", "-o/data", "-y", "-tzip"}));
}

TEST(BackupChecks, TheListingGivesFoldersLinksAndSizes) {
    // A blank line separates the entries, and the last one ends without it. LINK.TPS has no Size
    // line, and its link shows only in the leading "l" of the mode; the attributes of CATEGORY.TPS
    // have another form and must still read as a plain file.
    const auto entries = parseListing(
        "Path = ASSET.TPS\nFolder = -\nSize = 8192\nAttributes =  -rw-r--r--\n\n"
        "Path = LINK.TPS\nFolder = -\nAttributes =  lrwxrwxrwx\n\n"
        "Path = sub\nFolder = +\nAttributes = D drwxr-xr-x\n\n"
        "Path = CATEGORY.TPS\nFolder = -\nSize = 16384\nAttributes = V 01800000 0rw-------\n");
    // The indexing below needs four entries, so a wrong count ends the test here.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_FALSE(entries[0].link || entries[0].folder);
    EXPECT_EQ(entries[0].size, 8192u);
    EXPECT_TRUE(entries[1].link);
    EXPECT_TRUE(entries[2].folder);
    EXPECT_FALSE(entries[3].link || entries[3].folder);
    // The tables take 24576 bytes; a tenth of the file system stays free.
    EXPECT_EQ(checkEntries({entries[0], entries[3]}, 1 << 20, 1 << 20), "");
    // The exact boundary: a tenth of 100000 is 10000, and 34576 - 10000 leaves 24576, just what
    // 8192 + 16384 needs.
    EXPECT_EQ(checkEntries({entries[0], entries[3]}, 34576, 100000), "");
    EXPECT_EQ(checkEntries({entries[0], entries[3]}, 30000, 100000),
              "The archive's tables take 24576 bytes, more than the 20000 bytes a restore may use beside the data "
              "folder: 30000 bytes are free there, of which 10000 bytes (a tenth of the file system) are kept "
              "free.|Nothing was restored.");
    // With less free than the reserve, 5000 against 10000, the allowance is reported as 0 and does
    // not go negative or wrap round.
    EXPECT_EQ(checkEntries({entries[0], entries[3]}, 5000, 100000),
              "The archive's tables take 24576 bytes, more than the 0 bytes a restore may use beside the data "
              "folder: 5000 bytes are free there, of which 10000 bytes (a tenth of the file system) are kept "
              "free.|Nothing was restored.");
    // Each bad entry follows a good one and has ample space, so the refusal must come from that
    // entry and name it. Lower-case "asset.tps" is refused although ASSET.TPS passes: unlike
    // masks, entry names are compared with case.
    for (const ArchiveEntry& bad : {entries[1], entries[2], ArchiveEntry{"../EVIL.TPS"}, ArchiveEntry{"/etc/X.TPS"},
                                    ArchiveEntry{"sub/ASSET.TPS"}, ArchiveEntry{"run.sh"}, ArchiveEntry{"-x.TPS"},
                                    ArchiveEntry{"asset.tps"}, ArchiveEntry{"NOSUCH.TPS"}})
        EXPECT_EQ(checkEntries({entries[0], bad}, 1 << 20, 1 << 20),
                  "The archive's entry \"" + bad.path + "\" is not a table file of this system.|Nothing was restored.");
    EXPECT_EQ(checkEntries({}, 1 << 20, 1 << 20), "The archive holds no table.|Nothing was restored.");
}

namespace {

// A run to its end through the non-blocking poll.
int run(const std::vector<std::string>& args, const fs::path& program = kDefaultArchiver) {
    ArchiverRun r;
    // A failed start gives -100, which cannot be mistaken for a program's exit status (0 to 255)
    // or for the -1 of a run ended by a signal.
    if (!r.start(program, args)) return -100;
    while (!r.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return r.exitCode();
}

}  // namespace

TEST(ArchiverRunTest, ARunEndsWithItsExitCodeAndCanBeStopped) {
    qm::test::TempDataDir dir;

    const fs::path failing = dir.path() / "failing";
    writeFile(failing, "#!/bin/sh\nexit 3\n");
    // A newly written file has no execute permission, so the script could not be started without
    // this.
    fs::permissions(failing, fs::perms::owner_all);
    EXPECT_EQ(run({}, failing), 3);

    const fs::path slow = dir.path() / "slow";
    // The sleep far outlasts the five seconds allowed below, so only stop() can end the run in
    // time.
    writeFile(slow, "#!/bin/sh\nsleep 30\n");
    fs::permissions(slow, fs::perms::owner_all);
    ArchiverRun r;
    ASSERT_TRUE(r.start(slow, {}));
    EXPECT_FALSE(r.poll());
    const auto t0 = std::chrono::steady_clock::now();
    r.stop();
    EXPECT_FALSE(r.running());
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));

    // A program that writes more than it may is stopped at the limit.
    const fs::path writer = dir.path() / "writer";
    // When head is cut short the shell itself lives on, skips "exit 0" and ends with 4.
    writeFile(writer, "#!/bin/sh\nhead -c 100000 /dev/zero > \"$1\" && exit 0\nexit 4\n");
    fs::permissions(writer, fs::perms::owner_all);
    EXPECT_NE(runToEnd(writer, {(dir.path() / "big").string()}, {}, 10000, 4096), 0);
    EXPECT_EQ(fs::file_size(dir.path() / "big"), 4096u);
    // Writing exactly as many bytes as the limit allows still succeeds; only going beyond it
    // fails.
    EXPECT_EQ(runToEnd(writer, {(dir.path() / "small").string()}, {}, 10000, 100000), 0);
    EXPECT_EQ(fs::file_size(dir.path() / "small"), 100000u);

    // Steps in a row, each with its own limit: the run ends with the first
    // that fails, and says which and how.
    const fs::path execWriter = dir.path() / "execwriter";
    // With exec, head replaces the shell, so the signal for exceeding the file size ends the
    // started process itself and is not turned into an exit code by a surviving shell.
    writeFile(execWriter, "#!/bin/sh\nexec head -c 100000 /dev/zero > \"$1\"\n");
    fs::permissions(execWriter, fs::perms::owner_all);
    const fs::path a = dir.path() / "a", b = dir.path() / "b", c = dir.path() / "c";
    ArchiverRun steps;
    // Only the middle step's limit, 4096, is below the 100000 bytes written.
    ASSERT_TRUE(steps.startSteps(execWriter, {ArchiverStep{{a.string()}, {}, -1, 100000},
                                         ArchiverStep{{b.string()}, {}, -1, 4096},
                                         ArchiverStep{{c.string()}, {}, -1, 100000}}));
    while (!steps.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Steps count from 0, so 1 is the step writing b. A run ended by a signal has exit code -1,
    // and signal() tells which one it was.
    EXPECT_EQ(steps.step(), 1u);
    EXPECT_EQ(steps.exitCode(), -1);
    EXPECT_EQ(steps.signal(), SIGXFSZ);
    EXPECT_EQ(fs::file_size(a), 100000u);
    EXPECT_EQ(fs::file_size(b), 4096u);
    // The third step must not have started, as its shell would have created c at once.
    EXPECT_FALSE(fs::exists(c));

    ArchiverRun missing;
    EXPECT_FALSE(missing.start(dir.path() / "no-such-archiver", {}));
    EXPECT_FALSE(missing.start("7z", {})) << "only an absolute path is started";
}
