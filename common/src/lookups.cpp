// One lookup window built from a member row: its title, table, columns,
// sort orders (with a tab each when there are several), the window's size
// with the places of its sheet, list and buttons, its icons, whether it
// opens on the last row, the filter of the index-code and sub-object lists,
// and whether its list columns fit their contents on a double-click on
// their right-hand border.
#include "qm/common/lookups.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "qm/dict/fields.h"
#include "qm/dict/setup.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/runtime.h"
#include "qm/wnd/autosize.h"
#include "qm/wnd/browse.h"
#include "qm/wnd/common.h"

namespace qm::common {

using namespace qm::dict::fields;
using namespace qm::ui;

namespace {

struct LookupColumn {
    const char* header;
    int width;
    db::AnyField field;
    const char* picture;
    bool telephone = false;  // shown in the company's telephone format, read for every row
    // How the cells stand, with their indent, and how the heading stands.
    Align align = Align::Left;
    int indent = 0;
    Align headerAlign = Align::Left;
    int headerIndent = 0;
};

struct LookupOrder {
    const char* tab;  // "" for a single order
    db::AnyKey key;
    fw::Locator locator;
};

// The window's size and the places of its controls in dialog units; a
// window without a size is sized from its columns.
struct LookupGeometry {
    int width = 0, height = 0;
    Rect list{}, select{}, exit{};
    Rect sheet{};  // round the list when the lookup has several orders
    Rect panel{};  // a frame round the list; none when empty
    const char* face = "Tahoma";  // the window's font; "" none of its own
    const char* listFace = "";    // the list's own font; "" the window's
};

struct LookupSpec {
    const char* procedure;
    const char* title;
    const char* help;
    db::TableId table;
    std::vector<LookupColumn> columns;
    std::vector<LookupOrder> orders;
    bool toLast = false;           // the TO lookups open on the last row
    db::AnyField nonBlank{};         // only records whose field is not blank
    const char* exitTip = "Cancel or Exit";
    bool fromFirst = false;  // the FROM lookup opens on the first row, whatever the caller's value
    // The lists over the assets by index code or sub object: a FROM lookup
    // opens on the caller's code alone, whatever asset number the buffer
    // holds, and the scroll thumb is the fixed one (top, middle, bottom).
    bool byCodeAlone = false;
    bool alwaysSized = false;  // its columns fit their contents in every program
    const char* exitText = "E&xit";
    // The window's own picture, kept when the company names no browse wallpaper.
    const char* wallpaper = "Gradient9.jpg";
    bool companyWallpaper = true;  // false: the window's own picture whatever the company names
    LookupGeometry at{};
    const char* icon = "VMagnify20b.ico";
    const char* selectIcon = "XTickSmall.ico";
    const char* exitIcon = "XCrossSmall.ico";
    // The window carries the browse's insert, change and delete buttons,
    // always hidden: the lookup changes nothing.
    bool hiddenEditButtons = false;
    const char* insertText = "&Insert";
    const char* listTip = "";
    // Every heading of the list is underlined; the vendor and custodian
    // lookups' are plain.
    bool underlined = true;
    // The programs that show this form of the procedure; empty = every
    // program that has no form of its own.
    std::vector<dict::Program> programs{};
    // A table that cannot be opened is reported and the window opens all
    // the same, its list empty (or its own picture kept for the company
    // table); otherwise the lookup does not open.
    bool opensWithoutTables = false;
};

std::atomic<bool> sizedColumns{false};

constexpr Align L = Align::Left, C = Align::Center;
const std::vector<LookupColumn> kTypeColumns = {{"Code", 24, TYP::Code, "@s4", false, C, 0, C},
                                                {"Description", 80, TYP::Description, "@s20", false, L, 1}};
const std::vector<LookupColumn> kBranchColumns = {{"Code", 31, BRA::Code, "@s6", false, L, 2, L, 3},
                                                  {"Description", 80, BRA::Desc, "@s20", false, L, 1}};
const std::vector<LookupColumn> kLocationColumns = {{"Code", 31, LOC::Code, "@s6", false, L, 2, L, 3},
                                                    {"Description", 80, LOC::Desctription, "@s20", false, L, 1}};
const std::vector<LookupColumn> kCostColumns = {{"Code", 27, COS::Code, "@s5", false, L, 4, C},
                                                {"Description", 80, COS::Description, "@s20", false, L, 1}};
const std::vector<LookupColumn> kCategoryColumns = {{"Code", 25, CAT::Code, "@s4", false, L, 4, C},
                                                    {"Description", 85, CAT::Description, "@s20", false, L, 1},
                                                    {"Type", 12, CAT::Type, "@s3", false, L, 1}};
const std::vector<LookupOrder> kCategoryOrders = {{"By Code ", CAT::CodeKey, fw::Locator::None},
                                                  {"By Description", CAT::DescKey, fw::Locator::Step},
                                                  {"By Type", CAT::TypeKey, fw::Locator::Step}};
// Over the assets every heading stands in 1, as most cells do.
const std::vector<LookupColumn> kAssetColumns = {{"Asset#", 50, ASS::AssetNo, "@s16", false, L, 1, L, 1},
                                                 {"Description", 140, ASS::Description, "@s25", false, L, 1, L, 1}};
const std::vector<LookupColumn> kIndexColumns = {{"Index Code", 39, ASS::IndexCode, "@s9", false, L, 1, L, 1},
                                                 {"Asset#", 50, ASS::AssetNo, "@s16", false, L, 1, L, 1},
                                                 {"Description", 75, ASS::Description, "@s25", false, L, 1, L, 1}};
const std::vector<LookupColumn> kSubObjectColumns = {{"Sub Object", 35, ASS::SubObject, "@s5", false, L, 6, L, 1},
                                                     {"Asset#", 50, ASS::AssetNo, "@s16", false, L, 1, L, 1},
                                                     {"Description", 75, ASS::Description, "@s25", false, L, 1, L, 1}};
const std::vector<LookupColumn> kTaxCatColumns = {{"Code", 22, TAX::Code, "@s3", false, L, 4, L, 1},
                                                  {"Description", 80, TAX::Desc, "@s20", false, L, 1},
                                                  {"IA(%)", 27, TAX::InitRate, "@N6.2", false, L, 1, L, 3},
                                                  {"AA(%)", 20, TAX::AARate, "@N6.2", false, L, 1, L, 3}};
// A heading that names no alignment of its own stands as its cells do.
const std::vector<LookupColumn> kAcqMtdColumns = {{"Code", 27, ACQ::CODE, "@s2", false, C, 0, C},
                                                  {"Description", 120, ACQ::DESC, "@s30", false, L, 2}};
// By abbreviation ("Vendor Name" on the windows), equal ones by number.
const std::vector<LookupColumn> kVendorNameColumns = {{"Abbrev", 29, VEN::ABBREV, "@s5"},
                                                      {"Name", 115, VEN::Name, "@s30"},
                                                      {"Vendor #", 43, VEN::VendNo, "@s9"}};
const std::vector<LookupColumn> kVendorColumns = {{"Vendor #", 43, VEN::VendNo, "@s9"},
                                                  {"Name", 127, VEN::Name, "@s30"}};
// The rates stand on their decimal point.
const std::vector<LookupColumn> kForexColumns = {{"Code", 23, FRX::CODE, "@s3", false, L, 5, C},
                                                 {"Description", 80, FRX::DESC, "@s20", false, L, 1},
                                                 {"Rate", 72, FRX::RATE, "@N18.10", false, Align::Decimal, 0, C, 1},
                                                 {"HomeFRX", 26, FRX::HOME, "@s1", false, L, 10, L, 1}};

// Repair types are no table of their own: the list shows the repair records
// in type order, a type once for each repair that carries it.
const std::vector<LookupColumn> kRepairTypeColumns = {{"Type", 68, REP::Type, "@s15", false, L, 1},
                                                      {"Asset No", 64, REP::AssetNo, "@s16", false, L, 1}};

const std::vector<LookupColumn> kCustodianColumns = {{"CustodianID", 43, CUS::CUSTODIANID, "@s9", false, L, 1},
                                                     {"Name", 127, CUS::NAME, "@s35", false, L, 1},
                                                     {"Telephone", 60, CUS::TEL, "@s20", true, L, 1},
                                                     {"Fax", 60, CUS::FAX, "@s20", true, L, 1},
                                                     {"Mobile Phone", 60, CUS::HDPHONE, "@s20", true, L, 1}};

std::vector<LookupSpec> pair(const char* start, const char* end, LookupSpec s) {
    LookupSpec a = s, b = s;
    a.procedure = start;
    b.procedure = end;
    b.toLast = true;
    return {a, b};
}

// A window of the usual build: the list on the left, "&Select" over "E&xit"
// at the right.
LookupGeometry at(int width, int height, Rect list, Rect select, Rect exit) {
    return {.width = width, .height = height, .list = list, .select = select, .exit = exit};
}

const std::vector<LookupSpec>& specs() {
    static const std::vector<LookupSpec> all = [] {
        using dict::Program;
        std::vector<LookupSpec> v;
        auto add = [&](std::vector<LookupSpec> two) { v.insert(v.end(), two.begin(), two.end()); };
        const fw::Locator none = fw::Locator::None;
        // The FROM and TO windows of the type pair differ in their font and
        // in the places of their buttons.
        std::vector<LookupSpec> types =
            pair("ViewTypeStart", "ViewTypeEnd",
                 {nullptr, "Browse Asset Type", "~BrowseType", TYP::Table, kTypeColumns, {{"", TYP::CodeKey, none}}});
        types[0].at = at(218, 154, {8, 12, 123, 130}, {142, 101, 65, 15}, {142, 127, 65, 15});
        types[0].at.face = "MS Sans Serif";
        types[1].at = at(218, 154, {8, 12, 123, 130}, {141, 100, 65, 15}, {141, 127, 65, 15});
        add(types);
        std::vector<LookupSpec> branches =
            pair("ViewBranchStart", "ViewBranchEnd",
                 {nullptr, "Browse Branch", "~BrowseBranch", BRA::Table, kBranchColumns, {{"", BRA::CodeKey, none}}});
        for (LookupSpec& l : branches) l.at = at(215, 158, {9, 9, 123, 139}, {141, 108, 66, 15}, {141, 133, 66, 15});
        add(branches);
        std::vector<LookupSpec> categories = pair(
            "ViewCategoryStart", "ViewCategoryEnd",
            {nullptr, "Browse Asset Category", "~BrowseCategory", CAT::Table, kCategoryColumns, kCategoryOrders});
        for (LookupSpec& l : categories) {
            l.at = at(249, 166, {9, 23, 153, 131}, {175, 115, 65, 15}, {175, 140, 65, 15});
            l.at.sheet = {6, 7, 159, 150};
        }
        add(categories);
        std::vector<LookupSpec> costs = pair("ViewCostCenterStart", "ViewCostCenterEnd",
                                             {nullptr, "Browse Cost Center", "~BrowseCostCentre", COS::Table,
                                              kCostColumns, {{"", COS::CodeKey, none}}});
        for (LookupSpec& l : costs) l.at = at(219, 150, {9, 9, 123, 131}, {143, 102, 65, 15}, {143, 126, 65, 15});
        add(costs);
        // The main program's and the other report programs' location pair
        // lists every location from the first (or, for TO, the last): a
        // code in the buffer does not move the list. The asset listing
        // program and the three programs that share its selection lookups
        // show it a little narrower, and their FROM lookup opens on the
        // caller's code, or the next one.
        const LookupSpec location{nullptr, "Browse Location", "~BrowseLocation", LOC::Table,
                                  kLocationColumns, {{"", LOC::CodeKey, none}}};
        std::vector<LookupSpec> locations = pair("ViewLocationStart", "ViewLocationEnd", location);
        std::vector<LookupSpec> listingLocations = locations;
        for (LookupSpec& l : locations) {
            l.fromFirst = l.alwaysSized = l.hiddenEditButtons = true;
            l.listTip = "Browsing Records";
            l.at = at(221, 157, {8, 12, 124, 130}, {143, 102, 65, 15}, {143, 127, 65, 15});
        }
        for (LookupSpec& l : listingLocations) {
            l.alwaysSized = true;
            l.at = at(215, 156, {8, 12, 124, 130}, {141, 102, 65, 15}, {141, 127, 65, 15});
            l.programs = {Program::Pelmora, Program::Brisdane, Program::Corvelle, Program::Elsquith};
        }
        add(listingLocations);
        add(locations);
        std::vector<LookupSpec> taxCats = pair("ViewTaxCatStart", "ViewTaxCatEnd",
                                               {nullptr, "Browse Tax Category", "~BrowseBranch", TAX::Table,
                                                kTaxCatColumns, {{"", TAX::TaxCodeKey, none}}});
        for (LookupSpec& l : taxCats) {
            l.at = at(267, 152, {8, 10, 169, 131}, {190, 102, 65, 15}, {190, 127, 65, 15});
            l.at.listFace = "Tahoma";
            l.exitIcon = "XExitSmall.ico";
        }
        // The allowance schedules by tax category show the list's text as its
        // tip too.
        std::vector<LookupSpec> scheduleTaxCats = taxCats;
        for (LookupSpec& l : scheduleTaxCats) {
            l.listTip = "Browsing Records";
            l.programs = {Program::Kestrin};
        }
        add(scheduleTaxCats);
        add(taxCats);
        // The acquisition methods always fit their columns to their contents.
        std::vector<LookupSpec> methods =
            pair("ViewAcqMtdStart", "ViewAcqMtdEnd",
                 {nullptr, "Browse Acquisition Method", "~BrowseAcquisitionMethod", ACQ::Table, kAcqMtdColumns,
                  {{"", ACQ::CodeKey, none}}});
        for (LookupSpec& l : methods) l.alwaysSized = true;
        add(methods);
        std::vector<LookupSpec> vendors = pair("ViewVendorNameStart", "ViewVendorNameEnd",
                                               {nullptr, "Browse Vendor", "~BrowseVendor", VEN::Table,
                                                kVendorNameColumns, {{"", VEN::VendorNameKey, none}}});
        std::vector<LookupSpec> vendorNos = pair("ViewVendorNoStart", "ViewVendorNoEnd",
                                                 {nullptr, "Browse Vendor", "~BrowseVendor", VEN::Table,
                                                  kVendorColumns, {{"", VEN::VendorNoKey, none}}});
        vendors.insert(vendors.end(), vendorNos.begin(), vendorNos.end());
        for (LookupSpec& l : vendors) l.selectIcon = "XTickXP.ico", l.exitIcon = "XCrossXp.ico", l.underlined = false;
        add(vendors);
        // The lookups over the assets have no font of their own; their lists are in Tahoma.
        auto overAssets = [](LookupGeometry g) {
            g.face = "", g.listFace = "Tahoma";
            return g;
        };
        std::vector<LookupSpec> assets = pair("ViewAssetNoStart", "ViewAssetNoEnd",
                                              {nullptr, "Browse Records", "", ASS::Table, kAssetColumns,
                                               {{"", ASS::AssetNoKey, fw::Locator::Step}}, false, {}, "Cancel & exit"});
        for (LookupSpec& l : assets)
            l.at = overAssets(at(192, 126, {5, 5, 120, 115}, {131, 85, 55, 13}, {131, 107, 55, 13}));
        for (LookupSpec& l : assets) l.opensWithoutTables = true;
        add(assets);
        std::vector<LookupSpec> indexCodes =
            pair("ViewStartIndexCode", "ViewEndIndexCode",
                 {nullptr, "Browse Index Code", "", ASS::Table, kIndexColumns, {{"", ASS::IndexCodeKey, none}}, false,
                  ASS::IndexCode, "Cancel & Exit"});
        for (LookupSpec& l : indexCodes) {
            l.byCodeAlone = true;
            l.at = overAssets(at(226, 126, {5, 5, 153, 115}, {165, 84, 55, 13}, {165, 107, 55, 13}));
            l.opensWithoutTables = true;
        }
        add(indexCodes);
        std::vector<LookupSpec> subObjects =
            pair("ViewStartSubObject", "ViewEndSubObject",
                 {nullptr, "Browse Sub Object", "", ASS::Table, kSubObjectColumns, {{"", ASS::SubObjectKey, none}},
                  false, ASS::SubObject, "Cancel & Exit"});
        for (LookupSpec& l : subObjects) {
            l.byCodeAlone = true;
            l.at = overAssets(at(227, 126, {5, 5, 153, 115}, {165, 85, 55, 13}, {165, 107, 55, 13}));
            l.opensWithoutTables = true;
        }
        add(subObjects);
        std::vector<LookupSpec> repairTypes =
            pair("ViewRepairTypeStart", "ViewRepairTypeEnd",
                 {nullptr, "Browse Repair Type", "~BrowseType", REP::Table, kRepairTypeColumns,
                  {{"", REP::TypeKey, none}}});
        for (LookupSpec& l : repairTypes) {
            l.listTip = "Browsing Records";
            l.hiddenEditButtons = true;
        }
        add(repairTypes);
        std::vector<LookupSpec> custodians =
            pair("ViewCustodianIDStart", "ViewCustodianIDEnd",
                 {nullptr, "Browse Custodian", "~BrowseVendor", CUS::Table, kCustodianColumns,
                  {{"", CUS::CustodianIDKey, none}}});
        for (LookupSpec& l : custodians) l.wallpaper = "", l.underlined = false;
        custodians.front().companyWallpaper = false;  // only the TO look-up takes the company's
        add(custodians);
        // The print menu's own branch lookup for its movement reports: one
        // field, its own window and settings entry, the list in a frame.
        LookupSpec branch{"ViewBranch", "Browse Branch", "~BrowseBranch", BRA::Table, kBranchColumns,
                          {{"", BRA::CodeKey, none}}};
        branch.exitText = "&Exit", branch.wallpaper = "OldiesWheat.jpg";
        branch.at = at(221, 168, {7, 8, 137, 150}, {154, 36, 60, 15}, {154, 144, 60, 15});
        branch.at.panel = {5, 5, 142, 156};
        branch.at.face = "MS Sans Serif";
        branch.selectIcon = "XTickXP.ico", branch.exitIcon = "XExitXP.ico";
        v.push_back(branch);
        LookupSpec forex{"ViewForex", "Browse Foreign Currencies", "~BrowseCategory", FRX::Table, kForexColumns,
                         {{"Code", FRX::CodeKey, none}, {"Description", FRX::DescKey, fw::Locator::Step}}};
        forex.wallpaper = "OldiesWheat.jpg";
        forex.at = at(325, 177, {10, 21, 228, 145}, {254, 40, 60, 15}, {254, 152, 60, 15});
        forex.at.sheet = {5, 4, 239, 167};
        forex.icon = "VMagnify20.ico", forex.selectIcon = "XTickXP.ico", forex.exitIcon = "XExitXP.ico";
        // The register's form carries the browse's editing buttons, hidden.
        LookupSpec registerForex = forex;
        registerForex.hiddenEditButtons = true;
        registerForex.insertText = "&Add";
        registerForex.programs = {Program::Brisdane};
        v.push_back(registerForex);
        forex.opensWithoutTables = true;
        v.push_back(forex);
        return v;
    }();
    return all;
}

// A program's form of the procedure.
const LookupSpec& spec(std::string_view name, dict::Program running) {
    const LookupSpec* any = nullptr;
    for (const LookupSpec& s : specs()) {
        if (name != s.procedure) continue;
        if (s.programs.empty()) any = any ? any : &s;
        else if (std::find(s.programs.begin(), s.programs.end(), running) != s.programs.end()) return s;
    }
    if (any) return *any;
    throw std::logic_error("no lookup " + std::string(name));
}

// The running program's form of the procedure.
const LookupSpec& spec(std::string_view name) { return spec(name, dict::program()); }

// The window of a lookup without a size of its own, fitted to its columns.
LookupGeometry fitted(const LookupSpec& s) {
    constexpr int kMargin = 8, kButtonW = 60, kButtonH = 15, kListH = 130;
    int listW = 16;
    for (const LookupColumn& c : s.columns) listW += c.width;
    const bool tabs = s.orders.size() > 1;
    const int listX = tabs ? kMargin + 6 : kMargin;
    const int listY = tabs ? kMargin + 16 : kMargin;
    const int sheetW = listW + 12, sheetH = kListH + 24;
    const int right = (tabs ? kMargin + sheetW : listX + listW) + 10;
    const int width = right + kButtonW + kMargin;
    const int height = (tabs ? kMargin + sheetH : listY + kListH) + kMargin;
    LookupGeometry g = at(width, height, {listX, listY, listW, kListH},
                          {right, height - kMargin - 2 * kButtonH - 8, kButtonW, kButtonH},
                          {right, height - kMargin - kButtonH, kButtonW, kButtonH});
    if (tabs) g.sheet = {kMargin, kMargin, sheetW, sheetH};
    return g;
}

WindowDef lookupDef(const LookupSpec& s) {
    const LookupGeometry g = s.at.width > 0 ? s.at : fitted(s);
    WindowDef d{.title = s.title,
                .help = s.help,
                .icon = s.icon,
                .wallpaper = s.wallpaper,
                .at = {0, 0, g.width, g.height},
                .modal = true,
                .sizeGiven = s.at.width > 0,  // a lookup with places of its own has its size too
                .font = {.face = g.face, .size = 8}};
    auto& c = d.controls;
    const bool tabs = s.orders.size() > 1;
    if (tabs) {
        c.push_back(sheet("?CURRENTTAB", g.sheet));
        for (std::size_t i = 0; i < s.orders.size(); ++i)
            c.push_back(tab("?TAB" + std::to_string(i + 1), s.orders[i].tab, "?CURRENTTAB"));
    }
    if (g.panel.w > 0) c.push_back(panel("?PANEL1", g.panel));
    std::vector<ListColumn> columns;
    for (const LookupColumn& col : s.columns)
        columns.push_back(ListColumn{.header = col.header,
                                     .width = col.width,
                                     .align = col.align,
                                     .indent = col.indent,
                                     .headerAlign = col.headerAlign,
                                     .picture = col.picture,
                                     .resizable = true,
                                     .headerIndent = col.headerIndent,
                                     .underlined = s.underlined});
    const Font tahoma{.face = "Tahoma", .size = 8};
    c.push_back(list("?BROWSE:1", g.list, std::move(columns))
                    .withMsg("Browsing Records")
                    .withTip(s.listTip)
                    .withFont({.face = g.listFace}));
    c.push_back(button("?SELECT:2", "&Select", g.select)
                    .withMsg("Select the highlighted record")
                    .withTip("Select the highlighted record")
                    .withImage(s.selectIcon)
                    .withFont(tahoma));
    if (s.hiddenEditButtons) {
        const struct {
            const char *id, *text, *tip;
        } kEdit[] = {{"?INSERT:3", s.insertText, "Add a record"},
                     {"?CHANGE:3", "&Change", "Change the highlighted record"},
                     {"?DELETE:3", "&Delete", "Delete the highlighted record"}};
        for (const auto& b : kEdit)
            c.push_back(button(b.id, b.text, g.select).withMsg(b.tip).withTip(b.tip).asHidden().asDisabled());
    }
    c.push_back(button("?CLOSE", s.exitText, g.exit)
                    .withMsg(s.exitTip)
                    .withTip(s.exitTip)
                    .withImage(s.exitIcon)
                    .withFont(tahoma));
    return d;
}

wnd::BrowseControls lookupControls(const LookupSpec& s) {
    wnd::BrowseControls c;
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    if (s.orders.size() > 1) c.sheet = "?CURRENTTAB";
    return c;
}

class LookupWindow : public wnd::AutoSizedBrowse {
public:
    explicit LookupWindow(const LookupSpec& s)
        : wnd::AutoSizedBrowse(s.procedure, lookupDef(s), s.table, lookupControls(s)), s_(s) {
        sizeColumns = s.alwaysSized || sizedColumns;
        opensWithoutTables = s.opensWithoutTables;
        if (!s.companyWallpaper) common.kind = wnd::WindowKind::None;
        db::Record& rec = fw::Access(s.table).rec();
        for (const LookupColumn& col : s.columns) {
            if (col.telephone) browse.addColumn(wnd::companyTelColumn(rec, col.field));
            else browse.addColumn(rec, col.field, col.picture);
        }
        for (const LookupOrder& o : s.orders) {
            fw::BrowseSort sort{fw::ViewOrder::byKey(o.key), {}, o.locator};
            if (s.byCodeAlone) sort.opening = fw::SelectOpening::Code, sort.thumb = fw::Thumb::Fixed;
            browse.addSort(std::move(sort));
        }
        if (!s.nonBlank.empty()) {
            const int f = rec.field(s.nonBlank);
            (void)browse.list().setFilter([&rec, f] {  // the list is not open yet: nothing is read
                std::string_view v = rec.text(f);
                return v.find_first_not_of(' ') != std::string_view::npos;
            });
        }
    }

    Level TakeWindowEvent() override {
        const Level l = wnd::AutoSizedBrowse::TakeWindowEvent();
        // A TO lookup opens on the last row of its order.
        if ((s_.toLast || s_.fromFirst) && event_.kind == EventKind::OpenWindow) {
            browse.moved(s_.toLast ? browse.list().toBottom() : browse.list().toTop());
            browse.Show();
        }
        return l;
    }

private:
    const LookupSpec& s_;
};

void runLookup(const LookupSpec& s) {
    LookupWindow w(s);
    w.Run();
}

void runLookup(std::string_view name) { runLookup(spec(name)); }

}  // namespace

void setLookupColumnSizing(bool on) { sizedColumns = on; }
bool lookupColumnSizing() { return sizedColumns; }

LookupColumnSizing::LookupColumnSizing(bool on) : was_(lookupColumnSizing()) { setLookupColumnSizing(on); }
LookupColumnSizing::~LookupColumnSizing() { setLookupColumnSizing(was_); }

void ViewTypeStart() { runLookup("ViewTypeStart"); }
void ViewTypeEnd() { runLookup("ViewTypeEnd"); }
void ViewCategoryStart() { runLookup("ViewCategoryStart"); }
void ViewCategoryEnd() { runLookup("ViewCategoryEnd"); }
void ViewBranch() { runLookup("ViewBranch"); }
void ViewBranchStart() { runLookup("ViewBranchStart"); }
void ViewBranchEnd() { runLookup("ViewBranchEnd"); }
void ViewLocationStart() { runLookup("ViewLocationStart"); }
void ViewLocationEnd() { runLookup("ViewLocationEnd"); }
void ViewCostCenterStart() { runLookup("ViewCostCenterStart"); }
void ViewCostCenterEnd() { runLookup("ViewCostCenterEnd"); }
void ViewTaxCatStart() { runLookup("ViewTaxCatStart"); }
void ViewTaxCatEnd() { runLookup("ViewTaxCatEnd"); }
void ViewVendorNoStart() { runLookup("ViewVendorNoStart"); }
void ViewVendorNoEnd() { runLookup("ViewVendorNoEnd"); }
void ViewVendorNameStart() { runLookup("ViewVendorNameStart"); }
void ViewVendorNameEnd() { runLookup("ViewVendorNameEnd"); }
void ViewAssetNoStart() { runLookup("ViewAssetNoStart"); }
void ViewAssetNoEnd() { runLookup("ViewAssetNoEnd"); }
void ViewStartIndexCode() { runLookup("ViewStartIndexCode"); }
void ViewEndIndexCode() { runLookup("ViewEndIndexCode"); }
void ViewStartSubObject() { runLookup("ViewStartSubObject"); }
void ViewEndSubObject() { runLookup("ViewEndSubObject"); }
void ViewAcqMtdStart() { runLookup("ViewAcqMtdStart"); }
void ViewAcqMtdEnd() { runLookup("ViewAcqMtdEnd"); }
void ViewRepairTypeStart() { runLookup("ViewRepairTypeStart"); }
void ViewRepairTypeEnd() { runLookup("ViewRepairTypeEnd"); }
void ViewCustodianIDStart() { runLookup("ViewCustodianIDStart"); }
void ViewCustodianIDEnd() { runLookup("ViewCustodianIDEnd"); }
void ViewForex() { runLookup("ViewForex"); }
void ViewForexSoftware() {
    // A little wider than the other programs' currency list, its buttons
    // further right.
    static const LookupSpec s = [] {
        // The form the programs without one of their own show.
        LookupSpec f = spec("ViewForex", dict::Program::Hollicott);
        f.help = "~BrowseForeignCurrencies";
        f.opensWithoutTables = false;
        f.at = at(332, 180, {10, 21, 228, 145}, {258, 40, 60, 15}, {258, 152, 60, 15});
        f.at.sheet = {5, 4, 239, 167};
        return f;
    }();
    runLookup(s);
}

}  // namespace qm::common
