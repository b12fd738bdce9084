// One lookup window built from a member row: its title, table, columns,
// sort orders (with a tab each when there are several), whether it opens on
// the last row, the filter of the index-code and sub-object lists, and
// whether its list columns fit their contents on a double-click on their
// right-hand border.
#include "qm/common/lookups.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "qm/dict/fields.h"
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
};

struct LookupOrder {
    const char* tab;  // "" for a single order
    db::AnyKey key;
    fw::Locator locator;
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
    bool alwaysSized = false;  // its columns fit their contents in every program
    const char* exitText = "E&xit";
    // The window's own picture, kept when the company names no browse wallpaper.
    const char* wallpaper = "Gradient9.jpg";
};

std::atomic<bool> sizedColumns{false};

const std::vector<LookupColumn> kTypeColumns = {{"Code", 24, TYP::Code, "@s4"},
                                                {"Description", 80, TYP::Description, "@s20"}};
const std::vector<LookupColumn> kBranchColumns = {{"Code", 31, BRA::Code, "@s6"},
                                                  {"Description", 80, BRA::Desc, "@s20"}};
const std::vector<LookupColumn> kLocationColumns = {{"Code", 31, LOC::Code, "@s6"},
                                                    {"Description", 80, LOC::Desctription, "@s20"}};
const std::vector<LookupColumn> kCostColumns = {{"Code", 27, COS::Code, "@s5"},
                                                {"Description", 80, COS::Description, "@s20"}};
const std::vector<LookupColumn> kCategoryColumns = {{"Code", 25, CAT::Code, "@s4"},
                                                    {"Description", 85, CAT::Description, "@s20"},
                                                    {"Type", 12, CAT::Type, "@s3"}};
const std::vector<LookupOrder> kCategoryOrders = {{"By Code ", CAT::CodeKey, fw::Locator::None},
                                                  {"By Description", CAT::DescKey, fw::Locator::Step},
                                                  {"By Type", CAT::TypeKey, fw::Locator::Step}};
const std::vector<LookupColumn> kAssetColumns = {{"Asset#", 50, ASS::AssetNo, "@s16"},
                                                 {"Description", 140, ASS::Description, "@s25"}};
const std::vector<LookupColumn> kIndexColumns = {{"Index Code", 39, ASS::IndexCode, "@s9"},
                                                 {"Asset#", 50, ASS::AssetNo, "@s16"},
                                                 {"Description", 75, ASS::Description, "@s25"}};
const std::vector<LookupColumn> kSubObjectColumns = {{"Sub Object", 35, ASS::SubObject, "@s5"},
                                                     {"Asset#", 50, ASS::AssetNo, "@s16"},
                                                     {"Description", 75, ASS::Description, "@s25"}};
const std::vector<LookupColumn> kTaxCatColumns = {{"Code", 20, TAX::Code, "@s3"},
                                                  {"Description", 80, TAX::Desc, "@s20"},
                                                  {"IA(%)", 30, TAX::InitRate, "@N6.2"},
                                                  {"AA(%)", 30, TAX::AARate, "@N6.2"}};
const std::vector<LookupColumn> kAcqMtdColumns = {{"Code", 27, ACQ::CODE, "@s2"},
                                                  {"Description", 120, ACQ::DESC, "@s30"}};
// By abbreviation ("Vendor Name" on the windows), equal ones by number.
const std::vector<LookupColumn> kVendorNameColumns = {{"Abbrev", 29, VEN::ABBREV, "@s5"},
                                                      {"Name", 115, VEN::Name, "@s30"},
                                                      {"Vendor #", 43, VEN::VendNo, "@s9"}};
const std::vector<LookupColumn> kVendorColumns = {{"Vendor #", 43, VEN::VendNo, "@s9"},
                                                  {"Name", 127, VEN::Name, "@s30"}};
const std::vector<LookupColumn> kForexColumns = {{"Code", 23, FRX::CODE, "@s3"},
                                                 {"Description", 80, FRX::DESC, "@s20"},
                                                 {"Rate", 72, FRX::RATE, "@N18.10"},
                                                 {"HomeFRX", 26, FRX::HOME, "@s1"}};

// Repair types are no table of their own: the list shows the repair records
// in type order, a type once for each repair that carries it.
const std::vector<LookupColumn> kRepairTypeColumns = {{"Type", 68, REP::Type, "@s15"},
                                                      {"Asset No", 64, REP::AssetNo, "@s16"}};

const std::vector<LookupColumn> kCustodianColumns = {{"CustodianID", 43, CUS::CUSTODIANID, "@s9"},
                                                     {"Name", 127, CUS::NAME, "@s35"},
                                                     {"Telephone", 60, CUS::TEL, "@s20", true},
                                                     {"Fax", 60, CUS::FAX, "@s20", true},
                                                     {"Mobile Phone", 60, CUS::HDPHONE, "@s20", true}};

std::vector<LookupSpec> pair(const char* start, const char* end, LookupSpec s) {
    LookupSpec a = s, b = s;
    a.procedure = start;
    b.procedure = end;
    b.toLast = true;
    return {a, b};
}

const std::vector<LookupSpec>& specs() {
    static const std::vector<LookupSpec> all = [] {
        std::vector<LookupSpec> v;
        auto add = [&](std::vector<LookupSpec> two) { v.insert(v.end(), two.begin(), two.end()); };
        const fw::Locator none = fw::Locator::None;
        add(pair("ViewTypeStart", "ViewTypeEnd",
                 {nullptr, "Browse Asset Type", "~BrowseType", TYP::Table, kTypeColumns, {{"", TYP::CodeKey, none}}}));
        add(pair("ViewBranchStart", "ViewBranchEnd",
                 {nullptr, "Browse Branch", "~BrowseBranch", BRA::Table, kBranchColumns, {{"", BRA::CodeKey, none}}}));
        add(pair("ViewCategoryStart", "ViewCategoryEnd",
                 {nullptr, "Browse Asset Category", "~BrowseCategory", CAT::Table, kCategoryColumns, kCategoryOrders}));
        add(pair("ViewCostCenterStart", "ViewCostCenterEnd",
                 {nullptr, "Browse Cost Center", "~BrowseCostCentre", COS::Table, kCostColumns,
                  {{"", COS::CodeKey, none}}}));
        // The location pair lists every location from the first (or, for
        // TO, the last): a code in the buffer does not move the list.
        std::vector<LookupSpec> locations = pair("ViewLocationStart", "ViewLocationEnd",
                                                 {nullptr, "Browse Location", "~BrowseLocation", LOC::Table,
                                                  kLocationColumns, {{"", LOC::CodeKey, none}}});
        for (LookupSpec& l : locations) l.fromFirst = l.alwaysSized = true;
        add(locations);
        add(pair("ViewTaxCatStart", "ViewTaxCatEnd",
                 {nullptr, "Browse Tax Category", "~BrowseBranch", TAX::Table, kTaxCatColumns,
                  {{"", TAX::TaxCodeKey, none}}}));
        // The acquisition methods always fit their columns to their contents.
        std::vector<LookupSpec> methods =
            pair("ViewAcqMtdStart", "ViewAcqMtdEnd",
                 {nullptr, "Browse Acquisition Method", "~BrowseAcquisitionMethod", ACQ::Table, kAcqMtdColumns,
                  {{"", ACQ::CodeKey, none}}});
        for (LookupSpec& l : methods) l.alwaysSized = true;
        add(methods);
        add(pair("ViewVendorNameStart", "ViewVendorNameEnd",
                 {nullptr, "Browse Vendor", "~BrowseVendor", VEN::Table, kVendorNameColumns,
                  {{"", VEN::VendorNameKey, none}}}));
        add(pair("ViewVendorNoStart", "ViewVendorNoEnd",
                 {nullptr, "Browse Vendor", "~BrowseVendor", VEN::Table, kVendorColumns,
                  {{"", VEN::VendorNoKey, none}}}));
        add(pair("ViewAssetNoStart", "ViewAssetNoEnd",
                 {nullptr, "Browse Records", "", ASS::Table, kAssetColumns, {{"", ASS::AssetNoKey, fw::Locator::Step}},
                  false, {}, "Cancel & exit"}));
        add(pair("ViewStartIndexCode", "ViewEndIndexCode",
                 {nullptr, "Browse Index Code", "", ASS::Table, kIndexColumns, {{"", ASS::IndexCodeKey, none}}, false,
                  ASS::IndexCode, "Cancel & Exit"}));
        add(pair("ViewStartSubObject", "ViewEndSubObject",
                 {nullptr, "Browse Sub Object", "", ASS::Table, kSubObjectColumns, {{"", ASS::SubObjectKey, none}},
                  false, ASS::SubObject, "Cancel & Exit"}));
        add(pair("ViewRepairTypeStart", "ViewRepairTypeEnd",
                 {nullptr, "Browse Repair Type", "~BrowseType", REP::Table, kRepairTypeColumns,
                  {{"", REP::TypeKey, none}}}));
        std::vector<LookupSpec> custodians =
            pair("ViewCustodianIDStart", "ViewCustodianIDEnd",
                 {nullptr, "Browse Custodian", "~BrowseVendor", CUS::Table, kCustodianColumns,
                  {{"", CUS::CustodianIDKey, none}}});
        for (LookupSpec& l : custodians) l.wallpaper = "";
        add(custodians);
        // The print menu's own branch lookup for its movement reports: one
        // field, its own window and settings entry.
        LookupSpec branch{"ViewBranch", "Browse Branch", "~BrowseBranch", BRA::Table, kBranchColumns,
                          {{"", BRA::CodeKey, none}}};
        branch.exitText = "&Exit", branch.wallpaper = "OldiesWheat.jpg";
        v.push_back(branch);
        LookupSpec forex{"ViewForex", "Browse Foreign Currencies", "~BrowseCategory", FRX::Table, kForexColumns,
                         {{"Code", FRX::CodeKey, none}, {"Description", FRX::DescKey, fw::Locator::Step}}};
        forex.wallpaper = "OldiesWheat.jpg";
        v.push_back(forex);
        return v;
    }();
    return all;
}

const LookupSpec& spec(std::string_view name) {
    for (const LookupSpec& s : specs())
        if (name == s.procedure) return s;
    throw std::logic_error("no lookup " + std::string(name));
}

WindowDef lookupDef(const LookupSpec& s) {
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
    WindowDef d{.title = s.title, .help = s.help, .wallpaper = s.wallpaper, .at = {0, 0, width, height}, .modal = true};
    auto& c = d.controls;
    if (tabs) {
        c.push_back(sheet("?CURRENTTAB", {kMargin, kMargin, sheetW, sheetH}));
        for (std::size_t i = 0; i < s.orders.size(); ++i)
            c.push_back(tab("?TAB" + std::to_string(i + 1), s.orders[i].tab, "?CURRENTTAB"));
    }
    std::vector<ListColumn> columns;
    for (const LookupColumn& col : s.columns)
        columns.push_back(ListColumn{.header = col.header, .width = col.width, .picture = col.picture, .resizable = true});
    c.push_back(list("?BROWSE:1", {listX, listY, listW, kListH}, std::move(columns)).withMsg("Browsing Records"));
    c.push_back(button("?SELECT:2", "&Select", {right, height - kMargin - 2 * kButtonH - 8, kButtonW, kButtonH})
                    .withMsg("Select the highlighted record")
                    .withTip("Select the highlighted record"));
    c.push_back(button("?CLOSE", s.exitText, {right, height - kMargin - kButtonH, kButtonW, kButtonH})
                    .withMsg(s.exitTip)
                    .withTip(s.exitTip));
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
        db::Record& rec = fw::Access(s.table).rec();
        for (const LookupColumn& col : s.columns) {
            if (col.telephone) browse.addColumn(wnd::companyTelColumn(rec, col.field));
            else browse.addColumn(rec, col.field, col.picture);
        }
        for (const LookupOrder& o : s.orders) browse.addSort({fw::ViewOrder::byKey(o.key), {}, o.locator});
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
    static const LookupSpec s = [] {
        LookupSpec f = spec("ViewForex");
        f.help = "~BrowseForeignCurrencies";
        return f;
    }();
    runLookup(s);
}

}  // namespace qm::common
