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
//
// A double click on a column's right edge in a look-up fits the column to
// its texts in the programs whose look-ups size their columns, and leaves
// it as designed in the others.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qm/acquired/acquired.h"
#include "qm/assetregister/register.h"
#include "qm/caschedule/schedule.h"
#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/common/test/reportfixture.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/depnschedule/schedule.h"
#include "qm/insurance/insurance.h"
#include "qm/listing/listing.h"
#include "qm/printmenu/menu.h"
#include "qm/test/assetbuilder.h"
#include "qm/test/drawn.h"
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

// A program's window, left by its Exit button (or by its close box: "").
struct ProgramWindow {
    Program program;
    const char* programName;
    Opening open;
    const char* title;
    const char* exit;
};
const ProgramWindow kRegister{Program::Brisdane, "brisdane", assetregister::Main, "Print Asset Register Report", "?EXIT"};
const ProgramWindow kSchedule{Program::Corvelle, "corvelle", depnschedule::Main, "Print Depreciatin Schedule", "?EXIT"};
const ProgramWindow kListing{Program::Pelmora, "pelmora", listing::Main, "Print Asset Listing Report", "?EXIT"};
const ProgramWindow kAllowance{Program::Quenlow, "quenlow", caschedule::Main, "Print Capital Allowance Schedule",
                               "?EXIT"};
const ProgramWindow kInsurance{Program::Gastrel, "gastrel", insurance::Main, "Print Insurance Report", ""};
const ProgramWindow kDeferred{Program::Dunmarra, "dunmarra", deferredtax::Main, "Print Deferred Taxation Schedule",
                              "?EXIT"};
const ProgramWindow kAcquired{Program::Ivremont, "ivremont", acquired::Main, "Print Acquired Assets Report", "?EXIT"};
ProgramWindow fenwoldWindow(const char* procedure, const char* title) {
    return {Program::Fenwold, "fenwold", fenwold(procedure), title, "?CANCELBUTTON"};
}
const ProgramWindow kVendors = fenwoldWindow("PrintVendor", "Print Vendor Report");
const ProgramWindow kRepairs = fenwoldWindow("PrintMaintRepairs", "Print Maintenance & Repairs Report");
const ProgramWindow kAddValue = fenwoldWindow("PrintAssetValue", "Print Add Value Report");
const ProgramWindow kAssignment = fenwoldWindow("PrintEquipmentAssignment", "Print Equipment Assignment Report");

// Runs the program through `steps`, the last of which leaves its window.
void runThrough(common::test::QtReportRun& qt, qm::test::XInput& x, std::vector<Step> steps,
                const ProgramWindow& w) {
    qm::test::sayWhatTheScreenShowsWhenStuck(qt.be, steps, [&x] { return x.waitingFor(); });
    qm::test::Driver driver(qt.be, steps, x.onItsWay());
    EXPECT_EQ(common::runReportProgram(qt.be, w.program, w.programName, w.open), 0);
    EXPECT_EQ(driver.stuck(), "");
    EXPECT_EQ(driver.done(), steps.size());
}

struct TypedCase {
    const char* name;
    ProgramWindow w;
    const char* tab;
    const char *from, *to;
    const char* typed;     // the code in another letter case than the table's
    const char* stored;    // the table's spelling
    const char* lookup;    // the look-up's title
    bool wholeKey;         // found only with the whole key
};

// The cases, named in a failure by their names.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
template <class Case>
class ProgramQt : public LookupsQt, public ::testing::WithParamInterface<Case> {};

using TypedCodeQt = ProgramQt<TypedCase>;

TEST_P(TypedCodeQt, ACodeCountsAsFoundAsTheProgramsKeyRuleSays) {
    const TypedCase& c = GetParam();
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), c.w.program, c.w.programName);
    qm::test::XInput x(&qt.be);
    auto entry = [&](const char* id) { return qobject_cast<QLineEdit*>(qt.screen.ready(c.w.title, id)); };
    auto shows = [&](const char* id, const char* text) { return qt.screen.entryText(c.w.title, id) == text; };
    auto lookUpOpen = [&] { return openWindow(c.lookup) != nullptr; };
    auto typeInto = [&](const char* id) {
        x.click(entry(id), At::Middle);
        x.type(c.typed, 25ms);
        x.key(Key::Tab);
    };
    std::vector<Step> steps = {
        {"the window", [&] { return x.settled() && qt.screen.ready(c.w.title, "?SHEET1"); },
         [&] { chooseTab(x, qt.screen.ready(c.w.title, "?SHEET1"), c.tab); }},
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
                             EXPECT_EQ(qt.screen.entryText(c.w.title, c.to), c.stored);
                             if (lookUpOpen()) x.click(qt.screen.ready(c.lookup, "?CLOSE"), At::Middle);
                         }});
    } else {
        steps.push_back({"the code typed in FROM", [&] { return x.settled() && (lookUpOpen() || shows(c.from, c.stored)); },
                         [&] {
                             EXPECT_FALSE(lookUpOpen()) << "the first asset carrying the code not taken";
                             EXPECT_EQ(qt.screen.entryText(c.w.title, c.from), c.stored);
                             if (lookUpOpen()) x.click(qt.screen.ready(c.lookup, "?CLOSE"), At::Middle);
                         }});
    }
    steps.push_back({"Exit", [&] { return x.settled() && !lookUpOpen() && readyToLeave(qt.screen, c.w.title, c.w.exit); },
                     [&] { leave(x, qt.screen, c.w.title, c.w.exit); }});
    runThrough(qt, x, steps, c.w);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, TypedCodeQt,
    ::testing::Values(
        TypedCase{"brisdane_index", kRegister, "Index Code", "?MAINSTARTIND", "?MAINENDIND", "iX300", "Ix300",
                  "Browse Index Code", true},
        TypedCase{"corvelle_sub", kSchedule, "Sub Object", "?MAINSTARTSUB", "?MAINENDSUB", "sB01", "Sb01",
                  "Browse Sub Object", true},
        TypedCase{"fenwold_vendorname", kVendors, "Vendor Name", "?START5", "?END5", "aCME", "Acme", "Browse Vendor",
                  true},
        TypedCase{"fenwold_repairtype", kRepairs, "Repair Type", "?MAINSTARTREPAIRTYPE", "?MAINENDREPAIRTYPE",
                  "sERVICE", "Service", "Browse Repair Type", true},
        // The first asset that carries the code will do.
        TypedCase{"pelmora_index", kListing, "Index Code", "?MAINSTARTIND", "?MAINENDIND", "iX300", "Ix300",
                  "Browse Index Code", false},
        TypedCase{"quenlow_sub", kAllowance, "Sub Object", "?MAINSTARTSUB", "?MAINENDSUB", "sB01", "Sb01",
                  "Browse Sub Object", false},
        TypedCase{"gastrel_index", kInsurance, "Index Code", "?MAINSTARTIND", "?MAINENDIND", "iX300", "Ix300",
                  "Browse Index Code", false}),
    [](const ::testing::TestParamInfo<TypedCase>& i) { return std::string(i.param.name); });

// F1 in a range entry holding a code no record carries shows help and
// leaves the entry as it stands: no look-up opens, and the code is looked up
// only when the entry is left. The look-up's right-click menu is a popup
// menu whose letters choose.
struct HelpCase {
    const char* name;
    ProgramWindow w;
    const char* tab;
    const char* from;
    const char* lookup;
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }
using HelpKeyQt = ProgramQt<HelpCase>;

QMessageBox* helpBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->windowTitle() == "Help") return b;
    return nullptr;
}

TEST_P(HelpKeyQt, F1ShowsHelpWhateverTheRangeEntryHolds) {
    const HelpCase& c = GetParam();
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), c.w.program, c.w.programName);
    qm::test::XInput x(&qt.be);
    auto entry = [&] { return qobject_cast<QLineEdit*>(qt.screen.ready(c.w.title, c.from)); };
    auto lookUpOpen = [&] { return openWindow(c.lookup) != nullptr; };
    std::vector<Step> steps = {
        {"the window", [&] { return x.settled() && qt.screen.ready(c.w.title, "?SHEET1"); },
         [&] { chooseTab(x, qt.screen.ready(c.w.title, "?SHEET1"), c.tab); }},
        {"the tab", [&] { return x.settled() && entry(); },
         [&] {
             // What an earlier run of the window left in the range goes first.
             x.click(entry(), At::Right);
             for (int i = 0; i < entry()->text().size(); ++i) x.key(Key::BackSpace);
             x.type("Zz999", 25ms);
             x.key(Key::F1);
         }},
        {"F1", [&] { return x.settled() && (helpBox() || lookUpOpen()); },
         [&] {
             EXPECT_FALSE(lookUpOpen()) << "F1 opened the look-up";
             ASSERT_NE(helpBox(), nullptr);
             x.click(helpBox()->button(QMessageBox::Ok), At::Middle);
         }},
        {"the help answered", [&] { return x.settled() && !helpBox() && !lookUpOpen(); },
         [&] {
             EXPECT_EQ(qt.screen.entryText(c.w.title, c.from), "Zz999");
             // Back in the entry, at the end of its text, and on by Tab.
             x.click(entry(), At::Right);
             x.key(Key::Tab);
         }},
        // The look-up's list's right-click menu is a popup menu at the
        // pointer, whose underlined letters choose.
        {"the entry left", [&] { return x.settled() && qt.screen.ready(c.lookup, "?BROWSE:1"); },
         [&] { x.click(qt.screen.ready(c.lookup, "?BROWSE:1"), At::Middle, qm::test::Button::Right); }},
        {"the list's menu", [&] { return x.settled() && qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
         [&] {
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_FALSE(menu->actions().isEmpty());
             EXPECT_EQ(menu->actions().front()->text().toStdString(), "&Select");
             x.type("s");
         }},
        {"chosen by its letter", [&] { return x.settled() && !lookUpOpen() && !QApplication::activePopupWidget(); },
         [&] { EXPECT_EQ(qt.screen.entryText(c.w.title, c.from), "Ix300"); }},
        {"Exit", [&] { return x.settled() && !lookUpOpen() && readyToLeave(qt.screen, c.w.title, c.w.exit); },
         [&] { leave(x, qt.screen, c.w.title, c.w.exit); }},
    };
    runThrough(qt, x, steps, c.w);
}

INSTANTIATE_TEST_SUITE_P(Programs, HelpKeyQt,
                         ::testing::Values(HelpCase{"pelmora_index", kListing, "Index Code", "?MAINSTARTIND",
                                                    "Browse Index Code"},
                                           HelpCase{"brisdane_index", kRegister, "Index Code", "?MAINSTARTIND",
                                                    "Browse Index Code"}),
                         [](const ::testing::TestParamInfo<HelpCase>& i) { return std::string(i.param.name); });

struct SizedCase {
    const char* name;
    ProgramWindow w;
    const char* tab;     // "" the first
    const char* button;  // the look-up's button
    const char* lookup;
    int column;          // from 0, not the last (which stretches to the list's edge)
    bool sized;
};

void PrintTo(const SizedCase& c, std::ostream* os) { *os << c.name; }
using ColumnSizingQt = ProgramQt<SizedCase>;

TEST_P(ColumnSizingQt, ADoubleClickOnAColumnsEdgeFitsItWhereTheProgramsLookUpsSize) {
    const SizedCase& c = GetParam();
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), c.w.program, c.w.programName);
    qm::test::XInput x(&qt.be);
    auto list = [&]() -> QTreeView* {
        ui::Window* w = openWindow(c.lookup);
        return w ? qobject_cast<QTreeView*>(qt.be.widget(*w, "?BROWSE:1")) : nullptr;
    };
    int designed = 0;
    int edgeDoubleClicked = -1;  // the column whose right-hand edge the header saw double-clicked
    std::vector<Step> steps = {
        {"the window", [&] { return x.settled() && readyToLeave(qt.screen, c.w.title, c.w.exit); },
         [&] {
             if (*c.tab) chooseTab(x, qt.screen.ready(c.w.title, "?SHEET1"), c.tab);
         }},
        {"the look-up's button", [&] { return x.settled() && qt.screen.ready(c.w.title, c.button); },
         [&] { x.click(qt.screen.ready(c.w.title, c.button), At::Middle); }},
        {"the look-up",
         [&] { return x.settled() && qt.screen.ready(c.lookup, "?CLOSE") && list() && list()->model()->rowCount() > 0; },
         [&] {
             designed = qm::test::Drawn(qt.be, *openWindow(c.lookup)).columnWidths("?BROWSE:1").at(std::size_t(c.column));
             QHeaderView* h = list()->header();
             QObject::connect(h, &QHeaderView::sectionHandleDoubleClicked, h,
                              [&edgeDoubleClicked](int column) { edgeDoubleClicked = column; });
             const QPoint edge(h->sectionViewportPosition(c.column) + h->sectionSize(c.column) - 1, h->height() / 2);
             x.clickAt(h->viewport(), edge);
             x.clickAt(h->viewport(), edge);
         }},
        {"the double click taken", [&] { return x.settled(); },
         [&] {
             ASSERT_NE(openWindow(c.lookup), nullptr) << "the double click closed the look-up";
             EXPECT_EQ(edgeDoubleClicked, c.column) << "no double click on the column's edge";
             qm::test::Drawn d(qt.be, *openWindow(c.lookup));
             const int width = d.columnWidths("?BROWSE:1").at(std::size_t(c.column));
             if (c.sized) {
                 EXPECT_LT(width, designed) << "the column not fitted to its texts";
                 EXPECT_TRUE(d.cellText("?BROWSE:1", 0, c.column).whole()) << "the fitted column cuts its text";
                 EXPECT_TRUE(d.headingText("?BROWSE:1", c.column).found());
             } else {
                 EXPECT_EQ(width, designed) << "a look-up of a program that sizes none fitted its column";
             }
             x.click(qt.screen.ready(c.lookup, "?CLOSE"), At::Middle);
         }},
        {"Exit", [&] { return x.settled() && !openWindow(c.lookup) && readyToLeave(qt.screen, c.w.title, c.w.exit); },
         [&] { leave(x, qt.screen, c.w.title, c.w.exit); }},
    };
    runThrough(qt, x, steps, c.w);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ColumnSizingQt,
    ::testing::Values(
        SizedCase{"gastrel_assetno", kInsurance, "", "?LOOKUPSTART:1", "Browse Records", 0, true},
        SizedCase{"gastrel_index", kInsurance, "Index Code", "?LOOKUPSTART:7", "Browse Index Code", 1, true},
        SizedCase{"gastrel_sub", kInsurance, "Sub Object", "?LOOKUPEND:8", "Browse Sub Object", 1, true},
        SizedCase{"gastrel_currency", kInsurance, "", "?LOOKUPFOREX", "Browse Foreign Currencies", 1, true},
        SizedCase{"dunmarra_assetno", kDeferred, "", "?LOOKUPEND:1", "Browse Records", 0, true},
        SizedCase{"dunmarra_currency", kDeferred, "", "?LOOKUPFOREX", "Browse Foreign Currencies", 1, true},
        SizedCase{"ivremont_assetno", kAcquired, "", "?LOOKUPSTART:1", "Browse Records", 0, true},
        SizedCase{"fenwold_assetno", kRepairs, "", "?CALLLOOKUP", "Browse Records", 0, true},
        SizedCase{"fenwold_vendor", kVendors, "Vendor Name", "?CALLLOOKUP:3", "Browse Vendor", 1, true},
        SizedCase{"fenwold_repairtype", kRepairs, "Repair Type", "?CALLLOOKUP:4", "Browse Repair Type", 0, true},
        SizedCase{"fenwold_branch", kAddValue, " Branch", "?CALLLOOKUP:3", "Browse Branch", 0, true},
        SizedCase{"fenwold_custodian", kAssignment, "Custodian ID", "?CALLLOOKUP:3", "Browse Custodian", 1, true},
        // The asset listing program's look-ups keep the widths they are designed with.
        SizedCase{"pelmora_assetno", kListing, "", "?LOOKUPSTART:1", "Browse Records", 0, false},
        SizedCase{"pelmora_currency", kListing, "", "?LOOKUPFOREX", "Browse Foreign Currencies", 1, false}),
    [](const ::testing::TestParamInfo<SizedCase>& i) { return std::string(i.param.name); });

}  // namespace
