// The error colour of an entry, the run-time properties of list columns
// (widths, the resizable flag, where a double click fell, text measuring),
// toolbar commands reaching the active window, and the wait cursor.
#include "fixture.h"
#include "qm/ui/services.h"
#include "qm/ui/toolbar.h"

using namespace uitest;

// Two separate marks feed showsError(): one is set when the picture refuses the text, the other by
// the window through setError. The script raises each in turn, then types a value that passes
// both, and the entry must look plain again.
TEST_F(UiTest, AnEntryShowsTheErrorColourUntilItsValueIsCorrected) {
    // The window's own check: a quantity above 100 is refused.
    long long qty = 0;
    Script s;
    s.window("Quantity")
        .check([](Window& w) { EXPECT_FALSE(w.control("?QTY").showsError()); })
        .type("?QTY", "abc")  // the picture refuses it
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?QTY").showsError());
            EXPECT_EQ(w.text("?QTY"), "abc");
        })
        .type("?QTY", "500")  // the picture takes it, the check refuses it
        .check([](Window& w) {
            // 500 fits the three digits of @n3, so rejected goes back to false, but 500 > 100
            // makes the window set error. That flag alone now keeps the colour.
            EXPECT_FALSE(w.control("?QTY").rejected);
            EXPECT_TRUE(w.control("?QTY").error);
            EXPECT_TRUE(w.control("?QTY").showsError());
        })
        .press("?REDISPLAY")  // showing the variable again corrects nothing
        .check([](Window& w) { EXPECT_TRUE(w.control("?QTY").showsError()); })
        .type("?QTY", "50")
        .check([](Window& w) { EXPECT_FALSE(w.control("?QTY").showsError()); })
        .press("?OK")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        Window w(WindowDef{.title = "Quantity",
                           .controls = {entry("?QTY", "@n3", {}, Var(qty)), button("?REDISPLAY", "&Show", {}),
                                        button("?OK", "&OK", {})}});
        w.open();
        for (;;) {
            Event e = w.waitEvent();
            // The result of the comparison is passed on each acceptance, not just when it is true:
            // 500 sets the mark and 50 clears it. Calling setError only for a bad value would
            // leave the colour on after the correction.
            if (e.is(EventKind::Accepted, "?QTY")) w.setError("?QTY", qty > 100);
            if (e.is(EventKind::Accepted, "?REDISPLAY")) w.display();
            if (e.is(EventKind::Accepted, "?OK") || e.kind == EventKind::CloseDown) break;
        }
    });
    EXPECT_EQ(qty, 50);
}

// Columns count from 1, and row 0 in a double click means off the rows. The program does the
// fitting, not the list: it alerts the double click, reads the zone and column the control
// recorded, and sets a new width.
TEST_F(UiTest, ListColumnsKeepTheirWidthsAndReportWhereADoubleClickFell) {
    // At 4 units a character these measure 8, 12 and 28. The fitted width of 28 differs from the
    // 31 the column starts with, so the check can tell that a fit took place.
    const std::vector<std::string> codes = {"A1", "B22", "C333333"};
    std::vector<std::string> seen;  // double clicks as the window took them
    Script s;
    s.window("Columns")
        .check([](Window& w) {
            EXPECT_EQ(w.columnCount("?LIST"), 3);
            EXPECT_EQ(w.column("?LIST", 1).width, 31);
            EXPECT_TRUE(w.column("?LIST", 1).resizable);
            // Column 3 leaves resizable out of its definition, and the default is fixed.
            EXPECT_FALSE(w.column("?LIST", 3).resizable);
            EXPECT_THROW(w.column("?LIST", 4), std::out_of_range);
            EXPECT_THROW(w.column("?LIST", 0), std::out_of_range);
            // The headless backend measures 4 dialog units a character.
            EXPECT_EQ(w.textWidthIn("?LIST", "C333333"), 28);
        })
        // On the right border of column 1: no row is chosen; the window fits
        // the column to its widest cell.
        .doubleClick("?LIST", 0, 1, zone::RightBorder)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?LIST").choice, 1);
            EXPECT_EQ(w.control("?LIST").mouseZone, zone::RightBorder);
            EXPECT_EQ(w.control("?LIST").mouseColumn, 1);
            EXPECT_EQ(w.column("?LIST", 1).width, 28);
        })
        // In a cell: the row is chosen and the column kept, no width changes.
        .doubleClick("?LIST", 3, 2)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?LIST").choice, 3);
            EXPECT_EQ(w.control("?LIST").mouseZone, zone::Cell);
            EXPECT_EQ(w.control("?LIST").mouseColumn, 2);
            EXPECT_EQ(w.column("?LIST", 2).width, 80);
        })
        // The fixed column keeps its width on its border too.
        .doubleClick("?LIST", 0, 3, zone::RightBorder)
        .check([](Window& w) { EXPECT_EQ(w.column("?LIST", 3).width, 40); })
        // The user drags a border: the model follows, the window hears nothing.
        .resizeColumn("?LIST", 2, 55)
        .check([](Window& w) { EXPECT_EQ(w.column("?LIST", 2).width, 55); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        Window w(WindowDef{.title = "Columns",
                           .controls = {list("?LIST", {0, 0, 200, 60},
                                             {ListColumn{.header = "Code", .width = 31, .resizable = true},
                                              ListColumn{.header = "Description", .width = 80, .resizable = true},
                                              ListColumn{.header = "Rate", .width = 40}}),
                                        button("?CLOSE", "&Close", {})}});
        std::vector<ListRow> rows;
        for (const auto& c : codes) rows.push_back(ListRow{{c, "x", "1"}});
        w.open();
        w.setRows("?LIST", rows);
        // A row has to be chosen beforehand, or the script could not tell that a double click on a
        // border leaves the choice alone.
        w.setChoice("?LIST", 1);
        // Alerting the key turns the double click into an AlertKey event, on a border as well as
        // on a row. Without it the loop below would hear nothing of the borders.
        w.modify("?LIST", Change::State, [](Control& c) { c.alerts.push_back(key::MouseLeft2); });
        for (;;) {
            Event e = w.waitEvent();
            if (e.is(EventKind::AlertKey, "?LIST") && e.key == key::MouseLeft2) {
                const Control& l = w.control("?LIST");
                seen.push_back(std::to_string(l.mouseZone) + ":" + std::to_string(l.mouseColumn));
                const int col = l.mouseColumn;
                // Both tests are needed: a double click in a cell gives zone Cell, and column 3
                // gives the border zone but is fixed, so it is noted in seen and keeps its 40.
                if (l.mouseZone == zone::RightBorder && w.column("?LIST", col).resizable) {
                    int widest = 0;
                    // Cells are indexed from 0 and columns from 1, hence col - 1. Only the cells
                    // are measured, not the header: for column 1 the maximum goes 8, 12, 28.
                    for (const auto& r : l.rows) widest = std::max(widest, w.textWidthIn("?LIST", r.cells[col - 1]));
                    w.setColumnWidth("?LIST", col, widest);
                }
            }
            if (e.kind == EventKind::CloseDown || e.is(EventKind::Accepted, "?CLOSE")) break;
        }
    });
    // Each entry is the zone, then the column: border of 1, cell in 2, border of 3. There is no
    // fourth, as the drag to 55 raises no alert.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:1", "0:2", "1:3"}));
}

// The counterpart of the test above, with no key alerted. The control still records the zone of a
// double click on a border, but no event is noted for it, while one on row 1 comes as Accepted
// carrying the mouse key.
TEST_F(UiTest, ADoubleClickOffTheRowsReachesOnlyAWindowThatAlertsIt) {
    std::vector<std::string> events;
    Script s;
    s.window("Columns")
        .doubleClick("?LIST", 0, 1, zone::RightBorder)
        .check([](Window& w) { EXPECT_EQ(w.control("?LIST").mouseZone, zone::RightBorder); })
        .doubleClick("?LIST", 1, 1)
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        Window w(WindowDef{.title = "Columns",
                           .controls = {list("?LIST", {0, 0, 200, 60}, {ListColumn{.width = 31, .resizable = true}}),
                                        button("?CLOSE", "&Close", {})}});
        w.open();
        w.setRows("?LIST", {ListRow{{"A1"}}});
        for (;;) {
            Event e = w.waitEvent();
            if (e.is(EventKind::Accepted) || e.is(EventKind::AlertKey)) events.push_back(describe(e));
            if (e.is(EventKind::Accepted, "?CLOSE") || e.kind == EventKind::CloseDown) break;
        }
    });
    EXPECT_EQ(events, (std::vector<std::string>{"Accepted ?LIST " + keyName(key::MouseLeft2), "Accepted ?CLOSE"}));
}

TEST_F(UiTest, DoubleClicksAndColumnDragsThatCannotBeAreRefused) {
    struct Case {
        const char* name;
        std::function<void(Script&)> act;
        const char* refusal;
    } cases[] = {
        {"a fixed column dragged", [](Script& s) { s.resizeColumn("?LIST", 2, 60); }, "has a fixed width"},
        {"a column the list lacks dragged", [](Script& s) { s.resizeColumn("?LIST", 3, 60); }, "has 2 columns"},
        {"a double click in a column the list lacks",
         [](Script& s) { s.doubleClick("?LIST", 0, 3, zone::RightBorder); }, "has 2 columns"},
        {"a column of an entry dragged", [](Script& s) { s.resizeColumn("?NAME", 1, 60); }, "is not a list"},
    };
    for (const auto& c : cases) {
        Script s;
        s.window("Columns");
        c.act(s);
        std::string name;
        // runScript hands back the failure as text, and an empty text when the script went
        // through, so a step that was let pass fails the search below too.
        const std::string why = runScript(s, [&] {
            Window w(WindowDef{.title = "Columns",
                               .controls = {list("?LIST", {0, 0, 200, 60},
                                                 {ListColumn{.width = 31, .resizable = true}, ListColumn{.width = 40}}),
                                            entry("?NAME", "@s10", {}, Var(name))}});
            w.open();
            while (w.waitEvent().kind != EventKind::CloseDown) {
            }
        });
        EXPECT_NE(why.find(c.refusal), std::string::npos) << c.name << ": " << why;
    }
}

// The same button in the frame's toolbar is pressed twice. The first press lands in the frame and
// makes it start the child; the second is handed to the child, which is then the active window.
TEST_F(UiTest, AToolbarCommandGoesToTheActiveWindow) {
    const std::string down(toolbarId(ToolCommand::Down));
    std::vector<std::string> frameEvents, childEvents;
    auto record = [](std::vector<std::string>& to, const Event& e) {
        if (e.kind == EventKind::Accepted) to.push_back(e.control);
    };
    Script s;
    s.window("Frame")
        .press(down)  // the frame is the only window: it is the active one
        .window("Child")
        .in("Frame")
        .press(down)  // reaches the child, which asks a question
        .message("Child", "Moved down.", Button::Ok)
        .in("Child")
        .press("?OK")
        .closed()
        .press("?EXIT")  // in the frame again
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        Window frame(WindowDef{.title = "Frame",
                               .modal = false,
                               .controls = {toolbar("?TOOLBAR", {}), button(down, "Down", {}).in("?TOOLBAR"),
                                            button("?EXIT", "E&xit", {})}});
        frame.open();
        bool started = false;
        for (;;) {
            Event e = frame.waitEvent();
            record(frameEvents, e);
            if (e.is(EventKind::Accepted, down) && !started) {
                started = true;
                // The child runs on a thread of its own, so the frame's loop goes on waiting
                // meanwhile. What it captures by reference belongs to the test body, and the
                // script closes the child before it leaves the frame.
                start([&] {
                    Window child(WindowDef{.title = "Child", .controls = {button("?OK", "&OK", {})}});
                    child.open();
                    for (;;) {
                        Event c = child.waitEvent();
                        record(childEvents, c);
                        // Message takes the text first and the title second, the reverse of the
                        // script's message step.
                        if (c.is(EventKind::Accepted, down)) Message("Moved down.", "Child");
                        if (c.kind == EventKind::CloseDown || c.is(EventKind::Accepted, "?OK")) break;
                    }
                });
            }
            if (e.is(EventKind::Accepted, "?EXIT") || e.kind == EventKind::CloseDown) break;
        }
    });
    EXPECT_EQ(frameEvents, (std::vector<std::string>{down, "?EXIT"}));
    EXPECT_EQ(childEvents, (std::vector<std::string>{down, "?OK"}));
}

TEST(ToolbarIds, EveryCommandHasItsOwnIdentifier) {
    EXPECT_EQ(toolbarId(ToolCommand::None), "");
    EXPECT_EQ(toolCommand("?OK"), ToolCommand::None);
    EXPECT_EQ(toolCommand("?toolbar:pagedown"), ToolCommand::PageDown);
    // Walks the enumerators by number, so they must stay consecutive with Insert first and History
    // last; one added after History would go untested.
    for (int i = int(ToolCommand::Insert); i <= int(ToolCommand::History); ++i) {
        const auto c = static_cast<ToolCommand>(i);
        EXPECT_FALSE(toolbarId(c).empty()) << i;
        // The way back also proves the identifiers distinct: if two commands shared one,
        // toolCommand could return only one of them and the other would fail.
        EXPECT_EQ(toolCommand(toolbarId(c)), c) << toolbarId(c);
    }
}

TEST_F(UiTest, TheWaitCursorShowsThroughTheBackend) {
    std::vector<bool> shown;
    // The backend is made here so that the test can question it during the run. The braces matter:
    // Script() in their place would make this line declare a function.
    HeadlessBackend be(Script{});
    run(be, [&] {
        shown.push_back(be.waitCursorShown());
        showWaitCursor(true);
        shown.push_back(be.waitCursorShown());
        showWaitCursor(false);
        shown.push_back(be.waitCursorShown());
    });
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    showWaitCursor(true);  // outside a run: nothing to show it on, and no failure
}
