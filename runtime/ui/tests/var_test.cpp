// Values bound to controls: shown through pictures and typed back.
#include <gtest/gtest.h>

#include "qm/datetime.h"
#include "qm/db/tabledef.h"
#include "qm/ui/var.h"

using namespace qm;
using namespace qm::ui;

// Values go through assign with a picture, then text gives the stored value and format the one
// laid out for the screen.
TEST(Var, TypedTextIsStoredThroughThePictureAndShownAgain) {
    std::string code = "old";
    Decimal amount(5);
    int32_t day = 0;
    long long count = 7;

    // The cases run in order on shared variables, since a Var refers to its variable rather than
    // copying it. A refused case therefore expects what the case before left: amount goes from 5
    // to 1234.56 to 0.00, and "12x" leaves it at 0.00. Reordering the rows changes the expected
    // values.
    struct Case {
        const char* name;
        Var var;
        const char* picture;  // "" = none
        const char* typed;
        std::string stored;  // Var::text() afterwards
        const char* shown;   // format() afterwards
        bool refused;
    } cases[] = {
        {"text past its picture refused", Var(code), "@s6", "LONDON01", "old", "old", true},
        {"text up to its picture", Var(code), "@s6", "LONDON  ", "LONDON", "LONDON", false},
        {"decimals past the picture refused", Var(amount), "@n10.2", "1,234.567", "5", "      5.00", true},
        {"number through the picture", Var(amount), "@n10.2", "1,234.560", "1234.56", "  1,234.56", false},
        {"blank number is zero", Var(amount), "@n10.2", "   ", "0.00", "      0.00", false},
        {"not a number", Var(amount), "@n10.2", "12x", "0.00", "      0.00", true},
        {"day number through a date picture", Var::date(day), "@d06", "05/03/2024",
         std::to_string(dayNumber(2024, 3, 5)), "05/03/2024", false},
        {"impossible date", Var::date(day), "@d06", "31/02/2024", std::to_string(dayNumber(2024, 3, 5)),
         "05/03/2024", true},
        {"whole number without picture", Var(count), "", "42", "42", "42", false},
        {"whole number refuses a fraction", Var(count), "", "4.5", "42", "42", true},
        {"digits through a pattern", Var(code), "@P###-###-####P", "555-123-4567", "5551234567", "555-123-4567",
         false},
    };
    for (auto& c : cases) {
        // A Picture is built only for a non-empty string; without one, assign and format get a
        // null pointer.
        std::optional<Picture> pic;
        if (*c.picture) pic.emplace(c.picture);
        std::string err = c.var.assign(c.typed, pic ? &*pic : nullptr);
        // assign returns the refusal's text, empty when the value was stored.
        EXPECT_EQ(!err.empty(), c.refused) << c.name << ": " << err;
        EXPECT_EQ(c.var.text(), c.stored) << c.name;
        EXPECT_EQ(c.var.format(pic ? &*pic : nullptr), c.shown) << c.name;
    }
}

TEST(Var, RecordFieldsKeepTheirTypeAndRefuseWhatDoesNotFit) {
    db::TableDef def;
    def.label = "Thing";
    def.prefix = "THG";
    // The order matters: the checks below read rec by zero-based position, so dec(1) is THG:Rate
    // and num(2) is THG:Start.
    def.fields = {db::String("THG:No", 4), db::Dec("THG:Rate", 5, 2), db::Date("THG:Start"), db::Byte("THG:Flag")};
    db::Record rec(def);
    // These pictures have room for values the fields can't hold: "1,000.00" fills the 8 places of
    // @n8.2, and "300" the 3 of @n3. The refusals below thus come from the field's own limits.
    Picture rate("@n8.2"), date("@d02"), flag("@n3");

    Var r(rec, "THG:Rate");
    EXPECT_EQ(r.valueType(), Var::Type::Decimal);
    EXPECT_EQ(r.assign("123.46", &rate), "");
    EXPECT_EQ(rec.dec(1), Decimal::parse("123.46"));
    // DECIMAL(5,2) holds at most 999.99: nothing is stored.
    EXPECT_NE(r.assign("1,000.00", &rate), "");
    EXPECT_EQ(rec.dec(1), Decimal::parse("123.46"));

    // @d02 puts the month first, unlike @d06 above; the record holds the day number.
    Var d(rec, "THG:Start");
    EXPECT_EQ(d.assign("12/31/1999", &date), "");
    EXPECT_EQ(rec.num(2), dayNumber(1999, 12, 31));
    EXPECT_EQ(d.format(&date), "12/31/1999");

    Var f(rec, "THG:Flag");
    EXPECT_NE(f.assign("300", &flag), "");  // a BYTE holds 0..255
    EXPECT_EQ(f.assign("1", &flag), "");
    EXPECT_TRUE(f.equals("1"));
    // The comparison is by numeric value, not by spelling.
    EXPECT_TRUE(f.equals("1.00"));
    EXPECT_FALSE(f.equals("0"));

    Var no(rec, "THG:No");
    // setText takes no picture and cuts to the field's 4 characters without an error, where assign
    // refuses an overlong text.
    EXPECT_EQ(no.setText("ABCDEF"), "");
    EXPECT_EQ(no.text(), "ABCD");
    // Trailing blanks don't count in the comparison.
    EXPECT_TRUE(no.equals("ABCD  "));
}
