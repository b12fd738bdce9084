#include "qm/dict/fields.h"

#include <gtest/gtest.h>

#include "qm/db/record.h"
#include "qm/dict/tables.h"

namespace {

using namespace qm::dict::fields;

const qm::db::TableDef& def(const char* label) { return qm::dict::findTable(label)->def; }

TEST(FieldHandles, NameTheSameFieldsAndKeysAsTheDeclarations) {
    // A handle is a position; these must agree with the names, across field
    // types and with declared names whose case differs from the handle's.
    EXPECT_EQ(ASS::PurPrice, def("Asset").fieldIndex("ASS:PurPrice"));
    EXPECT_EQ(ASS::ACCTDEPN, def("Asset").fieldIndex("ass:acctdepn"));
    EXPECT_EQ(ASS::PICTUREFILE, def("Asset").fields.size() - 1);
    EXPECT_EQ(ASS::AssetNoKey, def("Asset").keyIndex("ASS:AssetNoKey"));
    EXPECT_EQ(DEP::Date, def("Depn").fieldIndex("DEP:Date"));
    EXPECT_EQ(CAP::DATE, def("CapAll").fieldIndex("CAP:DATE"));
    EXPECT_EQ(AssetTable::fieldCount, int(def("Asset").fields.size()));
}

TEST(FieldHandles, ReadAndWriteTheRecordSlotOfTheirField) {
    qm::db::Record asset(def("Asset"));
    asset[ASS::AssetNo] = "A1";
    asset[ASS::PurPrice] = qm::Decimal::parse("1200.50");
    EXPECT_EQ(asset["ASS:AssetNo"].text(), "A1");
    EXPECT_EQ(asset.dec(asset.field("ASS:PurPrice")).toString(), "1200.50");
    EXPECT_EQ(asset.text(ASS::AssetNo), "A1");
}

TEST(FieldHandles, NameThemselvesAsTheDeclarationsDo) {
    // Controls named after their field take the name from the handle.
    EXPECT_EQ(ASS::PurPrice.name(), "ASS:PurPrice");
    EXPECT_EQ(ASS::ACCTDEPN.name(), def("Asset").fields[ASS::ACCTDEPN].name);
    EXPECT_EQ(TAX::Desc.name(), "TAX:Desc");
    EXPECT_EQ(ASS::AssetNoKey.name(), "ASS:AssetNoKey");
    EXPECT_EQ(CHA::KeyAcctCode.name(), def("Chart").keys[CHA::KeyAcctCode].name);

    // A table's handle names the table a look-up by label finds.
    EXPECT_EQ(ASS::Table.label(), "Asset");
    EXPECT_EQ(ACA::Table.label(), "AssetCA");
    EXPECT_EQ(PWL::Table.prefix(), "PWL");
    EXPECT_EQ(qm::dict::findTable(TYP::Table)->def.prefix, "TYP");

    // A handle of any table keeps its table, so a list of fields of several
    // tables still reads each from the right record.
    const qm::db::AnyField fields[] = {CAT::Description, LOC::Desctription};
    qm::db::Record cat(def("Category")), loc(def("Location"));
    cat[CAT::Description] = "Furniture";
    loc[LOC::Desctription] = "Head office";
    EXPECT_EQ(fields[0].prefix, "CAT");
    EXPECT_EQ(fields[1].name, "LOC:Desctription");
    EXPECT_EQ(cat[fields[0]].text(), "Furniture");
    EXPECT_EQ(loc[fields[1]].text(), "Head office");
    EXPECT_TRUE(qm::db::AnyField{}.empty());
}

}  // namespace
