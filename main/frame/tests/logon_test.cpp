// The logon: the checks and their messages, the attempts, the one-logon rule,
// the active-user and history records, and the logout that follows it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include "framefixture.h"
#include "qm/frame/commands.h"
#include "qm/frame/logon.h"
#include "qm/frame/messages.h"
#include "qm/frame/rights.h"
#include "qm/frame/sessionowner.h"
#include "qm/db/config.h"
#include "qm/db/datafolder.h"
#include "qm/test/lockfilename.h"
#include "qm/test/tablelock.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;

namespace {

class LogonTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        addLevel("1", {"PWL:EDITTYPE", "PWL:ASSETUPDATE", "PWL:ICONADDASSET"});
        addLevel("", {}, true);  // a blank-coded level with every flag on must never be granted
        addAccount("clerk", "1", "Secret1");
        addAccount("Clerk", "1", "Other22");
        messages();
    }

    // Types into the entries and presses OK.
    static LogonReply attempt(Logon& l, const std::string& user, const std::string& password) {
        l.userId() = user;
        l.password() = password;
        return l.ok();
    }

    // A logon of `user` in this program, from fresh program-wide values.
    static LogonOutcome logOn(const char* user, const char* password) {
        resetGlobals();
        Logon l(DefaultCredentials{});
        EXPECT_TRUE(l.open());
        attempt(l, user, password);
        return l.outcome();
    }

    // A logon of clerk is refused with `text`, and nothing is written.
    static void expectRefusedWritingNothing(const std::string& text) {
        Logon l(DefaultCredentials{});
        ASSERT_TRUE(l.open());
        attempt(l, "clerk", "Secret1");
        EXPECT_EQ(l.outcome(), LogonOutcome::Refused);
        EXPECT_EQ(globals().UserLevel, "XXX");
        EXPECT_FALSE(globals().logonSucceeded);
        EXPECT_EQ(messages().back(), shown(text));
        EXPECT_EQ(Direct("Activity").count(), 0);
        EXPECT_EQ(Direct("HistAct").count(), 0);
        EXPECT_FALSE(logout());
    }

    static void expectNothingGuardedEnabled() {
        Rights r = logonRights();
        for (const auto* list : {&menuCommands(), &toolbarCommands()})
            for (const Command& c : *list) {
                if (!c.guard.empty()) {
                    EXPECT_FALSE(r.enabled(c.useName)) << c.useName;
                }
            }
        EXPECT_TRUE(r.enabled("?BUTTON1"));
    }
};

}  // namespace

TEST_F(LogonTest, SuccessWritesTheActiveUserAndHistoryRecords) {
    Logon l(DefaultCredentials{});
    ASSERT_TRUE(l.open());
    LogonReply reply = attempt(l, "clerk", "Secret1");
    EXPECT_TRUE(reply.close);
    EXPECT_EQ(l.outcome(), LogonOutcome::LoggedOn);
    EXPECT_EQ(messages(), std::vector<std::string>{std::string("Password confirmed, press OK to proceed")});
    EXPECT_TRUE(l.password().empty()) << "the typed password is not kept";

    const Globals& g = globals();
    EXPECT_EQ(g.USERID, "clerk");
    EXPECT_EQ(g.UserLevel, "1");
    EXPECT_TRUE(g.logonSucceeded);

    auto act = Direct("Activity").all();
    ASSERT_EQ(act.size(), 1u);
    EXPECT_EQ(act[0].text(act[0].field("ACT:USERID")), "clerk");
    EXPECT_EQ(act[0].text(act[0].field("ACT:LEVEL")), "1");
    EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), kToday);
    EXPECT_EQ(act[0].num(act[0].field("ACT:TIME")), kNow);
    auto his = Direct("HistAct").all();
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].text(his[0].field("HIS:UserID")), "clerk");
    EXPECT_EQ(his[0].text(his[0].field("HIS:Level")), "1");
    EXPECT_EQ(his[0].num(his[0].field("HIS:LogonDate")), kToday);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LogonTime")), kNow);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LOGOUTDATE")), 0);
    auto com = Direct("Company").all();
    ASSERT_EQ(com.size(), 1u);
    EXPECT_EQ(com[0].text(com[0].field("COM:USERID")), "clerk");
    EXPECT_EQ(com[0].text(com[0].field("COM:LEVEL")), "1");

    Rights r = logonRights();
    EXPECT_TRUE(r.enabled("?FILEEDITTABLESTYPE"));
    EXPECT_TRUE(r.enabled("?BUTTON6"));
    EXPECT_FALSE(r.enabled("?FILEEDITTABLESCATEGORY"));
}

TEST_F(LogonTest, LetterCaseCountsAndTrailingBlanksDoNot) {
    struct Case {
        const char* user;
        const char* password;
        bool right;
    };
    const Case cases[] = {
        {"clerk", "Secret1", true},   {"clerk", "Secret1   ", true}, {"clerk", "secret1", false},
        {"clerk", "SECRET1", false},  {"clerk", "Other22", false},   {"Clerk", "Other22", true},
        {"CLERK", "Secret1", false},  {"clerk", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / '" + c.password + "'");
        resetGlobals();
        Logon l(DefaultCredentials{});
        ASSERT_TRUE(l.open());
        attempt(l, c.user, c.password);
        EXPECT_EQ(l.outcome() == LogonOutcome::LoggedOn, c.right);
        EXPECT_EQ(l.failedAttempts(), c.right ? 0 : 1);
        l.close();
        if (c.right) {
            ASSERT_TRUE(logout());
        }
    }
}

TEST_F(LogonTest, ThreeFailuresCloseWithTheMessageAndEnableNothing) {
    Logon l(DefaultCredentials{});
    ASSERT_TRUE(l.open());
    LogonReply r1 = attempt(l, "clerk", "wrong");
    EXPECT_EQ(r1.focus, Focus::Password);
    EXPECT_FALSE(r1.close);
    EXPECT_TRUE(l.password().empty());
    LogonReply r2 = attempt(l, "nobody", "something");  // no account and a password: a failed attempt
    EXPECT_FALSE(r2.close);
    EXPECT_EQ(l.failedAttempts(), 2);
    LogonReply r3 = attempt(l, "clerk", "Secret2");
    EXPECT_TRUE(r3.close);
    EXPECT_EQ(l.outcome(), LogonOutcome::Failed);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{std::string("     Incorrect User ID or password, try again!"),
                                        std::string("     Incorrect User ID or password, try again!"),
                                        std::string("Invalid User ID or password, system shutting down ...")}));
    EXPECT_EQ(globals().UserLevel, "");
    EXPECT_FALSE(globals().logonSucceeded);
    EXPECT_EQ(Direct("Activity").count(), 0);
    EXPECT_EQ(Direct("HistAct").count(), 0);
    // The blank-coded level is not the failed logon's level.
    expectNothingGuardedEnabled();
    // Nothing to log out.
    EXPECT_FALSE(logout());
    EXPECT_EQ(Direct("HistAct").count(), 0);
}

TEST_F(LogonTest, AnUnknownUserWithABlankPasswordIsNotAnAttempt) {
    Logon l(DefaultCredentials{});
    ASSERT_TRUE(l.open());
    LogonReply r = attempt(l, "nobody", "  ");
    EXPECT_EQ(r.focus, Focus::UserId);
    EXPECT_FALSE(r.close);
    EXPECT_EQ(globals().USERID, "");
    EXPECT_EQ(l.failedAttempts(), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{std::string("     Incorrect User ID, try again!")});
    // Leaving the user-ID entry with an unknown ID clears it.
    l.userId() = "nobody";
    r = l.acceptUserId();
    EXPECT_EQ(r.focus, Focus::UserId);
    EXPECT_EQ(globals().USERID, "");
    EXPECT_EQ(messages(), std::vector<std::string>{std::string("Invalid User ID, please try again.")});
    l.userId() = "Clerk";
    r = l.acceptUserId();
    EXPECT_EQ(r.focus, Focus::None);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(globals().USERID, "Clerk");
}

TEST_F(LogonTest, EmptyEntriesTakeTheDefaults) {
    Logon l(DefaultCredentials{"clerk", "Secret1"});
    ASSERT_TRUE(l.open());
    l.enterUserId();
    l.enterPassword();
    EXPECT_EQ(l.userId(), "clerk");
    EXPECT_EQ(l.password(), "Secret1");
    // An entry that holds text is left alone.
    l.userId() = "Clerk";
    l.password() = "x";
    l.enterUserId();
    l.enterPassword();
    EXPECT_EQ(l.userId(), "Clerk");
    EXPECT_EQ(l.password(), "x");
    // After a failed attempt the cleared password entry gets the default again.
    l.ok();
    EXPECT_TRUE(l.password().empty());
    l.userId() = "clerk";
    l.enterPassword();
    l.ok();
    EXPECT_EQ(l.outcome(), LogonOutcome::LoggedOn);
    for (const auto& m : AppErrors().history()) EXPECT_EQ(m.text.find("Secret1"), std::string::npos);
}

TEST_F(LogonTest, AUserAlreadyActiveIsRefusedAndTheCloseTouchesNothing) {
    const int32_t elsewhereDate = kToday - 1, elsewhereTime = timeOf(8, 0);
    OtherStation elsewhere(dir.path().string(), true);
    ASSERT_TRUE(elsewhere.held());
    addActivity("clerk", "1", elsewhereDate, elsewhereTime);
    addHistory("clerk", "1", elsewhereDate, elsewhereTime);
    Logon l(DefaultCredentials{});
    ASSERT_TRUE(l.open());
    LogonReply r = attempt(l, "clerk", "Secret1");
    EXPECT_TRUE(r.close);
    EXPECT_EQ(l.outcome(), LogonOutcome::Refused);
    EXPECT_EQ(globals().UserLevel, "XXX");
    EXPECT_FALSE(globals().logonSucceeded);
    auto shownList = AppErrors().history();
    ASSERT_EQ(shownList.size(), 2u);
    EXPECT_EQ(shownList[0].text, "Password confirmed, press OK to proceed");
    EXPECT_EQ(shownList[1].title, "Warning");
    EXPECT_EQ(
        shownList[1].text,
        shown("    Login failure.  Your User ID is currently in use !!||    A user with similar UserID is currently "
              "logged on to the system or the|    activity log file may be corrupted.||    Follow the procedure below "
              "to get back to the system:|    1. Make sure everyone is out of the system|    2. Go to Start -> All "
              "Programs -> Quillmark 2006 -> Activity Log Reset|    3. Re-start the quillmark program.|"));
    expectNothingGuardedEnabled();

    EXPECT_FALSE(logout());
    auto act = Direct("Activity").all();
    ASSERT_EQ(act.size(), 1u);
    EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), elsewhereDate);
    auto his = Direct("HistAct").all();
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LOGOUTDATE")), 0);
    auto com = Direct("Company").all();
    EXPECT_EQ(com[0].text(com[0].field("COM:USERID")), "");
    // Another user ID differing only in case is another user.
    resetGlobals();
    Logon other(DefaultCredentials{});
    ASSERT_TRUE(other.open());
    attempt(other, "Clerk", "Other22");
    EXPECT_EQ(other.outcome(), LogonOutcome::LoggedOn);
}

namespace {

// What earlier releases left beside a logon of clerk, and what anyone who
// may write the folder can make: a regular file that names its own device
// and inode, held by nobody.
void forgeOwnerFile(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "ACTIVITY-636C65726B.OWN", made = folder / "forged";
    std::ofstream(made) << "host\n1 1 0 0\n";
    std::filesystem::rename(made, file);  // in place of whatever stood there
    struct stat sb {};
    ASSERT_EQ(::stat(file.c_str(), &sb), 0);
    std::ofstream(file, std::ios::app) << "file " << sb.st_dev << " " << sb.st_ino << "\n";
}

void removeOwnerFiles(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("ACTIVITY-", 0) == 0) std::filesystem::remove(entry.path());
}

}  // namespace

// An active-user record counts for a logon exactly while the program that
// made it runs, whatever files stand in the folder and whoever else works
// there: a record left by a killed program lets its user in again at once,
// and nothing put into the folder lets a second logon in beside a live one.
TEST_F(LogonTest, AnActiveRecordCountsExactlyWhileItsProgramRuns) {
    const std::string folder = dir.path().string();
    const int32_t leftDate = kToday - 1, leftTime = timeOf(8, 0);
    struct Case {
        const char* name;
        bool live;                      // the program that logged clerk on still runs
        std::function<void()> meddle;   // what else happens to the folder
        bool accepted;
    } cases[] = {
        {"a killed program", false, [] {}, true},
        {"a killed program whose owner files were tidied away", false, [&] { removeOwnerFiles(dir.path()); }, true},
        {"a killed program, with a forged owner file", false, [&] { forgeOwnerFile(dir.path()); }, true},
        {"a program that still runs", true, [] {}, false},
        {"a program that still runs, with a forged owner file", true, [&] { forgeOwnerFile(dir.path()); }, false},
        {"a program that still runs, its owner files tidied away", true, [&] { removeOwnerFiles(dir.path()); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        removeOwnerFiles(dir.path());
        {
            Direct act("Activity");
            ASSERT_TRUE(act.t.setPhysical().ok());
            while (act.t.next()) ASSERT_TRUE(act.t.erase().ok());
        }
        // clerk logs on in another program; a third one works in the folder.
        OtherStation first(folder, true), bystander(folder, false);
        ASSERT_TRUE(first.held());
        ASSERT_TRUE(bystander.held());
        addActivity("clerk", "1", leftDate, leftTime);
        if (!c.live) first.kill();
        c.meddle();
        Globals accepted;
        for (int logon = 0; logon < 2; ++logon) {  // a second logon, then a third
            resetGlobals();
            Logon l(DefaultCredentials{});
            ASSERT_TRUE(l.open());
            attempt(l, "clerk", "Secret1");
            auto act = Direct("Activity").all();
            ASSERT_EQ(act.size(), 1u);
            if (c.accepted && logon == 0) {
                EXPECT_EQ(l.outcome(), LogonOutcome::LoggedOn);
                EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), kToday) << "the left record made way for this logon";
                EXPECT_FALSE(sessionGone("clerk")) << "this logon holds its claim";
                accepted = globals();
                continue;  // the third logon meets this one
            }
            EXPECT_EQ(l.outcome(), LogonOutcome::Refused);
            EXPECT_EQ(messages().back(), shown(std::string(msg::kInUse)));
            EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), c.accepted ? kToday : leftDate)
                << "the live logon's record stays";
        }
        if (c.accepted) {
            globals() = accepted;
            EXPECT_TRUE(logout());
            EXPECT_EQ(Direct("Activity").count(), 0);
            EXPECT_TRUE(sessionGone("clerk")) << "the logout ends the claim";
        } else {
            first.kill();  // the crash of the live one lets clerk in at once
            resetGlobals();
            Logon l(DefaultCredentials{});
            ASSERT_TRUE(l.open());
            attempt(l, "clerk", "Secret1");
            EXPECT_EQ(l.outcome(), LogonOutcome::LoggedOn);
            EXPECT_TRUE(logout());
        }
    }
    removeOwnerFiles(dir.path());
}

// Whatever is done to the lock file's name under a live logon of clerk (the
// file deleted, replaced by a copy, renamed away and back; a folder, a FIFO
// or a link put at its name, and removed), a second logon of clerk is
// refused and the live logon's record stays; another user is refused with
// what to do while the name does not lead to the programs' lock file, and
// logs on once it does again.
TEST_F(LogonTest, ASecondLogonIsRefusedWhateverBecameOfTheLockFilesName) {
    const std::string folder = dir.path().string();
    const std::filesystem::path lockFile = std::filesystem::absolute(dir.path() / db::kFolderLockFile),
                                away = dir.path() / "away.LCK";
    const int32_t liveDate = kToday - 1, liveTime = timeOf(8, 0);
    const std::string lost =
        "    Login failure.  The logon cannot be recorded: The lock file " + lockFile.string() +
        " is not the one that the programs of the system running in the data folder hold: it was removed, replaced "
        "or renamed while they ran.  Every user logs off and ends the programs of the system in the folder; then start "
        "the program again.||    Nothing was written.";
    auto expectLiveRecordAlone = [&] {
        auto act = Direct("Activity").all();
        ASSERT_EQ(act.size(), 1u);
        EXPECT_EQ(act[0].text(act[0].field("ACT:USERID")), "clerk");
        EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), liveDate);
    };
    for (const qm::test::LockFileNameCase& c : qm::test::lockFileNameCases(lockFile, away)) {
        SCOPED_TRACE(c.name);
        OtherStation live(folder, true);
        ASSERT_TRUE(live.held());
        addActivity("clerk", "1", liveDate, liveTime);
        c.meddle();
        if (c.notRegular) {
            EXPECT_EQ(logOn("Clerk", "Other22"), LogonOutcome::Refused);
            EXPECT_EQ(messages().back(),
                      shown("    Login failure.  The logon cannot be recorded: The lock file " + lockFile.string() +
                            " is " + c.notRegular +
                            ", not a regular file: no program of the system made it.  Programs of the system run "
                            "in the data folder without their lock file: every user logs off and ends them; then "
                            "remove it and start the program again.||    Nothing was written."));
            std::filesystem::remove(lockFile);  // too soon
        }
        for (int logon = 0; logon < 2; ++logon) {  // a second logon, then a third
            EXPECT_EQ(logOn("clerk", "Secret1"), LogonOutcome::Refused);
            EXPECT_EQ(messages().back(), shown(std::string(msg::kInUse)));
            expectLiveRecordAlone();
        }
        EXPECT_EQ(logOn("Clerk", "Other22"), LogonOutcome::Refused);
        EXPECT_EQ(messages().back(), shown(lost));
        expectLiveRecordAlone();
        if (c.back) {
            std::filesystem::rename(away, lockFile);
            EXPECT_EQ(logOn("clerk", "Secret1"), LogonOutcome::Refused);
            expectLiveRecordAlone();
            EXPECT_EQ(logOn("Clerk", "Other22"), LogonOutcome::LoggedOn);
            EXPECT_TRUE(logout());
        }
        live.kill();  // its record is left behind, and clerk may log on
        EXPECT_EQ(logOn("clerk", "Secret1"), LogonOutcome::LoggedOn);
        EXPECT_TRUE(logout());
        EXPECT_EQ(Direct("Activity").count(), 0);
    }
}

// This program started after the lock file and the marks file of a live
// logon's program were both deleted: it finds that program by the folder's
// directory only, so every active-user record counts as a live logon's. A
// logon of clerk, whose record is there, is refused with what holds the
// folder and what to do, and the record stays; another user, who has no
// record, logs on and off. Once that program has ended, the record it left
// makes way for clerk's logon as before.
TEST_F(LogonTest, ALogonInAProgramStartedAfterTheLockFilesWentTakesEveryRecordForALiveOne) {
    const std::string folder = dir.path().string();
    const int32_t liveDate = kToday - 1;
    OtherStation live(folder, true);
    ASSERT_TRUE(live.held());
    addActivity("clerk", "1", liveDate, timeOf(8, 0));
    std::filesystem::remove(dir.path() / db::kFolderLockFile);
    std::filesystem::remove(dir.path() / db::kPresenceFile);
    EXPECT_NE(qm::test::directoryPresenceLock(dir.path()), "") << "the other station holds no byte of the directory";
    struct Program {
        ~Program() { db::releaseDataFolder(); }
    } program;
    ASSERT_TRUE(db::openDataFolder(folder).ok());
    EXPECT_EQ(logOn("clerk", "Secret1"), LogonOutcome::Refused);
    EXPECT_EQ(globals().UserLevel, "XXX");
    EXPECT_EQ(messages().back(),
              shown("    Login failure.  Your User ID may be in use !!||    " +
                    qm::test::heldWhereNoLockFileShows(live.pid(), "frame_tests") +
                    "|    That process is a program of the system whose lock files QUILLMARK.LCK and QUILLMARK.RUN|"
                    "    were removed or replaced while it ran, or a process that only reads the data folder:|    who "
                    "is logged on in such a program cannot be told.||    Follow the procedure below to get back to "
                    "the system:|    1. Make sure every user logs off and every program of the system in the "
                    "folder has ended|       (and end that process, should it only read the folder)|    2. Re-start "
                    "the quillmark program: the programs then share the lock files at their names again.||    "
                    "Nothing was written."));
    auto act = Direct("Activity").all();
    ASSERT_EQ(act.size(), 1u);
    EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), liveDate) << "the live logon's record stays";
    EXPECT_EQ(Direct("HistAct").count(), 0);
    EXPECT_EQ(logOn("Clerk", "Other22"), LogonOutcome::LoggedOn);
    EXPECT_TRUE(logout());
    live.kill();
    EXPECT_EQ(logOn("clerk", "Secret1"), LogonOutcome::LoggedOn) << messages().back();
    act = Direct("Activity").all();
    ASSERT_EQ(act.size(), 1u);
    EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), kToday) << "the left record made way";
    EXPECT_TRUE(logout());
}

// Another user, who may only read the data folder, holds a read lock on
// every byte of the folder's directory: programs start and users log on
// beside it as without it, and a second logon of a user ID in use is
// refused.
TEST_F(LogonTest, AUserWhoOnlyReadsTheFolderKeepsNobodyFromLoggingOn) {
    const std::optional<qm::test::Stranger> stranger = qm::test::stranger();
    if (!stranger) GTEST_SKIP() << "this process cannot start processes of another user (run the tests as root)";
    const std::string folder = dir.path().string();
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));  // others may read the folder
    qm::test::OtherProcess reader([&] {
        const int fd = stranger->become() ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY) : -1;
        struct flock l {};
        l.l_type = F_RDLCK;
        return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &l) == 0;
    });
    ASSERT_TRUE(reader.held());
    OtherStation live(folder, true);
    ASSERT_TRUE(live.held()) << "a program starts and clerk logs on in it";
    addActivity("clerk", "1", kToday - 1, timeOf(8, 0));
    EXPECT_EQ(logOn("clerk", "Secret1"), LogonOutcome::Refused);
    EXPECT_EQ(messages().back(), shown(std::string(msg::kInUse)));
    EXPECT_EQ(logOn("Clerk", "Other22"), LogonOutcome::LoggedOn);
    EXPECT_TRUE(logout());
}

// A logon that cannot claim its user ID stops with what is wrong, and leaves
// the records as they were: the user ID is not taken without the claim.
TEST_F(LogonTest, ALogonThatCannotClaimItsUserIdStopsAndWritesNothing) {
    const std::filesystem::path lockFile = dir.path() / db::kFolderLockFile;
    std::filesystem::create_directory(lockFile);
    expectRefusedWritingNothing("    Login failure.  The logon cannot be recorded: The lock file " +
                                std::filesystem::absolute(lockFile).lexically_normal().string() +
                                " is a folder, not a regular file: no program of the system made it.  Remove it, "
                                "then start the program again.||    Nothing was written.");
    std::filesystem::remove(lockFile);
}

namespace {

// Takes back what refuseWrites made.
void allowWrites(const char* label, const char* event) {
    const auto& def = dict::findTable(label)->def;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(def.fileName().c_str(), &db), SQLITE_OK);
    if (def.encrypted) {
        ASSERT_EQ(sqlite3_key(db, "abcdefgh", 8), SQLITE_OK);
    }
    const int rc = sqlite3_exec(db, (std::string("DROP TRIGGER refuse_") + event).c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
}

}  // namespace

// The logon's records cannot be written for a reason that passes: another
// process holds a table (for all of it, or for reading, so that no write of
// it can be committed) or reads the lock file, or the storage refuses a
// write. The box names the table with the error manager's failed change,
// or its failed read where the active users cannot be read (or says what
// holds the lock file), never the driver's inner step; nothing is written,
// the window stays open with the count of failed attempts as it was, and
// once the cause is gone the same window logs the user on.
TEST_F(LogonTest, ALogonThatCannotBeRecordedSaysWhyWritesNothingAndMayBeTriedAgain) {
    using Hold = qm::test::TableLock::Hold;
    const int keptWait = db::lockWaitMs();
    db::setLockWaitMs(50);
    const std::filesystem::path lockFile = std::filesystem::absolute(dir.path() / db::kFolderLockFile).lexically_normal();
    const int32_t leftDate = kToday - 1;
    const auto notUpdated = [](const std::string& table, const std::string& error) {
        return "    Login failure.  The logon cannot be recorded: An error (" + error +
               ") was experienced when making changes to the " + table +
               " file.||    Nothing was written.  Enter your password and press OK to try again.";
    };
    // What a cause made: the box it brings, and how it ends.
    struct Made {
        std::string title, text;
        std::function<void()> end;
    };
    const auto held = [&](const char* label, Hold hold, std::string error) {
        return [=, &notUpdated]() -> Made {
            auto holder = std::make_shared<TableHolder>(label, hold);
            EXPECT_TRUE(holder->held()) << label;
            return {"Record was not updated", notUpdated(label, error), [holder] { holder->kill(); }};
        };
    };
    // A read of Activity that fails says so, with the error manager's failed read.
    const auto unread = [&](const char* label) {
        return [=]() -> Made {
            auto holder = std::make_shared<TableHolder>(label, Hold::Whole);
            EXPECT_TRUE(holder->held()) << label;
            return {"File Access Error",
                    "    Login failure.  The logon cannot be recorded: File " + std::string(label) +
                        " could not be opened.  Error: File Is Locked.||    Nothing was written.  Enter your password "
                        "and press OK to try again.",
                    [holder] { holder->kill(); }};
        };
    };
    struct Case {
        const char* name;
        bool left;  // clerk's active-user record, left by a program that no longer runs
        std::function<Made()> cause;
    };
    {
        // The programs that ran in the folder before made its lock file.
        db::FolderLock before;
        ASSERT_TRUE(before.shared(dir.path().string()).ok());
    }
    const Case cases[] = {
        {"Activity held for reading", false, held("Activity", Hold::Reading, "File Is Locked")},
        {"HistAct held for reading", false, held("HistAct", Hold::Reading, "File Is Locked")},
        {"Activity held whole", false, unread("Activity")},
        {"HistAct held whole", false, held("HistAct", Hold::Whole, "File Is Locked")},
        {"Activity held for reading, over a record left behind", true,
         held("Activity", Hold::Reading, "File Is Locked")},
        {"the lock file read by another process", false,
         [&]() -> Made {
             auto reader = std::make_shared<LockFileReader>(lockFile);
             EXPECT_TRUE(reader->held());
             return {"Warning",
                     "    Login failure.  The logon cannot be recorded: Another process holds a read lock on the lock "
                     "file " + lockFile.string() + " (byte 0 and every byte after it, held by process " +
                         std::to_string(reader->pid()) +
                         "), which no program of the system takes: a process that only reads the data folder keeps "
                         "the programs from it.  End that process, then try again.||    Nothing was written.",
                     [reader] { reader->kill(); }};
         }},
        {"a write of HistAct the storage refuses", false,
         [&]() -> Made {
             refuseWrites("HistAct", "INSERT");
             return {"Record was not updated", notUpdated("HistAct", "Creates Duplicate Key"),
                     [] { allowWrites("HistAct", "INSERT"); }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        if (c.left) addActivity("clerk", "1", leftDate, timeOf(8, 0));
        Logon l(DefaultCredentials{});
        ASSERT_TRUE(l.open());
        const Made made = c.cause();
        // The program holds the folder as its start does, beside the hold.
        struct Program {
            ~Program() { db::releaseDataFolder(); }
        } program;
        ASSERT_TRUE(db::openDataFolder(dir.path().string()).ok());
        messages();
        const LogonReply r = attempt(l, "clerk", "Secret1");
        EXPECT_FALSE(r.close);
        EXPECT_EQ(r.focus, Focus::Password);
        EXPECT_EQ(l.outcome(), LogonOutcome::Pending);
        EXPECT_EQ(l.failedAttempts(), 0);
        EXPECT_EQ(globals().UserLevel, "");
        EXPECT_FALSE(globals().logonSucceeded);
        const auto said = AppErrors().history();
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[0].text, "Password confirmed, press OK to proceed");
        EXPECT_EQ(said[1].title, made.title);
        EXPECT_EQ(said[1].text, shown(made.text));
        messages();
        EXPECT_TRUE(sessionGone("clerk")) << "the claim went with the failed logon";
        EXPECT_FALSE(logout());
        made.end();  // the tables are read once nobody holds them whole
        auto act = Direct("Activity").all();
        ASSERT_EQ(act.size(), c.left ? 1u : 0u);
        if (c.left) {
            EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), leftDate);
        }
        EXPECT_EQ(Direct("HistAct").count(), 0);

        l.password() = "Secret1";
        EXPECT_TRUE(l.ok().close);
        EXPECT_EQ(l.outcome(), LogonOutcome::LoggedOn);
        EXPECT_EQ(globals().UserLevel, "1");
        act = Direct("Activity").all();
        ASSERT_EQ(act.size(), 1u);
        EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), kToday);
        EXPECT_EQ(Direct("HistAct").count(), 1);
        EXPECT_TRUE(logout());
        Direct his("HistAct");
        ASSERT_TRUE(his.t.setPhysical().ok());
        while (his.t.next()) ASSERT_TRUE(his.t.erase().ok());
    }
    db::setLockWaitMs(keptWait);
}

// Another workstation logs the same user ID on between the lookup and the
// add (its program holds no claim in this folder): the add meets its
// active-user record, and the user ID is in use.
TEST_F(LogonTest, AnAddThatMeetsAnotherSessionsRecordMeansTheUserIdIsInUse) {
    bool added = false;
    setClock({[&] {
                  if (!added) addActivity("clerk", "1", kToday, timeOf(9, 0));
                  added = true;
                  return kToday;
              },
              [] { return kNow; }});
    Logon l(DefaultCredentials{});
    ASSERT_TRUE(l.open());
    EXPECT_TRUE(attempt(l, "clerk", "Secret1").close);
    ASSERT_TRUE(added);
    EXPECT_EQ(l.outcome(), LogonOutcome::Refused);
    EXPECT_EQ(globals().UserLevel, "XXX");
    EXPECT_EQ(messages().back(), shown(std::string(msg::kInUse)));
    auto act = Direct("Activity").all();
    ASSERT_EQ(act.size(), 1u);
    EXPECT_EQ(act[0].num(act[0].field("ACT:TIME")), timeOf(9, 0)) << "the other session's record stays";
    EXPECT_EQ(Direct("HistAct").count(), 0);
    EXPECT_TRUE(sessionGone("clerk"));
    EXPECT_FALSE(logout());
}

TEST_F(LogonTest, LogoutStampsTheLogonsHistoryRecordAndFreesTheUserID) {
    addHistory("clerk", "1", kToday - 3, timeOf(8, 0), kToday - 3, timeOf(17, 0));
    Logon l(DefaultCredentials{});
    ASSERT_TRUE(l.open());
    attempt(l, "clerk", "Secret1");
    ASSERT_EQ(l.outcome(), LogonOutcome::LoggedOn);
    l.close();
    const int32_t outTime = timeOf(17, 45, 2);
    setClock({[] { return kToday + 1; }, [=] { return outTime; }});
    EXPECT_TRUE(logout());
    EXPECT_FALSE(globals().logonSucceeded);
    EXPECT_EQ(Direct("Activity").count(), 0);
    auto his = Direct("HistAct").all();
    ASSERT_EQ(his.size(), 2u);
    for (const auto& h : his) {
        if (h.num(h.field("HIS:LogonDate")) == kToday) {
            EXPECT_EQ(h.num(h.field("HIS:LOGOUTDATE")), kToday + 1);
            EXPECT_EQ(h.num(h.field("HIS:LogoutTime")), outTime);
        } else {
            EXPECT_EQ(h.num(h.field("HIS:LogoutTime")), timeOf(17, 0));  // the earlier logon is untouched
        }
    }
    // A second logout writes nothing more; the user can log on again.
    EXPECT_FALSE(logout());
    resetGlobals();
    Logon again(DefaultCredentials{});
    ASSERT_TRUE(again.open());
    attempt(again, "clerk", "Secret1");
    EXPECT_EQ(again.outcome(), LogonOutcome::LoggedOn);
    EXPECT_EQ(Direct("HistAct").count(), 3);
}

// The logout removes the record its logon wrote and no other: not one that
// another logon of the same user ID wrote since, even in the same second.
TEST_F(LogonTest, LogoutLeavesAnotherSessionsRecordAlone) {
    for (const int32_t elsewhere : {kNow + 500, kNow}) {
        SCOPED_TRACE(elsewhere);
        resetGlobals();
        Logon l(DefaultCredentials{});
        ASSERT_TRUE(l.open());
        attempt(l, "clerk", "Secret1");
        ASSERT_EQ(l.outcome(), LogonOutcome::LoggedOn);
        const Globals session = globals();
        // The active-user records were reset, and another user and then clerk
        // logged on again elsewhere.
        {
            Direct act("Activity");
            ASSERT_TRUE(act.t.setPhysical().ok());
            while (act.t.next()) ASSERT_TRUE(act.t.erase().ok());
        }
        addActivity("Clerk", "1", kToday, kNow);
        addActivity("clerk", "1", kToday, elsewhere);
        globals() = session;
        EXPECT_FALSE(logout());
        auto act = Direct("Activity").all();
        ASSERT_EQ(act.size(), 2u);
        for (const auto& a : act)
            EXPECT_EQ(a.num(a.field("ACT:TIME")), a.text(a.field("ACT:USERID")) == "clerk" ? elsewhere : kNow);
        for (const auto& h : Direct("HistAct").all()) EXPECT_EQ(h.num(h.field("HIS:LOGOUTDATE")), 0);
        // What the other logons left goes, for the next round.
        Direct all("Activity");
        ASSERT_TRUE(all.t.setPhysical().ok());
        while (all.t.next()) ASSERT_TRUE(all.t.erase().ok());
        releaseSession("clerk");
    }
}

TEST_F(LogonTest, ExitAndTheCloseBoxDisableTheProgram) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Exit");
        resetGlobals();
        Logon l(DefaultCredentials{});
        ASSERT_TRUE(l.open());
        l.userId() = "clerk";
        l.password() = "Secret1";
        LogonReply r = closeBox ? l.systemClose() : l.exit();
        EXPECT_TRUE(r.close);
        EXPECT_EQ(l.outcome(), LogonOutcome::Failed);
        EXPECT_TRUE(l.password().empty());
        // The window's own closing shows nothing more.
        l.systemClose();
        EXPECT_EQ(messages(),
                  std::vector<std::string>{std::string("Incorrect User ID or Password, Program Disabled! ")});
        EXPECT_EQ(globals().UserLevel, "");
        EXPECT_EQ(Direct("Activity").count(), 0);
        expectNothingGuardedEnabled();
    }
}

TEST_F(LogonTest, TheStoredPasswordIsAHashNeverTheTypedText) {
    auto pas = Direct("Password").all();
    ASSERT_EQ(pas.size(), 2u);
    for (const auto& p : pas) {
        const std::string_view stored = p.text(p.field("PAS:PASSWORD"));
        EXPECT_TRUE(isPasswordHash(stored));
        EXPECT_EQ(stored.find("Secret1"), std::string::npos);
        EXPECT_EQ(stored.find("Other22"), std::string::npos);
    }
}

// An end asked for from outside (a termination signal) before the logon is
// recorded, before the right password is typed or while "Password
// confirmed" is up, gives up every wait for a busy table, and the logon
// records nothing: no active-user record, no history record, no logout.
// Once the logon is recorded, the logout still waits for a table that is
// busy for a moment, though the end is asked for before and during it, and
// stamps the logout.
TEST_F(LogonTest, AnEndAskedForBeforeTheLogonIsRecordedWritesNothingButTheLogoutWaitsForABusyTable) {
    struct TakeUp {
        ~TakeUp() {
            db::setBusyWait(nullptr);
            db::setWaitsGivenUp(false);
            AppErrors().setPresenter({});
        }
    } takeUp;
    for (const bool atTheBox : {false, true}) {
        SCOPED_TRACE(atTheBox ? "while the box is up" : "before the password is typed");
        resetGlobals();
        db::setWaitsGivenUp(false);
        AppErrors().setPresenter([&](const MessagePrompt& p) {
            if (atTheBox && p.text == msg::kPasswordConfirmed) stopWaitingUnlessLoggedOn();
            return p.defaultButton;
        });
        Logon l(DefaultCredentials{});
        ASSERT_TRUE(l.open());
        if (!atTheBox) stopWaitingUnlessLoggedOn();
        EXPECT_TRUE(attempt(l, "clerk", "Secret1").close);
        EXPECT_TRUE(db::waitsGivenUp());
        EXPECT_EQ(l.outcome(), LogonOutcome::Failed);
        EXPECT_FALSE(globals().logonSucceeded);
        EXPECT_EQ(globals().UserLevel, "");
        EXPECT_EQ(messages(), std::vector<std::string>{std::string(msg::kPasswordConfirmed)});
        EXPECT_EQ(Direct("Activity").count(), 0);
        EXPECT_EQ(Direct("HistAct").count(), 0);
        EXPECT_FALSE(logout());
        EXPECT_TRUE(sessionGone("clerk")) << "no claim is held";
    }
    AppErrors().setPresenter({});
    resetGlobals();
    db::setWaitsGivenUp(false);
    Logon l(DefaultCredentials{});
    ASSERT_TRUE(l.open());
    attempt(l, "clerk", "Secret1");
    ASSERT_EQ(l.outcome(), LogonOutcome::LoggedOn);
    stopWaitingUnlessLoggedOn();
    EXPECT_FALSE(db::waitsGivenUp()) << "asked for while logged on";
    messages();

    std::optional<qm::test::TableLock> held;
    held.emplace(dir.path() / "HISTACT.TPS", 5000);
    int waits = 0;
    db::setBusyWait([&](int) {
        stopWaitingUnlessLoggedOn();  // asked for again while the logout waits
        if (++waits == 3) held.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_TRUE(logout());
    EXPECT_GE(waits, 3);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(Direct("Activity").count(), 0);
    auto his = Direct("HistAct").all();
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LOGOUTDATE")), kToday);
}

// User IDs count characters: ten accented letters are 20 bytes, and log on.
// An ID holding a control, format or direction character logs nobody on,
// whatever the table holds, and is no attempt.
TEST_F(LogonTest, AUserIdIsCountedInCharactersAndRefusedWithCharactersThatHide) {
    const std::string accented = "ÉÉÉÉÉÉÉÉÉÉ";
    ASSERT_EQ(accented.size(), 20u);
    addAccount(accented, "1", "Secret1");
    addAccount("\u202Ekrelc", "1", "Secret1");
    EXPECT_EQ(logOn(accented.c_str(), "Secret1"), LogonOutcome::LoggedOn);
    EXPECT_EQ(globals().USERID, accented);
    ASSERT_TRUE(logout());

    for (const char* id : {"\u202Ekrelc", "cle\trk", "cle\nrk", "Quo\u200Bril"}) {
        SCOPED_TRACE(id);
        resetGlobals();
        messages();
        Logon l(DefaultCredentials{});
        ASSERT_TRUE(l.open());
        const LogonReply reply = attempt(l, id, "Secret1");
        EXPECT_EQ(l.outcome(), LogonOutcome::Pending);
        EXPECT_EQ(reply.focus, Focus::UserId);
        EXPECT_EQ(l.failedAttempts(), 0);
        const std::vector<std::string> said = messages();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said.back(), shown(userIdRefusal(id)));
        EXPECT_EQ(said.back().find("\u202E"), std::string::npos) << "the ID is written out";
        EXPECT_TRUE(globals().USERID.empty());
    }
    EXPECT_EQ(userIdRefusal("\u202Ekrelc"),
              "A user ID cannot hold a control, format or line-separator character: \"\\u202Ekrelc\" holds U+202E.");
}
