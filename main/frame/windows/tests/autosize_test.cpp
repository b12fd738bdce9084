// The main program's browses fit a list column to its contents on a
// double-click on the column's right-hand border and still open the form on
// a double-click on a row.
#include "fixture.h"

using namespace fwtest;

namespace {

// The headless backend measures 4 dialog units per character.
constexpr int kChar = 4;

class AutoSizeTest : public FrameWindowsTest {};

}  // namespace

TEST_F(AutoSizeTest, TheLevelBrowseFitsItsColumnsAndStillOpensTheFormOnARow) {
    addLevel("1");
    {
        Direct pwl("Pwlevel");
        pwl.rec()["PWL:LevelCode"] = "1";
        ASSERT_TRUE(pwl.t.get("PWL:LevelCodeKey").ok());
        pwl.rec()["PWL:DESCRIPTION"] = "Accounts department";
        ASSERT_TRUE(pwl.t.put().ok());
    }
    Script s;
    s.window("Browse Password Level Codes")
        .doubleClick("?BROWSE:1", 0, 2, zone::RightBorder)
        .check([](Window& w) { EXPECT_EQ(w.column("?BROWSE:1", 2).width, 19 * kChar + 1); })
        .doubleClick("?BROWSE:1", 0, 1, zone::RightBorder)
        .check([](Window& w) { EXPECT_EQ(w.column("?BROWSE:1", 1).width, 4 * kChar + 2); })
        .doubleClick("?BROWSE:1", 1, 2, zone::Cell)
        .window("Update Level Code")
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewLevel);
}
