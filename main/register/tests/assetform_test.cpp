// The asset form's data logic: the settings a category and a tax category
// bring, the code lookups, the defaults of the fields reached, the
// exchange-rate lookup and its failure message, the rate limits, the
// descriptions beside the codes and the added-value totals.
#include "qm/reg/assetform.h"

#include <functional>

#include "qm/reg/messages.h"
#include "qm/test/tablelock.h"
#include "regtest.h"

using namespace qm;
using namespace qm::reg;
using namespace qm::reg::test;

namespace {

// Gives each test a category, a tax category and an asset whose settings all differ, so that a
// copied value and an untouched one can be told apart: the depreciation rate is 10 on the asset
// and 20 in the category, the allowance rates are 5 and 7 against 40 and 25.
class AssetFormTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The type XX differs from the TY the asset holds, so copying it by mistake would show.
        // The C- prefix does the same for the five account codes.
        addRecord("Category", {{"CAT:Code", "FURN"},
                               {"CAT:Description", "Furniture"},
                               {"CAT:DepnMtd", "R"},
                               {"CAT:Type", "XX"},
                               {"CAT:DepRate", "20.00"},
                               {"CAT:AcctRcpt", "C-RCPT"},
                               {"CAT:AcctDepn", "C-DEPN"},
                               {"CAT:AcctADep", "C-ADEP"},
                               {"CAT:AcctCost", "C-COST"},
                               {"CAT:AcctPnl", "C-PNL"}});
        addRecord("TaxCat", {{"TAX:Code", "P1"},
                             {"TAX:Desc", "Plant"},
                             {"TAX:CAMTD", "R2"},
                             {"TAX:InitRate", "40.00"},
                             {"TAX:AARate", "25.00"}});
        fillAsset(buffer(), {.no = "F1", .depRate = "10", .caMtd = "S1", .initRate = "5", .caRate = "7"});
    }
    // Reads the shared asset buffer, not a record passed in. The tests' local `a` refers to that
    // same buffer, so changes made through it are seen here.
    static std::string text(const char* f) { return std::string(buffer().text(buffer().field(f))); }
    // Joins the five account codes in a fixed order so that one comparison covers them all. Five
    // blank codes give four commas and nothing else.
    static std::string accounts() {
        return text("ASS:AcctRcpt") + "," + text("ASS:ACCTDEPN") + "," + text("ASS:AcctAdep") + "," +
               text("ASS:AcctCost") + "," + text("ASS:AcctPnl");
    }
    // The result of codeField() is dereferenced unchecked, so assetField has to be a field that
    // has a code lookup.
    static const CodeField& code(db::FieldId<dict::fields::AssetTable> assetField) { return *codeField(assetField); }
};

// Follows one category code through the ways an entry can end: found, not found, chosen in the
// lookup, cancelled and blank. The steps build on each other, because each starts from the asset
// the previous one left.
TEST_F(AssetFormTest, ACategoryBringsItsRateMethodAndAccounts) {
    db::Record& a = buffer();
    a["ASS:Category"] = "FURN";
    EXPECT_EQ(acceptCode(code(dict::fields::ASS::Category), a), CodeCheck::Found);
    EXPECT_EQ(field(a, "ASS:DepRate"), dec("20"));
    EXPECT_EQ(text("ASS:DepMtd"), "R");
    EXPECT_EQ(accounts(), "C-RCPT,C-DEPN,C-ADEP,C-COST,C-PNL");
    EXPECT_EQ(text("ASS:Type"), "TY");  // the category's type is not copied
    // The record found stays in the Category table's buffer, which is where the description beside
    // the code is read from.
    EXPECT_EQ(fw::Access("Category").rec().text(fw::Access("Category").rec().field("CAT:Description")), "Furniture");

    // A code without a record leaves the asset alone: the lookup is due.
    fillAsset(a, {.no = "F1", .depRate = "10"});
    a["ASS:Category"] = "NONE";
    // NotFound tells the form to open the lookup. Until that ends, the asset keeps its own rate of
    // 10 and the accounts fillAsset() gave it.
    EXPECT_EQ(acceptCode(code(dict::fields::ASS::Category), a), CodeCheck::NotFound);
    EXPECT_EQ(field(a, "ASS:DepRate"), dec("10"));
    EXPECT_EQ(accounts(), "BANK,DEPEXP,ACCUMDEPN,COST,PNL");

    // The lookup completes with the browse's choice in the category buffer.
    fw::FileManager& cat = fw::Access("Category");
    // Stands in for the browse: fetching FURN by its key puts the chosen record in the Category
    // buffer. The asset still holds NONE, so the FURN expected below can only have come from that
    // buffer.
    cat["CAT:Code"] = "FURN";
    ASSERT_TRUE(cat.TryFetch("CAT:CodeKey"));
    lookupCompleted(code(dict::fields::ASS::Category), a);
    EXPECT_EQ(text("ASS:Category"), "FURN");
    EXPECT_EQ(field(a, "ASS:DepRate"), dec("20"));
    EXPECT_EQ(text("ASS:DepMtd"), "R");

    // Cancelled from the lookup button: nothing changes.
    lookupCancelled(code(dict::fields::ASS::Category), a, false);
    // The last argument tells whether a code had been typed. With false the settings brought by
    // the earlier choice, rate 20 and the C- accounts, have to survive.
    EXPECT_EQ(field(a, "ASS:DepRate"), dec("20"));
    EXPECT_EQ(accounts(), "C-RCPT,C-DEPN,C-ADEP,C-COST,C-PNL");
    // Cancelled after a typed code: rate 0, method and accounts blank.
    lookupCancelled(code(dict::fields::ASS::Category), a, true);
    EXPECT_EQ(field(a, "ASS:DepRate"), Decimal());
    EXPECT_EQ(text("ASS:DepMtd"), "");
    EXPECT_EQ(accounts(), ",,,,");

    // A blank code is not looked up.
    a["ASS:Category"] = "";
    // Blank is a result of its own, distinct from NotFound, so an empty field does not lead to a
    // lookup.
    EXPECT_EQ(acceptCode(code(dict::fields::ASS::Category), a), CodeCheck::Blank);
}

// Takes the tax category through the same paths as the category, then checks that other code
// fields bring no settings and lose none.
TEST_F(AssetFormTest, ATaxCategoryBringsItsAllowanceRatesAndMethod) {
    db::Record& a = buffer();
    a["ASS:TaxCat"] = "P1";
    EXPECT_EQ(acceptCode(code(dict::fields::ASS::TaxCat), a), CodeCheck::Found);
    EXPECT_EQ(field(a, "ASS:InitRate"), dec("40"));
    EXPECT_EQ(field(a, "ASS:CARate"), dec("25"));
    EXPECT_EQ(text("ASS:CAMtd"), "R2");
    EXPECT_EQ(field(a, "ASS:DepRate"), dec("10"));  // depreciation settings untouched

    a["ASS:TaxCat"] = "P9";
    // A failed lookup alone changes nothing, so the method is still R2. It is the cancel after a
    // typed code that sets both rates to 0 and blanks the method.
    EXPECT_EQ(acceptCode(code(dict::fields::ASS::TaxCat), a), CodeCheck::NotFound);
    EXPECT_EQ(text("ASS:CAMtd"), "R2");
    lookupCancelled(code(dict::fields::ASS::TaxCat), a, true);
    EXPECT_EQ(field(a, "ASS:InitRate"), Decimal());
    EXPECT_EQ(field(a, "ASS:CARate"), Decimal());
    EXPECT_EQ(text("ASS:CAMtd"), "");

    // Other code tables bring only their code.
    addRecord("Type", {{"TYP:Code", "T2"}, {"TYP:Description", "Vehicles"}});
    a["ASS:Type"] = "T2";
    // The rates were set to 0 by the cancel above, so a 0 here shows that accepting a type does
    // not bring them back.
    EXPECT_EQ(acceptCode(code(dict::fields::ASS::Type), a), CodeCheck::Found);
    EXPECT_EQ(field(a, "ASS:InitRate"), Decimal());
    a["ASS:ACCTDEPN"] = "NOSUCH";
    EXPECT_EQ(acceptCode(code(dict::fields::ASS::ACCTDEPN), a), CodeCheck::NotFound);
    // An account code has no dependent settings to clear. Even when cancelled after typing, the
    // unknown code NOSUCH stays in the field as entered.
    lookupCancelled(code(dict::fields::ASS::ACCTDEPN), a, true);
    EXPECT_EQ(text("ASS:ACCTDEPN"), "NOSUCH");
}

TEST_F(AssetFormTest, TheExchangeRateComesFromTheCurrencyTable) {
    addRecord("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US dollar"}, {"FRX:RATE", "3.6725000000"}});
    db::Record& a = buffer();
    // A false result means nothing was refused. The rate in the buffer is still 0 here, which is
    // the condition for taking it from the currency table.
    EXPECT_FALSE(defaultExchangeRate(a, "USD"));
    EXPECT_EQ(field(a, "ASS:EXRATE"), dec("3.6725"));

    // A rate already there is kept, whatever the currency table holds.
    a["ASS:EXRATE"] = dec("1.5");
    // EUR has no record in the table, yet nothing is refused: a rate other than 0 settles the
    // matter without the currency having to exist.
    EXPECT_FALSE(defaultExchangeRate(a, "EUR"));
    EXPECT_EQ(field(a, "ASS:EXRATE"), dec("1.5"));

    // No record for the currency: refused with a message naming it (shown
    // by the form, not here), and the rate stays 0.
    a["ASS:EXRATE"] = Decimal();
    const Refused refused = defaultExchangeRate(a, "EUR");
    ASSERT_TRUE(refused);
    EXPECT_EQ(field(a, "ASS:EXRATE"), Decimal());
    EXPECT_EQ(refused->title, "");
    EXPECT_NE(refused->text.find("EUR"), std::string::npos);
    // A missing currency is not a file error, so the refusal carries its own text and no file
    // message. The empty `shown` confirms that the function returned the refusal instead of
    // displaying it.
    EXPECT_FALSE(refused->fileMessage);
    EXPECT_TRUE(shown.empty());
}

// Calls the single-field defaults one by one. Apart from the abbreviation, each fills its field
// only while that is blank or 0, so the test resets a field before it expects a new default.
TEST_F(AssetFormTest, FieldsReachedTakeTheirDefaults) {
    db::Record& a = buffer();
    a.clear();
    a["ASS:Description"] = "Office chair, black";
    a["ASS:ABBREV"] = "XYZ";
    defaultAbbrev(a);  // always replaced
    EXPECT_EQ(text("ASS:ABBREV"), "Offic");
    // In UTF-8 the è takes two bytes, so a cut after five bytes would give Crèm, one letter short.
    a["ASS:Description"] = "Crème brûlée dish";  // five characters, not five bytes
    defaultAbbrev(a);
    EXPECT_EQ(text("ASS:ABBREV"), "Crème");

    a["ASS:PurDate"] = ymd(2024, 3, 15);
    defaultDepStart(a);
    defaultCAStart(a);
    EXPECT_EQ(num(a, "ASS:DepStart"), ymd(2024, 3, 15));
    EXPECT_EQ(num(a, "ASS:CAStart"), ymd(2024, 3, 15));
    // The purchase date moves but the start date keeps 15 March, so a later change of the purchase
    // date does not carry over to a start already given.
    a["ASS:PurDate"] = ymd(2024, 4, 1);
    defaultDepStart(a);  // not blank: kept
    EXPECT_EQ(num(a, "ASS:DepStart"), ymd(2024, 3, 15));

    // 1000.00 x 3.6725 = 3672.50; tax and insured values follow when zero.
    a["ASS:PurPriceOC"] = dec("1000");
    a["ASS:EXRATE"] = dec("3.6725");
    a["ASS:InsValue"] = dec("5000");
    // The price has to come first, because the tax and insured values are taken from it. The
    // insured value of 5000 was typed and therefore stays.
    defaultPurPrice(a);
    defaultTaxValue(a);
    defaultInsValue(a);
    EXPECT_EQ(field(a, "ASS:PurPrice"), dec("3672.50"));
    EXPECT_EQ(field(a, "ASS:TaxValue"), dec("3672.50"));
    EXPECT_EQ(field(a, "ASS:InsValue"), dec("5000"));
    // 333.33 x 1.5 = 499.995 -> 500.00.
    a["ASS:PurPrice"] = Decimal();
    a["ASS:PurPriceOC"] = dec("333.33");
    a["ASS:EXRATE"] = dec("1.5");
    EXPECT_FALSE(defaultPurPrice(a));
    EXPECT_EQ(field(a, "ASS:PurPrice"), dec("500.00"));
    // 999,999,999,999.99 x 100 has 16 digits: refused, the price stays 0.
    a["ASS:PurPrice"] = Decimal();
    a["ASS:PurPriceOC"] = dec("999999999999.99");
    a["ASS:EXRATE"] = dec("100");
    // 999,999,999,999.99 x 100 is 99,999,999,999,999.00: 14 digits before the point and 2 after,
    // one more than the 15 the price takes.
    const Refused refused = defaultPurPrice(a);
    ASSERT_TRUE(refused);
    EXPECT_EQ(field(a, "ASS:PurPrice"), Decimal());
    EXPECT_EQ(refused->text,
              "PurPrice In OC x Exchange Rate is too large for the Purchase Price, so the Purchase Price cannot be "
              "filled in.  It is left at 0; check both figures.");
    // The largest price that fits is taken.
    a["ASS:EXRATE"] = dec("10");
    // The refusal left the price at 0, so the default applies again. At x 10 the product has 13 +
    // 2 = 15 digits and just fits.
    EXPECT_FALSE(defaultPurPrice(a));
    EXPECT_EQ(field(a, "ASS:PurPrice"), dec("9999999999999.90"));
    EXPECT_TRUE(shown.empty());
}

// Saving runs the single-field defaults together for an asset on which the clerk reached none of
// those fields. Each case lists the full set of values expected afterwards.
TEST_F(AssetFormTest, SavingGivesEveryDefaultWhoseConditionStillHolds) {
    addRecord("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US dollar"}, {"FRX:RATE", "1.5"}});
    addRecord("Period", {{"PER:MONTH", std::to_string(ymd(2024, 12, 31))}, {"PER:PERIOD", "12"}});
    // The asset as a clerk leaves it who typed the description, the dates,
    // the price in the original currency and the rate, and reached nothing.
    auto typed = [](db::Record& a) {
        // The cases share one buffer, so it is cleared first; otherwise the defaults given in one
        // case would count as typed values in the next.
        a.clear();
        a["ASS:Description"] = "Oak desk";
        a["ASS:PurDate"] = ymd(2024, 1, 1);
        a["ASS:PurPriceOC"] = dec("1000");
        a["ASS:DepRate"] = dec("20");
    };
    // In the first case the price is 1000 x 1.5 = 1500 and both values follow it. The expiry is
    // 1826 days after 1 January 2024, which is 31 December 2028, and the year end is period 12 of
    // 2024 moved back a year. In the second case the typed rate of 2 gives a price of 2000, which
    // the insured value follows while the typed tax value stays at 800.
    struct Case {
        const char* what;
        const char* currency;
        std::function<void(db::Record&)> before;  // what the clerk typed besides
        const char *abbrev, *rate, *price, *tax, *ins;
        int32_t depStart, caStart, expiry, yearEnd;
    } cases[] = {
        {"nothing reached", "USD", nullptr, "Oak d", "1.5", "1500.00", "1500.00", "1500.00", ymd(2024, 1, 1),
         ymd(2024, 1, 1), ymd(2028, 12, 31), ymd(2023, 12, 31)},
        {"typed values kept", "USD",
         [](db::Record& a) {
             a["ASS:ABBREV"] = "DESK";
             a["ASS:EXRATE"] = dec("2");
             a["ASS:TaxValue"] = dec("800");
             a["ASS:CAStart"] = ymd(2024, 7, 1);
             a["ASS:EXPDATE"] = ymd(2030, 6, 30);
         },
         "DESK", "2", "2000.00", "800.00", "2000.00", ymd(2024, 1, 1), ymd(2024, 7, 1), ymd(2030, 6, 30),
         ymd(2023, 12, 31)},
        // Without an original currency the rate cannot be entered nor taken:
        // the price stays what it was.
        {"no original currency", "", [](db::Record& a) { a["ASS:PurPrice"] = dec("700"); }, "Oak d", "0",
         "700.00", "700.00", "700.00", ymd(2024, 1, 1), ymd(2024, 1, 1), ymd(2028, 12, 31), ymd(2023, 12, 31)},
    };
    for (const Case& c : cases) {
        db::Record& a = buffer();
        typed(a);
        // The first case has a null `before`, and calling an empty std::function would throw.
        if (c.before) c.before(a);
        EXPECT_FALSE(applyDefaultsOnSave(a, c.currency)) << c.what;
        EXPECT_EQ(text("ASS:ABBREV"), c.abbrev) << c.what;
        EXPECT_EQ(field(a, "ASS:EXRATE"), dec(c.rate)) << c.what;
        EXPECT_EQ(field(a, "ASS:PurPrice"), dec(c.price)) << c.what;
        EXPECT_EQ(field(a, "ASS:TaxValue"), dec(c.tax)) << c.what;
        EXPECT_EQ(field(a, "ASS:InsValue"), dec(c.ins)) << c.what;
        EXPECT_EQ(num(a, "ASS:DepStart"), c.depStart) << c.what;
        EXPECT_EQ(num(a, "ASS:CAStart"), c.caStart) << c.what;
        EXPECT_EQ(num(a, "ASS:EXPDATE"), c.expiry) << c.what;
        EXPECT_EQ(num(a, "ASS:YearEnd"), c.yearEnd) << c.what;
    }
    EXPECT_TRUE(shown.empty());
}

// Shows the order in which saving gives the defaults by stopping it at different points. The tax
// value tells how far it got: it depends on the price and is given before the year end.
TEST_F(AssetFormTest, SavingStopsAtTheFirstDefaultThatCannotBeGivenAndNamesItsField) {
    addRecord("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US dollar"}, {"FRX:RATE", "1.5"}});
    addRecord("Period", {{"PER:MONTH", std::to_string(ymd(2024, 12, 31))}, {"PER:PERIOD", "12"}});
    // 9,999,999,999,999 x 1.5 needs 14 digits before the point, so the price is refused and the
    // tax value stays 0. With the period table locked the price of 1500.00 and the tax value are
    // already in place, and only the year end fails.
    struct Case {
        const char* what;
        const char* currency;
        const char* priceOC;
        bool periodLocked;
        const char* field;  // refused; "" : none
        const char* tax;    // the tax value after it: later defaults are not given
    } cases[] = {
        {"no currency record", "EUR", "1000", false, "ASS:EXRATE", "0.00"},
        {"price too large", "USD", "9999999999999", false, "ASS:PurPrice", "0.00"},
        {"period table unreadable", "USD", "1000", true, "ASS:YearEnd", "1500.00"},
        {"every default given", "USD", "1000", false, "", "1500.00"},
    };
    for (const Case& c : cases) {
        db::Record& a = buffer();
        a.clear();
        a["ASS:PurPriceOC"] = dec(c.priceOC);
        std::optional<RefusedDefault> refused;
        if (c.periodLocked) {
            fw::FileManager& per = fw::Access("Period");
            // The table is opened before it is locked, so the failure comes from reading it and
            // not from opening it.
            ASSERT_EQ(per.Open(), Level::Benign);
            {
                // The inner block releases the lock before the table is closed and before the next
                // case runs.
                qm::test::TableLock lock(dir.path() / "PERIOD.TPS");
                refused = applyDefaultsOnSave(a, c.currency);
            }
            per.Close();
        } else {
            refused = applyDefaultsOnSave(a, c.currency);
        }
        // Turns the refused field into its name through the record's definition, so that a
        // mismatch prints readable text. An empty string stands for no refusal.
        EXPECT_EQ(refused ? std::string(a.def().fields[size_t(a.field(refused->field))].name) : "", c.field)
            << c.what;
        EXPECT_EQ(field(a, "ASS:TaxValue"), dec(c.tax)) << c.what;
        if (refused) {
            // The form needs something to show, so a refusal has to bring either a file message or
            // a text.
            EXPECT_TRUE(refused->why.fileMessage || !refused->why.text.empty()) << c.what;
        }
    }
}

// Blanks one compulsory field at a time on an otherwise complete asset and expects that field's
// display name. The last case blanks none and expects a null result.
TEST_F(AssetFormTest, TheFirstBlankCompulsoryFieldIsNamed) {
    struct Case {
        const char* blanked;  // "" : every compulsory field filled
        const char* named;
    } cases[] = {{"ASS:AssetNo", "Asset No"},       {"ASS:ABBREV", "Abbreviation"},
                 {"ASS:Type", "Type"},              {"ASS:Category", "Category"},
                 {"ASS:AcqMtd", "Acquisition"},     {"ASS:PurDate", "Purchase Date"},
                 {"ASS:Quantity", "Quantity"},      {"", nullptr}};
    for (const Case& c : cases) {
        db::Record& a = buffer();
        // Refilling the asset for each case undoes the previous blanking; otherwise an earlier
        // blank field could be named instead of the one under test.
        fillAsset(a, {.no = "F1"});
        a["ASS:ABBREV"] = "Desk";
        a["ASS:AcqMtd"] = "P";
        a["ASS:PurDate"] = ymd(2024, 1, 1);
        a["ASS:Quantity"] = dec("1");
        if (*c.blanked) {
            const int f = a.field(c.blanked);
            // Text fields are blanked with an empty string and numeric ones with 0. For the
            // purchase date and the quantity, 0 therefore counts as not filled in.
            if (a.def().fields[size_t(f)].isText())
                a.setText(f, "");
            else
                a.setNum(f, 0);
        }
        const CompulsoryField* blank = firstBlankCompulsory(a);
        // Both sides map null to "(none)", because a std::string cannot be built from a null
        // pointer.
        EXPECT_EQ(blank ? std::string(blank->name) : "(none)", c.named ? c.named : "(none)") << c.blanked;
    }
    // The order is the form's: with the type and the quantity blank, the type is named.
    db::Record& a = buffer();
    // The loop's last case left the asset complete, so the type and the quantity are the only
    // blanks here.
    a["ASS:Type"] = "";
    a["ASS:Quantity"] = Decimal();
    ASSERT_NE(firstBlankCompulsory(a), nullptr);
    EXPECT_EQ(firstBlankCompulsory(a)->name, "Type");
}

// Checks the rounding to whole days, the rate of 0 and the last date allowed, all from the same
// start date.
TEST_F(AssetFormTest, TheExpiryDateFollowsTheRateAndIsBlankForRate0OrPastTheLastDate) {
    struct Case {
        const char* rate;
        int32_t days;  // after the start; -1: blank
    };
    // (100 / rate) x 365.25 days: 20 -> 1826.25 -> 1826; 30 -> 1217.5 ->
    // 1218; 100 -> 365.25 -> 365; 3 -> 12175; 0 -> no date. A date past
    // 31/12/2099, the last one a date field shows and takes, stays blank:
    // 1.32 -> 27670 (4 October 2099) is kept, 1.31 -> 27882 (4 May 2100)
    // and 0.01 (the year 12024) are not.
    const Case cases[] = {{"20", 1826}, {"30", 1218}, {"100", 365}, {"3", 12175}, {"0", -1},
                          {"1.32", 27670}, {"1.31", -1}, {"0.01", -1}};
    // The two cases around the last date depend on this start: 27670 days from here still fall in
    // 2099, while 27882 run into 2100.
    const int32_t start = ymd(2024, 1, 1);
    for (const auto& c : cases) {
        db::Record& a = buffer();
        // Clearing also blanks the expiry date. Without it the date from the previous case would
        // be kept and the new rate would have no effect.
        a.clear();
        a["ASS:DepStart"] = start;
        a["ASS:DepRate"] = dec(c.rate);
        defaultExpiryDate(a);
        EXPECT_EQ(num(a, "ASS:EXPDATE"), c.days < 0 ? 0 : start + c.days) << c.rate;
    }
    // A date already there is kept.
    buffer()["ASS:EXPDATE"] = ymd(2030, 6, 30);
    // The start date is still 1 January 2024 from the last case, so a rate of 20 would give 31
    // December 2028 if the date were worked out again.
    buffer()["ASS:DepRate"] = dec("20");
    defaultExpiryDate(buffer());
    EXPECT_EQ(num(buffer(), "ASS:EXPDATE"), ymd(2030, 6, 30));
    EXPECT_TRUE(shown.empty());
}

// Builds the period table up in steps, so that each default is worked out from what the table
// holds at that moment. The year end is set back to 0 whenever a new default is expected.
TEST_F(AssetFormTest, TheLastYearEndIsPeriod12AYearEarlier) {
    auto period = [](int32_t date, int n) {
        addRecord("Period", {{"PER:MONTH", std::to_string(date)}, {"PER:PERIOD", std::to_string(n)}});
    };
    db::Record& a = buffer();
    a.clear();
    defaultYearEnd(a);  // no period table entries: stays blank
    EXPECT_EQ(num(a, "ASS:YearEnd"), 0);

    // Periods 11 and 1 lie on either side of period 12. A default that took the first record or
    // the latest month would give a different date.
    period(monthEnd(2024, 11), 11);
    period(ymd(2024, 12, 31), 12);
    period(monthEnd(2025, 1), 1);
    defaultYearEnd(a);
    EXPECT_EQ(num(a, "ASS:YearEnd"), ymd(2023, 12, 31));

    // A year end already there is kept.
    a["ASS:YearEnd"] = ymd(2020, 6, 30);
    defaultYearEnd(a);
    EXPECT_EQ(num(a, "ASS:YearEnd"), ymd(2020, 6, 30));

    // The last period 12 in the table wins; 29 February moves to 1 March.
    period(ymd(2024, 2, 29), 12);
    a["ASS:YearEnd"] = 0;
    defaultYearEnd(a);
    EXPECT_EQ(num(a, "ASS:YearEnd"), ymd(2023, 3, 1));

    // A period table (open already) that cannot be read leaves the date
    // blank and refuses with the file message, which the form shows.
    a["ASS:YearEnd"] = 0;
    fw::FileManager& per = fw::Access("Period");
    // Opening the table first makes the lock affect the read, the failure this step is about.
    ASSERT_EQ(per.Open(), Level::Benign);
    Refused refused;
    {
        qm::test::TableLock lock(dir.path() / "PERIOD.TPS");
        refused = defaultYearEnd(a);
    }
    per.Close();
    EXPECT_EQ(num(a, "ASS:YearEnd"), 0);
    ASSERT_TRUE(refused);
    // Unlike a missing currency, an unreadable table is reported as a file access error, and its
    // text names the Period table.
    EXPECT_EQ(refused->fileMessage, MsgId::FileAccessError);
    EXPECT_NE(refused->text.find("Period"), std::string::npos) << refused->text;
    EXPECT_TRUE(shown.empty());
}

// Covers both limits of the three rates. The bounds themselves are allowed: 100 and 0 pass, while
// 100.01 and -0.01 are refused.
TEST_F(AssetFormTest, RatesAbove100AreRefused) {
    struct Case {
        RateField field;
        const char* assetField;
        const char* value;
        bool refused;
        std::string_view message;
    };
    const Case cases[] = {
        {RateField::Depreciation, "ASS:DepRate", "150", true,
         "Invalid selection.  Depreciation Rate cannot be more than 100.00% "},
        {RateField::Depreciation, "ASS:DepRate", "100.01", true,
         "Invalid selection.  Depreciation Rate cannot be more than 100.00% "},
        {RateField::Depreciation, "ASS:DepRate", "100", false, {}},
        {RateField::Initial, "ASS:InitRate", "100.01", true, "Initial Allowance Rate cannot be more that 100.00%"},
        {RateField::Initial, "ASS:InitRate", "100", false, {}},
        {RateField::Annual, "ASS:CARate", "250", true, "Annual Allowance Rate cannot be more that 100.00%"},
        {RateField::Annual, "ASS:CARate", "99.99", false, {}},
        {RateField::Depreciation, "ASS:DepRate", "-10", true,
         "Invalid selection.  Depreciation Rate cannot be less than 0.00% "},
        {RateField::Initial, "ASS:InitRate", "-0.01", true, "Initial Allowance Rate cannot be less than 0.00%"},
        {RateField::Annual, "ASS:CARate", "-10", true, "Annual Allowance Rate cannot be less than 0.00%"},
        {RateField::Annual, "ASS:CARate", "0", false, {}},
    };
    for (const auto& c : cases) {
        shown.clear();
        // Each case writes its own value first, because a refusal in an earlier case has set the
        // field to 0.
        buffer()[c.assetField] = dec(c.value);
        const Refused refused = checkRate(c.field, buffer());
        EXPECT_EQ(refused.has_value(), c.refused) << c.assetField << " " << c.value;
        EXPECT_TRUE(shown.empty()) << c.value;
        if (refused) {
            // A refused rate does not stay in the buffer: 150 becomes 0, so the field has to be
            // entered again.
            EXPECT_EQ(field(buffer(), c.assetField), Decimal()) << c.value;
            EXPECT_EQ(refused->title, "");
            EXPECT_EQ(refused->text, c.message);
        } else {
            EXPECT_EQ(field(buffer(), c.assetField), dec(c.value));
            EXPECT_TRUE(shown.empty()) << c.value;
        }
    }
}

// The descriptions are left in the buffers of the code tables, so the test reads them there and
// not from the asset.
TEST_F(AssetFormTest, DescriptionsAreReadForTheAssetsCodes) {
    addRecord("Type", {{"TYP:Code", "TY"}, {"TYP:Description", "Office equipment"}});
    addRecord("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "First floor"}});
    addRecord("Location", {{"LOC:Code", "L2"}, {"LOC:Desctription", "Second floor"}});
    addRecord("DispType", {{"DPT:CODE", "SA"}, {"DPT:Desc", "Sold"}});
    // The asset holds no disposal type itself. Its number finds this Disposal record, whose code
    // SA then finds the description in DispType.
    addRecord("Disposal", {{"DIS:AssetNo", "F1"}, {"DIS:DISPOSAL", "SA"}});
    db::Record& a = buffer();
    a["ASS:Location"] = "L1";
    readDescriptions(a);
    auto desc = [](const char* table, const char* f) {
        db::Record& r = fw::Access(table).rec();
        return std::string(r.text(r.field(f)));
    };
    EXPECT_EQ(desc("Type", "TYP:Description"), "Office equipment");
    EXPECT_EQ(desc("Location", "LOC:Desctription"), "First floor");
    EXPECT_EQ(desc("Category", "CAT:Description"), "");  // "CAT" has no record
    EXPECT_EQ(desc("DispType", "DPT:Desc"), "Sold");

    // A code without a record clears what was shown; no disposal, no type.
    a["ASS:Location"] = "L9";
    // F2 has no Disposal record, so the chain breaks at its first step and the text Sold left from
    // F1 has to be cleared.
    a["ASS:AssetNo"] = "F2";
    readDescriptions(a);
    EXPECT_EQ(desc("Location", "LOC:Desctription"), "");
    EXPECT_EQ(desc("DispType", "DPT:Desc"), "");
}

// The asset's two records are added out of date order with another asset's record between them, so
// a sum that did not filter by number would include the 999.00.
TEST_F(AssetFormTest, AddedValueTotalsCoverTheAssetsRecordsOnly) {
    addRecord("Value", {{"AVD:AssetNo", "F1"},
                        {"AVD:AddValDate", std::to_string(ymd(2024, 2, 1))},
                        {"AVD:BookVal", "1500.25"},
                        {"AVD:TaxValue", "1000.00"}});
    addRecord("Value", {{"AVD:AssetNo", "F2"},
                        {"AVD:AddValDate", std::to_string(ymd(2024, 2, 1))},
                        {"AVD:BookVal", "999.00"},
                        {"AVD:TaxValue", "999.00"}});
    addRecord("Value", {{"AVD:AssetNo", "F1"},
                        {"AVD:AddValDate", std::to_string(ymd(2024, 1, 1))},
                        {"AVD:BookVal", "-200.00"},
                        {"AVD:TaxValue", "50.50"}});
    AddValueTotals t;
    ASSERT_TRUE(addValueTotals("F1", t));
    // The negative record counts as a reduction: 1500.25 - 200.00 = 1300.25. For tax it is 1000.00
    // + 50.50 = 1050.50.
    EXPECT_EQ(t.book, dec("1300.25"));
    EXPECT_EQ(t.tax, dec("1050.50"));
    // `t` still holds the totals of F1. An asset without records is a success with totals of 0, so
    // the function has to reset them and not add to what it was given.
    ASSERT_TRUE(addValueTotals("NONE", t));
    EXPECT_EQ(t.book, Decimal());
    EXPECT_EQ(t.tax, Decimal());
}

}  // namespace
