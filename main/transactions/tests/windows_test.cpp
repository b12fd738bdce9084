// The transaction windows as a user drives them: a disposal entered and
// posted (its figures, the posted record locked, the register's asset
// disposed), a unit transfer posted from its form, refusals shown by the
// forms, the custodian's abbreviation, one open assignment per asset, and
// the budget list that edits only its two figures and totals them.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "fixture.h"
#include "qm/test/tablelock.h"

using namespace trtest;

namespace {

class WindowsTest : public TransactionsTest {
protected:
    void SetUp() override {
        TransactionsTest::SetUp();
        addRecord("Asset", {{"ASS:AssetNo", "PC1"}, {"ASS:Description", "Desktop computer"}, {"ASS:Quantity", "3"},
                      {"ASS:PurPrice", "1000"}, {"ASS:TaxValue", "900"}, {"ASS:DepYtd", "100"},
                      {"ASS:DepPrior", "200"}, {"ASS:CAPrior", "300"}, {"ASS:CAYtd", "50"}, {"ASS:Status", "O"},
                      {"ASS:Type", "T1"}, {"ASS:Category", "C1"}});
        addRecord("DispType", {{"DPT:CODE", "SO"}, {"DPT:Desc", "Sold"}});
        for (int m = 1; m <= 12; ++m)
            addRecord("Period", {{"PER:PERIOD", std::to_string(m)},
                           {"PER:MONTH", std::to_string(dayNumber(2024, m + 1, 0))}, {"PER:STATUS", "O"}});
    }
};

}  // namespace

TEST_F(WindowsTest, ADisposalIsEnteredWithItsFiguresPostedAndThenLocked) {
    addRecord("CapAll", {{"CAP:AssetNo", "PC1"}, {"CAP:DATE", std::to_string(dayNumber(2024, 3, 31))},
                   {"CAP:ANNUAL", "50"}});
    Script s;
    s.window("Browse Asset Disposal Records")
        .key(key::Insert)
        .window("Update Disposal Records")
        .check([](Window& w) { EXPECT_EQ(w.title(), "Record will be Added"); })
        .type("?DIS:ASSETNO", "PC1")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?DIS:ASSETNO:DESC"), "Desktop computer");
            EXPECT_EQ(shown(w, "?DIS:COST"), "1,000.00");
            EXPECT_EQ(shown(w, "?DIS:ACCDEPN"), "300.00");
            EXPECT_EQ(shown(w, "?NBV"), "700.00");
            EXPECT_EQ(shown(w, "?NBVTAX"), "600.00");
        })
        .type("?DIS:DATE", "15/06/2024")
        .type("?DIS:PRICE", "650")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PROFIT"), "-50.00");
            EXPECT_EQ(shown(w, "?BALCHG"), "50.00");
        })
        .type("?DIS:DISPOSAL", "so")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?DIS:DISPOSAL:DESC"), "Sold"); })
        .press("?POST")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?MSG1"), "Update complete, please save record");
            EXPECT_TRUE(w.control("?DIS:POSTED").on);
            // Posted and stored: Save, which the message names, Exit and
            // Post are left to press.
            EXPECT_TRUE(w.enabledNow("?POST"));
            EXPECT_FALSE(w.enabledNow("?DIS:PRICE"));
            EXPECT_TRUE(w.enabledNow("?OK"));
            EXPECT_TRUE(w.enabledNow("?CANCEL"));
        })
        // A second Post says so and writes nothing.
        .press("?POST")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?MSG1"), "This item has already been disposed"); })
        .press("?CANCEL")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w), (Lines{"PC1|Desktop computer|15/06/2024|650.00|SO|1||"})); })
        // Opened again for change: locked, and Exit stores nothing new.
        .key(key::CtrlEnter)
        .window("Update Disposal Records")
        .check([](Window& w) {
            EXPECT_FALSE(w.enabledNow("?POST"));
            EXPECT_FALSE(w.enabledNow("?OK"));
            EXPECT_FALSE(w.enabledNow("?DIS:ASSETNO"));
            // The prompts with their entries.
            EXPECT_FALSE(w.enabledNow("?DIS:ASSETNO:PROMPT"));
            EXPECT_FALSE(w.enabledNow("?DIS:REMARKS:PROMPT"));
        })
        .press("?CANCEL")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewDisposal);
    EXPECT_EQ(stored("Asset", {"ASS:AssetNo", "ASS:Disposal", "ASS:DispAmt", "ASS:CAYtd"}),
              (Lines{"PC1|SO|650.00|0.00"}));
    EXPECT_EQ(stored("CapAll", {"CAP:AssetNo", "CAP:ANNUAL"}), (Lines{"PC1|0.00"}));
    EXPECT_EQ(stored("Disposal", {"DIS:AssetNo", "DIS:POSTED", "DIS:Cost"}), (Lines{"PC1|1|1000.00"}));
}

TEST_F(WindowsTest, AUnitTransferIsPostedFromItsFormAndRefusalsAreShown) {
    Script s;
    s.window("Browse Asset Transfer Records")
        .key(key::Insert)
        .window("Update Asset Transfer Records")
        .type("?TRA:OLDASSETNO", "PC1")
        .check([](Window& w) {
            // "Of 3 Units"
            EXPECT_EQ(w.control("?ASS:QUANTITY:PROMPT").text, "Of");
            EXPECT_EQ(shown(w, "?ASS:QUANTITY"), "3");
            EXPECT_EQ(w.control("?ASS:QUANTITY:SUFFIX").text, "Units");
        })
        .type("?TRA:UNIT", "1")
        // No new number: refused, nothing written.
        .press("?POST")
        .message("", std::string("New asset number cannot be blank.  Posting process aborted. "), Button::Ok)
        .type("?TRA:NEWASSETNO", "PC1")
        .press("?POST")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?MSG1"), "New asset number is not unique"); })
        .type("?TRA:NEWASSETNO", "PC9")
        .type("?TRA:UNIT", "4")
        .press("?POST")
        .message("", std::string("Units transferred cannot be equal to 0 or more than the existing quantity.  Posting process aborted. "), Button::Ok)
        .type("?TRA:UNIT", "1")
        .press("?POST")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?MSG1"), "Process complete, press OK to save record"); })
        // Posted again: said so, and no second split.
        .press("?POST")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?MSG1"), "Posting already completed earlier"); })
        .press("?CANCEL")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w), (Lines{"PC1|Desktop computer|PC9|1||1||"})); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewTransfer);
    EXPECT_EQ(stored("Asset", {"ASS:AssetNo", "ASS:Quantity", "ASS:PurPrice"}),
              (Lines{"PC1|2|666.67", "PC9|1|333.33"}));
}

TEST_F(WindowsTest, AnAmountTooWideForItsColumnShowsTheOverflowMark) {
    addRecord("Disposal", {{"DIS:AssetNo", "PC1"}, {"DIS:Price", "9999999999999.99"}, {"DIS:DISPOSAL", "SO"}});
    Script s;
    s.window("Browse Asset Disposal Records")
        .check([](Window& w) {
            const std::string price = w.control("?BROWSE:1").rows.at(0).cells.at(3);
            EXPECT_EQ(price.find_first_not_of('#'), std::string::npos) << price;
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewDisposal);
}

TEST_F(WindowsTest, AnAssetWithAnOpenAssignmentCannotBeAssignedAgain) {
    addRecord("Custody", {{"CUS:CUSTODIANID", "E1"}, {"CUS:NAME", "Maintenance Team"}, {"CUS:ABBREV", "Maint"}});
    addRecord("Assignm", {{"ASM:AssetNo", "PC1"}, {"ASM:CustodianID", "E1"},
                    {"ASM:StartDate", std::to_string(dayNumber(2024, 1, 2))}});
    Script s;
    s.window("Browse Equipment On Assignment")
        .key(key::Insert)
        .window("Update Equipment Assignment Records")
        .type("?ASM:CUSTODIANID", "E1")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASM:CUSTODIANID:DESC"), "Maintenance Team"); })
        .type("?ASM:ASSETNO", "PC1")
        .message("", "Invalid entry. This equipment is not available for assignment.  Please try again. ",
                 Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASM:ASSETNO"), "");
            EXPECT_EQ(w.focus(), "?ASM:ASSETNO");
        })
        .close()
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewAssignment);
    EXPECT_EQ(stored("Assignm", {"ASM:AssetNo"}).size(), 1u);
}

TEST_F(WindowsTest, TheBudgetListEditsOnlyItsTwoFiguresAndTotalsThem) {
    addRecord("Category", {{"CAT:Code", "C1"}, {"CAT:Description", "Computers and office equipment"}, {"CAT:Type", "T1"},
                     {"CAT:BUDGETBF", "1000"}, {"CAT:BUDGETCURRYEAR", "-250.50"}});
    addRecord("Category", {{"CAT:Code", "C2"}, {"CAT:Description", "Cars"}, {"CAT:Type", "T2"}, {"CAT:BUDGETBF", "10"}});
    Script s;
    s.window("Browse/Edit Capital Expenditure Budget")
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w), (Lines{"T1|C1|Computers and office|1,000.00|-250.50|",
                                        "T2|C2|Cars|10.00|0.00|"}));
            EXPECT_EQ(shown(w, "?TOTBUDETBF"), "1,010.00");
            EXPECT_EQ(shown(w, "?TOTALCURRBUDGET"), "-250.50");
            EXPECT_EQ(shown(w, "?GRANDTOTBUDGET"), "759.50");
            EXPECT_FALSE(w.has("?DELETE:3"));
        })
        // Delete offers nothing: the category stays.
        .key(key::Delete)
        .press("?CHANGE:3")
        .check([](Window& w) {
            EXPECT_TRUE(w.visibleNow("?EDIT:1"));
            EXPECT_TRUE(w.visibleNow("?EDIT:2"));
            EXPECT_FALSE(w.has("?EDIT:3"));
        })
        .type("?EDIT:1", "2000")
        .key(key::Enter)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?TOTBUDETBF"), "2,010.00");
            EXPECT_EQ(shown(w, "?GRANDTOTBUDGET"), "1,759.50");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewCapExBudget);
    EXPECT_EQ(stored("Category", {"CAT:Code", "CAT:BUDGETBF", "CAT:Description"}),
              (Lines{"C1|2000.00|Computers and office equi", "C2|10.00|Cars"}));
}

TEST_F(WindowsTest, TheCustodiansAbbreviationFollowsTheName) {
    Script s;
    s.window("Browse Custodian")
        .key(key::Insert)
        .window("Update Custodian")
        .type("?CUS:CUSTODIANID", "E7")
        .type("?CUS:NAME", "IT Desk")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?CUS:ABBREV"), "IT De"); })
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewCustodian);
    EXPECT_EQ(stored("Custody", {"CUS:CUSTODIANID", "CUS:ABBREV", "CUS:Type"}), (Lines{"E7|IT De|E"}));
}

TEST_F(WindowsTest, AnAdditionTakesTheBookValueAsTaxValueAndIsPostedOnce) {
    Script s;
    s.window("Browse Add Value Records")
        .key(key::Insert)
        .window("Update Asset Add Value Records")
        .type("?AVD:ASSETNO", "PC1")
        .type("?AVD:BOOKVAL", "250")
        // Corrected before the tax value is reached: the tax value takes
        // the book value as it stands when its entry gets the focus.
        .type("?AVD:BOOKVAL", "300")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?AVD:TAXVALUE"), "0.00"); })
        .focus("?AVD:TAXVALUE")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?AVD:TAXVALUE"), "300.00");
            EXPECT_EQ(shown(w, "?ASS:PURPRICE"), "1,000.00");
        })
        .press("?POST")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?MSG1"), "Update complete, please save record");
            EXPECT_EQ(shown(w, "?ASS:PURPRICE"), "1,300.00");
            EXPECT_TRUE(w.enabledNow("?OK"));
        })
        // Save, as the message says, closes the form: the record is stored
        // already, once.
        .press("?OK")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w).size(), 1u); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewAddValue);
    EXPECT_EQ(stored("Asset", {"ASS:PurPrice", "ASS:TaxValue", "ASS:ADDBOOKVALUE"}),
              (Lines{"1300.00|1200.00|300.00"}));
    EXPECT_EQ(stored("Value", {"AVD:AssetNo", "AVD:POSTED"}), (Lines{"PC1|1"}));
}

TEST_F(WindowsTest, ALocationTransferShowsWhereTheAssetIsAndTakesItsOriginWhenTheDestinationIsChosen) {
    addRecord("Location", {{"LOC:Code", "A1"}, {"LOC:Desctription", "Stores"}});
    addRecord("Location", {{"LOC:Code", "B2"}, {"LOC:Desctription", "Head office"}});
    {
        db::Table t(dict::findTable("Asset")->def);
        ASSERT_TRUE(t.open().ok());
        t.rec()["ASS:AssetNo"] = "PC1";
        ASSERT_TRUE(t.get("ASS:AssetNoKey").ok());
        t.rec()["ASS:Location"] = "A1";
        ASSERT_TRUE(t.put().ok());
    }
    Script s;
    s.window("Browse Asset Location Transfer Records")
        .key(key::Insert)
        .window("Update Asset Location Transfer Records")
        .type("?TFL:ASSETNO", "PC1")
        // The asset shows where it is and comes from.
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:LOCATION"), "A1");
            EXPECT_EQ(shown(w, "?LOC:DESCTRIPTION"), "Stores");
            EXPECT_EQ(shown(w, "?TFL:FROMLOC"), "A1");
        })
        // A destination no location has: the location browse; leaving it
        // clears the origin and keeps the focus on the destination.
        .type("?TFL:TOLOC", "ZZ")
        .window("Browse Location")
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?TFL:FROMLOC"), "");
            EXPECT_EQ(w.focus(), "?TFL:TOLOC");
        })
        // Posted as it stands, ZZ is refused: the asset stays where it is.
        .press("?POST")
        .message("", "Transferred To: no location has the code ZZ.  Posting process aborted. ", Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?MSG1"), "");
            EXPECT_TRUE(w.enabledNow("?TFL:TOLOC"));
            EXPECT_EQ(stored("Asset", {"ASS:Location"}), (Lines{"A1"}));
            EXPECT_TRUE(stored("TransLoc", {"TFL:ToLoc"}).empty());
        })
        .type("?TFL:TOLOC", "B2")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?TFL:FROMLOC"), "A1");
            EXPECT_EQ(shown(w, "?LOC:DESCTRIPTION"), "Stores");  // still where it is
        })
        .press("?POST")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?MSG1"), "Process complete, press OK to save record");
            EXPECT_EQ(shown(w, "?LOC:DESCTRIPTION"), "Head office");
        })
        // Posted again: the completion message, nothing more written.
        .press("?POST")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?MSG1"), "Process complete, press OK to save record"); })
        .press("?CANCEL")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w), (Lines{"PC1|Desktop computer||A1|B2||"})); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewTransferLocation);
    EXPECT_EQ(stored("Asset", {"ASS:Location"}), (Lines{"B2"}));
    EXPECT_EQ(stored("TransLoc", {"TFL:FromLoc", "TFL:ToLoc", "TFL:Posted"}), (Lines{"A1|B2|1"}));
}

// A posting stopped by the asset table being held by another program: the
// box says so, and after it the form shows just what it showed before the
// posting (the asset's description and figures, the values typed) while the
// table is still held; nothing is written.
TEST_F(WindowsTest, AfterAPostingFailsTheFormStillShowsTheAssetAndWhatWasTyped) {
    addRecord("Location", {{"LOC:Code", "B2"}, {"LOC:Desctription", "Head office"}});
    using Typed = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::function<void()> browse;
        std::string browseTitle, formTitle;
        Typed typed;
        std::string table;
    };
    const Case cases[] = {
        {qm::trans::ViewAddValue, "Browse Add Value Records", "Update Asset Add Value Records",
         {{"?AVD:ASSETNO", "PC1"}, {"?AVD:BOOKVAL", "250"}, {"?AVD:TAXVALUE", "200"}, {"?AVD:REFERENCE", "R1"}},
         "Value"},
        {qm::trans::ViewDisposal, "Browse Asset Disposal Records", "Update Disposal Records",
         {{"?DIS:ASSETNO", "PC1"}, {"?DIS:DATE", "15/06/2024"}, {"?DIS:PRICE", "650"}, {"?DIS:DISPOSAL", "SO"}},
         "Disposal"},
        {qm::trans::ViewTransfer, "Browse Asset Transfer Records", "Update Asset Transfer Records",
         {{"?TRA:OLDASSETNO", "PC1"}, {"?TRA:UNIT", "1"}, {"?TRA:NEWASSETNO", "PC9"}}, "Transfer"},
        {qm::trans::ViewTransferLocation, "Browse Asset Location Transfer Records",
         "Update Asset Location Transfer Records", {{"?TFL:ASSETNO", "PC1"}, {"?TFL:TOLOC", "B2"}}, "TransLoc"},
    };
    // What the form shows in its entries and displays.
    auto showing = [](Window& w) {
        std::map<std::string, std::string> out;
        for (const Control& c : w.controls())
            if ((c.kind == ControlKind::Entry || c.kind == ControlKind::Display) && c.id != "?MSG1")
                out[c.id] = shown(w, c.id);
        return out;
    };
    const Lines asset = stored("Asset", {"ASS:PurPrice", "ASS:TaxValue", "ASS:Quantity", "ASS:Location"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formTitle);
        std::map<std::string, std::string> before;
        std::unique_ptr<TableLock> held;
        Window* form = nullptr;
        Script s;
        s.window(c.browseTitle).key(key::Insert).window(c.formTitle);
        for (const auto& [id, text] : c.typed) s.type(id, text);
        s.check([&](Window& w) {
             form = &w;
             before = showing(w);
             EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                                     [](const auto& shownValue) { return shownValue.second == "Desktop computer"; }))
                 << "the asset's description is shown";
             held = std::make_unique<TableLock>(dir.path() / "ASSET.TPS");
         })
            .press("?POST")
            .message("Posting", "The posting could not be written to Asset (File Is Locked).  Nothing has been posted. ",
                     Button::Ok)
            // Closing is taken once the form has shown itself again after
            // the box, the table still held.
            .close()
            .message("Save Record", "Do you want to save the changes to this record?", Buttons{}, Button::None,
                     Button::No,
                     [&] {
                         EXPECT_EQ(showing(*form), before);
                         held.reset();
                     })
            .closed()
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, c.browse);
        EXPECT_EQ(stored("Asset", {"ASS:PurPrice", "ASS:TaxValue", "ASS:Quantity", "ASS:Location"}), asset);
        EXPECT_TRUE(stored(c.table.c_str(), {}).empty());
    }
}

// The entries' own texts stand in the status bar (the tips keep their
// lines), the disposal form's parts have their headings, and the "By Date"
// tabs of the add-value and disposal browses show the highlighted record's
// date in an entry of their own.
TEST_F(WindowsTest, TheEntriesSayWhatTheyAreForAndTheFormsShowTheirHeadings) {
    addRecord("Value", {{"AVD:AssetNo", "PC1"}, {"AVD:AddValDate", std::to_string(dayNumber(2024, 6, 15))}});
    addRecord("Disposal", {{"DIS:AssetNo", "PC1"}, {"DIS:Date", std::to_string(dayNumber(2024, 7, 1))},
                           {"DIS:DISPOSAL", "SO"}});
    using Texts = std::vector<std::pair<std::string, std::string>>;  // control, status-bar text
    struct Case {
        std::function<void()> browse;
        std::string browseTitle, formTitle;
        Texts browseTexts, formTexts;
        std::string byDate{};  // the date the "By Date" tab's entry shows
    };
    const Case cases[] = {
        {qm::trans::ViewAddValue, "Browse Add Value Records", "Update Asset Add Value Records",
         {{"?LOCATOR:2", "Date of adding value"}},
         {{"?AVD:ASSETNO", "Asset No"}, {"?AVD:ADDVALDATE", "Date of adding value"},
          {"?AVD:BOOKVAL", "Addition to  book value"}, {"?AVD:TAXVALUE", "Addition to tax value"},
          {"?AVD:REFERENCE", "Reference for add value"}, {"?AVD:REMARKS", "40 alpha-numeric characters"}},
         "15/06/2024"},
        {qm::trans::ViewDisposal, "Browse Asset Disposal Records", "Update Disposal Records",
         {{"?LOCATOR:1", "Asset Number"}, {"?LOCATOR:2", "Date of disposal"}},
         {{"?DIS:ASSETNO", "Asset Number"}, {"?DIS:DATE", "Date of disposal"}, {"?DIS:PRICE", "Selling Price"},
          {"?DIS:REFERENCE", "Reference"}, {"?DIS:DISPOSAL", "Type of disposal"}, {"?DIS:POSTED", "Posted flag"},
          {"?HEADING:ACCOUNTING:TEXT", "For Accounting"}, {"?HEADING:TAXATION:TEXT", "For Taxation"}},
         "01/07/2024"},
        {qm::trans::ViewTransfer, "Browse Asset Transfer Records", "Update Asset Transfer Records", {},
         {{"?TRA:OLDASSETNO", "Old Asset No"}, {"?TRA:DATE", "Date of transfer"}, {"?TRA:UNIT", "No of units"},
          {"?TRA:REFERENCE", "Reference"}}},
        {qm::trans::ViewTransferLocation, "Browse Asset Location Transfer Records",
         "Update Asset Location Transfer Records", {},
         {{"?TFL:DATE", "Date of transfer"}, {"?TFL:REFERENCE", "Reference"}}},
        {qm::trans::ViewMaintenance, "Browse the Maintenance Contract Records", "Update Maintenance Contract Records",
         {{"?LOCATOR:1", "Asset Number"}, {"?LOCATOR:2", "Contract Number"}, {"?LOCATOR:3", "Commencing Date"},
          {"?LOCATOR:4", "Expiry Date"}, {"?LOCATOR:5", "Vendor Number"}},
         {{"?CON:ASSETNO", "Asset Number"}, {"?CON:VENDNO", "Vendor Number"}, {"?CON:CONTNO", "Contract Number"},
          {"?CON:STARTDD", "Commencing Date"}, {"?CON:ENDDD", "Expiry Date"}, {"?CON:AMOUNT", "Contract Amount"}}},
        {qm::trans::ViewRepairs, "Browse Asset Repair Records", "Update Asset Repair Records",
         {{"?LOCATOR:1", "Asset number"}, {"?LOCATOR:2", "Vendor Number"}, {"?LOCATOR:3", "Repair Date"},
          {"?LOCATOR:4", "Type of repairs"}},
         {{"?REP:ASSETNO", "Asset number"}, {"?REP:VENDNO", "Vendor Number"}, {"?REP:TYPE", "Type of repairs"},
          {"?REP:DATE", "Repair Date"}, {"?REP:REFERENCE", "Repair description"}, {"?REP:AMOUNT", "Repair amount"}}},
    };
    // A text ending in ":TEXT" is the control's own text, not its status-bar text.
    auto check = [](const Texts& texts) {
        return [texts](Window& w) {
            for (const auto& [id, text] : texts) {
                const bool own = id.ends_with(":TEXT");
                const std::string control = own ? id.substr(0, id.size() - 5) : id;
                ASSERT_TRUE(w.has(control)) << control;
                EXPECT_EQ(own ? w.control(control).text : w.control(control).msg, text) << control;
            }
        };
    };
    for (const Case& c : cases) {
        Script s;
        s.window(c.browseTitle).check(check(c.browseTexts));
        // The "By Date" tab's entry shows the highlighted record's date.
        if (!c.byDate.empty())
            s.choose("?CURRENTTAB", 2).check([date = c.byDate](Window& w) {
                EXPECT_TRUE(w.visibleNow("?LOCATOR:2"));
                EXPECT_EQ(w.control("?LOCATOR:2:PROMPT").text, "Date");
                EXPECT_EQ(shown(w, "?LOCATOR:2"), date);
            });
        s.key(key::Insert).window(c.formTitle).check(check(c.formTexts)).close().closed().press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, c.browse);
    }
}

TEST_F(WindowsTest, ALetterAButtonSharesWithAFieldsPromptMovesBetweenThemAndPressesNothing) {
    // "&Post" and the disposal's Price share P, "&Save" and a field of the
    // contract and the assignment share S: each Alt+letter moves the focus
    // on to the next of them, the button among them, and none acts (no
    // posting, no saving: the form stays as it was until it is closed).
    struct Case {
        void (*procedure)();
        const char* browse;
        const char* form;
        KeyCode key;
        const char* button;
    } cases[] = {
        {qm::trans::ViewDisposal, "Browse Asset Disposal Records", "Update Disposal Records", key::Alt | 'P', "?POST"},
        {qm::trans::ViewMaintenance, "Browse the Maintenance Contract Records", "Update Maintenance Contract Records",
         key::Alt | 'S', "?OK"},
        {qm::trans::ViewAssignment, "Browse Equipment On Assignment", "Update Equipment Assignment Records",
         key::Alt | 'S', "?OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        std::size_t sharing = 0;
        std::vector<std::string> reached;
        Script s;
        s.window(c.browse).key(key::Insert).window(c.form).check([&](Window& w) {
            const auto all = w.mnemonics(c.key);
            sharing = all.size();
            EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Control* m) { return m->id == c.button; }));
        });
        for (int i = 0; i < 4; ++i) s.key(c.key).check([&](Window& w) { reached.push_back(w.focus()); });
        s.close().closed().press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, c.procedure);
        EXPECT_GE(sharing, 2u);
        EXPECT_NE(std::find(reached.begin(), reached.end(), c.button), reached.end()) << "the button is reached";
        EXPECT_NE(reached[0], reached[1]) << "the key moves on";
    }
}

// The maintenance contracts and the repairs as a clerk keeps them: a record
// added through the form, with the asset picker (its button, and a typed
// number no asset has) and the vendor lookup (a typed number no vendor has,
// and its button), then listed in the order of each tab.
TEST_F(WindowsTest, AContractAndARepairAreAddedWithTheirLookupsAndListedInTheOrderOfEachTab) {
    addRecord("Asset", {{"ASS:AssetNo", "AB2"}, {"ASS:Description", "Printer"}, {"ASS:Quantity", "1"}});
    addRecord("Vendor", {{"VEN:VendNo", "V1"}, {"VEN:Name", "Acme Service"}});
    addRecord("Vendor", {{"VEN:VendNo", "V22"}, {"VEN:Name", "Best Repairs"}});
    addRecord("Vendor", {{"VEN:VendNo", "V3"}, {"VEN:Name", "Cobalt Ltd"}});
    const auto day = [](int y, int m, int d) { return std::to_string(dayNumber(y, m, d)); };
    addRecord("Contract", {{"CON:AssetNo", "PC1"}, {"CON:ContNo", "K200"}, {"CON:VendNo", "V3"},
                           {"CON:StartDd", day(2024, 3, 1)}, {"CON:ENDDD", day(2024, 12, 31)}});
    addRecord("Contract", {{"CON:AssetNo", "AB2"}, {"CON:ContNo", "K300"}, {"CON:VendNo", "V22"},
                           {"CON:StartDd", day(2024, 1, 1)}, {"CON:ENDDD", day(2025, 6, 30)}});
    addRecord("Repairs", {{"REP:AssetNo", "PC1"}, {"REP:Reference", "R200"}, {"REP:VendNo", "V3"},
                          {"REP:Date", day(2024, 3, 1)}, {"REP:Type", "CLEANING"}});
    addRecord("Repairs", {{"REP:AssetNo", "AB2"}, {"REP:Reference", "R300"}, {"REP:VendNo", "V22"},
                          {"REP:Date", day(2024, 5, 1)}, {"REP:Type", "PARTS"}});
    using Typed = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        void (*browse)();
        std::string browseTitle, formTitle;
        std::string prefix;  // of the form's controls: "?CON:" or "?REP:"
        Typed rest;          // typed after the asset and the vendor
        int keyColumn;       // the list's column that tells the records apart
        std::vector<Lines> orders;  // that column, tab by tab
        Lines (*records)();  // every record, the one added last
        const char* added;
    } cases[] = {
        {qm::trans::ViewMaintenance, "Browse the Maintenance Contract Records", "Update Maintenance Contract Records",
         "?CON:",
         {{"?CON:CONTNO", "K100"}, {"?CON:STARTDD", "01/06/2024"}, {"?CON:ENDDD", "31/12/2025"},
          {"?CON:AMOUNT", "1250"}, {"?CON:REMARKS", "Yearly service"}},
         2,
         {{"K300", "K100", "K200"},   // asset number, then contract number
          {"K100", "K200", "K300"},   // contract number
          {"K300", "K200", "K100"},   // commencing date
          {"K200", "K300", "K100"},   // expiry date
          {"K100", "K300", "K200"}},  // vendor number
         [] { return stored("Contract", {"CON:AssetNo", "CON:ContNo", "CON:VendNo", "CON:Amount", "CON:Remarks"}); },
         "PC1|K100|V1|1250.00|Yearly service"},
        {qm::trans::ViewRepairs, "Browse Asset Repair Records", "Update Asset Repair Records", "?REP:",
         {{"?REP:TYPE", "REPAINT"}, {"?REP:DATE", "15/01/2024"}, {"?REP:REFERENCE", "R100"},
          {"?REP:AMOUNT", "80.5"}, {"?REP:REMARKS", "Front panel"}},
         4,
         {{"R300", "R100", "R200"},   // asset number, then date
          {"R100", "R300", "R200"},   // vendor number
          {"R100", "R200", "R300"},   // date
          {"R200", "R300", "R100"}},  // repair type
         [] { return stored("Repairs", {"REP:AssetNo", "REP:Reference", "REP:VendNo", "REP:Amount", "REP:Remarks"}); },
         "PC1|R100|V1|80.50|Front panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formTitle);
        const std::string asset = c.prefix + "ASSETNO", vendor = c.prefix + "VENDNO";
        Script s;
        s.window(c.browseTitle)
            .press("?INSERT:3")
            .window(c.formTitle)
            .check([](Window& w) { EXPECT_EQ(w.title(), "Record will be Added"); })
            // The picker's button on a blank entry: the first asset, chosen.
            .press(asset + ":LOOKUP")
            .window("Browse Asset Records")
            .press("?SELECT:2")
            .closed()
            .check([asset](Window& w) {
                EXPECT_EQ(shown(w, asset), "AB2");
                EXPECT_EQ(shown(w, asset + ":DESC"), "Printer");
            })
            // A number no asset has opens the picker; leaving it keeps the
            // focus on the entry.
            .type(asset, "ZZ9")
            .window("Browse Asset Records")
            .press("?CLOSE")
            .closed()
            .check([asset](Window& w) {
                EXPECT_EQ(w.focus(), asset);
                EXPECT_EQ(shown(w, asset + ":DESC"), "");
            })
            // A number typed in small letters is the asset's.
            .type(asset, "pc1")
            .check([asset](Window& w) {
                EXPECT_EQ(shown(w, asset), "PC1");
                EXPECT_EQ(shown(w, asset + ":DESC"), "Desktop computer");
            })
            // A number no vendor has opens the vendor lookup, which chooses one.
            .type(vendor, "v9")
            .window("Browse Vendor")
            .choose("?BROWSE:1", 1)
            .press("?SELECT:2")
            .closed()
            .check([vendor](Window& w) {
                EXPECT_EQ(shown(w, vendor), "V1");
                EXPECT_EQ(shown(w, vendor + ":DESC"), "Acme Service");
            })
            // Its button, left without a choice, changes nothing.
            .press(vendor + ":LOOKUP")
            .window("Browse Vendor")
            .press("?CLOSE")
            .closed()
            .check([vendor](Window& w) { EXPECT_EQ(shown(w, vendor), "V1"); });
        for (const auto& [id, text] : c.rest) s.type(id, text);
        // Exit completes the form: the record is stored without a question.
        s.press("?CANCEL").closed();
        for (std::size_t tab = 0; tab < c.orders.size(); ++tab)
            s.choose("?CURRENTTAB", int(tab) + 1).check([&c, tab](Window& w) {
                Lines keys;
                for (const std::string& row : rowsOf(w)) {
                    std::vector<std::string> cells;
                    std::size_t from = 0;
                    for (std::size_t bar; (bar = row.find('|', from)) != std::string::npos; from = bar + 1)
                        cells.push_back(row.substr(from, bar - from));
                    cells.push_back(row.substr(from));
                    keys.push_back(cells.at(std::size_t(c.keyColumn)));
                }
                EXPECT_EQ(keys, c.orders[tab]) << "tab " << tab + 1;
            });
        s.press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, c.browse);
        const Lines records = c.records();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records.back(), c.added);
    }
}

// Tab goes from entry to entry of a posting form, past the read-only origin
// and the look-up and calendar buttons: each value typed where Tab landed is
// stored in its own field.
TEST_F(WindowsTest, TabLandsEachValueTypedInItsOwnField) {
    addRecord("Location", {{"LOC:Code", "B2"}, {"LOC:Desctription", "Head office"}});
    const std::string june15 = std::to_string(dayNumber(2024, 6, 15));
    struct Case {
        std::function<void()> procedure;
        const char* browse;
        const char* form;
        std::vector<std::pair<const char*, const char*>> typed;  // the focus Tab reached, what is typed there
        const char* table;
        std::initializer_list<const char*> fields;
        std::string stored;
    } cases[] = {
        {qm::trans::ViewTransferLocation, "Browse Asset Location Transfer Records",
         "Update Asset Location Transfer Records",
         {{"?TFL:ASSETNO", "PC1"}, {"?TFL:DATE", "15/06/2024"}, {"?TFL:TOLOC", "B2"}, {"?TFL:REFERENCE", "R-1"},
          {"?TFL:REMARKS", "moved"}},
         "TransLoc",
         {"TFL:AssetNo", "TFL:Date", "TFL:ToLoc", "TFL:Reference", "TFL:Remarks"},
         "PC1|" + june15 + "|B2|R-1|moved"},
        {qm::trans::ViewDisposal, "Browse Asset Disposal Records", "Update Disposal Records",
         {{"?DIS:ASSETNO", "PC1"}, {"?DIS:DATE", "15/06/2024"}, {"?DIS:PRICE", "650"}, {"?DIS:REFERENCE", "R-9"},
          {"?DIS:DISPOSAL", "SO"}, {"?DIS:REMARKS", "sold"}},
         "Disposal",
         {"DIS:AssetNo", "DIS:Date", "DIS:Price", "DIS:Reference", "DIS:DISPOSAL", "DIS:REMARKS"},
         "PC1|" + june15 + "|650.00|R-9|SO|sold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Script s;
        s.window(c.browse).key(key::Insert).window(c.form);
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            if (i) s.key(key::Tab);
            const char* at = c.typed[i].first;
            s.check([at](Window& w) { EXPECT_EQ(w.focus(), at); }).keys(c.typed[i].second);
        }
        s.press("?CANCEL").closed().press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, c.procedure);
        EXPECT_EQ(stored(c.table, c.fields), Lines{c.stored});
    }
}

// Exit stores the record of a posting form, but a new record nobody touched
// is left unstored: no field is checked, no look-up opens.
TEST_F(WindowsTest, ExitOnANewRecordNobodyTouchedClosesItAndStoresNothing) {
    struct Case {
        std::function<void()> procedure;
        const char* browse;
        const char* form;
        const char* table;
        const char* field;
    } cases[] = {
        {qm::trans::ViewDisposal, "Browse Asset Disposal Records", "Update Disposal Records", "Disposal",
         "DIS:AssetNo"},
        {qm::trans::ViewTransferLocation, "Browse Asset Location Transfer Records",
         "Update Asset Location Transfer Records", "TransLoc", "TFL:AssetNo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Script s;
        s.window(c.browse).key(key::Insert).window(c.form).press("?CANCEL").closed().press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, c.procedure);
        EXPECT_EQ(stored(c.table, {c.field}), Lines{});
    }
}

// The custodian form's history key serves every field, the " Type " option
// group too: in a new custodian it puts back the last saved custodian's type.
TEST_F(WindowsTest, TheCustodianFormsHistoryKeyRecallsTheTypeToo) {
    Script s;
    s.window("Browse Custodian")
        .key(key::Insert)
        .window("Update Custodian")
        .type("?CUS:CUSTODIANID", "O1")
        .type("?CUS:NAME", "Visiting auditor")
        .choose("?CUS:TYPE", 2)
        .press("?OK")
        .closed()
        .key(key::Insert)
        .window("Update Custodian")
        .type("?CUS:CUSTODIANID", "O2")
        .focus("?CUS:TYPE:1")
        .check([](Window& w) { EXPECT_EQ(w.control("?CUS:TYPE").choice, 1); })
        .key(key::CtrlApostrophe)
        .check([](Window& w) { EXPECT_EQ(w.control("?CUS:TYPE").choice, 2); })
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewCustodian);
    EXPECT_EQ(stored("Custody", {"CUS:CUSTODIANID", "CUS:Type"}), (Lines{"O1|O", "O2|O"}));
}

// The asset's description stands on a row of its own below the asset entry,
// at its left, in the forms of added values, unit and location transfers
// and assignments (the location transfer's 50 characters wide).
TEST_F(WindowsTest, TheAssetsDescriptionStandsBelowItsEntry) {
    struct Case {
        std::function<void()> browse;
        const char *browseTitle, *formTitle, *entry, *picture;
    };
    const Case cases[] = {
        {qm::trans::ViewAddValue, "Browse Add Value Records", "Update Asset Add Value Records", "?AVD:ASSETNO", "@s35"},
        {qm::trans::ViewTransfer, "Browse Asset Transfer Records", "Update Asset Transfer Records", "?TRA:OLDASSETNO",
         "@s35"},
        {qm::trans::ViewTransferLocation, "Browse Asset Location Transfer Records",
         "Update Asset Location Transfer Records", "?TFL:ASSETNO", "@s50"},
        {qm::trans::ViewAssignment, "Browse Equipment On Assignment", "Update Equipment Assignment Records",
         "?ASM:ASSETNO", "@s35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formTitle);
        Script s;
        s.window(c.browseTitle)
            .key(key::Insert)
            .window(c.formTitle)
            .type(c.entry, "PC1")
            .check([&c](Window& w) {
                ASSERT_TRUE(w.has("?ASS:DESCRIPTION"));
                EXPECT_FALSE(w.has(std::string(c.entry) + ":DESC"));
                const Control& desc = w.control("?ASS:DESCRIPTION");
                EXPECT_EQ(desc.picture, c.picture);
                EXPECT_EQ(desc.at.x, w.control(c.entry).at.x);
                EXPECT_GT(desc.at.y, w.control(c.entry).at.y);
                EXPECT_EQ(shown(w, "?ASS:DESCRIPTION"), "Desktop computer");
            })
            .close()
            .message("Save Record", "Do you want to save the changes to this record?", Button::No)
            .closed()
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, c.browse);
    }
}

// The asset pickers of the add-value and disposal forms: help topic
// "SelectAsset", a window that grows from its opening size and no smaller,
// and a locator entry that takes letters in upper case.
TEST_F(WindowsTest, TheAssetPickersGrowFromTheirOpeningSizeAndTakeTheLocatorInUpperCase) {
    const struct {
        void (*browse)();
        const char *browseTitle, *formTitle, *lookup;
    } cases[] = {
        {qm::trans::ViewAddValue, "Browse Add Value Records", "Update Asset Add Value Records", "?AVD:ASSETNO:LOOKUP"},
        {qm::trans::ViewDisposal, "Browse Asset Disposal Records", "Update Disposal Records", "?DIS:ASSETNO:LOOKUP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formTitle);
        Script s;
        s.window(c.browseTitle)
            .key(key::Insert)
            .window(c.formTitle)
            .press(c.lookup)
            .window("Browse Asset Records")
            .key(key::F1)
            .help("SelectAsset")
            .check([](Window& w) { EXPECT_TRUE(w.def().resizable); })
            .type("?LOCATOR", "pc")
            .check([](Window& w) { EXPECT_EQ(w.text("?LOCATOR"), "PC"); })
            // Made smaller it stays at its opening size; made larger its
            // list grows with it.
            .move({10, 10, 200, 120})
            .check([](Window& w) {
                EXPECT_EQ(w.geometry(), (Rect{10, 10, 300, 190}));
                EXPECT_EQ(w.control("?BROWSE:1").at, (Rect{8, 8, 284, 140}));
            })
            .move({10, 10, 360, 240})
            .check([](Window& w) {
                EXPECT_GT(w.control("?BROWSE:1").at.w, 284);
                EXPECT_GT(w.control("?BROWSE:1").at.h, 140);
            });
        s.press("?CLOSE").closed().close().closed().press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, c.browse);
    }
}

// The repair browse's locators: the asset and vendor numbers are taken in
// upper case, the repair type as typed. The disposal browse's Select says
// what it did.
TEST_F(WindowsTest, TheRepairTypeLocatorKeepsTheCaseTypedAndTheDisposalSelectHasItsTip) {
    Script s;
    s.window("Browse Asset Repair Records");
    for (auto [tab, typed, taken] : {std::tuple{1, "pc1", "PC1"}, {2, "v1", "V1"}, {4, "Service", "Service"}})
        s.choose("?CURRENTTAB", tab)
            .type("?LOCATOR:" + std::to_string(tab), typed)
            .check([tab, taken](Window& w) { EXPECT_EQ(w.text("?LOCATOR:" + std::to_string(tab)), taken); });
    s.press("?CLOSE").closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewRepairs);
    Script disposals;
    disposals.window("Browse Asset Disposal Records")
        .check([](Window& w) { EXPECT_EQ(w.control("?SELECT:2").tip, "Selected the highlighted record"); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(disposals, qm::trans::ViewDisposal);
}
