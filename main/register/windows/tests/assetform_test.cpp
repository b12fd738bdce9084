// The asset form: an asset entered from the register browse with the
// defaults of its category, tax category, currency and period table, its
// history computed and then shown by the depreciation inquiry; the form's
// checks and their messages; a new asset left with Exit writes nothing; a
// stored asset's history is written by the computation itself; a type code
// dragged out of the type browse onto the form; the field recall after a new
// asset was saved with its history.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>

#include "fixture.h"
#include "qm/codetables/codetables.h"
#include "qm/dict/tables.h"
#include "qm/reg/messages.h"

using namespace regwtest;
using namespace qm::reg;

namespace {

const std::string kForm = "Update Asset";
const std::string kBrowse = "Browse Asset Records";

class AssetFormWindowTest : public RegisterWindowsTest {
protected:
    void SetUp() override {
        RegisterWindowsTest::SetUp();
        add("Category", {{"CAT:Code", "FURN"},
                         {"CAT:Description", "Furniture"},
                         {"CAT:DepnMtd", "S"},
                         {"CAT:DepRate", "20.00"},
                         {"CAT:AcctRcpt", "C-RCPT"},
                         {"CAT:AcctDepn", "C-DEPN"},
                         {"CAT:AcctADep", "C-ADEP"},
                         {"CAT:AcctCost", "C-COST"},
                         {"CAT:AcctPnl", "C-PNL"}});
        add("Category", {{"CAT:Code", "VEH"},
                         {"CAT:Description", "Vehicles"},
                         {"CAT:DepnMtd", "R"},
                         {"CAT:DepRate", "25.00"},
                         {"CAT:AcctRcpt", "V-RCPT"},
                         {"CAT:AcctDepn", "V-DEPN"},
                         {"CAT:AcctADep", "V-ADEP"},
                         {"CAT:AcctCost", "V-COST"},
                         {"CAT:AcctPnl", "V-PNL"}});
        add("TaxCat", {{"TAX:Code", "P1"},
                       {"TAX:Desc", "Plant"},
                       {"TAX:CAMTD", "S1"},
                       {"TAX:InitRate", "20.00"},
                       {"TAX:AARate", "10.00"}});
        add("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", "1.5"}});
        add("Period", {{"PER:MONTH", day(2022, 12, 31)}, {"PER:PERIOD", "12"}, {"PER:STATUS", "O"}});
        add("Type", {{"TYP:Code", "T3"}, {"TYP:Description", "Office"}});
        add("AcqMtd", {{"ACQ:CODE", "P"}, {"ACQ:DESC", "Purchase"}});
    }

    // A stored asset of category FURN with its accounts, as a form in
    // change mode finds it.
    static void storedAsset(const std::string& no, int compute) {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", "Stored " + no},
                      {"ASS:ABBREV", "Store"},
                      {"ASS:Type", "T3"},
                      {"ASS:Category", "FURN"},
                      {"ASS:AcqMtd", "P"},
                      {"ASS:PurDate", day(2022, 7, 1)},
                      {"ASS:Quantity", "1"},
                      {"ASS:DepMtd", "S"},
                      {"ASS:DepRate", "10.00"},
                      {"ASS:PurPrice", "12000.00"},
                      {"ASS:DepStart", day(2022, 7, 15)},
                      {"ASS:YearEnd", day(2021, 12, 31)},
                      {"ASS:UPDDATE", day(2022, 12, 31)},
                      {"ASS:COMPUTE", std::to_string(compute)},
                      {"ASS:AcctRcpt", "C-RCPT"},
                      {"ASS:ACCTDEPN", "C-DEPN"},
                      {"ASS:AcctAdep", "C-ADEP"},
                      {"ASS:AcctCost", "C-COST"},
                      {"ASS:AcctPnl", "C-PNL"},
                      {"ASS:FRSGroup", "N"},
                      {"ASS:Status", "O"},
                      {"ASS:BUDGET", "Y"}});
    }
};

// Types the compulsory fields a script does not care about: a
// description (the abbreviation follows it), a type, an acquisition method
// and a quantity.
Script& typeCompulsory(Script& s) {
    return s.type("?ASS:Description", "Oak desk")
        .type("?ASS:Type", "T3")
        .type("?ASS:AcqMtd", "P")
        .type("?ASS:Quantity", "1");
}

// Leaves a form with unsaved entries by Exit, answering No to saving them.
Script& leaveUnsaved(Script& s) {
    return s.press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
}

// The form opened directly with a request.
std::function<void()> form(Request r) {
    return [r] {
        WindowRequest() = r;
        UpdAsset();
    };
}

// The stored asset `no` holds each field's value, as its text.
void expectStored(const std::string& no, std::initializer_list<std::pair<const char*, std::string>> expected) {
    auto saved = recordsOf("Asset", "ASS:AssetNo", no);
    ASSERT_EQ(saved.size(), 1u) << no;
    const db::Record& a = saved[0];
    for (const auto& [field, value] : expected) EXPECT_EQ(a.toText(a.field(field)), value) << no << " " << field;
}

// Two new assets entered one after the other.
void twoInserts() {
    form(Request::Insert)();
    form(Request::Insert)();
}

}  // namespace

TEST_F(AssetFormWindowTest, AnAssetEnteredOnTheFormGetsItsHistoryAndTheInquiryShowsTheRecords) {
    Script s;
    s.window(kBrowse)
        .press("?INSERT:3")
        .window(kForm)
        .check([](Window& w) {
            EXPECT_EQ(w.title(), "Record will be Added");
            EXPECT_EQ(shown(w, "?ACTIONMESSAGE"), "Record will be Added");
            EXPECT_EQ(shown(w, "?COM:ORIGCURRENCY"), "USD");
            EXPECT_EQ(shown(w, "?GLO:HOMECURRENCY"), "GBP");
            EXPECT_TRUE(w.enabledNow("?ASS:EXRATE"));
            EXPECT_EQ(w.control("?ASS:FRSGroup").use.text(), "N");  // the table's defaults
            EXPECT_TRUE(w.control("?ASS:BUDGET").on);
        })
        .type("?ASS:AssetNo", "A100")
        .type("?ASS:Description", "Oak desk and chairs")
        .focus("?ASS:ABBREV")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:ABBREV"), "Oak d"); })
        .type("?ASS:Type", "T3")
        .type("?ASS:Category", "FURN")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?DESC:Category"), "Furniture"); })
        .type("?ASS:AcqMtd", "P")
        .type("?ASS:PurDate", "15/03/2022")
        .type("?ASS:Quantity", "2")
        .focus("?ASS:PurPriceOC")
        .type("?ASS:PurPriceOC", "1000.00")
        .focus("?ASS:EXRATE")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:EXRATE"), "1.5000000000"); })
        .focus("?ASS:PurPrice")
        .focus("?ASS:TaxValue")
        .focus("?ASS:InsValue")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:PurPrice"), "1,500.00");
            EXPECT_EQ(shown(w, "?ASS:TaxValue"), "1,500.00");
            EXPECT_EQ(shown(w, "?ASS:InsValue"), "1,500.00");
        })
        .choose("?SHEET1", 2)
        .check([](Window& w) {
            // The category's settings.
            EXPECT_EQ(shown(w, "?ASS:DepRate"), "20.00");
            EXPECT_TRUE(w.control("?DEPMTD:S").on);
        })
        .focus("?ASS:DepStart")
        .type("?ASS:TaxCat", "P1")
        .focus("?ASS:CAStart")
        .focus("?ASS:EXPDATE")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:DepStart"), "15/03/2022");
            EXPECT_EQ(shown(w, "?ASS:InitRate"), "20.00");
            EXPECT_EQ(shown(w, "?ASS:CARate"), "10.00");
            EXPECT_EQ(shown(w, "?ASS:CAMtd"), "S1");
            EXPECT_EQ(shown(w, "?ASS:CAStart"), "15/03/2022");
            // 100 / 20 x 365.25 = 1826.25 days, taken as 1826.
            EXPECT_EQ(shown(w, "?ASS:EXPDATE"), "15/03/2027");
            EXPECT_FALSE(w.enabledNow("?ASS:UPDDATE"));
        })
        .press("?ASS:COMPUTE")
        .check([](Window& w) { EXPECT_TRUE(w.enabledNow("?ASS:UPDDATE")); })
        .type("?ASS:UPDDATE", "30/06/2022")
        .focus("?ASS:YearEnd")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:YearEnd"), "31/12/2021"); })
        .press("?BUTTON12")
        .window("Progress...")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?MSG3"), "Process complete. Press Save Button to save record");
            EXPECT_EQ(shown(w, "?MSG1"), "");
            // (1500.00 - 0) x 20 / 100 / 12 = 25.00 a month, March to June.
            EXPECT_EQ(shown(w, "?ASS:DepMth"), "25.00");
            EXPECT_EQ(shown(w, "?ASS:DepYtd"), "100.00");
            EXPECT_EQ(shown(w, "?ASS:DepPrior"), "0.00");
            // Initial 1500.00 x 20% = 300.00 and annual 1500.00 x 10% = 150.00,
            // spread over the 10 months from March to the December year end.
            EXPECT_EQ(shown(w, "?ASS:CAMTH"), "45.00");
            EXPECT_EQ(shown(w, "?ASS:CAYtd"), "180.00");
            EXPECT_EQ(shown(w, "?ASS:LASTUPDATE"), "30/06/2022");
            EXPECT_TRUE(w.control("?ASS:UPDATE").on);
        })
        .press("?OK")
        .closed()
        .check([](Window& w) { EXPECT_EQ(firstCells(w), Lines{"A100"}); })
        .press("?CLOSE")
        .window("Browse Asset Records By Asset No")
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w, "?BROWSE:2"),
                      (Lines{"31/03/2022|25.00", "30/04/2022|25.00", "31/05/2022|25.00", "30/06/2022|25.00"}));
            EXPECT_EQ(shown(w, "?TOTALDEP"), "100.00");
            EXPECT_EQ(shown(w, "?NBVDEP"), "1,400.00");
        })
        .choose("?SHEET1", 2)
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w, "?BROWSE:3"), (Lines{"31/03/2022|15.00|30.00", "30/04/2022|15.00|30.00",
                                                     "31/05/2022|15.00|30.00", "30/06/2022|15.00|30.00"}));
            EXPECT_EQ(shown(w, "?TOTIA"), "120.00");
            EXPECT_EQ(shown(w, "?TOTAA"), "60.00");
            EXPECT_EQ(shown(w, "?ACCUMCA"), "180.00");
            EXPECT_EQ(shown(w, "?NBVCA"), "1,320.00");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [] {
        BrowseAssets();
        InqDepAssetNo();
    });

    auto assets = records("Asset");
    ASSERT_EQ(assets.size(), 1u);
    const db::Record& a = assets[0];
    EXPECT_EQ(text(a, "ASS:ABBREV"), "Oak d");
    EXPECT_EQ(text(a, "ASS:ACCTDEPN"), "C-DEPN");
    EXPECT_EQ(amount(a, "ASS:PurPrice"), "1500.00");
    EXPECT_EQ(amount(a, "ASS:EXRATE"), "1.5000000000");
    EXPECT_EQ(amount(a, "ASS:DepYtd"), "100.00");
    EXPECT_EQ(amount(a, "ASS:CAYtd"), "180.00");
    EXPECT_EQ(a.num(a.field("ASS:UPDATE")), 1);
    auto depn = recordsOf("Depn", "DEP:AssetNo", "A100");
    ASSERT_EQ(depn.size(), 4u);
    for (const auto& r : depn) {
        EXPECT_EQ(text(r, "DEP:AcctCode"), "C-DEPN");
        EXPECT_EQ(text(r, "DEP:AcctAdep"), "C-ADEP");
        EXPECT_EQ(text(r, "DEP:Category"), "FURN");
        EXPECT_EQ(amount(r, "DEP:Amount"), "25.00");
    }
    EXPECT_EQ(recordsOf("CapAll", "CAP:AssetNo", "A100").size(), 4u);
}

TEST_F(AssetFormWindowTest, RatesAboveOneHundredOrBelowZeroAreRefusedWithTheirMessages) {
    Script s;
    s.window(kForm)
        .choose("?SHEET1", 2)
        .type("?ASS:DepRate", "150")
        .message("", std::string("Invalid selection.  Depreciation Rate cannot be more than 100.00% "), Button::Ok)
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:DepRate"), "0.00"); })
        .type("?ASS:DepRate", "-10")
        .message("", std::string("Invalid selection.  Depreciation Rate cannot be less than 0.00% "), Button::Ok)
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:DepRate"), "0.00"); })
        .type("?ASS:DepRate", "100")  // exactly 100 is accepted
        .type("?ASS:InitRate", "100.01")
        .message("", std::string("Initial Allowance Rate cannot be more that 100.00%"), Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:InitRate"), "0.00");
            EXPECT_EQ(w.focus(), "?ASS:InitRate");
        })
        .type("?ASS:CARate", "100.50")
        .message("", std::string("Annual Allowance Rate cannot be more that 100.00%"), Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:DepRate"), "100.00");
            EXPECT_EQ(shown(w, "?ASS:CARate"), "0.00");
        })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
    EXPECT_TRUE(records("Asset").empty());
}

TEST_F(AssetFormWindowTest, TheComputationIsRefusedUntilTheAssetIsReadyForIt) {
    Script s;
    s.window(kForm)
        .type("?ASS:AssetNo", "A1")
        .choose("?SHEET1", 2)
        // No category yet: the five accounts are blank.
        .press("?BUTTON12")
        .message("",
                 std::string("Cannot proceed to compute depreciation and capital allowance history because one or more "
                             "of the account code fields is/are empty.  Go to Miscellaneous Page and complete the "
                             "General Ledger section and return to perform this function"),
                 Button::Ok)
        .choose("?SHEET1", 1)
        .type("?ASS:Category", "FURN")
        .choose("?SHEET1", 2)
        // The box is not checked.
        .press("?BUTTON12")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?MSG3"), "Process already completed earlier"); })
        .press("?ASS:COMPUTE")
        .type("?ASS:UPDDATE", "31/12/2022")
        // No commencement date.
        .press("?BUTTON12")
        .message("",
                 std::string("Cannot proceed to compute depreciation and capital allowance history because a "
                             "Commencement Date is empty.  Enter the Commencement Date of the depreciation and of the "
                             "capital allowance and return to perform this function"),
                 Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?MSG3"), "");
            EXPECT_FALSE(w.control("?ASS:UPDATE").on);
        })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
    EXPECT_TRUE(records("Depn").empty());
    EXPECT_TRUE(records("CapAll").empty());
}

TEST_F(AssetFormWindowTest, ACodeWithoutARecordOpensItsLookup) {
    Script s;
    s.window(kForm)
        .type("?ASS:Category", "FURN")
        .check([](Window& w) { EXPECT_EQ(w.control("?ASS:DepRate").use.text(), "20.00"); })
        // Leaving the lookup without a choice clears what the category brought
        // and puts the cursor back into the field.
        .type("?ASS:Category", "ZZ")
        .window("Select Category")
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(w.focus(), "?ASS:Category");
            EXPECT_EQ(shown(w, "?ASS:Category"), "ZZ");
            EXPECT_EQ(w.control("?ASS:DepRate").use.text(), "0.00");
            EXPECT_EQ(w.control("?ASS:ACCTDEPN").use.text(), "");
            EXPECT_EQ(w.control("?ASS:DepMtd").use.text(), "");
        })
        // A choice in the lookup becomes the code, with the category's settings.
        .type("?ASS:Category", "X")
        .window("Select Category")
        .choose("?BROWSE:1", 2)
        .press("?SELECT:2")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:Category"), "VEH");
            EXPECT_EQ(shown(w, "?DESC:Category"), "Vehicles");
            EXPECT_EQ(w.control("?ASS:DepRate").use.text(), "25.00");
            EXPECT_EQ(w.control("?ASS:DepMtd").use.text(), "R");
            EXPECT_EQ(w.control("?ASS:AcctPnl").use.text(), "V-PNL");
        })
        // The lookup button: a choice replaces the code, leaving it changes nothing.
        .choose("?SHEET1", 2)
        .press("?LOOKUP:TaxCat")
        .window("Select TaxCat")
        .press("?SELECT:2")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:TaxCat"), "P1");
            EXPECT_EQ(shown(w, "?ASS:CAMtd"), "S1");
            EXPECT_EQ(shown(w, "?ASS:InitRate"), "20.00");
        })
        .press("?LOOKUP:TaxCat")
        .window("Select TaxCat")
        .press("?CLOSE")
        .closed()
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:CAMtd"), "S1"); })
        // A table whose lookup the program does not have: the code stays and
        // the cursor goes back to it.
        .choose("?SHEET1", 1)
        .type("?ASS:Type", "NONE")
        .check([](Window& w) {
            EXPECT_EQ(w.focus(), "?ASS:Type");
            EXPECT_EQ(shown(w, "?ASS:Type"), "NONE");
        })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
}

TEST_F(AssetFormWindowTest, DefaultsWithoutTheirSourcesLeaveTheFieldsAsTheyAre) {
    // A currency without a record: the rate stays 0 after a message.
    frame::globals().GLO_OrigCurrency = "EUR";
    Script s;
    s.window(kForm)
        .focus("?ASS:EXRATE")
        .message("",
                 "There is no record of the currency EUR in the currency table, so the Exchange Rate cannot be "
                 "filled in.  It is left at 0; enter it by hand.",
                 Button::Ok)
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:EXRATE"), "0.0000000000"); })
        .type("?ASS:PurDate", "01/01/2024")
        .choose("?SHEET1", 2)
        .focus("?ASS:DepStart")
        // A rate of 0 leaves the expiry date blank.
        .focus("?ASS:EXPDATE")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:DepStart"), "01/01/2024");
            EXPECT_EQ(shown(w, "?ASS:EXPDATE"), "");
        })
        .type("?ASS:DepRate", "20")
        .type("?ASS:EXPDATE", "")
        .focus("?ASS:YearEnd")
        .focus("?ASS:EXPDATE")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:EXPDATE"), "31/12/2028"); })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));

    // A price in the original currency at a rate that makes the purchase
    // price too large for its field: refused on the field, the form goes on;
    // a rate of 0.01 would expire in the year 12024: the date stays blank.
    frame::globals().GLO_OrigCurrency = "USD";
    Script big;
    big.window(kForm)
        .type("?ASS:PurPriceOC", "999999999999.99")
        .type("?ASS:EXRATE", "100")
        .focus("?ASS:PurPrice")
        .message("",
                 std::string("PurPrice In OC x Exchange Rate is too large for the Purchase Price, so the Purchase "
                             "Price cannot be filled in.  It is left at 0; check both figures."),
                 Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:PurPrice"), "0.00");
            EXPECT_EQ(w.focus(), "?ASS:PurPrice");
        })
        .type("?ASS:PurPriceOC", "1000")
        .type("?ASS:EXRATE", "1.5")
        .focus("?ASS:TaxValue")
        .focus("?ASS:PurPrice")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:PurPrice"), "1,500.00"); })
        .type("?ASS:PurDate", "01/01/2024")
        .choose("?SHEET1", 2)
        .focus("?ASS:DepStart")
        .type("?ASS:DepRate", "0.01")
        .focus("?ASS:EXPDATE")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:EXPDATE"), ""); })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(big, form(Request::Insert));

    // Without an original currency the price in it and the rate cannot be entered.
    frame::globals().GLO_OrigCurrency = "";
    Script t;
    t.window(kForm)
        .check([](Window& w) {
            for (const char* id : {"?ASS:PurPriceOC", "?ASS:EXRATE", "?PROMPT:EXRATE"})
                EXPECT_FALSE(w.enabledNow(id)) << id;
            EXPECT_FALSE(w.visibleNow("?GLO:HOMECURRENCY"));
            EXPECT_TRUE(w.enabledNow("?ASS:PurPrice"));
        })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(t, form(Request::Insert));
}

// A click into an entry that takes its default as the click reaches it
// finds the default selected: what is typed replaces it.
TEST_F(AssetFormWindowTest, ADefaultTakenOnAClickIsReplacedByWhatIsTyped) {
    frame::globals().GLO_OrigCurrency = "USD";
    Script s;
    s.window(kForm)
        .type("?ASS:Description", "Office desk")
        .click("?ASS:ABBREV")
        .check([](Window& w) { EXPECT_NE(shown(w, "?ASS:ABBREV"), ""); })
        .keys("DSK")
        .type("?ASS:PurPriceOC", "1000")
        .type("?ASS:EXRATE", "1.085")
        .click("?ASS:PurPrice")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:PurPrice"), "1,085.00"); })
        .click("?ASS:TaxValue")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:TaxValue"), "1,085.00"); })
        .keys("800")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:TaxValue"), "800.00");
            EXPECT_EQ(shown(w, "?ASS:ABBREV"), "DSK");
        })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
}

// The depreciation method's radios are one Tab stop, the arrow keys choosing
// within it: Tab goes on to the tax category, where what is typed lands.
TEST_F(AssetFormWindowTest, TheMethodRadiosAreOneTabStopBeforeTheTaxCategory) {
    Script s;
    s.window(kForm)
        .choose("?SHEET1", 2)
        .focus("?ASS:DepStart")
        .key(key::Tab)
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?DEPMTD:S"); })
        .key(key::Down)
        .key(key::Tab)
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?DEPMTD:R").on);
            EXPECT_EQ(w.focus(), "?ASS:TaxCat");
        })
        .keys("P1")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:TaxCat"), "P1"); })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
}

TEST_F(AssetFormWindowTest, ANewAssetLeftWithExitWritesNothingEvenAfterItsHistoryWasComputed) {
    Script s;
    s.window(kForm)
        .type("?ASS:AssetNo", "N1")
        .type("?ASS:Category", "FURN")
        .type("?ASS:PurDate", "15/03/2022")
        .type("?ASS:PurPrice", "1200.00")
        .choose("?SHEET1", 2)
        .focus("?ASS:DepStart")
        .press("?ASS:COMPUTE")
        .type("?ASS:UPDDATE", "31/12/2022")
        .type("?ASS:YearEnd", "31/12/2021")
        .press("?BUTTON12")
        .window("Progress...")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:DepYtd"), "200.00");  // 10 months of 20.00
            EXPECT_TRUE(w.control("?ASS:UPDATE").on);
        })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
    EXPECT_TRUE(records("Asset").empty());
    EXPECT_TRUE(records("Depn").empty());
    EXPECT_TRUE(records("CapAll").empty());
}

TEST_F(AssetFormWindowTest, AStoredAssetsHistoryIsWrittenByTheComputationItself) {
    storedAsset("S1", 1);
    storedAsset("S2", 1);
    Script s;
    s.window(kBrowse)
        .press("?CHANGE:3")
        .window(kForm)
        .check([](Window& w) {
            EXPECT_EQ(w.title(), "Record will be Changed");
            // A stored method is changed only through a new category.
            EXPECT_FALSE(w.enabledNow("?DEPMTD:S"));
            EXPECT_FALSE(w.enabledNow("?DEPMTD:R"));
        })
        // Typed changes must be saved before the computation.
        .type("?ASS:Model", "XR-7")
        .choose("?SHEET1", 2)
        .press("?BUTTON12")
        .message(
            "",
            std::string(
                "Cannot proceed to compute depreciation and capital allowance history because the record has changes "
                "that have not been saved.  Save the record, open it again and return to perform this function"),
            Button::Ok)
        .choose("?SHEET1", 1)
        .type("?ASS:Model", "")
        .choose("?SHEET1", 2)
        .press("?BUTTON12")
        .window("Progress...")
        .closed()
        .check([](Window& w) {
            // 12000.00 x 10 / 100 / 12 = 100.00 a month, July to December.
            EXPECT_EQ(shown(w, "?ASS:DepYtd"), "600.00");
            EXPECT_EQ(recordsOf("Depn", "DEP:AssetNo", "S1").size(), 6u);  // already stored
            EXPECT_EQ(amount(recordsOf("Asset", "ASS:AssetNo", "S1")[0], "ASS:DepYtd"), "600.00");
        })
        .press("?BUTTON12")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?MSG3"), "Process already completed earlier"); })
        // Nothing else changed: Exit asks nothing.
        .press("?CANCEL")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowseAssets);
    EXPECT_EQ(recordsOf("Depn", "DEP:AssetNo", "S1").size(), 6u);
    EXPECT_TRUE(recordsOf("Depn", "DEP:AssetNo", "S2").empty());
}

TEST_F(AssetFormWindowTest, TheAddedValuesAreListedWithTheirTotals) {
    storedAsset("S1", 0);
    storedAsset("S2", 0);
    add("Value", {{"AVD:AssetNo", "S1"}, {"AVD:AddValDate", day(2023, 5, 2)}, {"AVD:BookVal", "250.00"},
                  {"AVD:TaxValue", "200.00"}, {"AVD:Reference", "R2"}});
    add("Value", {{"AVD:AssetNo", "S1"}, {"AVD:AddValDate", day(2023, 1, 9)}, {"AVD:BookVal", "-50.00"},
                  {"AVD:TaxValue", "40.00"}, {"AVD:Reference", "R1"}});
    add("Value", {{"AVD:AssetNo", "S2"}, {"AVD:AddValDate", day(2023, 2, 1)}, {"AVD:BookVal", "999.00"}});
    std::filesystem::create_directory(dir.path() / "photos");
    { std::ofstream(dir.path() / "photos" / "desk.png") << "not really a picture"; }
    Script s;
    s.window(kForm)
        .choose("?SHEET1", 5)
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w, "?LIST"), (Lines{"09/01/2023|-50.00|40.00|R1||S1", "02/05/2023|250.00|200.00|R2||S1"}));
            EXPECT_EQ(shown(w, "?TOTADDBKVALUE"), "200.00");
            EXPECT_EQ(shown(w, "?TOTADDTAXVALUE"), "240.00");
            EXPECT_FALSE(w.enabledNow("?ASS:ADDBOOKVALUE"));
        })
        .press("?ADDVALUETOGGLE")
        .check([](Window& w) { EXPECT_TRUE(w.enabledNow("?ASS:ADDBOOKVALUE")); })
        // The picture is chosen through the file dialog and shown as an image.
        .choose("?SHEET1", 4)
        .press("?LOOKUPFILE")
        .window("Photo Image File")
        .type("?FILE:NAME", "photos/desk.png")
        .press("?FILE:OK")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:PICTUREFILE"), "photos/desk.png");
            EXPECT_EQ(w.control("?IMAGE1").image, "photos/desk.png");
        })
        .press("?OK")
        .closed();
    EXPECT_SCRIPT_OK(s, [] {
        fw::FileManager& fm = fw::Access("Asset");
        ASSERT_EQ(fm.Open(), Level::Benign);
        fm["ASS:AssetNo"] = "S1";
        ASSERT_TRUE(fm.TryFetch("ASS:AssetNoKey"));
        form(Request::Change)();
        fm.Close();
    });
    EXPECT_EQ(text(recordsOf("Asset", "ASS:AssetNo", "S1")[0], "ASS:PICTUREFILE"), "photos/desk.png");
}

TEST_F(AssetFormWindowTest, TheRightMouseButtonRecallsTheLastSavedEntryAndTheCalendarSetsADate) {
    Script s;
    typeCompulsory(s.window(kForm).type("?ASS:AssetNo", "R1"))
        .type("?ASS:Category", "FURN")
        .type("?ASS:Model", "XR-7")
        .type("?ASS:PurDate", "15/03/2022")
        // The calendar opens on the field's month (March 2022 starts on a
        // Tuesday, the second cell of the first week).
        .press("?CALENDAR:PurDate")
        .window("Select a Date")
        .press("?CAL:DAY21")
        .closed()
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:PurDate"), "20/03/2022"); })
        .press("?OK")
        .window(kForm)
        .focus("?ASS:Model")
        .key(key::MouseRight)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:Model"), "XR-7");
            EXPECT_EQ(shown(w, "?ASS:AssetNo"), "");
        });
    leaveUnsaved(s);
    EXPECT_SCRIPT_OK(s, twoInserts);
    auto saved = recordsOf("Asset", "ASS:AssetNo", "R1");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].num(saved[0].field("ASS:PurDate")), dayNumber(2022, 3, 20));
}

// The calendar buttons and the field recall follow the declaration of the
// form's fields: every date entry has a calendar button that sets it, and
// every control whose tip promises the recall puts back the last saved value.
TEST_F(AssetFormWindowTest, EveryDateEntryHasAWorkingCalendarAndEveryRecallTipIsKept) {
    const std::string recallTip = "Right click to display the last saved entry";
    std::vector<std::pair<std::string, int>> dates, recalled;  // control, its tab
    std::map<std::string, std::string> saved;
    auto opened = [](Script& s) -> Script& {
        return typeCompulsory(s.window(kForm).type("?ASS:AssetNo", "R1"))
            .type("?ASS:Category", "FURN")
            .choose("?SHEET1", 2)
            .press("?ASS:COMPUTE");  // the date to compute up to is enabled by the box
    };
    Script first;
    opened(first)
        .check([&](Window& w) {
            auto tabOf = [&w](const Control& c) {
                std::string p = c.parent;
                while (!p.starts_with("?TAB")) p = w.control(p).parent;
                return std::stoi(p.substr(4));
            };
            for (const Control& c : w.controls()) {
                if (c.kind == ControlKind::Entry && c.picture.starts_with("@d")) dates.push_back({c.id, tabOf(c)});
                // (an option group takes no focus: its radios do)
                if (c.tip.find(recallTip) != std::string::npos && w.enabledNow(c.id) && c.kind != ControlKind::Option)
                    recalled.push_back({c.id, tabOf(c)});
            }
        });
    leaveUnsaved(first);
    EXPECT_SCRIPT_OK(first, form(Request::Insert));
    // Every date entry of the form, each with its button.
    std::vector<std::string> dateIds;
    for (const auto& d : dates) dateIds.push_back(d.first);
    EXPECT_EQ(dateIds, (std::vector<std::string>{"?ASS:PurDate", "?ASS:DepStart", "?ASS:CAStart", "?ASS:EXPDATE",
                                                 "?ASS:UPDDATE", "?ASS:YearEnd"}));

    Script s;
    opened(s);
    for (const auto& [id, tab] : dates) {
        // The calendar opens on the field's month; the 21st cell of March
        // 2022 is the 20th.
        s.choose("?SHEET1", tab)
            .type(id, "15/03/2022")
            .press("?CALENDAR:" + id.substr(id.find(':') + 1))
            .window("Select a Date")
            .press("?CAL:DAY21")
            .closed()
            .check([id](Window& w) { EXPECT_EQ(shown(w, id), "20/03/2022") << id; });
    }
    // Every value as it will be saved (no default still to come at Save).
    s.choose("?SHEET1", 1).type("?ASS:Model", "XR-7").type("?ASS:ABBREV", "OAKDK").type("?ASS:EXRATE", "1.5");
    s.choose("?SHEET1", 3).type("?ASS:PVNo", "PV-9");
    s.choose("?SHEET1", 4).type("?ASS:PICTUREFILE", "photos/r1.png");
    s.check([&](Window& w) {
         for (const auto& r : recalled) saved[r.first] = shown(w, r.first);
     })
        .press("?OK")
        .window(kForm)
        .choose("?SHEET1", 2)
        .press("?ASS:COMPUTE");
    // The next asset's entries each take back the value saved.
    for (const auto& [id, tab] : recalled) s.choose("?SHEET1", tab).focus(id).key(key::MouseRight);
    s.check([&](Window& w) {
        for (const auto& r : recalled) EXPECT_EQ(shown(w, r.first), saved[r.first]) << r.first;
    });
    leaveUnsaved(s);
    EXPECT_SCRIPT_OK(s, twoInserts);
    EXPECT_GE(recalled.size(), 40u);
    EXPECT_EQ(saved["?ASS:PICTUREFILE"], "photos/r1.png");
    EXPECT_EQ(saved["?ASS:PVNo"], "PV-9");
}

TEST_F(AssetFormWindowTest, ATypeCodeDroppedOnTheTypeEntryIsTakenAsIfTyped) {
    add("Type", {{"TYP:Code", "T1"}, {"TYP:Description", "Vehicles"}});
    add("Type", {{"TYP:Code", "T2"}, {"TYP:Description", "Computers"}});
    Script s;
    s.window(kForm)
        .window("Browse Asset Type")
        .choose("?BROWSE:1", 2)
        .drag("?BROWSE:1", "Record will be Added", "?ASS:Type")
        .press("?CLOSE")
        .closed()
        .in("Record will be Added")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:Type"), "T2");
            EXPECT_EQ(shown(w, "?DESC:Type"), "Computers");
        })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(s, [] {
        start(qm::codetables::ViewType);
        form(Request::Insert)();
    });
    EXPECT_TRUE(records("Asset").empty());
}

TEST_F(AssetFormWindowTest, ANewAssetSavedWithItsComputedHistoryIsRecalledByTheNextInsert) {
    Script s;
    typeCompulsory(s.window(kForm).type("?ASS:AssetNo", "N2"))
        .type("?ASS:Model", "XR-9")
        .type("?ASS:Category", "FURN")
        .type("?ASS:PurDate", "15/03/2022")
        .type("?ASS:PurPrice", "1200.00")
        .choose("?SHEET1", 2)
        .focus("?ASS:DepStart")
        .press("?ASS:COMPUTE")
        .type("?ASS:UPDDATE", "31/12/2022")
        .type("?ASS:YearEnd", "31/12/2021")
        .press("?BUTTON12")
        .window("Progress...")
        .closed()
        .press("?OK")
        .window(kForm)
        .focus("?ASS:Model")
        .key(key::MouseRight)
        .focus("?ASS:Category")
        .key(key::MouseRight)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:Model"), "XR-9");
            EXPECT_EQ(shown(w, "?ASS:Category"), "FURN");
            EXPECT_EQ(shown(w, "?ASS:AssetNo"), "");
        })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(s, [] {
        form(Request::Insert)();
        form(Request::Insert)();
    });
    ASSERT_EQ(recordsOf("Asset", "ASS:AssetNo", "N2").size(), 1u);
    EXPECT_EQ(recordsOf("Depn", "DEP:AssetNo", "N2").size(), 10u);
}

TEST_F(AssetFormWindowTest, AnAssetSavedWithoutReachingTheDefaultsGetsThemAll) {
    Script s;
    typeCompulsory(s.window(kForm).type("?ASS:AssetNo", "D1"))
        .type("?ASS:Category", "FURN")
        .type("?ASS:PurDate", "15/03/2022")
        .type("?ASS:PurPriceOC", "1000")
        .press("?OK")
        .closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
    expectStored("D1", {
        {"ASS:ABBREV", "Oak d"},
        {"ASS:EXRATE", "1.5000000000"},
        {"ASS:PurPrice", "1500.00"},
        {"ASS:TaxValue", "1500.00"},
        {"ASS:InsValue", "1500.00"},
        {"ASS:DepStart", std::to_string(dayNumber(2022, 3, 15))},
        {"ASS:CAStart", std::to_string(dayNumber(2022, 3, 15))},
        {"ASS:EXPDATE", std::to_string(dayNumber(2027, 3, 15))},  // 100 / 20 x 365.25 = 1826.25 days on
        {"ASS:YearEnd", std::to_string(dayNumber(2021, 12, 31))},
    });
}

TEST_F(AssetFormWindowTest, SaveIsRefusedNamingTheFirstBlankCompulsoryField) {
    // Saved from the second tab with nothing but a price: each Save names the
    // next blank field, shows its tab and puts the cursor in it.
    struct Case {
        const char* name;
        const char* control;
        const char* value;
    } cases[] = {{"Asset No", "?ASS:AssetNo", "C1"},     {"Abbreviation", "?ASS:ABBREV", "Chair"},
                 {"Type", "?ASS:Type", "T3"},            {"Category", "?ASS:Category", "FURN"},
                 {"Acquisition", "?ASS:AcqMtd", "P"},    {"Purchase Date", "?ASS:PurDate", "01/02/2022"},
                 {"Quantity", "?ASS:Quantity", "4"}};
    Script s;
    s.window(kForm).type("?ASS:PurPrice", "100").choose("?SHEET1", 2);
    for (const Case& c : cases) {
        const std::string control = c.control;
        s.press("?OK")
            .message("", std::string(c.name) +
                             " cannot be blank: it is a compulsory field of the asset.  Please enter a value before "
                             "saving.",
                     Button::Ok)
            .check([control](Window& w) {
                EXPECT_EQ(w.focus(), control);
                EXPECT_EQ(w.control("?SHEET1").choice, 1);
            })
            .type(c.control, c.value);
    }
    s.press("?OK").closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
    EXPECT_EQ(recordsOf("Asset", "ASS:AssetNo", "C1").size(), 1u);
}

TEST_F(AssetFormWindowTest, AChangedAssetIsStoredAsTheClerkLeftItWithoutTheDefaults) {
    // Stored with a tax value and an insured value of 0, no expiry date, no
    // allowance commencement date and no exchange rate.
    storedAsset("S1", 0);
    frame::globals().GLO_OrigCurrency = "USD";
    Script s;
    s.window(kBrowse)
        .press("?CHANGE:3")
        .window(kForm)
        .type("?ASS:Model", "XR-7")
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowseAssets);
    expectStored("S1", {{"ASS:Model", "XR-7"},
                        {"ASS:TaxValue", "0.00"},
                        {"ASS:InsValue", "0.00"},
                        {"ASS:EXRATE", "0.0000000000"},
                        {"ASS:EXPDATE", "0"},
                        {"ASS:CAStart", "0"},
                        {"ASS:PurPrice", "12000.00"}});
}

TEST_F(AssetFormWindowTest, ADefaultThatCannotBeGivenAtSaveStoresNothing) {
    // Saved from the second tab: the form shows the field whose default
    // cannot be given, says why, and stores nothing until it is entered.
    struct Case {
        const char* no;
        const char* currency;
        const char* priceOC;
        const char* rate;  // typed; nullptr: the default
        std::string message;
        const char* field;
        const char* entered;
        const char* price;  // stored at last
    } cases[] = {
        {"R1", "EUR", "1000", nullptr,
         "There is no record of the currency EUR in the currency table, so the Exchange Rate cannot be filled in.  "
         "It is left at 0; enter it by hand.",
         "?ASS:EXRATE", "2", "2000.00"},
        {"R2", "USD", "999999999999.99", "100",
         "PurPrice In OC x Exchange Rate is too large for the Purchase Price, so the Purchase Price cannot be filled "
         "in.  It is left at 0; check both figures.",
         "?ASS:PurPrice", "5000", "5000.00"},
    };
    for (const Case& c : cases) {
        frame::globals().GLO_OrigCurrency = c.currency;
        const std::string field = c.field, no = c.no;
        Script s;
        typeCompulsory(s.window(kForm).type("?ASS:AssetNo", c.no))
            .type("?ASS:Category", "FURN")
            .type("?ASS:PurDate", "15/03/2022")
            .type("?ASS:PurPriceOC", c.priceOC);
        if (c.rate) s.type("?ASS:EXRATE", c.rate);
        s.choose("?SHEET1", 2)
            .press("?OK")
            .message("", c.message, Button::Ok)
            .check([field, no](Window& w) {
                EXPECT_EQ(w.focus(), field);
                EXPECT_EQ(w.control("?SHEET1").choice, 1);
                EXPECT_TRUE(recordsOf("Asset", "ASS:AssetNo", no).empty()) << "nothing stored";
            })
            .type(c.field, c.entered)
            .press("?OK")
            .closed();
        EXPECT_SCRIPT_OK(s, form(Request::Insert));
        expectStored(c.no, {{"ASS:PurPrice", c.price}, {"ASS:TaxValue", c.price}, {"ASS:InsValue", c.price}});
    }
}

TEST_F(AssetFormWindowTest, ANewAssetsHistoryIsComputedOnTheDefaultsItIsSavedWith) {
    // Neither the tax value nor the commencement dates reached: the
    // allowances are computed on the tax value the asset is saved with.
    Script s;
    typeCompulsory(s.window(kForm).type("?ASS:AssetNo", "H1"))
        .type("?ASS:Category", "FURN")
        .type("?ASS:PurDate", "15/03/2022")
        .type("?ASS:PurPrice", "1500.00")
        .choose("?SHEET1", 2)
        .type("?ASS:TaxCat", "P1")
        .press("?ASS:COMPUTE")
        .type("?ASS:UPDDATE", "30/06/2022")
        .type("?ASS:YearEnd", "31/12/2021")
        .press("?BUTTON12")
        .window("Progress...")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?ASS:CAStart"), "15/03/2022");
            // Initial 1500.00 x 20% and annual 1500.00 x 10% over the 10
            // months to the year end: 45.00 a month, March to June.
            EXPECT_EQ(shown(w, "?ASS:CAYtd"), "180.00");
        })
        .press("?OK")
        .closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
    auto saved = recordsOf("Asset", "ASS:AssetNo", "H1");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(amount(saved[0], "ASS:TaxValue"), "1500.00");
    EXPECT_EQ(recordsOf("CapAll", "CAP:AssetNo", "H1").size(), 4u);
}

TEST_F(AssetFormWindowTest, AltSMovesBetweenSaveAndTheFieldPromptsThatShareTheLetter) {
    // Description, Serial No and Scrap Value have "S" as Save has: every
    // caption keeps its letter, and Alt+S moves the focus from one to the
    // next, Save among them, and saves nothing.
    std::size_t sharing = 0;
    std::vector<std::string> reached;
    Script s;
    s.window(kForm).check([&](Window& w) {
        const auto all = w.mnemonics(key::Alt | 'S');
        sharing = all.size();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const Control* m) { return m->id == "?OK"; }));
    });
    for (int i = 0; i < 6; ++i) s.key(key::Alt | 'S').check([&](Window& w) { reached.push_back(w.focus()); });
    s.close().closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
    EXPECT_GE(sharing, 4u);
    EXPECT_NE(std::find(reached.begin(), reached.end(), "?OK"), reached.end()) << "Save is reached";
    const std::set<std::string> distinct(reached.begin(), reached.end());
    EXPECT_EQ(distinct.size(), std::min<std::size_t>(sharing, reached.size())) << "one after the other";
}

// The remarks take no more than the memo field holds.
TEST_F(AssetFormWindowTest, TheRemarksTakeNoMoreThanTheirFieldHolds) {
    const auto holds = std::size_t(qm::dict::findTable("Asset")->def.memo->size);
    Script s;
    s.window(kForm)
        .type("?ASS:AssetNo", "A1")
        .choose("?SHEET1", 3)
        .type("?ASS:Remarks", std::string(holds + 500, 'r'))
        .check([&](Window& w) { EXPECT_EQ(w.text("?ASS:Remarks"), std::string(holds, 'r')); })
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed();
    EXPECT_SCRIPT_OK(s, form(Request::Insert));
}
