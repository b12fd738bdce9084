// The range lookups: a FROM lookup opens on the caller's code (or the next),
// a TO lookup on the last row, the index-code list leaves out blank codes,
// and a pick comes back in the record buffer.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "qm/common/lookups.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/windowplaces.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/fw/threadtables.h"
#include "qm/test/tablelock.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace qm::common::test {
namespace {

using namespace qm::ui;

class LookupTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        for (const char* code : {"B01", "B03", "B05"}) add("Branch", {{"BRA:Code", code}, {"BRA:Desc", "Branch"}});
        add("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:IndexCode", "IX2"}});
        add("Asset", {{"ASS:AssetNo", "A2"}, {"ASS:IndexCode", ""}});
        add("Asset", {{"ASS:AssetNo", "A3"}, {"ASS:IndexCode", "IX1"}});
        add("Type", {{"TYP:Code", "MV"}, {"TYP:Description", "Motor vehicles and lorry"}});
        add("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "Head office"}});
        for (const char* no : {"V100", "V200", "V300"})
            add("Vendor", {{"VEN:VendNo", no}, {"VEN:Name", "Supplier of office machines and software"}});
        add("Forex", {{"FRX:CODE", "MYR"}, {"FRX:DESC", "Ringgit"}, {"FRX:RATE", "3.5"}});
        for (const char* code : {"HP", "LS", "PU"}) add("AcqMtd", {{"ACQ:CODE", code}, {"ACQ:DESC", "Hire purchase"}});
        dict::handDownToRuntime();
    }
    void TearDown() override {
        setThreadHooks({}, {});
        ReportTest::TearDown();
    }
    // A record in each table of the held look-ups that has none yet.
    void addHeldLookupRecords() {
        add("Category", {{"CAT:Code", "C1"}, {"CAT:Description", "Desks"}, {"CAT:Type", "MV"}});
        add("TaxCat", {{"TAX:Code", "PM"}, {"TAX:Desc", "Plant"}});
        add("Repairs", {{"REP:Type", "SERVICE"}, {"REP:AssetNo", "A1"}});
        add("Custody", {{"CUS:CUSTODIANID", "E01"}, {"CUS:NAME", "Clerk"}});
        add("Asset", {{"ASS:AssetNo", "A4"}, {"ASS:SubObject", "S1"}});
    }
};

// Opens `lookup` to select a record, lets `check` look at its window
// `title` and leaves it with "E&xit".
void lookAtLookup(void (*lookup)(), const std::string& title, const std::function<void(Window&)>& check) {
    Script s;
    s.window(title).check(check);
    s.press("?CLOSE").closed();
    EXPECT_EQ(runScript(s,
                        [&] {
                            WindowRequest() = Request::Select;
                            lookup();
                        }),
              "");
}

// Runs `lookup` to select a record through the script and returns its
// response.
Response selectThrough(const Script& s, void (*lookup)()) {
    Response r = Response::None;
    EXPECT_EQ(runScript(s,
                        [&] {
                            WindowRequest() = Request::Select;
                            lookup();
                            r = WindowResponse();
                        }),
              "");
    return r;
}

std::string highlighted(const Window& w) {
    const Control& c = w.control("?BROWSE:1");
    if (c.choice < 1 || c.choice > int(c.rows.size())) return "";
    return c.rows[std::size_t(c.choice - 1)].cells.at(0);
}

TEST_F(LookupTest, FromOpensOnTheCallersCodeToOnTheLastRowAndAPickComesBack) {
    struct Case {
        const char* name;
        void (*lookup)();
        const char *table, *field, *given, *title, *opensOn;
        int rows;
    } cases[] = {
        {"from, a missing code", ViewBranchStart, "Branch", "BRA:Code", "B02", "Browse Branch", "B03", 3},
        {"to", ViewBranchEnd, "Branch", "BRA:Code", "B01", "Browse Branch", "B05", 3},
        {"vendor from", ViewVendorNoStart, "Vendor", "VEN:VendNo", "V150", "Browse Vendor", "V200", 3},
        {"vendor to", ViewVendorNoEnd, "Vendor", "VEN:VendNo", "V100", "Browse Vendor", "V300", 3},
        {"index codes, blanks left out", ViewStartIndexCode, "Asset", "ASS:IndexCode", "", "Browse Index Code", "IX1",
         2},
        {"method from", ViewAcqMtdStart, "AcqMtd", "ACQ:CODE", "LS", "Browse Acquisition Method", "LS", 3},
        // The TO list opens on the last method whatever the field held.
        {"method to", ViewAcqMtdEnd, "AcqMtd", "ACQ:CODE", "HP", "Browse Acquisition Method", "PU", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Response r = Response::None;
        std::string picked;
        Script s;
        s.window(c.title).check([&](Window& w) {
            EXPECT_EQ(highlighted(w), c.opensOn);
            EXPECT_EQ(int(w.control("?BROWSE:1").rows.size()), c.rows);
        });
        s.press("?SELECT:2").closed();
        EXPECT_EQ(runScript(s,
                            [&] {
                                fw::FileManager& fm = fw::Access(c.table);
                                fm.UseFile(fw::UseRequest::Initialise);
                                fm[c.field] = c.given;
                                WindowRequest() = Request::Select;
                                c.lookup();
                                r = WindowResponse();
                                picked = std::string(fm[c.field].text());
                            }),
                  "");
        EXPECT_EQ(r, Response::Completed);
        EXPECT_EQ(picked, c.opensOn);
    }
}

// The FROM location look-up of the asset listing program, which brisdane,
// corvelle and elsquith share, opens on the caller's code or the next one
// (the first row for a blank code); the main program's and the other
// report programs' form on the first location, whatever the code.
TEST_F(LookupTest, TheListingProgramsFromLocationOpensOnTheCallersCode) {
    for (const char* code : {"L3", "L5"}) add("Location", {{"LOC:Code", code}, {"LOC:Desctription", "Store"}});
    using dict::Program;
    const struct {
        Program program;
        const char *given, *opensOn;
    } cases[] = {
        {Program::Pelmora, "L3", "L3"},   {Program::Pelmora, "L4", "L5"},   {Program::Pelmora, "", "L1"},
        {Program::Brisdane, "L4", "L5"},  {Program::Corvelle, "L3", "L3"},  {Program::Elsquith, "L4", "L5"},
        {Program::Tarnwick, "L3", "L1"},  {Program::Gastrel, "L4", "L1"},
    };
    const Program was = dict::program();
    for (const auto& c : cases) {
        SCOPED_TRACE("program " + std::to_string(int(c.program)) + " given '" + c.given + "'");
        dict::setProgram(c.program);
        Script s;
        s.window("Browse Location").check([&](Window& w) { EXPECT_EQ(highlighted(w), c.opensOn); });
        s.press("?CLOSE").closed();
        EXPECT_EQ(runScript(s,
                            [&] {
                                fw::FileManager& fm = fw::Access("Location");
                                fm.UseFile(fw::UseRequest::Initialise);
                                fm["LOC:Code"] = c.given;
                                WindowRequest() = Request::Select;
                                ViewLocationStart();
                            }),
                  "");
    }
    dict::setProgram(was);
}

// The index-code and sub-object FROM look-ups open on the first asset
// carrying the caller's code (or the next code), whatever asset number the
// buffer holds; their scroll thumb stands at the top on the first row, at
// the bottom on the last and in the middle between.
TEST_F(LookupTest, TheIndexCodeAndSubObjectListsOpenOnTheCodeAloneWithAFixedThumb) {
    for (auto [no, index, sub] : {std::tuple{"B1", "IX1", "S1"}, {"B2", "IX3", "S2"}, {"B3", "", "S2"}})
        add("Asset", {{"ASS:AssetNo", no}, {"ASS:IndexCode", index}, {"ASS:SubObject", sub}});
    // Index codes: A3 IX1, B1 IX1, A1 IX2, B2 IX3; sub objects: B1 S1, B2 S2, B3 S2.
    const struct {
        const char* name;
        void (*lookup)();
        const char *title, *field, *given, *assetNo, *opensOn;
        int choice;
    } cases[] = {
        {"index code, a later asset number buffered", ViewStartIndexCode, "Browse Index Code", "ASS:IndexCode", "IX1",
         "VEHI-0002", "IX1", 1},
        {"index code missing", ViewStartIndexCode, "Browse Index Code", "ASS:IndexCode", "IX25", "A0", "IX3", 4},
        {"sub object, a later asset number buffered", ViewStartSubObject, "Browse Sub Object", "ASS:SubObject", "S2",
         "ZZ", "S2", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        s.window(c.title).check([&](Window& w) {
            EXPECT_EQ(highlighted(w), c.opensOn);
            EXPECT_EQ(w.control("?BROWSE:1").choice, c.choice);
        });
        // The thumb: top, middle, bottom and middle again.
        for (auto [move, thumb] : {std::pair{EventKind::ScrollTop, 0}, {EventKind::ScrollDown, 50},
                                   {EventKind::ScrollBottom, 100}, {EventKind::ScrollUp, 50}})
            s.scroll("?BROWSE:1", move).check([thumb](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").scroll, thumb); });
        s.press("?CLOSE").closed();
        EXPECT_EQ(runScript(s,
                            [&] {
                                fw::FileManager& fm = fw::Access("Asset");
                                fm.UseFile(fw::UseRequest::Initialise);
                                fm[c.field] = c.given;
                                fm["ASS:AssetNo"] = c.assetNo;
                                WindowRequest() = Request::Select;
                                c.lookup();
                            }),
                  "");
    }
}

// Every lookup keeps a picture of its own behind the list while the company
// names no browse wallpaper: the code tables', the asset records' and the
// vendors' lists a gradient, the currency lists and the print menu's
// ViewBranch the wheat; the software listings' currency list opens its own
// help topic.
TEST_F(LookupTest, EachLookupKeepsItsOwnBackgroundPictureAndHelpTopic) {
    struct Case {
        void (*lookup)();
        const char *title, *wallpaper, *help;
    } cases[] = {
        {ViewTypeStart, "Browse Asset Type", "Gradient9.jpg", "~BrowseType"},
        {ViewBranchStart, "Browse Branch", "Gradient9.jpg", "~BrowseBranch"},
        {ViewCategoryEnd, "Browse Asset Category", "Gradient9.jpg", "~BrowseCategory"},
        {ViewCostCenterStart, "Browse Cost Center", "Gradient9.jpg", "~BrowseCostCentre"},
        {ViewLocationEnd, "Browse Location", "Gradient9.jpg", "~BrowseLocation"},
        {ViewTaxCatStart, "Browse Tax Category", "Gradient9.jpg", "~BrowseBranch"},
        {ViewAssetNoStart, "Browse Records", "Gradient9.jpg", ""},
        {ViewEndIndexCode, "Browse Index Code", "Gradient9.jpg", ""},
        {ViewStartSubObject, "Browse Sub Object", "Gradient9.jpg", ""},
        {ViewVendorNoEnd, "Browse Vendor", "Gradient9.jpg", "~BrowseVendor"},
        {ViewVendorNameStart, "Browse Vendor", "Gradient9.jpg", "~BrowseVendor"},
        {ViewRepairTypeStart, "Browse Repair Type", "Gradient9.jpg", "~BrowseType"},
        {ViewAcqMtdStart, "Browse Acquisition Method", "Gradient9.jpg", "~BrowseAcquisitionMethod"},
        {ViewAcqMtdEnd, "Browse Acquisition Method", "Gradient9.jpg", "~BrowseAcquisitionMethod"},
        {ViewBranch, "Browse Branch", "OldiesWheat.jpg", "~BrowseBranch"},
        {ViewForex, "Browse Foreign Currencies", "OldiesWheat.jpg", "~BrowseCategory"},
        {ViewForexSoftware, "Browse Foreign Currencies", "OldiesWheat.jpg", "~BrowseForeignCurrencies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        lookAtLookup(c.lookup, c.title, [&](Window& w) {
            EXPECT_EQ(w.def().wallpaper, c.wallpaper);
            EXPECT_EQ(w.def().help, c.help);
        });
    }
}

// A double-click on a column's right-hand border fits the column to its
// widest text as the list shows it (the headless backend measures 4 units a
// character; a cell adds 1 and its indent on both sides, a heading 2) when
// the program asks for column sizing; the location pair always fits. The
// lookup stays open and picks nothing.
TEST_F(LookupTest, ABorderDoubleClickFitsTheColumnWhereSizingIsOn) {
    struct Case {
        const char* name;
        void (*lookup)();
        bool sizing;
        const char* title;
        int column, width;
    } cases[] = {
        // 24 characters of description shown as their first 20, indented 1.
        {"type, sized", ViewTypeStart, true, "Browse Asset Type", 2, 20 * 4 + 1 + 2},
        {"type, not sized", ViewTypeEnd, false, "Browse Asset Type", 2, 80},
        // "Head office", indented 1, is wider than its heading.
        {"location, always sized", ViewLocationEnd, false, "Browse Location", 2, 11 * 4 + 1 + 2},
        // "Hire purchase", indented 2.
        {"methods, always sized", ViewAcqMtdStart, false, "Browse Acquisition Method", 2, 13 * 4 + 1 + 2 * 2},
        // No asset has a sub object: the heading decides.
        {"empty list", ViewEndSubObject, true, "Browse Sub Object", 1, 10 * 4 + 2},
        // "3.5000000000" as "@N18.10" shows it.
        {"currency rate", ViewForex, true, "Browse Foreign Currencies", 3, 12 * 4 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LookupColumnSizing sizing(c.sizing);
        Script s;
        s.window(c.title).doubleClick("?BROWSE:1", 0, c.column, zone::RightBorder).check([&](Window& w) {
            EXPECT_EQ(w.column("?BROWSE:1", c.column).width, c.width);
        });
        s.press("?CLOSE").closed();
        EXPECT_EQ(selectThrough(s, c.lookup), Response::Cancelled);
    }
    EXPECT_FALSE(lookupColumnSizing());
}

// The currency list serves both tabs: a fitted width stays when the other
// order is chosen, and a double-click on a row still picks it.
TEST_F(LookupTest, TheCurrencyListKeepsAFittedWidthAcrossTabsAndARowStillPicks) {
    const LookupColumnSizing sizing(true);
    Response r = Response::None;
    std::string picked;
    Script s;
    s.window("Browse Foreign Currencies")
        .doubleClick("?BROWSE:1", 0, 2, zone::RightBorder)
        .choose("?CURRENTTAB", 2)
        .check([](Window& w) { EXPECT_EQ(w.column("?BROWSE:1", 2).width, 11 * 4 + 2); })
        .doubleClick("?BROWSE:1", 1, 2, zone::Cell)
        .closed();
    EXPECT_EQ(runScript(s,
                        [&] {
                            WindowRequest() = Request::Select;
                            ViewForex();
                            r = WindowResponse();
                            picked = std::string(fw::Access("Forex")["FRX:CODE"].text());
                        }),
              "");
    EXPECT_EQ(r, Response::Completed);
    EXPECT_EQ(picked, "MYR");
}

// Each lookup at the size its window is drawn at, with its list, sheet,
// frame and buttons at their places, its columns' widths and indents, its
// icons and its background picture.
// The location pair is a little wider in the main program and in the report
// programs that share its inventory form than in the asset listing program
// and the programs that share the listing's lookups; the asset lookups have
// no font of their own; the vendor lists have no size of their own.
TEST_F(LookupTest, EachLookupIsDrawnAtItsOwnSizeWithItsControlsAtTheirPlacesAndItsIcons) {
    using dict::Program;
    struct Case {
        const char* name;
        void (*lookup)();
        Program program;
        const char* title;
        WindowPlaces places;
        const char* face;
        std::vector<int> columns, indents;
    };
    const std::string tick = "XTickSmall.ico", cross = "XCrossSmall.ico";
    auto usual = [&](int w, int h, Rect list, Rect select, Rect exit, std::string exitIcon) {
        return WindowPlaces{w, h, "VMagnify20b.ico", "Gradient9.jpg",
                            {{"?BROWSE:1", list}, {"?SELECT:2", select, tick}, {"?CLOSE", exit, exitIcon}}};
    };
    WindowPlaces category = usual(249, 166, {9, 23, 153, 131}, {175, 115, 65, 15}, {175, 140, 65, 15}, cross);
    category.controls.push_back({"?CURRENTTAB", {6, 7, 159, 150}});
    const std::vector<PlacedControl> forexControls = {{"?CURRENTTAB", {5, 4, 239, 167}},
                                                      {"?BROWSE:1", {10, 21, 228, 145}},
                                                      {"?SELECT:2", {254, 40, 60, 15}, "XTickXP.ico"},
                                                      {"?CLOSE", {254, 152, 60, 15}, "XExitXP.ico"}};
    std::vector<PlacedControl> softwareForex = forexControls;
    softwareForex[2].at.x = softwareForex[3].at.x = 258;
    // One form serves two programs each: the location pair of the listings and
    // of the inventory, and the tax categories.
    const auto listingLocation = usual(215, 156, {8, 12, 124, 130}, {141, 102, 65, 15}, {141, 127, 65, 15}, cross);
    const auto inventoryLocation = usual(221, 157, {8, 12, 124, 130}, {143, 102, 65, 15}, {143, 127, 65, 15}, cross);
    const auto taxCategory =
        usual(267, 152, {8, 10, 169, 131}, {190, 102, 65, 15}, {190, 127, 65, 15}, "XExitSmall.ico");
    const std::vector<Case> cases = {
        {"type from", ViewTypeStart, Program::Pelmora, "Browse Asset Type",
         usual(218, 154, {8, 12, 123, 130}, {142, 101, 65, 15}, {142, 127, 65, 15}, cross),
         "MS Sans Serif", {24, 80}, {0, 1}},
        {"type to", ViewTypeEnd, Program::Pelmora, "Browse Asset Type",
         usual(218, 154, {8, 12, 123, 130}, {141, 100, 65, 15}, {141, 127, 65, 15}, cross), "Tahoma", {24, 80}, {0, 1}},
        {"branch", ViewBranchEnd, Program::Pelmora, "Browse Branch",
         usual(215, 158, {9, 9, 123, 139}, {141, 108, 66, 15}, {141, 133, 66, 15}, cross), "Tahoma", {31, 80}, {2, 1}},
        {"category", ViewCategoryStart, Program::Pelmora, "Browse Asset Category", category, "Tahoma",
         {25, 85, 12}, {4, 1, 1}},
        {"cost centre", ViewCostCenterEnd, Program::Pelmora, "Browse Cost Center",
         usual(219, 150, {9, 9, 123, 131}, {143, 102, 65, 15}, {143, 126, 65, 15}, cross), "Tahoma", {27, 80}, {4, 1}},
        {"location, listing form", ViewLocationStart, Program::Pelmora, "Browse Location", listingLocation, "Tahoma",
         {31, 80}, {2, 1}},
        {"location, listing form in elsquith", ViewLocationEnd, Program::Elsquith, "Browse Location", listingLocation,
         "Tahoma", {31, 80}, {2, 1}},
        {"location, inventory form", ViewLocationStart, Program::Tarnwick, "Browse Location", inventoryLocation,
         "Tahoma", {31, 80}, {2, 1}},
        {"location, inventory form in gastrel", ViewLocationEnd, Program::Gastrel, "Browse Location",
         inventoryLocation, "Tahoma", {31, 80}, {2, 1}},
        {"asset number", ViewAssetNoStart, Program::Pelmora, "Browse Records",
         usual(192, 126, {5, 5, 120, 115}, {131, 85, 55, 13}, {131, 107, 55, 13}, cross), "", {50, 140}, {1, 1}},
        {"index code", ViewEndIndexCode, Program::Quenlow, "Browse Index Code",
         usual(226, 126, {5, 5, 153, 115}, {165, 84, 55, 13}, {165, 107, 55, 13}, cross), "", {39, 50, 75}, {1, 1, 1}},
        {"sub object", ViewStartSubObject, Program::Pelmora, "Browse Sub Object",
         usual(227, 126, {5, 5, 153, 115}, {165, 85, 55, 13}, {165, 107, 55, 13}, cross), "", {35, 50, 75}, {6, 1, 1}},
        {"tax category", ViewTaxCatStart, Program::Quenlow, "Browse Tax Category", taxCategory, "Tahoma",
         {22, 80, 27, 20}, {4, 1, 1, 1}},
        {"tax category in kestrin", ViewTaxCatEnd, Program::Kestrin, "Browse Tax Category", taxCategory, "Tahoma",
         {22, 80, 27, 20}, {4, 1, 1, 1}},
        {"print menu branch", ViewBranch, Program::Fenwold, "Browse Branch",
         {221, 168, "VMagnify20b.ico", "OldiesWheat.jpg",
          {{"?PANEL1", {5, 5, 142, 156}},
           {"?BROWSE:1", {7, 8, 137, 150}},
           {"?SELECT:2", {154, 36, 60, 15}, "XTickXP.ico"},
           {"?CLOSE", {154, 144, 60, 15}, "XExitXP.ico"}}},
         "MS Sans Serif", {31, 80}, {2, 1}},
        {"currency", ViewForex, Program::Pelmora, "Browse Foreign Currencies",
         {325, 177, "VMagnify20.ico", "OldiesWheat.jpg", forexControls}, "Tahoma", {23, 80, 72, 26}, {5, 1, 0, 10}},
        {"software currency", ViewForexSoftware, Program::Hollicott, "Browse Foreign Currencies",
         {332, 180, "VMagnify20.ico", "OldiesWheat.jpg", softwareForex}, "Tahoma", {23, 80, 72, 26}, {5, 1, 0, 10}},
    };
    const Program was = dict::program();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dict::setProgram(c.program);
        lookAtLookup(c.lookup, c.title, [&](Window& w) {
            expectPlaces(w, c.places);
            EXPECT_EQ(w.def().font.face, c.face);
            std::vector<int> widths, indents;
            for (const ListColumn& col : w.control("?BROWSE:1").columns) {
                widths.push_back(col.width);
                indents.push_back(col.indent);
            }
            EXPECT_EQ(widths, c.columns);
            EXPECT_EQ(indents, c.indents);
        });
    }
    dict::setProgram(was);
}

// The lists whose columns the places table above does not hold, each
// column's width, cells' alignment and indent and heading's alignment: the
// acquisition methods' code centred with its heading and the description
// indented by 2; every column of the repair types and of the custodians
// indented by 1.
TEST_F(LookupTest, TheListsStandAsTheirColumnFormatsSay) {
    struct Column {
        int width;
        Align align;
        int indent;
        Align headerAlign;
        bool operator==(const Column&) const = default;
    };
    const Align L = Align::Left, C = Align::Center;
    const std::vector<Column> methods = {{27, C, 0, C}, {120, L, 2, L}};
    const std::vector<Column> repairTypes = {{68, L, 1, L}, {64, L, 1, L}};
    const std::vector<Column> custodians = {{43, L, 1, L}, {127, L, 1, L}, {60, L, 1, L}, {60, L, 1, L}, {60, L, 1, L}};
    const struct Case {
        void (*lookup)();
        const char* title;
        const std::vector<Column>& columns;
    } cases[] = {
        {ViewAcqMtdStart, "Browse Acquisition Method", methods},
        {ViewAcqMtdEnd, "Browse Acquisition Method", methods},
        {ViewRepairTypeStart, "Browse Repair Type", repairTypes},
        {ViewRepairTypeEnd, "Browse Repair Type", repairTypes},
        {ViewCustodianIDStart, "Browse Custodian", custodians},
        {ViewCustodianIDEnd, "Browse Custodian", custodians},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        lookAtLookup(c.lookup, c.title, [&](Window& w) {
            std::vector<Column> got;
            for (const ListColumn& col : w.control("?BROWSE:1").columns)
                got.push_back({col.width, col.align, col.indent, col.headerAlign});
            EXPECT_TRUE(got == c.columns);
        });
    }
}

// What each program's form of a lookup carries beside its list and its two
// buttons: the list's tip (the allowance schedules by tax category and the
// repair types show it, the capital allowance schedules' tax categories name
// the list in the status bar only), and the browse's editing buttons, hidden,
// with their texts and tips, where the form keeps them.
TEST_F(LookupTest, EachFormCarriesItsListTipAndItsHiddenEditingButtons) {
    using dict::Program;
    struct Button {
        const char *id, *text, *tip;
    };
    const std::vector<Button> insertButtons = {{"?INSERT:3", "&Insert", "Add a record"},
                                               {"?CHANGE:3", "&Change", "Change the highlighted record"},
                                               {"?DELETE:3", "&Delete", "Delete the highlighted record"}};
    std::vector<Button> addButtons = insertButtons;
    addButtons[0].text = "&Add";
    const struct Case {
        const char* name;
        void (*lookup)();
        Program program;
        const char *title, *listTip;
        std::vector<Button> hidden;  // none: the window has no editing button
    } cases[] = {
        {"tax category from in kestrin", ViewTaxCatStart, Program::Kestrin, "Browse Tax Category", "Browsing Records",
         {}},
        {"tax category to in kestrin", ViewTaxCatEnd, Program::Kestrin, "Browse Tax Category", "Browsing Records", {}},
        {"tax category in quenlow", ViewTaxCatStart, Program::Quenlow, "Browse Tax Category", "", {}},
        {"repair type from", ViewRepairTypeStart, Program::Fenwold, "Browse Repair Type", "Browsing Records",
         insertButtons},
        {"repair type to", ViewRepairTypeEnd, Program::Fenwold, "Browse Repair Type", "Browsing Records",
         insertButtons},
        {"location", ViewLocationStart, Program::Tarnwick, "Browse Location", "Browsing Records", insertButtons},
        {"currency in brisdane", ViewForex, Program::Brisdane, "Browse Foreign Currencies", "", addButtons},
        {"currency in pelmora", ViewForex, Program::Pelmora, "Browse Foreign Currencies", "", {}},
    };
    const Program was = dict::program();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dict::setProgram(c.program);
        lookAtLookup(c.lookup, c.title, [&](Window& w) {
            const Control& list = w.control("?BROWSE:1");
            EXPECT_EQ(list.tip, c.listTip);
            EXPECT_EQ(list.msg, "Browsing Records");
            for (const char* id : {"?INSERT:3", "?CHANGE:3", "?DELETE:3"}) {
                EXPECT_EQ(w.has(id), !c.hidden.empty()) << id;
            }
            for (const Button& b : c.hidden) {
                SCOPED_TRACE(b.id);
                ASSERT_TRUE(w.has(b.id));
                const Control& button = w.control(b.id);
                EXPECT_EQ(button.kind, ControlKind::Button);
                EXPECT_EQ(button.text, b.text);
                EXPECT_EQ(button.tip, b.tip);
                EXPECT_FALSE(w.visibleNow(b.id));
            }
        });
    }
    dict::setProgram(was);
}

// The vendor lists have no size of their own: they are fitted to their
// columns, and show the tick and the cross of the vendor report window.
TEST_F(LookupTest, TheVendorListsShowTheirOwnButtonIcons) {
    for (void (*lookup)() : {ViewVendorNoStart, ViewVendorNameEnd})
        lookAtLookup(lookup, "Browse Vendor", [](Window& w) {
            EXPECT_EQ(w.def().icon, "VMagnify20b.ico");
            EXPECT_EQ(w.control("?SELECT:2").image, "XTickXP.ico");
            EXPECT_EQ(w.control("?CLOSE").image, "XCrossXp.ico");
        });
}

// The lookups over the asset records and the currency lookup of the
// listing and allowance schedule programs open their window even when a
// table they open is held by another program: the error manager has said so
// under the lookup's name, the list is empty with Select disabled, and
// nothing the user does in the window (the TO lookup's jump to the last row,
// scrolling, typing, a tab, a double-click) reads the held table again or
// stops the program. With the company table held the list shows its rows
// and the window keeps its own picture, the company's unread.
TEST_F(LookupTest, ATableHeldByAnotherProgramLeavesTheWindowOpenAndEmpty) {
    using dict::Program;
    const struct Case {
        const char* name;
        void (*lookup)();
        Program program;
        const char *held, *title, *ownPicture;
    } cases[] = {
        {"ViewAssetNoStart", ViewAssetNoStart, Program::Pelmora, "Asset", "Browse Records", "Gradient9.jpg"},
        {"ViewAssetNoEnd", ViewAssetNoEnd, Program::Pelmora, "Asset", "Browse Records", "Gradient9.jpg"},
        {"ViewStartIndexCode", ViewStartIndexCode, Program::Pelmora, "Asset", "Browse Index Code", "Gradient9.jpg"},
        {"ViewEndSubObject", ViewEndSubObject, Program::Pelmora, "Asset", "Browse Sub Object", "Gradient9.jpg"},
        {"ViewForex", ViewForex, Program::Pelmora, "Forex", "Browse Foreign Currencies", "OldiesWheat.jpg"},
        // The allowance schedules' lookups fit their columns on a double-click.
        {"ViewEndIndexCode", ViewEndIndexCode, Program::Quenlow, "Asset", "Browse Index Code", "Gradient9.jpg"},
        {"ViewAssetNoStart", ViewAssetNoStart, Program::Quenlow, "Company", "Browse Records", "Gradient9.jpg"},
        {"ViewForex", ViewForex, Program::Quenlow, "Company", "Browse Foreign Currencies", "OldiesWheat.jpg"},
        {"ViewForex", ViewForex, Program::Quenlow, "Forex", "Browse Foreign Currencies", "OldiesWheat.jpg"},
    };
    {
        // A company that names a browse wallpaper of its own.
        Adder company("Company");
        db::Table& t = company.table();
        ASSERT_TRUE(t.setPhysical());
        ASSERT_TRUE(t.next());
        t.rec()["COM:WALLBROWSE"] = "F05";
        ASSERT_TRUE(t.put());
    }
    const Program was = dict::program();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + c.held + " held, in program " + std::to_string(int(c.program)));
        dict::setProgram(c.program);
        const LookupColumnSizing sizing(c.program == Program::Quenlow);
        AppErrors().clearHistory();
        const std::string file = c.held;
        Script s;
        s.message("Access Denied", "Could not get write access to " + file + " so trying read-only.", Button::Ok);
        s.message("File Access Error", "File " + file + " could not be opened.  Error: File Is Locked.", Button::Ok);
        const bool company = std::string(c.held) == "Company";
        s.window(c.title).check([&](Window& w) {
            EXPECT_EQ(w.control("?BROWSE:1").rows.empty(), !company);
            EXPECT_EQ(w.enabledNow("?SELECT:2"), company);
            EXPECT_EQ(w.def().wallpaper, company ? c.ownPicture : "wformf05.jpg");
        });
        s.scroll("?BROWSE:1", EventKind::ScrollTop).scroll("?BROWSE:1", EventKind::ScrollBottom);
        s.scroll("?BROWSE:1", EventKind::PageDown).focus("?BROWSE:1").key('A');
        if (std::string(c.held) == "Forex") s.choose("?CURRENTTAB", 2).choose("?CURRENTTAB", 1);
        s.doubleClick("?BROWSE:1", 0, 1, zone::RightBorder);
        if (!company) {
            // Enter selects nothing from the empty list.
            s.key(key::Enter).check([](Window& w) { EXPECT_TRUE(w.control("?BROWSE:1").rows.empty()); });
        }
        s.press("?CLOSE").closed();
        {
            const db::TableDef& def = dict::findTable(c.held)->def;
            qm::test::TableLock held(def.fileName(), 50, def.encrypted ? db::ownerPassword() : std::string());
            EXPECT_EQ(selectThrough(s, c.lookup), Response::Cancelled);
        }
        std::vector<std::string> said;
        for (const ShownMessage& m : AppErrors().history()) said.push_back(m.procedure + ": " + m.title + ": " + m.text);
        EXPECT_EQ(said, (std::vector<std::string>{
                            std::string(c.name) + ": Access Denied: Could not get write access to " + file +
                                " so trying read-only.",
                            std::string(c.name) + ": File Access Error: File " + file +
                                " could not be opened.  Error: File Is Locked."}));
    }
    dict::setProgram(was);
}

// The look-ups of every program that another program may find its table
// held under, each in a program that calls it; the value the caller puts in
// the buffer; brisdane's form of the read ends the program.
struct HeldLookup {
    const char* name;
    void (*lookup)();
    dict::Program program;
    const char *held, *title, *field, *given;
    bool ends = false;
};

const HeldLookup kHeldLookups[] = {
    {"ViewTypeEnd", ViewTypeEnd, dict::Program::Pelmora, "Type", "Browse Asset Type", "TYP:Code", "MV"},
    {"ViewCategoryStart", ViewCategoryStart, dict::Program::Elsquith, "Category", "Browse Asset Category", "CAT:Code",
     "C1"},
    {"ViewBranchEnd", ViewBranchEnd, dict::Program::Quenlow, "Branch", "Browse Branch", "BRA:Code", "B03"},
    {"ViewTaxCatStart", ViewTaxCatStart, dict::Program::Quenlow, "TaxCat", "Browse Tax Category", "TAX:Code", "PM"},
    {"ViewTaxCatEnd", ViewTaxCatEnd, dict::Program::Kestrin, "TaxCat", "Browse Tax Category", "TAX:Code", "PM"},
    {"ViewStartSubObject", ViewStartSubObject, dict::Program::Pelmora, "Asset", "Browse Sub Object", "ASS:SubObject",
     "S1"},
    {"ViewAssetNoEnd", ViewAssetNoEnd, dict::Program::Quenlow, "Asset", "Browse Records", "ASS:AssetNo", "A2"},
    {"ViewForex", ViewForex, dict::Program::Pelmora, "Forex", "Browse Foreign Currencies", "FRX:CODE", "MYR"},
    // The software listings' own form of the procedure.
    {"ViewForex", ViewForexSoftware, dict::Program::Hollicott, "Forex", "Browse Foreign Currencies",
     "FRX:CODE", "MYR"},
    {"ViewLocationStart", ViewLocationStart, dict::Program::Tarnwick, "Location", "Browse Location", "LOC:Code",
     "L1"},
    {"ViewVendorNameEnd", ViewVendorNameEnd, dict::Program::Fenwold, "Vendor", "Browse Vendor", "VEN:VendNo", "V200"},
    {"ViewBranch", ViewBranch, dict::Program::Fenwold, "Branch", "Browse Branch", "BRA:Code", "B01"},
    {"ViewRepairTypeEnd", ViewRepairTypeEnd, dict::Program::Fenwold, "Repairs", "Browse Repair Type", "REP:Type",
     "SERVICE"},
    {"ViewCustodianIDStart", ViewCustodianIDStart, dict::Program::Fenwold, "Custody", "Browse Custodian",
     "CUS:CUSTODIANID", "E01"},
    {"ViewAcqMtdStart", ViewAcqMtdStart, dict::Program::Ivremont, "AcqMtd", "Browse Acquisition Method", "ACQ:CODE",
     "LS"},
    {"ViewTypeStart", ViewTypeStart, dict::Program::Brisdane, "Type", "Browse Asset Type", "TYP:Code", "MV", true},
    {"ViewForex", ViewForex, dict::Program::Brisdane, "Forex", "Browse Foreign Currencies", "FRX:CODE", "MYR", true},
};

// What a held look-up's run left: the one message under its name; the
// program stopped in brisdane, else the answer cancelled with the caller's
// value back in the buffer.
void expectSaidOnce(const HeldLookup& c, const std::string& text, const std::string& failure, Response r,
                    const std::string& back) {
    std::vector<std::string> said;
    for (const ShownMessage& m : AppErrors().history()) said.push_back(m.procedure + ": " + m.title + ": " + m.text);
    EXPECT_EQ(said, std::vector<std::string>{std::string(c.name) + ": File Access Error: " + text});
    if (c.ends) {
        EXPECT_NE(failure.find("the program stopped"), std::string::npos) << failure;
        return;
    }
    EXPECT_EQ(failure, "");
    EXPECT_EQ(r, Response::Cancelled);
    EXPECT_EQ(back, c.given) << "the caller's value in the buffer";
}

// A list that cannot be read as its look-up opens: the caller had the table
// open, and another program then holds it whole. The error manager says so
// under the look-up's name in the program's form of a failed read; the
// window opens with its list empty and Select disabled, nothing the user
// does reads the table again, and the look-up answers cancelled with the
// caller's value back in the buffer. In brisdane the message says that OK
// ends the program, and it ends there.
TEST_F(LookupTest, AListThatCannotBeReadAsTheLookupOpensIsReportedAndLeftEmpty) {
    using dict::Program;
    addHeldLookupRecords();
    const Program was = dict::program();
    for (const HeldLookup& c : kHeldLookups) {
        SCOPED_TRACE(std::string(c.name) + " with " + c.held + " held, in program " + std::to_string(int(c.program)));
        dict::setProgram(c.program);
        if (c.ends) fw::setFatalFileError(fw::FatalFileError::EndsProgram);
        AppErrors().clearHistory();
        const std::string text =
            std::string("File ") + c.held + " could not be opened.  Error: File Is Locked." +
            (c.ends ? std::string(kFatalSuffix) : std::string());
        // The window opens, then its list is read.
        Script s;
        s.window(c.title).message("File Access Error", text, Button::Ok);
        if (!c.ends) {
            s.in(c.title).check([&](Window& w) {
                EXPECT_TRUE(w.control("?BROWSE:1").rows.empty());
                EXPECT_FALSE(w.enabledNow("?SELECT:2"));
            });
            s.focus("?BROWSE:1").key(key::End).key(key::Home).scroll("?BROWSE:1", EventKind::PageDown).key('A');
            s.key(key::Enter).check([](Window& w) { EXPECT_TRUE(w.control("?BROWSE:1").rows.empty()); });
            s.press("?CLOSE").closed();
        }
        Response r = Response::None;
        std::string back;
        const std::string failure = runScript(s, [&] {
            // The caller has the table open before the other program takes it.
            fw::RelationManager& rel = fw::Relate(c.held);
            ASSERT_EQ(rel.Open(), Level::Benign);
            fw::FileManager& fm = fw::Access(c.held);
            fm[c.field] = c.given;
            {
                const db::TableDef& def = dict::findTable(c.held)->def;
                qm::test::TableLock held(def.fileName(), 50, def.encrypted ? db::ownerPassword() : std::string());
                WindowRequest() = Request::Select;
                c.lookup();
            }
            r = WindowResponse();
            back = std::string(fm[c.field].text());
            rel.Close();
        });
        fw::setFatalFileError(fw::FatalFileError::GoesOn);
        expectSaidOnce(c, text, failure, r, back);
    }
    dict::setProgram(was);
}

// A list that another program takes whole after the look-up has read it:
// the first move that reads it again (to the end, as the End key moves) is said
// once under the look-up's name, and the list then stands empty with Select
// disabled: the rows it showed may be changing under the other program, and
// none of them can be handed back. Nothing the user does reads the table
// again, and Exit answers cancelled with the caller's value back in the
// buffer; brisdane ends on its form of the message.
TEST_F(LookupTest, AListTakenByAnotherProgramAfterItWasReadIsReportedOnceAndLeftEmpty) {
    addHeldLookupRecords();
    const dict::Program was = dict::program();
    for (const HeldLookup& c : kHeldLookups) {
        SCOPED_TRACE(std::string(c.name) + " with " + c.held + " held, in program " + std::to_string(int(c.program)));
        dict::setProgram(c.program);
        if (c.ends) fw::setFatalFileError(fw::FatalFileError::EndsProgram);
        AppErrors().clearHistory();
        const std::string text = std::string("File ") + c.held + " could not be opened.  Error: File Is Locked." +
                                 (c.ends ? std::string(kFatalSuffix) : std::string());
        const db::TableDef& def = dict::findTable(c.held)->def;
        std::optional<qm::test::TableLock> held;
        Script s;
        s.window(c.title).check([&](Window& w) {
            EXPECT_FALSE(w.control("?BROWSE:1").rows.empty()) << "the list read before the table was taken";
            held.emplace(def.fileName(), 50, def.encrypted ? db::ownerPassword() : std::string());
        });
        // End, as the list takes it.
        s.focus("?BROWSE:1").scroll("?BROWSE:1", EventKind::ScrollBottom).message("File Access Error", text, Button::Ok);
        if (!c.ends) {
            s.in(c.title).check([&](Window& w) {
                EXPECT_TRUE(w.control("?BROWSE:1").rows.empty());
                EXPECT_FALSE(w.enabledNow("?SELECT:2"));
            });
            for (EventKind k : {EventKind::ScrollTop, EventKind::ScrollBottom, EventKind::PageDown, EventKind::ScrollUp})
                s.scroll("?BROWSE:1", k);
            s.key('A').key(key::Enter).doubleClick("?BROWSE:1", 0, 1);
            s.check([](Window& w) { EXPECT_TRUE(w.control("?BROWSE:1").rows.empty()); });
            s.press("?CLOSE").closed();
        }
        Response r = Response::None;
        std::string back;
        const std::string failure = runScript(s, [&] {
            fw::FileManager& fm = fw::Access(c.held);
            fm[c.field] = c.given;
            WindowRequest() = Request::Select;
            c.lookup();
            r = WindowResponse();
            back = std::string(fm[c.field].text());
        });
        held.reset();
        fw::setFatalFileError(fw::FatalFileError::GoesOn);
        expectSaidOnce(c, text, failure, r, back);
    }
    dict::setProgram(was);
}

TEST_F(LookupTest, ExitAnswersCancelled) {
    Response r = Response::None;
    Script s;
    s.window("Browse Foreign Currencies").press("?CLOSE").closed();
    EXPECT_EQ(runScript(s,
                        [&] {
                            WindowRequest() = Request::Select;
                            ViewForex();
                            r = WindowResponse();
                        }),
              "");
    EXPECT_EQ(r, Response::Cancelled);
}

}  // namespace
}  // namespace qm::common::test
