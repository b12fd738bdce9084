/*
 * Checks how Bindings finds a control's source, by a name bound by hand or by a field of a bound
 * record, and that a source reads its value at the time of printing.
 */
#include <gtest/gtest.h>

#include "qm/db/record.h"
#include "qm/picture.h"
#include "qm/report/value.h"

using namespace qm;
using namespace qm::report;

namespace {

// The prefix must match the one in the field names, since names are looked up with it. The order
// counts too: ITM:Code is field 0.
db::TableDef itemDef() {
    db::TableDef d;
    d.label = "Item";
    d.prefix = "ITM";
    d.fields = {db::String("ITM:Code", 6), db::Dec("ITM:Amount", 9, 2), db::Date("ITM:Date"), db::Time("ITM:Time")};
    return d;
}

TEST(RecordBindings, ControlsReadTheBufferFieldsTheyNameWhenTheyPrint) {
    const db::TableDef def = itemDef();
    db::Record rec(def);
    Bindings b;
    std::string own = "own";
    b.bind("ITM:Code", own);  // a name bound otherwise comes first
    b.bindRecord(rec);

    // Found in lower case, and before the record is filled, so the values checked further down
    // cannot have been copied here.
    const Bindings::Source* amount = b.find("itm:amount");
    const Bindings::Source* date = b.find("ITM:Date");
    const Bindings::Source* time = b.find("ITM:Time");
    ASSERT_TRUE(amount && date && time);
    EXPECT_EQ(b.find("ITM:Code")->read().str(), "own");
    // Only prefixed names of the record's table are its fields.
    EXPECT_EQ(b.find("Amount"), nullptr);
    EXPECT_EQ(b.find("OTH:Amount"), nullptr);
    EXPECT_EQ(b.find("ITM:Missing"), nullptr);

    // Read as they print, not when bound.
    rec["ITM:Amount"] = Decimal::parse("1234.50");
    // Date and time are set as plain integers; the kinds expected below come from the field
    // definitions.
    rec["ITM:Date"] = 80000;
    rec["ITM:Time"] = 360001;
    EXPECT_EQ(amount->read().kind(), Value::Kind::Number);
    EXPECT_EQ(amount->format(nullptr), "1234.50");
    const Picture money("@n12.2");
    // The picture fills twelve positions: four blanks and the eight characters of 1,234.50.
    EXPECT_EQ(amount->format(&money), "    1,234.50");
    EXPECT_EQ(date->read().kind(), Value::Kind::Date);
    EXPECT_EQ(date->read().day(), 80000);
    EXPECT_EQ(time->read().kind(), Value::Kind::Time);
    EXPECT_EQ(b.find("itm:amount"), amount);  // found once, then kept

    db::Record other(def);
    other["ITM:Code"] = "X9";
    Bindings direct;
    // Binds by field index, so the name need not carry the table's prefix.
    direct.bindField("VarCode", other, 0);
    EXPECT_EQ(direct.find("VarCode")->read().str(), "X9");
}

}  // namespace
