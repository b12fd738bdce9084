// The transaction windows as a user drives them: a disposal entered and
// posted (its figures, the posted record locked, the register's asset
// disposed), a unit transfer posted from its form, refusals shown by the
// forms, the custodian's abbreviation, one open assignment per asset, and
// the budget list that edits only its two figures and totals them.
#include "fixture.h"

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
            // Posted and stored: nothing but Exit is left to press.
            EXPECT_FALSE(w.enabledNow("?POST"));
            EXPECT_FALSE(w.enabledNow("?DIS:PRICE"));
            EXPECT_TRUE(w.enabledNow("?CANCEL"));
        })
        .press("?CANCEL")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w), (Lines{"PC1|Desktop computer|15/06/2024|650.00|SO|1||"})); })
        // Opened again for change: locked, and Exit stores nothing new.
        .key(key::CtrlEnter)
        .window("Update Disposal Records")
        .check([](Window& w) {
            EXPECT_FALSE(w.enabledNow("?POST"));
            EXPECT_FALSE(w.enabledNow("?DIS:ASSETNO"));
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
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:QUANTITY"), "3"); })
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
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?AVD:TAXVALUE"), "250.00");
            EXPECT_EQ(shown(w, "?ASS:PURPRICE"), "1,000.00");
        })
        .press("?POST")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?MSG1"), "Update complete, please save record");
            EXPECT_EQ(shown(w, "?ASS:PURPRICE"), "1,250.00");
        })
        // Exit closes the form: the record is stored already, once.
        .check([](Window& w) { EXPECT_FALSE(w.enabledNow("?OK")); })
        .press("?CANCEL")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w).size(), 1u); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, qm::trans::ViewAddValue);
    EXPECT_EQ(stored("Asset", {"ASS:PurPrice", "ASS:TaxValue", "ASS:ADDBOOKVALUE"}),
              (Lines{"1250.00|1150.00|250.00"}));
    EXPECT_EQ(stored("Value", {"AVD:AssetNo", "AVD:POSTED"}), (Lines{"PC1|1"}));
}

TEST_F(WindowsTest, ALocationTransferTakesItsOriginWhenTheDestinationIsChosen) {
    for (const char* loc : {"A1", "B2"}) addRecord("Location", {{"LOC:Code", loc}, {"LOC:Desctription", "Room"}});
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
        .type("?TFL:TOLOC", "B2")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?TFL:FROMLOC"), "A1"); })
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

TEST_F(WindowsTest, TheButtonsKeepTheirLettersWhereAFieldsPromptHasTheSame) {
    // Alt+P posts the disposal (not its Price); Alt+S saves the contract and
    // the assignment (not a field of theirs).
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
        Script s;
        s.window(c.browse)
            .key(key::Insert)
            .window(c.form)
            .check([&](Window& w) {
                const Control* m = w.mnemonic(c.key);
                ASSERT_NE(m, nullptr);
                EXPECT_EQ(m->id, c.button);
            })
            .close()
            .closed()
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, c.procedure);
    }
}
