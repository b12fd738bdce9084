// The browse over a real table file: adding, changing and deleting through
// the update form, the keys and the popup menu, select mode, the button
// states of an empty list, the level guard, sort tabs and locators.
#include "fixture.h"

using namespace wtest;

namespace {

// Builds a check for a script step: the list shows exactly these rows, with the bar on the row
// whose code is given. The closure owns both values, since it is called after this function has
// returned.
auto expectRows(Rows rows, std::string at) {
    return [rows = std::move(rows), at = std::move(at)](Window& w) {
        EXPECT_EQ(listed(w), rows);
        EXPECT_EQ(highlighted(w), at);
    };
}

// Builds a check of the update form's action message, which tells whether the form was opened to
// add or to change.
auto expectCaption(std::string caption) {
    return [caption = std::move(caption)](Window& w) { EXPECT_EQ(w.text("?ACTIONMESSAGE"), caption); };
}

}  // namespace

// Takes one record, L2, through its whole life: added between L1 and L3, changed, kept when the
// delete is answered No and removed when it is answered Yes. After each step the bar must be on
// the record just handled, or on the one that moved into its place.
TEST_F(WindowsTest, TheBrowseAddsChangesAndDeletesThroughItsForm) {
    addCodes({{"L1", "Head office"}, {"L3", "Depot"}});
    Response left = Response::None;
    Script s;
    s.window("Browse Code")
        .check(expectRows({"L1 Head office", "L3 Depot"}, "L1"))
        // Add: the form opens primed (the table's default kind) and saves.
        .press("?INSERT:3")
        .window("Update Code")
        .check(expectCaption("Record will be Added"))
        .check([](Window& w) {
            EXPECT_EQ(w.text("?CODE:CODE"), "");
            EXPECT_EQ(w.text("?CODE:KIND"), "A");
        })
        .type("?CODE:CODE", "L2")
        .type("?CODE:DESC", "Branch")
        .press("?OK")
        .closed()
        .check(expectRows({"L1 Head office", "L2 Branch", "L3 Depot"}, "L2"))
        // Change: the highlighted record, saved and highlighted again.
        .press("?CHANGE:3")
        .window("Update Code")
        .check(expectCaption("Record will be Changed"))
        .check([](Window& w) { EXPECT_EQ(w.text("?CODE:DESC"), "Branch"); })
        .type("?CODE:DESC", "Branch two")
        .press("?OK")
        .closed()
        .check(expectRows({"L1 Head office", "L2 Branch two", "L3 Depot"}, "L2"))
        // Delete: the form asks without opening its window.
        .press("?DELETE:3")
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::No)
        .check(expectRows({"L1 Head office", "L2 Branch two", "L3 Depot"}, "L2"))
        .press("?DELETE:3")
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::Yes)
        .check(expectRows({"L1 Head office", "L3 Depot"}, "L3"))
        .press("?CLOSE")
        .closed();
    // The chain above only records the steps; they are played while the procedure given here runs
    // its windows.
    EXPECT_SCRIPT_OK(s, [&] {
        ViewCode();
        left = WindowResponse();
    });
    // L2 was added and deleted again, so the file ends as it began.
    EXPECT_EQ(stored(), (Rows{"L1 Head office", "L3 Depot"}));
    EXPECT_EQ(left, Response::Completed) << "Exit in plain mode completes";
}

// Insert, Ctrl+Enter, Delete and a double-click must do what the matching buttons do. The form's
// caption or its code field shows which action started and on which record: Ctrl+Enter takes the
// highlighted L1, the double-click on row 2 takes L3.
TEST_F(WindowsTest, KeysDoubleClickAndThePopupMenuActThroughTheButtons) {
    addCodes({{"L1", "Head office"}, {"L3", "Depot"}});
    Script s;
    s.window("Browse Code")
        .key(key::Insert)
        .window("Update Code")
        .check(expectCaption("Record will be Added"))
        .key(key::Esc)  // nothing typed: leaves without asking
        .closed()
        .key(key::CtrlEnter)
        .window("Update Code")
        .check(expectCaption("Record will be Changed"))
        .check([](Window& w) { EXPECT_EQ(w.text("?CODE:CODE"), "L1"); })
        .press("?CANCEL")
        .closed()
        .doubleClick("?BROWSE:1", 2)
        .window("Update Code")
        .check([](Window& w) { EXPECT_EQ(w.text("?CODE:CODE"), "L3"); })
        .press("?CANCEL")
        .closed()
        .key(key::Delete)
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::No)
        // The right mouse button: the buttons' actions, named and enabled as
        // the buttons are (no Select outside select mode).
        .key(key::MouseRight)
        .window("")
        .check([](Window& w) {
            // The menu's window has no title, and its entries are found by number. Number 2 is
            // Change, which is the entry pressed next; the missing number 4 shows that nothing
            // follows Delete.
            EXPECT_EQ(w.text(PopupMenu::entryId(1)), "&Add");
            EXPECT_EQ(w.text(PopupMenu::entryId(2)), "&Change");
            EXPECT_EQ(w.text(PopupMenu::entryId(3)), "&Delete");
            EXPECT_FALSE(w.has(PopupMenu::entryId(4)));
        })
        .press(PopupMenu::entryId(2))  // the menu closes and the form opens
        .window("Update Code")
        .check([](Window& w) { EXPECT_EQ(w.text("?CODE:CODE"), "L3"); })
        .type("?CODE:DESC", "Store")
        .press("?OK")
        .closed()
        .key(key::Apps)  // the context-menu key shows the same menu
        .window("")
        .key(key::Esc)
        .closed()
        .check(expectRows({"L1 Head office", "L3 Store"}, "L3"))
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewCode);
    EXPECT_EQ(stored(), (Rows{"L1 Head office", "L3 Store"}));
}

// No records are added first, so both modes open on an empty table. Insert stays enabled, as there
// is nothing yet to change, delete or select.
TEST_F(WindowsTest, AnEmptyListDisablesChangeDeleteAndSelect) {
    struct Case {
        const char* name;
        Request request;
    } cases[] = {{"plain", Request::None}, {"select", Request::Select}};
    for (const auto& c : cases) {
        Script s;
        s.window("Browse Code")
            .check([&](Window& w) {
                EXPECT_TRUE(w.enabledNow("?INSERT:3")) << c.name;
                EXPECT_FALSE(w.enabledNow("?CHANGE:3")) << c.name;
                EXPECT_FALSE(w.enabledNow("?DELETE:3")) << c.name;
                EXPECT_EQ(w.visibleNow("?SELECT:2"), c.request == Request::Select) << c.name;
                // The enabled state of Select is looked at in select mode only; in plain mode the
                // button is hidden and that is checked instead.
                if (c.request == Request::Select) {
                    EXPECT_FALSE(w.enabledNow("?SELECT:2")) << c.name;
                }
                // Holds in both modes: with no row to pick, Enter must not lead to Select.
                EXPECT_FALSE(w.control("?SELECT:2").isDefault) << c.name;
            })
            .key(key::Delete)  // acts only through its (disabled) button
            .key(key::CtrlEnter)
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, [&] {
            // The request is set right before the call, because the procedure reads it to choose
            // its mode.
            WindowRequest() = c.request;
            ViewCode();
        });
    }
}

// A lookup that finds the table empty can still deliver a record: the user adds B07, and the
// browse then offers it for selection without being reopened.
TEST_F(WindowsTest, SelectModeOnAnEmptyTableAddsARecordAndSelectsIt) {
    Response r = Response::None;
    std::string code;
    Script s;
    s.window("Browse Code")
        .press("?INSERT:3")
        .window("Update Code")
        .type("?CODE:CODE", "B07")
        .type("?CODE:DESC", "New branch")
        .press("?OK")
        .closed()
        .check([](Window& w) {
            // The button states must be worked out again after the add: Select and Change,
            // disabled while the list was empty, are now enabled, and Select is the default that
            // Enter presses.
            EXPECT_TRUE(w.enabledNow("?SELECT:2"));
            EXPECT_TRUE(w.control("?SELECT:2").isDefault);
            EXPECT_TRUE(w.enabledNow("?CHANGE:3"));
        })
        .key(key::Enter)  // presses the default button, Select
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        WindowRequest() = Request::Select;
        ViewCode();
        r = WindowResponse();
        // A lookup hands its result over in the file's shared record buffer; the response only
        // tells whether something was picked.
        code = fw::Access("Code")["CODE:Code"].text();
    });
    EXPECT_EQ(r, Response::Completed);
    EXPECT_EQ(code, "B07");
}

// Runs the lookup from a buffer the caller has filled. The list opens on the first code at or
// after the caller's: B02 is not stored, so it opens on B03, while C lies past the end and opens
// on the last record. Picking a record leaves it in the buffer; leaving without a pick puts the
// caller's values back.
TEST_F(WindowsTest, SelectModeOpensOnTheBuffersCodeAndRestoresTheBufferOnCancel) {
    addCodes({{"B01", "North"}, {"B03", "South"}});
    struct Case {
        const char* name;
        std::string code;  // what the caller leaves in the buffer
        std::string opensOn;
        // The steps between opening and closing. The loop adds the final closed() itself, so an
        // action has to end with the browse window gone.
        std::function<void(Script&)> act;
        Response response;
        // No stored record has the description "caller's", so finding it afterwards proves that
        // the buffer was restored and not read again from the file.
        std::string code2, desc2;  // the buffer afterwards
    } cases[] = {
        {"exit restores", "B02", "B03", [](Script& s) { s.press("?CLOSE"); }, Response::Cancelled, "B02", "caller's"},
        {"escape restores", "B02", "B03", [](Script& s) { s.key(key::Esc); }, Response::Cancelled, "B02", "caller's"},
        {"select picks", "B02", "B03",
         [](Script& s) { s.choose("?BROWSE:1", 1).press("?SELECT:2"); }, Response::Completed, "B01", "North"},
        {"double-click picks", "B02", "B03", [](Script& s) { s.doubleClick("?BROWSE:1", 2); }, Response::Completed,
         "B03", "South"},
        {"blank code opens on the first", "", "B01", [](Script& s) { s.key(key::Enter); }, Response::Completed, "B01",
         "North"},
        {"past the last opens on the last", "C", "B03", [](Script& s) { s.close(); }, Response::Cancelled, "C",
         "caller's"},
        // Changing a record from a lookup and leaving: the buffer is the caller's again.
        {"change then exit", "B01", "B01",
         [](Script& s) {
             // This saves "Far north" in B01 for good, since the records are added once, before
             // the loop. Cases that expect "North" therefore have to come before this one.
             s.press("?CHANGE:3").window("Update Code").type("?CODE:DESC", "Far north").press("?OK").closed().press(
                 "?CLOSE");
         },
         Response::Cancelled, "B01", "caller's"},
    };
    for (const auto& c : cases) {
        Response r = Response::None;
        std::string code, desc;
        Script s;
        s.window("Browse Code").check([&](Window& w) {
            EXPECT_EQ(highlighted(w), c.opensOn) << c.name;
            EXPECT_TRUE(w.visibleNow("?SELECT:2")) << c.name;
            EXPECT_TRUE(w.control("?SELECT:2").isDefault) << c.name;
        });
        c.act(s);
        s.closed();
        EXPECT_SCRIPT_OK(s, [&] {
            auto& fm = fw::Access("Code");
            fm.UseFile(fw::UseRequest::Initialise);
            // Clears what the previous case left in the buffer, so that each case starts from just
            // the two values set below.
            fm.rec().clear();
            fm["CODE:Code"] = c.code;
            fm["CODE:Desc"] = "caller's";
            WindowRequest() = Request::Select;
            ViewCode();
            r = WindowResponse();
            code = fm["CODE:Code"].text();
            desc = fm["CODE:Desc"].text();
        });
        EXPECT_EQ(r, c.response) << c.name;
        EXPECT_EQ(code, c.code2) << c.name;
        EXPECT_EQ(desc, c.desc2) << c.name;
    }
}

// The guard denies all three actions, and every route to them is tried: the buttons are hidden,
// the keys are refused and the menu's entries are disabled. The browse is run twice, first in
// plain mode and then as a lookup, where selecting must still work.
TEST_F(WindowsTest, TheLevelGuardHidesTheButtonsAndRefusesEveryWayOfWriting) {
    addCodes({{"L1", "Head office"}, {"L3", "Depot"}});
    pairOptions().browse = [](BrowseWindow& w) {
        auto no = [] { return false; };
        w.browse.guard(BrowseAction::Insert, no, "You have no right to perform Add Record function.");
        // Change is guarded without a message, so Ctrl+Enter and the double-click below are
        // refused silently; the script expects neither a message nor a window after them.
        w.browse.guard(BrowseAction::Change, no);
        w.browse.guard(BrowseAction::Delete, no, "You have no right to perform Delete Record function.");
    };
    // Any window the browse opened, or any message it showed, that the
    // script does not expect fails the run.
    Script plain;
    plain.window("Browse Code")
        .check([](Window& w) {
            EXPECT_FALSE(w.visibleNow("?INSERT:3"));
            EXPECT_FALSE(w.visibleNow("?CHANGE:3"));
            EXPECT_FALSE(w.visibleNow("?DELETE:3"));
            EXPECT_TRUE(w.visibleNow("?CLOSE"));
        })
        .key(key::Insert)
        .message("", "You have no right to perform Add Record function.", Button::Ok)
        .key(key::Delete)
        .message("", "You have no right to perform Delete Record function.", Button::Ok)
        .key(key::CtrlEnter)
        .doubleClick("?BROWSE:1", 2)
        .key(key::MouseRight)
        .window("")
        .check([](Window& w) {
            // The menu still lists the guarded actions although their buttons are hidden, but none
            // of them can be chosen.
            for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w.enabledNow(PopupMenu::entryId(i))) << i;
        })
        .close()
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(plain, ViewCode);

    // As a lookup the guard leaves Select, and a double-click still selects.
    std::string code;
    // The guard set through pairOptions() above is still in place for this second run.
    Script lookup;
    lookup.window("Browse Code")
        .check([](Window& w) {
            EXPECT_TRUE(w.visibleNow("?SELECT:2"));
            EXPECT_FALSE(w.visibleNow("?INSERT:3"));
        })
        .key(key::Insert)
        .message("", "You have no right to perform Add Record function.", Button::Ok)
        .doubleClick("?BROWSE:1", 2)
        .closed();
    EXPECT_SCRIPT_OK(lookup, [&] {
        WindowRequest() = Request::Select;
        ViewCode();
        code = fw::Access("Code")["CODE:Code"].text();
    });
    EXPECT_EQ(code, "L3");
    // Checked after both runs: neither of them may have written to the file.
    EXPECT_EQ(stored(), (Rows{"L1 Head office", "L3 Depot"}));
}

// Deletes with the browse's own question instead of going through the update form. The middle
// record is deleted, so the bar must move to L3, which takes over row 2; answering No to the
// second question then keeps L3.
TEST_F(WindowsTest, DeleteCanAskAndDeleteWithoutTheForm) {
    addCodes({{"L1", "Head office"}, {"L2", "Branch"}, {"L3", "Depot"}});
    pairOptions().browse = [](BrowseWindow& w) { w.browse.deleteBy = DeleteBy::Confirm; };
    Script s;
    s.window("Browse Code")
        .choose("?BROWSE:1", 2)
        .key(key::Delete)
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::Yes)
        .check(expectRows({"L1 Head office", "L3 Depot"}, "L3"))
        .press("?DELETE:3")
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::No)
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewCode);
    EXPECT_EQ(stored(), (Rows{"L1 Head office", "L3 Depot"}));
}

// A browse called with the View request only shows records. Insert and the double-click have to
// pass without opening a window or a message, and leaving gives Cancelled, where plain mode gives
// Completed.
TEST_F(WindowsTest, ViewModeWritesNothingAndEndsCancelled) {
    addCodes({{"L1", "Head office"}});
    Response r = Response::None;
    Script s;
    s.window("Browse Code")
        .check([](Window& w) {
            EXPECT_FALSE(w.enabledNow("?INSERT:3"));
            EXPECT_FALSE(w.enabledNow("?CHANGE:3"));
            EXPECT_FALSE(w.enabledNow("?DELETE:3"));
        })
        .key(key::Insert)
        .doubleClick("?BROWSE:1", 1)
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        WindowRequest() = Request::View;
        ViewCode();
        r = WindowResponse();
    });
    EXPECT_EQ(r, Response::Cancelled);
}

// The five records are chosen so that the two orders differ: by code the list runs A1 to E5, by
// description it runs Annex, Barn, Depot, Mill, Zinc store. The first tab uses a step locator,
// which moves on a single key, the second an entry locator, which collects what is typed.
TEST_F(WindowsTest, TabsChooseTheSortOrderAndLocatorsMoveTheList) {
    addCodes({{"A1", "Zinc store"}, {"B2", "Depot"}, {"C3", "Annex"}, {"D4", "Mill"}, {"E5", "Barn"}});
    // The window gets a sheet with two tabs and the locator entry.
    auto withTabs = [] {
        fw::FileManager& fm = fw::Access("Code");
        fm.UseFile(fw::UseRequest::Initialise);
        WindowDef def = codeBrowseDef();
        def.controls.insert(def.controls.begin(), {sheet("?CURRENTTAB", {}), tab("?TAB:1", "By Code", "?CURRENTTAB"),
                                                   tab("?TAB:2", "By Description", "?CURRENTTAB")});
        def.controls.push_back(entry("?LOCATOR", "@s20", {}));
        // Names the two extra controls to the browse, so that it takes its sort order from the
        // sheet and its search text from the entry.
        BrowseControls controls;
        controls.sheet = "?CURRENTTAB";
        controls.locator = "?LOCATOR";
        BrowseWindow w("ViewCode", def, "Code", controls);
        w.browse.addColumn(fm.rec(), "CODE:Code");
        w.browse.addColumn(fm.rec(), "CODE:Desc");
        // The sorts go in the order of the tabs: the first belongs to ?TAB:1, the second to
        // ?TAB:2. Swapping these two lines would show the wrong order under each tab.
        w.browse.addSort({fw::ViewOrder::byKey("CODE:CodeKey"), {}, fw::Locator::Step});
        w.browse.addSort({fw::ViewOrder::byKey("CODE:DescKey"), {}, fw::Locator::Entry});
        w.browse.updateProcedure = UpdCode;
        w.Run();
    };
    Script s;
    s.window("Browse Code")
        .focus("?BROWSE:1")
        .key(key::letter('d'))  // step locator: to the first code at or after "D"
        .check([](Window& w) { EXPECT_EQ(highlighted(w), "D4"); })
        .choose("?CURRENTTAB", 2)
        .check([](Window& w) {
            EXPECT_EQ(listed(w), (Rows{"C3 Annex", "E5 Barn", "B2 Depot", "D4 Mill", "A1 Zinc store"}));
            EXPECT_EQ(highlighted(w), "D4") << "the highlighted record stays";
        })
        .choose("?BROWSE:1", 1)
        .key(key::letter('d'))  // entry locator: the character as typed starts the entry, typing goes on after it
        .check([](Window& w) {
            EXPECT_EQ(w.focus(), "?LOCATOR");
            EXPECT_EQ(w.text("?LOCATOR"), "d");
            // The text must not be selected, or the next key would replace the "d" instead of
            // extending it to "de".
            EXPECT_FALSE(w.focusSelected());
        })
        .keys("e")
        .check([](Window& w) {
            // "de" leads to Depot, which is B2, although it was typed in lower case; the focus
            // then goes back to the list.
            EXPECT_EQ(highlighted(w), "B2");
            EXPECT_EQ(w.focus(), "?BROWSE:1");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, withTabs);
}

// With the editInPlace hook set, adding and changing call the hook where the update form would
// have opened, and a delete goes ahead with no question. The hook works on the shared record
// buffer and reports through its response whether the record was saved.
TEST_F(WindowsTest, EditInPlaceTakesThePlaceOfTheFormAndDeletesWithoutAsking) {
    addCodes({{"L1", "Head office"}});
    std::vector<std::string> seen;  // what the hook found in the buffer
    pairOptions().browse = [&](BrowseWindow& w) {
        w.browse.editInPlace = [&](Request r) {
            auto& fm = fw::Access("Code");
            // Noted before the fields are overwritten, to show what the browse had put in the
            // buffer: a primed record for an insert, the highlighted one for a change.
            seen.push_back(std::string(fm["CODE:Code"].text()) + "/" + std::string(fm["CODE:Kind"].text()));
            if (r == Request::Insert) {
                fm["CODE:Code"] = "E1";
                fm["CODE:Desc"] = "In place";
                // Only a Benign level counts as saved; any other result is reported as Cancelled.
                return fm.Insert() == Level::Benign ? Response::Completed : Response::Cancelled;
            }
            fm["CODE:Desc"] = "Edited";
            return fw::Relate("Code").Update() == Level::Benign ? Response::Completed : Response::Cancelled;
        };
    };
    // No window opens and no question is asked: the script would fail.
    Script s;
    // E1 sorts ahead of L1, so after the insert L1 is on row 2 and has to be chosen again before
    // it is changed.
    s.window("Browse Code")
        .key(key::Insert)
        .check(expectRows({"E1 In place", "L1 Head office"}, "E1"))
        .choose("?BROWSE:1", 2)
        .key(key::CtrlEnter)
        .check(expectRows({"E1 In place", "L1 Edited"}, "L1"))
        .key(key::Delete)
        .check(expectRows({"E1 In place"}, "E1"))
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewCode);
    // There are two entries for three actions, so the delete did not call the hook. "/A" is a
    // blank code with the default kind.
    EXPECT_EQ(seen, (std::vector<std::string>{"/A", "L1/A"})) << "a primed record, then the highlighted one";
    EXPECT_EQ(stored(), Rows{"E1 In place"});
}

TEST_F(WindowsTest, ADoubleClickSomethingAlertedOnTheListStillChangesOrSelects) {
    // A helper that looks at double clicks first alerts them on the list: the
    // browse then gets them as AlertKey and acts as for a plain double click.
    addCodes({{"L1", "Head office"}, {"L3", "Depot"}});
    pairOptions().browse = [](BrowseWindow& w) {
        // Once the double-click is an alert key of the list, it arrives as AlertKey, so the browse
        // has to recognise it in that form too.
        w.window().modify("?BROWSE:1", Change::State, [](Control& c) { c.alerts.push_back(key::MouseLeft2); });
    };
    Script change;
    change.window("Browse Code")
        .doubleClick("?BROWSE:1", 2)
        .window("Update Code")
        .check([](Window& w) { EXPECT_EQ(w.text("?CODE:CODE"), "L3"); })
        .press("?CANCEL")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(change, ViewCode);

    std::string code;
    Script lookup;
    // The window has to close on the double-click alone, without Select being pressed.
    lookup.window("Browse Code").doubleClick("?BROWSE:1", 2).closed();
    EXPECT_SCRIPT_OK(lookup, [&] {
        WindowRequest() = Request::Select;
        ViewCode();
        code = fw::Access("Code")["CODE:Code"].text();
    });
    EXPECT_EQ(code, "L3");
}
