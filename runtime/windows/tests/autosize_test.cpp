// The list-column auto-size helper: a double-click on a column's right-hand
// border fits the column to the widest of its header and its cells; any
// other double-click reaches the window as usual.
#include "fixture.h"
#include "qm/wnd/autosize.h"

using namespace wtest;

namespace {

// The headless backend measures 4 dialog units per character.
constexpr int kChar = 4;

class AutoSizeTest : public WindowsTest {};

// A window with one list and the helper, taking events until it is closed;
// counts the double-clicks that reached it.
struct ListWindow {
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
    int doubleClicks = 0;
    std::vector<int> widths;  // at the end

    void run() {
        Window w(WindowDef{.title = "List",
                           .controls = {list("?LIST", {0, 0, 200, 100}, columns), button("?CLOSE", "Close", {})}});
        w.open();
        w.setRows("?LIST", rows);
        AutoSizeListBoxClass helper;
        helper.AddListBox("?LIST");  // not yet initialised: nothing
        EXPECT_TRUE(helper.lists().empty());
        helper.Init(w);
        helper.AddListBox("?LIST");
        helper.AddListBox("?list");
        EXPECT_EQ(helper.lists().size(), 1u);
        for (;;) {
            Event e = w.waitEvent();
            if (helper.TakeEvent(e)) continue;
            if (e.is(EventKind::AlertKey, "?LIST") && e.key == key::MouseLeft2) ++doubleClicks;
            if (e.is(EventKind::Accepted, "?CLOSE") || e.kind == EventKind::CloseWindow) break;
        }
        for (int c = 1; c <= w.columnCount("?LIST"); ++c) widths.push_back(w.column("?LIST", c).width);
        helper.Kill();
        helper.Kill();
        EXPECT_FALSE(helper.initialised());
    }
};

}  // namespace

TEST_F(AutoSizeTest, ABorderDoubleClickFitsTheColumnToItsWidestText) {
    ListWindow lw;
    lw.columns = {
        ListColumn{.header = "Code", .width = 40, .resizable = true},                    // header wider than cells
        ListColumn{.header = "Name", .width = 40, .indent = 3, .resizable = true},       // a cell wider than the header
        ListColumn{.header = "Fixed", .width = 40, .resizable = false},                   // cannot be resized
        ListColumn{.header = "", .width = 40, .resizable = true},                         // empty header and cells
        ListColumn{.header = "Icon", .width = 40, .resizable = true, .icon = true},
    };
    lw.rows = {ListRow{{"A", "  Wide name  ", "x", "", "ab"}}, ListRow{{"B", "Short", "longer text", "", ""}}};
    Script s;
    s.window("List")
        .doubleClick("?LIST", 1, 2, zone::Cell)  // inside a cell: no change, the window gets it
        .check([](Window& w) { EXPECT_EQ(w.column("?LIST", 2).width, 40); });
    for (int c = 1; c <= 5; ++c) s.doubleClick("?LIST", 0, c, zone::RightBorder);
    s.press("?CLOSE");
    EXPECT_SCRIPT_OK(s, [&] { lw.run(); });
    EXPECT_EQ(lw.doubleClicks, 1);
    const int iconCell = 2 * kChar + 10 + 1;
    EXPECT_EQ(lw.widths, (std::vector<int>{4 * kChar + 2,            // "Code" and 2
                                           9 * kChar + 2 * 3 + 1,    // "Wide name", the indent twice, 1
                                           40,                       // unchanged
                                           1,                        // an empty cell still counts 1
                                           std::max(iconCell, 4 * kChar + 2)}));
}

TEST_F(AutoSizeTest, WithoutRowsTheHeaderDecides) {
    ListWindow lw;
    lw.columns = {ListColumn{.header = "Code", .width = 40, .resizable = true},
                  ListColumn{.header = "", .width = 40, .resizable = true}};
    Script s;
    s.window("List")
        .doubleClick("?LIST", 0, 1, zone::RightBorder)
        .doubleClick("?LIST", 0, 2, zone::RightBorder)
        // A column of width 0 is left alone.
        .doubleClick("?LIST", 0, 2, zone::RightBorder)
        .press("?CLOSE");
    EXPECT_SCRIPT_OK(s, [&] { lw.run(); });
    EXPECT_EQ(lw.widths, (std::vector<int>{4 * kChar + 2, 0}));
    EXPECT_EQ(lw.doubleClicks, 0);
}
