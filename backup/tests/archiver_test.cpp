// The archiver of the backup program: the checks of what reaches it, its
// argument vectors, runs of the real archiver, the archive's entries and
// the replacing of the tables only while nothing holds them.
#include <algorithm>
#include <thread>

#include "backuptest.h"
#include "qm/backup/archiver.h"
#include "qm/test/tempdir.h"

using namespace qm::backup;
using namespace bktest;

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
    for (const Case& c : cases) EXPECT_EQ(c.why.empty(), c.ok) << c.what << ": " << c.why;
    EXPECT_TRUE(maskMatches("*.tps", "ASSET.TPS"));
    EXPECT_FALSE(maskMatches("*.tps", "nevadrin.INI"));
}

TEST(BackupChecks, TheArgumentsAreOneVectorWithAbsoluteFolders) {
    qm::test::TempDataDir dir;
    EXPECT_EQ(backupArguments("out dir", "qmk-20100305.zip", "/data/my tables", "*.tps", 5),
              (std::vector<std::string>{"a", "-tzip", (dir.path() / "out dir" / "qmk-20100305.zip").string(),
                                        "/data/my tables/*.tps", "-mx5", "-ssc-"}));
    EXPECT_EQ(extractArguments("/b/qmk.zip", "/data"),
              (std::vector<std::string>{"e", "/b/qmk.zip", "-o/data", "-y", "-tzip"}));
}

TEST(BackupChecks, TheListingGivesFoldersAndLinks) {
    const auto entries = parseListing(
        "Path = ASSET.TPS\nFolder = -\nAttributes =  -rw-r--r--\n\n"
        "Path = LINK.TPS\nFolder = -\nAttributes =  lrwxrwxrwx\n\n"
        "Path = sub\nFolder = +\nAttributes = D drwxr-xr-x\n\n"
        "Path = OLD.TPS\nFolder = -\nAttributes = V 01800000 0rw-------\n");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_FALSE(entries[0].link || entries[0].folder);
    EXPECT_TRUE(entries[1].link);
    EXPECT_TRUE(entries[2].folder);
    EXPECT_FALSE(entries[3].link || entries[3].folder);
    EXPECT_EQ(checkEntries({entries[0], entries[3]}), "");
    for (const ArchiveEntry& bad : {entries[1], entries[2], ArchiveEntry{"../EVIL.TPS"}, ArchiveEntry{"/etc/X.TPS"},
                                    ArchiveEntry{"sub/A.TPS"}, ArchiveEntry{"run.sh"}, ArchiveEntry{"-x.TPS"}})
        EXPECT_NE(checkEntries({entries[0], bad}), "") << bad.path;
    EXPECT_NE(checkEntries({}), "");
}

class ArchiverTest : public ::testing::Test {
protected:
    qm::test::TempDataDir dir;
    fs::path data = dir.path() / "data";
    fs::path out = dir.path() / "out";
    void SetUp() override {
        if (!fs::exists(kDefaultArchiver)) GTEST_SKIP() << "no archiver at " << kDefaultArchiver;
        fs::create_directories(data);
        fs::create_directories(out);
        makeTable(data / "ASSET.TPS", 50);
        makeTable(data / "CATEGORY.TPS", 3);
        makeTable(data / "ACTIVITY.TPS", 0);
        writeFile(data / "nevadrin.INI", "[Main]\n");
    }
    // A run to its end through the non-blocking poll.
    static int run(const std::vector<std::string>& args, const fs::path& program = kDefaultArchiver) {
        ArchiverRun r;
        if (!r.start(program, args)) return -100;
        while (!r.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return r.exitCode();
    }
    // Lists, checks, extracts and replaces, as the restore does.
    std::string restore(const fs::path& archive) {
        const fs::path listing = dir.path() / "listing.txt";
        if (runToEnd(kDefaultArchiver, listArguments(archive), listing) != 0) return "not an archive";
        const auto entries = parseListing(readFile(listing));
        if (std::string why = checkEntries(entries); !why.empty()) return why;
        const fs::path tmp = data / ".restore";
        fs::create_directory(tmp);
        if (run(extractArguments(archive, tmp)) != 0) return "extract failed";
        std::vector<std::string> tables;
        for (const auto& e : entries) tables.push_back(e.path);
        std::string why = replaceTables(tmp, data, tables);
        fs::remove_all(tmp);
        return why;
    }
};

TEST_F(ArchiverTest, ABackupHoldsEveryTableAndARestoreBringsThemBackByteForByte) {
    const auto before = contents(data);
    const fs::path archive = out / "qmk-20100305.zip";
    ASSERT_EQ(run(backupArguments(out, "qmk-20100305.zip", data, "*.tps", 5)), 0);
    EXPECT_EQ(unzipListing(archive), (std::vector<std::string>{"ACTIVITY.TPS", "ASSET.TPS", "CATEGORY.TPS"}));

    // The folder changes: a table rewritten, one gone, another added.
    makeTable(data / "BRANCH.TPS", 2);
    writeFile(data / "ASSET.TPS", "damaged");
    fs::remove(data / "CATEGORY.TPS");
    ASSERT_EQ(restore(archive), "");
    auto after = contents(data);
    EXPECT_EQ(after.erase("BRANCH.TPS"), 1u) << "a table the archive does not hold stays";
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists(data / ".restore" / ".replaced"));
}

// A backup taken while a user was logged on restores the tables but not the
// session: nobody is logged on when a restore runs.
TEST_F(ArchiverTest, ARestoredListOfLoggedOnUsersStartsEmpty) {
    sqlite3* act = nullptr;
    ASSERT_EQ(sqlite3_open((data / "ACTIVITY.TPS").c_str(), &act), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(act, "INSERT INTO data VALUES(1, 'clerk')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(act);
    const fs::path archive = out / "qmk-busy.zip";
    ASSERT_EQ(run(backupArguments(out, "qmk-busy.zip", data, "*.tps", 5)), 0);
    const std::string assetBefore = readFile(data / "ASSET.TPS");

    fs::remove(data / "ACTIVITY.TPS");
    makeTable(data / "ACTIVITY.TPS", 0);
    writeFile(data / "ASSET.TPS", "damaged");
    ASSERT_EQ(restore(archive), "");
    EXPECT_EQ(readFile(data / "ASSET.TPS"), assetBefore);
    ASSERT_EQ(sqlite3_open((data / "ACTIVITY.TPS").c_str(), &act), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(act, "SELECT count(*) FROM data", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(act);
}

TEST_F(ArchiverTest, AnUnsafeOrForeignArchiveIsRefusedAndNothingReplaced) {
    const auto before = contents(data);
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
    } cases[] = {
        {"zip-slip", {{"ASSET.TPS", "new"}, {"../EVIL.TPS", "x"}}},
        {"a folder", {{"ASSET.TPS", "new"}, {"sub/CATEGORY.TPS", "x"}}},
        {"a link", {{"ASSET.TPS", "new"}, {"CATEGORY.TPS", "/etc/passwd", 0120777}}},
        {"a program", {{"ASSET.TPS", "new"}, {"tpsfix", "#!/bin/sh\n", 0100755}}},
    };
    for (const Case& c : cases) {
        const fs::path archive = out / "bad.zip";
        writeZip(archive, c.entries);
        EXPECT_NE(restore(archive), "") << c.what;
        EXPECT_EQ(contents(data), before) << c.what;
        EXPECT_FALSE(fs::exists(dir.path() / "EVIL.TPS")) << c.what;
    }
    writeFile(out / "plain.zip", "not a zip at all");
    EXPECT_EQ(restore(out / "plain.zip"), "not an archive");
    EXPECT_EQ(contents(data), before);
}

TEST_F(ArchiverTest, HeldDataIsNotReplaced) {
    const fs::path archive = out / "qmk.zip";
    ASSERT_EQ(run(backupArguments(out, "qmk.zip", data, "*.TPS", 1)), 0);
    writeFile(data / "ASSET.TPS", "changed since");
    const auto changed = contents(data);

    // Another program in a transaction on one of the tables.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "CATEGORY.TPS").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM data;", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string held = restore(archive);
    EXPECT_NE(held.find("CATEGORY.TPS is in use"), std::string::npos) << held;
    EXPECT_EQ(contents(data), changed);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // A user recorded as logged on.
    sqlite3* act = nullptr;
    ASSERT_EQ(sqlite3_open((data / "ACTIVITY.TPS").c_str(), &act), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(act, "INSERT INTO data VALUES(1, 'clerk')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(act);
    const auto withUser = contents(data);
    EXPECT_NE(restore(archive).find("logged on"), std::string::npos);
    EXPECT_EQ(contents(data), withUser);
}

TEST_F(ArchiverTest, ARunEndsWithItsExitCodeAndCanBeStopped) {
    const fs::path failing = dir.path() / "failing";
    writeFile(failing, "#!/bin/sh\nexit 3\n");
    fs::permissions(failing, fs::perms::owner_all);
    EXPECT_EQ(run({}, failing), 3);

    const fs::path slow = dir.path() / "slow";
    writeFile(slow, "#!/bin/sh\nsleep 30\n");
    fs::permissions(slow, fs::perms::owner_all);
    ArchiverRun r;
    ASSERT_TRUE(r.start(slow, {}));
    EXPECT_FALSE(r.poll());
    const auto t0 = std::chrono::steady_clock::now();
    r.stop();
    EXPECT_FALSE(r.running());
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));

    ArchiverRun missing;
    EXPECT_FALSE(missing.start(dir.path() / "no-such-archiver", {}));
    EXPECT_FALSE(missing.start("7z", {})) << "only an absolute path is started";
}
