// The depreciation and allowance record windows: one asset's records with
// their totals beside its register figures, chosen by its number or the
// picker; the editors they open; the depreciation window following the asset
// chosen in another window.
#include "qm/dep/recordwindows.h"
#include "qm/ui/runtime.h"
#include "recordtest.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;
using namespace qm::ui;

namespace {

const std::string kDepn(kViewDepnTitle);
const std::string kCapAll(kViewCapAllTitle);
const std::string kPicker(kAssetPickerTitle);

class RecordWindowsTest : public RecordWindowTest {};

TEST_F(RecordWindowsTest, ViewDepnShowsTheChosenAssetsRecordsAndTotals) {
    addRegister();
    setDateFormat("D");
    Script s;
    s.window(kDepn)
        .check([](Window& w) {
            EXPECT_EQ(w.def().help, "~BrowseDepreciation");
            EXPECT_TRUE(rows(w).empty()) << "a new window has no asset";
            EXPECT_EQ(shownText(w, "?TOTDEPN"), "0.00");
            EXPECT_EQ(shownText(w, "?FAACCDEP"), "0.00");
        })
        .type("?ASS:ASSETNO", "a1")
        .check([](Window& w) {
            // By date, in the company's dd/mm/yy, each read with its asset.
            EXPECT_EQ(rows(w), (Rows{"31/01/04|10.00|A1", "29/02/04|10.00|A1", "31/03/04|10.00|A1"}));
            EXPECT_EQ(shownText(w, "?TOTDEPN"), "30.00");
            EXPECT_EQ(w.text("?ASS:ASSETNO"), "A1");
            EXPECT_EQ(shownText(w, "?ASS:DESCRIPTION"), "Asset A1");
            EXPECT_EQ(shownText(w, "?ASS:PURPRICE"), "1,000.00");
            EXPECT_EQ(shownText(w, "?ASS:DEPMTH"), "10.00");
            EXPECT_EQ(shownText(w, "?FAACCDEP"), "1,300.00");  // year to date plus prior years
            EXPECT_EQ(depGlobals().MainStartNo, "A1");
        })
        // A number without an asset opens the picker; leaving it keeps the
        // list, clears MainStartNo and puts the focus back on the entry.
        .type("?ASS:ASSETNO", "NOPE")
        .window(kPicker)
        .check([](Window& w) { EXPECT_EQ(rows(w), (Rows{"A1|Asset A1", "A2|Asset A2", "A3|Asset A3"})); })
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(rows(w).size(), 3u);
            EXPECT_EQ(w.focus(), "?ASS:ASSETNO");
            EXPECT_EQ(depGlobals().MainStartNo, "");
        })
        // Picked from the list: an asset without records shows its register figures.
        .press("?CALLLOOKUP")
        .window(kPicker)
        .choose("?BROWSE:1", 3)
        .press("?SELECT:2")
        .closed()
        .check([](Window& w) {
            EXPECT_TRUE(rows(w).empty());
            EXPECT_EQ(shownText(w, "?TOTDEPN"), "0.00");
            EXPECT_EQ(shownText(w, "?FAACCDEP"), "42.00");
            EXPECT_EQ(depGlobals().MainStartNo, "A3");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewDepn);
    EXPECT_TRUE(AppIni().hasSection("ViewDepn"));
}

TEST_F(RecordWindowsTest, ViewCapAllShowsTheSubTotalsAndTheirSum) {
    addRegister();
    Script s;
    s.window(kCapAll)
        .check([](Window& w) {
            EXPECT_TRUE(rows(w).empty());
            for (const char* id : {"?TOTALIA", "?TOTALAA", "?TOTALCA", "?FAACCUMCA"})
                EXPECT_EQ(shownText(w, id), "0.00") << id;
        })
        .type("?ASS:ASSETNO", "A1")
        .check([](Window& w) {
            EXPECT_EQ(rows(w), (Rows{"31/01/2004|100.00|20.00", "29/02/2004|0.00|20.00", "31/03/2004|0.00|20.00"}));
            EXPECT_EQ(shownText(w, "?TOTALIA"), "100.00");
            EXPECT_EQ(shownText(w, "?TOTALAA"), "60.00");
            EXPECT_EQ(shownText(w, "?TOTALCA"), "160.00");
            EXPECT_EQ(shownText(w, "?FAACCUMCA"), "560.00");
        })
        .type("?ASS:ASSETNO", "A2")
        .check([](Window& w) {
            EXPECT_EQ(shownText(w, "?TOTALIA"), "0.00");
            EXPECT_EQ(shownText(w, "?TOTALCA"), "7.00");
            EXPECT_EQ(shownText(w, "?FAACCUMCA"), "7.00");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewCapAll);
}

// ViewCapAll hands each asset to an allowance balance editor on a thread of
// its own and stays usable; each editor keeps the asset it was started for.
TEST_F(RecordWindowsTest, EachAllowanceBalanceEditorKeepsItsOwnAsset) {
    addRegister();
    const std::string editor(kCABalanceTitle);
    Script s;
    s.window(kCapAll)
        .type("?ASS:ASSETNO", "A1")
        .press("?UPDATEREGISTER")
        .window(editor)
        .check([](Window& w) { EXPECT_EQ(rows(w), (Rows{"20.00|60.00|500.00|A1"})); })
        .in(kCapAll)
        .type("?ASS:ASSETNO", "A2")
        .press("?UPDATEREGISTER")
        .window(editor)
        .check([](Window& w) { EXPECT_EQ(rows(w), (Rows{"0.00|7.00|0.00|A2"})); })
        .press("?CLOSE")
        .closed()
        .in(editor)
        .check([](Window& w) { EXPECT_EQ(rows(w), (Rows{"20.00|60.00|500.00|A1"})); })
        .press("?CLOSE")
        .closed()
        .in(kCapAll)
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewCapAll);
    EXPECT_EQ(depGlobals().RegisterAssetNo, "A2");
}

// The depreciation window's editors run on its thread; their changes show
// when they return.
TEST_F(RecordWindowsTest, ViewDepnShowsWhatItsEditorsChanged) {
    addRegister();
    Script s;
    s.window(kDepn)
        .type("?ASS:ASSETNO", "A1")
        .press("?UPDATEREGISTER")
        .window(std::string(kDepBalanceTitle))
        .press("?CHANGE:3")
        .type("?EDIT:3", "0")  // prior years
        .key(key::Enter)
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(shownText(w, "?ASS:DEPPRIOR"), "0.00");
            EXPECT_EQ(shownText(w, "?FAACCDEP"), "1,200.00");
        })
        .press("?EDITFILE")
        .window(std::string(kEditDepnTitle))
        .choose("?BROWSE:1", 1)
        .press("?DELETE:3")
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(rows(w), (Rows{"29/02/2004|10.00|A1", "31/03/2004|10.00|A1"}));
            EXPECT_EQ(shownText(w, "?TOTDEPN"), "20.00");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewDepn);
    EXPECT_EQ(field("A1", "ASS:DepPrior"), Decimal(0));
}

// An asset chosen in the allowance window is what the depreciation window
// shows once it is the active window again.
TEST_F(RecordWindowsTest, ViewDepnFollowsTheAssetChosenElsewhere) {
    addRegister();
    Script s;
    s.window(kDepn)
        .check([](Window& w) { EXPECT_TRUE(rows(w).empty()); })
        .window(kCapAll)
        .wait(300)  // meanwhile the depreciation window is not the active one
        .type("?ASS:ASSETNO", "A2")
        .press("?CLOSE")
        .closed()
        .in(kDepn)
        .wait(300)
        .check([](Window& w) {
            EXPECT_EQ(w.text("?ASS:ASSETNO"), "A2");
            EXPECT_EQ(rows(w), (Rows{"31/01/2004|5.00|A2"}));
            EXPECT_EQ(shownText(w, "?TOTDEPN"), "5.00");
            EXPECT_EQ(shownText(w, "?ASS:DESCRIPTION"), "Asset A2");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [] {
        bool done = false;
        start([&done] {
            ViewDepn();
            done = true;
        });
        yieldToOthers();  // the depreciation window opens first
        ViewCapAll();
        while (!done) sleepFor(50);  // the program lives on while a window is open
    });
}

}  // namespace
