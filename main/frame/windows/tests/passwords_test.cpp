// The account windows: a new account is stored with a hash of its password
// and can log on; the stored password is never shown; only a user on the
// master level can give an account the master level.
#include "fixture.h"
#include "qm/frame/logon.h"
#include "qm/frame/messages.h"

using namespace fwtest;

namespace {

class PasswordWindowsTest : public FrameWindowsTest {
protected:
    void SetUp() override {
        FrameWindowsTest::SetUp();
        addLevel("0");
        addLevel("1", {"PWL:CHANGEPASSWORDS"});
        addAccount("boss", "0", "BossPw1");
        addAccount("clerk", "1", "Clerk22");
    }
};

const std::string kSaveTitle = "Save Record";
const std::string kSaveText = "Do you want to save the changes to this record?";

auto showsNoPassword = [](Window& w) {
    EXPECT_EQ(w.text("?PASSWORD"), "");
    EXPECT_TRUE(w.control("?PASSWORD").password);
};

// Logs on through the logon's checks, as the logon window does.
LogonOutcome logOn(const std::string& user, const std::string& password) {
    LogonOutcome outcome = LogonOutcome::Pending;
    Script s;
    s.message("", std::string("Password confirmed, press OK to proceed"), Button::Ok);
    EXPECT_SCRIPT_OK(s, [&] {
        Logon l(DefaultCredentials{});
        ASSERT_TRUE(l.open());
        l.userId() = user;
        l.password() = password;
        l.ok();
        outcome = l.outcome();
        l.close();
    });
    return outcome;
}

}  // namespace

TEST_F(PasswordWindowsTest, ANewAccountIsStoredAsAHashAndCanLogOn) {
    loggedOnAs("clerk", "1");
    Script s;
    s.window("Browse Other Passwords")
        .check([](Window& w) { EXPECT_EQ(rowsOf(w), Lines{"clerk|1"}); })  // the master account is hidden
        .press("?INSERT:3")
        .window("Update Password")
        .check([](Window& w) { EXPECT_EQ(w.text("?ACTIONMESSAGE"), "Record will be Added"); })
        .check(showsNoPassword)
        .type("?PAS:USERID", "newbie")
        .type("?PAS:LEVEL", "1")
        .type("?PASSWORD", "Tr1cky pass")
        .press("?OK")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w), (Lines{"clerk|1", "newbie|1"})); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewOtherPasswords);

    const std::string stored = storedPassword("newbie");
    EXPECT_TRUE(isPasswordHash(stored)) << stored;
    EXPECT_EQ(stored.find("Tr1cky"), std::string::npos);
    EXPECT_TRUE(verifyPassword("Tr1cky pass", stored));
    EXPECT_EQ(logOn("newbie", "Tr1cky pass"), LogonOutcome::LoggedOn);
    EXPECT_EQ(globals().UserLevel, "1");
}

TEST_F(PasswordWindowsTest, OnlyTheMasterLevelGivesTheMasterLevelAndABlankEntryKeepsThePassword) {
    const std::string before = storedPassword("clerk");
    loggedOnAs("clerk", "1");
    Script s;
    s.window("Browse Other Passwords")
        .press("?CHANGE:3")
        .window("Update Password")
        .check(showsNoPassword)
        // The master level from a user who is not on it: refused, and the
        // level lookup (which never offers "0") opens; leaving it keeps the
        // cursor in the level entry.
        .type("?PAS:LEVEL", "0")
        .message("",
                 std::string("Only a user on the master level can give an account the master level \"0\". Please "
                             "choose another level."),
                 Button::Ok)
        .window("Browse Password Level Codes")
        .check([](Window& w) { EXPECT_EQ(firstCells(w), Lines{"1"}); })
        .press("?CLOSE")
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?PAS:LEVEL"); })
        .type("?PAS:LEVEL", "1")
        // A typed password is a change: leaving asks; No stores nothing.
        .type("?PASSWORD", "Changed9")
        .press("?CANCEL")
        .message(kSaveTitle, kSaveText, Button::No)
        .closed()
        // Saved with a blank entry: the stored hash stays.
        .press("?CHANGE:3")
        .window("Update Password")
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewOtherPasswords);
    EXPECT_EQ(storedPassword("clerk"), before);
    EXPECT_EQ(logOn("clerk", "Clerk22"), LogonOutcome::LoggedOn);

    // The master gives the account the master level and a new password: the
    // account leaves the maintenance list.
    loggedOnAs("boss", "0");
    Script m;
    m.window("Browse Other Passwords")
        .press("?CHANGE:3")
        .window("Update Password")
        .type("?PAS:LEVEL", "0")
        .type("?PASSWORD", "Changed9")
        .press("?OK")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w), Lines{}); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(m, ViewOtherPasswords);
    EXPECT_TRUE(verifyPassword("Changed9", storedPassword("clerk")));
    for (auto& r : Direct("Password").all()) {
        if (text(r, "PAS:USERID") == "clerk") {
            EXPECT_EQ(text(r, "PAS:Level"), "0");
        }
    }
}

// A user ID that would pass for another is never stored: a direction
// override is refused as it is typed, a zero-width space when the account
// is saved; either message writes the character out.
TEST_F(PasswordWindowsTest, AUserIdWithAControlOrFormatCharacterIsRefused) {
    loggedOnAs("clerk", "1");
    const std::string hidden = "Quo\u200Bril";
    Script s;
    s.window("Browse Other Passwords")
        .press("?INSERT:3")
        .window("Update Password")
        .type("?PAS:USERID", "\u202Elirouq")
        .message("Entry Error", "Code: The text \"\\u202Elirouq\" holds U+202E, a character no entry takes", Button::Ok)
        .type("?PAS:USERID", hidden)
        .type("?PAS:LEVEL", "1")
        .type("?PASSWORD", "Tr1cky pass")
        .press("?OK")
        .message("", userIdRefusal(hidden), Button::Ok)
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?PAS:USERID"); })
        .press("?CANCEL")
        .message(kSaveTitle, kSaveText, Button::No)
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w), Lines{"clerk|1"}); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewOtherPasswords);
    EXPECT_NE(userIdRefusal(hidden).find("\"Quo\\u200Bril\" holds U+200B"), std::string::npos);
}
