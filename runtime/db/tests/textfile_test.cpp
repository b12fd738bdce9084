/*
 * Checks how TextFile splits real files into lines, cuts long ones, takes the QUICKSCAN option,
 * and refuses or locks files on open. The tests that need files write exact bytes into a TempDir.
 * The line tests then drain the file through readAll and compare the Read it returns with the
 * expected lines, cut flags and byte total. They do so with read-ahead on and off, because the
 * option may change how the file is read but not what next() delivers.
 */
#include "qm/db/textfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using qm::db::Err;
using qm::db::TextFile;

namespace {

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string, and it holds the real folder name afterwards.
        std::string tmpl = (fs::temp_directory_path() / "qm-text-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        // With an error_code, a failed removal is ignored instead of throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        const fs::path p = path_ / name;
        // Binary mode keeps CR and LF as given. The temporary stream is closed at the end of this
        // statement, so the bytes are in the file before a test opens it.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// lines[i] and cut[i] come from the same call of next(). bytes adds up what the calls returned,
// which counts line ends and skipped bytes too.
struct Read {
    std::vector<std::string> lines;
    std::vector<bool> cut;
    std::int64_t bytes = 0;
};

// Reads every line; checks that only the end of the file returns 0.
Read readAll(TextFile& f) {
    Read r;
    for (;;) {
        const std::size_t n = f.next();
        if (n == 0) break;
        // Copied into a string of its own, because the next call of next() overwrites the line
        // buffer.
        r.lines.emplace_back(f.line());
        r.cut.push_back(f.lastLineCut());
        r.bytes += static_cast<std::int64_t>(n);
    }
    // next() returns 0 for a read error as well as at the end; eof() together with a zero error
    // code tells the two apart.
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(f.errorCode(), 0) << f.errorText();
    EXPECT_EQ(f.next(), 0u);  // stays at the end
    return r;
}

}  // namespace

TEST(TextFile, LineEndsEmptyLinesAndLastLine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // With QUICKSCAN off a read takes 512 bytes, so 511 letters and a CR fill the first one
    // exactly. next() must then read again to see whether an LF follows. If it finds 'b' instead,
    // that byte has to stay for the next line.
    const Case cases[] = {
        {"lf", "a\nbb\nccc\n", {"a", "bb", "ccc"}},
        {"crlf", "a\r\nbb\r\n", {"a", "bb"}},
        {"mixed, no final line end", "a\r\nb\nc", {"a", "b", "c"}},
        {"empty lines", "\n\r\n\nx\n\n", {"", "", "", "x", ""}},
        {"empty file", "", {}},
        {"only a line end", "\r\n", {""}},
        {"cr alone ends a line", "a\rb\n", {"a", "b"}},
        {"cr-only line ends", "1\rA2\r\rB3", {"1", "A2", "", "B3"}},
        {"cr as last byte ends the line", "a\r", {"a"}},
        // The CR and the LF of one line end in two reads of the file.
        {"crlf across a read", std::string(511, 'a') + "\r\nb\n", {std::string(511, 'a'), "b"}},
        {"cr alone at the end of a read", std::string(511, 'a') + "\rb", {std::string(511, 'a'), "b"}},
        {"blanks and bytes kept", "  \n\t\xE9t\xC3\xA9 ,\"x\"\n", {"  ", "\t\xE9t\xC3\xA9 ,\"x\""}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.write("case.txt", c.bytes);
        for (const char* option : {"QUICKSCAN=off", "QUICKSCAN=on"}) {
            TextFile f;
            ASSERT_TRUE(f.open(path)) << f.errorText();
            ASSERT_TRUE(f.send(option));
            EXPECT_EQ(f.size(), static_cast<std::int64_t>(c.bytes.size()));
            const Read r = readAll(f);
            EXPECT_EQ(r.lines, c.lines) << c.name << " " << option;
            // Every line reports the bytes it took, line end included.
            EXPECT_EQ(r.bytes, f.size()) << c.name << " " << option;
        }
    }
}

TEST(TextFile, LongLinesAreCutAndTheRestSkipped) {
    const std::size_t max = TextFile::kMaxLine;
    const std::string exact(max, 'e');
    const std::string over(max + 1, 'o');
    std::string huge(70000, 'h');  // longer than a read-ahead block
    // The marks sit on both sides of the limit, so a cut that is one byte off changes the compared
    // text.
    huge[max - 1] = 'H';
    huge[max] = 'X';  // first byte that is cut off
    // The CR comes right after the last byte that fits: this line is full but not cut, and "z"
    // becomes a line of its own.
    const std::string crAfterMax = std::string(max, 'c') + "\rz";

    TempDir dir;
    const std::string path = dir.write(
        "long.txt", exact + "\r\n" + over + "\n" + "next\n" + huge + "\r\n" + crAfterMax + "\n" +
                        exact + "\r" /* last byte */);
    for (const char* option : {"QUICKSCAN=off", "QUICKSCAN=on"}) {
        TextFile f;
        ASSERT_TRUE(f.open(path)) << f.errorText();
        ASSERT_TRUE(f.send(option));
        const Read r = readAll(f);
        // Six line ends were written after the texts, but the CR inside crAfterMax ends a line
        // too, which makes seven. The CR as last byte of the file adds no empty line after it.
        ASSERT_EQ(r.lines.size(), 7u) << option;
        EXPECT_EQ(r.lines[0], exact);
        EXPECT_EQ(r.lines[1], over.substr(0, max));
        EXPECT_EQ(r.lines[2], "next");
        EXPECT_EQ(r.lines[3], huge.substr(0, max));
        EXPECT_EQ(r.lines[4], crAfterMax.substr(0, max)) << "the CR ends it";
        EXPECT_EQ(r.lines[5], "z");
        EXPECT_EQ(r.lines[6], exact);
        // Only lines longer than kMaxLine count as cut; those of exactly kMaxLine bytes do not.
        EXPECT_EQ(r.cut, (std::vector<bool>{false, true, false, true, false, false, false})) << option;
        // Skipped bytes are counted as well: the huge line reports 70000 bytes plus 2 for its CR
        // and LF.
        EXPECT_EQ(r.bytes, f.size());
    }
}

TEST(TextFile, QuickScanGivesTheSameLines) {
    // The fixed seed gives the same file on each run, so a failure can be repeated.
    std::mt19937 rng(20240611);
    std::string bytes;
    for (int i = 0; i < 400; ++i) {
        const int kind = static_cast<int>(rng() % 10);
        // About one line in ten is empty and one in ten has 15990 to 16019 bytes; the others have
        // 0 to 699.
        const std::size_t len = kind == 0 ? 0 : kind == 1 ? 15990 + rng() % 30 : rng() % 700;
        for (std::size_t j = 0; j < len; ++j) bytes += static_cast<char>('a' + rng() % 26);
        bytes += (rng() % 2) ? "\r\n" : "\n";
    }
    bytes += "tail without line end";
    TempDir dir;
    const std::string path = dir.write("many.txt", bytes);

    TextFile plain;
    ASSERT_TRUE(plain.open(path));
    const Read slow = readAll(plain);
    // 400 lines with a line end, plus the tail.
    ASSERT_EQ(slow.lines.size(), 401u);
    EXPECT_EQ(slow.lines.back(), "tail without line end");

    TextFile quick;
    ASSERT_TRUE(quick.open(path));
    ASSERT_TRUE(quick.send("QUICKSCAN=on"));
    const Read fast = readAll(quick);
    EXPECT_EQ(fast.lines, slow.lines);
    EXPECT_EQ(fast.cut, slow.cut);

    // Rewind and switch the option every few lines: still the same lines.
    quick.rewind();
    EXPECT_FALSE(quick.eof());
    std::vector<std::string> mixed;
    for (std::size_t i = 0; quick.next() > 0; ++i) {
        mixed.emplace_back(quick.line());
        if (i % 7 == 3) {
            ASSERT_TRUE(quick.send(quick.quickScan() ? "QUICKSCAN=off" : "QUICKSCAN=on"));
        }
    }
    EXPECT_EQ(mixed, slow.lines);
}

TEST(TextFile, Options) {
    TextFile f;
    EXPECT_FALSE(f.quickScan());
    EXPECT_TRUE(f.send("QUICKSCAN=on"));
    EXPECT_TRUE(f.quickScan());
    // Blanks around the name and the value are ignored, and so is case.
    EXPECT_TRUE(f.send(" quickscan = OFF "));
    EXPECT_FALSE(f.quickScan());
    for (const char* bad : {"QUICKSCAN=maybe", "QUICKSCAN", "RECOVER=10", ""})
        EXPECT_FALSE(f.send(bad)) << bad;
    // A refused option leaves the setting as it was.
    EXPECT_FALSE(f.quickScan());
}

TEST(TextFile, OpenErrors) {
    TempDir dir;
    TextFile f;
    EXPECT_FALSE(f.open((dir.path() / "missing.csv").string()));
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.errorCode(), static_cast<int>(Err::FileNotFound));
    EXPECT_EQ(f.errorText(), "File Not Found");
    EXPECT_EQ(f.size(), 0);
    EXPECT_EQ(f.next(), 0u);
    // next() on a closed file replaces the error left by open(), so that one has to be checked
    // first.
    EXPECT_EQ(f.errorCode(), static_cast<int>(Err::NotOpen));

    // Anything but a regular file is refused by name at once: a FIFO is not
    // waited on, a device (or a link to one) not read.
    const fs::path pipe = dir.path() / "pipe.csv", zero = dir.path() / "zero.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", zero);
    const struct {
        std::string path, text;
    } refused[] = {
        {dir.path().string(), "The file " + dir.path().string() + " is a folder, not a regular file."},
        {pipe.string(), "The file " + pipe.string() + " is a FIFO, not a regular file."},
        {zero.string(), "The file " + zero.string() + " is a symbolic link to a device, not a regular file."},
        {"/dev/zero", "The file /dev/zero is a device, not a regular file."},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(f.open(r.path)) << r.path;
        EXPECT_FALSE(f.isOpen());
        EXPECT_EQ(f.errorCode(), static_cast<int>(Err::AccessDenied));
        EXPECT_EQ(f.errorText(), r.text);
    }

    if (::geteuid() != 0) {  // permissions do not bind root
        const std::string secret = dir.write("secret.csv", "x\n");
        fs::permissions(secret, fs::perms::none);
        EXPECT_FALSE(f.open(secret));
        EXPECT_EQ(f.errorCode(), static_cast<int>(Err::AccessDenied));
    }

    // A good open clears the error.
    ASSERT_TRUE(f.open(dir.write("ok.csv", "x\n")));
    EXPECT_EQ(f.errorCode(), 0);
    // Two bytes were taken, 'x' and the LF, though line() shows only the first.
    EXPECT_EQ(f.next(), 2u);
    EXPECT_EQ(f.line(), "x");
}

TEST(TextFile, OpenDeniesWritersThatLock) {
    TempDir dir;
    const std::string path = dir.write("scan.csv", "1,2\n");

    TextFile f;
    ASSERT_TRUE(f.open(path));
    // flock locks belong to the open file description, so this second open conflicts with the
    // TextFile even within one process.
    int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // Without LOCK_NB the call would wait for a lock that this same thread holds, and the test
    // would hang.
    EXPECT_NE(::flock(writer, LOCK_EX | LOCK_NB), 0);  // refused while open here
    TextFile reader2;
    EXPECT_TRUE(reader2.open(path));                   // other readers are fine
    reader2.close();
    f.close();
    // Both readers must be closed by now, since a shared lock left by either would still refuse
    // this one.
    EXPECT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);  // free after close

    // A file being written under an exclusive lock cannot be opened.
    EXPECT_FALSE(f.open(path));
    // open() asks for its shared lock without waiting, so the writer's lock shows up as Locked at
    // once.
    EXPECT_EQ(f.errorCode(), static_cast<int>(Err::Locked));
    ::close(writer);
    EXPECT_TRUE(f.open(path));
}
