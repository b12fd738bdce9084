// The master password change: the current password is checked against the
// logged-on account's stored hash, the new one is stored only when it was
// typed twice alike, each refusal has its message, a write the table refuses
// is reported instead of the success, and the master level's browse opens
// beside the window.
#include <optional>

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
        .message("", m("Password confirmed, please proceed to enter your new password."), Button::Ok)
        // The master level's flags, in a browse of its own beside the window.
        .press("?BUTTON3")
        .window("Browse Password Level Attributes")
        .check([](Window& w) { EXPECT_EQ(firstCells(w), Lines{"0"}); })
        .press("?CLOSE")
        .closed()
        .in("Change Master Password")
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, ChangeMasterPassword);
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
