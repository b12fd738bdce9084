// The register browse in its nine orders with their locators, the Insert
// key opening the asset form, a delete refused while the asset has records,
// and the disposal form's picker, which leaves out disposed assets.
#include "fixture.h"

using namespace regwtest;
using namespace qm::reg;

namespace {

// BrowseAssets and SelectAssetDisp both open under this title, so a script cannot tell the two
// modes apart by it. The visibility of ?SELECT:2 does that.
const std::string kBrowse = "Browse Asset Records";

// The four assets rank differently on most tabs, so a list left in another tab's order is noticed.
// The abbreviation and branch tabs are the exception: both expect A4, A2, A3, A1, and the locator
// prompt is what separates them. A change to one value in SetUp can move rows in several expected
// orders.
class BrowseWindowTest : public RegisterWindowsTest {
protected:
    void SetUp() override {
        RegisterWindowsTest::SetUp();
        // number, abbreviation, type, category, branch, location, cost centre, vendor, purchase date
        asset("A3", "bbb", "T2", "C1", "B1", "L2", "K1", "V3", day(2022, 5, 1));
        // Assets are not added in number order: A3 goes in before A1. A list in file order would
        // therefore fail the asset number tab.
        asset("A1", "CCC", "T1", "C2", "B2", "L1", "K2", "V1", day(2021, 1, 10));
        asset("A2", "aaa", "T3", "C1", "B1", "L1", "K3", "V2", day(2023, 2, 1));
        asset("A4", "", "T1", "C3", "B1", "L0", "K1", "V2", day(2020, 7, 7));
    }
    static void asset(const char* no, const char* abbrev, const char* type, const char* cat, const char* branch,
                      const char* loc, const char* cost, const char* vendor, const std::string& bought) {
        // The status is open and no disposal code is set, which is why the picker test finds these
        // four assets on offer.
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:ABBREV", abbrev},
                      {"ASS:Type", type},
                      {"ASS:Category", cat},
                      {"ASS:Branch", branch},
                      {"ASS:Location", loc},
                      {"ASS:CostCtr", cost},
                      {"ASS:VendNo", vendor},
                      {"ASS:PurDate", bought},
                      {"ASS:Status", "O"}});
    }
};

}  // namespace

TEST_F(BrowseWindowTest, EachTabListsTheRegisterInItsOrderAndItsLocatorFindsAValue) {
    struct Case {
        int tab;
        const char* prompt;
        Lines order;
        const char* locate;  // typed into the locator
        const char* found;   // the asset highlighted then
    };
    // Equal values fall back to the asset number. Category C1 holds A3 and A2, added in that
    // sequence, yet A2 is expected first. In the branch order, B1 is sorted by location first: A4
    // at L0, A2 at L1, A3 at L2. The locator needs no exact match: no asset was bought on
    // 01/01/2022, so the next later purchase, A3 in May 2022, is found. With two assets at L1 the
    // first of them, A1, is highlighted.
    const Case cases[] = {
        {1, "Asset No:", {"A1", "A2", "A3", "A4"}, "a3", "A3"},
        {2, "Abbrev:", {"A4", "A2", "A3", "A1"}, "BB", "A3"},  // blank first, letter case ignored
        {3, "Type:", {"A1", "A4", "A3", "A2"}, "t2", "A3"},
        {4, "Category:", {"A2", "A3", "A1", "A4"}, "C2", "A1"},
        {5, "Branch:", {"A4", "A2", "A3", "A1"}, "B2", "A1"},  // branch, then location
        {6, "Location:", {"A4", "A1", "A2", "A3"}, "L1", "A1"},
        {7, "Cost Ctr:", {"A3", "A4", "A1", "A2"}, "K3", "A2"},
        {8, "Vend No:", {"A1", "A2", "A4", "A3"}, "V3", "A3"},
        {9, "Pur Date:", {"A4", "A1", "A3", "A2"}, "01/01/2022", "A3"},
    };
    // A new script runs to its end within each pass, so the checks may hold a reference to the
    // loop's case.
    for (const Case& c : cases) {
        Script s;
        s.window(kBrowse)
            .choose("?CURRENTTAB", c.tab)
            .check([&](Window& w) {
                EXPECT_EQ(firstCells(w), c.order) << c.prompt;
                EXPECT_EQ(w.text("?LOCATOR:PROMPT"), c.prompt);
            })
            .type("?LOCATOR", c.locate)
            .check([&](Window& w) {
                const auto& list = w.control("?BROWSE:1");
                // The choice counts from one, and the next line subtracts one to index the rows.
                // Without this guard a list with nothing highlighted would index far outside them.
                // The assertion leaves the check's lambda, not the whole test.
                ASSERT_GT(list.choice, 0) << c.prompt;
                EXPECT_EQ(firstCells(w)[std::size_t(list.choice - 1)], c.found) << c.prompt;
            })
            .press("?CLOSE")
            .closed();
        EXPECT_SCRIPT_OK(s, BrowseAssets);
    }
}

TEST_F(BrowseWindowTest, TheListShowsItsColumnsAndTheInsertKeyOpensTheForm) {
    add("Asset", {{"ASS:AssetNo", "Z9"},
                  {"ASS:Description", "Forklift truck with a very long description that is cut"},
                  {"ASS:PurDate", day(2024, 3, 15)},
                  {"ASS:Quantity", "3"},
                  {"ASS:PurPrice", "15250.50"},
                  {"ASS:BUDGET", "Y"},
                  {"ASS:DepMtd", "R"},
                  {"ASS:DepRate", "12.50"},
                  {"ASS:TaxCat", "P1"},
                  {"ASS:CAMtd", "R2"},
                  {"ASS:InitRate", "40.00"},
                  {"ASS:CARate", "25.00"}});
    Script s;
    s.window(kBrowse)
        .check([](Window& w) {
            // Z9 sorts after A1 to A4, so the last row is its row. The description comes back as
            // its first 30 characters, and the six empty cells before the date belong to fields
            // the record does not set.
            EXPECT_EQ(rowsOf(w).back(),
                      "Z9|Forklift truck with a very lon|||||||15/03/2024|3|15,250.50|Y|R|12.50|P1|R2|40.00|25.00");
            // The button shows when the browse is started with a Select request, as in the picker
            // test; here there is none.
            EXPECT_FALSE(w.visibleNow("?SELECT:2"));
        })
        // As the toolbar's "Add New Asset Record" does after starting the browse.
        .key(key::Insert)
        .window("Update Asset")
        .check([](Window& w) { EXPECT_EQ(w.title(), "Record will be Added"); })
        .press("?CANCEL")
        .closed()
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowseAssets);
}

TEST_F(BrowseWindowTest, AnAssetWithDepreciationRecordsIsNotDeleted) {
    // The record belongs to A1, the first row, which is highlighted when the window opens. That is
    // why the first delete needs no row chosen before it.
    add("Depn", {{"DEP:AssetNo", "A1"}, {"DEP:Date", day(2023, 1, 31)}, {"DEP:Amount", "10.00"}});
    Script s;
    s.window(kBrowse)
        .press("?DELETE:3")
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::Yes)
        .message("Referential Integrity Delete Error",
                 "This record is referenced from the file Depn. This record cannot be deleted while these "
                 "references exist.",
                 Button::Ok)
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"A1", "A2", "A3", "A4"})); })
        // An asset without records goes.
        .choose("?BROWSE:1", 2)
        .press("?DELETE:3")
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::Yes)
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"A1", "A3", "A4"})); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, BrowseAssets);
    // Reading the file after the window has closed shows that A2 left the table and not just the
    // list.
    EXPECT_EQ(records("Asset").size(), 3u);
}

TEST_F(BrowseWindowTest, ThePickerOffersOnlyAssetsWithoutADisposalCode) {
    // A5 and A6 are both closed and differ in the disposal code. A5 is left out and A6 is listed,
    // so the picker goes by the code and not by the status.
    add("Asset", {{"ASS:AssetNo", "A5"}, {"ASS:Disposal", "S"}, {"ASS:Status", "C"}});
    add("Asset", {{"ASS:AssetNo", "A6"}, {"ASS:Status", "C"}});  // closed, not disposed
    Response response = Response::None;
    std::string picked;
    Script s;
    s.window(kBrowse)
        .check([](Window& w) {
            EXPECT_EQ(firstCells(w), (Lines{"A1", "A2", "A3", "A4", "A6"}));
            EXPECT_TRUE(w.visibleNow("?SELECT:2"));
            // The status bar names what the locator takes, as the other picker's does.
            EXPECT_EQ(w.control("?LOCATOR").msg, "Asset Number");
        })
        .type("?LOCATOR", "a4")
        .press("?SELECT:2")
        .closed();
    // The request is set before the call, and the answer is read straight after it in two places:
    // the window response and the Asset record, which holds the chosen row. A comma outside
    // parentheses in this lambda would split the macro's arguments.
    EXPECT_SCRIPT_OK(s, [&] {
        WindowRequest() = Request::Select;
        SelectAssetDisp();
        response = WindowResponse();
        picked = text(fw::Access("Asset").rec(), "ASS:AssetNo");
    });
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(picked, "A4");

    Script cancel;
    cancel.window(kBrowse).press("?CLOSE").closed();
    // The variable still holds Completed from the first run, so the check below passes only if
    // this run sets a new response.
    EXPECT_SCRIPT_OK(cancel, [&] {
        WindowRequest() = Request::Select;
        SelectAssetDisp();
        response = WindowResponse();
    });
    EXPECT_EQ(response, Response::Cancelled);
}
