// The data folder's restore record and lock against what other users of the
// folder can put there.
#include "qm/db/datafolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "qm/test/lockfilename.h"
#include "qm/test/otherprocess.h"

namespace fs = std::filesystem;
using namespace qm;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    fs::path data;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qmfolder-XXXXXX").string();
        data = mkdtemp(tmpl.data());
    }
    void TearDown() override {
        db::releaseDataFolder();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
};

// Whatever stands at the record's name, a program that opens the folder
// neither hangs nor reads without end: it refuses with what is wrong and
// what to do, and the restore's abandoning of the record frees the folder.
TEST_F(DataFolderTest, ARestoreRecordThatIsNoSmallRegularFileStopsTheProgramsWithWhatToDo) {
    const fs::path record = data / db::kSwapRecordFile;
    const std::string what = "  Restore that backup again: the restore offers to finish the cut restore or to "
                             "abandon it.  Until then no program can use the data folder.";
    const std::string notRegular = ", not a regular file: no restore wrote it, and which tables a restore into the "
                                   "data folder may have replaced cannot be told." + what;
    const std::string whole = "quillmark restore 1\nmode exchange\nend\n";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string text;  // after "The restore record <path>"
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }, " is a FIFO" + notRegular},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", record); },
         " is a symbolic link" + notRegular},
        {"a link to a whole record",
         [&] {
             std::ofstream(data / "elsewhere") << whole;
             fs::create_symlink(data / "elsewhere", record);
         },
         " is a symbolic link" + notRegular},
        {"a link to nothing", [&] { fs::create_symlink(data / "nothing", record); }, " is a symbolic link" + notRegular},
        {"a folder", [&] { fs::create_directory(record); }, " is a folder" + notRegular},
        {"a record grown past its limit",
         [&] { std::ofstream(record) << whole << std::string(db::kSwapRecordLimit, '\n'); },
         " holds more than 65536 bytes, more than any restore writes: which tables a restore into the data folder "
         "may have replaced cannot be told." + what},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        EXPECT_TRUE(db::swapPending(data.string()));
        EXPECT_TRUE(db::swapRecordDamaged(data.string()));
        const db::Status st = db::openDataFolder(data.string());
        EXPECT_EQ(st.code, db::Err::BadFile);
        EXPECT_EQ(st.text, "The restore record " + fs::absolute(record).lexically_normal().string() + c.text);
        EXPECT_EQ(db::recoverSwap(data.string()).text, st.text) << "nor is it taken for a record to act on";
        // What the restore does once the user abandons the record.
        ASSERT_TRUE(db::openDataFolder(data.string(), db::DamagedRecord::Tolerate));
        db::releaseDataFolder();
        db::FolderLock alone;
        ASSERT_TRUE(alone.exclusive(data.string()));
        ASSERT_TRUE(db::abandonSwap(data.string()));
        alone.release();
        EXPECT_FALSE(fs::exists(fs::symlink_status(record)));
        EXPECT_TRUE(db::openDataFolder(data.string()));
        db::releaseDataFolder();
        fs::remove(data / "elsewhere");
    }
    // A whole record of the limit's size still counts.
    std::ofstream(record) << whole << std::string(db::kSwapRecordLimit - whole.size(), '\n');
    EXPECT_FALSE(db::swapRecordDamaged(data.string()));
    EXPECT_TRUE(db::openDataFolder(data.string()));
    EXPECT_FALSE(db::swapPending(data.string())) << "the record of nothing moved is finished";
}

using Process = qm::test::OtherProcess;
// The program these tests run in, as the system names a process of it.
constexpr const char* kThisProgram = "db_tests";

// A process that only reads `path` and locks it: flock() with `how`, or a
// read lock from byte `start` over `len` bytes (0: to the end and beyond).
std::function<bool()> reader(const fs::path& path, int how, off_t start = 0, off_t len = 1) {
    return [=] {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return false;
        struct flock l {};
        l.l_type = F_RDLCK;
        l.l_start = start;
        l.l_len = len;
        return how ? ::flock(fd, how | LOCK_NB) == 0 : ::fcntl(fd, F_OFD_SETLK, &l) == 0;
    };
}

// What a program says when a read lock at `place` keeps it from the lock
// file.
std::string heldByReader(const fs::path& lockFile, const std::string& place) {
    return "Another process holds a read lock on the lock file " + lockFile.string() + " (" + place +
           "), which no program of the system takes: a process that only reads the data folder keeps the programs "
           "from it.  End that process, then try again.";
}

// What anyone who can read the folder can lock (its directory, the lock
// file opened for reading) neither stops a program nor passes for a
// restore: a cut restore is put right under the folder's directory locked,
// and where such a lock stands in the way the program says what holds it.
TEST_F(DataFolderTest, AReaderOfTheFolderPassesForNoRestore) {
    const std::string folder = data.string();
    {
        db::FolderLock made;  // the lock file, as the first program makes it
        ASSERT_TRUE(made.shared(folder));
    }
    const fs::path lockFile = data / db::kFolderLockFile, record = data / db::kSwapRecordFile;
    const std::string atByte0 = heldByReader(lockFile, "byte 0"),
                      whole = heldByReader(lockFile, "byte 0 and every byte after it");
    const std::string asAWhole = "The lock file " + lockFile.string() +
                                 " is locked as a whole by another process: a program of an earlier release of the "
                                 "system, or a process that only reads the data folder.";
    struct Case {
        const char* name;
        std::function<bool()> hold;
        std::string cutRestore;  // what a program says of a cut restore ("": put right)
        std::string start;       // what a program says without one ("": it starts)
        std::string restore;     // what a restore says once the program is gone ("": it goes on)
    } cases[] = {
        {"the folder's directory locked shared", reader(data, LOCK_SH), "", "", ""},
        {"the folder's directory locked alone", reader(data, LOCK_EX), "", "", ""},
        {"the lock file's byte 0 locked for reading", reader(lockFile, 0), atByte0, "", atByte0},
        {"the whole lock file locked for reading", reader(lockFile, 0, 0, 0), whole, "", whole},
        {"the lock file locked shared as a whole", reader(lockFile, LOCK_SH), asAWhole, "", asAWhole},
        {"the marks file locked for reading", reader(data / db::kPresenceFile, 0, 0, 0), "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(record) << "quillmark restore 1\nmode exchange\nend\n";
        Process other(c.hold);
        ASSERT_TRUE(other.held());
        const db::Status cut = db::openDataFolder(folder);
        EXPECT_EQ(cut.text, c.cutRestore);
        EXPECT_EQ(fs::exists(record), !c.cutRestore.empty()) << "the record of nothing moved is finished";
        db::releaseDataFolder();
        fs::remove(record);
        const db::Status started = db::openDataFolder(folder);
        EXPECT_EQ(started.text, c.start);
        db::FolderLock restore;
        if (started) {
            EXPECT_FALSE(restore.exclusive(folder)) << "a restore is kept out while it runs";
        }
        db::releaseDataFolder();
        const db::Status restored = restore.exclusive(folder);
        EXPECT_EQ(restored.text, c.restore);
        restore.release();
    }
}

// The lock file and its marks file are made readable only by whoever may
// write them: a user who may only read the folder cannot open them, so
// cannot lock any of them.
TEST_F(DataFolderTest, TheLockFileIsReadableOnlyByItsWriters) {
    const std::string folder = data.string();
    const fs::path lockFile = data / db::kFolderLockFile, marks = data / db::kPresenceFile;
    // The folder opened by a program under the umask `mask`.
    auto openUnder = [&](mode_t mask) {
        const mode_t before = ::umask(mask);
        EXPECT_TRUE(db::openDataFolder(folder));
        ::umask(before);
    };
    auto startAgain = [&] {
        db::releaseDataFolder();
        fs::remove(lockFile);
        fs::remove(marks);
    };
    for (const mode_t mask : {mode_t(022), mode_t(002)}) {
        SCOPED_TRACE(mask);
        openUnder(mask);
        for (const fs::path& file : {lockFile, marks}) {
            struct stat sb {};
            ASSERT_EQ(::stat(file.c_str(), &sb), 0);
            EXPECT_EQ(sb.st_mode & 0777, mask == 022 ? 0600u : 0660u) << file;
        }
        startAgain();
    }
    // A lock file its writers share: the marks file made beside it takes its
    // mode and its group, whatever the umask of the program that makes it.
    {
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ::fchmod(fd, 0660);
        if (::geteuid() == 0) {
            ASSERT_EQ(::fchown(fd, uid_t(-1), 65534), 0);  // another group than this user's
        }
        ::close(fd);
        openUnder(077);
        struct stat lock {}, made {};
        ASSERT_EQ(::stat(lockFile.c_str(), &lock), 0);
        ASSERT_EQ(::stat(marks.c_str(), &made), 0);
        EXPECT_EQ(made.st_mode & 0777, 0660u);
        EXPECT_EQ(made.st_gid, lock.st_gid);
        startAgain();
    }
    // A lock file an earlier release made readable for all is set so by its owner.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::fchmod(fd, 0644);
    ::close(fd);
    ASSERT_TRUE(db::openDataFolder(folder));
    struct stat sb {};
    ASSERT_EQ(::stat(lockFile.c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
    if (::geteuid() == 0) {
        // Another user, who may read the folder itself.
        fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        Process stranger([&] { return ::setuid(65534) == 0 && reader(lockFile, 0, 0, 0)(); });
        EXPECT_FALSE(stranger.held()) << "it cannot open the lock file";
        EXPECT_TRUE(db::FolderLock().exclusive(folder).code == db::Err::Locked) << "only this program holds it";
    }
    db::releaseDataFolder();
}

// A program that starts while another process has the folder's directory
// locked still holds the directory: a lock file replaced meanwhile does not
// let a restore in under it.
TEST_F(DataFolderTest, AProgramThatStartsUnderALockedDirectoryStillKeepsARestoreOut) {
    const std::string folder = data.string();
    const fs::path lockFile = data / db::kFolderLockFile;
    for (const int how : {LOCK_EX, LOCK_SH}) {
        SCOPED_TRACE(how);
        Process locker(reader(data, how));
        ASSERT_TRUE(locker.held());
        ASSERT_TRUE(db::openDataFolder(folder));
        locker.kill();
        std::ofstream(data / "new.LCK");
        fs::rename(data / "new.LCK", lockFile);
        db::FolderLock restore;
        const db::Status st = restore.exclusive(folder);
        EXPECT_EQ(st.code, db::Err::AccessDenied);
        EXPECT_EQ(st.text, "A program of the system holds the data folder " + (data / "").string() +
                               " through a lock file QUILLMARK.LCK that was removed, replaced or renamed while it "
                               "ran.  Every user logs off and ends the programs of the system in the folder; then "
                               "start the restore again.");
        db::releaseDataFolder();
        EXPECT_TRUE(restore.exclusive(folder)) << "the program has ended";
    }
}

// A claim of a name holds exactly while its process runs: taken by nobody
// else meanwhile, free at once after a kill, and never passed for by a lock
// that a reader of the folder takes.
TEST_F(DataFolderTest, AClaimHoldsExactlyWhileItsProcessRuns) {
    const std::string folder = data.string();
    Process holder([&] {
        static db::FolderClaim claim;
        return claim.take(folder, "logon clerk").ok();
    });
    ASSERT_TRUE(holder.held());
    EXPECT_FALSE(db::claimFree(folder, "logon clerk"));
    EXPECT_TRUE(db::claimFree(folder, "logon Clerk")) << "another name";
    db::FolderClaim mine;
    EXPECT_EQ(mine.take(folder, "logon clerk").code, db::Err::Locked);
    holder.kill();
    EXPECT_TRUE(db::claimFree(folder, "logon clerk"));
    ASSERT_TRUE(mine.take(folder, "logon clerk"));
    EXPECT_FALSE(db::claimFree(folder, "logon clerk")) << "this program's own claim counts too";
    mine.release();

    Process stranger(reader(data / db::kFolderLockFile, 0, 0, 0));
    ASSERT_TRUE(stranger.held());
    EXPECT_TRUE(db::claimFree(folder, "logon clerk")) << "a read lock is no claim";
    const db::Status st = mine.take(folder, "logon clerk");
    EXPECT_EQ(st.code, db::Err::AccessDenied);
    EXPECT_EQ(st.text, heldByReader(data / db::kFolderLockFile, "byte 0 and every byte after it"));
}

// What a program says where the lock file at the name is not the one that
// the programs in the folder hold.
std::string lostLockFile(const fs::path& lockFile) {
    return "The lock file " + lockFile.string() +
           " is not the one that the programs of the system running in the data folder hold: it was removed, "
           "replaced or renamed while they ran.  Every user logs off and ends the programs of the system in the "
           "folder; then start the program again.";
}

// Another program holds the claim "logon clerk" through a lock file that is
// not at the name: that claim counts as held, and no claim is made.
void expectNoClaimThrough(const std::string& folder, const fs::path& lockFile) {
    EXPECT_FALSE(db::claimFree(folder, "logon clerk"));
    db::FolderClaim same, other;
    EXPECT_EQ(same.take(folder, "logon clerk").text, lostLockFile(lockFile));
    EXPECT_EQ(other.take(folder, "logon other").text, lostLockFile(lockFile));
}

// The same with the lock file back at its name: the claim is held, another
// is made.
void expectClaimsAsBefore(const std::string& folder) {
    EXPECT_FALSE(db::claimFree(folder, "logon clerk"));
    db::FolderClaim same, other;
    EXPECT_EQ(same.take(folder, "logon clerk").code, db::Err::Locked);
    EXPECT_TRUE(other.take(folder, "logon other"));
}

// However the lock file's name is taken from under a program that holds the
// folder and a claim (the file deleted, replaced by a copy, renamed away; a
// folder, a FIFO or a link put at its name, and removed), a program that
// starts stays out and says why, the claim counts as
// held, no other claim is made and no restore gets in. With the file back at
// its name, or once the program has ended, all goes on as before.
TEST_F(DataFolderTest, AProgramIsFoundWhateverBecameOfItsLockFilesName) {
    const std::string folder = data.string();
    const fs::path lockFile = data / db::kFolderLockFile, away = data / "away.LCK";
    for (const qm::test::LockFileNameCase& c : qm::test::lockFileNameCases(lockFile, away)) {
        SCOPED_TRACE(c.name);
        Process holder([&] {
            static db::FolderClaim claim;
            return db::openDataFolder(folder).ok() && claim.take(folder, "logon clerk").ok();
        });
        ASSERT_TRUE(holder.held());
        c.meddle();
        if (c.notRegular) {
            EXPECT_EQ(db::openDataFolder(folder).text,
                      "The lock file " + lockFile.string() + " is " + c.notRegular +
                          ", not a regular file: no program of the system made it.  Programs of the system run "
                          "in the data folder without their lock file: every user logs off and ends them; then "
                          "remove it and start the program again.");
            fs::remove(lockFile);  // too soon
        }
        const db::Status started = db::openDataFolder(folder);
        EXPECT_EQ(started.code, db::Err::FileNotFound);
        EXPECT_EQ(started.text, lostLockFile(lockFile));
        expectNoClaimThrough(folder, lockFile);
        EXPECT_FALSE(db::FolderLock().exclusive(folder)) << "a restore stays out";
        if (c.back) {
            fs::rename(away, lockFile);  // over what a program made meanwhile
            ASSERT_TRUE(db::openDataFolder(folder));
            expectClaimsAsBefore(folder);
            db::releaseDataFolder();
        }
        holder.kill();
        ASSERT_TRUE(db::openDataFolder(folder)) << "the program has ended";
        EXPECT_TRUE(db::claimFree(folder, "logon clerk"));
        db::releaseDataFolder();
        EXPECT_TRUE(db::FolderLock().exclusive(folder));
    }
}

// A program already in the folder when both its lock file and its marks file
// go (deleted, replaced by copies, renamed away) finds no mark of the
// program that holds a claim; it knows its own lock file by the descriptor
// it holds, so the claim counts as held and no claim is made until the
// files are back at their names.
TEST_F(DataFolderTest, AProgramThatRunsLooksForClaimsOnlyInTheLockFileItHolds) {
    const std::string folder = data.string();
    const fs::path lockFile = data / db::kFolderLockFile, marksFile = data / db::kPresenceFile;
    const auto lockCases = qm::test::lockFileNameCases(lockFile, data / "away.LCK");
    const auto marksCases = qm::test::lockFileNameCases(marksFile, data / "away.RUN");
    for (std::size_t i = 0; i < lockCases.size(); ++i) {
        const qm::test::LockFileNameCase& c = lockCases[i];
        if (c.notRegular) continue;  // anything else at the name stops a logon already
        SCOPED_TRACE(c.name);
        Process holder([&] {
            static db::FolderClaim claim;
            return db::openDataFolder(folder).ok() && claim.take(folder, "logon clerk").ok();
        });
        ASSERT_TRUE(holder.held());
        ASSERT_TRUE(db::openDataFolder(folder)) << "this program starts beside it";
        c.meddle();
        marksCases[i].meddle();
        const bool atName = fs::exists(lockFile);
        expectNoClaimThrough(folder, lockFile);
        EXPECT_EQ(fs::exists(lockFile), atName) << "no lock file is made at the name meanwhile";
        if (c.back) {
            fs::rename(data / "away.LCK", lockFile);
            fs::rename(data / "away.RUN", marksFile);
            expectClaimsAsBefore(folder);
        }
        db::releaseDataFolder();
        holder.kill();
    }
}

using qm::test::directoryPresenceLock;
using qm::test::heldWhereNoLockFileShows;

// A program that starts after the lock file and the marks file of a running
// program both went (deleted, replaced by copies, renamed away, hard-linked
// away) finds that program by the folder's directory only: no claim counts
// as free there, in it or in a program that starts after it, and the look
// says what holds the directory and what to do; a claim is still made. Once
// that program has ended, a claim counts as free again.
TEST_F(DataFolderTest, AProgramStartedAfterTheLockFilesWentCountsNoClaimFree) {
    const std::string folder = data.string();
    const auto lockCases = qm::test::lostLockFileCases(data / db::kFolderLockFile, data / "away.LCK");
    const auto marksCases = qm::test::lostLockFileCases(data / db::kPresenceFile, data / "away.RUN");
    for (std::size_t i = 0; i < lockCases.size(); ++i) {
        SCOPED_TRACE(lockCases[i].name);
        Process holder([&] {
            static db::FolderClaim claim;
            return db::openDataFolder(folder).ok() && claim.take(folder, "logon clerk").ok();
        });
        ASSERT_TRUE(holder.held());
        lockCases[i].meddle();
        marksCases[i].meddle();
        // The look names the program that holds the folder: this test's own
        // program, run again as the holder.
        EXPECT_NE(directoryPresenceLock(data), "") << "the holder holds no byte of the folder's directory";
        const std::string text = heldWhereNoLockFileShows(holder.pid(), kThisProgram);
        ASSERT_TRUE(db::openDataFolder(folder)) << "the program starts";
        for (const char* name : {"logon clerk", "logon other"}) {
            const db::Status st = db::findClaim(folder, name);
            EXPECT_EQ(st.code, db::Err::AccessDenied) << name;
            EXPECT_EQ(st.text, text) << name;
        }
        db::FolderClaim other;
        EXPECT_TRUE(other.take(folder, "logon other"));
        Process later([&] {
            return db::openDataFolder(folder).ok() && db::findClaim(folder, "logon clerk").text == text &&
                   db::findClaim(folder, "logon other").code == db::Err::Locked;
        });
        EXPECT_TRUE(later.held()) << "a program started after this one finds the same";
        holder.kill();
        EXPECT_TRUE(db::findClaim(folder, "logon clerk")) << "the program has ended";
        EXPECT_EQ(db::findClaim(folder, "logon other").code, db::Err::Locked);
        other.release();
        db::releaseDataFolder();
        later.kill();
        std::error_code ec;
        for (const char* name : {"away.LCK", "away.RUN"}) fs::remove(data / name, ec);
    }
}

// What a process that reads the folder locks in the folder's directory can
// only keep a claim from counting as free, never make one count as free: a
// read lock on a byte of the presence range, or over all of it, counts as a
// program the lock file does not show; one over the whole directory does not
// hide a program whose lock files went. A lock on byte 0 alone, which no
// program holds without its byte of the presence range, or a flock, counts
// for nothing.
TEST_F(DataFolderTest, WhatAReaderLocksInTheDirectoryCanOnlyKeepAClaimFromCountingFree) {
    const std::string folder = data.string();
    const off_t presence = off_t(1) << 32;
    const std::string pastPresence = "byte " + std::to_string(presence) + " and every byte after it";
    struct Case {
        const char* name;
        std::function<bool()> hold;
        bool lost;          // a program runs whose lock files were both deleted
        std::string place;  // where the look finds the folder held ("": it finds the claim free)
    } cases[] = {
        {"a read lock on one byte of the presence range", reader(data, 0, presence + 4711), false,
         "byte " + std::to_string(presence + 4711)},
        {"a read lock on the whole directory", reader(data, 0, 0, 0), false, "byte 0 and every byte after it"},
        {"a read lock from the presence range on", reader(data, 0, presence, 0), true, pastPresence},
        {"a read lock on byte 0", reader(data, 0), false, ""},
        {"a flock", reader(data, LOCK_SH), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Process> lost;
        if (c.lost) {
            lost.emplace([&] {
                static db::FolderClaim claim;
                return db::openDataFolder(folder).ok() && claim.take(folder, "logon clerk").ok();
            });
            ASSERT_TRUE(lost->held());
            fs::remove(data / db::kFolderLockFile);
            fs::remove(data / db::kPresenceFile);
        }
        Process other(c.hold);
        ASSERT_TRUE(other.held());
        ASSERT_TRUE(db::openDataFolder(folder));
        const db::Status st = db::findClaim(folder, "logon clerk");
        if (c.place.empty()) {
            EXPECT_TRUE(st) << st.text;
        } else {
            EXPECT_EQ(st.code, db::Err::AccessDenied);
            EXPECT_NE(directoryPresenceLock(data), "");
            // Named by the process that holds the lock: the reader, or the
            // program whose lock files went (the look may find either).
            if (!c.lost || st.text != heldWhereNoLockFileShows(lost->pid(), kThisProgram)) {
                EXPECT_EQ(st.text, heldWhereNoLockFileShows(other.pid(), kThisProgram));
            }
        }
        db::releaseDataFolder();
    }
}

// A process of another user, who may read the folder and nothing more,
// locks what it can open: the folder's directory. Neither a read lock (on a
// byte among those that programs' presence takes, or on every byte) nor a
// flock there keeps a program from starting or a user from logging on, and
// a lock file deleted under the running programs is still found; a restore
// that such a lock stands in the way of says what it found.
TEST_F(DataFolderTest, WhatAUserWhoOnlyReadsTheFolderLocksKeepsNobodyOut) {
    const std::optional<qm::test::Stranger> stranger = qm::test::stranger();
    if (!stranger) GTEST_SKIP() << "this process cannot start processes of another user (run the tests as root)";
    const std::string folder = data.string();
    const fs::path lockFile = data / db::kFolderLockFile;
    fs::permissions(data, fs::perms(0755));  // others may read the folder
    ASSERT_TRUE(db::openDataFolder(folder));  // the lock and marks files, as the first program makes them
    db::releaseDataFolder();
    enum Lock { Fcntl, Flock };
    struct Case {
        const char* name;
        Lock lock;
        off_t start, len;     // of a read lock (a process's own, so that the system names it)
        bool keepsRestoreOut;  // it covers byte 0, which every program holds
    } cases[] = {
        {"a read lock on one byte of the presence range", Fcntl, (off_t(1) << 32) + 4711, 1, false},
        {"a read lock on every byte", Fcntl, 0, 0, true},
        {"a flock held alone", Flock, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Process reader([&] {
            if (!stranger->become()) return false;
            // Nothing of the lock or marks file is open to it.
            for (const char* name : {db::kFolderLockFile, db::kPresenceFile})
                if (::open((data / name).c_str(), O_RDONLY) >= 0) return false;
            const int fd = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
            struct flock l {};
            l.l_type = F_RDLCK;
            l.l_start = c.start;
            l.l_len = c.len;
            return fd >= 0 && (c.lock == Flock ? ::flock(fd, LOCK_EX | LOCK_NB) : ::fcntl(fd, F_SETLK, &l)) == 0;
        });
        ASSERT_TRUE(reader.held());
        Process program([&] {
            static db::FolderClaim claim;
            return db::openDataFolder(folder).ok() && claim.take(folder, "logon clerk").ok();
        });
        ASSERT_TRUE(program.held()) << "a program starts and a user logs on";
        ASSERT_TRUE(db::openDataFolder(folder));
        db::FolderClaim same, other;
        EXPECT_TRUE(other.take(folder, "logon other"));
        EXPECT_EQ(same.take(folder, "logon clerk").code, db::Err::Locked) << "the user ID is in use";
        EXPECT_FALSE(db::claimFree(folder, "logon clerk"));
        other.release();
        db::releaseDataFolder();
        // The lock file deleted under the program: it is still found.
        fs::remove(lockFile);
        EXPECT_EQ(db::openDataFolder(folder).code, db::Err::FileNotFound);
        EXPECT_EQ(db::FolderLock().exclusive(folder).text.rfind("A program of the system holds the data folder", 0), 0u)
            << "a restore stays out";
        program.kill();
        const db::Status restore = db::FolderLock().exclusive(folder);
        EXPECT_EQ(restore.text, !c.keepsRestoreOut ? std::string()
                                                   : "Another process holds a read lock on the data folder's directory " +
                                                         (data / "").string() +
                                                         " (byte 0 and every byte after it, held by process " +
                                                         std::to_string(reader.pid()) +
                                                         "), as every program of the system in the folder does: a "
                                                         "process that reads the folder, or a program of the system "
                                                         "whose files QUILLMARK.LCK and QUILLMARK.RUN were both "
                                                         "removed or replaced while it ran.  End it, then start the "
                                                         "restore again.");
        reader.kill();
        EXPECT_TRUE(db::FolderLock().exclusive(folder));
    }
}

// A program knows when it has the folder to itself: no other hold exists.
TEST_F(DataFolderTest, AProgramKnowsWhetherAnotherProgramHoldsItsFolder) {
    const std::string folder = data.string();
    EXPECT_FALSE(db::dataFolderAlone()) << "holding no folder";
    ASSERT_TRUE(db::openDataFolder(folder));
    EXPECT_TRUE(db::dataFolderAlone());
    {
        db::FolderLock other;
        ASSERT_TRUE(other.shared(folder));
        EXPECT_FALSE(db::dataFolderAlone());
        EXPECT_FALSE(other.alone());
    }
    EXPECT_TRUE(db::dataFolderAlone()) << "the other program has ended";
    db::releaseDataFolder();
    EXPECT_FALSE(db::dataFolderAlone());
}

// Whatever stands at the lock file's name, or at its marks file's, opening
// the folder neither hangs nor follows it, and says what to do.
TEST_F(DataFolderTest, ALockFileThatIsNoRegularFileIsNamedNotWaitedOn) {
    for (const char* name : {db::kFolderLockFile, db::kPresenceFile}) {
        const fs::path file = data / name;
        struct Case {
            const char* kind;
            std::function<void()> make;
        } cases[] = {
            {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
            {"a symbolic link", [&] { fs::create_symlink("/dev/zero", file); }},
            {"a folder", [&] { fs::create_directory(file); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.kind);
            c.make();
            for (const bool exclusive : {false, true}) {
                db::FolderLock lock;
                const db::Status st = exclusive ? lock.exclusive(data.string()) : lock.shared(data.string());
                EXPECT_EQ(st.code, db::Err::BadFile);
                EXPECT_EQ(st.text, "The lock file " + file.string() + " is " + c.kind +
                                       ", not a regular file: no program of the system made it.  Remove it, then "
                                       "start the program again.");
            }
            fs::remove(file);
        }
    }
}

}  // namespace
