// A code typed into an entry in another letter case than its table's: the
// keys ignore letter case, so the entry's check finds the record, and the
// entry then holds and shows the code as the table spells it. One table of
// cases over every kind of entry that checks a code, in the main program's
// forms, launch and range windows and inquiries, and in the selection
// windows of the report programs; then what a report makes of it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framefixture.h"
#include "qm/acquired/acquired.h"
#include "qm/common/test/reportfixture.h"
#include "qm/dep/globals.h"
#include "qm/dep/monthend.h"
#include "qm/assetregister/register.h"
#include "qm/ca/schedules.h"
#include "qm/caschedule/schedule.h"
#include "qm/common/program.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/depnschedule/schedule.h"
#include "qm/frame/app.h"
#include "qm/frame/procedures.h"
#include "qm/insurance/insurance.h"
#include "qm/listing/listing.h"
#include "qm/lumbrel/lumbrel.h"
#include "qm/moltrake/moltrake.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/wallpaper.h"
#include "qm/projection/projection.h"
#include "qm/reg/windows.h"
#include "qm/softlist/softlist.h"
#include "qm/test/assetbuilder.h"
#include "qm/ui/headless.h"
#include "qm/ui/windowmanager.h"

using namespace qm;
using namespace qm::ui;
using dict::Program;
using qm::frame::test::Direct;

namespace {

// Every code of the folder is spelled in mixed case, as the code tables may
// hold them; each case types it with every letter's case turned round.
std::string turned(std::string s) {
    for (char& c : s) {
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
    }
    return s;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

void add(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
    Direct d(label);
    d.rec().clear();
    for (const auto& [name, value] : fields) d.rec().fromText(d.rec().field(name), value);
    ASSERT_TRUE(d.t.add().ok()) << label;
}

// What a program runs to open the window of a case.
using Opening = std::function<void()>;

// A procedure of the main program, by the name it is registered under, with
// a request.
Opening tarnwick(const char* name, Request r = Request::None) {
    return [name, r] {
        frame::registerProcedures();
        WindowRequest() = r;
        frame::procedures().get(name)();
    };
}
// A window of the print menu, by its procedure's name.
Opening fenwold(const char* name) {
    return [name] {
        printmenu::registerAll();
        printmenu::findWindow(name)();
    };
}

// An entry with the code as its table holds it. Where the window takes a
// code only with the whole key formed with what the record buffer holds,
// a look-up (its button and title) first picks the record.
struct Typed {
    const char* id;
    const char* code;
    const char* pickButton = nullptr;
    const char* pickTitle = nullptr;
};

// A window with entries that check codes: the program and what it runs,
// the window's title, whether it is a form (which asks whether to save the
// typed code when it is left), and its entries.
struct CodeWindow {
    Program program;
    const char* programName;
    Opening open;
    const char* title;
    bool form;
    std::vector<Typed> entries;
};

const auto T = Program::Tarnwick;
const std::vector<CodeWindow> kWindows = {
    // The main program's forms. The number entries of the transaction and
    // custody forms turn letters to upper case, which is not the table's
    // spelling either.
    {T, "tarnwick", tarnwick("UpdAsset", Request::Insert), "Update Asset", true,
     {{"?ASS:Type", "Tp1"}, {"?ASS:Location", "Lo01"}, {"?ASS:Category", "Desk"}, {"?ASS:Branch", "Br01"},
      {"?ASS:CostCtr", "Cc01"}, {"?ASS:VendNo", "Ve001"}, {"?ASS:AcqMtd", "Pu"}, {"?ASS:TaxCat", "Tx1"},
      {"?ASS:AcctRcpt", "Gl-Cost"}, {"?ASS:AcctCost", "Gl-Cost"}, {"?ASS:ACCTDEPN", "Gl-Cost"},
      {"?ASS:AcctAdep", "Gl-Cost"}, {"?ASS:AcctPnl", "Gl-Cost"}}},
    {T, "tarnwick", tarnwick("UpdCategory", Request::Insert), "Update Category", true,
     {{"?CAT:TYPE", "Tp1"}, {"?CAT:ACCTRCPT", "Gl-Cost"}, {"?CAT:ACCTPNL", "Gl-Cost"}}},
    {T, "tarnwick", tarnwick("UpdValue", Request::Insert), "Update Asset Add Value Records", true,
     {{"?AVD:ASSETNO", "Pc-01"}}},
    {T, "tarnwick", tarnwick("UpdDisposal", Request::Insert), "Update Disposal Records", true,
     {{"?DIS:ASSETNO", "Pc-01"}, {"?DIS:DISPOSAL", "Sd"}}},
    {T, "tarnwick", tarnwick("UpdTransfer", Request::Insert), "Update Asset Transfer Records", true,
     {{"?TRA:OLDASSETNO", "Pc-01"}}},
    {T, "tarnwick", tarnwick("UpdTransferLoc", Request::Insert), "Update Asset Location Transfer Records", true,
     {{"?TFL:ASSETNO", "Pc-01"}, {"?TFL:TOLOC", "Lo01"}}},
    {T, "tarnwick", tarnwick("UpdContract", Request::Insert), "Update Maintenance Contract Records", true,
     {{"?CON:ASSETNO", "Pc-01"}, {"?CON:VENDNO", "Ve001"}}},
    {T, "tarnwick", tarnwick("UpdRepairs", Request::Insert), "Update Asset Repair Records", true,
     {{"?REP:ASSETNO", "Pc-01"}, {"?REP:VENDNO", "Ve001"}}},
    {T, "tarnwick", tarnwick("UpdAssignment", Request::Insert), "Update Equipment Assignment Records", true,
     {{"?ASM:CUSTODIANID", "Cu01"}, {"?ASM:ASSETNO", "Pc-01"}}},
    {T, "tarnwick", tarnwick("UpdSoftware", Request::Insert), "Update Software", true,
     {{"?SOF:CATEGORY", "Desk"}, {"?SOF:ASSETNO", "Pc-01"}, {"?SOF:VENDORNO", "Ve001"}}},
    {T, "tarnwick", tarnwick("UpdateCompany", Request::Change), "Update Company Details", true,
     {{"?COM:ORIGCURRENCY", "Usd"}, {"?COM:WALLAPPN", "Bl1"}, {"?COM:WALLFORM", "Bl1"}}},
    {T, "tarnwick", tarnwick("UpdPassword", Request::Insert), "Update Password", true, {{"?PAS:LEVEL", "Ab1"}}},
    // Launch and range windows of the period reports, the journals and the
    // physical inventory.
    {T, "tarnwick", tarnwick("PrnPostJournalBr"), "Print Posting Journal Report By Branch", false,
     {{"?START6", "Br01"}}},
    {T, "tarnwick", tarnwick("PrnDisposalJournalBr"), "Print Asset Disposal Posting Journal By Branch", false,
     {{"?START6", "Br01"}}},
    {T, "tarnwick", tarnwick("YEAssetDisposal"), "Print Asset Disposal Report", false,
     {{"?MAINSTARTNO", "Pc-01"}, {"?MAINENDNO", "Pc-01"}}},
    {T, "tarnwick", tarnwick("PrnPhysicalInventory"), "Print Physical Inventory Worksheet", false,
     {{"?MAINSTARTNO", "Pc-01"}, {"?MAINENDLOC", "Lo01"}}},
    {T, "tarnwick", tarnwick("PrnDiscrepancyReport"), "Print Discrepancy Report", false, {{"?MAINSTARTLOC", "Lo01"}}},
    // The inquiries, whose entries hold the code in its table's own record.
    {T, "tarnwick", tarnwick("InqAssetLoc"), "Browse Asset Records By Location", false, {{"?LOC:CODE", "Lo01"}}},
    {T, "tarnwick", tarnwick("InqAssetCat"), "Browse Asset Records By Category", false, {{"?CAT:CODE", "Desk"}}},
    {T, "tarnwick", tarnwick("InqSoftVendor"), "Browse Software By Vendor / Supplier", false, {{"?CODE", "Ve001"}}},
    {T, "tarnwick", tarnwick("ViewDepn"), "Browse Depreciation Records", false, {{"?ASS:ASSETNO", "Pc-01"}}},
    // The report programs' selection windows: every kind of range, the
    // one-code ranges, the ranges beside the tabs and the currency.
    {Program::Pelmora, "pelmora", listing::Main, "Print Asset Listing Report", false,
     {{"?MAINSTARTNO", "Pc-01"}, {"?MAINENDSUB", "Sb01"}, {"?VARFOREX", "Usd"}}},
    {Program::Quenlow, "quenlow", caschedule::Main, "Print Capital Allowance Schedule", false,
     {{"?MAINSTARTTAXCAT", "Tx1"}, {"?MAINENDIND", "Ix-01"}}},
    {Program::Brisdane, "brisdane", assetregister::Main, "Print Asset Register Report", false,
     {{"?MAINSTARTCAT", "Desk"}, {"?MAINENDCOS", "Cc01"}}},
    {Program::Corvelle, "corvelle", depnschedule::Main, "Print Depreciatin Schedule", false,
     {{"?MAINSTARTLOC", "Lo01"}, {"?VARFOREX", "Usd"}}},
    {Program::Dunmarra, "dunmarra", deferredtax::Main, "Print Deferred Taxation Schedule", false,
     {{"?MAINENDTYPE", "Tp1"}}},
    {Program::Elsquith, "elsquith", projection::Main, "Print Depreciation Projection Report", false,
     {{"?MAINSTARTBRA", "Br01"}}},
    {Program::Gastrel, "gastrel", insurance::Main, "Print Insurance Report", false, {{"?MAINSTARTIND", "Ix-01"}}},
    {Program::Hollicott, "hollicott", softlist::Main, "Print Software Listing Report", false,
     {{"?MAINSTARTVENDORNO", "Ve001"}}},
    {Program::Ivremont, "ivremont", acquired::Main, "Print Acquired Assets Report", false,
     {{"?MAINSTARTACQ", "Pu"}}},
    {Program::Jorvale, "jorvale", [] { ca::selectionWindow(Program::Jorvale); },
     "Print FA Schedule (Capital Allowance) By Branch", false, {{"?MAINSTARTBRA:2", "Br01"}}},
    {Program::Kestrin, "kestrin", [] { ca::selectionWindow(Program::Kestrin); },
     "Print Fixed Asset Schedule (Capital Allowance)", false, {{"?MAINSTARTTYPE", "Tp1"}, {"?MAINENDCAT", "Tx1"}}},
    {Program::Lumbrel, "lumbrel", lumbrel::Main, "Print Fixed Asset Schedule By Branch", false,
     {{"?MAINSTARTBRA", "Br01"}}},
    {Program::Moltrake, "moltrake", moltrake::Main, "Print Fixed Asset Schedule", false, {{"?MAINENDTYPE", "Tp1"}}},
    {Program::Fenwold, "fenwold", fenwold("PrintAssetValue"), "Print Add Value Report", false, {{"?START6", "Br01"}}},
    {Program::Fenwold, "fenwold", fenwold("PrintEquipmentAssignment"), "Print Equipment Assignment Report", false,
     {{"?MAINSTARTVENDOR", "Cu01"}}},
    {Program::Fenwold, "fenwold", fenwold("PrintMaintRepairs"), "Print Maintenance & Repairs Report", false,
     {{"?MAINENDREPAIRTYPE", "Rt1", "?CALLLOOKUP:3", "Browse Repair Type"}}},
    {Program::Fenwold, "fenwold", fenwold("PrintVendor"), "Print Vendor Report", false,
     {{"?MAINSTARTVENDORNO", "Ve001"}, {"?END5", "Acme", "?CALLLOOKUP:3", "Browse Vendor"}}},
    {Program::Fenwold, "fenwold",
     [] {
         WindowRequest() = Request::Change;
         printmenu::UpdCompanyPrint();
     },
     "Update Print Menu Wallpaper", true, {{"?COM:WALLPRINT", "Bl1"}}},
};

// One case: an entry of one of the windows.
struct Entry {
    const CodeWindow* window;
    const char* id;
    const char* code;
    const char* pickButton;
    const char* pickTitle;
};

void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.window->programName << " '" << e.window->title << "' " << e.id;
}

std::vector<Entry> entries() {
    std::vector<Entry> all;
    for (const CodeWindow& w : kWindows)
        for (const Typed& t : w.entries) all.push_back({&w, t.id, t.code, t.pickButton, t.pickTitle});
    return all;
}

// Where an entry stands in its window's design: the sheet and the number of
// the tab that holds it, when one does.
std::optional<std::pair<std::string, int>> tabOf(const WindowDef& d, const std::string& id) {
    auto find = [&](const std::string& x) -> const Control* {
        for (const Control& c : d.controls)
            if (c.id == x) return &c;
        return nullptr;
    };
    for (const Control* c = find(id); c && !c->parent.empty(); c = find(c->parent)) {
        const Control* p = find(c->parent);
        if (!p || p->kind != ControlKind::Tab) continue;
        int n = 0;
        for (const Control& t : d.controls)
            if (t.kind == ControlKind::Tab && t.parent == p->parent) {
                ++n;
                if (&t == p) return std::make_pair(p->parent, n);
            }
    }
    return std::nullopt;
}

class CodeCaseTest : public frame::test::FrameTest, public ::testing::WithParamInterface<Entry> {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        add("Pwlevel", {{"PWL:LevelCode", "Ab1"}, {"PWL:DESCRIPTION", "Accounts"}});
        add("Type", {{"TYP:Code", "Tp1"}, {"TYP:Description", "Computers"}});
        add("Category", {{"CAT:Code", "Desk"}, {"CAT:Description", "Desktop computers"}, {"CAT:Type", "Tp1"},
                         {"CAT:DepnMtd", "S"}, {"CAT:DepRate", "25.00"}});
        add("Branch", {{"BRA:Code", "Br01"}, {"BRA:Desc", "Northern"}});
        for (const char* code : {"Lo01", "Lo02"}) add("Location", {{"LOC:Code", code}, {"LOC:Desctription", "Floor"}});
        add("CostCtr", {{"COS:Code", "Cc01"}, {"COS:Description", "Head office"}});
        add("Vendor", {{"VEN:VendNo", "Ve001"}, {"VEN:Name", "Acme Supplies"}, {"VEN:ABBREV", "Acme"}});
        add("AcqMtd", {{"ACQ:CODE", "Pu"}, {"ACQ:DESC", "Purchase"}});
        add("TaxCat", {{"TAX:Code", "Tx1"}, {"TAX:Desc", "Plant"}, {"TAX:CAMTD", "S1"}, {"TAX:InitRate", "20"},
                       {"TAX:AARate", "10"}});
        add("Chart", {{"CHA:AcctCode", "Gl-Cost"}, {"CHA:Description", "Cost"}, {"CHA:Type", "A"}});
        add("DispType", {{"DPT:CODE", "Sd"}, {"DPT:Desc", "Sold"}});
        add("Forex", {{"FRX:CODE", "Usd"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", "1.5"}});
        add("ColorSch", {{"COL:Code", "Bl1"}, {"COL:DESC", "Blue"}});
        add("Custody", {{"CUS:CUSTODIANID", "Cu01"}, {"CUS:NAME", "A. Clerk"}});
        add("Asset", {{"ASS:AssetNo", "Pc-01"}, {"ASS:Description", "Desktop"}, {"ASS:Type", "Tp1"},
                      {"ASS:Category", "Desk"}, {"ASS:Location", "Lo02"}, {"ASS:IndexCode", "Ix-01"},
                      {"ASS:SubObject", "Sb01"}, {"ASS:Quantity", "1"}, {"ASS:PurPrice", "900.00"},
                      {"ASS:Status", "O"}});
        add("Repairs", {{"REP:AssetNo", "Pc-01"}, {"REP:Type", "Rt1"}, {"REP:VendNo", "Ve001"}});
        add("Software", {{"SOF:RecNo", "1"}, {"SOF:Title", "Office"}, {"SOF:CATEGORY", "Desk"},
                         {"SOF:AssetNo", "Pc-01"}, {"SOF:VendorNo", "Ve001"}});
    }
};

// The entry holds the table's code and shows it, whatever case it was typed in.
TEST_P(CodeCaseTest, ACodeTypedInAnotherCaseTakesTheTablesSpelling) {
    const Entry& e = GetParam();
    const CodeWindow& win = *e.window;
    // The tab the entry stands on, from the window's design.
    std::optional<std::pair<std::string, int>> tab;
    {
        HeadlessBackend quiet{Script{}};
        common::runReportProgram(quiet, win.program, win.programName, [&] {
            DesignsOnly only;
            win.open();
            for (const WindowDef& d : only.designs())
                if (d.title == win.title) tab = tabOf(d, e.id);
        });
    }
    Script s;
    s.window(win.title);
    if (tab) s.choose(tab->first, tab->second);
    if (e.pickButton) s.press(e.pickButton).window(e.pickTitle).press("?SELECT:2").closed();
    s.type(e.id, turned(e.code)).check([&](Window& w) {
        EXPECT_EQ(trimmed(w.text(e.id)), e.code) << "shown";
        ASSERT_TRUE(w.control(e.id).use);
        EXPECT_EQ(trimmed(w.control(e.id).use.text()), e.code) << "held";
    });
    s.close();
    if (win.form) s.message("Save Record", "Do you want to save the changes to this record?", Button::No);
    s.closed();
    HeadlessBackend be(s);
    EXPECT_EQ(common::runReportProgram(be, win.program, win.programName, win.open), 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, CodeCaseTest, ::testing::ValuesIn(entries()));

// Two assets of the category "Desk", the second changed on the asset form
// with its category typed "dESK", then the month closed: the month-end
// depreciation report by category prints one group for both, with one
// sub-total.
class CodeCaseReportTest : public common::test::ReportTest {};

TEST_F(CodeCaseReportTest, ACategoryTypedInAnotherCaseDoesNotSplitItsGroup) {
    using namespace qm::dict::fields;
    add("Category", {{"CAT:Code", "Desk"}, {"CAT:Description", "Desktop computers"}, {"CAT:DepnMtd", "S"},
                     {"CAT:DepRate", "10.00"}});
    qm::test::addRecords("Asset",
                         std::vector<qm::test::AssetSpec>{
                             {.no = "A1", .depRate = "10", .depStart = qm::test::ymd(2020, 1, 1), .purPrice = "12000",
                              .depMth = "100", .depPrior = "5000", .compute = 0},
                             {.no = "A2", .depRate = "10", .depStart = qm::test::ymd(2020, 1, 1), .purPrice = "12000",
                              .depMth = "100", .depPrior = "5000", .compute = 0}},
                         [](db::Record& r, const qm::test::AssetSpec& a) {
                             qm::test::fillAsset(r, a);
                             r[ASS::Category] = "Desk";
                             r[ASS::ABBREV] = "Desk";
                             r[ASS::AcqMtd] = "P";
                             r[ASS::PurDate] = qm::test::ymd(2020, 1, 1);
                             r[ASS::Quantity] = 1;
                         });
    {
        common::test::Adder periods("Period");
        for (int m = 1; m <= 12; ++m)
            periods.add({{"PER:MONTH", std::to_string(qm::test::monthEnd(2024, m))},
                         {"PER:PERIOD", std::to_string(m)},
                         {"PER:STATUS", "O"}});
    }
    Script s;
    s.window("Browse Asset Records")
        .choose("?BROWSE:1", 2)
        .press("?CHANGE:3")
        .window("Update Asset")
        .type("?ASS:Category", "dESK")
        .press("?OK")
        .closed()
        .press("?CLOSE")
        .closed();
    HeadlessBackend be(s);
    ASSERT_EQ(common::runReportProgram(be, Program::Tarnwick, "tarnwick",
                                       [] {
                                           frame::registerProcedures();
                                           reg::BrowseAssets();
                                       }),
              0);
    dep::MonthEndRun run;
    ASSERT_TRUE(run.start(qm::test::monthEnd(2024, 1), qm::test::monthEnd(2023, 12)));
    ASSERT_TRUE(run.finish());

    dep::depGlobals().MainMonthEndDate = qm::test::monthEnd(2024, 1);
    useServices();
    ASSERT_EQ(common::reportCatalog().run("DetDepreciationByCategoryRpt"), report::Response::Completed);
    std::vector<std::string> groups;
    for (const std::string& l : allLines())
        if (l.rfind("Desk ", 0) == 0 || l.rfind("dESK ", 0) == 0 || l.rfind("Sub-Total", 0) == 0) groups.push_back(l);
    EXPECT_EQ(groups, (std::vector<std::string>{"Desk Desktop computers", "Sub-Total 24,000.00 200.00"}));
    EXPECT_TRUE(shown.empty());
}

}  // namespace
