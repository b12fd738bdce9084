// The query-by-example browse: its columns with their fixed date pictures,
// a query over several fields that stays in force in every order, the step
// locators, the popup's quick queries, and nothing to add, change or delete.
#include "fixture.h"
#include "qm/dialogs/queryform.h"

using namespace regwtest;
using namespace qm::reg;
using namespace qm::dialogs;

namespace {

const std::string kQuery = "Browse Asset Records";

class QueryWindowTest : public RegisterWindowsTest {
protected:
    void SetUp() override {
        RegisterWindowsTest::SetUp();
        // number, description, type, category, quantity, abbreviation
        asset("P1", "Water PUMP", "PMP", "C1", "2", "wat");
        asset("P2", "Desk", "FUR", "C2", "1", "des");
        asset("P3", "Spare pump", "PMP", "C2", "5", "spa");
        asset("P4", "Pumpkin carving set", "BOX", "C1", "1", "pum");
        asset("LONGNUMBER-0001", "Pump house", "PMP", "C3", "1", "hou");
    }
    static void asset(const char* no, const char* desc, const char* type, const char* cat, const char* qty,
                      const char* abbrev) {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", desc},
                      {"ASS:Type", type},
                      {"ASS:Category", cat},
                      {"ASS:Quantity", qty},
                      {"ASS:ABBREV", abbrev}});
    }
    // Opens the query form, sets the conditions (item row, operator row,
    // value) and applies them.
    static Script& query(Script& s, std::vector<std::tuple<int, int, std::string>> conditions) {
        s.press("?QUERY").window(std::string(kQueryTitle));
        for (const auto& [item, op, value] : conditions)
            s.choose(std::string(kQbeList), item).choose(std::string(kQbeOperator), op).type(std::string(kQbeValue),
                                                                                             value);
        return s.press(std::string(kQbeOk)).closed();
    }
};

constexpr int kEqual = 1, kGreater = 4, kContains = 7, kBeginsWith = 8;
constexpr int kAssetNo = 1, kDescription = 2, kType = 3, kQuantity = 12;

}  // namespace

TEST_F(QueryWindowTest, AQueryOnSeveralFieldsNarrowsTheListInEveryOrder) {
    Script s;
    s.window(kQuery).check([](Window& w) {
        EXPECT_EQ(firstCells(w), (Lines{"LONGNUMBER-0001", "P1", "P2", "P3", "P4"}));
        for (const char* id : {"?INSERT:3", "?CHANGE:3", "?DELETE:3", "?SELECT:2"}) EXPECT_FALSE(w.visibleNow(id));
    });
    // Letter case does not count: "pump" finds PUMP, pump and Pump.
    query(s, {{kDescription, kContains, "pump"}})
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"LONGNUMBER-0001", "P1", "P3", "P4"})); });
    query(s, {{kType, kEqual, "pmp"}, {kQuantity, kGreater, "1"}})
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"P1", "P3"})); })
        // The query stays when the order changes: by category now.
        .choose("?CURRENTTAB", 4)
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"P1", "P3"})); })
        // Insert, Delete, Ctrl+Enter and a double click do nothing.
        .key(key::Insert)
        .key(key::Delete)
        .doubleClick("?BROWSE:1", 1)
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"P1", "P3"})); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, QueryBrowse);
    EXPECT_EQ(records("Asset").size(), 5u);

    // The asset number takes seven characters: a longer one is found by its beginning.
    Script t;
    t.window(kQuery);
    query(t, {{kAssetNo, kBeginsWith, "longnum"}})
        .check([](Window& w) { EXPECT_EQ(firstCells(w), Lines{"LONGNUMBER-0001"}); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(t, QueryBrowse);
}

TEST_F(QueryWindowTest, TheColumnsKeepTheirOwnDatePicturesAndTheTabsTheirLocators) {
    add("Asset", {{"ASS:AssetNo", "D1"},
                  {"ASS:Description", "Delivery van"},
                  {"ASS:Type", "BUS"},
                  {"ASS:PurDate", day(2001, 3, 5)},
                  {"ASS:DispDate", day(2004, 3, 5)},
                  {"ASS:PurPrice", "12500.00"},
                  {"ASS:DispAmt", "4000.00"}});
    Script s;
    s.window(kQuery)
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w)[0], "D1|Delivery van|BUS||||||03/05/01|0|12,500.00|05/03/04|4,000.00|");
        })
        // On the Asset# tab typing moves nothing.
        .focus("?BROWSE:1")
        .key('P')
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 1); })
        // By type: B goes to BOX (P4), F to FUR (P2), C to the first code after it.
        .choose("?CURRENTTAB", 3)
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"P4", "D1", "P2", "LONGNUMBER-0001", "P1", "P3"})); })
        .key('F')
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 3); })
        .key('C')
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 3); })
        .key('B')
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 1); })
        // By name: the abbreviation, not the description.
        .choose("?CURRENTTAB", 2)
        .check([](Window& w) {
            EXPECT_EQ(firstCells(w), (Lines{"D1", "P2", "LONGNUMBER-0001", "P4", "P3", "P1"}));
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, QueryBrowse);
}

TEST_F(QueryWindowTest, ASavedQueryIsOfferedByTheListsPopup) {
    Script s;
    s.window(kQuery)
        .press("?QUERY")
        .window(std::string(kQueryTitle))
        .choose(std::string(kQbeList), kDescription)
        .choose(std::string(kQbeOperator), kContains)
        .type(std::string(kQbeValue), "desk")
        .type(std::string(kQbeName), "Desks")
        .press(std::string(kQbeSave))
        .press(std::string(kQbeCancel))
        .closed()
        .check([](Window& w) { EXPECT_EQ(firstCells(w).size(), 5u); })  // cancelled: no query
        .focus("?BROWSE:1")
        .key(key::MouseRight)
        .window("")
        .check([](Window& w) {
            EXPECT_EQ(w.text("?POPUP:1"), "&Query");
            EXPECT_EQ(w.text("?POPUP:2"), "Desks");
            // The query's entry and each saved query with their pictures.
            EXPECT_EQ(w.control("?POPUP:1").image, "QkQBE.ico");
            EXPECT_EQ(w.control("?POPUP:2").image, "QkLoad.ico");
        })
        .press("?POPUP:2")
        .closed()
        .check([](Window& w) { EXPECT_EQ(firstCells(w), Lines{"P2"}); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, QueryBrowse);
}
