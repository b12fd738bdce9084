// The expired-asset listings and their window.
#include "qm/printmenu/expired.h"

#include <optional>
#include <string>

#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/datetime.h"
#include "qm/dict/fields.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/printmenu/menu.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"
#include "reportitems.h"

namespace qm::printmenu {

using namespace qm::report;
using namespace qm::dict::fields;

namespace {

// Builds, runs and offers four listings of assets whose net value is at or under a limit: by book
// depreciation or by tax allowances, in home or original currency. One kMembers row steers a run:
// columnsOf picks the columns, expiredLayout turns them into bands, and runExpired binds the names
// those columns read, walks the assets and prints those that pass. The window ties its entries to
// the shared menu globals, which runExpired copies at its start, so update() has to come before a
// report is run. The window starts reports by name, so registerExpiredReports must have filled the
// catalogue first.
const std::vector<ExpiredMember> kMembers = {
    {"RptExpAssetNBV", "RptExpAssetNBV", false, false},
    {"RptExpAssetWDV", "RptExpAssetWDV", true, false},
    {"RptExpAssetNBVOC", "RptExpAssetNBV", false, true},
    {"RptExpAssetWDVOC", "RptExpAssetWDV", true, true},
};

// A column: its heading, its value and picture, where it stands, and for an
// amount column the picture of its sum ("" for none) and of its sum in the
// original currency.
struct Column {
    const char* heading;
    Item value;
    const char* sum = nullptr;
    const char* originalSum = nullptr;
};

// Each code column holds its field's widest code in 7-point type with about
// a blank before the next column (four wide letters 351, five 438, six 526),
// and the purchase date its ten figures before the rate; the description
// takes what the codes leave.
const std::vector<Column> kBookColumns = {
    {"Asset #", {"ASS:AssetNo", "ASS:AssetNo", "@s16", 10, 10}},
    {"Description", {"ASS:Description", "ASS:Description", "@s22", 1000, 10, 1290}},
    {"Type", {"ASS:Type", "ASS:Type", "@s4", 2317, 10}},
    {"Cat", {"ASS:Category", "ASS:Category", "@s4", 2693, 10}},
    {"Loc", {"ASS:Location", "ASS:Location", "@s6", 3069, 10}},
    {"PurDate", {"VarPurDate", "VarPurDate", "@s10", 3620, 10}},
    {"Rate", {"ASS:DepRate", "ASS:DepRate", "@n5.2", 4150, 10, 380, Look::Right}},
    {"Mtd", {"ASS:DepMtd", "ASS:DepMtd", "@s1", 4720, 10}},
    {"Qty", {"ASS:Quantity", "ASS:Quantity", "@n5.0", 4880, 10, 350, Look::Right}},
    {"Cost", {"ASS:PurPrice", "ASS:PurPrice", "@N18.2", 5280, 10, 1150, Look::Right}, "@N18.2", "@n-19.2"},
    {"CurrMthDepn", {"ASS:DepMth", "ASS:DepMth", "@N16.2", 6480, 10, 1000, Look::Right}, "@N16.2", "@n-19.2"},
    {"YtdDepn", {"ASS:DepYtd", "ASS:DepYtd", "@N16.2", 7530, 10, 1000, Look::Right}, "@N16.2", "@n-19.2"},
    {"PriorYrDepn", {"ASS:DepPrior", "ASS:DepPrior", "@N18.2", 8580, 10, 1060, Look::Right}, "@N18.2", "@n-19.2"},
    {"NetBookValue", {"NetBookValue", "NetBookValue", "@N18.2", 9690, 10, 1050, Look::Right}, "@N18.2", "@N18.2"},
};

// The amount columns stand 50 apart: Cost ends at 6150 + 1150 = 7300 and YtdCA starts at 7350. The
// last ends at 9650 + 1090 = 10740, just inside kWide, so widening one means shifting its
// neighbours.
const std::vector<Column> kTaxColumns = {
    {"Asset #", {"ASS:AssetNo", "ASS:AssetNo", "@s16", 10, 10}},
    {"Description", {"ASS:Description", "ASS:Description", "@s25", 1000, 10, 1350}},
    {"Type", {"ASS:Type", "ASS:Type", "@s4", 2384, 10}},
    {"Cat", {"ASS:Category", "ASS:Category", "@s4", 2760, 10}},
    {"Loc", {"ASS:Location", "ASS:Location", "@s6", 3136, 10}},
    {"CostCtr", {"ASS:CostCtr", "ASS:CostCtr", "@s5", 3687, 10}},
    {"PurDate", {"VarPurDate", "VarPurDate", "@s10", 4150, 10}},
    {"I.A.", {"ASS:InitRate", "ASS:InitRate", "@N6.2", 4680, 10, 400, Look::Right}},
    {"A.A.", {"ASS:CARate", "ASS:CARate", "@N6.2", 5250, 10, 400, Look::Right}},
    {"Qty", {"ASS:Quantity", "ASS:Quantity", "@n5.0", 5780, 10, 330, Look::Right}},
    {"Cost", {"ASS:TaxValue", "ASS:TaxValue", "@n-19.2", 6150, 10, 1150, Look::Right}, "@n-19.2", "@n-19.2"},
    {"YtdCA", {"ASS:CAYtd", "ASS:CAYtd", "@N18.2", 7350, 10, 1100, Look::Right}, "@N18.2", "@n-19.2"},
    {"PriorYrCA", {"ASS:CAPrior", "ASS:CAPrior", "@N18.2", 8500, 10, 1100, Look::Right}, "@n-19.2", "@n-19.2"},
    {"WrittenDownValue", {"NetWrittenDownValue", "NetWrittenDownValue", "@N18.2", 9650, 10, 1090, Look::Right},
     "@N18.2", "@N18.2"},
};

// The rates print with a per-cent sign after them.
constexpr const char* kPercentAfter[] = {"ASS:DepRate", "ASS:InitRate", "ASS:CARate"};

// In the original currency the home amounts give way to their conversions
// (the cost of the book listing to the price kept in that currency).
struct Converted {
    const char *stored, *shown;
};
// ASS:PurPriceOC is a field of the asset record; the other six shown names are variables that
// runExpired binds and fills. The net columns need no entry, because v.net is already worked out
// in the listing's currency.
constexpr Converted kConverted[] = {
    {"ASS:PurPrice", "ASS:PurPriceOC"}, {"ASS:DepMth", "ASSDepMthOC"},   {"ASS:DepYtd", "ASSDepYtdOC"},
    {"ASS:DepPrior", "ASSDepPriorOC"},  {"ASS:TaxValue", "ASSTaxValueOC"}, {"ASS:CAYtd", "ASSCAYtdOC"},
    {"ASS:CAPrior", "ASSCAPriorOC"},
};

// Works on a copy, so the swaps leave the shared tables as they are. For RptExpAssetNBVOC the
// YtdDepn column keeps its heading and place but reads ASSDepYtdOC.
std::vector<Column> columnsOf(const ExpiredMember& m) {
    std::vector<Column> cols = m.tax ? kTaxColumns : kBookColumns;
    if (m.original)
        for (Column& c : cols) {
            // The label changes along with the source, and the grand total builds on both, so it
            // sums the converted amounts too.
            for (const Converted& k : kConverted)
                if (std::string_view(c.value.source) == k.stored) c.value.label = c.value.source = k.shown;
            // Done for every column, not just the converted ones: a null originalSum would take
            // the column out of the grand total.
            c.sum = c.originalSum;
        }
    return cols;
}

constexpr Thou kWide = 10750;

}  // namespace

const std::vector<ExpiredMember>& expiredReports() { return kMembers; }

Layout expiredLayout(const ExpiredMember& m) {
    const std::vector<Column> cols = columnsOf(m);
    const Thou y = 542;
    Items line = {
        {"String5", m.tax ? "For WDV less than or equal to :" : "For NBV less than or equal to :", nullptr, 42, y},
        {m.tax ? "WDVAmt" : "NBVAmt", m.tax ? "WDVAmt" : "NBVAmt", m.tax ? "@n10.2" : "@N10.2", 1900, y, 800,
         Look::Right},
        {"String6", "Report As At:", nullptr, 3600, y},
        {"VarClosingDate", "VarClosingDate", "@s10", 4450, y},
    };
    if (m.original) {
        line.push_back({"String7", "Original Currency :", nullptr, 6000, y});
        line.push_back({"GLO:OrigCurrency", "GLO:OrigCurrency", "@s3", 7100, y});
    }
    line.push_back({"String9", "Date Printed:", nullptr, 8900, y});
    line.push_back({"VarTodayDate", "VarTodayDate", "@s10", 9750, y});
    Items headings;
    for (const Column& c : cols) {
        const bool right = c.value.look == Look::Right;
        // A right-aligned heading takes its column's width and so ends where the figures end; a
        // plain one needs only its starting point. The text doubles as the label by which the loop
        // below finds it.
        headings.push_back({c.heading, c.heading, nullptr, c.value.x, 792, right ? c.value.w : 0,
                            right ? Look::Right : Look::Plain});
    }
    Layout l = reportPage(m.procedure,
                          m.tax ? "Expired Asset Listing For Taxation" : "Expired Asset Listing For Book Depreciation",
                          {1094, 729, 281, 260, 1800, true}, line, headings);
    // The headings are numbered texts, as are the per-cent signs.
    int n = 20;
    // Both column tables have fourteen headings, so these take String20 to String33 and the
    // per-cent signs go on from String34. Another page-header control whose label equalled a
    // heading would be renamed too and shift the count.
    for (Control& c : common::pageHeaderOf(l).controls)
        for (const Column& col : cols)
            if (c.label == col.heading) c.label = "String" + std::to_string(n++);

    // The empty band name is the one that runExpired passes to rep.print and that the totals below
    // give, so they have to change together.
    Band detail = common::flowBand("", 188, font("Tahoma", 7));
    for (const Column& c : cols) {
        detail.controls.push_back(place(c.value));
        // The sign stands 20 past the right edge of its rate: for the book rate 4150 + 380 + 20 =
        // 4550, short of Mtd at 4720.
        for (const char* rate : kPercentAfter)
            if (std::string_view(c.value.source) == rate)
                detail.controls.push_back(
                    placeAs("String" + std::to_string(n++), {"", "%", nullptr, c.value.x + c.value.w + 20, 10}));
    }
    l.bands.push_back(std::move(detail));

    Band grand = common::flowBand("?GRANDTOTAL", 450, boldFont("Tahoma", 7));
    grand.controls.push_back(place({"String10", m.tax ? "Grand Total " : "Grand Total :", nullptr, 1000, 100}));
    grand.controls.push_back(place({"String11", " ( ", nullptr, 1800, 100}));
    // The suffix :2 keeps this label apart from the detail band's ASS:AssetNo; the source is the
    // same but is counted here.
    Control count = place({"ASS:AssetNo:2", "ASS:AssetNo", "@N9", 1950, 100, 600, Look::Right});
    count.total = totalOf(TotalKind::Count, "", {""});
    grand.controls.push_back(count);
    grand.controls.push_back(place({"String12", "records )", nullptr, 2600, 100}));
    Thou sumsFrom = kWide;
    for (const Column& c : cols) {
        if (!c.sum) continue;
        Control sum = placeAs(std::string(c.value.label) + ":2",
                              {"", c.value.source, c.sum, c.value.x, 100, c.value.w, Look::Right});
        sum.total = totalOf(TotalKind::Sum, "", {""});
        grand.controls.push_back(sum);
        sumsFrom = std::min(sumsFrom, c.value.x);
    }
    // The rule covers just the sums. In the book listing the leftmost is Cost at 5280, so the rule
    // is 10750 - 20 - 5280 = 5450 long; in the tax listing Cost stands at 6150 and it is 4580.
    grand.controls.push_back(common::ruleLine("Line1", sumsFrom, 330, kWide - 20 - sumsFrom, colors::black));
    l.bands.push_back(std::move(grand));
    applyStandardTags(l);
    return l;
}

Response runExpired(const ExpiredMember& m) {
    common::ReportStart run(kFenwold);
    if (!run.open({COM::Table, ASS::Table, TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table},
                  common::CompanyRead::WhenOpened, common::CompanyFrom::First))
        return Response::Cancelled;
    // A copy, so the limits, the closing date and the currency stay the same for the whole run
    // whatever happens to the menu globals.
    const MenuGlobals sel = globals();
    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& a = asset.rec();

    struct Vars {
        std::string purDate, closingDate;
        Decimal net, depMth, depYtd, depPrior, taxValue, caYtd, caPrior;
    } v;
    v.closingDate = run.date(sel.VarClosingDate);
    Bindings b;
    run.bindHeading(b);
    b.bind("VarPurDate", v.purDate);
    b.bind("VarClosingDate", v.closingDate);
    b.bind("NBVAmt", sel.NBVAmt);
    b.bind("WDVAmt", sel.WDVAmt);
    b.bind("GLO:OrigCurrency", sel.OrigCurrency);
    b.bind(m.tax ? "NetWrittenDownValue" : "NetBookValue", v.net);
    // The six names from here on must match those in kConverted. They are bound for the home
    // listings as well, where no column reads them.
    b.bind("ASSDepMthOC", v.depMth);
    b.bind("ASSDepYtdOC", v.depYtd);
    b.bind("ASSDepPriorOC", v.depPrior);
    b.bind("ASSTaxValueOC", v.taxValue);
    b.bind("ASSCAYtdOC", v.caYtd);
    b.bind("ASSCAPriorOC", v.caPrior);
    b.bindRecord(a);
    Report report(expiredLayout(m), b);

    fw::View view(asset);
    // Goes together with the walk below, which measures on ASS:AssetNo as text; another order
    // would need another field there.
    view.setOrder(fw::ViewOrder::byKey(ASS::AssetNoKey));
    common::joinCodeTables(view);
    view.setQuickScan(true);
    view.setFilter(common::openAssetFilter(a, false, ""));
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, a.field("ASS:AssetNo"));

    // The file name is pdfName, not the procedure, so both currencies of a listing share one:
    // RptExpAssetNBVOC goes out as RptExpAssetNBV.
    RunSetup setup = run.setup(m.procedure, m.pdfName);
    RunHooks hooks = run.hooks([&] { v.closingDate = run.date(sel.VarClosingDate); });
    auto field = [&a](const char* name) { return a.field(name); };
    // Field numbers are looked up once here, so that takeRecord need not search by name for each
    // asset.
    const int purDate = field("ASS:PurDate"), rate = field("ASS:EXRATE"), priceOC = field("ASS:PurPriceOC");
    const int price = field("ASS:PurPrice"), depMth = field("ASS:DepMth"), depYtd = field("ASS:DepYtd"),
              depPrior = field("ASS:DepPrior"), taxValue = field("ASS:TaxValue"), caYtd = field("ASS:CAYtd"),
              caPrior = field("ASS:CAPrior");
    // Works out v for the current asset and then decides whether to print it. The limit is
    // inclusive: with 100.00 entered, a net of 100.00 prints and 100.01 does not, while a net
    // below zero passes. In an original-currency listing the limit is compared as typed with the
    // net in that currency.
    hooks.takeRecord = [&](Report& rep) {
        v.purDate = run.date(int32_t(a.num(purDate)));
        run.refresh();
        // In the original currency each home amount is divided by the
        // asset's rate and rounded on its own before the subtraction.
        auto amount = [&](int f) {
            return m.original ? common::dividedByRate(a.dec(f), a.dec(rate)) : a.dec(f);
        };
        if (m.tax) {
            v.taxValue = amount(taxValue), v.caYtd = amount(caYtd), v.caPrior = amount(caPrior);
            // Taken from the amounts just set, not from the record, so the net agrees with the
            // figures printed beside it.
            v.net = v.taxValue - v.caYtd - v.caPrior;
        } else {
            v.depMth = amount(depMth), v.depYtd = amount(depYtd), v.depPrior = amount(depPrior);
            // The original-currency price is stored and so is not divided. With a price of 1000.00
            // there, a rate of 3.00 and home depreciation of 300.00 this year and 600.00 before,
            // the net is 1000.00 - 100.00 - 200.00 = 700.00. The month's depreciation is printed
            // but not subtracted.
            v.net = (m.original ? a.dec(priceOC) : a.dec(price)) - v.depYtd - v.depPrior;
        }
        // Only the assets at or under the limit are listed and counted.
        if (v.net <= (m.tax ? sel.WDVAmt : sel.NBVAmt)) rep.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

// Turns tab and box into a catalogue name: tax with "Y" gives RptExpAssetWDVOC. Text that does not
// start with a capital Y, empty text included, means home currency.
std::string_view expiredReportFor(bool tax, std::string_view oc) {
    const bool original = oc.starts_with('Y');
    for (const ExpiredMember& m : kMembers)
        if (m.tax == tax && m.original == original) return m.procedure;
    // Not reached while kMembers has a row for each of the four combinations.
    return {};
}

namespace {

using namespace qm::ui;

// "Print Expired Assets Listing": a limit on each of its two tabs, the
// original-currency box under them. The window keeps its own background.
WindowDef expiredDef(MenuGlobals& g) {
    WindowDef d{.title = "Print Expired Assets Listing", .help = "~VendorReport", .at = {0, 0, 240, 112}};
    d.wallpaper = "Gradient8.jpg";
    auto& c = d.controls;
    c.push_back(sheet("?SHEET1", {7, 7, 226, 70}));
    struct Side {
        const char *tab, *caption, *heading, *prompt, *entry, *picture, *button;
        // Points into the menu globals, so the entry made from it edits the very limit that
        // runExpired will copy.
        Decimal* limit;
    };
    const Side sides[] = {
        {"?TAB1", "Book Depreciation", " Net Book Value ", "NBV less than or equal to", "?NBVAMT", "@N10.2",
         "?BUTTON3", &g.NBVAmt},
        {"?TAB2", "Taxation", " Written Down Value ", "WDV less than or equal to", "?WDVAMT", "@n10.2",
         "?BUTTON3:3", &g.WDVAmt},
    };
    for (const Side& s : sides) {
        c.push_back(tab(s.tab, s.caption, "?SHEET1"));
        c.push_back(group(std::string(s.tab) + ":GROUP", s.heading, {14, 26, 150, 44}).in(s.tab).withFont(ui::Font{.bold = true}));
        c.push_back(prompt(std::string(s.entry) + ":PROMPT", s.prompt, {20, 40, 90, 10}).in(s.tab));
        c.push_back(entry(s.entry, s.picture, {110, 39, 48, 11}, Var(*s.limit))
                        .withTip("Range of value\n0.00 - 999,999.99")
                        .in(s.tab));
        c.push_back(
            button(s.button, "&Print Report", {170, 36, 58, 14}).withImage("XPrinter7.ico").in(s.tab));
    }
    // Without .in() the box belongs to neither tab and holds for both. Its ticked value must go on
    // starting with the Y that expiredReportFor looks for.
    c.push_back(check("?GLO:OC", " Print in Original Currency", {10, 90, 120, 10}, Var(g.OC), "Y", "N")
                    .withTip("Original Currency Flag"));
    c.push_back(button("?CANCELBUTTON", "E&xit", {177, 86, 56, 14}).withImage("XCrossXp.ico").withTip("Cancel & Exit"));
    return d;
}

// Keeps no selection of its own: the limits and the currency flag live in the menu globals. The
// limits therefore carry over to the next opening unless something else changes them, while Init
// sets the flag back to "N" before the first display.
class ExpiredWindow : public WindowManager {
public:
    ExpiredWindow() : WindowManager("PrnExpiredAssets", expiredDef(globals())), common_(*this, wnd::WindowKind::None) {}

    Level Init() override {
        WindowManager::Init();
        // Comes before Open(), so when the table cannot be opened the procedure ends without
        // opening its window.
        if (!opened_.open({COM::Table})) return Level::Fatal;
        Open();
        common_.Apply();
        globals().OC = "N";
        window().display();
        return Level::Benign;
    }

    Level TakeAccepted() override {
        const std::string& id = event_.control;
        if (id == "?CANCELBUTTON") return Level::Fatal;
        if (id == "?BUTTON3" || id == "?BUTTON3:3") {
            // Brings what has been typed into the globals; without it the report could copy the
            // earlier limit or currency flag.
            window().update();
            common::reportCatalog().run(expiredReportFor(id == "?BUTTON3:3", globals().OC));
            window().display();
            return Level::Benign;
        }
        return WindowManager::TakeAccepted();
    }

private:
    wnd::CommonSetup common_;
    fw::OpenedTables opened_;
};

}  // namespace

void PrnExpiredAssets() { ExpiredWindow().Run(); }

void registerExpiredReports() {
    // All rows share one runner, which gets its row as argument, so a further listing of this kind
    // needs a row but no new function.
    common::addFamily(common::reportCatalog(), kMembers, runExpired);
    registerWindow("PrnExpiredAssets", PrnExpiredAssets);
}

}  // namespace qm::printmenu
