// The update forms: duplicate codes refused (letter case ignored), the rate
// checks of the category and tax-category forms at 100.00 and above, the
// single home currency, the category's type and account lookups, the
// vendor's abbreviation and telephone pictures, the chart's account type and
// the tax category's method.
#include <functional>

#include "fixture.h"

using namespace cttest;

namespace {

// The id is moved into the closure, so the check owns its text and can run later, when the script
// is played, after the caller's temporaries are gone.
auto focusIs(std::string id) {
    return [id = std::move(id)](Window& w) { EXPECT_EQ(w.focus(), id); };
}
// Compares the text as the control shows it, padding included: an emptied rate reads "  0.00" with
// two leading blanks, not "0.00". The id is printed on a mismatch, because one script often checks
// several controls.
auto textIs(std::string id, std::string text) {
    return [id = std::move(id), text = std::move(text)](Window& w) { EXPECT_EQ(w.text(id), text) << id; };
}

}  // namespace

// Adding and changing meet a duplicate in different ways. An insert gives one message and returns
// to the code field; a change gives the refusal and then a question, whose answer decides whether
// the form stays open or closes without saving.
TEST_F(CodeTablesTest, ADuplicateCodeIsRefusedAndTheFormStaysOpen) {
    Direct("Location").add({{"LOC:Code", "L1"}, {"LOC:Desctription", "Head office"}});
    Direct("AcqMtd").add({{"ACQ:CODE", "PU"}, {"ACQ:DESC", "Purchase"}});

    Script loc;
    // The steps depend on their order. The second half changes the record that the first half
    // saved as L2, so the highlight is checked before the Change button is pressed. The refused
    // change is tried twice, once for each answer: after Cancel the typed L1 is still in the
    // field, and the next OK meets the same two messages.
    loc.window("Browse Location")
        // Adding L1 again: refused, the entries stay; another code saves.
        .press("?INSERT:3")
        .window("Update Location")
        .type("?LOC:CODE", "L1")
        .type("?LOC:DESCTRIPTION", "Store")
        .press("?OK")
        .message("Duplicate Key Error", "Adding this record creates a duplicate entry for the key: LOC:CodeKey",
                 Button::Ok)
        .check(focusIs("?LOC:CODE"))
        .check(textIs("?LOC:DESCTRIPTION", "Store"))
        .type("?LOC:CODE", "L2")
        .press("?OK")
        .closed()
        .check([](Window& w) { EXPECT_EQ(highlighted(w), "L2"); })
        // Changing L2's code to L1: not updated; Cancel returns to the form,
        // No leaves the record as it was.
        .press("?CHANGE:3")
        .window("Update Location")
        .type("?LOC:CODE", "L1")
        .press("?OK")
        .message("Record was not updated",
                 "An error (Creates Duplicate Key) was experienced when making changes to the Location file.",
                 Button::Ok)
        .message("Record Update Error",
                 "An error was experienced changing this record. Do you want to try to save again?", Button::Cancel)
        .check(focusIs("?LOC:CODE"))
        .check(textIs("?LOC:CODE", "L1"))
        .press("?OK")
        .message("Record was not updated",
                 "An error (Creates Duplicate Key) was experienced when making changes to the Location file.",
                 Button::Ok)
        .message("Record Update Error",
                 "An error was experienced changing this record. Do you want to try to save again?", Button::No)
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(loc, ViewLocation);
    // L2 keeps its own code, so neither refused change reached the table, and the seeded L1 still
    // has its first description.
    EXPECT_EQ(Direct("Location").rows({"LOC:Code", "LOC:Desctription"}), (Lines{"L1|Head office", "L2|Store"}));

    // The key ignores letter case.
    Script acq;
    // The typed "pu" collides with the stored "PU". Leaving the form afterwards still asks about
    // saving, since the typed code counts as a change; No drops it.
    acq.window("Browse Acquisition")
        .press("?INSERT:3")
        .window("Update Acquisition")
        .type("?ACQ:CODE", "pu")
        .press("?OK")
        .message("Duplicate Key Error", "Adding this record creates a duplicate entry for the key: ACQ:CodeKey",
                 Button::Ok)
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::No)
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(acq, ViewAcquisition);
    EXPECT_EQ(Direct("AcqMtd").column("ACQ:CODE"), Lines{"PU"});
}

// One table of cases drives two forms. Each limit is tried on the boundary and just past it:
// 100.00 is stored as typed, while 100.01 and negative figures give a message and end as 0.00.
TEST_F(CodeTablesTest, RatesAboveOneHundredOrBelowZeroAreRefused) {
    // The texts are compared exactly, so the double blank and the trailing blank of the category
    // message belong to the expectation, as does "more that" in the other two.
    const std::string catMsg = "Invalid selection.  Depreciation Rate cannot be more than 100.00% ";
    const std::string initMsg = "Initial Allowance Rate cannot be more that 100.00%";
    const std::string aaMsg = "Annual Allowance Rate cannot be more that 100.00%";
    // A case names the browse to run, the two window titles, the rate entry and the text typed
    // there, then what is expected on the screen and in the table. A new case needs only a new
    // row, as long as it fits the fixed steps of the loop below.
    struct Case {
        const char* name;
        void (*browse)();
        const char* browseTitle;
        const char* formTitle;
        const char* entry;
        const char* typed;
        std::string message;  // "" = none
        // The category cases leave this false, which means that the focus is not checked for them,
        // not that it is expected elsewhere.
        bool focusBack;       // the entry has the focus again after the message
        // Extra steps between the rate and OK. The tax category cases choose a method here,
        // because without one the form answers OK with a "Value Error" message and the script
        // would stop matching.
        std::function<void(Script&)> more;
        const char* table;
        const char* field;
        std::string stored;
    } cases[] = {
        {"category 100.00", ViewCategory, "Browse Asset Category", "Update Category", "?CAT:DEPRATE", "100.00", "",
         false, {}, "Category", "CAT:DepRate", "100.00"},
        {"category 100.01", ViewCategory, "Browse Asset Category", "Update Category", "?CAT:DEPRATE", "100.01", catMsg,
         false, {}, "Category", "CAT:DepRate", "0.00"},
        {"initial 100.00", ViewTaxCategory, "Browse Tax Category", "Update Tax Category", "?TAX:INITRATE", "100.00",
         "", false, [](Script& s) { s.choose("?TAX:CAMTD", 1); }, "TaxCat", "TAX:InitRate", "100.00"},
        {"initial 100.01", ViewTaxCategory, "Browse Tax Category", "Update Tax Category", "?TAX:INITRATE", "100.01",
         initMsg, true, [](Script& s) { s.choose("?TAX:CAMTD", 1); }, "TaxCat", "TAX:InitRate", "0.00"},
        {"annual 100.01", ViewTaxCategory, "Browse Tax Category", "Update Tax Category", "?TAX:AARATE", "100.01",
         aaMsg, true, [](Script& s) { s.choose("?TAX:CAMTD", 1); }, "TaxCat", "TAX:AARate", "0.00"},
        {"annual 100.00", ViewTaxCategory, "Browse Tax Category", "Update Tax Category", "?TAX:AARATE", "100.00", "",
         false, [](Script& s) { s.choose("?TAX:CAMTD", 1); }, "TaxCat", "TAX:AARate", "100.00"},
        {"category -10", ViewCategory, "Browse Asset Category", "Update Category", "?CAT:DEPRATE", "-10",
         "Invalid selection.  Depreciation Rate cannot be less than 0.00% ", false, {}, "Category", "CAT:DepRate",
         "0.00"},
        {"initial -10", ViewTaxCategory, "Browse Tax Category", "Update Tax Category", "?TAX:INITRATE", "-10",
         "Initial Allowance Rate cannot be less than 0.00%", true, [](Script& s) { s.choose("?TAX:CAMTD", 1); },
         "TaxCat", "TAX:InitRate", "0.00"},
        {"annual -0.01", ViewTaxCategory, "Browse Tax Category", "Update Tax Category", "?TAX:AARATE", "-0.01",
         "Annual Allowance Rate cannot be less than 0.00%", true, [](Script& s) { s.choose("?TAX:CAMTD", 1); },
         "TaxCat", "TAX:AARate", "0.00"},
    };
    // Each case starts from an empty table and clears it again at the end, so the cases may run in
    // any order and may all use the code R1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        // "Update " is seven characters long, so index 7 is the first letter after it: 'C' in
        // "Update Category", 'T' in "Update Tax Category". That letter picks the code field, so a
        // case for a third form needs a different test here.
        s.window(c.browseTitle).press("?INSERT:3").window(c.formTitle).type(c.formTitle[7] == 'C' ? "?CAT:CODE" : "?TAX:CODE", "R1");
        s.type(c.entry, c.typed);
        if (!c.message.empty()) {
            // The refusal has an empty title, and the entry is already reset to zero once the
            // message is answered, before OK is pressed.
            s.message("", c.message, Button::Ok).check(textIs(c.entry, "  0.00"));
            if (c.focusBack) s.check(focusIs(c.entry));
        } else {
            // The accepted cases all type 100.00, so the expected text is fixed. An accepted case
            // with another figure would have to bring its own text.
            s.check(textIs(c.entry, "100.00"));
        }
        // The category cases hold an empty function, and calling an empty std::function throws,
        // hence the test first.
        if (c.more) c.more(s);
        s.press("?OK").closed().press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, c.browse);
        Direct t(c.table);
        // A refused rate does not stop the record from being saved: it is stored with 0.00 in
        // place of the typed figure. The comparison with a single line also proves that exactly
        // one record was added.
        EXPECT_EQ(t.column(c.field), Lines{c.stored});
        // Walks the table in physical order and erases each record. A record left behind would
        // make the next case on the same table fail with a duplicate R1.
        EXPECT_TRUE(t.t.setPhysical().ok());
        while (t.t.next()) ASSERT_TRUE(t.t.erase().ok());
    }
}

// The records are written straight to the tables, past the forms, which is how a rate above the
// limit gets there. Neither script types a rate, so the messages can come only from the check made
// on saving.
TEST_F(CodeTablesTest, AStoredRateAboveOneHundredIsCheckedAgainWhenSaving) {
    // The budget figure is there to show that resetting the rate leaves the other fields alone:
    // 1234.50 must come back unchanged.
    Direct("Category").add({{"CAT:Code", "C1"}, {"CAT:DepRate", "150.00"}, {"CAT:BUDGETBF", "1234.50"}});
    // Only the annual rate is out of range. The initial rate of 40.00 must survive the correction
    // of the other one.
    Direct("TaxCat").add({{"TAX:Code", "X1"}, {"TAX:CAMTD", "R1"}, {"TAX:InitRate", "40.00"}, {"TAX:AARate", "250.00"}});

    // The category form tells and saves the rate as 0.00 at once.
    Script cat;
    // One OK is enough here: the message is answered and the form closes, with the new description
    // and the zeroed rate saved together.
    cat.window("Browse Asset Category")
        .press("?CHANGE:3")
        .window("Update Category")
        .type("?CAT:DESCRIPTION", "Plant")
        .press("?OK")
        .message("", "Invalid selection.  Depreciation Rate cannot be more than 100.00% ", Button::Ok)
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(cat, ViewCategory);
    EXPECT_EQ(Direct("Category").rows({"CAT:Code", "CAT:Description", "CAT:DepRate", "CAT:BUDGETBF"}),
              Lines{"C1|Plant|0.00|1234.50"});

    // The tax form stops the first Save; the second stores 0.00.
    Script tax;
    // Nothing is typed, yet the first OK finds the stored 250.00, zeroes it and puts the focus on
    // it. The form is still open at that point, so a second OK is needed.
    tax.window("Browse Tax Category")
        .press("?CHANGE:3")
        .window("Update Tax Category")
        .press("?OK")
        .message("", "Annual Allowance Rate cannot be more that 100.00%", Button::Ok)
        .check(focusIs("?TAX:AARATE"))
        .check(textIs("?TAX:AARATE", "  0.00"))
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(tax, ViewTaxCategory);
    EXPECT_EQ(Direct("TaxCat").rows({"TAX:Code", "TAX:InitRate", "TAX:AARate"}), Lines{"X1|40.00|0.00"});
}

// A new tax category has no method chosen, so the first OK is refused with the list of allowed
// values. The fourth choice, 'Reducing - Net', is stored as R2, and the browse shows that code and
// not the words.
TEST_F(CodeTablesTest, ATaxCategoryNeedsItsMethodAndTheListShowsItsCode) {
    Script s;
    // In the expected row the second column is blank because nothing was typed for it, and the two
    // untouched rates appear as padded zeros.
    s.window("Browse Tax Category")
        .press("?INSERT:3")
        .window("Update Tax Category")
        .type("?TAX:CODE", "T")
        .press("?OK")
        .message("Value Error",
                 "The value of Capital Allowance Method must be in the list : 'Straight Line - Normal','Straight Line "
                 "- Net','Reducing - Normal','Reducing - Net'.",
                 Button::Ok)
        .choose("?TAX:CAMTD", 4)
        .press("?OK")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w), Lines{"T||R2|  0.00|  0.00"}); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewTaxCategory);
    EXPECT_EQ(Direct("TaxCat").column("TAX:CAMTD"), Lines{"R2"});
}

// The main program's form enforces neither of its tips: a second and a
// third currency are stored as home without a message, and the home
// currency with a rate of 2.
TEST_F(CodeTablesTest, TheMainProgramStoresAnyNumberOfHomeCurrenciesAndAnyRate) {
    // GBP starts as the only home currency, and USD is an ordinary one that the script turns into
    // a second home currency next to the new EUR.
    Direct("Forex").add({{"FRX:CODE", "GBP"}, {"FRX:DESC", "Sterling"}, {"FRX:RATE", "1"}, {"FRX:HOME", "Y"}});
    Direct("Forex").add({{"FRX:CODE", "USD"}, {"FRX:DESC", "Dollar"}, {"FRX:RATE", "1.25"}, {"FRX:HOME", "N"}});
    frame::globals().GLO_HOMECURRENCY = "GBP";
    Script s;
    // The rows are picked by their place in the list, which is sorted by code, so adding EUR moves
    // GBP to 2 and USD to 3. The code is checked after each form opens, to be sure that the right
    // record is being changed.
    s.window("Browse Foreign Currencies")
        .press("?INSERT:3")
        .window("Update Foreign Currencies")
        .check([](Window& w) { EXPECT_FALSE(w.control("?FRX:HOME").on) << "a new currency is not home"; })
        .type("?FRX:CODE", "EUR")
        .type("?FRX:DESC", "Euro")
        .type("?FRX:RATE", "1.16")
        .press("?FRX:HOME")
        .press("?OK")
        .closed()
        // USD (the list: EUR, GBP, USD) made home as well.
        .choose("?BROWSE:1", 3)
        .press("?CHANGE:3")
        .window("Update Foreign Currencies")
        .check(textIs("?FRX:CODE", "USD"))
        .check([](Window& w) { EXPECT_TRUE(w.enabledNow("?FRX:HOME")); })
        .press("?FRX:HOME")
        .press("?OK")
        .closed()
        // The home currency at a rate of 2.
        .choose("?BROWSE:1", 2)
        .press("?CHANGE:3")
        .window("Update Foreign Currencies")
        .check(textIs("?FRX:CODE", "GBP"))
        .type("?FRX:RATE", "2")
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewForex);
    // The rows come back in the order they were added, so EUR is last here although it is first in
    // the browse. Rates carry ten decimals: the typed 2 reads 2.0000000000.
    EXPECT_EQ(Direct("Forex").rows({"FRX:CODE", "FRX:RATE", "FRX:HOME"}),
              (Lines{"GBP|2.0000000000|Y", "USD|1.2500000000|Y", "EUR|1.1600000000|Y"}));
}

// The main program's currency form asks to save a changed record as Exit
// leaves it; Yes stores it.
TEST_F(CodeTablesTest, TheMainProgramsCurrencyFormAsksToSaveAsExitLeavesIt) {
    // No OK is pressed in this script. The record gets into the table only through the Yes given
    // to the question that the Cancel button raises.
    Script s;
    s.window("Browse Foreign Currencies")
        .press("?INSERT:3")
        .window("Update Foreign Currencies")
        .type("?FRX:CODE", "EUR")
        .type("?FRX:RATE", "1.16")
        .press("?CANCEL")
        .message("Save Record", "Do you want to save the changes to this record?", Button::Yes)
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewForex);
    // A single line shows that answering Yes stored the record once, with both typed fields.
    EXPECT_EQ(Direct("Forex").rows({"FRX:CODE", "FRX:RATE"}), (Lines{"EUR|1.1600000000"}));
}

// The rate is the value of 1.00 of the currency in the home currency: the
// rate row reads "1.00 =", the rate, the home code with "Home currency"
// under it, in the main program and in corvelle, each with its own texts
// and the browse with its own help topic.
TEST_F(CodeTablesTest, TheCurrencyFormsRateRowReadsAsTheRateIsUsed) {
    // Set before the window opens, because the form shows this global beside the rate, and the
    // check below expects it there.
    frame::globals().GLO_HOMECURRENCY = "GBP";
    // The texts that differ between the two programs. What both share, such as the rate prompt and
    // "Home currency", is written out in the check itself.
    struct Case {
        dict::Program program;
        const char *code, *description, *rateTip, *home, *homeTip, *browseHelp;
    } cases[] = {
        {dict::Program::Tarnwick, "&Code", "&Description", "Rate for home currency must always \nbe 1.0000000000",
         "Home Currency", "Only 1 currency can be designated as home currency", "~BrowseForeignCurrencies"},
        {dict::Program::Corvelle, "&Code :", "&Description :", "Range 0 to 999,999.9999999999", "Home Currency :",
         "", "~BrowseCategory"},
    };
    for (const Case& c : cases) {
        // The program is a global setting and is switched before the browse opens, so that both
        // the browse and its form are built for it.
        dict::setProgram(c.program);
        Script s;
        // The checks capture the case by reference. That holds because the script is played by
        // EXPECT_SCRIPT_OK within the same turn of the loop, while the case is still there.
        s.window("Browse Foreign Currencies")
            .check([&](Window& w) { EXPECT_EQ(w.def().help, c.browseHelp); })
            .press("?INSERT:3")
            .window("Update Foreign Currencies")
            .check([&](Window& w) {
                EXPECT_EQ(w.control("?PROMPT:FRX:CODE").text, c.code);
                EXPECT_EQ(w.control("?PROMPT:FRX:DESC").text, c.description);
                EXPECT_EQ(w.control("?PROMPT:FRX:RATE").text, "&Rate 1.00 =   ");
                EXPECT_EQ(w.control("?FRX:RATE").tip, c.rateTip);
                EXPECT_EQ(w.control("?FRX:HOME").text, c.home);
                EXPECT_EQ(w.control("?FRX:HOME").tip, c.homeTip);
                EXPECT_EQ(w.text("?GLO:HOMECURRENCY"), "GBP");
                // The layout is tested by comparing rectangles with each other, not with fixed
                // coordinates, so the row may move as a whole without breaking the test.
                const Rect prompt = w.control("?PROMPT:FRX:RATE").at, rate = w.control("?FRX:RATE").at,
                           code = w.control("?GLO:HOMECURRENCY").at, under = w.control("?RATE:HOME").at;
                EXPECT_EQ(w.control("?RATE:HOME").text, "Home currency");
                // The prompt may touch the rate but not run into it: a prompt ending at 80 passes
                // with a rate starting at 80, since 80 < 81, and fails with one starting at 79.
                EXPECT_LT(prompt.x + prompt.w, rate.x + 1) << "the prompt, then the rate";
                EXPECT_GE(code.x, rate.x + rate.w) << "the home code after the rate";
                EXPECT_EQ(code.y, rate.y) << "on the rate's row";
                EXPECT_EQ(under.x, code.x) << "\"Home currency\" under the code";
                // y grows downwards, so the greater value is the lower line.
                EXPECT_GT(under.y, code.y);
            })
            .press("?CANCEL")
            .closed()
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, ViewForex);
    }
    // Put back so that tests run later in the same process do not find the other program selected.
    dict::setProgram(dict::Program::Tarnwick);
}

// Covers a lookup field from both sides. A code that exists is accepted in place and shows its
// description; one that does not opens the browse, where the user may pick a record or close
// without one.
TEST_F(CodeTablesTest, TheCategoryFormLooksUpItsTypeAndAccounts) {
    Direct("Type").add({{"TYP:Code", "T1"}, {"TYP:Description", "Computers"}});
    Direct("Type").add({{"TYP:Code", "T2"}, {"TYP:Description", "Vehicles"}});
    Direct("Chart").add({{"CHA:AcctCode", "1000"}, {"CHA:Description", "Bank"}, {"CHA:Type", "B"}});
    Direct("Chart").add({{"CHA:AcctCode", "2000"}, {"CHA:Description", "Depreciation"}, {"CHA:Type", "P"}});
    Script s;
    // The type field goes through three states in turn: "t2" is found although the stored code is
    // T2, "T9" is kept even though the lookup was closed without a pick, and the button then
    // replaces it with T1. Both accounts are treated alike, but only "2" has no exact match and
    // opens the chart.
    s.window("Browse Asset Category")
        .press("?INSERT:3")
        .window("Update Category")
        .type("?CAT:CODE", "C1")
        .type("?CAT:DESCRIPTION", "Laptops")
        // A type that exists: its description, no lookup.
        .type("?CAT:TYPE", "t2")
        .check(textIs("?TYP:DESCRIPTION", "Vehicles"))
        // A type that does not: the lookup, cancelled; the code stays.
        .type("?CAT:TYPE", "T9")
        .window("Browse Asset Type")
        .check([](Window& w) {
            // The Select button shows that the browse was opened to pick a record for the form.
            EXPECT_TRUE(w.visibleNow("?SELECT:2"));
            // No code lies beyond T9, so the list stands on its last record. With "2" in the
            // account field a later code does exist, and the chart stands on 2000.
            EXPECT_EQ(highlighted(w), "T2") << "the last code before T9";
        })
        .press("?CLOSE")
        .closed()
        .check(focusIs("?CAT:TYPE"))
        .check(textIs("?CAT:TYPE", "T9"))
        .check(textIs("?TYP:DESCRIPTION", ""))
        // The lookup button, with a pick.
        .press("?CALLLOOKUP")
        .window("Browse Asset Type")
        .choose("?BROWSE:1", 1)
        .press("?SELECT:2")
        .closed()
        .check(textIs("?CAT:TYPE", "T1"))
        .check(textIs("?TYP:DESCRIPTION", "Computers"))
        // An account the chart lacks opens the chart; the pick fills the field.
        .type("?CAT:ACCTDEPN", "2")
        .window("Browse Chart of Accounts")
        .check([](Window& w) { EXPECT_EQ(highlighted(w), "2000"); })
        .key(key::Enter)
        .closed()
        .check(textIs("?CAT:ACCTDEPN", "2000"))
        .type("?CAT:ACCTRCPT", "1000")  // one it has: no lookup
        .type("?CAT:DEPRATE", "25")
        .choose("?CAT:DEPNMTD", 2)
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewCategory);
    // The second depreciation method is stored as R. The cost account was never typed and stays
    // blank, and the untouched budget figure is 0.00.
    EXPECT_EQ(Direct("Category").rows({"CAT:Code", "CAT:Type", "CAT:DepRate", "CAT:DepnMtd", "CAT:AcctRcpt",
                                       "CAT:AcctDepn", "CAT:AcctCost", "CAT:BUDGETBF"}),
              Lines{"C1|T1|25.00|R|1000|2000||0.00"});
}

// Telephone numbers are stored as bare digits and shown through the company's picture, so the same
// number appears here in two shapes: 0123456789 in the table and 012-345-6789 on the screen.
TEST_F(CodeTablesTest, TheVendorFormTakesTheAbbreviationFromTheNameAndTheCompanysTelephonePicture) {
    // The fax number is shorter than the picture on purpose: 12 is filled up with zeros on the
    // left and shows as 000-000-0012. XX has nothing to do with the name, so a replaced
    // abbreviation is easy to tell from the stored one.
    Direct("Vendor").add({{"VEN:VendNo", "V1"}, {"VEN:Name", "Northwind Supplies"}, {"VEN:ABBREV", "XX"},
                          {"VEN:Tel", "0123456789"}, {"VEN:Fax", "12"}});
    Direct("Vendor").add({{"VEN:VendNo", "V2"}, {"VEN:Name", "Acme"}, {"VEN:ABBREV", "ACME"}});
    Script s;
    // The two refused numbers fail for different reasons. "0161 496 0101" has 4 + 3 + 4 = 11
    // digits, one too many, while its blanks are allowed; "617.555.0101" has the right 10 digits,
    // but its dots do not fit.
    s.window("Browse Vendor")
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w)[0], "V1|Northwind Supplies|012-345-6789|000-000-0012|||");
        })
        // The name tab's entry locator: a typed character starts it, and
        // what is typed next goes on after it.
        .choose("?CURRENTTAB", 2)
        .check([](Window& w) { EXPECT_EQ(highlighted(w), "V1"); })
        .key(key::letter('a'))
        .check(focusIs("?VEN:ABBREV"))
        .keys("b")
        .check([](Window& w) {
            // The locator has now received "ab". No abbreviation starts with that, so the list
            // stands on the next one after it, ACME of V2.
            EXPECT_EQ(highlighted(w), "V2");
            // After the search the focus goes back from the locator to the list.
            EXPECT_EQ(w.focus(), "?BROWSE:1");
        })
        .choose("?CURRENTTAB", 1)
        .choose("?BROWSE:1", 1)
        .press("?CHANGE:3")
        .window("Update Vendor")
        .check([](Window& w) {
            // Each # stands for one digit, ten in all, which is the limit named in the first
            // refusal below.
            EXPECT_EQ(w.control("?VEN:TEL").picture, "@P###-###-####P");
            EXPECT_EQ(w.text("?VEN:TEL"), "012-345-6789");
            // Opening the form leaves the stored abbreviation alone. It is replaced only when the
            // field takes the focus, with the first five letters of the name, so NWS has to be
            // typed after that.
            EXPECT_EQ(w.text("?VEN:ABBREV"), "XX");
        })
        .focus("?VEN:ABBREV")
        .check(textIs("?VEN:ABBREV", "North"))
        .type("?VEN:ABBREV", "NWS")
        // More digits than the company's format holds, or a character it
        // has no place for, is refused with what fits.
        .type("?VEN:TEL", "0161 496 0101")
        .message("Entry Error", "Tel No: The number \"0161 496 0101\" has too many digits: at most 10 digits fit",
                 Button::Ok)
        .check(focusIs("?VEN:TEL"))
        .type("?VEN:TEL", "617.555.0101")
        .message("Entry Error",
                 "Tel No: The number \"617.555.0101\" holds a character that does not fit: only digits, blanks and "
                 "\"-\" fit",
                 Button::Ok)
        .type("?VEN:TEL", "617-555-0101")
        .type("?VEN:HDPHONE", "987-654-3210")
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewVendor);
    // The dashes typed into both numbers are gone in the table, and V2, which was only
    // highlighted, is unchanged.
    EXPECT_EQ(Direct("Vendor").rows({"VEN:VendNo", "VEN:ABBREV", "VEN:Tel", "VEN:HdPhone"}),
              (Lines{"V1|NWS|6175550101|9876543210", "V2|ACME||"}));
}

// The third choice of the list puts P into the field. The field also takes a letter typed by hand:
// X is saved without a message.
TEST_F(CodeTablesTest, TheChartTypeIsChosenOrTyped) {
    Script s;
    s.window("Browse Chart of Accounts")
        .press("?INSERT:3")
        .window("Update Chart of Accounts")
        .type("?CHA:ACCTCODE", "4000")
        .choose("?CHA:TYPE", 3)
        .check(textIs("?CHA:TYPE", "P"))
        .press("?OK")
        .closed()
        .check([](Window& w) { EXPECT_EQ(rowsOf(w), Lines{"4000||P"}); })
        .press("?INSERT:3")
        .window("Update Chart of Accounts")
        .type("?CHA:ACCTCODE", "5000")
        .type("?CHA:TYPE", "X")
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewChart);
    EXPECT_EQ(Direct("Chart").rows({"CHA:AcctCode", "CHA:Type"}), (Lines{"4000|P", "5000|X"}));
}

// Recall works on one field at a time: it fills the field that has the focus with the value from
// the record saved last. The test recalls both fields, and the duplicate message on OK confirms
// that the recalled code is the one already stored.
TEST_F(CodeTablesTest, TheRecallKeyBringsBackTheLastSavedFields) {
    struct Case {
        void (*browse)();
        const char* browseTitle;
        const char* formTitle;
        const char* code;
        const char* desc;
        // The two forms are tried with different keys, Ctrl and apostrophe for the location and
        // the right mouse button for the branch.
        KeyCode recall;
    } cases[] = {{ViewLocation, "Browse Location", "Update Location", "?LOC:CODE", "?LOC:DESCTRIPTION",
                  key::CtrlApostrophe},
                 {ViewBranch, "Browse Branch", "Update Branch", "?BRA:CODE", "?BRA:DESC", key::MouseRight}};
    // Both forms can save the code L1, because each has its own table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formTitle);
        Script s;
        // The first insert saves the values to be recalled; the second opens a new form and types
        // nothing. The key name in the expected message is chosen by c.code[1], the letter after
        // the question mark: 'L' for "?LOC:CODE", 'B' for "?BRA:CODE".
        s.window(c.browseTitle)
            .press("?INSERT:3")
            .window(c.formTitle)
            .type(c.code, "L1")
            .type(c.desc, "Head office")
            .press("?OK")
            .closed()
            .press("?INSERT:3")
            .window(c.formTitle)
            .focus(c.desc)
            .key(c.recall)
            .check(textIs(c.desc, "Head office"))
            .focus(c.code)
            .key(c.recall)
            .check(textIs(c.code, "L1"))
            .press("?OK")
            .message("Duplicate Key Error",
                     std::string("Adding this record creates a duplicate entry for the key: ") +
                         (c.code[1] == 'L' ? "LOC:CodeKey" : "BRA:CodeKey"),
                     Button::Ok)
            .key(key::Esc)
            .message("Save Record", "Do you want to save the changes to this record?", Button::No)
            .closed()
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, c.browse);
    }
}
