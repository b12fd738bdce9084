// What an installation gives the logon: the default logon settings, the
// master level and account, and the installation tool that sets them up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "framefixture.h"
#include "qm/frame/install.h"
#include "qm/frame/logon.h"
#include "qm/frame/rights.h"
#include "qm/settings.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;

namespace {

// Returns the nine permission bits only, without the file type, so the result compares directly
// with a value such as 0600. A file that cannot be examined gives -1, which no mode equals.
int modeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

void writeFile(const std::filesystem::path& p, const std::string& text, mode_t mode) {
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // file before the mode changes. The mode is set explicitly because a new file's own mode
    // depends on the umask, and an existing file keeps the one it had.
    std::ofstream(p) << text;
    ::chmod(p.c_str(), mode);
}

// A file that cannot be opened gives an empty text, so a search in it fails as if the words were
// missing.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Points the installation settings at a file of the test's own while it lives.
struct InstallSettings {
    // The order matters: members are initialised as declared, and file is built from dir.
    std::filesystem::path dir, file;
    // The value before the test, and apart from it whether there was one at all: a variable that
    // was set but empty must come back empty, not be removed.
    std::string oldXdg;
    bool hadXdg = false;
    // Makes the folder but not the file; a test writes that itself. The old value is copied before
    // setenv, which may invalidate the pointer getenv returned.
    explicit InstallSettings(const std::filesystem::path& base) : dir(base / "config"), file(dir / "quillmark/install.ini") {
        std::filesystem::create_directories(file.parent_path());
        if (const char* x = std::getenv("XDG_CONFIG_HOME")) oldXdg = x, hadXdg = true;
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    // The environment goes back first, so that the reload reads the usual place again and not the
    // test's folder. The owner password is set last, to the value the fixture gives, so that
    // whatever the reload found does not remain in force.
    ~InstallSettings() {
        if (hadXdg)
            ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        db::loadInstallSettings();
        db::setOwnerPassword("abcdefgh");
    }
};

class InstallTest : public FrameTest {};

// What a shell command prints; `status` its wait status.
std::string run(const std::string& command, int& status) {
    // If the command cannot be started, status is left as it was. Callers set it to -1 beforehand,
    // so that this does not pass for success.
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return {};
    std::string printed;
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) printed += buf;
    // Waits for the command to end. The value is a wait status, not an exit code: 0 is success,
    // but other values need WIFEXITED and WEXITSTATUS.
    status = ::pclose(out);
    return printed;
}

}  // namespace

// Starts with a file others may read (0644) and without a logon section. The missing keys are
// added, the owner password already there is kept, and the mode becomes 0600.
TEST_F(InstallTest, DefaultLogonSettingsAreAddedWhenMissingAndTheFileIsOwnerOnly) {
    const auto file = dir.path() / "install.ini";
    writeFile(file, "[Security]\nOwnerPassword=abcdefgh\n", 0644);
    std::string error;
    ASSERT_TRUE(ensureDefaultLogonSettings(file, error)) << error;
    EXPECT_EQ(modeOf(file), 0600);
    IniFile ini(file);
    EXPECT_EQ(ini.getString("Security", "OwnerPassword"), "abcdefgh");
    EXPECT_EQ(ini.getString(kLogonSection, kDefaultUserIdKey), kShippedCredential);
    EXPECT_EQ(ini.getString(kLogonSection, kDefaultPasswordKey), kShippedCredential);

    // Values an installation has set, blank ones included, stay.
    writeFile(file, "[Security]\nOwnerPassword=abcdefgh\n[Logon]\nDefaultUserID=boss\nDefaultPassword=\n", 0640);
    ASSERT_TRUE(ensureDefaultLogonSettings(file, error)) << error;
    EXPECT_EQ(modeOf(file), 0600);
    IniFile again(file);
    EXPECT_EQ(again.getString(kLogonSection, kDefaultUserIdKey), "boss");
    // A blank password and a missing one read alike by default. The check with has() and the
    // fallback "unset" tell them apart: a lost key would give "unset", a kept one gives the blank.
    EXPECT_TRUE(again.has(kLogonSection, kDefaultPasswordKey));
    EXPECT_EQ(again.getString(kLogonSection, kDefaultPasswordKey, "unset"), "");
}

TEST_F(InstallTest, TheDefaultCredentialsComeFromTheInstallationSettings) {
    InstallSettings settings(dir.path());
    writeFile(settings.file,
              "[Security]\nOwnerPassword=abcdefgh\n[Logon]\nDefaultUserID=frontdesk\nDefaultPassword=0123456789ABCDEFG\n",
              0600);
    // The credentials come from the settings as last loaded, so each rewrite of the file has to be
    // followed by a load before it shows.
    ASSERT_TRUE(db::loadInstallSettings());
    DefaultCredentials d = defaultCredentials();
    EXPECT_EQ(d.userId, "frontdesk");
    // The file holds 17 characters, and the last two, "FG", are cut off.
    EXPECT_EQ(d.password, "0123456789ABCDE");  // an entry takes 15 characters
    writeFile(settings.file, "[Security]\nOwnerPassword=abcdefgh\n", 0600);
    ASSERT_TRUE(db::loadInstallSettings());
    // The reload must drop the earlier values: with the logon section gone, "frontdesk" may not
    // linger.
    DefaultCredentials none = defaultCredentials();
    EXPECT_EQ(none.userId, "");
    EXPECT_EQ(none.password, "");
    // The programs only read the file: its mode is the administrator's.
    writeFile(settings.file, "[Security]\nOwnerPassword=abcdefgh\n", 0644);
    ASSERT_TRUE(db::loadInstallSettings());
    EXPECT_EQ(db::currentInstallSetting("Security", "OwnerPassword"), "abcdefgh");
    EXPECT_EQ(modeOf(settings.file), 0644);
}

// Goes through the whole life of the master account: made on an empty data folder, left alone by a
// second run, then used for a real logon.
TEST_F(InstallTest, TheMasterAccountIsCreatedOnceAndCanLogOn) {
    MasterSetup first = ensureMasterAccount("Quoril", "Quoril");
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_TRUE(first.levelAdded);
    EXPECT_TRUE(first.accountAdded);
    auto levels = Direct("Pwlevel").all();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].text(levels[0].field("PWL:LevelCode")), "0");
    // Walks from the first right to the last field of the record instead of naming them, so a
    // right added at the end of the table is covered too.
    for (int f = levels[0].field("PWL:EDITTYPE"); f < levels[0].fieldCount(); ++f)
        EXPECT_EQ(levels[0].num(f), 1) << levels[0].def().fields[f].name;
    auto accounts = Direct("Password").all();
    ASSERT_EQ(accounts.size(), 1u);
    const std::string_view stored = accounts[0].text(accounts[0].field("PAS:PASSWORD"));
    // The password is stored as a hash, and its plain text must not occur anywhere in the stored
    // value.
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_EQ(stored.find("Quoril"), std::string::npos);

    // Run again: nothing more, even with another credential.
    MasterSetup second = ensureMasterAccount("other", "x");
    // A second run counts as a success although it adds nothing; the two flags, not ok(), tell
    // whether something was made.
    ASSERT_TRUE(second.ok()) << second.error;
    EXPECT_FALSE(second.levelAdded || second.accountAdded);
    EXPECT_EQ(Direct("Password").count(), 1);

    // The pre-filled defaults log the master on, with every command but the
    // report generator.
    Logon l(DefaultCredentials{"Quoril", "Quoril"});
    // The steps follow the order of the logon window: open, leave the user ID, leave the password,
    // press OK. Nothing is typed in between, so the entries hold the defaults passed in.
    ASSERT_TRUE(l.open());
    l.enterUserId();
    l.enterPassword();
    l.ok();
    ASSERT_EQ(l.outcome(), LogonOutcome::LoggedOn);
    EXPECT_EQ(globals().UserLevel, "0");
    Rights r = logonRights();
    // Compared as sets because the order of the disabled commands does not matter, only that there
    // are exactly these two.
    EXPECT_EQ(std::set<std::string>(r.disabled().begin(), r.disabled().end()),
              (std::set<std::string>{"?REPORTREPORTGENERATOR", "?BUTTON8"}));
}

TEST_F(InstallTest, AMasterAccountNeedsAFreeUserIdAndAnEntryLengthPassword) {
    // An account at level 1, not the master's, so a master is still wanted and only the user ID
    // stands in the way.
    addAccount("taken", "1", "pw");
    EXPECT_FALSE(ensureMasterAccount("taken", "pw").ok());
    EXPECT_FALSE(ensureMasterAccount("", "pw").ok());
    EXPECT_FALSE(ensureMasterAccount("master", "0123456789ABCDEF").ok());  // 16 characters
    // A right-to-left override, a tab, a line feed, a zero-width space and an ID of blanks only.
    // The first and fourth cannot be seen on a screen, so two accounts could look alike.
    for (const char* id : {"\u202Elirouq", "mas\tter", "mas\nter", "ma\u200Bster", "   "}) {
        const MasterSetup refused = ensureMasterAccount(id, "pw");
        EXPECT_FALSE(refused.ok()) << id;
        // The refusal may name the character but not contain it, since the override would turn
        // round the text of the message itself.
        EXPECT_EQ(refused.error.find("\u202E"), std::string::npos) << refused.error;
    }
    // The length 7 is given because a string built from the bare literal would end at the zero
    // character, as "mas", and be accepted as a valid ID.
    EXPECT_EQ(ensureMasterAccount(std::string("mas\0ter", 7), "pw").error, userIdRefusal(std::string("mas\0ter", 7)));
    // Still only "taken": none of the refused attempts left an account behind.
    EXPECT_EQ(Direct("Password").count(), 1);
    // Fifteen characters, whatever their bytes.
    EXPECT_TRUE(ensureMasterAccount("ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "0123456789ABCDE").ok());
}

TEST_F(InstallTest, TheInstallationToolRefusesAMasterUserIdWithAControlCharacter) {
    InstallSettings settings(dir.path());
    writeFile(settings.file, "[Security]\nOwnerPassword=abcdefgh\n", 0644);
    const auto folder = dir.path() / "data";
    int status = -1;
    // The shell's printf turns the three octal codes into the UTF-8 bytes of U+202E. Error output
    // is joined to the normal output, so that the refusal can be read from what was printed.
    const std::string printed = run("printf 'Chosen pw 9\\n' | " + std::string(QM_NEWDATA) + " '" + folder.string() +
                                        "' --master-user \"$(printf '\\342\\200\\256lirouQ')\" --master-password-stdin 2>&1",
                                    status);
    EXPECT_NE(status, 0);
    EXPECT_NE(printed.find("U+202E"), std::string::npos) << printed;
    db::setDataFolder(folder.string());
    EXPECT_EQ(Direct("Password").count(), 0);
    db::setDataFolder("");
}

TEST_F(InstallTest, TheInstallationToolPreparesAFolderWithItsMasterAccount) {
    InstallSettings settings(dir.path());
    writeFile(settings.file, "[Security]\nOwnerPassword=abcdefgh\n", 0644);
    const auto folder = dir.path() / "data";
    // The folder stands in single quotes so that the shell takes the path as one word.
    const std::string tool = std::string(QM_NEWDATA) + " '" + folder.string() + "'";
    // The default credential.
    ASSERT_EQ(std::system((tool + " >/dev/null").c_str()), 0);
    // The file began as 0644; the tool has added the default logon to it and closed it to other
    // users.
    EXPECT_EQ(modeOf(settings.file), 0600);
    EXPECT_NE(readFile(settings.file).find("DefaultPassword=Quoril"), std::string::npos);
    db::setDataFolder(folder.string());
    {
        auto accounts = Direct("Password").all();
        ASSERT_EQ(accounts.size(), 1u);
        EXPECT_EQ(accounts[0].text(accounts[0].field("PAS:USERID")), "Quoril");
        // The stored hash cannot be compared with the password as text, so it is checked the way a
        // logon would.
        EXPECT_TRUE(verifyPassword("Quoril", accounts[0].text(accounts[0].field("PAS:PASSWORD"))));
        EXPECT_EQ(Direct("Company").count(), 1);
    }
    // A second folder with a credential of the installer's own.
    const auto folder2 = dir.path() / "data2";
    // The password reaches the tool through its standard input and so does not appear among the
    // tool's arguments.
    const std::string tool2 = "printf 'Chosen pw 9\\n' | " + std::string(QM_NEWDATA) + " '" + folder2.string() +
                              "' --master-user admin --master-password-stdin";
    int status = -1;
    const std::string printed = run(tool2, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(printed.find("Chosen"), std::string::npos) << "the password is never shown";
    db::setDataFolder(folder2.string());
    {
        auto accounts = Direct("Password").all();
        ASSERT_EQ(accounts.size(), 1u);
        EXPECT_EQ(accounts[0].text(accounts[0].field("PAS:USERID")), "admin");
        EXPECT_TRUE(verifyPassword("Chosen pw 9", accounts[0].text(accounts[0].field("PAS:PASSWORD"))));
    }
    db::setDataFolder("");
}

// The installation tool refuses what would make a master account nobody
// can trust: a password option with an empty or unreadable input (no
// account with a blank password, nothing made), a master user ID with a
// control, format or separator character; and it tightens an existing data
// folder every user may write to, saying so.
TEST_F(InstallTest, TheInstallationToolRefusesABlankPasswordAndAControlInTheUserIdAndTightensAnOpenFolder) {
    InstallSettings settings(dir.path());
    writeFile(settings.file, "[Security]\nOwnerPassword=abcdefgh\n", 0644);
    struct Case {
        const char* what;
        // Set before and after the tool's command: a pipe that feeds it, or "<&-", which closes
        // its standard input altogether.
        std::string before, after;  // the shell's words around the tool: its standard input
        std::string user;           // as printf writes it
        std::string said;
    } cases[] = {
        {"an empty input", "printf '' | ", "", "admin", "read no password"},
        {"an empty first line", "printf '\\nlater\\n' | ", "", "admin", "read no password"},
        {"an unreadable input", "", " <&-", "admin", "read no password"},
        {"a tab in the user ID", "printf 'pw\\n' | ", "", "ad\\tmin", "holds U+0009"},
        {"a right-to-left override", "printf 'pw\\n' | ", "", "\\342\\200\\256nimda", "holds U+202E"},
        {"a line separator", "printf 'pw\\n' | ", "", "ad\\342\\200\\250min", "holds U+2028"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, refused1 to refused6, so that nothing left by one can affect
        // the next.
        const auto folder = dir.path() / ("refused" + std::to_string(++n));
        int status = -1;
        const std::string printed = run(c.before + QM_NEWDATA + " '" + folder.string() + "' --master-user \"$(printf '" +
                                            c.user + "')\" --master-password-stdin" + c.after + " 2>&1",
                                        status);
        EXPECT_NE(status, 0) << printed;
        EXPECT_NE(printed.find(c.said), std::string::npos) << printed;
        // A refusal may come before the tool has made any table. Then there is no account to
        // count, and the case is complete.
        if (!std::filesystem::exists(folder / "PASSWORD.TPS")) continue;
        db::setDataFolder(folder.string());
        EXPECT_EQ(Direct("Password").count(), 0) << "no master account";
        db::setDataFolder("");
    }
    // An existing folder everybody may write to loses that right.
    const auto open = dir.path() / "open";
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0777);
    int status = -1;
    const std::string printed = run(std::string(QM_NEWDATA) + " '" + open.string() + "' 2>&1", status);
    EXPECT_EQ(status, 0) << printed;
    // Only the write right of others goes, 0777 becoming 0775; the group keeps its own.
    EXPECT_EQ(modeOf(open), 0775);
    EXPECT_NE(printed.find("qm-newdata: warning: the data folder " + open.string() +
                           " could be written to by every user of the machine; it now has mode 0775."),
              std::string::npos)
        << printed;
}

// A restore record that is no regular file (what a user of the folder can
// put there) stops the tool at once with what is wrong, never hangs it.
TEST_F(InstallTest, TheInstallationToolStopsAtARestoreRecordThatIsNoRegularFile) {
    InstallSettings settings(dir.path());
    writeFile(settings.file, "[Security]\nOwnerPassword=abcdefgh\n", 0644);
    const auto folder = dir.path() / "data";
    const std::string tool = std::string(QM_NEWDATA) + " '" + folder.string() + "' 2>&1";
    // A first, normal run, so that the second one below meets a finished folder and has only the
    // restore record to object to.
    ASSERT_EQ(std::system((tool + " >/dev/null").c_str()), 0);
    const std::filesystem::path record = folder / "RESTORE.REC";
    struct Case {
        const char* kind;
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }},
        {"a symbolic link", [&] { std::filesystem::create_symlink("/dev/zero", record); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Put in place after the first run, which therefore did not see it.
        c.make();
        int status = -1;
        const std::string printed = run(tool, status);
        // The tool must have ended by itself with exit code 1. A tool killed by a signal also
        // gives a status other than 0, but fails here.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        // Compares all that was printed before the record's name, so nothing else may come ahead
        // of the message. If the name is missing, the whole output is compared and the check
        // fails.
        EXPECT_EQ(printed.substr(0, printed.find(record.filename().string())),
                  "qm-newdata: The restore record " + folder.string() + "/")
            << printed;
        EXPECT_NE(printed.find(std::string(" is ") + c.kind + ", not a regular file: no restore wrote it"),
                  std::string::npos)
            << printed;
        // Clears the path for the next case, as neither mkfifo nor create_symlink replaces an
        // existing entry. For the link, remove deletes the link itself and not its target.
        std::filesystem::remove(record);
    }
}
