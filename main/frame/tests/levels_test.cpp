// Level codes, the level an account may be given, storing an account's
// password, and the master password change.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framefixture.h"
#include "qm/frame/levels.h"
#include "qm/frame/logon.h"
#include "qm/frame/messages.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;

namespace {

// Two levels are set up, "0" with its flags all on and "1" with just the right to change
// passwords, with one account on each. Level "0" is the master level, so most tests here turn on
// which of the two the current user has. The tests set the logged-on user by hand and then read
// the Password table back to see what was really stored.
class LevelsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        addLevel("0", {}, true);
        addLevel("1", {"PWL:CHANGEPASSWORDS"});
        addAccount("master", "0", "MasterPw");
        addAccount("clerk", "1", "Secret1");
        // Reading the messages also empties the history, so nothing shown during the setup can
        // turn up in a test's own expectations.
        messages();
    }
    // Sets the program-wide values directly instead of running a logon, so no active-user or
    // history record is written. All three matter: the master check wants logonSucceeded as well
    // as the level, and the password change works on the account named by USERID.
    static void loggedOnAs(const std::string& user, const std::string& level) {
        globals().USERID = user;
        globals().UserLevel = level;
        globals().logonSucceeded = true;
    }
    // Opens the table anew at each call, so the result is what was written and not what a window
    // or a record buffer still holds. An unknown user gives an empty string.
    static std::string storedHash(const std::string& user) {
        Direct pas("Password");
        pas.rec().clear();
        pas.rec()["PAS:USERID"] = user;
        if (!pas.t.get("PAS:UserIDKey")) return {};
        // Copied into a string because the record it is read from goes away with pas on return.
        return std::string(pas.rec().text(pas.rec().field("PAS:PASSWORD")));
    }
};

}  // namespace

TEST(LevelCodes, ReservedAndMasterCodes) {
    struct Case {
        const char* code;
        bool reserved;
        bool master;
    };
    // The logon leaves UserLevel at "XXX" when it refuses a user and blank when it fails, so a
    // real level with either code could be taken for one of those states. Codes are compared
    // whole, without regard to letter case or trailing blanks: "0  " is the master level, while
    // "00" and "XX" are ordinary codes.
    const Case cases[] = {
        {"XXX", true, false}, {"xxx", true, false}, {"xXx", true, false}, {"", true, false},
        {"   ", true, false}, {"XX", false, false}, {"0", false, true},   {"0  ", false, true},
        {"00", false, false}, {"ABC", false, false}, {"1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.code + "'");
        EXPECT_EQ(isReservedLevelCode(c.code), c.reserved);
        EXPECT_EQ(isMasterLevel(c.code), c.master);
    }
}

TEST(LevelCodes, TheFormRefusesAReservedCodeWithItsMessage) {
    // The history is shared by the whole program, so it has to start empty for the check after
    // "XX" to mean anything.
    AppErrors().clearHistory();
    EXPECT_TRUE(checkLevelCode("XX"));
    EXPECT_TRUE(AppErrors().history().empty());
    for (const char* code : {"XXX", "xxx", ""}) {
        EXPECT_FALSE(checkLevelCode(code));
        ASSERT_FALSE(AppErrors().history().empty());
        EXPECT_EQ(AppErrors().history().back().text, "This code is reserved by system. Please use another code");
    }
    AppErrors().clearHistory();
}

TEST(LevelCodes, TheFormsBoxesStandOnItsTabs) {
    const auto& tabs = levelFormTabs();
    EXPECT_EQ(tabs.size(), 7u);
    EXPECT_EQ(levelFormBoxes().size(), 70u);
    size_t lastTab = 0;
    for (const auto& b : levelFormBoxes()) {
        auto it = std::find(tabs.begin(), tabs.end(), b.tab);
        // Stops the test here because an unknown tab would otherwise get index 7, the number of
        // tabs, and could still pass the order check below.
        ASSERT_NE(it, tabs.end()) << b.flag.name();
        const size_t tab = size_t(it - tabs.begin());
        // Several boxes may share a tab, but none may go back: tab indexes 0, 0, 1 pass, while 0,
        // 1, 0 fail at the third box.
        EXPECT_GE(tab, lastTab) << b.flag.name() << ": the boxes go tab by tab";
        lastTab = tab;
    }
}

TEST_F(LevelsTest, OnlyAMasterMayGiveTheMasterLevel) {
    struct Case {
        const char* own;
        const char* typed;
        bool required;
        AccountLevel expected;
    };
    // No level "7" exists in the fixture, so typing it asks for the lookup. A blank level is left
    // blank unless the entry is required, and then it leads to the lookup too.
    const Case cases[] = {
        {"1", "0", false, AccountLevel::MasterRefused},
        {"1", "1", false, AccountLevel::Accepted},
        {"1", "7", false, AccountLevel::Lookup},
        {"1", "", false, AccountLevel::Blank},
        {"1", "", true, AccountLevel::Lookup},
        {"0", "0", false, AccountLevel::Accepted},
        {"0", "1", false, AccountLevel::Accepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("own ") + c.own + ", typed '" + c.typed + "'");
        loggedOnAs("someone", c.own);
        EXPECT_EQ(checkAccountLevel(c.typed, c.required), c.expected);
        // Read once into a variable, since a second read would find the history already emptied.
        // Of the four results, a refusal alone shows a message.
        const auto shownNow = messages();
        if (c.expected == AccountLevel::MasterRefused)
            EXPECT_EQ(shownNow,
                      std::vector<std::string>{std::string("Only a user on the master level can give an account the "
                                                           "master level \"0\". Please choose another level.")});
        else
            EXPECT_TRUE(shownNow.empty());
    }
    // Without a successful logon nobody is a master.
    globals().logonSucceeded = false;
    globals().UserLevel = "0";
    EXPECT_EQ(checkAccountLevel("0"), AccountLevel::MasterRefused);
}

TEST_F(LevelsTest, AnAccountIsStoredWithAHashOfItsPassword) {
    loggedOnAs("clerk", "1");
    // A record buffer with no table behind it: prepareAccount fills in the hash and checks the
    // level, and storing the record is left to the caller.
    db::Record pas(dict::findTable("Password")->def);
    pas.clear();
    pas["PAS:USERID"] = "newuser";
    pas["PAS:Level"] = "1";
    std::string entry = "Typed-Pass-15ch";
    ASSERT_TRUE(prepareAccount(pas, entry, false));
    // The typed text is wiped from the caller's entry once it has been hashed.
    EXPECT_TRUE(entry.empty());
    const std::string hash(pas.text(pas.field("PAS:PASSWORD")));
    EXPECT_TRUE(verifyPassword("Typed-Pass-15ch", hash));
    {
        Direct t("Password");
        t.rec() = pas;
        ASSERT_TRUE(t.t.add().ok());
    }
    // Changing with a blank entry keeps the hash; with a password replaces it.
    std::string blankEntry;
    ASSERT_TRUE(prepareAccount(pas, blankEntry, true));
    EXPECT_EQ(pas.text(pas.field("PAS:PASSWORD")), hash);
    std::string changed = "Another1";
    ASSERT_TRUE(prepareAccount(pas, changed, true));
    EXPECT_TRUE(verifyPassword("Another1", pas.text(pas.field("PAS:PASSWORD"))));
    // A non-master cannot store a master account; a master can.
    pas["PAS:Level"] = "0";
    std::string e1 = "pw";
    EXPECT_FALSE(prepareAccount(pas, e1, false));
    // The entry is wiped on a refusal as well, so it has to be typed again.
    EXPECT_TRUE(e1.empty());
    EXPECT_EQ(
        messages().back(),
        "Only a user on the master level can give an account the master level \"0\". Please choose another level.");
    loggedOnAs("master", "0");
    std::string e2 = "pw";
    EXPECT_TRUE(prepareAccount(pas, e2, false));

    // Neither the table as the program reads it nor its file holds a typed password.
    for (const auto& r : Direct("Password").all()) {
        const std::string_view stored = r.text(r.field("PAS:PASSWORD"));
        EXPECT_TRUE(isPasswordHash(stored)) << stored;
    }
    std::ifstream in("PASSWORD.TPS", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A file that could not be opened would give no bytes, and every search below would then pass
    // without having looked at anything.
    ASSERT_FALSE(bytes.str().empty());
    for (const char* typed : {"Typed-Pass-15ch", "Secret1", "MasterPw"})
        EXPECT_EQ(bytes.str().find(typed), std::string::npos) << typed;
}

TEST_F(LevelsTest, MasterPasswordChangeFollowsItsChecks) {
    struct Case {
        const char* name;
        const char* current;
        const char* next;
        const char* again;
        std::vector<std::string_view> shown;
        bool changed;
    };
    // In the refused cases a fault in the current password shows its own message first and the
    // general one second, while a fault in the new pair shows just the general one. "masterpw" is
    // wrong because letter case counts.
    const Case cases[] = {
        {"right current, equal new",
         "MasterPw",
         "NewPass1",
         "NewPass1",
         {"Password changed successfully, press Cancel button to exit"},
         true},
        {"trailing blanks do not count",
         "MasterPw  ",
         "NewPass1",
         "NewPass1 ",
         {"Password changed successfully, press Cancel button to exit"},
         true},
        {"different new", "MasterPw", "NewPass1", "NewPass2", {"Error processing, please re-enter data"}, false},
        {"blank new", "MasterPw", "", "", {"Error processing, please re-enter data"}, false},
        {"one new blank", "MasterPw", "NewPass1", "", {"Error processing, please re-enter data"}, false},
        {"blank current",
         "",
         "NewPass1",
         "NewPass1",
         {"Current Password field cannot be empty, please re-enter data", "Error processing, please re-enter data"},
         false},
        {"wrong current",
         "masterpw",
         "NewPass1",
         "NewPass1",
         {"Invalid Current Password, please try again.", "Error processing, please re-enter data"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Puts the known password back before each case. Without this, the first case would
            // leave "NewPass1" stored and "MasterPw" would be wrong in the second.
            Direct pas("Password");
            pas.rec().clear();
            pas.rec()["PAS:USERID"] = "master";
            ASSERT_TRUE(pas.t.get("PAS:UserIDKey").ok());
            pas.rec()["PAS:PASSWORD"] = hashPassword("MasterPw");
            ASSERT_TRUE(pas.t.put().ok());
        }
        loggedOnAs("master", "0");
        MasterPasswordChange w;
        w.current = c.current;
        w.newPassword = c.next;
        w.again = c.again;
        const MasterFocus focus = w.save();
        std::vector<std::string> expected(c.shown.begin(), c.shown.end());
        EXPECT_EQ(messages(), expected);
        EXPECT_EQ(w.changed(), c.changed);
        // Together with the next check this shows that exactly one of the two passwords fits the
        // stored hash, whatever the window itself reports.
        EXPECT_EQ(verifyPassword("NewPass1", storedHash("master")), c.changed);
        EXPECT_EQ(verifyPassword("MasterPw", storedHash("master")), !c.changed);
        if (c.changed) {
            EXPECT_EQ(w.newPassword, c.next) << "the entries stay as they are";
        } else {
            // A refused save sends the user back to the new password with both new entries
            // emptied, even when the current password was the one at fault.
            EXPECT_EQ(focus, MasterFocus::New);
            EXPECT_TRUE(w.newPassword.empty() && w.again.empty());
        }
    }
    // The other accounts are untouched.
    EXPECT_TRUE(verifyPassword("Secret1", storedHash("clerk")));
}

TEST_F(LevelsTest, TheCurrentPasswordIsCheckedAgainstTheStoredOne) {
    loggedOnAs("master", "0");
    MasterPasswordChange w;
    w.current = "wrong";
    // A wrong password is cleared and the focus stays on its entry; the right one is kept, so the
    // save further down can check it again.
    EXPECT_EQ(w.acceptCurrent(), MasterFocus::Current);
    EXPECT_TRUE(w.current.empty());
    w.current = "MasterPw";
    EXPECT_EQ(w.acceptCurrent(), MasterFocus::None);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              std::string("Invalid Password, please try again."),
                              std::string("Password confirmed, please proceed to enter your new password.")}));
    // A second change in the same logon needs the password stored by the first.
    w.newPassword = w.again = "Second22";
    w.save();
    ASSERT_TRUE(w.changed());
    // A fresh window under the same logon: the old password must fail here, which shows that the
    // check reads the table and not a value remembered from the logon.
    MasterPasswordChange w2;
    w2.current = "MasterPw";
    w2.newPassword = w2.again = "Third333";
    w2.save();
    EXPECT_FALSE(w2.changed());
    w2.current = "Second22";
    // Both new entries have to be filled again because the refused save emptied them. The same
    // window can then succeed, and changed() turns true.
    w2.newPassword = w2.again = "Third333";
    w2.save();
    EXPECT_TRUE(w2.changed());
    EXPECT_TRUE(verifyPassword("Third333", storedHash("master")));
    messages();
}

TEST_F(LevelsTest, ALongCurrentPasswordAndABlankOneCanBeGiven) {
    // A logon password of 15 characters is a valid current password.
    {
        Direct pas("Password");
        pas.rec().clear();
        pas.rec()["PAS:USERID"] = "clerk";
        ASSERT_TRUE(pas.t.get("PAS:UserIDKey").ok());
        pas.rec()["PAS:PASSWORD"] = hashPassword("FifteenCharsPw!");
        ASSERT_TRUE(pas.t.put().ok());
    }
    // The window changes the password of whoever is logged on, here an ordinary user on level "1".
    loggedOnAs("clerk", "1");
    MasterPasswordChange w;
    w.current = "FifteenCharsPw!";
    w.newPassword = w.again = "Short12";
    w.save();
    EXPECT_TRUE(w.changed());
    EXPECT_EQ(messages(),
              std::vector<std::string>{std::string("Password changed successfully, press Cancel button to exit")});
    // With a blank stored password a blank current password is right, after
    // its own message.
    addAccount("blank", "1", "");
    loggedOnAs("blank", "1");
    MasterPasswordChange b;
    // The current password is left blank on purpose. The same message appears as for a blank entry
    // against a stored password, but here the change goes on, since blank matches what is stored.
    b.newPassword = b.again = "NowSet1";
    b.save();
    EXPECT_TRUE(b.changed());
    EXPECT_EQ(messages(),
              (std::vector<std::string>{std::string("Current Password field cannot be empty, please re-enter data"),
                                        std::string("Password changed successfully, press Cancel button to exit")}));
}

TEST_F(LevelsTest, NoSuccessMessageWhenTheWriteFails) {
    // Updates of the table are refused while reads still work, so the current password is
    // confirmed and the failure comes at the write itself.
    refuseWrites("Password", "UPDATE");
    loggedOnAs("master", "0");
    MasterPasswordChange w;
    w.current = "MasterPw";
    w.newPassword = w.again = "NewPass1";
    w.save();
    EXPECT_FALSE(w.changed());
    // The history is taken directly because the message's id is needed, not just its text.
    const auto shownNow = AppErrors().history();
    // A single entry means the success message did not follow the error. The stop also protects
    // the indexing on the next line.
    ASSERT_EQ(shownNow.size(), 1u);
    EXPECT_EQ(shownNow[0].id, MsgId::RecordNotUpdated);
    EXPECT_TRUE(verifyPassword("MasterPw", storedHash("master")));
    AppErrors().clearHistory();
}
