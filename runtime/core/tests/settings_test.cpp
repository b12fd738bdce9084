/*
 * Exercises the settings file class against real files: what it writes, what it keeps of a file
 * edited by hand, which names and values it refuses, and what happens when loading or saving
 * fails. Each test that touches the disk works in its own temporary folder, removed when the test
 * ends. The usual path is to write a file, construct an IniFile from it, change values, save, and
 * compare the bytes or load them into a second object. Some tests change state of the whole
 * process (umask, file-size limit, signal handling) and put it back before asserting on the save,
 * because a failed ASSERT leaves the function at once.
 */
#include "qm/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Owns a fresh folder for the length of one test. Declare it before anything that uses its path,
// so that it is destroyed last.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "qm-ini-XXXXXX").string();
        // mkdtemp replaces the six X's inside the string itself, so it needs the writable buffer
        // from data(), and `tmpl` holds the real name only after the call.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    // Gives the owner full rights again before removing, since a test may have made the folder
    // read-only and its entries could then not be deleted. The error_code overloads keep a failed
    // cleanup from throwing out of a destructor.
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Returns the bytes unchanged, so a stray "\r" would show in a comparison. A file that cannot be
// opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates or truncates the file. The stream closes on return, so the contents are there before the
// next line of a test loads them.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Counts the entries of a folder; used to notice a temporary file left beside the settings file.
std::size_t fileCount(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

TEST(IniFile, RoundTripWithSectionsPerProcedureAndCaseInsensitiveNames) {
    TempDir dir;
    const fs::path file = dir.path() / "tarnwick.INI";
    {
        // A file that does not exist yet is no error: the object starts empty and the first save
        // creates it.
        qm::IniFile ini(file);
        EXPECT_TRUE(ini.lastError().empty());
        EXPECT_FALSE(ini.hasSection("Main"));
        ini.setInt("Main", "XPos", 120);
        ini.setInt("Main", "YPos", -4);
        ini.setString("Main", "Maximize", "No");
        ini.setInt("ViewForex", "XPos", 7);
        ini.setString("ViewForex", "Padded", "  two blanks  ");
        ini.setString("ViewForex", "Quoted", "\"in quotes\"");
        ini.setString("ViewForex", "Empty", "");
        ini.setString("ViewForex", "Path", "C:\\data\\x.jpg; rm -rf /");
        // Same section and key in other letter case: changes the existing entry.
        ini.setInt("MAIN", "xpos", 121);
        // The flag is set by a change and cleared only by a save that works.
        EXPECT_TRUE(ini.modified());
        ASSERT_TRUE(ini.save()) << ini.lastError();
        EXPECT_FALSE(ini.modified());
    }
    // Sections and keys appear in the order they were first set, and MAIN/xpos has changed XPos
    // without altering its spelling. A value with outer blanks is put in quotes, and one that
    // already has quotes gets a second pair, so that reading can take off one pair and return the
    // original. The ";" inside the path starts no comment.
    EXPECT_EQ(readFile(file),
              "[Main]\n"
              "XPos=121\n"
              "YPos=-4\n"
              "Maximize=No\n"
              "\n"
              "[ViewForex]\n"
              "XPos=7\n"
              "Padded=\"  two blanks  \"\n"
              "Quoted=\"\"in quotes\"\"\n"
              "Empty=\n"
              "Path=C:\\data\\x.jpg; rm -rf /\n");

    // A second object reads the file from disk, so these checks do not see values left in memory.
    qm::IniFile again(file);
    EXPECT_EQ(again.getInt("main", "XPOS", 0), 121);
    EXPECT_EQ(again.getInt("Main", "YPos", 0), -4);
    EXPECT_EQ(again.getString("mAiN", "maximize"), "No");
    EXPECT_EQ(again.getInt("viewforex", "xpos", 0), 7);
    EXPECT_EQ(again.getString("ViewForex", "Padded"), "  two blanks  ");
    EXPECT_EQ(again.getString("ViewForex", "Quoted"), "\"in quotes\"");
    EXPECT_TRUE(again.has("ViewForex", "Empty"));
    // An empty value counts as present, so the default is not used. has() tells it apart from a
    // missing key, whose result is the default.
    EXPECT_EQ(again.getString("ViewForex", "Empty", "dflt"), "");
    EXPECT_EQ(again.getString("ViewForex", "Path"), "C:\\data\\x.jpg; rm -rf /");
    // Missing section, missing key: the defaults.
    EXPECT_EQ(again.getString("UpdAsset", "XPos", "none"), "none");
    EXPECT_EQ(again.getInt("Main", "Width", 640), 640);
    EXPECT_FALSE(again.has("Main", "Width"));
}

TEST(IniFile, KeepsCommentsAndUnknownLinesWhenChanged) {
    TempDir dir;
    const fs::path file = dir.path() / "pelmora.INI";
    // The input has CRLF line ends and the saved file has LF. Unchanged lines are otherwise
    // written back as they were, even those that are neither entry, comment nor section.
    writeFile(file,
              "; written by hand\r\n"
              "stray line before any section\r\n"
              "[Main]\r\n"
              "  XPos = 10  \r\n"
              "# a comment inside\r\n"
              "garbage without equals\r\n"
              "YPos=20\r\n"
              "\r\n"
              "; trailing comment of Main\r\n"
              "[Other]\r\n"
              "Keep=me\r\n");
    qm::IniFile ini(file);
    EXPECT_EQ(ini.getInt("Main", "XPos", 0), 10);
    // The line is kept up to and including the "=", and all behind it is replaced: "  XPos = 10  "
    // becomes "  XPos =11".
    ini.setInt("main", "xpos", 11);     // changed in place, key spelling kept
    ini.setInt("Main", "Width", 300);   // added after the section's last entry
    ini.setString("New", "A", "b");     // new section at the end
    // Width was added directly behind YPos, the last entry at that time, so with YPos gone it
    // stands in its place, ahead of the blank line and the trailing comment.
    EXPECT_TRUE(ini.deleteKey("MAIN", "ypos"));
    ASSERT_TRUE(ini.save()) << ini.lastError();
    EXPECT_EQ(readFile(file),
              "; written by hand\n"
              "stray line before any section\n"
              "[Main]\n"
              "  XPos =11\n"
              "# a comment inside\n"
              "garbage without equals\n"
              "Width=300\n"
              "\n"
              "; trailing comment of Main\n"
              "[Other]\n"
              "Keep=me\n"
              "\n"
              "[New]\n"
              "A=b\n");
}

TEST(IniFile, DeleteKeyAndSectionRemoveEveryOccurrence) {
    TempDir dir;
    const fs::path file = dir.path() / "x.INI";
    // Main occurs twice in different letter case, with A in both and C only in the second.
    writeFile(file,
              "[Main]\nA=1\nB=2\n"
              "[Other]\nA=9\n"
              "[MAIN]\nA=3\nC=4\n");
    qm::IniFile ini(file);
    // The first occurrence answers; sections of the same name are searched in order.
    EXPECT_EQ(ini.getInt("main", "a", 0), 1);
    EXPECT_EQ(ini.getInt("main", "c", 0), 4);

    EXPECT_TRUE(ini.deleteKey("Main", "A"));
    // Had only the first A been deleted, the 3 in [MAIN] would now answer in its place.
    EXPECT_FALSE(ini.has("Main", "A"));
    EXPECT_EQ(ini.getInt("Other", "A", 0), 9);
    // Deleting reports whether anything was removed; a missing key or section gives false.
    EXPECT_FALSE(ini.deleteKey("Main", "A"));
    EXPECT_FALSE(ini.deleteKey("Nowhere", "A"));

    // Both Main sections go in one call, and Other keeps its own A.
    EXPECT_TRUE(ini.deleteSection("main"));
    EXPECT_FALSE(ini.hasSection("Main"));
    EXPECT_FALSE(ini.has("Main", "C"));
    EXPECT_FALSE(ini.deleteSection("Main"));
    ASSERT_TRUE(ini.save()) << ini.lastError();
    EXPECT_EQ(readFile(file), "[Other]\nA=9\n");
}

TEST(IniFile, IntegerValues) {
    TempDir dir;
    const fs::path file = dir.path() / "x.INI";
    // The whole value must be a number, apart from blanks around it: "12abc" gives the default,
    // not 12. One sign is allowed, so "+-3" fails. The 20-digit value exceeds 64 bits and gives
    // the default instead of wrapping, while the smallest 64-bit number is still read.
    writeFile(file,
              "[S]\nplain=12\nneg=-7\nplus=+5\nspaced=  42  \nword=abc\nsuffix=12abc\n"
              "empty=\nhuge=99999999999999999999\nsigns=+-3\nbig=-9223372036854775808\n");
    qm::IniFile ini(file);
    struct Case {
        const char* key;
        long long expected;
    };
    const Case cases[] = {
        {"plain", 12}, {"neg", -7},   {"plus", 5},    {"spaced", 42},
        {"word", -1},  {"suffix", -1}, {"empty", -1}, {"huge", -1},
        {"signs", -1}, {"big", INT64_MIN}, {"missing", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ini.getInt("S", c.key, -1), c.expected) << c.key;
}

TEST(IniFile, RejectsNamesAndValuesThatWouldBreakTheFile) {
    qm::IniFile ini;
    struct Case {
        const char* section;
        const char* key;
        std::string value;
    };
    // Each of these could not be read back as it was set. A key "K=1" would come back as K, ";K"
    // as a comment and "[K" as a section line, and a line break in a value would add an entry X=1
    // of its own. The last row gives its length, 5, because a plain C string would end at the nul.
    const Case cases[] = {
        {"", "K", "v"},          {"A]B", "K", "v"},       {"A\nB", "K", "v"},
        {" Lead", "K", "v"},     {"S", "", "v"},          {"S", "K=1", "v"},
        {"S", ";K", "v"},        {"S", "[K", "v"},        {"S", "K\r", "v"},
        {"S", "K", "line\nX=1"}, {"S", "K", "cr\rx"},     {"S", "K", std::string("nul\0x", 5)},
    };
    for (const Case& c : cases)
        EXPECT_THROW(ini.setString(c.section, c.key, c.value), std::invalid_argument)
            << c.section << "/" << c.key;
    // The check comes before any change, so a refused call leaves the object unmodified.
    EXPECT_FALSE(ini.modified());
}

TEST(IniFile, ProgramFileLiesInTheCurrentFolder) {
    EXPECT_EQ(qm::IniFile::programFile("tarnwick"), fs::current_path() / "tarnwick.INI");
}

// A failed save must leave the old file exactly as it was and no temporary file behind.
TEST(IniFile, FailedSaveInReadOnlyFolderKeepsOldFile) {
    // Root may write into a folder whatever its mode, so the save would succeed and the test would
    // prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    const fs::path file = dir.path() / "x.INI";
    const std::string old = "[Main]\nXPos=1\n";
    writeFile(file, old);
    qm::IniFile ini(file);
    ini.setInt("Main", "XPos", 2);
    // Takes the write right from the folder only; the file itself stays writable. Saving needs to
    // create a file beside the old one, so it fails here, where writing straight into x.INI would
    // have worked.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(ini.save());
    EXPECT_FALSE(ini.lastError().empty());
    // The rights come back before the folder is examined and, later, removed.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(fileCount(dir.path()), 1u);
    // The change is still pending after the failure, so a later save can write it.
    EXPECT_TRUE(ini.modified());
}

// The write stops part way (as when the disk fills up): the file-size limit cuts it.
TEST(IniFile, SaveThatFailsPartWayKeepsOldFile) {
    TempDir dir;
    const fs::path file = dir.path() / "x.INI";
    const std::string old = "[Main]\nXPos=1\n";
    writeFile(file, old);
    qm::IniFile ini(file);
    // The 200 sections make the text several thousand bytes long, far beyond the limit of 256 set
    // below, so the write is cut in the middle.
    for (int i = 0; i < 200; ++i) ini.setInt("Section" + std::to_string(i), "Value", i);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when the limit is passed. Ignored, it lets the write
    // return an error that save() can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise it again
    // without special rights.
    rlimit small = saved;
    small.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept until the limit and the signal handler are restored, as the checks that
    // follow read and write files themselves.
    const bool ok = ini.save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_NE(ini.lastError().find("write"), std::string::npos) << ini.lastError();
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(fileCount(dir.path()), 1u);

    // Once writing works again the same contents are saved in full.
    ASSERT_TRUE(ini.save()) << ini.lastError();
    qm::IniFile again(file);
    EXPECT_EQ(again.getInt("Section199", "Value", -1), 199);
    EXPECT_EQ(again.getInt("Main", "XPos", -1), 1);
}

TEST(IniFile, SaveKeepsPermissionsOfTheOldFile) {
    TempDir dir;
    const fs::path file = dir.path() / "x.INI";
    writeFile(file, "[Main]\nXPos=1\n");
    // Mode 0640 differs from what a new file gets under a common umask such as 022, so a save that
    // simply put a new file in place would be noticed.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    qm::IniFile ini(file);
    ini.setInt("Main", "XPos", 2);
    ASSERT_TRUE(ini.save()) << ini.lastError();
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A settings file lies in the data folder beside the tables and gets their
// mode: a new one grants others nothing whatever the umask, and one that an
// earlier release made readable for all loses that as soon as it is read,
// whether or not a value changes and it is saved. What a link at the name
// leads to keeps its mode; the installation settings file, which the
// programs only read, keeps its mode too.
TEST(IniFile, ASettingsFileGrantsOthersNothing) {
    TempDir dir;
    const fs::path file = dir.path() / "tarnwick.INI", target = dir.path() / "elsewhere.INI";
    using Others = qm::IniFile::OthersAccess;
    enum class At { Nothing, File, Link };  // what stands at the name before
    // New files start from 0640 at most, less what the umask takes: 022 and 002 both give 0640,
    // 077 gives 0600. For an existing file only the bits for others go and the rest stay, so 0666
    // becomes 0660 and 0604 becomes 0600.
    struct Case {
        mode_t umask;
        At at;
        fs::perms before;
        bool save;  // a value changes and the file is saved
        Others others;
        fs::perms after;  // of the file, or of what the link leads to
    } cases[] = {
        {022, At::Nothing, {}, true, Others::Remove, fs::perms(0640)},
        {002, At::Nothing, {}, true, Others::Remove, fs::perms(0640)},
        {077, At::Nothing, {}, true, Others::Remove, fs::perms(0600)},
        {022, At::File, fs::perms(0644), true, Others::Remove, fs::perms(0640)},
        {022, At::File, fs::perms(0666), true, Others::Remove, fs::perms(0660)},
        {022, At::File, fs::perms(0600), true, Others::Remove, fs::perms(0600)},
        {022, At::File, fs::perms(0644), false, Others::Remove, fs::perms(0640)},
        {022, At::File, fs::perms(0666), false, Others::Remove, fs::perms(0660)},
        {022, At::File, fs::perms(0604), false, Others::Remove, fs::perms(0600)},
        {022, At::File, fs::perms(0640), false, Others::Remove, fs::perms(0640)},
        {022, At::Link, fs::perms(0644), false, Others::Remove, fs::perms(0644)},
        {022, At::File, fs::perms(0644), false, Others::Leave, fs::perms(0644)},
    };
    for (const Case& c : cases) {
        // The numbers in the trace are decimal: umask 022 appears as 18 and mode 0644 as 420.
        SCOPED_TRACE(std::to_string(c.umask) + " " + std::to_string(unsigned(c.before)) + (c.save ? " saved" : " read") +
                     (c.at == At::Link ? " through a link" : "") + (c.others == Others::Leave ? " left" : ""));
        // Removing the name takes away a link itself, not what it leads to, so the target needs a
        // removal of its own.
        fs::remove(file);
        fs::remove(target);
        if (c.at != At::Nothing) {
            const fs::path real = c.at == At::Link ? target : file;
            writeFile(real, "[Main]\nXPos=1\n");
            // The mode is set explicitly after writing, so it does not depend on the umask in
            // force when the file was created.
            fs::permissions(real, c.before);
            if (c.at == At::Link) fs::create_symlink(target, file);
        }
        // The umask belongs to the whole process. It is changed only around loading and saving,
        // and the result of the save waits in `saved` until the old one is back.
        const mode_t old = ::umask(c.umask);
        qm::IniFile ini(file, c.others);
        EXPECT_EQ(ini.getInt("Main", "XPos", 0), c.at == At::Nothing ? 0 : 1);
        bool saved = true;
        if (c.save) {
            ini.setInt("Main", "XPos", 2);
            saved = ini.save();
        }
        ::umask(old);
        ASSERT_TRUE(saved) << ini.lastError();
        // status() follows a link, so in the row with a link this is the target's mode, which must
        // not have changed.
        EXPECT_EQ(fs::status(file).permissions(), c.after);
    }
}

// Whatever stands at a settings file's name, loading neither waits nor reads
// without end; a file that failed to load is not overwritten. A link to a
// regular file is still read.
TEST(IniFile, OnlyARegularFileWithinItsLimitIsLoaded) {
    TempDir dir;
    const fs::path file = dir.path() / "x.INI", target = dir.path() / "target.INI";
    writeFile(target, "[Main]\nXPos=7\n");
    struct Case {
        const char* name;
        // Puts the thing under test at the settings file's name. It returns void, as ASSERT_EQ
        // requires; a failure there leaves only the lambda.
        std::function<void()> make;
        std::string error;  // "" when it loads
    } cases[] = {
        {"a link to a regular file", [&] { fs::create_symlink(target, file); }, ""},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "cannot read settings file: it is no regular file"},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); },
         "cannot read settings file: it is no regular file"},
        {"a folder", [&] { fs::create_directory(file); }, "cannot read settings file: it is no regular file"},
        {"a file over the limit", [&] { writeFile(file, "[Main]\n" + std::string(qm::kMaxSettingsBytes, ';')); },
         "cannot read settings file: it holds more than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the previous row made. A link is removed without following it, so
        // target.INI survives for the whole test.
        fs::remove_all(file);
        c.make();
        // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so the
        // constructor has to look at the kind of file before it reads. The oversized file passes
        // the limit by just the seven bytes of its "[Main]" line.
        qm::IniFile ini(file);
        EXPECT_EQ(ini.lastError(), c.error);
        EXPECT_EQ(ini.getInt("Main", "XPos", 0), c.error.empty() ? 7 : 0);
        // symlink_status() looks at the link itself, so a save that replaced the link to the
        // device with a regular file would be noticed.
        const fs::file_type before = fs::symlink_status(file).type();
        ini.setInt("Main", "XPos", 8);
        // After a failed load the object holds none of the file's contents, so saving is refused
        // even though a value was set; otherwise the new text would replace what could not be
        // read.
        EXPECT_EQ(ini.save(), c.error.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(fs::symlink_status(file).type(), before) << "what stands at the name stays";
        }
    }
}
