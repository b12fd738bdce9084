// The backup program's windows, driven as a user would: the logon check and
// the rights, the exclusive-access warning, a backup and a restore under the
// status window, the refusals with their messages, a failing archiver and
// a run stopped with Esc.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "backuptest.h"
#include "framefixture.h"
#include "qm/backup/archiver.h"
#include "qm/backup/backup.h"
#include "qm/backup/tables.h"
#include "qm/db/datafolder.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dict/handdown.h"
#include "qm/dict/tables.h"
#include "qm/frame/app.h"
#include "qm/frame/messages.h"
#include "qm/settings.h"
#include "qm/test/tablelock.h"
#include "qm/ui/headless.h"

using namespace qm;
using namespace qm::ui;
using namespace qm::backup;
using namespace qm::frame::test;
using namespace bktest;

namespace {

const char* kConfirmed = "Password confirmed, press OK to proceed";

class NevadrinTest : public FrameTest {
protected:
    fs::path home = dir.path() / "home";
    fs::path out = dir.path() / "out";
    std::unique_ptr<InstallSettings> install;

    void SetUp() override {
        FrameTest::SetUp();
        if (!fs::exists(kDefaultArchiver)) GTEST_SKIP() << "no archiver at " << kDefaultArchiver;
        addLevel("1", {"PWL:BACKUPDATA", "PWL:RESTOREDATA"});
        addLevel("2", {});
        addAccount("admin", "1", "Secret1");
        addAccount("clerk", "2", "Secret2");
        // The tables the logon opens are there from the start.
        Direct("Activity");
        Direct("HistAct");
        fs::create_directories(out);
        resetGlobals();
        useArchiver({});
        dict::setProgram(dict::Program::Nevadrin);
        AppIni().init(IniFile::programFile("nevadrin"));
        dict::handDownToRuntime();
    }
    void TearDown() override {
        setThreadHooks({}, {});
        dict::setProgram(dict::Program::Tarnwick);
        install.reset();
        FrameTest::TearDown();
    }
    void useArchiver(const std::string& path) {
        install.reset();
        install = std::make_unique<InstallSettings>(home, path);
    }
    // A script of a program that writes `text` as its whole body.
    fs::path script(const char* name, const std::string& body) {
        const fs::path p = dir.path() / name;
        writeFile(p, "#!/bin/sh\n" + body + "\n");
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }
    // The logon of `user` and the warning answered Yes.
    static Script& logOn(Script& s, const char* user = "admin", const char* password = "Secret1") {
        return s.window("Verifying Password")
            .type("?USERID", user)
            .type("?PWORD1", password)
            .press("?OKBUTTON")
            .message("", kConfirmed, Button::Ok)
            .window(kFrameTitle)
            .message("Warning", " Backup And Restore Mananger requires exclusive access| to all data.  Please ensure everyone has logged out and| the program is properly shut down before you proceed. || Do you wish to continue?|", Button::Yes);
    }
    // OK in the Restore Manager, both confirmations answered Yes.
    static Script& confirmed(Script& s) {
        return s.press("?OKBUTTON")
            .message("Warning", "Please backup your data before proceed. Do you wish to continue?", Button::Yes)
            .message("Warning", "All current data will be replaced by the selected backup set| Please ensure you have already made a backup copy of your existing data| Do you wish to continue?", Button::Yes);
    }
    // Then the restore under its status window, and both windows left.
    static Script& restoredAndLeft(Script& s) {
        return confirmed(s)
            .window(kRestoreStatusTitle)
            .message("", "The files were restored!", Button::Ok)
            .closed()
            .press("?CANCELBUTTON")
            .closed()
            .press("?EXIT")
            .closed();
    }
    // The Backup Manager filled as the defaults fill it, into `out`.
    Script& fillBackup(Script& s) {
        return s.press("?BACKUP")
            .window(kBackupTitle)
            .type("?TARGETPATH", out.string())
            .focus("?FILESELECT")
            .focus("?PREFIX")
            .focus("?FILENAME");
    }
    // OK in the Backup Manager, the backup under its status window, and the
    // Backup Manager left.
    static Script& archivedAndLeft(Script& s) {
        return s.press("?OKBUTTON")
            .window(kBackupStatusTitle)
            .message("", "The files were archived!", Button::Ok)
            .closed()
            .press("?CANCELBUTTON")
            .closed();
    }
    // The names in the target folder.
    std::vector<std::string> leftInOut() const {
        std::vector<std::string> names;
        for (const auto& f : fs::directory_iterator(out)) names.push_back(f.path().filename().string());
        return names;
    }
    // The table files of the data folder with their bytes.
    std::map<std::string, std::string> tables() {
        std::map<std::string, std::string> out;
        for (auto& [name, bytes] : contents(dir.path()))
            if (maskMatches("*.tps", name)) out[name] = bytes;
        return out;
    }
};

}  // namespace

TEST_F(NevadrinTest, ABackupAndARestoreRunUnderTheStatusWindow) {
    const auto before = tables();
    const fs::path archive = out / "qmk-20240305.zip";
    Script s;
    logOn(s);
    fillBackup(s)
        .check([&](Window& w) {
            EXPECT_EQ(w.text("?SOURCEPATH"), dir.path().string());
            EXPECT_EQ(w.text("?FILESELECT"), "*.tps");
            EXPECT_EQ(w.text("?PREFIX"), "qmk");
            EXPECT_EQ(w.text("?FILENAME"), "qmk-20240305.zip");
        });
    archivedAndLeft(s)
        // The tables change after the backup.
        .check([&](Window&) {
            writeFile(dir.path() / "COMPANY.TPS", "changed");
            fs::remove(dir.path() / "PASSWORD.TPS");
        })
        .press("?RESTORE")
        .window(kRestoreTitle)
        .type("?SOURCEPATH", archive.string())
        // The data folder the program runs in, not the backup's target.
        .check([&](Window& w) { EXPECT_EQ(w.text("?TARGETPATH"), dir.path().string()); });
    restoredAndLeft(s);
    EXPECT_EQ(runScript(s, Nevadrin), "");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before) names.push_back(name);
    EXPECT_EQ(unzipListing(archive), names);
    EXPECT_TRUE(tables() == before) << "every table back byte for byte";
    EXPECT_EQ(fs::status(archive).permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(dir.path() / "COMPANY.TPS").permissions(), fs::perms(0640));
    // Nothing left beside the data.
    for (const auto& f : fs::directory_iterator(dir.path()))
        EXPECT_EQ(f.path().filename().string().rfind(".nevadrin", 0), std::string::npos) << f.path();
}

// What came of a run is said while its status window still stands, which
// closes after: "The files were archived!", "The files were restored!", and
// the critical error of an archiver that cannot be started (the window is
// open before it is tried). A folder dialog cancelled in the Backup Manager
// leaves its field empty, and OK then asks for it.
TEST_F(NevadrinTest, TheOutcomeShowsOverTheStatusWindowAndACancelledFolderLeavesTheFieldEmpty) {
    auto over = [](const char* title) {
        return [title] {
            bool open = false;
            for (Window* w : currentRuntime()->windows()) open = open || w->title() == title;
            EXPECT_TRUE(open) << title << " stands under the message";
        };
    };
    const fs::path archive = out / "qmk-20240305.zip";
    Script s;
    logOn(s);
    fillBackup(s)
        .press("?LOOKUPFILE")
        .window("Select a Folder")
        .press(std::string(dialogs::kFileCancel))
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(w.text("?SOURCEPATH"), "");
            EXPECT_EQ(w.focus(), "?SOURCEPATH");
        })
        .press("?OKBUTTON")
        .message("", kAllFields, Button::Ok)
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?SOURCEPATH"); })
        .type("?SOURCEPATH", dir.path().string())
        .press("?OKBUTTON")
        .window(kBackupStatusTitle)
        .message("", "The files were archived!", Button::Ok, Button::Ok, Button::Ok, over(kBackupStatusTitle))
        .closed()
        .press("?CANCELBUTTON")
        .closed()
        .press("?RESTORE")
        .window(kRestoreTitle)
        .type("?SOURCEPATH", archive.string());
    // The restore confirmed, what it says over its status window, and the
    // program left.
    auto restore = [&](Script& s, const char* title, const std::string& text) {
        confirmed(s)
            .window(kRestoreStatusTitle)
            .message(title, text, Button::Ok, Button::Ok, Button::Ok, over(kRestoreStatusTitle))
            .closed()
            .press("?CANCELBUTTON")
            .closed()
            .press("?EXIT")
            .closed();
    };
    restore(s, "", "The files were restored!");
    EXPECT_EQ(runScript(s, Nevadrin), "");
    EXPECT_TRUE(fs::exists(archive));

    // An archiver that lists the archive and then cannot be started for its
    // extraction.
    resetGlobals();
    const fs::path archiver = script("vanishing", "chmod a-x \"$0\"\nexec " + std::string(kDefaultArchiver) + " \"$@\"");
    useArchiver(archiver.string());
    const fs::path one = out / "one.zip";
    writeZip(one, {{"COMPANY.TPS", "x"}});
    const std::string notFound = "EXE, Batch File or PIF File Not Found:" + archiver.string() + " e " + one.string() +
                                 " -o" + (dir.path() / db::kSwapStaging).string() +
                                 " -y -tzip COMPANY.TPS|Please notify technical support immediately!";
    Script t;
    logOn(t).press("?RESTORE").window(kRestoreTitle).type("?SOURCEPATH", one.string());
    restore(t, "Critical Error Message", notFound);
    EXPECT_EQ(runScript(t, Nevadrin), "");
}

// A box at each entry and at the spin box of both managers, over the
// field's area, each before its field with at most the field's prompt
// between them.
TEST_F(NevadrinTest, EachManagerBoxesItsEntriesAndItsSpinBox) {
    struct Boxed {
        const char* box;
        const char* field;
        Rect at;
    };
    const std::vector<Boxed> backup = {{"?BOX1:6", "?SOURCEPATH", {32, 51, 334, 11}},
                                       {"?BOX1", "?TARGETPATH", {32, 93, 334, 11}},
                                       {"?BOX1:2", "?FILESELECT", {115, 135, 56, 11}},
                                       {"?BOX1:3", "?PREFIX", {115, 155, 56, 11}},
                                       {"?BOX1:4", "?FILENAME", {115, 175, 193, 11}},
                                       {"?BOX1:5", "?COMPRESSIONLEVEL", {115, 195, 33, 11}}};
    const std::vector<Boxed> restore = {{"?BOX1:6", "?SOURCEPATH", {32, 51, 334, 11}},
                                        {"?BOX1", "?TARGETPATH", {32, 91, 334, 11}}};
    auto expectBoxes = [](const std::vector<Boxed>& want) {
        return [&want](Window& w) {
            int boxes = 0;
            for (const Control& c : w.controls()) boxes += c.kind == ControlKind::Box;
            EXPECT_EQ(boxes, int(want.size()));
            const auto& c = w.controls();
            for (const Boxed& b : want) {
                SCOPED_TRACE(b.box);
                const auto at = std::find_if(c.begin(), c.end(), [&](const Control& x) { return x.id == b.box; });
                ASSERT_NE(at, c.end());
                EXPECT_EQ(at->kind, ControlKind::Box);
                EXPECT_EQ(at->at, b.at);
                auto field = at + 1;
                if (field != c.end() && field->kind == ControlKind::Prompt) ++field;
                ASSERT_NE(field, c.end());
                EXPECT_EQ(field->id, b.field);
                EXPECT_EQ(field->at, b.at);
            }
        };
    };
    Script s;
    logOn(s)
        .press("?BACKUP")
        .window(kBackupTitle)
        .check(expectBoxes(backup))
        .press("?CANCELBUTTON")
        .closed()
        .press("?RESTORE")
        .window(kRestoreTitle)
        .check(expectBoxes(restore))
        .press("?CANCELBUTTON")
        .closed()
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Nevadrin), "");
}

// The file mask, prefix and file name take their defaults as a click
// reaches them: what is typed then replaces the default.
TEST_F(NevadrinTest, ADefaultTakenOnAClickIsReplacedByWhatIsTyped) {
    Script s;
    logOn(s)
        .press("?BACKUP")
        .window(kBackupTitle)
        .click("?FILESELECT")
        .check([](Window& w) { EXPECT_EQ(w.text("?FILESELECT"), "*.tps"); })
        .keys("*.dat")
        .click("?PREFIX")
        .check([](Window& w) { EXPECT_EQ(w.text("?PREFIX"), "qmk"); })
        .keys("day")
        .click("?FILENAME")
        .check([](Window& w) { EXPECT_EQ(w.text("?FILENAME"), "day-20240305.zip"); })
        .keys("mine.zip")
        .check([](Window& w) {
            EXPECT_EQ(w.text("?FILESELECT"), "*.dat");
            EXPECT_EQ(w.text("?PREFIX"), "day");
            EXPECT_EQ(w.text("?FILENAME"), "mine.zip");
        })
        .press("?CANCELBUTTON")
        .closed()
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Nevadrin), "");
}

// Each folder button opens the folder picker in the folder its entry holds,
// with no file-type list; the restore's target button in the data folder it
// shows, which is then the folder picked before.
TEST_F(NevadrinTest, TheFolderPickerOpensInTheEntrysFolder) {
    const fs::path other = dir.path() / "other";
    fs::create_directories(other);
    fs::copy_file(dir.path() / "COMPANY.TPS", other / "COMPANY.TPS");
    auto opensIn = [](const fs::path& folder) {
        return [folder](Window& w) {
            EXPECT_EQ(w.text(dialogs::kFileFolder), folder.string());
            EXPECT_EQ(w.find(dialogs::kFileType), nullptr);
        };
    };
    const std::string ok(dialogs::kFileOk);
    Script s;
    logOn(s)
        .press("?BACKUP")
        .window(kBackupTitle)
        .type("?SOURCEPATH", other.string())
        .type("?TARGETPATH", out.string())
        .press("?LOOKUPFILE")
        .window("Select a Folder")
        .check(opensIn(other))
        .press(ok)
        .closed()
        .press("?LOOKUPFILE:2")
        .window("Select a Folder")
        .check(opensIn(out))
        .press(ok)
        .closed()
        .check([&](Window& w) {
            EXPECT_EQ(w.text("?SOURCEPATH"), other.string());
            EXPECT_EQ(w.text("?TARGETPATH"), out.string());
        })
        .press("?CANCELBUTTON")
        .closed()
        .press("?RESTORE")
        .window(kRestoreTitle)
        .press("?LOOKUPFILE:2")
        .window("Select a Folder")
        .type(std::string(dialogs::kFileName), other.string())
        .press(ok)
        .closed()
        .press("?LOOKUPFILE:2")
        .window("Select a Folder")
        .check(opensIn(other))
        .press(std::string(dialogs::kFileCancel))
        .closed()
        .press("?CANCELBUTTON")
        .closed()
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Nevadrin), "");
}

TEST_F(NevadrinTest, EachRefusalSaysWhyAndRunsNothing) {
    writeFile(dir.path() / "notes.txt", "not an archive");
    const auto before = tables();
    struct Case {
        const char* what;
        const char* field;  // typed into before OK ("" = none)
        std::string value;
        std::string title, text;
    } cases[] = {
        {"a blank file name", "?FILENAME", "", "", kAllFields},
        {"a blank file mask", "?FILESELECT", "", "", kAllFields},
        {"a name into another folder", "?FILENAME", "../qmk.zip", "Warning",
         "The file name may not contain \"/\", \"\\\" or \"..\" and may not begin with \"-\"."},
        {"a name without .zip", "?FILENAME", "qmk.tar", "Warning", "The file name must end in \".zip\"."},
        {"a prefix like a switch", "?PREFIX", "-sdel", "Warning",
         "The prefix may not contain \"/\", \"\\\" or \"..\" and may not begin with \"-\"."},
        {"a level of 12", "?COMPRESSIONLEVEL", "12", "Warning", "The compression level must be between 0 and 9."},
        {"a mask that matches nothing", "?FILESELECT", "*.xyz", "Warning",
         "No file of the source path matches the file mask *.xyz.|Nothing was archived."},
        {"a FIFO at the archive's name", "?FILENAME", "pipe.zip", "Warning",
         "The file " + (out / "pipe.zip").string() + " is a FIFO, not a regular file."},
        {"a link to a device at the archive's name", "?FILENAME", "zero.zip", "Warning",
         "The file " + (out / "zero.zip").string() + " is a symbolic link to a device, not a regular file."},
        {"a folder at the archive's name", "?FILENAME", "dir.zip", "Warning",
         "The file " + (out / "dir.zip").string() + " is a folder, not a regular file."},
    };
    // What stands in the target folder under the names typed.
    ASSERT_EQ(::mkfifo((out / "pipe.zip").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", out / "zero.zip");
    fs::create_directory(out / "dir.zip");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGlobals();
        Script s;
        logOn(s);
        fillBackup(s).focus(c.field).type(c.field, c.value).press("?OKBUTTON").message(c.title, c.text, Button::Ok);
        s.check([&](Window& w) { EXPECT_EQ(w.focus(), c.field); }).press("?CANCELBUTTON").closed();
        s.press("?EXIT").closed();
        EXPECT_EQ(runScript(s, Nevadrin), "");
    }
    EXPECT_EQ(std::vector<std::string>{}, unzipListing(out / "qmk-20240305.zip"));

    // Restores of what is no archive of tables.
    const fs::path slip = out / "slip.zip";
    writeZip(slip, {{"ASSET.TPS", "new"}, {"../EVIL.TPS", "x"}});
    struct Restore {
        const char* what;
        fs::path archive;
        std::string text;
    } restores[] = {
        {"a text file", dir.path() / "notes.txt", kNotAnArchive},
        {"a .zip that is no archive", [&] {
             writeFile(out / "fake.zip", "plain text");
             return out / "fake.zip";
         }(),
         kNotAnArchive},
        {"zip-slip", slip,
         "The archive's entry \"../EVIL.TPS\" is not a table file of this system.|Nothing was restored."},
        {"a FIFO", out / "pipe.zip", "The file " + (out / "pipe.zip").string() + " is a FIFO, not a regular file."},
        {"a link to a device", out / "zero.zip",
         "The file " + (out / "zero.zip").string() + " is a symbolic link to a device, not a regular file."},
        {"a folder", out / "dir.zip", "The file " + (out / "dir.zip").string() + " is a folder, not a regular file."},
    };
    for (const Restore& r : restores) {
        SCOPED_TRACE(r.what);
        Script s;
        logOn(s)
            .press("?RESTORE")
            .window(kRestoreTitle)
            .type("?SOURCEPATH", r.archive.string());
        confirmed(s)
            .message("Warning", r.text, Button::Ok)
            .press("?CANCELBUTTON")
            .closed()
            .press("?EXIT")
            .closed();
        EXPECT_EQ(runScript(s, Nevadrin), "");
        EXPECT_TRUE(tables() == before) << "nothing replaced";
        EXPECT_FALSE(fs::exists(dir.path().parent_path() / "EVIL.TPS"));
    }
}

TEST_F(NevadrinTest, ALevelWithoutTheFlagsGetsNeitherCommand) {
    Script s;
    logOn(s, "clerk", "Secret2")
        .check([](Window& w) {
            EXPECT_FALSE(w.enabledNow("?BACKUP"));
            EXPECT_FALSE(w.enabledNow("?RESTORE"));
            EXPECT_TRUE(w.enabledNow("?EXIT"));
        })
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Nevadrin), "");

    // A wrong password three times ends the program before the frame.
    Script wrong;
    wrong.window("Verifying Password").type("?USERID", "admin");
    for (int i = 0; i < 2; ++i)
        wrong.type("?PWORD1", "nope")
            .press("?OKBUTTON")
            .message("", "     Incorrect User ID or password, try again!", Button::Ok);
    wrong.type("?PWORD1", "nope")
        .press("?OKBUTTON")
        .message("", "Invalid User ID or password, system shutting down ...", Button::Ok)
        .closed();
    EXPECT_EQ(runScript(wrong, Nevadrin), "");
}

TEST_F(NevadrinTest, DecliningTheWarningEndsTheProgramWithoutSaving) {
    Script s;
    s.window("Verifying Password")
        .type("?USERID", "admin")
        .type("?PWORD1", "Secret1")
        .press("?OKBUTTON")
        .message("", kConfirmed, Button::Ok)
        .window(kFrameTitle)
        .message("Warning", " Backup And Restore Mananger requires exclusive access| to all data.  Please ensure everyone has logged out and| the program is properly shut down before you proceed. || Do you wish to continue?|", Button::No)
        .closed();
    EXPECT_EQ(runScript(s, Nevadrin), "");
    EXPECT_TRUE(declined());
    // Nothing of the logon was recorded either.
    EXPECT_EQ(Direct("Activity").count(), 0);
    EXPECT_EQ(Direct("HistAct").count(), 0);
}

// Neither leaves a half archive under the chosen name, nor touches an
// archive of that name made earlier.
TEST_F(NevadrinTest, AFailingOrStoppedArchiverIsNeverASuccess) {
    const fs::path archive = out / "qmk-20240305.zip", written = dir.path() / "written";
    struct Case {
        const char* what;
        std::string body;
        bool esc;
        std::string text;
    } cases[] = {
        {"exit code 3", "exit 3", false, "The archiver ended with exit code 3.|The files were not archived."},
        // Esc once the archiver has written part of its archive.
        {"stopped with Esc", "echo partial > \"$3\"; touch '" + written.string() + "'; sleep 30", true,
         "The backup was stopped before it completed.|The files were not archived."},
    };
    for (const bool earlier : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (earlier ? ", over an earlier archive" : ""));
            fs::remove(archive);
            fs::remove(written);
            if (earlier) writeFile(archive, "an earlier archive");
            resetGlobals();
            useArchiver(script("archiver", c.body).string());
            Script s;
            logOn(s);
            fillBackup(s).press("?OKBUTTON").window(kBackupStatusTitle);
            if (c.esc)
                s.check([&](Window&) {
                     while (!fs::exists(written)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                 }).key(key::Esc);
            s.message("Warning", c.text, Button::Ok).closed().press("?CANCELBUTTON").closed().press("?EXIT").closed();
            EXPECT_EQ(runScript(s, Nevadrin), "");
            if (earlier)
                EXPECT_EQ(readFile(archive), "an earlier archive");
            else
                EXPECT_FALSE(fs::exists(archive)) << "no half-written archive is left";
            EXPECT_EQ(leftInOut(),
                      earlier ? std::vector<std::string>{archive.filename().string()} : std::vector<std::string>{});
        }
}

// A backup beside a table that another program keeps busy: the status
// window says which table it waits for (the program stays live meanwhile),
// and the backup archives once the table is let go, gives up with the "kept
// busy" text once the lock-recovery time has run out since it found the
// table busy, or stops with Esc.
TEST_F(NevadrinTest, ABackupBesideAHeldTableSaysWhatItWaitsForAndGivesUpAfterTheLockRecoveryTime) {
    const fs::path archive = out / "qmk-20240305.zip";
    constexpr int kLockRecoveryMs = 500;
    enum class End { LetGo, TimeRunsOut, Esc };
    const struct Case {
        const char* what;
        End end;
        const char* title;
        std::string text;
    } cases[] = {
        {"the table let go", End::LetGo, "", kArchived},
        {"the lock-recovery time runs out", End::TimeRunsOut, "Warning",
         "The tables are kept busy by other programs.  Try again later.|Nothing was archived."},
        {"stopped with Esc", End::Esc, "Warning",
         "The backup was stopped before it completed.|The files were not archived."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(archive);
        resetGlobals();
        std::unique_ptr<qm::test::TableLock> held;
        std::chrono::steady_clock::time_point pressed;
        Script s;
        logOn(s);
        fillBackup(s)
            .check([&](Window&) {
                // Let go by the case, or only once the backup has given up.
                held = std::make_unique<qm::test::TableLock>(dir.path() / "HISTACT.TPS",
                                                             c.end == End::TimeRunsOut ? kLockRecoveryMs : 600000);
                pressed = std::chrono::steady_clock::now();
            })
            .press("?OKBUTTON")
            .window(kBackupStatusTitle)
            .wait(50)
            .check([&](Window& w) {
                EXPECT_EQ(w.text("?STRING1"), "Waiting for the table HISTACT.TPS...");
                EXPECT_FALSE(fs::exists(archive));
                if (c.end == End::LetGo) held.reset();
            });
        if (c.end == End::Esc) s.key(key::Esc);
        s.message(c.title, c.text, Button::Ok).closed().press("?CANCELBUTTON").closed().press("?EXIT").closed();
        EXPECT_EQ(runScript(s, Nevadrin), "");
        if (c.end == End::TimeRunsOut) {
            // Given up once the time has run out, not long after.
            const auto waited = std::chrono::steady_clock::now() - pressed;
            EXPECT_GE(waited, std::chrono::milliseconds(kLockRecoveryMs)) << "gave up before the lock-recovery time";
            EXPECT_LT(waited, std::chrono::seconds(30)) << "waited far past the lock-recovery time";
        }
        held.reset();
        EXPECT_EQ(fs::exists(archive), c.end == End::LetGo);
        if (c.end == End::LetGo) {
            EXPECT_EQ(unzipListing(archive).size(), tables().size());
        }
        EXPECT_EQ(leftInOut(), c.end == End::LetGo ? std::vector<std::string>{archive.filename().string()}
                                                   : std::vector<std::string>{});
    }
}

// What backups killed while archiving left in the target folder: the half
// archive of an older release under the chosen name (the archiver refuses
// to add to it), the file the archiver updates an archive through, and a
// temporary archive whose copies are gone. The next backup of that name
// succeeds and leaves only its archive.
TEST_F(NevadrinTest, ABackupSucceedsOverWhatKilledBackupsLeft) {
    const fs::path archive = out / "qmk-20240305.zip";
    writeFile(archive, "");
    writeFile(out / "qmk-20240305.zip.tmp", "");
    writeFile(out / (std::string(kBackupStaging) + "Ab12Cd.zip"), "PK");
    Script s;
    logOn(s);
    fillBackup(s);
    archivedAndLeft(s).press("?EXIT").closed();
    EXPECT_EQ(runScript(s, Nevadrin), "");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : tables()) names.push_back(name);
    EXPECT_EQ(unzipListing(archive), names);
    EXPECT_EQ(leftInOut(), std::vector<std::string>{archive.filename().string()});
}

// An archive whose tables would take far more than the tables they replace:
// the Restore Manager asks, with the figures, before anything is extracted.
TEST_F(NevadrinTest, ARestoreOfAnArchiveFarLargerThanTheTablesAsksFirst) {
    const fs::path archive = out / "qmk.zip", table = dir.path() / "archived.tps";
    const uint64_t listed = uint64_t(100) << 20;
    writeFile(table, readFile(dir.path() / "PWLEVEL.TPS"));
    writeZip(archive, {{"PWLEVEL.TPS", readFile(table), 0100644, listed}});
    addLevel("3", {});
    const uint64_t replaced = fs::file_size(dir.path() / "PWLEVEL.TPS");
    const std::string asked =
        "The archive's tables take " + std::to_string(listed) + " bytes, more than four times the " +
        std::to_string(replaced) + " bytes of the tables they replace and 64 MiB besides (" +
        std::to_string(4 * replaced + (uint64_t(64) << 20)) +
        " bytes): it may be no backup of this data folder, and extracting it takes that much of the disk before "
        "its tables are checked.|Yes: restore it all the same.|No: restore nothing.";
    // The listing is the real archiver's; the extraction puts the table there.
    useArchiver(script("archiver", "if [ \"$1\" = e ]; then cp '" + table.string() +
                                       "' \"${3#-o}/$6\"; exit 0; fi\nexec " + std::string(kDefaultArchiver) +
                                       " \"$@\"")
                    .string());
    const auto before = tables();
    for (const Button answer : {Button::No, Button::Yes}) {
        SCOPED_TRACE(answer == Button::Yes ? "yes" : "no");
        resetGlobals();
        Script s;
        logOn(s).press("?RESTORE").window(kRestoreTitle).type("?SOURCEPATH", archive.string());
        confirmed(s).message("Warning", asked, answer);
        if (answer == Button::Yes) s.window(kRestoreStatusTitle).message("", kRestored, Button::Ok).closed();
        s.press("?CANCELBUTTON").closed().press("?EXIT").closed();
        EXPECT_EQ(runScript(s, Nevadrin), "");
        if (answer == Button::No) {
            EXPECT_TRUE(tables() == before) << "nothing restored";
            EXPECT_FALSE(fs::exists(dir.path() / db::kSwapStaging));
        } else {
            EXPECT_EQ(readFile(dir.path() / "PWLEVEL.TPS"), readFile(table));
        }
    }
}

TEST_F(NevadrinTest, ARestoreThatFailsOrIsStoppedReplacesNothing) {
    // An archive of two tables.
    const fs::path archive = out / "qmk.zip";
    writeZip(archive, {{"COMPANY.TPS", "from the archive"}, {"PWLEVEL.TPS", "from the archive"}});
    const auto before = tables();
    struct Case {
        const char* what;
        std::string extract;  // what the archiver does when it extracts
        bool esc;
        std::string text;
    } cases[] = {
        {"exit code 2", "exit 2", false, "The archiver ended with exit code 2.|Nothing was restored."},
        {"stopped with Esc", "sleep 30", true, "The restore was stopped before it completed.|Nothing was restored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGlobals();
        // The listing is the real archiver's; the extraction fails or hangs.
        useArchiver(script("archiver", "if [ \"$1\" = e ]; then " + c.extract + "; fi\nexec " +
                                           std::string(kDefaultArchiver) + " \"$@\"")
                        .string());
        Script s;
        logOn(s)
            .press("?RESTORE")
            .window(kRestoreTitle)
            .type("?SOURCEPATH", archive.string());
        confirmed(s).window(kRestoreStatusTitle);
        if (c.esc) s.key(key::Esc);
        s.message("Warning", c.text, Button::Ok)
            .closed()
            .press("?CANCELBUTTON")
            .closed()
            .press("?EXIT")
            .closed();
        EXPECT_EQ(runScript(s, Nevadrin), "");
        EXPECT_TRUE(tables() == before) << "nothing replaced";
        for (const auto& f : fs::directory_iterator(dir.path()))
            EXPECT_EQ(f.path().filename().string().rfind(".nevadrin", 0), std::string::npos) << f.path();
    }
}

// Where a restore may go: the data folder the program runs in, shown and
// not typed; another folder picked is refused (no data folder, or not the
// one the user logged on in), and so is the backup of another folder;
// never a folder picked for the backup. The backup's target path
// takes the current folder when it is reached blank, and what is typed over
// it is the whole path.
TEST_F(NevadrinTest, TheRestoreGoesIntoADataFolderOnly) {
    const fs::path other = dir.path() / "other";
    fs::create_directories(other);
    fs::copy_file(dir.path() / "COMPANY.TPS", other / "COMPANY.TPS");
    writeZip(out / "qmk.zip", {{"PWLEVEL.TPS", readFile(dir.path() / "PWLEVEL.TPS")}});
    // The company table of the other folder is told apart from ours.
    fs::copy_file(dir.path() / "COMPANY.TPS", other / "PWLEVEL.TPS", fs::copy_options::overwrite_existing);
    const auto before = tables();
    auto pick = [&](Script& s, const fs::path& folder) -> Script& {
        return s.press("?LOOKUPFILE:2")
            .window("Select a Folder")
            .type(std::string(dialogs::kFileName), folder.string())
            .press(std::string(dialogs::kFileOk));
    };
    Script s;
    logOn(s)
        .press("?BACKUP")
        .window(kBackupTitle)
        .focus("?TARGETPATH")
        .check([&](Window& w) { EXPECT_EQ(w.text("?TARGETPATH"), dir.path().string()); })
        .type("?TARGETPATH", out.string())
        .press("?CANCELBUTTON")
        .closed()
        .press("?RESTORE")
        .window(kRestoreTitle)
        .check([&](Window& w) {
            EXPECT_EQ(w.text("?TARGETPATH"), dir.path().string());
            EXPECT_TRUE(w.control("?TARGETPATH").readOnly);
        });
    pick(s, out)
        .message("Warning",
                 "The folder " + out.string() +
                     " is not a data folder of the system: it holds no company table.|The tables can only be "
                     "restored into a data folder.",
                 Button::Ok)
        .check([&](Window& w) { EXPECT_EQ(w.text("?TARGETPATH"), dir.path().string()); });
    pick(s, other)
        .check([&](Window& w) { EXPECT_EQ(w.text("?TARGETPATH"), other.string()); })
        .type("?SOURCEPATH", (out / "qmk.zip").string());
    // The user's rights are those of the folder logged on in: another data
    // folder is neither restored nor backed up, and the manager is left.
    auto refused = [&](Script& s, const char* right, const char* nothing, const char* field) -> Script& {
        return s
            .message("Warning",
                     "Your " + std::string(right) + " right holds for the data folder you logged on in, " +
                         dir.path().string() + ", not for " + other.string() + ".|" + nothing,
                     Button::Ok)
            .check([field](Window& w) { EXPECT_EQ(w.focus(), field); })
            .press("?CANCELBUTTON")
            .closed();
    };
    refused(confirmed(s), "restore", "Nothing was restored.", "?TARGETPATH")
        .press("?BACKUP")
        .window(kBackupTitle)
        .type("?SOURCEPATH", other.string())
        .focus("?FILESELECT")
        .focus("?PREFIX")
        .focus("?FILENAME")
        .press("?OKBUTTON");
    refused(s, "backup", "Nothing was archived.", "?SOURCEPATH").press("?EXIT").closed();
    const std::string otherLevels = readFile(other / "PWLEVEL.TPS");
    EXPECT_EQ(runScript(s, Nevadrin), "");
    EXPECT_TRUE(tables() == before) << "the data folder is not touched";
    EXPECT_TRUE(readFile(other / "PWLEVEL.TPS") == otherLevels) << "nor the other one";
    EXPECT_TRUE(leftInOut() == std::vector<std::string>{"qmk.zip"}) << "nothing archived";
    EXPECT_EQ(globals().TARGETPATH, out.string()) << "the backup's target stays the backup's";
}

// A restore record that cannot be read (an earlier restore cut short): the
// restore asks whether to finish that restore with the archive selected,
// to abandon it or to leave the folder as it is, and does what it is told.
TEST_F(NevadrinTest, ACutRestoreWithADamagedRecordIsFinishedOrAbandonedAsTheUserSays) {
    const fs::path archive = out / "qmk.zip";
    const std::string archived = readFile(dir.path() / "PWLEVEL.TPS");
    writeZip(archive, {{"PWLEVEL.TPS", archived}});
    addLevel("3", {});
    const std::string current = readFile(dir.path() / "PWLEVEL.TPS");
    ASSERT_NE(current, archived);
    const fs::path record = dir.path() / qm::db::kSwapRecordFile;
    const std::string question =
        "The restore record " + record.string() +
        " cannot be read: an earlier restore into the data folder was cut short, and which tables it had replaced "
        "cannot be told.  Every table file of the folder is whole.|Yes: finish that restore by restoring the "
        "selected backup now (the backup it restored).|No: abandon it and keep the tables as they stand.|Cancel: "
        "leave the folder as it is.";
    struct Case {
        Button answer;
        bool restored, recordKept;
    } cases[] = {{Button::Cancel, false, true}, {Button::No, false, false}, {Button::Yes, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        resetGlobals();
        writeFile(record, "quillmark restore 1\ntable PWLEVEL.TPS");
        Script s;
        logOn(s).press("?RESTORE").window(kRestoreTitle).type("?SOURCEPATH", archive.string());
        confirmed(s).message("Warning", question, c.answer);
        if (c.answer == Button::Yes)
            s.window(kRestoreStatusTitle).message("", "The files were restored!", Button::Ok).closed();
        if (c.answer == Button::No) s.message("", kCutShortAbandoned, Button::Ok);
        s.press("?CANCELBUTTON").closed().press("?EXIT").closed();
        EXPECT_EQ(runScript(s, Nevadrin), "");
        EXPECT_EQ(readFile(dir.path() / "PWLEVEL.TPS") == archived, c.restored);
        EXPECT_EQ(fs::exists(record), c.recordKept);
    }
}
