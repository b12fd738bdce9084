// The data folder's restore record and lock against what other users of the
// folder can put there.
#include "qm/db/datafolder.h"

#include <gtest/gtest.h>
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

}  // namespace
