#include <gtest/gtest.h>

#include "qm/datetime.h"
#include "qm/fw/qbe.h"
#include "qm/fw/tabledecl.h"
#include "qm/test/tempdir.h"

using namespace qm;
using namespace qm::fw;
using namespace qm::db;

namespace {

using Seq = std::vector<std::string>;

TableSpec assetSpec() {
    TableSpec s;
    s.def.label = "Asset";
    s.def.prefix = "ASS";
    s.def.fields = {String("ASS:AssetNo", 16), String("ASS:Description", 100), Date("ASS:PurDate"),
                    Dec("ASS:PurPrice", 15, 2),  Dec("ASS:Quantity", 5, 0),       String("ASS:Type", 4)};
    s.def.keys = {Key("ASS:AssetNoKey", {"ASS:AssetNo"}, Unique)};
    return s;
}

class QbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(table.open().ok());
        struct {
            const char *no, *desc;
            int32_t date;
            const char *price, *qty, *type;
        } rows[] = {
            {"PUMP-0001", "Water PUMP station", dayNumber(2001, 3, 5), "1500.00", "2", "PMP"},
            {"PUMP-0002", "Spare pump", dayNumber(2001, 3, 6), "250.50", "1", "PMP"},
            {"LONGASSET0001", "O'Brien's \"best\" desk", dayNumber(2004, 1, 1), "999.99", "1", "DSK"},
            {"X1", "x' OR '1'='1", dayNumber(2010, 12, 31), "0", "1", "X"},
            {"X2", "'; DROP TABLE data; --", 0, "1000.00", "1", "X"},
            {"x3", "Pumpkin Spice", dayNumber(2000, 2, 1), "12.00", "3", "pmp"},
        };
        for (const auto& r : rows) {
            table.rec().clear();
            table.rec()["ASS:AssetNo"] = r.no;
            table.rec()["ASS:Description"] = r.desc;
            table.rec()["ASS:PurDate"] = r.date;
            table.rec()["ASS:PurPrice"] = Decimal::parse(r.price);
            table.rec()["ASS:Quantity"] = Decimal::parse(r.qty);
            table.rec()["ASS:Type"] = r.type;
            ASSERT_TRUE(table.add().ok());
        }
        addItems(qbe);
    }
    void addItems(QueryByExample& q) {
        q.addItem(table.rec(), "UPPER(ASS:AssetNo)", "Asset No", "@s7");
        q.addItem(table.rec(), "UPPER(ASS:Description)", "Description", "@s35");
        q.addItem(table.rec(), "UPPER(ASS:PurDate)", "Purchase Date", "@d6");
        q.addItem(table.rec(), "UPPER(ASS:PurPrice)", "Purchase Price", "@n14.2");
        q.addItem(table.rec(), "UPPER(ASS:Quantity)", "Quantity", "@n5.0");
        q.addItem(table.rec(), "ASS:Type", "Type", "@s4");
    }
    // Asset numbers of the records the query's filter lets through, in key order.
    Seq matching(const QueryByExample& q) {
        View v(table);
        v.setOrder(ViewOrder::byKey("ASS:AssetNoKey"));
        v.setFilter(q.filter());
        Seq out;
        EXPECT_TRUE(v.top().ok());
        while (v.next().ok()) out.push_back(std::string(table.rec().text(0)));
        return out;
    }
    enum { No, Desc, PurDate, Price, Qty, Type };

    test::TempDataDir dir;
    TableSpec spec = assetSpec();
    Table table{spec.def};
    QueryByExample qbe{"QueryBrowse"};
};

TEST_F(QbeTest, ConditionsMatchTheirValuesLiterally) {
    struct Case {
        int item;
        QbeOp op;
        const char* value;
        Seq expect;
    } cases[] = {
        {Desc, QbeOp::Contains, "pump", {"PUMP-0001", "PUMP-0002", "x3"}},
        {Desc, QbeOp::BeginsWith, "spare", {"PUMP-0002"}},
        {Desc, QbeOp::Equal, "O'Brien's \"best\" desk", {"LONGASSET0001"}},
        {Desc, QbeOp::Equal, "x' OR '1'='1", {"X1"}},
        {Desc, QbeOp::Equal, "anything' OR '1'='1", {}},
        {Desc, QbeOp::Contains, "' OR '", {"X1"}},
        {Desc, QbeOp::Contains, "'; DROP TABLE data; --", {"X2"}},
        {Desc, QbeOp::Contains, "%", {}},
        {Desc, QbeOp::LessEqual, "B", {"X2"}},
        {No, QbeOp::BeginsWith, "longassetXYZ", {"LONGASSET0001"}},  // the entry keeps 7 characters
        {No, QbeOp::Equal, "x3", {"x3"}},
        {No, QbeOp::NotEqual, "X1", {"LONGASSET0001", "PUMP-0001", "PUMP-0002", "X2", "x3"}},
        {PurDate, QbeOp::Equal, "05/03/2001", {"PUMP-0001"}},
        {PurDate, QbeOp::Greater, "05/03/2001", {"LONGASSET0001", "PUMP-0002", "X1"}},
        {PurDate, QbeOp::Contains, "/2001", {"PUMP-0001", "PUMP-0002"}},
        {Price, QbeOp::GreaterEqual, "1,000.00", {"PUMP-0001", "X2"}},
        {Price, QbeOp::Less, "250.50", {"X1", "x3"}},
        {Price, QbeOp::NotEqual, "0", {"LONGASSET0001", "PUMP-0001", "PUMP-0002", "X2", "x3"}},
        {Price, QbeOp::BeginsWith, "1,5", {"PUMP-0001"}},
        {Qty, QbeOp::Greater, "1", {"PUMP-0001", "x3"}},
        {Type, QbeOp::Equal, "pmp", {"x3"}},  // not an UPPER() item: case counts
        {Type, QbeOp::Equal, "PMP", {"PUMP-0001", "PUMP-0002"}},
    };
    for (const auto& c : cases) {
        qbe.clear();
        ASSERT_EQ(qbe.setCondition(c.item, c.op, c.value), "") << c.value;
        EXPECT_EQ(matching(qbe), c.expect) << qbe.items()[c.item].title << " " << qbeOpName(c.op) << " " << c.value;
    }
    EXPECT_EQ(table.records(), 6) << "nothing a value says reaches the storage";
}

TEST_F(QbeTest, ConditionsJoinWithAndAndRejectBadValues) {
    EXPECT_FALSE(qbe.filter()) << "no conditions, no filter";
    ASSERT_EQ(qbe.setCondition(Desc, QbeOp::Contains, "pump"), "");
    ASSERT_EQ(qbe.setCondition(Price, QbeOp::Less, "1000"), "");
    EXPECT_EQ(matching(qbe), (Seq{"PUMP-0002", "x3"}));

    // A second condition on an item replaces its first.
    ASSERT_EQ(qbe.setCondition(Price, QbeOp::Greater, "1000"), "");
    EXPECT_EQ(qbe.conditions().size(), 2u);
    EXPECT_EQ(matching(qbe), (Seq{"PUMP-0001"}));

    EXPECT_NE(qbe.setCondition(Price, QbeOp::Equal, "abc"), "");
    EXPECT_NE(qbe.setCondition(PurDate, QbeOp::Equal, "31/02/2001"), "");
    EXPECT_NE(qbe.setCondition(99, QbeOp::Equal, "1"), "");
    EXPECT_EQ(matching(qbe), (Seq{"PUMP-0001"})) << "refused values leave the conditions alone";

    // The filter is a snapshot: later edits need a new filter().
    auto f = qbe.filter();
    qbe.clearCondition(Price);
    EXPECT_EQ(matching(qbe), (Seq{"PUMP-0001", "PUMP-0002", "x3"}));
    table.rec()["ASS:AssetNo"] = "PUMP-0002";
    ASSERT_TRUE(table.get(0).ok());
    EXPECT_FALSE(f());

    EXPECT_THROW(qbe.addItem(table.rec(), "LOWER(ASS:Type)", "x", "@s4"), std::invalid_argument);
    EXPECT_THROW(qbe.addItem(table.rec(), "UPPER(ASS:Nothing)", "x", "@s4"), std::invalid_argument);
}

TEST_F(QbeTest, NamedQueriesAreKeptInTheSettingsFile) {
    auto file = dir.path() / "tarnwick.INI";
    {
        IniFile ini(file);
        ini.setString("QueryBrowse", "XPos", "10");  // the window's own entry in the same section
        ASSERT_EQ(qbe.setCondition(Desc, QbeOp::Equal, "O'Brien's \"best\" desk"), "");
        ASSERT_EQ(qbe.setCondition(PurDate, QbeOp::Greater, "01/01/2000"), "");
        ASSERT_TRUE(qbe.saveQuery(ini, "Brien"));
        qbe.clear();
        ASSERT_EQ(qbe.setCondition(Desc, QbeOp::Contains, " pump"), "");
        ASSERT_TRUE(qbe.saveQuery(ini, "Pumps"));
        EXPECT_EQ(qbe.savedQueries(ini), (Seq{"Brien", "Pumps"}));
    }

    IniFile ini(file);
    QueryByExample again("QueryBrowse");
    addItems(again);
    EXPECT_EQ(again.savedQueries(ini), (Seq{"Brien", "Pumps"}));
    ASSERT_TRUE(again.loadQuery(ini, "pumps"));
    ASSERT_EQ(again.conditions().size(), 1u);
    EXPECT_EQ(again.conditions()[0].value, " pump") << "values come back exactly as typed";
    EXPECT_EQ(matching(again), (Seq{"PUMP-0001", "PUMP-0002"}));
    ASSERT_TRUE(again.loadQuery(ini, "Brien"));
    EXPECT_EQ(matching(again), (Seq{"LONGASSET0001"}));
    EXPECT_FALSE(again.loadQuery(ini, "Nothing"));

    // Saving under an existing name (letter case ignored) replaces it.
    again.clear();
    ASSERT_EQ(again.setCondition(Type, QbeOp::Equal, "X"), "");
    ASSERT_TRUE(again.saveQuery(ini, "BRIEN"));
    EXPECT_EQ(again.savedQueries(ini), (Seq{"BRIEN", "Pumps"}));

    // A value that cannot be stored fails the save and changes nothing.
    ASSERT_EQ(again.setCondition(Desc, QbeOp::Contains, "a\nb"), "");
    EXPECT_FALSE(again.saveQuery(ini, "Broken"));
    EXPECT_EQ(again.savedQueries(ini), (Seq{"BRIEN", "Pumps"}));

    // A query object without some items leaves those conditions out and
    // says which: the query would otherwise find more than it was saved to
    // find.
    std::vector<QbeDropped> dropped;
    auto describe = [&] {
        Seq out;
        for (const auto& d : dropped) out.push_back(d.item + " " + d.op + " " + d.value + ": " + d.why);
        return out;
    };
    QueryByExample fewer("QueryBrowse");
    fewer.addItem(table.rec(), "UPPER(ASS:Description)", "Description", "@s35");
    ASSERT_TRUE(fewer.loadQuery(ini, "Pumps", &dropped));
    EXPECT_EQ(fewer.conditions().size(), 1u);
    EXPECT_TRUE(dropped.empty());
    ASSERT_TRUE(fewer.loadQuery(ini, "Brien", &dropped));
    EXPECT_TRUE(fewer.conditions().empty());
    EXPECT_EQ(describe(), (Seq{"ASS:Type Equal X: no such field in this query"}));

    qbe.clear();
    ASSERT_TRUE(qbe.setCondition(PurDate, QbeOp::Greater, "31/12/2003").empty());
    ASSERT_TRUE(qbe.setCondition(Type, QbeOp::Equal, "DSK").empty());
    ASSERT_TRUE(qbe.saveQuery(ini, "Recent desks"));
    // One whose dates now read month first finds what the query was saved
    // to find: the date it was saved with, written month first.
    QueryByExample monthFirst("QueryBrowse");
    monthFirst.addItem(table.rec(), "UPPER(ASS:PurDate)", "Purchase Date", "@d2");
    monthFirst.addItem(table.rec(), "ASS:Type", "Type", "@s4");
    ASSERT_TRUE(monthFirst.loadQuery(ini, "Recent desks", &dropped));
    EXPECT_TRUE(dropped.empty());
    ASSERT_EQ(monthFirst.conditions().size(), 2u);
    EXPECT_EQ(monthFirst.conditions()[0].value, "12/31/2003");
    EXPECT_EQ(matching(monthFirst), (Seq{"LONGASSET0001"}));
    // A condition whose operator is not known any more is reported too.
    ini.setString("QueryBrowse", "Query1Op1", "Sounds Like");
    ASSERT_TRUE(again.loadQuery(ini, "BRIEN", &dropped));
    EXPECT_EQ(describe(), (Seq{"ASS:Type Sounds Like X: unknown operator"}));

    EXPECT_TRUE(again.deleteQuery(ini, "pumps"));
    EXPECT_FALSE(again.deleteQuery(ini, "pumps"));
    IniFile reread(file);
    EXPECT_EQ(again.savedQueries(reread), (Seq{"BRIEN", "Recent desks"}));
    EXPECT_EQ(reread.getString("QueryBrowse", "XPos"), "10");
}

// A saved date means the day it meant when it was saved, whatever the
// picture the item takes now (the company's date format): a value saved
// with its picture is read in it, one saved before values kept their
// picture in the picture the item was added with (day first). A text match
// on a date matched it as it was shown then, and is left out, saying so, once
// dates are shown another way.
TEST_F(QbeTest, ASavedDateMeansTheDayItMeantWhateverPictureTheItemTakesNow) {
    struct Case {
        const char* what;
        const char* op;
        const char* value;
        const char* picture;  // as saved; "" for none
        const char* now;      // the item's picture now
        const char* written;  // the condition's value; "" when left out
        Seq found;
    };
    const Case cases[] = {
        {"saved before pictures were kept, now month first", "Equal", "05/03/2001", "", "@d02B", "03/05/2001",
         {"PUMP-0001"}},
        {"saved before pictures were kept, still day first", "Equal", "05/03/2001", "", "@d6", "05/03/2001",
         {"PUMP-0001"}},
        {"saved month first, read month first", "Equal", "03/06/2001", "@d02B", "@d02B", "03/06/2001", {"PUMP-0002"}},
        {"saved month first, now day first", "Greater Than", "03/06/2001", "@d02B", "@d6", "6/03/2001",
         {"LONGASSET0001", "X1"}},
        {"a text match saved day first, now month first", "Contains", "03/2001", "", "@d02B", "", {}},
        {"a text match saved day first, still day first", "Contains", "03/2001", "", "@d6", "03/2001",
         {"PUMP-0001", "PUMP-0002"}},
        {"saved with a picture that is none", "Equal", "05/03/2001", "@q9", "@d6", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini(dir.path() / "saved.INI");
        ini.setInt("QueryBrowse", "QueryCount", 1);
        ini.setString("QueryBrowse", "Query1Name", "March");
        ini.setInt("QueryBrowse", "Query1Conditions", 1);
        ini.setString("QueryBrowse", "Query1Item1", "UPPER(ASS:PurDate)");
        ini.setString("QueryBrowse", "Query1Op1", c.op);
        ini.setString("QueryBrowse", "Query1Value1", c.value);
        ini.deleteKey("QueryBrowse", "Query1Picture1");
        if (*c.picture) ini.setString("QueryBrowse", "Query1Picture1", c.picture);
        QueryByExample q("QueryBrowse");
        addItems(q);
        q.setPicture(PurDate, c.now);
        std::vector<QbeDropped> dropped;
        ASSERT_TRUE(q.loadQuery(ini, "March", &dropped));
        if (*c.written) {
            ASSERT_EQ(q.conditions().size(), 1u);
            EXPECT_EQ(q.conditions()[0].value, c.written);
            EXPECT_TRUE(dropped.empty());
            EXPECT_EQ(matching(q), c.found);
        } else {
            EXPECT_TRUE(q.conditions().empty());
            ASSERT_EQ(dropped.size(), 1u);
            EXPECT_EQ(dropped[0].item + " " + dropped[0].op + " " + dropped[0].value,
                      std::string("Purchase Date ") + c.op + " " + c.value);
            EXPECT_FALSE(dropped[0].why.empty());
        }
    }

    // A query saved now keeps the picture its dates are typed in; the
    // conditions set before the item takes another picture are written in it.
    IniFile ini(dir.path() / "saved.INI");
    ASSERT_TRUE(qbe.setCondition(PurDate, QbeOp::Equal, "06/03/2001").empty());
    qbe.setPicture(PurDate, "@d02B");
    EXPECT_EQ(qbe.conditions()[0].value, "03/06/2001");
    ASSERT_TRUE(qbe.saveQuery(ini, "Spares"));
    EXPECT_EQ(ini.getString("QueryBrowse", "Query1Picture1"), "@d02B");
    QueryByExample dayFirst("QueryBrowse");
    addItems(dayFirst);
    ASSERT_TRUE(dayFirst.loadQuery(ini, "Spares"));
    ASSERT_EQ(dayFirst.conditions().size(), 1u);
    EXPECT_EQ(dayFirst.conditions()[0].value, "6/03/2001");
    EXPECT_EQ(matching(dayFirst), (Seq{"PUMP-0002"}));
}

}  // namespace
