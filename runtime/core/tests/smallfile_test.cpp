// Whatever stands at the name of a small file, reading it neither waits nor
// grows without bound, and only a regular file is read.
#include "qm/smallfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

using namespace qm;

namespace {

class SmallFileTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qmsmall-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(SmallFileTest, OnlyARegularFileWithinTheLimitIsRead) {
    constexpr std::size_t kLimit = 64;
    const fs::path name = dir / "RECORD";
    auto write = [&](const fs::path& p, std::size_t bytes) { std::ofstream(p) << std::string(bytes, 'r'); };
    struct Case {
        const char* what;
        std::function<void()> make;  // what stands at `name`
        SmallFileText::Result result;
        FileKind kind;
        std::size_t bytes;  // of the text read
    } cases[] = {
        {"a regular file", [&] { write(name, 10); }, SmallFileText::Read, FileKind::Regular, 10},
        {"a regular file of the limit", [&] { write(name, kLimit); }, SmallFileText::Read, FileKind::Regular, kLimit},
        {"an empty regular file", [&] { write(name, 0); }, SmallFileText::Read, FileKind::Regular, 0},
        {"one byte over the limit", [&] { write(name, kLimit + 1); }, SmallFileText::TooLarge, FileKind::Regular, 0},
        {"nothing", [] {}, SmallFileText::Missing, FileKind::Missing, 0},
        {"a link to a regular file",
         [&] {
             write(dir / "target", 10);
             fs::create_symlink(dir / "target", name);
         },
         SmallFileText::NotRegular, FileKind::Link, 0},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", name); }, SmallFileText::NotRegular,
         FileKind::Link, 0},
        {"a link to nothing", [&] { fs::create_symlink(dir / "none", name); }, SmallFileText::NotRegular,
         FileKind::Link, 0},
        {"a FIFO nobody writes", [&] { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }, SmallFileText::NotRegular,
         FileKind::Fifo, 0},
        {"a folder", [&] { fs::create_directory(name); }, SmallFileText::NotRegular, FileKind::Folder, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(name);
        fs::remove(dir / "target");
        c.make();
        const SmallFileText got = readSmallFile(name.string(), kLimit);
        EXPECT_EQ(got.result, c.result);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.text, std::string(c.bytes, 'r'));
        EXPECT_EQ(fileKindAt(name.string()), c.kind);
    }
    // A device at the name itself is not opened.
    const SmallFileText device = readSmallFile("/dev/zero", kLimit);
    EXPECT_EQ(device.result, SmallFileText::NotRegular);
    EXPECT_EQ(device.kind, FileKind::Device);
}

// A file a user names is read or written only when it is a regular file or
// a link to one; anything else is refused at once with what stands there,
// and left as it was. A file to write may be missing: it is made. A link is
// read through, but a write replaces the link itself.
TEST_F(SmallFileTest, AFileAUserNamesIsReadAndWrittenOnlyWhenRegular) {
    const fs::path name = dir / "COUNT.CSV";
    const std::string at = name.string();
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string why;      // of reading; empty: read
        bool writes;          // written over, or made
    } cases[] = {
        {"a regular file", [&] { std::ofstream(name) << "old"; }, "", true},
        {"a link to a regular file", [&] { std::ofstream(dir / "target") << "old"; fs::create_symlink(dir / "target", name); }, "", true},
        {"nothing", [] {}, "The file " + at + " does not exist.", true},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }, "The file " + at + " is a FIFO, not a regular file.", false},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", name); },
         "The file " + at + " is a symbolic link to a device, not a regular file.", false},
        {"a link to a FIFO", [&] { ASSERT_EQ(::mkfifo((dir / "target").c_str(), 0600), 0); fs::create_symlink(dir / "target", name); },
         "The file " + at + " is a symbolic link to a FIFO, not a regular file.", false},
        {"a folder", [&] { fs::create_directory(name); }, "The file " + at + " is a folder, not a regular file.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(name);
        fs::remove(dir / "target");
        c.make();
        std::string why;
        const int fd = openNamedFile(at, why);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(fd >= 0, c.why.empty());
        if (fd >= 0) ::close(fd);
        EXPECT_EQ(notARegularFile(at, false), c.why);
        const std::string wrote = writeNamedFile(at, "new");
        EXPECT_EQ(wrote.empty(), c.writes) << wrote;
        if (c.writes) {
            std::string text;
            std::getline(std::ifstream(name), text);
            EXPECT_EQ(text, "new") << "the whole file is replaced";
            EXPECT_EQ(fileKindAt(at), FileKind::Regular) << "a link at the name is replaced, not written through";
            if (fs::exists(dir / "target")) {
                std::getline(std::ifstream(dir / "target"), text);
                EXPECT_EQ(text, "old") << "what a link pointed to is left alone";
            }
        } else {
            EXPECT_EQ(wrote, c.why);
        }
    }
    EXPECT_EQ(notARegularFile("/dev/null", true), "The file /dev/null is a device, not a regular file.");
}

}  // namespace
