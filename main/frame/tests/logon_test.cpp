// The logon: the checks and their messages, the attempts, the one-logon rule,
// the active-user and history records, and the logout that follows it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "framefixture.h"
#include "qm/frame/commands.h"
#include "qm/frame/logon.h"
#include "qm/frame/messages.h"
#include "qm/frame/rights.h"
#include "qm/frame/sessionowner.h"
#include "qm/db/datafolder.h"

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

// The active-user record of a program that no longer runs is cleared at the
// next logon of its user; one of a program that still runs still refuses it.
// The owner file decides by its lock and by naming its own device and inode:
// a file put in place of a running program's (a copy, a folder) lets no
// second session in, and what else a file says (host, process) does not
// count. A copy, no owner file, or something else at its name (a link, a
// FIFO, a folder) refuses the logon only while another program has the data
// folder open; it never hangs the logon.
TEST_F(LogonTest, AnActiveRecordLeftByAProgramThatIsGoneIsClearedAtTheNextLogon) {
    const int32_t leftDate = kToday - 1, leftTime = timeOf(8, 0);
    const mode_t umaskBefore = umask(022);
    const std::string owner = sessionOwnerPath("clerk");
    // A program that logged on and ended without its logout.
    auto leftByGone = [&] {
        const pid_t gone = fork();
        ASSERT_GE(gone, 0);
        if (gone == 0) _exit(recordSessionOwner("clerk", leftDate, leftTime).empty() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(waitpid(gone, &status, 0), gone);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    auto running = [&] { ASSERT_EQ(recordSessionOwner("clerk", leftDate, leftTime), ""); };
    auto text = [&] {
        std::ifstream in(owner);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The owner file given other text in place (the same file).
    auto rewrite = [&](const std::string& t) { std::ofstream(owner) << t; };
    // The owner file replaced by a new one with the same text.
    auto copy = [&] {
        std::filesystem::copy_file(owner, owner + ".copy");
        std::filesystem::rename(owner + ".copy", owner);
    };
    auto replace = [&](std::function<void()> by) {
        std::filesystem::remove(owner);
        by();
    };
    auto folder = [&] { std::filesystem::create_directory(owner); };
    auto link = [&] { std::filesystem::create_symlink("/dev/zero", owner); };
    auto fifo = [&] { ASSERT_EQ(mkfifo(owner.c_str(), 0600), 0); };
    // Host and process lines as a program that runs writes them.
    running();
    const std::string runningText = text();
    forgetSessionOwner("clerk");
    const std::string runningHead = runningText.substr(0, runningText.find("\nfile ") + 1);

    struct Case {
        const char* name;
        std::function<void()> owner;  // makes the owner file of the left record
        bool otherProgram;            // another program has the data folder open
        bool accepted;
    } cases[] = {
        {"a program that is gone", leftByGone, true, true},
        {"a program that still runs", running, true, false},
        {"a running program's file replaced by a copy", [&] { running(), copy(); }, true, false},
        {"a running program's file replaced by a folder", [&] { running(), replace(folder); }, true, false},
        {"a running program's file replaced by a link", [&] { running(), replace(link); }, true, false},
        {"a running program's file deleted", [&] { running(), replace([] {}); }, true, false},
        {"a gone program's file replaced by a copy, another program in the folder", [&] { leftByGone(), copy(); },
         true, false},
        {"a gone program's file replaced by a copy, the folder to itself", [&] { leftByGone(), copy(); }, false,
         true},
        {"a gone program's file rewritten to name a program that still runs",
         [&] {
             leftByGone();
             const std::string t = text();
             rewrite(runningHead + t.substr(t.find("file ")));
         },
         true, true},
        {"a gone program's file rewritten to name a program of another host",
         [&] {
             leftByGone();
             rewrite("elsewhere" + text());
         },
         true, true},
        {"a gone program's file rewritten without naming itself",
         [&] {
             leftByGone();
             rewrite(runningHead);
         },
         true, false},
        {"no owner file, another program in the folder", [] {}, true, false},
        {"no owner file, the folder to itself", [] {}, false, true},
        {"a link, another program in the folder", link, true, false},
        {"a link, the folder to itself", link, false, true},
        {"a FIFO, another program in the folder", fifo, true, false},
        {"a FIFO, the folder to itself", fifo, false, true},
        {"a folder, the folder to itself", folder, false, true},
    };
    ASSERT_TRUE(db::openDataFolder(dir.path().string()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        forgetSessionOwner("clerk");  // what this program held in the case before
        std::filesystem::remove(owner);
        {
            Direct act("Activity");  // the logon of the case before goes
            ASSERT_TRUE(act.t.setPhysical().ok());
            while (act.t.next()) ASSERT_TRUE(act.t.erase().ok());
        }
        addActivity("clerk", "1", leftDate, leftTime);
        c.owner();
        db::FolderLock other;
        if (c.otherProgram) {
            ASSERT_TRUE(other.shared(dir.path().string()));
        }
        Logon l(DefaultCredentials{});
        ASSERT_TRUE(l.open());
        attempt(l, "clerk", "Secret1");
        auto act = Direct("Activity").all();
        ASSERT_EQ(act.size(), 1u);
        if (c.accepted) {
            EXPECT_EQ(l.outcome(), LogonOutcome::LoggedOn);
            EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), kToday) << "the left record made way for this logon";
            struct stat sb {};
            ASSERT_EQ(lstat(owner.c_str(), &sb), 0);
            EXPECT_TRUE(S_ISREG(sb.st_mode)) << "the logon's own file stands at the name";
            EXPECT_EQ(sb.st_mode & 0777, 0640u) << "the owner file is no one else's to write";
            EXPECT_FALSE(sessionOwnerGone("clerk")) << "the new logon's file is held";
            EXPECT_TRUE(logout());
            EXPECT_EQ(Direct("Activity").count(), 0);
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(owner)))
                << "the logout removes the owner file";
        } else {
            EXPECT_EQ(l.outcome(), LogonOutcome::Refused);
            EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), leftDate);
            EXPECT_EQ(messages().back().substr(0, 37), "    Login failure.  Your User ID is c");
        }
    }
    forgetSessionOwner("clerk");
    std::filesystem::remove(owner);
    db::releaseDataFolder();
    umask(umaskBefore);
}

// A logon that cannot make its owner file stops with what is wrong, and
// leaves the records as they were: the user ID is not taken without it.
TEST_F(LogonTest, ALogonThatCannotMakeItsOwnerFileStopsAndWritesNothing) {
    const std::string owner = sessionOwnerPath("clerk");
    // A folder that is not empty cannot make way for the file.
    std::filesystem::create_directories(std::filesystem::path(owner) / "inside");
    expectRefusedWritingNothing("    Login failure.  The logon cannot be recorded in " + owner +
                                ": Directory not empty.||    Nothing was written.  Ask the administrator to make the "
                                "data folder writable for you and to remove what stands at that name, then start the "
                                "program again.");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(owner) / "inside")) << "nothing of it is removed";
}

TEST_F(LogonTest, AFailedRecordingCountsAsInUseAndWritesNothing) {
    for (const char* table : {"Activity", "HistAct"}) {
        SCOPED_TRACE(table);
        resetGlobals();
        refuseWrites(table, "INSERT");
        expectRefusedWritingNothing(
            "    Login failure.  Your User ID is currently in use !!||    A user with similar UserID is currently "
            "logged on to the system or the|    activity log file may be corrupted.||    Follow the procedure "
            "below to get back to the system:|    1. Make sure everyone is out of the system|    2. Go to Start -> "
            "All Programs -> Quillmark 2006 -> Activity Log Reset|    3. Re-start the quillmark program.|");
    }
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

TEST_F(LogonTest, LogoutLeavesAnotherSessionsRecordAlone) {
    Logon l(DefaultCredentials{});
    ASSERT_TRUE(l.open());
    attempt(l, "clerk", "Secret1");
    ASSERT_EQ(l.outcome(), LogonOutcome::LoggedOn);
    // The active-user record was reset and the user logged on again elsewhere.
    {
        Direct act("Activity");
        ASSERT_TRUE(act.t.setPhysical().ok());
        ASSERT_TRUE(act.t.next().ok());
        ASSERT_TRUE(act.t.erase().ok());
    }
    addActivity("clerk", "1", kToday, kNow + 500);
    EXPECT_FALSE(logout());
    auto act = Direct("Activity").all();
    ASSERT_EQ(act.size(), 1u);
    EXPECT_EQ(act[0].num(act[0].field("ACT:TIME")), kNow + 500);
    auto his = Direct("HistAct").all();
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LOGOUTDATE")), 0);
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
