// Every code table's pair as the user meets it: the browse opened from the
// menu with its title, help topic and buttons, a record added, changed and
// deleted through the form with its title, help topic and mode captions, and
// what the table holds after each step; a delete the table refuses, said
// why and asked again; a list the table will not give as the browse opens;
// and every procedure registered by its name.
#include <functional>
#include <optional>

#include "fixture.h"
#include "qm/test/tablelock.h"

using namespace cttest;

namespace {

struct Pair {
    const char* table;
    void (*browse)();
    const char* browseName;
    const char* browseTitle;
    const char* browseHelp;
    const char* exitText;
    const char* formTitle;
    const char* formHelp;
    const char* codeEntry;  // the form's entries of code and description (or name)
    const char* descEntry;
    const char* codeField;
    const char* descField;
    std::function<void(Script&)> more;  // what else the form needs to save a new record
};

const Pair kPairs[] = {
    {"Location", ViewLocation, "ViewLocation", "Browse Location", "~BrowseLocation", "E&xit", "Update Location",
     "~AddLocation", "?LOC:CODE", "?LOC:DESCTRIPTION", "LOC:Code", "LOC:Desctription", {}},
    {"CostCtr", ViewCostCentre, "ViewCostCentre", "Browse Cost Center", "~BrowseCostCentre", "E&xit",
     "Update Cost Center", "~AddCostCentre", "?COS:CODE", "?COS:DESCRIPTION", "COS:Code", "COS:Description", {}},
    {"Vendor", ViewVendor, "ViewVendor", "Browse Vendor", "~BrowseVendor", "E&xit", "Update Vendor", "~AddVendor",
     "?VEN:VENDNO", "?VEN:NAME", "VEN:VendNo", "VEN:Name", {}},
    {"Type", ViewType, "ViewType", "Browse Asset Type", "~BrowseType", "E&xit", "Update Asset Type", "~AddType",
     "?TYP:CODE", "?TYP:DESCRIPTION", "TYP:Code", "TYP:Description", {}},
    {"Category", ViewCategory, "ViewCategory", "Browse Asset Category", "~BrowseCategory", "E&xit",
     "Update Category", "~AddCategory", "?CAT:CODE", "?CAT:DESCRIPTION", "CAT:Code", "CAT:Description", {}},
    {"Chart", ViewChart, "ViewChart", "Browse Chart of Accounts", "~ChartofAccounts", "E&xit",
     "Update Chart of Accounts", "~AddChartofAccounts", "?CHA:ACCTCODE", "?CHA:DESCRIPTION", "CHA:AcctCode",
     "CHA:Description", {}},
    {"Branch", ViewBranch, "ViewBranch", "Browse Branch", "~BrowseBranch", "&Exit", "Update Branch", "~AddBranch",
     "?BRA:CODE", "?BRA:DESC", "BRA:Code", "BRA:Desc", {}},
    {"TaxCat", ViewTaxCategory, "ViewTaxCategory", "Browse Tax Category", "~BrowseTaxCategory", "E&xit",
     "Update Tax Category", "~AddTaxCategory", "?TAX:CODE", "?TAX:DESC", "TAX:Code", "TAX:Desc",
     [](Script& s) { s.choose("?TAX:CAMTD", 2); }},
    {"AcqMtd", ViewAcquisition, "ViewAcquisition", "Browse Acquisition", "~BrowseLocation", "E&xit",
     "Update Acquisition", "~AddAcquisition", "?ACQ:CODE", "?ACQ:DESC", "ACQ:CODE", "ACQ:DESC", {}},
    {"DispType", ViewDisposalType, "ViewDisposalType", "Browse Disposal Type", "~BrowseLocation", "E&xit",
     "Update Disposal Type", "~AddLocation", "?DPT:CODE", "?DPT:DESC", "DPT:CODE", "DPT:Desc", {}},
    {"Forex", ViewForex, "ViewForex", "Browse Foreign Currencies", "~BrowseForeignCurrencies", "E&xit",
     "Update Foreign Currencies", "~AddForeignCurrencies", "?FRX:CODE", "?FRX:DESC", "FRX:CODE", "FRX:DESC", {}},
};

// The first two cells of the list's rows.
Lines codesAndNames(const Window& w) {
    Lines out;
    for (const auto& r : w.control("?BROWSE:1").rows) out.push_back(r.cells.at(0) + "|" + r.cells.at(1));
    return out;
}

}  // namespace

TEST_F(CodeTablesTest, EveryTableIsKeptThroughItsBrowseAndForm) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.table);
        auto stored = [&] { return Direct(p.table).rows({p.codeField, p.descField}); };
        auto caption = [](const char* text) {
            return [text](Window& w) { EXPECT_EQ(w.text("?ACTIONMESSAGE"), text); };
        };
        Response left = Response::None;
        Script s;
        s.window(p.browseTitle)
            .check([&](Window& w) {
                EXPECT_TRUE(rowsOf(w).empty());
                EXPECT_FALSE(w.visibleNow("?SELECT:2")) << "no Select outside select mode";
                for (const char* id : {"?INSERT:3", "?CHANGE:3", "?DELETE:3", "?CLOSE"}) EXPECT_TRUE(w.visibleNow(id)) << id;
                EXPECT_EQ(w.control("?CLOSE").text, p.exitText);
                EXPECT_EQ(w.def().wallpaper, "wformf03.jpg") << "the company's browse wallpaper";
            })
            .key(key::F1)
            .help(p.browseHelp)
            // Add.
            .press("?INSERT:3")
            .window(p.formTitle)
            .check(caption("Record will be Added"))
            .check([](Window& w) { EXPECT_EQ(w.def().wallpaper, "wformf07.jpg") << "the company's form wallpaper"; })
            .key(key::F1)
            .help(p.formHelp)
            .type(p.codeEntry, "A1")
            .type(p.descEntry, "First");
        if (p.more) p.more(s);
        s.press("?OK")
            .closed()
            .check([&](Window& w) {
                EXPECT_EQ(codesAndNames(w), Lines{"A1|First"});
                EXPECT_EQ(stored(), Lines{"A1|First"});
            })
            // Change.
            .press("?CHANGE:3")
            .window(p.formTitle)
            .check(caption("Record will be Changed"))
            .check([&](Window& w) { EXPECT_EQ(w.text(p.codeEntry), "A1"); })
            .type(p.descEntry, "Second")
            .press("?OK")
            .closed()
            .check([&](Window& w) {
                EXPECT_EQ(codesAndNames(w), Lines{"A1|Second"});
                EXPECT_EQ(stored(), Lines{"A1|Second"});
            })
            // Delete: asked without the form's window.
            .press("?DELETE:3")
            .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::No)
            .check([&](Window&) { EXPECT_EQ(stored(), Lines{"A1|Second"}); })
            .key(key::Delete)
            .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::Yes)
            .check([&](Window& w) {
                EXPECT_TRUE(rowsOf(w).empty());
                EXPECT_TRUE(stored().empty());
            })
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, [&] {
            p.browse();
            left = WindowResponse();
        });
        EXPECT_EQ(left, Response::Completed) << "Exit of a plain browse completes";
    }
}

TEST_F(CodeTablesTest, ADeleteTheTableRefusesSaysWhyThenAsksAgainAndKeepsTheRecordUntilItGoes) {
    const std::string kConfirm = "Are you sure you want to delete the highlighted record?";
    const std::string kAgain = "An error was experienced deleting this record. Do you want to try to delete it again?";
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.table);
        Direct(p.table).add({{p.codeField, "A1"}, {p.descField, "First"}});
        auto stored = [&] { return Direct(p.table).rows({p.codeField, p.descField}); };
        const std::string why =
            std::string("An error (File Is Locked) was experienced when making changes to the ") + p.table + " file.";
        // Another program walks the table: the browse reads it, but the
        // delete's commit fails (at once: no lock-recovery wait).
        std::optional<qm::test::TableLock> walking;
        Script s;
        s.window(p.browseTitle)
            .check([&](Window&) {
                const db::TableDef& def = dict::findTable(p.table)->def;
                walking.emplace(def.fileName(), 0, def.encrypted ? "abcdefgh" : "",
                                qm::test::TableLock::Hold::Reading);
            })
            .press("?DELETE:3")
            .message("Confirm Delete", kConfirm, Button::Yes)
            // Why, then whether to try again: Yes tries again, and is refused
            // again while the walk goes on; No keeps the record.
            .message("Record was not updated", why, Button::Ok)
            .message("Record Delete Error", kAgain, Button::Yes | Button::No, Button::No, Button::Yes)
            .message("Record was not updated", why, Button::Ok)
            .message("Record Delete Error", kAgain, Button::Yes | Button::No, Button::No, Button::No)
            .check([&](Window& w) {
                EXPECT_EQ(codesAndNames(w), Lines{"A1|First"});
                EXPECT_EQ(stored(), Lines{"A1|First"});
            })
            // Yes once the walk is over deletes it.
            .press("?DELETE:3")
            .message("Confirm Delete", kConfirm, Button::Yes)
            .message("Record was not updated", why, Button::Ok)
            // The walk ends while the question waits.
            .message("Record Delete Error", kAgain, Button::Yes | Button::No, Button::No, Button::Yes,
                     [&] { walking.reset(); })
            .check([&](Window& w) {
                EXPECT_TRUE(rowsOf(w).empty());
                EXPECT_TRUE(stored().empty());
            })
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, p.browse);
    }
}

// A browse whose list cannot be read as it opens (the thread had the table
// open, then another program took it whole): the error manager says so
// under the browse's name, without a word of the program ending; the browse
// stands with its list empty, Change and Delete disabled, and nothing the
// user does in it reads the table again.
TEST_F(CodeTablesTest, AListThatCannotBeReadAsTheBrowseOpensIsReportedAndLeftEmpty) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.table);
        Direct(p.table).add({{p.codeField, "A1"}, {p.descField, "First"}});
        AppErrors().clearHistory();
        const std::string text = std::string("File ") + p.table + " could not be opened.  Error: File Is Locked.";
        Script s;
        s.window(p.browseTitle)
            .message("File Access Error", text, Button::Ok)
            .in(p.browseTitle)
            .check([](Window& w) {
                EXPECT_TRUE(rowsOf(w).empty());
                EXPECT_FALSE(w.enabledNow("?CHANGE:3"));
                EXPECT_FALSE(w.enabledNow("?DELETE:3"));
            })
            .focus("?BROWSE:1")
            .key(key::End)
            .scroll("?BROWSE:1", EventKind::PageUp)
            .key(key::Delete)
            .check([](Window& w) { EXPECT_TRUE(rowsOf(w).empty()); })
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, [&] {
            fw::RelationManager& rel = fw::Relate(p.table);
            ASSERT_EQ(rel.Open(), Level::Benign);
            {
                const db::TableDef& def = dict::findTable(p.table)->def;
                qm::test::TableLock held(def.fileName(), 50, def.encrypted ? "abcdefgh" : "");
                p.browse();
            }
            rel.Close();
        });
        const std::vector<ShownMessage> said = AppErrors().history();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].text, text);
        EXPECT_EQ(said[0].procedure, p.browseName);
    }
}

// A browse called to pick a code (a form's look-up) whose table another
// program takes whole after the list was read: the first move that reads it
// again is said once, and the list then stands empty with Select disabled;
// nothing the user does reads it again, and Exit answers cancelled.
TEST_F(CodeTablesTest, AListTakenAfterItWasReadWhileItPicksACodeIsReportedOnceAndLeftEmpty) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.table);
        Direct(p.table).add({{p.codeField, "A1"}, {p.descField, "First"}});
        AppErrors().clearHistory();
        const std::string text = std::string("File ") + p.table + " could not be opened.  Error: File Is Locked.";
        const db::TableDef& def = dict::findTable(p.table)->def;
        std::optional<qm::test::TableLock> held;
        Script s;
        s.window(p.browseTitle).check([&](Window& w) {
            EXPECT_FALSE(rowsOf(w).empty());
            EXPECT_TRUE(w.enabledNow("?SELECT:2"));
            held.emplace(def.fileName(), 50, def.encrypted ? "abcdefgh" : "");
        });
        s.focus("?BROWSE:1").scroll("?BROWSE:1", EventKind::ScrollBottom).message("File Access Error", text, Button::Ok);
        s.in(p.browseTitle).check([](Window& w) {
            EXPECT_TRUE(rowsOf(w).empty());
            EXPECT_FALSE(w.enabledNow("?SELECT:2"));
        });
        s.scroll("?BROWSE:1", EventKind::ScrollTop).scroll("?BROWSE:1", EventKind::PageUp).key(key::Enter);
        s.check([](Window& w) { EXPECT_TRUE(rowsOf(w).empty()); }).press("?CLOSE").closed();
        Response r = Response::None;
        EXPECT_SCRIPT_OK(s, [&] {
            WindowRequest() = Request::Select;
            p.browse();
            r = WindowResponse();
        });
        held.reset();
        EXPECT_EQ(r, Response::Cancelled);
        const std::vector<ShownMessage> said = AppErrors().history();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].text, text);
        EXPECT_EQ(said[0].procedure, p.browseName);
    }
}

TEST_F(CodeTablesTest, EveryProcedureIsRegisteredByItsName) {
    registerCodeTables();
    for (const char* name :
         {"ViewLocation", "UpdLocation", "ViewCostCentre", "UpdCostCentre", "ViewVendor", "UpdVendor", "ViewType",
          "UpdType", "ViewCategory", "UpdCategory", "ViewChart", "UpdChart", "ViewBranch", "UpdBranch",
          "ViewTaxCategory", "UpdTaxCategory", "ViewAcquisition", "UpdAcquisition", "ViewDisposalType",
          "UpdDisposalType", "ViewForex", "UpdForex"})
        EXPECT_TRUE(frame::procedures().has(name)) << name;

    // The frame starts a browse by its name: it is the table's browse.
    Script s;
    s.window("Browse Tax Category").press("?CLOSE").closed();
    EXPECT_SCRIPT_OK(s, frame::procedures().get("ViewTaxCategory"));
}
