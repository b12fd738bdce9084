// The master password change: the current password is checked against the
// logged-on account's stored hash, the new one is stored only when it was
// typed twice alike, each refusal has its message, a read or a write the
// table refuses is reported instead of a refusal or the success, and the
// master level's browse opens beside the window.
#include <optional>
#include <vector>

#include "fixture.h"
#include "qm/frame/messages.h"
#include "qm/test/tablelock.h"

using namespace fwtest;

namespace {

class MasterPasswordTest : public FrameWindowsTest {
protected:
    void SetUp() override {
        FrameWindowsTest::SetUp();
        addLevel("0");
        addAccount("boss", "0", "Long master pw");  // 14 characters: longer than a new password may be
        addAccount("clerk", "1", "Clerk22");
        loggedOnAs("boss", "0");
    }
};

std::string m(std::string_view text) { return std::string(text); }

// Stores `password` as the account's password, behind the window.
void setPassword(const std::string& user, const std::string& password) {
    Direct pas("Password");
    pas.rec()["PAS:USERID"] = user;
    ASSERT_TRUE(pas.t.get("PAS:UserIDKey").ok());
    pas.rec()["PAS:PASSWORD"] = hashPassword(password);
    ASSERT_TRUE(pas.t.put().ok());
}

auto entriesAre(std::string a, std::string b, std::string c, std::string focus) {
    return [=](Window& w) {
        EXPECT_EQ(w.text("?PWORDA"), a);
        EXPECT_EQ(w.text("?PWORDB"), b);
        EXPECT_EQ(w.text("?PWORDC"), c);
        EXPECT_EQ(w.focus(), focus);
    };
}

// The window open, the current password confirmed and the new one typed twice.
Script newPasswordTyped() {
    Script s;
    s.window("Change Master Password")
        .type("?PWORDA", "Long master pw")
        .message("", m("Password confirmed, please proceed to enter your new password."), Button::Ok)
        .type("?PWORDB", "NewPass1")
        .type("?PWORDC", "NewPass1");
    return s;
}

// "Change Master Level Attribute" opens the browse of the master level
// alone beside the window; both are then left.
Script& masterLevelOpens(Script& s) {
    return s.press("?BUTTON3")
        .window("Browse Password Level Attributes")
        .check([](Window& w) { EXPECT_EQ(firstCells(w), Lines{"0"}); })
        .press("?CLOSE")
        .closed()
        .in("Change Master Password")
        .press("?CANCEL")
        .closed();
}

}  // namespace

TEST_F(MasterPasswordTest, RefusalsShowTheirMessagesAndStoreNothing) {
    const std::string before = storedPassword("boss");
    Script s;
    s.window("Change Master Password")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?PWORDA").password);
            EXPECT_EQ(w.control("?PWORDA").picture, "@s15");  // the logon password may have 15 characters
            EXPECT_EQ(w.control("?PWORDB").picture, "@s12");
        })
        // A wrong current password is refused as soon as it is entered.
        .type("?PWORDA", "long master pw")
        .message("", m("Invalid Password, please try again."), Button::Ok)
        .check(entriesAre("", "", "", "?PWORDA"))
        // Two different new passwords.
        .type("?PWORDA", "Long master pw")
        .message("", m("Password confirmed, please proceed to enter your new password."), Button::Ok)
        .type("?PWORDB", "NewPass1")
        .type("?PWORDC", "NewPass2")
        .press("?SAVE")
        .message("", m("Error processing, please re-enter data"), Button::Ok)
        .check(entriesAre("Long master pw", "", "", "?PWORDB"))
        // A blank new password.
        .type("?PWORDC", "NewPass1")
        .press("?SAVE")
        .message("", m("Error processing, please re-enter data"), Button::Ok)
        // The stored password changed after the current one was confirmed:
        // the check at Save is against the account as stored now.
        .check([](Window&) {
            Direct pas("Password");
            pas.rec()["PAS:USERID"] = "boss";
            ASSERT_TRUE(pas.t.get("PAS:UserIDKey").ok());
            pas.rec()["PAS:PASSWORD"] = hashPassword("Elsewhere1");
            ASSERT_TRUE(pas.t.put().ok());
        })
        .type("?PWORDB", "NewPass1")
        .type("?PWORDC", "NewPass1")
        .press("?SAVE")
        .message("", m("Invalid Current Password, please try again."), Button::Ok)
        .message("", m("Error processing, please re-enter data"), Button::Ok)
        .check(entriesAre("", "", "", "?PWORDB"))
        // A blank current password.
        .type("?PWORDB", "NewPass1")
        .type("?PWORDC", "NewPass1")
        .press("?SAVE")
        .message("", m("Current Password field cannot be empty, please re-enter data"), Button::Ok)
        .message("", m("Error processing, please re-enter data"), Button::Ok)
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, ChangeMasterPassword);
    EXPECT_NE(storedPassword("boss"), before);  // only the change made above, behind the window
    EXPECT_TRUE(verifyPassword("Elsewhere1", storedPassword("boss")));
}

TEST_F(MasterPasswordTest, ASavedChangeIsCheckedAgainstTheNewPasswordAfterwards) {
    const std::string clerk = storedPassword("clerk");
    Script s = newPasswordTyped();
    s.press("?SAVE")
        .message("", m("Password changed successfully, press Cancel button to exit"), Button::Ok)
        .check(entriesAre("Long master pw", "NewPass1", "NewPass1", "?PWORDC"))
        // A second change in the same logon needs the password stored by the first.
        .type("?PWORDA", "Long master pw")
        .message("", m("Invalid Password, please try again."), Button::Ok)
        .type("?PWORDA", "NewPass1")
        .message("", m("Password confirmed, please proceed to enter your new password."), Button::Ok);
    // The master level's flags, in a browse of its own beside the window.
    EXPECT_SCRIPT_OK(masterLevelOpens(s), ChangeMasterPassword);
    EXPECT_TRUE(verifyPassword("NewPass1", storedPassword("boss")));
    EXPECT_EQ(storedPassword("clerk"), clerk);
}

TEST_F(MasterPasswordTest, AWriteTheTableRefusesIsReportedAndTheOldPasswordStays) {
    const std::string before = storedPassword("boss");
    // Another program walks the accounts: the window reads them, but its write
    // waits for the walk and then fails.
    std::optional<qm::test::TableLock> walking;
    Script s = newPasswordTyped();
    s.check([&](Window&) {
         walking.emplace(dict::findTable("Password")->def.fileName(), 50, "abcdefgh",
                         qm::test::TableLock::Hold::Reading);
     })
        .press("?SAVE")
        .message("Record was not updated",
                 "An error (File Is Locked) was experienced when making changes to the Password file.", Button::Ok,
                 Button::Ok, Button::Ok)
        .check(entriesAre("Long master pw", "NewPass1", "NewPass1", "?PWORDC"))
        .check([&](Window&) {
            walking.reset();
            EXPECT_EQ(storedPassword("boss"), before) << "the refused write left the account as it was";
        })
        // The walk is over: the same Save now stores the new password.
        .press("?SAVE")
        .message("", m("Password changed successfully, press Cancel button to exit"), Button::Ok)
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, ChangeMasterPassword);
    EXPECT_TRUE(verifyPassword("NewPass1", storedPassword("boss")));
}

// Another program holds the accounts whole: the window cannot read the
// logged-on account, and says so instead of taking the current password for
// a wrong one. Nothing is stored, what was typed stays, and once the table is
// free the same Save goes the usual way.
TEST_F(MasterPasswordTest, AnAccountTheTableWillNotReadIsReportedAsAFailedReadAndNothingIsStored) {
    const std::string kUnread = "File Password could not be opened.  Error: File Is Locked.";
    const std::string kConfirmed = "Password confirmed, please proceed to enter your new password.";
    struct Case {
        const char* name;
        const char* current;                  // typed into "&Current Password "
        bool confirmedFirst;                  // ... and confirmed before the table was taken
        std::vector<std::string> beforeRead;  // the messages Save shows before it reads the account
        const char* focus;                    // where the cursor is after that Save
        std::vector<std::string> freed;       // the messages of the Save after the table is let go
        bool stored;                          // that Save changed the account
    } cases[] = {
        {"a wrong current password", "long master pw", false, {}, "?PWORDC",
         {"Invalid Current Password, please try again.", "Error processing, please re-enter data"}, false},
        {"a blank current password", "", false, {"Current Password field cannot be empty, please re-enter data"},
         "?PWORDA",
         {"Current Password field cannot be empty, please re-enter data", "Error processing, please re-enter data"},
         false},
        {"the right current password", "Long master pw", false, {}, "?PWORDC",
         {"Password changed successfully, press Cancel button to exit"}, true},
        {"the right current password, confirmed first", "Long master pw", true, {}, "?PWORDC",
         {"Password changed successfully, press Cancel button to exit"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = storedPassword("boss");
        std::optional<qm::test::TableLock> held;
        auto hold = [&](Window&) {
            held.emplace(dict::findTable("Password")->def.fileName(), 50, "abcdefgh", qm::test::TableLock::Hold::Whole);
        };
        Script s;
        s.window("Change Master Password");
        if (c.confirmedFirst) {
            s.type("?PWORDA", c.current).message("", kConfirmed, Button::Ok).check(hold);
        } else {
            s.check(hold);
            // Leaving the entry reads the account too.
            if (*c.current)
                s.type("?PWORDA", c.current)
                    .message("File Access Error", kUnread, Button::Ok, Button::Ok, Button::Ok)
                    .check([&](Window& w) { EXPECT_EQ(w.text("?PWORDA"), c.current); });
        }
        s.type("?PWORDB", "NewPass1").type("?PWORDC", "NewPass1").press("?SAVE");
        for (const std::string& line : c.beforeRead) s.message("", line, Button::Ok);
        s.message("File Access Error", kUnread, Button::Ok, Button::Ok, Button::Ok)
            .check(entriesAre(c.current, "NewPass1", "NewPass1", c.focus))
            .check([&](Window&) {
                held.reset();
                EXPECT_EQ(storedPassword("boss"), before) << "nothing was stored";
            })
            .press("?SAVE");
        for (const std::string& line : c.freed) s.message("", line, Button::Ok);
        s.press("?CANCEL").closed();
        EXPECT_SCRIPT_OK(s, ChangeMasterPassword);
        held.reset();  // a script that stopped early leaves it held
        if (c.stored) {
            EXPECT_TRUE(verifyPassword("NewPass1", storedPassword("boss")));
            setPassword("boss", "Long master pw");
        } else {
            EXPECT_EQ(storedPassword("boss"), before);
        }
    }
}

// A user whose level may change its own password but is not the master
// level gets the master level's attributes only by typing a master
// account's password; his own password is not that.
TEST_F(MasterPasswordTest, TheMasterLevelOpensOnlyOnTheMasterLevelOrWithTheMasterPassword) {
    addLevel("1", {"PWL:CHANGEMASTERPASSWORD"});
    addAccount("bob", "1", "Bob pw 1");
    loggedOnAs("bob", "1");
    const std::string locked = m(qm::frame::msg::kMasterLevelLocked);
    Script s;
    s.window("Change Master Password")
        .press("?BUTTON3")
        .message("", locked, Button::Ok)
        .in("Change Master Password")
        .type("?PWORDA", "Bob pw 1")
        .message("", m("Password confirmed, please proceed to enter your new password."), Button::Ok)
        .press("?BUTTON3")
        .message("", locked, Button::Ok)
        .in("Change Master Password")
        .type("?PWORDA", "Long master pw")
        .message("", m(qm::frame::msg::kMasterPasswordConfirmed), Button::Ok);
    EXPECT_SCRIPT_OK(masterLevelOpens(s), ChangeMasterPassword);
    EXPECT_TRUE(verifyPassword("Bob pw 1", storedPassword("bob")));
    EXPECT_TRUE(verifyPassword("Long master pw", storedPassword("boss")));
}
