// The report programs' range entries and their look-ups as a clerk meets
// them, on a virtual display and (as _wm) under a window manager, the keys
// and clicks going through the X server.
//
// A code typed into a range whose key has further parts (an index code or
// sub object with the asset number, a vendor's abbreviation with its
// number, a repair type with its vendor and date): the programs that take
// it only with the whole key open the look-up on a fresh start, even for a
// code that exists, and take the same code typed in TO once the look-up
// has picked a record; the others take it at once. Either way the entry
// then holds the code as the table spells it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qm/assetregister/register.h"
#include "qm/caschedule/schedule.h"
#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/common/test/reportfixture.h"
#include "qm/depnschedule/schedule.h"
#include "qm/insurance/insurance.h"
#include "qm/listing/listing.h"
#include "qm/printmenu/menu.h"
#include "qm/test/assetbuilder.h"
#include "qm/test/qtdriver.h"
#include "qm/test/xinput.h"
#include "qm/ui/runtime.h"

namespace {

using namespace qm;
using dict::Program;
using qm::common::test::openWindow;
using qm::test::At;
using qm::test::Key;
using qm::test::Step;
using namespace std::chrono_literals;

// What a program runs: its selection window, or one of fenwold's.
using Opening = std::function<void()>;
Opening fenwold(const char* name) {
    return [name] {
        printmenu::registerAll();
        printmenu::findWindow(name)();
    };
}

class LookupsQt : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        add("Branch", {{"BRA:Code", "B1"}, {"BRA:Desc", "North"}});
        add("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", "1"}, {"FRX:HOME", "Y"}});
        add("Vendor", {{"VEN:VendNo", "Ve001"}, {"VEN:Name", "Acme Supplies"}, {"VEN:ABBREV", "Acme"}});
        add("Custody", {{"CUS:CUSTODIANID", "Cu01"}, {"CUS:NAME", "A. Clerk"}});
        add("Asset", {{"ASS:AssetNo", "A001"}, {"ASS:Description", "Desk"}, {"ASS:Branch", "B1"},
                      {"ASS:IndexCode", "Ix300"}, {"ASS:SubObject", "Sb01"}, {"ASS:Status", "O"}});
        add("Repairs", {{"REP:AssetNo", "A001"}, {"REP:Type", "Service"}, {"REP:VendNo", "Ve001"},
                        {"REP:Date", std::to_string(qm::test::ymd(2026, 3, 1))}});
    }
};

// The window's sheet shows the tab of that caption, clicked where the tab
// bar shows it (scrolled into sight first on a bar too narrow for all).
void chooseTab(qm::test::XInput& x, QWidget* sheet, const std::string& caption) {
    auto* tabs = qobject_cast<QTabWidget*>(sheet);
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i).toStdString() != caption) continue;
        if (!bar->rect().contains(bar->tabRect(i))) return tabs->setCurrentIndex(i);
        return x.clickAt(bar, bar->tabRect(i).center());
    }
    FAIL() << "no tab " << caption;
}

// Leaves the window by its Exit button, or by its close box where it has
// none ("").
bool readyToLeave(const common::test::Screen& screen, const char* title, const char* exit) {
    return screen.ready(title, *exit ? exit : "?SHEET1") != nullptr;
}
void leave(qm::test::XInput& x, const common::test::Screen& screen, const char* title, const char* exit) {
    if (*exit) x.click(screen.ready(title, exit), At::Middle);
    else screen.ready(title, "?SHEET1")->window()->close();
}

struct TypedCase {
    const char* name;
    Program program;
    const char* programName;
    Opening open;
    const char* title;
    const char* tab;
    const char *from, *to;
    const char* typed;     // the code in another letter case than the table's
    const char* stored;    // the table's spelling
    const char* lookup;    // the look-up's title
    bool wholeKey;         // found only with the whole key
    const char* exit;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedCodeQt : public LookupsQt, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedCodeQt, ACodeCountsAsFoundAsTheProgramsKeyRuleSays) {
    const TypedCase& c = GetParam();
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), c.program, c.programName);
    qm::test::XInput x(&qt.be);
    auto entry = [&](const char* id) { return qobject_cast<QLineEdit*>(qt.screen.ready(c.title, id)); };
    auto shows = [&](const char* id, const char* text) { return qt.screen.entryText(c.title, id) == text; };
    auto lookUpOpen = [&] { return openWindow(c.lookup) != nullptr; };
    auto typeInto = [&](const char* id) {
        x.click(entry(id), At::Middle);
        x.type(c.typed, 25ms);
        x.key(Key::Tab);
    };
    std::vector<Step> steps = {
        {"the window", [&] { return x.settled() && qt.screen.ready(c.title, "?SHEET1"); },
         [&] { chooseTab(x, qt.screen.ready(c.title, "?SHEET1"), c.tab); }},
        {"the tab", [&] { return x.settled() && entry(c.from); }, [&] { typeInto(c.from); }},
    };
    if (c.wholeKey) {
        steps.push_back({"the code typed in FROM on a fresh start",
                         [&] { return x.settled() && (qt.screen.ready(c.lookup, "?SELECT:2") || shows(c.from, c.stored)); },
                         [&] {
                             ASSERT_TRUE(lookUpOpen()) << "the code taken with what the record buffer holds unread";
                             x.click(qt.screen.ready(c.lookup, "?SELECT:2"), At::Middle);
                         }});
        steps.push_back({"the look-up's pick",
                         [&] { return x.settled() && !lookUpOpen() && shows(c.from, c.stored) && entry(c.to); },
                         [&] { typeInto(c.to); }});
        steps.push_back({"the same code typed in TO",
                         [&] { return x.settled() && (lookUpOpen() || shows(c.to, c.stored)); },
                         [&] {
                             EXPECT_FALSE(lookUpOpen()) << "the whole key formed with the picked record not found";
                             EXPECT_EQ(qt.screen.entryText(c.title, c.to), c.stored);
                             if (lookUpOpen()) x.click(qt.screen.ready(c.lookup, "?CLOSE"), At::Middle);
                         }});
    } else {
        steps.push_back({"the code typed in FROM", [&] { return x.settled() && (lookUpOpen() || shows(c.from, c.stored)); },
                         [&] {
                             EXPECT_FALSE(lookUpOpen()) << "the first asset carrying the code not taken";
                             EXPECT_EQ(qt.screen.entryText(c.title, c.from), c.stored);
                             if (lookUpOpen()) x.click(qt.screen.ready(c.lookup, "?CLOSE"), At::Middle);
                         }});
    }
    steps.push_back({"Exit", [&] { return x.settled() && !lookUpOpen() && readyToLeave(qt.screen, c.title, c.exit); },
                     [&] { leave(x, qt.screen, c.title, c.exit); }});
    qm::test::Driver driver(qt.be, steps, x.onItsWay());
    EXPECT_EQ(common::runReportProgram(qt.be, c.program, c.programName, c.open), 0);
    EXPECT_EQ(driver.stuck(), "");
    EXPECT_EQ(driver.done(), steps.size());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, TypedCodeQt,
    ::testing::Values(
        TypedCase{"brisdane_index", Program::Brisdane, "brisdane", assetregister::Main, "Print Asset Register Report",
                  "Index Code", "?MAINSTARTIND", "?MAINENDIND", "iX300", "Ix300", "Browse Index Code", true, "?EXIT"},
        TypedCase{"corvelle_sub", Program::Corvelle, "corvelle", depnschedule::Main, "Print Depreciatin Schedule",
                  "Sub Object", "?MAINSTARTSUB", "?MAINENDSUB", "sB01", "Sb01", "Browse Sub Object", true, "?EXIT"},
        TypedCase{"fenwold_vendorname", Program::Fenwold, "fenwold", fenwold("PrintVendor"), "Print Vendor Report",
                  "Vendor Name", "?START5", "?END5", "aCME", "Acme", "Browse Vendor", true, "?CANCELBUTTON"},
        TypedCase{"fenwold_repairtype", Program::Fenwold, "fenwold", fenwold("PrintMaintRepairs"),
                  "Print Maintenance & Repairs Report", "Repair Type", "?MAINSTARTREPAIRTYPE", "?MAINENDREPAIRTYPE",
                  "sERVICE", "Service", "Browse Repair Type", true, "?CANCELBUTTON"},
        // The first asset that carries the code will do.
        TypedCase{"pelmora_index", Program::Pelmora, "pelmora", listing::Main, "Print Asset Listing Report",
                  "Index Code", "?MAINSTARTIND", "?MAINENDIND", "iX300", "Ix300", "Browse Index Code", false, "?EXIT"},
        TypedCase{"quenlow_sub", Program::Quenlow, "quenlow", caschedule::Main, "Print Capital Allowance Schedule",
                  "Sub Object", "?MAINSTARTSUB", "?MAINENDSUB", "sB01", "Sb01", "Browse Sub Object", false, "?EXIT"},
        TypedCase{"gastrel_index", Program::Gastrel, "gastrel", insurance::Main, "Print Insurance Report",
                  "Index Code", "?MAINSTARTIND", "?MAINENDIND", "iX300", "Ix300", "Browse Index Code", false, ""}),
    [](const ::testing::TestParamInfo<TypedCase>& i) { return std::string(i.param.name); });

}  // namespace
