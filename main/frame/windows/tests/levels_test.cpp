// The access-level windows: which browse shows the master level, the level
// form's refusal of reserved codes, and a change of a level's flags taking
// effect in the rights of its users.
#include "fixture.h"
#include "qm/frame/messages.h"
#include "qm/frame/rights.h"
#include "qm/fw/threadtables.h"

using namespace fwtest;

namespace {

class LevelWindowsTest : public FrameWindowsTest {
protected:
    // The base SetUp has to run first: it resets the globals, which would wipe a logon made before
    // it, and prepares the data folder that addLevel writes to.
    void SetUp() override {
        FrameWindowsTest::SetUp();
        addLevel("0", {"PWL:SETLEVELATTRIBUTE"});
        addLevel("1");
        addLevel("2");
        loggedOnAs("boss", "0");
    }
};

const std::string kReserved("This code is reserved by system. Please use another code");

// The form's title is its mode once it has opened.
auto titleIs(std::string title) {
    // The lambda owns its copy of the title, because the script calls it long after titleIs has
    // returned.
    return [title = std::move(title)](Window& w) { EXPECT_EQ(w.title(), title); };
}

}  // namespace

// One script covers three windows opened one after another, so its steps must follow the order of
// the calls in the run below.
TEST_F(LevelWindowsTest, OnlyTheMasterLevelBrowseShowsTheMasterLevel) {
    Script s;
    s.window("Browse Password Level Codes")
        .check([](Window& w) {
            EXPECT_EQ(firstCells(w), (Lines{"1", "2"}));
            EXPECT_FALSE(w.visibleNow("?SELECT:2"));
        })
        .press("?CLOSE")
        .window("Browse Password Level Attributes")
        .check([](Window& w) { EXPECT_EQ(firstCells(w), Lines{"0"}); })
        .press("?CLOSE")
        // The lookup: its Add, Change and Delete do nothing; a double-click picks.
        .window("Browse Password Level Codes")
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"1", "2"})); })
        .press("?INSERT:3")
        .press("?DELETE:3")
        .key(key::Insert)
        .doubleClick("?BROWSE:1", 2)
        .closed();
    // Both are filled inside the run, straight after the lookup returns, and compared once the
    // script has ended.
    Response lookup = Response::None;
    std::string chosen;
    EXPECT_SCRIPT_OK(s, [&] {
        ViewLevel();
        ViewLevel1();
        // The request must be set right before the call, since this is what makes ViewLevel2 a
        // lookup.
        WindowRequest() = Request::Select;
        ViewLevel2();
        lookup = WindowResponse();
        chosen = std::string(fw::Access("Pwlevel").rec()["PWL:LevelCode"].text());
    });
    EXPECT_EQ(lookup, Response::Completed);
    // The double-click was on row 2 of the rows "1" and "2"; the lookup leaves the picked record
    // in the table's record buffer.
    EXPECT_EQ(chosen, "2");
    // All three levels are still there and none was added, so the Add, Delete and Insert key
    // presses changed nothing.
    EXPECT_EQ(levelCodes(), (Lines{"0", "1", "2"}));
}

// The cases share one data folder and each starts from what the one before left. The case that
// stores a level therefore stands last; placed earlier, its "XX" would appear in the later lists
// too.
TEST_F(LevelWindowsTest, TheLevelFormRefusesReservedCodes) {
    struct Case {
        const char* name;
        std::function<void(Script&)> act;  // in "Browse Password Level Codes"
        Lines stored;
    } cases[] = {
        {"insert XXX",
         [](Script& s) {
             s.press("?INSERT:3").window("Update Level Code").check(titleIs("Record will be Added")).type("?PWL:LEVELCODE", "XXX").message("", kReserved,
                                                                                                         Button::Ok);
         },
         {"0", "1", "2"}},
        {"insert xxx",
         [](Script& s) {
             s.press("?INSERT:3")
                 .window("Update Level Code").check(titleIs("Record will be Added"))
                 .type("?PWL:DESCRIPTION", "Lower case")
                 .type("?PWL:LEVELCODE", "xxx")
                 .message("", kReserved, Button::Ok);
         },
         {"0", "1", "2"}},
        {"insert blank, stored with Exit",
         [](Script& s) {
             // The code entry is never typed in, so the refusal comes only when Exit tries to
             // store the record.
             s.press("?INSERT:3")
                 .window("Update Level Code").check(titleIs("Record will be Added"))
                 .type("?PWL:DESCRIPTION", "No code")
                 .press("?CANCEL")
                 .message("", kReserved, Button::Ok);
         },
         {"0", "1", "2"}},
        {"change 1 to XXX",
         [](Script& s) {
             // Row 1 is level "1", as the master level "0" is not listed.
             s.choose("?BROWSE:1", 1)
                 .press("?CHANGE:3")
                 .window("Update Level Code").check(titleIs("Record will be Changed"))
                 .type("?PWL:LEVELCODE", "XXX")
                 .message("", kReserved, Button::Ok);
         },
         {"0", "1", "2"}},
        {"insert XX", [](Script& s) {
             // Two letters are not the reserved code, so no message comes and Exit stores the
             // level.
             s.press("?INSERT:3").window("Update Level Code").check(titleIs("Record will be Added")).type("?PWL:LEVELCODE", "XX").press("?CANCEL");
         },
         {"0", "1", "2", "XX"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        s.window("Browse Password Level Codes");
        c.act(s);
        // Every case leaves the form about to close, a refused one straight after its message, so
        // the ending is the same for all.
        s.closed().press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, ViewLevel);
        EXPECT_EQ(levelCodes(), c.stored);
    }
}

TEST_F(LevelWindowsTest, AChangedFlagTakesEffectAndTheBackupFlagsStay) {
    {
        Direct pwl("Pwlevel");
        pwl.rec()["PWL:LevelCode"] = "1";
        // The code set above is the key to search by; get fills the record with the stored level,
        // so that put changes the one flag and keeps the rest.
        ASSERT_TRUE(pwl.t.get("PWL:LevelCodeKey").ok());
        pwl.rec()["PWL:BACKUPDATA"] = 1;
        ASSERT_TRUE(pwl.t.put().ok());
    }
    // Replaces the logon from SetUp, because the rights compared below are those of a user on
    // level "1".
    loggedOnAs("clerk", "1");
    Script s;
    s.window("Browse Password Level Codes")
        .choose("?BROWSE:1", 1)
        .press("?CHANGE:3")
        .window("Update Level Code").check(titleIs("Record will be Changed"))
        .check([](Window& w) {
            // The form has no control for this flag, so a save could lose it unnoticed; the stored
            // value is checked at the end.
            EXPECT_FALSE(w.has("?PWL:BACKUPDATA"));
            EXPECT_FALSE(w.control("?PWL:EDITTYPE").on);
            EXPECT_EQ(w.text("?PWL:EDITTYPE"), " Edit Type");
        })
        // "&Save" after a change asks first; No keeps the stored level.
        .press("?PWL:EDITTYPE")
        .press("?OK")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed()
        .check([](Window&) { EXPECT_EQ(level("1").num(level("1").field("PWL:EDITTYPE")), 0); })
        // "E&xit" stores.
        .press("?CHANGE:3")
        .window("Update Level Code").check(titleIs("Record will be Changed"))
        .press("?PWL:EDITTYPE")
        .press("?CANCEL")
        .closed()
        .press("?CLOSE")
        .closed();
    // Each starts as the opposite of what is expected, so a run that stops before setting them
    // fails the test.
    bool before = true, after = false;
    EXPECT_SCRIPT_OK(s, [&] {
        before = logonRights().ownEnabled("?FILEEDITTABLESTYPE");
        ViewLevel();
        // The logon is the same as before the change, so the new right must come from the level as
        // stored now.
        after = logonRights().ownEnabled("?FILEEDITTABLESTYPE");
    });
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    const db::Record r = level("1");
    // The flag was pressed twice, but the answer No dropped the first press, so the second one
    // again went from 0 to 1.
    EXPECT_EQ(r.num(r.field("PWL:EDITTYPE")), 1);
    EXPECT_EQ(r.num(r.field("PWL:BACKUPDATA")), 1);
    EXPECT_EQ(r.num(r.field("PWL:RESTOREDATA")), 0);
}
