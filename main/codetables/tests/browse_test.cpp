// The browses as lookups and under the level guard: select mode opens on the
// caller's code and gives the buffer back untouched when left without a
// choice; each guarded browse follows its own flag of the user's level and,
// with it off, writes nothing by any way; the two unguarded browses ignore
// the level; and a type code dragged out of the type browse reaches the
// control it is dropped on.
#include <functional>

#include "fixture.h"

using namespace cttest;

namespace {

// Compared with the message the script meets, so the text has to match the program's wording
// exactly; used here for the delete in the two browses that ignore the level.
const std::string kConfirm = "Are you sure you want to delete the highlighted record?";
const std::string kNoAddRightText = "You have no right to perform Add Record function.";
const std::string kNoDeleteRightText = "You have no right to perform Delete Record function.";

// A guarded browse, its flag, and a record to find in its table.
struct Guarded {
    // Dictionary label: it opens the file through Direct, finds the thread's access object, and
    // names the row in a failure trace.
    const char* table;
    void (*browse)();
    const char* title;
    // Must be spelled as in kAllFlags: the flag test builds its "every flag but this one" list by
    // comparing the two, and a mismatch would leave all nine flags in that list.
    const char* flag;
    // The one field filled in the test record; it is read back both from the buffer after a pick
    // and from the file.
    const char* codeField;
    const char* form;
};

// Nine rows, one for each entry of kAllFlags. AcqMtd and DispType have no flag and are tested on
// their own below.
const Guarded kGuarded[] = {
    {"Location", ViewLocation, "Browse Location", "PWL:EDITLOCATION", "LOC:Code", "Update Location"},
    {"CostCtr", ViewCostCentre, "Browse Cost Center", "PWL:EDITCOSTCENTRE", "COS:Code", "Update Cost Center"},
    {"Vendor", ViewVendor, "Browse Vendor", "PWL:EDITVENDOR", "VEN:VendNo", "Update Vendor"},
    {"Type", ViewType, "Browse Asset Type", "PWL:EDITTYPE", "TYP:Code", "Update Asset Type"},
    {"Category", ViewCategory, "Browse Asset Category", "PWL:EDITCATEGORY", "CAT:Code", "Update Category"},
    {"Chart", ViewChart, "Browse Chart of Accounts", "PWL:EDITCHARTOFACCOUNTS", "CHA:AcctCode", "Update Chart of Accounts"},
    {"Branch", ViewBranch, "Browse Branch", "PWL:EDITBRANCH", "BRA:Code", "Update Branch"},
    {"TaxCat", ViewTaxCategory, "Browse Tax Category", "PWL:EDITTAXCATEGORY", "TAX:Code", "Update Tax Category"},
    {"Forex", ViewForex, "Browse Foreign Currencies", "PWL:EDITFOREIGNCURRENCY", "FRX:CODE", "Update Foreign Currencies"},
};

// Tests visibility, not whether the buttons are enabled: an empty table disables Change and Delete
// even for a user who has the right. Close has to be visible in both cases, so that a user without
// the right can still leave.
void expectEditButtons(Window& w, bool shown, const char* why) {
    for (const char* id : {"?INSERT:3", "?CHANGE:3", "?DELETE:3"}) EXPECT_EQ(w.visibleNow(id), shown) << id << ", " << why;
    EXPECT_TRUE(w.visibleNow("?CLOSE")) << why;
}

}  // namespace

// The stored codes leave a gap at B02. A lookup called with B02 has to highlight the next code,
// B03, and still return B02 when it is left without a choice, so a browse that merely left its
// highlighted record in the buffer would fail.
TEST_F(CodeTablesTest, ALookupOpensOnTheCallersCodeAndGivesTheBufferBackWhenLeft) {
    Direct("Branch").add({{"BRA:Code", "B01"}, {"BRA:Desc", "North"}});
    Direct("Branch").add({{"BRA:Code", "B03"}, {"BRA:Desc", "South"}});
    struct Case {
        const char* name;
        std::string code;  // what the caller leaves in the buffer
        std::string opensOn;
        // The one step that differs between cases; it is added after the opening check and before
        // the window is expected to close.
        std::function<void(Script&)> act;
        Response response;
        std::string code2, desc2;  // the buffer afterwards
    } cases[] = {
        {"exit restores", "B02", "B03", [](Script& s) { s.press("?CLOSE"); }, Response::Cancelled, "B02", "caller's"},
        {"the close box restores", "B02", "B03", [](Script& s) { s.close(); }, Response::Cancelled, "B02", "caller's"},
        {"select picks", "B02", "B03", [](Script& s) { s.choose("?BROWSE:1", 1).press("?SELECT:2"); },
         Response::Completed, "B01", "North"},
        {"enter picks", "B03", "B03", [](Script& s) { s.key(key::Enter); }, Response::Completed, "B03", "South"},
        {"a blank code opens on the first", "", "B01", [](Script& s) { s.doubleClick("?BROWSE:1", 1); },
         Response::Completed, "B01", "North"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Response r = Response::None;
        std::string code, desc;
        Script s;
        s.window("Browse Branch").check([&](Window& w) {
            EXPECT_EQ(highlighted(w), c.opensOn);
            EXPECT_TRUE(w.visibleNow("?SELECT:2"));
            // Being the default button is what lets Enter stand for Select in the "enter picks"
            // case.
            EXPECT_TRUE(w.control("?SELECT:2").isDefault);
        });
        c.act(s);
        s.closed();
        // Lookup and reads share one procedure because the record buffer belongs to the thread
        // that runs it; the results are copied to locals and compared after the run.
        EXPECT_SCRIPT_OK(s, [&] {
            auto& bra = fw::Access("Branch");
            bra.UseFile(fw::UseRequest::Initialise);
            bra.rec().clear();
            bra["BRA:Code"] = c.code;
            // No stored record has this description, so finding it afterwards shows that the whole
            // buffer came back and not only the code.
            bra["BRA:Desc"] = "caller's";
            r = lookUp(ViewBranch);
            code = bra["BRA:Code"].text();
            desc = bra["BRA:Desc"].text();
        });
        EXPECT_EQ(r, c.response);
        EXPECT_EQ(code, c.code2);
        EXPECT_EQ(desc, c.desc2);
    }
}

// Runs with all flags on, as SetUp leaves them. After the form closes, Select is pressed without
// choosing a row, so the added record must already be the highlighted one for L9 to come back.
TEST_F(CodeTablesTest, ALookupOnAnEmptyTableCanAddACodeAndSelectIt) {
    Response r = Response::None;
    std::string code;
    Script s;
    s.window("Browse Location")
        .check([](Window& w) {
            // With no row there is nothing to pick, change or delete, so Insert is the only one of
            // the four left enabled.
            EXPECT_FALSE(w.enabledNow("?SELECT:2"));
            EXPECT_FALSE(w.enabledNow("?CHANGE:3"));
            EXPECT_FALSE(w.enabledNow("?DELETE:3"));
            EXPECT_TRUE(w.enabledNow("?INSERT:3"));
        })
        .key(key::Insert)
        .window("Update Location")
        .type("?LOC:CODE", "L9")
        .type("?LOC:DESCTRIPTION", "Annex")
        .press("?OK")
        .closed()
        .press("?SELECT:2")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        r = lookUp(ViewLocation);
        code = fw::Access("Location")["LOC:Code"].text();
    });
    EXPECT_EQ(r, Response::Completed);
    EXPECT_EQ(code, "L9");
}

// Each browse is run twice, which catches both a browse tied to another table's flag and one that
// accepts any flag at all.
TEST_F(CodeTablesTest, EachGuardedBrowseFollowsItsOwnFlag) {
    for (const Guarded& g : kGuarded) {
        SCOPED_TRACE(g.table);
        // Only its own flag on, then every flag but its own.
        std::vector<std::string> others;
        for (const auto& f : kAllFlags)
            if (f != g.flag) others.push_back(f);
        struct Run {
            std::vector<std::string> flags;
            bool shown;
        } runs[] = {{{g.flag}, true}, {others, false}};
        for (const Run& run : runs) {
            // Erases the previous level record before adding the new one, so no flag carries over
            // from the run before.
            loggedOnWith(run.flags);
            Script s;
            s.window(g.title).check([&](Window& w) { expectEditButtons(w, run.shown, run.shown ? "flag on" : "flag off"); });
            // The Insert key is tried as well as the button: hiding the button alone would not
            // stop the key. With the flag on, the form opens and is cancelled, so the table stays
            // empty for the second run.
            if (run.shown)
                s.key(key::Insert).window(g.form).check([](Window& w) {
                     EXPECT_EQ(w.text("?ACTIONMESSAGE"), "Record will be Added");
                 }).press("?CANCEL").closed();
            else
                s.key(key::Insert).message("", kNoAddRightText, Button::Ok);
            s.press("?CLOSE").closed();
            EXPECT_SCRIPT_OK(s, g.browse);
        }
    }
}

// The user is properly logged on and the level record exists; just its flags are zero. A failed
// logon and an absent level are tested separately.
TEST_F(CodeTablesTest, WithoutTheRightNothingIsWrittenByAnyWay) {
    loggedOnWith({});
    for (const Guarded& g : kGuarded) {
        SCOPED_TRACE(g.table);
        Direct(g.table).add({{g.codeField, "G1"}});
        // As the menu's browse: every way of adding, changing or deleting.
        Script plain;
        // Insert and Delete are answered with a refusal, while Ctrl+Enter and the double-click
        // must pass in silence: the script expects no form or message after them. The right-click
        // menu still opens, and is closed without a choice.
        plain.window(g.title)
            .check([](Window& w) {
                expectEditButtons(w, false, "plain");
                EXPECT_FALSE(w.visibleNow("?SELECT:2"));
            })
            .focus("?BROWSE:1")
            .key(key::Insert)
            .message("", kNoAddRightText, Button::Ok)
            .key(key::Delete)
            .message("", kNoDeleteRightText, Button::Ok)
            .key(key::CtrlEnter)
            .doubleClick("?BROWSE:1", 1)
            .key(key::MouseRight)
            .window("")
            .check([](Window& w) {
                // The popup's first three entries have to be disabled, or the menu would be a way
                // round the hidden buttons.
                for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w.enabledNow(wnd::PopupMenu::entryId(i))) << i;
            })
            .close()
            .closed()
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(plain, g.browse);

        // As a lookup: Select stays, the keys are refused, a double-click picks.
        std::string picked;
        Script lookup;
        lookup.window(g.title)
            .check([](Window& w) {
                expectEditButtons(w, false, "lookup");
                EXPECT_TRUE(w.visibleNow("?SELECT:2"));
            })
            .focus("?BROWSE:1")
            .key(key::Insert)
            .message("", kNoAddRightText, Button::Ok)
            .key(key::Delete)
            .message("", kNoDeleteRightText, Button::Ok)
            .doubleClick("?BROWSE:1", 1)
            .closed();
        EXPECT_SCRIPT_OK(lookup, [&] {
            // Makes the table ready for the thread before the browse starts, since its buffer is
            // read again after the browse has ended.
            fw::Access(g.table).UseFile(fw::UseRequest::Initialise);
            lookUp(g.browse);
            picked = fw::Access(g.table)[g.codeField].text();
        });
        EXPECT_EQ(picked, "G1");
        // Read from the file through a newly opened table, not from the browse's list. An added
        // record would give two lines, a deleted one none, and a changed code something other than
        // G1.
        EXPECT_EQ(Direct(g.table).column(g.codeField), Lines{"G1"}) << "nothing added, changed or deleted";
    }
}

// Both cases start from a level with all flags on, so the buttons can be hidden only because of
// what setUp then changes.
TEST_F(CodeTablesTest, WithoutASuccessfulLogonOrALevelRecordEveryFlagIsOff) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
    } cases[] = {
        {"failed logon", [] { frame::globals().logonSucceeded = false; }},
        {"no level record", [] { frame::globals().UserLevel = "9"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before setUp: it sets the level back to "5" and the logon to successful,
        // which would undo the case.
        loggedOnWith(kAllFlags);
        c.setUp();
        Script s;
        s.window("Browse Location")
            .check([](Window& w) { expectEditButtons(w, false, "no right"); })
            .key(key::Insert)
            .message("", kNoAddRightText, Button::Ok)
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, ViewLocation);
    }
}

// Takes away both things a guarded browse depends on, the flags and the successful logon, and
// still expects the form to open and the delete to go through.
TEST_F(CodeTablesTest, AcquisitionMethodsAndDisposalTypesIgnoreTheLevel) {
    loggedOnWith({});
    frame::globals().logonSucceeded = false;
    struct Case {
        void (*browse)();
        const char* title;
        const char* form;
        const char* table;
        const char* codeField;
    } cases[] = {{ViewAcquisition, "Browse Acquisition", "Update Acquisition", "AcqMtd", "ACQ:CODE"},
                 {ViewDisposalType, "Browse Disposal Type", "Update Disposal Type", "DispType", "DPT:CODE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Direct(c.table).add({{c.codeField, "A"}});
        Script s;
        s.window(c.title)
            .check([](Window& w) { expectEditButtons(w, true, "not guarded"); })
            .key(key::Insert)
            .window(c.form)
            .press("?CANCEL")
            .closed()
            .key(key::Delete)
            .message("Confirm Delete", kConfirm, Button::Yes)
            .press("?CLOSE")
            .closed();
        // Run as a lookup, so the edit buttons and keys are shown to work in select mode too; the
        // response is not looked at because the script leaves by Close.
        EXPECT_SCRIPT_OK(s, [&] { lookUp(c.browse); });
        // The cancelled insert must leave nothing behind and the confirmed delete must remove "A",
        // so the table ends empty.
        EXPECT_TRUE(Direct(c.table).column(c.codeField).empty());
    }
}

TEST_F(CodeTablesTest, ATypeCodeDraggedOutOfTheTypeBrowseIsDroppedAsText) {
    Direct("Type").add({{"TYP:Code", "T1"}, {"TYP:Description", "Vehicles"}});
    Direct("Type").add({{"TYP:Code", "T2"}, {"TYP:Description", "Computers"}});

    // A window that accepts a type code, as the asset form's type entry does.
    struct Target : WindowManager {
        std::string type;
        std::vector<std::string> drops;
        Target()
            : WindowManager("Target", WindowDef{.title = "Asset Form",
                                                .modal = false,
                                                .controls = {entry("?ASS:TYPE", "@s4", {8, 8, 30, 10})
                                                                 .withDrop({std::string(kDragCode)}),
                                                             button("?CLOSE", "Close", {})}}) {
            cancelControl = "?CLOSE";
        }
        // The window is opened before bind, which needs it to exist; binding ties the entry to
        // type, so a drop that sets type shows in the control.
        Level Init() override {
            Level l = WindowManager::Init();
            Open();
            window().bind("?ASS:TYPE", Var(type));
            return l;
        }
        Level TakeFieldEvent() override {
            if (event().is(EventKind::Drop, "?ASS:TYPE")) {
                // The event carries the dragged text; dropText turns it into the value that is
                // stored.
                type = dropText(event().text);
                drops.push_back(type);
            }
            return Level::Benign;
        }
    };
    std::vector<std::string> drops;
    Script s;
    // Row 2 is dragged before row 1, so the code must come from the row chosen at that moment: T2
    // first, then T1, which replaces it in the entry.
    s.window("Asset Form")
        .window("Browse Asset Type")
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").dragIds, Lines{std::string(kDragCode)}); })
        .choose("?BROWSE:1", 2)
        .drag("?BROWSE:1", "Asset Form", "?ASS:TYPE")
        .choose("?BROWSE:1", 1)
        .drag("?BROWSE:1", "Asset Form", "?ASS:TYPE")
        .press("?CLOSE")
        .closed()
        .in("Asset Form")
        .check([](Window& w) { EXPECT_EQ(w.text("?ASS:TYPE"), "T1"); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        // The browse is started before Run, which does not return until the target window is
        // closed; both windows have to be open together for the drag.
        start(ViewType);
        Target t;
        t.Run();
        // Copied out here because the target is destroyed when the procedure ends.
        drops = t.drops;
    });
    EXPECT_EQ(drops, (Lines{"T2", "T1"}));
}
