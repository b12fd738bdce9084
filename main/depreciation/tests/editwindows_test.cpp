// Correcting an asset's figures in place: the register balances (one asset,
// nothing added or deleted, the asset number's relation rules), and the
// per-month records (added, changed, deleted without a question, with their
// total); nothing else is recomputed.
#include "qm/dep/recordwindows.h"
#include "recordtest.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;
using namespace qm::ui;

namespace {

const std::string kDepBalances(kDepBalanceTitle);
const std::string kCABalances(kCABalanceTitle);
const std::string kEditDepn(kEditDepnTitle);
const std::string kEditCA(kEditCATitle);

class EditWindowsTest : public RecordWindowTest {
protected:
    static std::function<void(Window&)> expectRows(Rows expected, std::string accum, std::string id = "?ACCUM") {
        return [=](Window& w) {
            EXPECT_EQ(rows(w), expected);
            EXPECT_EQ(shownText(w, id), accum);
            EXPECT_FALSE(w.visibleNow("?EDIT:1")) << "no row is being edited";
        };
    }
    static std::vector<std::string> depnOf(const std::string& asset) {
        std::vector<std::string> out;
        for (auto& r : allRecords("Depn"))
            if (r.text(r.field("DEP:AssetNo")) == asset) out.push_back(r.toText(r.field("DEP:Amount")));
        return out;
    }
};

TEST_F(EditWindowsTest, TheDepreciationBalancesAreChangedInPlace) {
    addRegister();
    depGlobals().MainStartNo = "A1";
    const db::Record before = assetRecord("A1");
    Script s;
    s.window(kDepBalances)
        .check([](Window& w) {
            EXPECT_EQ(w.def().help, "~UpdateRegisterBalance");
            EXPECT_FALSE(w.visibleNow("?INSERT:3"));
            EXPECT_FALSE(w.visibleNow("?DELETE:3"));
            EXPECT_FALSE(w.visibleNow("?SELECT:2"));
        })
        .check(expectRows({"10.00|1,200.00|100.00|A1"}, "1,300.00"))
        // Neither the Delete key nor the Insert key does anything.
        .focus("?BROWSE:1")
        .key(key::Delete)
        .key(key::Insert)
        // Each cell gets an entry; Tab and Shift+Tab go round the row, Esc
        // abandons it.
        .press("?CHANGE:3")
        .check([](Window& w) {
            EXPECT_EQ(w.focus(), "?EDIT:1");
            EXPECT_EQ(shownText(w, "?EDIT:2"), "1,200.00");
            EXPECT_EQ(shownText(w, "?EDIT:4"), "A1");
        })
        .key(key::ShiftTab)
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?EDIT:4"); })
        .key(key::Tab)
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?EDIT:1"); })
        .type("?EDIT:2", "1000")
        .key(key::Esc)
        .check(expectRows({"10.00|1,200.00|100.00|A1"}, "1,300.00"))
        // Enter writes the row without a question.
        .doubleClick("?BROWSE:1", 1)
        .type("?EDIT:2", "1000")
        .key(key::Enter)
        .check(expectRows({"10.00|1,000.00|100.00|A1"}, "1,100.00"))
        // A new number for an asset that has depreciation records is refused.
        .key(key::CtrlEnter)
        .type("?EDIT:4", "A9")
        .key(key::Enter)
        .message("Referential Integrity Update Error",
                 "This record is referenced from the file Depn. Linking field(s) have been restricted from change "
                 "and have been reset to original values.",
                 Button::Ok)
        .check(expectRows({"10.00|1,000.00|100.00|A1"}, "1,100.00"))
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, browseFADep);
    const db::Record after = assetRecord("A1");
    EXPECT_EQ(field("A1", "ASS:DepYtd"), dec("1000"));
    // Nothing else changed: the other balances, the asset's other fields,
    // its records.
    db::Record expected = before;
    expected["ASS:DepYtd"] = dec("1000");
    EXPECT_TRUE(after.sameValues(expected));
    EXPECT_EQ(depnOf("A1"), (std::vector<std::string>{"10.00", "10.00", "10.00"}));
}

// The row's entries each hold their text: the asset number's entry, in the
// list's last column, takes room to its right, up to the list's scroll bar,
// and crosses no other entry.
TEST_F(EditWindowsTest, EachEntryOfTheEditedRowHoldsItsText) {
    const char* numbers[] = {"A1", "FURN-0001", "LONG-ASSET-00001"};
    addAssets({{.no = numbers[0], .depYtd = "1"}, {.no = numbers[1], .depYtd = "2"}, {.no = numbers[2], .depYtd = "3"}});
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        depGlobals().MainStartNo = number;
        Script s;
        s.window(kDepBalances)
            .press("?CHANGE:3")
            .check([&](Window& w) {
                const ui::Rect list = w.control("?BROWSE:1").at;
                EXPECT_EQ(w.text("?EDIT:4"), number);
                for (int n = 1; n <= 4; ++n) {
                    const std::string id = "?EDIT:" + std::to_string(n);
                    const ui::Rect at = w.control(id).at;
                    const int holds = std::min(w.textWidthIn(id, w.text(id)), list.x + list.w - 10 - at.x);
                    EXPECT_GE(at.w, holds) << id << " \"" << w.text(id) << "\"";
                    EXPECT_LE(at.x + at.w, list.x + list.w - 10) << id << " crosses the scroll bar";
                    for (int m = n + 1; m <= 4; ++m)
                        EXPECT_LE(at.x + at.w, w.control("?EDIT:" + std::to_string(m)).at.x) << id << " crosses "
                                                                                             << m;
                }
            })
            .key(key::Esc)
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, browseFADep);
    }
}

TEST_F(EditWindowsTest, TheAllowanceBalancesOfAnAssetWithoutHistoryTakeANewNumber) {
    addRegister();
    struct Case {
        const char* name;
        const char* asset;
    } empties[] = {{"blank", ""}, {"no such asset", "ZZ"}};
    for (const auto& c : empties) {
        SCOPED_TRACE(c.name);
        depGlobals().RegisterAssetNo = c.asset;
        Script s;
        s.window(kCABalances)
            .check(expectRows({}, "0.00"))
            .check([](Window& w) { EXPECT_FALSE(w.enabledNow("?CHANGE:3")); })
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, BrowseFACA);
    }
    depGlobals().RegisterAssetNo = "A3";
    Script s;
    s.window(kCABalances)
        .check([](Window& w) { EXPECT_EQ(w.def().help, "~UpdateRegisterBalance2"); })
        .check(expectRows({"0.00|0.00|0.00|A3"}, "0.00"))
        .press("?CHANGE:3")
        .type("?EDIT:2", "250")
        .type("?EDIT:4", "A4")
        .key(key::Enter)
        // Written, the asset leaves the list, whose range still names A3.
        .check(expectRows({}, "0.00"))
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowseFACA);
    EXPECT_EQ(field("A4", "ASS:CAYtd"), dec("250"));
    EXPECT_EQ(column("Asset", "ASS:AssetNo"), (std::vector<std::string>{"A1", "A2", "A4"}));
}

TEST_F(EditWindowsTest, DepreciationRecordsAreAddedChangedAndDeletedWithTheirTotal) {
    addRegister();
    setDateFormat("A");  // the list keeps day/month/year all the same
    depGlobals().MainStartNo = "A1";
    const db::Record asset = assetRecord("A1");
    Script s;
    s.window(kEditDepn)
        .check([](Window& w) {
            EXPECT_EQ(w.text("?TOTAL:PROMPT"), "Total Depreciation");
            EXPECT_FALSE(w.visibleNow("?SELECT:2"));
        })
        .check(expectRows({"31/01/2004|10.00|A1", "29/02/2004|10.00|A1", "31/03/2004|10.00|A1"}, "30.00", "?TOTAL"))
        // A new row starts blank, its asset number too.
        .press("?INSERT:3")
        .check([](Window& w) {
            EXPECT_EQ(shownText(w, "?EDIT:1"), "");
            EXPECT_EQ(shownText(w, "?EDIT:2"), "0.00");
            EXPECT_EQ(shownText(w, "?EDIT:3"), "");
        })
        .type("?EDIT:1", "30/04/2004")
        .type("?EDIT:2", "1234.5")
        .type("?EDIT:3", "A1")
        .key(key::Enter)
        .check(expectRows({"31/01/2004|10.00|A1", "29/02/2004|10.00|A1", "31/03/2004|10.00|A1",
                           "30/04/2004|1,234.50|A1"},
                          "1,264.50", "?TOTAL"))
        // Under another asset's number a row is stored, leaves the list and
        // does not count; an abandoned new row is dropped.
        .key(key::Insert)
        .type("?EDIT:2", "99")
        .type("?EDIT:3", "A2")
        .key(key::Enter)
        .key(key::Insert)
        .type("?EDIT:2", "77")
        .key(key::Esc)
        .check([](Window& w) {
            EXPECT_EQ(rows(w).size(), 4u);
            EXPECT_EQ(shownText(w, "?TOTAL"), "1,264.50");
        })
        // Down completes the row and goes on in the same column of the next.
        .choose("?BROWSE:1", 1)
        .key(key::CtrlEnter)
        .key(key::Tab)
        .type("?EDIT:2", "11")
        .key(key::Down)
        .check([](Window& w) {
            EXPECT_EQ(w.focus(), "?EDIT:2");
            EXPECT_EQ(shownText(w, "?EDIT:2"), "10.00");
            EXPECT_EQ(w.control("?BROWSE:1").choice, 2);
        })
        .type("?EDIT:2", "12")
        .key(key::Up)
        .type("?EDIT:1", "01/01/2004")
        .key(key::Enter)
        .check(expectRows({"01/01/2004|11.00|A1", "29/02/2004|12.00|A1", "31/03/2004|10.00|A1",
                           "30/04/2004|1,234.50|A1"},
                          "1,267.50", "?TOTAL"))
        // Delete asks nothing.
        .choose("?BROWSE:1", 4)
        .key(key::Delete)
        .check(expectRows({"01/01/2004|11.00|A1", "29/02/2004|12.00|A1", "31/03/2004|10.00|A1"}, "33.00", "?TOTAL"))
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowseEditDepn);
    EXPECT_EQ(depnOf("A1"), (std::vector<std::string>{"12.00", "11.00", "10.00"}));
    EXPECT_EQ(depnOf("A2"), (std::vector<std::string>{"5.00", "99.00"}));
    EXPECT_TRUE(assetRecord("A1").sameValues(asset)) << "the asset's balances stay as they were";
}

TEST_F(EditWindowsTest, TheAllowanceTotalAddsBothAllowancesOfEveryRecord) {
    addRegister();
    depGlobals().MainStartNo = "A1";
    Script s;
    s.window(kEditCA)
        .check([](Window& w) { EXPECT_EQ(w.text("?TOTAL:PROMPT"), "Total Capital Allowance"); })
        .check(expectRows({"31/01/2004|100.00|20.00|A1", "29/02/2004|0.00|20.00|A1", "31/03/2004|0.00|20.00|A1"},
                          "160.00", "?TOTAL"))
        .choose("?BROWSE:1", 2)
        .press("?CHANGE:3")
        .type("?EDIT:2", "-5")
        .key(key::Enter)
        .check([](Window& w) { EXPECT_EQ(shownText(w, "?TOTAL"), "155.00"); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowseEditCA);

    // Deleting the only row leaves an empty list and a total of 0.00.
    depGlobals().MainStartNo = "A2";
    Script only;
    only.window(kEditCA)
        .check(expectRows({"31/01/2004|0.00|7.00|A2"}, "7.00", "?TOTAL"))
        .press("?DELETE:3")
        .check(expectRows({}, "0.00", "?TOTAL"))
        .check([](Window& w) { EXPECT_FALSE(w.enabledNow("?DELETE:3")); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(only, BrowseEditCA);
    EXPECT_EQ(count("CapAll"), 3u);
}

}  // namespace
