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

// What anyone who can read the folder can lock (its directory, and the lock
// file opened for reading) does not stop a program: only a hold through a
// descriptor open for writing says that a restore is under way. Such locks
// do keep a restore out.
TEST_F(DataFolderTest, AReaderOfTheFolderCannotStopTheProgramsOnlyKeepARestoreOut) {
    const std::string folder = data.string();
    {
        db::FolderLock made;  // the lock file, as the first program makes it
        ASSERT_TRUE(made.shared(folder));
    }
    const fs::path lockFile = data / db::kFolderLockFile;
    struct Reader {
        const char* name;
        fs::path path;
        int how;  // flock() or fcntl(F_OFD_SETLK) with a read lock
    } readers[] = {
        {"the folder's directory locked alone", data, LOCK_EX},
        {"the lock file locked alone as a whole", lockFile, LOCK_EX},
        {"the lock file's held byte locked for reading", lockFile, 0},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        const int fd = ::open(r.path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        struct flock l {};
        l.l_type = F_RDLCK;
        l.l_len = 1;
        ASSERT_EQ(r.how ? ::flock(fd, r.how | LOCK_NB) : ::fcntl(fd, F_OFD_SETLK, &l), 0);
        EXPECT_TRUE(db::openDataFolder(folder)) << "the program starts";
        db::FolderLock restore;
        EXPECT_EQ(restore.exclusive(folder).code, db::Err::Locked) << "a restore is kept out while the program runs";
        db::releaseDataFolder();
        EXPECT_EQ(restore.exclusive(folder).code, db::Err::Locked) << "and while the reader holds its lock";
        ::close(fd);
        EXPECT_TRUE(restore.exclusive(folder)) << "the reader's lock gone";
        EXPECT_EQ(db::openDataFolder(folder).text, db::kRestoreUnderWay);
    }

    // Who cannot open the lock file for writing cannot hold the folder alone.
    if (::geteuid() != 0) {
        fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read);
        db::FolderLock restore;
        const db::Status st = restore.exclusive(folder);
        EXPECT_EQ(st.code, db::Err::Io);
        EXPECT_EQ(st.text, "cannot open the lock file " + lockFile.string() + ": Permission denied");
        EXPECT_TRUE(db::openDataFolder(folder));
        db::releaseDataFolder();
        fs::permissions(lockFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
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

// Whatever stands at the lock file's name, opening the folder neither hangs
// nor follows it, and says what to do.
TEST_F(DataFolderTest, ALockFileThatIsNoRegularFileIsNamedNotWaitedOn) {
    const fs::path lockFile = data / db::kFolderLockFile;
    struct Case {
        const char* kind;
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0600), 0); }},
        {"a symbolic link", [&] { fs::create_symlink("/dev/zero", lockFile); }},
        {"a folder", [&] { fs::create_directory(lockFile); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.make();
        for (const bool exclusive : {false, true}) {
            db::FolderLock lock;
            const db::Status st = exclusive ? lock.exclusive(data.string()) : lock.shared(data.string());
            EXPECT_EQ(st.code, db::Err::BadFile);
            EXPECT_EQ(st.text, "The lock file " + lockFile.string() + " is " + c.kind +
                                   ", not a regular file: no program of the system made it.  Remove it, then "
                                   "start the program again.");
        }
        fs::remove(lockFile);
    }
}

}  // namespace
