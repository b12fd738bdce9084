// The asset inquiry: each browse's order and range, the panel's derived
// values in the company's formats, the code field of the ranged browses
// with its lookup, the locators, the by-branch wallpapers and the chooser.
#include "fixture.h"

using namespace regwtest;
using namespace qm::reg;

namespace {

// The values are spread so that each ranged browse leaves at least one asset out: A2 by category,
// A3 and A5 by location, A1 by cost centre, A4 by branch.
class InquiryWindowTest : public RegisterWindowsTest {
protected:
    void SetUp() override {
        RegisterWindowsTest::SetUp();
        // number, abbreviation, category, location, branch, cost centre
        asset("A3", "bbb", "C1", "L2", "B1", "K1");
        // A3 is added before A1, so file order and number order differ.
        asset("A1", "CCC", "C1", "L1", "B1", "K2");
        asset("A2", "AAA", "C2", "L1", "B1", "K1");
        asset("A4", "", "C1", "L1", "B2", "K1");
        asset("A5", "ZZZ", "C1", "L0", "B1", "K1");
        for (auto [code, desc] : {std::pair{"C1", "Computers"}, {"C2", "Cars"}})
            add("Category", {{"CAT:Code", code}, {"CAT:Description", desc}});
        // Only L1 gets a location record, although assets also use L0 and L2. A test that types
        // one of those into the location browse would meet the lookup instead of a list.
        add("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "Head office"}});
        add("Branch", {{"BRA:Code", "B1"}, {"BRA:Desc", "North"}});
        add("Branch", {{"BRA:Code", "B2"}, {"BRA:Desc", "South"}});
        add("CostCtr", {{"COS:Code", "K1"}, {"COS:Description", "Admin"}});
    }
    static void asset(const char* no, const char* abbrev, const char* cat, const char* loc, const char* branch,
                      const char* cost) {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:ABBREV", abbrev},
                      {"ASS:Category", cat},
                      {"ASS:Location", loc},
                      {"ASS:Branch", branch},
                      {"ASS:CostCtr", cost},
                      {"ASS:Status", "O"}});
    }
};

}  // namespace

TEST_F(InquiryWindowTest, EachBrowseListsItsAssetsInItsOrder) {
    struct Case {
        void (*procedure)();
        const char* title;
        const char* codeField;  // ranged browses: the code typed
        const char* code;
        Lines order;
    };
    // Each code typed here has its own record, so no lookup window interrupts the script. The
    // abbreviations mix letter case: comparing bytes would put "bbb" after "ZZZ", while the
    // expected order has A3 between "AAA" and "CCC". In branch B1, A5 leads because its location
    // is L0; A1 and A2 share L1 and go by number, and A3 follows at L2.
    const Case cases[] = {
        {InqAssetNo, "Browse Asset Records By Asset No", nullptr, "", {"A1", "A2", "A3", "A4", "A5"}},
        // The abbreviation orders; its column comes second.
        {InqAssetName,
         "Browse Asset Records By Asset Description",
         nullptr,
         "",
         {"Asset A4", "Asset A2", "Asset A3", "Asset A1", "Asset A5"}},
        {InqAssetCat, "Browse Asset Records By Category", "?CAT:CODE", "C1", {"A1", "A3", "A4", "A5"}},
        {InqAssetLoc, "Browse Asset Records By Location", "?LOC:CODE", "L1", {"A1", "A2", "A4"}},
        {InqAssetCost, "Browse Asset Records By Cost Center", "?COS:CODE", "K1", {"A2", "A3", "A4", "A5"}},
        // Within the branch by location, then number.
        {InqAssetBra, "Browse Asset Records By Branch", "?BRA:CODE", "B1", {"A5", "A1", "A2", "A3"}},
    };
    for (const Case& c : cases) {
        Script s;
        s.window(c.title);
        // The two browses without a code field list the whole register at once, so their order is
        // checked without typing anything.
        if (c.codeField) {
            // A fresh thread's code is blank: no asset has a blank code.
            s.check([&](Window& w) { EXPECT_TRUE(firstCells(w).empty()) << c.title; }).type(c.codeField, c.code);
        }
        s.check([&](Window& w) { EXPECT_EQ(firstCells(w), c.order) << c.title; }).press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, c.procedure);
    }
}

TEST_F(InquiryWindowTest, ThePanelShowsTheHighlightedAssetInTheCompanysFormats) {
    // Format D gives day, month and a two-digit year in the panel, which sets it apart from the
    // list's own date format.
    setCompany("COM:DateFormat", "D");
    add("Type", {{"TYP:Code", "T1"}, {"TYP:Description", "Hardware"}});
    add("Vendor", {{"VEN:VendNo", "V1"},
                   {"VEN:Name", "Supplies Ltd"},
                   {"VEN:Tel", "5551234567"},
                   {"VEN:Fax", "5557654321"},
                   {"VEN:HdPhone", "12345678901"}});
    // A2 is completed in place, by walking the file and writing the one matching record back. The
    // other assets keep their blank fields, which the later step back to A1 depends on.
    Direct d("Asset");
    EXPECT_TRUE(d.t.setPhysical().ok());
    while (d.t.next()) {
        db::Record& r = d.t.rec();
        if (text(r, "ASS:AssetNo") != "A2") continue;
        r["ASS:Type"] = "T1";
        r["ASS:VendNo"] = "V1";
        r["ASS:Disposal"] = "S";
        r["ASS:Status"] = "C";
        r["ASS:DepMtd"] = "R";
        r["ASS:PurDate"] = dayNumber(2001, 3, 5);
        r["ASS:PurPrice"] = Decimal::parse("10000.00");
        r["ASS:DepYtd"] = Decimal::parse("1000.00");
        // The net book value takes both depreciation figures off the price: 10,000.00 - 1,000.00 -
        // 2,500.00 = 6,500.00. Adding the 700.00 below would give 7,200.00.
        r["ASS:DepPrior"] = Decimal::parse("2500.00");
        r["ASS:ADDBOOKVALUE"] = Decimal::parse("700.00");  // not part of the net value
        r["ASS:TaxValue"] = Decimal::parse("8000.00");
        // The allowances exceed the tax value on purpose: 8,000.00 - 9,000.00 shows as -1,000.00,
        // not as zero. This panel starts from the tax value, whereas the depreciation inquiry
        // starts from the price.
        r["ASS:CAYtd"] = Decimal::parse("9000.00");
        r["ASS:PICTUREFILE"] = "a2.jpg";
        r.memo = "Bought second hand";
        ASSERT_TRUE(d.t.put().ok());
    }
    Script s;
    s.window("Browse Asset Records By Asset No")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?ASS:ASSETNO"), "A1"); })
        .choose("?BROWSE:1", 2)
        .check([](Window& w) {
            EXPECT_EQ(rowsOf(w)[1], "A2|Asset A2|||5/03/2001|0");  // the list's date is always d/mm/yyyy
            EXPECT_EQ(shown(w, "?ASS:ASSETNO"), "A2");
            // This second control is also the locator typed into further down, so it follows the
            // highlight as well as moving it.
            EXPECT_EQ(shown(w, "?ASS:ASSETNO:2"), "A2");
            EXPECT_EQ(shown(w, "?VARDATEPUR"), "05/03/01");
            EXPECT_EQ(shown(w, "?TYP:Description"), "Hardware");
            EXPECT_EQ(shown(w, "?CAT:Description"), "Cars");
            EXPECT_EQ(shown(w, "?BRA:Desc"), "North");
            EXPECT_EQ(shown(w, "?LOC:Desctription"), "Head office");
            EXPECT_EQ(shown(w, "?LDISPOSAL"), "Sale");
            EXPECT_EQ(shown(w, "?IQSTATUS"), "Closed");
            EXPECT_EQ(shown(w, "?METHOD"), "Reducing Balance");
            EXPECT_EQ(shown(w, "?NBVDEP"), "6,500.00");
            EXPECT_EQ(shown(w, "?NBVCA"), "-1,000.00");
            EXPECT_EQ(shown(w, "?VEN:NAME"), "Supplies Ltd");
            EXPECT_EQ(shown(w, "?VARTEL"), "555-123-4567");
            EXPECT_EQ(shown(w, "?VARFAX"), "555-765-4321");
            // The number is split after three and six digits and the rest stays together, so an
            // eleventh digit lengthens the last group.
            EXPECT_EQ(shown(w, "?VARHP"), "123-456-78901");
            EXPECT_EQ(w.text("?ASS:REMARKS"), "Bought second hand");
            EXPECT_EQ(w.control("?IMAGE1").image, "a2.jpg");
        })
        .choose("?BROWSE:1", 1)
        .check([](Window& w) {
            // A1 has no disposal code, vendor, purchase date or picture. Each of these must be
            // emptied when the highlight moves, or A2's values would remain beside A1's number.
            EXPECT_EQ(shown(w, "?LDISPOSAL"), "");
            EXPECT_EQ(shown(w, "?IQSTATUS"), "Open");
            EXPECT_EQ(shown(w, "?VEN:NAME"), "");
            EXPECT_EQ(shown(w, "?VARDATEPUR"), "");
            EXPECT_EQ(w.control("?IMAGE1").image, "");
        })
        // The locator ignores letter case.
        .type("?ASS:ASSETNO:2", "a4")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?BROWSE:1").choice, 4);
            EXPECT_EQ(shown(w, "?ASS:ASSETNO"), "A4");
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, InqAssetNo);
}

// The script is one chain of states: each step starts from the code and the list that the one
// before it left. A step added or removed in the middle changes what the later checks see.
TEST_F(InquiryWindowTest, ACodeWithoutARecordOpensTheLookupAndABlankCodeDoesNot) {
    Script s;
    s.window("Browse Asset Records By Category")
        .type("?CAT:CODE", "C2")
        .check([](Window& w) {
            // C2 has a record, so the list and the description beside the code are filled with no
            // window in between.
            EXPECT_EQ(firstCells(w), Lines{"A2"});
            EXPECT_EQ(shown(w, "?CODE:DESCRIPTION"), "Cars");
        })
        // Leaving the lookup: the typed code stays, the list as it was.
        .type("?CAT:CODE", "Q9")
        .window("Select Category")
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            // The focus returns to the code field, where the unmatched Q9 can be typed over. The
            // list still shows the asset of C2, the last code that was accepted.
            EXPECT_EQ(w.focus(), "?CAT:CODE");
            EXPECT_EQ(firstCells(w), Lines{"A2"});
        })
        // A choice in the lookup refills the list for it.
        .type("?CAT:CODE", "Q8")
        .window("Select Category")
        .choose("?BROWSE:1", 1)
        .press("?SELECT:2")
        .closed()
        .check([](Window& w) {
            // The lookup lists codes in code order, so row 1 is C1. It replaces the typed Q8 in
            // the field before the list is refilled.
            EXPECT_EQ(shown(w, "?CAT:CODE"), "C1");
            EXPECT_EQ(firstCells(w), (Lines{"A1", "A3", "A4", "A5"}));
        })
        // A blank code refills without a lookup.
        .type("?CAT:CODE", "")
        .check([](Window& w) { EXPECT_TRUE(firstCells(w).empty()); })
        // The lookup button refills for the code chosen.
        .press("?LOOKUP")
        .window("Select Category")
        .choose("?BROWSE:1", 2)
        .press("?SELECT:2")
        .closed()
        .check([](Window& w) { EXPECT_EQ(firstCells(w), Lines{"A2"}); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, InqAssetCat);
}

// The code-to-file rule is checked by direct calls first; the two scripts then show when the
// window applies it.
TEST_F(InquiryWindowTest, TheByBranchBrowseTakesItsWallpaperOnceItListsAnAssetAndLocatesByLocation) {
    struct Case {
        const char* code;
        const char* file;
    };
    // A trailing blank makes no difference, but letter case does: "A1 " finds a file and "a1"
    // finds none. C6 and F07 also give an empty name.
    for (const Case& c : {Case{"A1", "ww04bgc.gif"}, Case{"A1 ", "ww04bgc.gif"}, Case{"B0", "wwpa1049.jpg"},
                          Case{"C5", "wwzarean.jpg"}, Case{"C6", ""}, Case{"F07", ""}, Case{"a1", ""}})
        EXPECT_EQ(branchWallpaperFile(c.code), c.file) << c.code;

    setCompany("COM:WALLBROWSE", "C5");
    // A6 has the highest number but the lowest location, so it heads the list in branch B1. The
    // other locations there all begin with L; without K9, the two keys typed below would both end
    // on row 1 and prove nothing.
    asset("A6", "", "C1", "K9", "B1", "K1");
    Script s;
    s.window("Browse Asset Records By Branch")
        .check([](Window& w) { EXPECT_EQ(w.def().wallpaper, "OldiesWheat.jpg"); })
        .type("?BRA:CODE", "B1")
        .check([](Window& w) {
            EXPECT_EQ(w.def().wallpaper, "wwzarean.jpg");
            EXPECT_TRUE(w.def().tiled);
        })
        // A letter typed in the list goes by location, not by asset number.
        .focus("?BROWSE:1")
        .check([](Window& w) { EXPECT_EQ(firstCells(w), (Lines{"A6", "A5", "A1", "A2", "A3"})); })
        .key('L')
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 2); })  // L0
        .key('A')
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 1); })  // K9
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, InqAssetBra);

    // A form wallpaper code from the common step; the branch rule adds nothing.
    setCompany("COM:WALLBROWSE", "F07");
    // The setting changed after the first script ended, so a second run is needed to open the
    // window with it. B1 is typed so that the list has assets, the point at which the branch rule
    // could have replaced the wallpaper.
    Script t;
    t.window("Browse Asset Records By Branch")
        .type("?BRA:CODE", "B1")
        .check([](Window& w) { EXPECT_EQ(w.def().wallpaper, "wformf07.jpg"); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(t, InqAssetBra);
}

// The chooser stays open after a browse closes, so its next button can be pressed in the same
// script. The category browse is left without a code typed, hence with an empty list. The chooser
// itself is ended by closing its window, not by a button.
TEST_F(InquiryWindowTest, TheChooserCallsEachBrowseOnItsOwnThread) {
    Script s;
    s.window("View Asset Records")
        .press("?BUTTON:CATEGORY")
        .window("Browse Asset Records By Category")
        .press("?CLOSE")
        .closed()
        .press("?BUTTON:DESC")
        .window("Browse Asset Records By Asset Description")
        .press("?CLOSE")
        .closed()
        .close()
        .closed();
    EXPECT_SCRIPT_OK(s, InqAsset);
}
