// Every window of the system's sixteen programs whose design leaves its size
// to us shows its whole title, and is no wider than that needs; every window
// shows its prompts and boxes whole. Each program's windows are taken as its
// procedures declare them (ui::DesignsOnly: run so, they keep their designs
// and open nothing), then shown one at a time: the title bar of a window of
// its own is read from the X server as the window manager draws it, against
// the same title drawn with room to spare; the bar the toolkit draws on a
// window in the main program's frame is measured in the bar's font against
// the room its style gives the title; a control's text is read from the X
// server against the control painted with room to spare.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qm/acquired/acquired.h"
#include "qm/assetregister/register.h"
#include "qm/ca/schedules.h"
#include "qm/caschedule/schedule.h"
#include "qm/common/lookups.h"
#include "qm/common/reportfamily.h"
#include "qm/common/program.h"
#include "qm/backup/backup.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/depnschedule/schedule.h"
#include "qm/dialogs/calendar.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/outputchooser.h"
#include "framefixture.h"
#include "qm/frame/app.h"
#include "qm/frame/procedures.h"
#include "qm/insurance/insurance.h"
#include "qm/listing/listing.h"
#include "qm/lumbrel/lumbrel.h"
#include "qm/moltrake/moltrake.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/movements.h"
#include "qm/printmenu/wallpaper.h"
#include "qm/projection/projection.h"
#include "qm/report/rules.h"
#include "qm/softlist/softlist.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/headless.h"
#include "qm/ui/qt.h"
#include "qm/ui/windowmanager.h"

using namespace qm;
using namespace qm::ui;
using namespace qm::test;
using dict::Program;

namespace {

// A program and the procedures that open its windows.
struct Declaring {
    Program program;
    const char* name;
    std::function<void()> procedures;
};

// The print menu's windows: those its menu opens (its code listings open
// none) and the two the wallpaper window opens.
void printMenuWindows() {
    printmenu::registerAll();
    for (const char* name : {"PrintEquipmentAssignment", "PrintMaintRepairs", "PrintMaintContract", "PrintVendor",
                             "PrnExpiredAssets", "ViewPrintWallpaper"})
        printmenu::findWindow(name)();
    for (const printmenu::MovementWindow& w : printmenu::movementWindows()) printmenu::findWindow(w.procedure)();
    printmenu::UpdCompanyPrint();
    printmenu::ViewColorScheme();
}

// The range lookups, shared by the report programs.
void lookups() {
    for (auto* procedure :
         {common::ViewTypeStart, common::ViewTypeEnd, common::ViewCategoryStart, common::ViewCategoryEnd,
          common::ViewBranch, common::ViewBranchStart, common::ViewBranchEnd, common::ViewLocationStart,
          common::ViewLocationEnd, common::ViewCostCenterStart, common::ViewCostCenterEnd, common::ViewTaxCatStart,
          common::ViewTaxCatEnd, common::ViewVendorNoStart, common::ViewVendorNoEnd, common::ViewVendorNameStart,
          common::ViewVendorNameEnd, common::ViewAssetNoStart, common::ViewAssetNoEnd, common::ViewStartIndexCode,
          common::ViewEndIndexCode, common::ViewStartSubObject, common::ViewEndSubObject, common::ViewAcqMtdStart,
          common::ViewAcqMtdEnd, common::ViewRepairTypeStart, common::ViewRepairTypeEnd,
          common::ViewCustodianIDStart, common::ViewCustodianIDEnd, common::ViewForex, common::ViewForexSoftware})
        procedure();
}

// The main program's windows: every procedure it registers but its reports
// and the command shell, which open no window of their own.
void mainWindows() {
    frame::registerProcedures();
    const std::vector<std::string> reports = common::reportCatalog().names();
    const std::set<std::string> none(reports.begin(), reports.end());
    for (const std::string& name : frame::procedures().names())
        if (!none.contains(name) && name != "DosShell" && name != "VarianceByAssetNoRpt")
            frame::procedures().get(name)();
}

// The windows every program's forms and reports share: the calendar, the
// choice of an output and the save dialogs of the report outputs.
void sharedWindows() {
    dialogs::selectDate(0);
    dialogs::OutputChooserWindow().choose(report::ChooserRequest{std::string(report::kChooserTitle),
                                                                 {{report::Output::Print, "Print", ""},
                                                                  {report::Output::Xml, "XML", ""},
                                                                  {report::Output::Pdf, "PDF", ""},
                                                                  {report::Output::Html, "HTML", ""}}});
    for (report::Generator g : {report::Generator::Xml, report::Generator::Pdf, report::Generator::Html})
        dialogs::SaveFileDialog().askSaveFile(report::generatorInfo(g));
}

const std::vector<Declaring> kPrograms = {
    {Program::Tarnwick, "tarnwick", mainWindows},
    {Program::Tarnwick, "tarnwick", sharedWindows},
    {Program::Fenwold, "fenwold", printMenuWindows},
    {Program::Fenwold, "fenwold", lookups},
    {Program::Pelmora, "pelmora", listing::Main},
    {Program::Quenlow, "quenlow", caschedule::Main},
    {Program::Brisdane, "brisdane", assetregister::Main},
    {Program::Corvelle, "corvelle", depnschedule::Main},
    {Program::Dunmarra, "dunmarra", deferredtax::Main},
    {Program::Elsquith, "elsquith", projection::Main},
    {Program::Gastrel, "gastrel", insurance::Main},
    {Program::Hollicott, "hollicott", softlist::Main},
    {Program::Ivremont, "ivremont", acquired::Main},
    {Program::Jorvale, "jorvale", [] { ca::selectionWindow(Program::Jorvale); }},
    {Program::Kestrin, "kestrin", [] { ca::selectionWindow(Program::Kestrin); }},
    {Program::Lumbrel, "lumbrel", lumbrel::Main},
    {Program::Moltrake, "moltrake", moltrake::Main},
    {Program::Nevadrin, "nevadrin", [] {
         backup::BackupData();
         backup::RestoreData();
     }},
};

}  // namespace

// Every window the programs above declare, as its procedure declares it.
std::vector<WindowDef> declaredWindows() {
    std::vector<WindowDef> all;
    for (const Declaring& p : kPrograms) {
        std::vector<WindowDef> designs;
        HeadlessBackend quiet{Script{}};
        const int rc = common::runReportProgram(quiet, p.program, p.name, [&] {
            DesignsOnly only;
            p.procedures();
            designs = only.designs();
        });
        EXPECT_EQ(rc, 0) << p.name;
        EXPECT_FALSE(designs.empty()) << p.name << " declares no window";
        for (WindowDef& d : designs) all.push_back(std::move(d));
    }
    return all;
}

// The open window of that title, once it shows on the screen.
QWidget* shownWindow(QtBackend& be, const std::string& title) {
    Window* w = openWindow(title);
    QWidget* t = w ? be.windowWidget(*w) : nullptr;
    return t && onScreen(t) ? t : nullptr;
}

// Shows each design alone, its controls bound to nothing, in a program's
// run, one after the other as the steps close them.
void showEach(QtBackend& be, const std::vector<WindowDef>& designs, const std::vector<Step>& steps) {
    qm::test::Driver driver(be, steps);
    common::runReportProgram(be, Program::Fenwold, "fenwold", [&] {
        for (const WindowDef& d : designs) {
            Window w(d);
            w.open();
            for (Event e = w.waitEvent(); e.kind != EventKind::CloseWindow && e.kind != EventKind::CloseDown;
                 e = w.waitEvent()) {
            }
        }
    });
    EXPECT_EQ(driver.stuck(), "") << "waited too long";
    EXPECT_EQ(driver.done(), steps.size());
}

// The most room a window widened for its title leaves its bar beyond the
// whole title's text, in pixels (the window manager keeps some 5 of it).
constexpr int kSpareRoom = 24;

// The data folder of the main program's tests: the company record the
// windows read before they open, and the tables' owner password.
using TitlesQt = frame::test::FrameTest;

// Every window no size is given for, of every program above, shown on its
// own: its title bar shows the whole title, and a window widened to show it
// is no wider than that needs. (nevadrin's windows all have their sizes.)
TEST_F(TitlesQt, EveryWindowNoSizeIsGivenForShowsItsWholeTitle) {
    QtBackend be;
    std::vector<WindowDef> shown;
    int sized = 0;
    for (WindowDef& d : declaredWindows()) {
        if (d.sizeGiven) {
            ++sized;
            continue;
        }
        shown.push_back(std::move(d));
    }
    EXPECT_GT(sized, 0) << "the windows whose designs give their sizes are among those declared";
    // The window manager draws the bars of the windows of their own; the
    // toolkit draws those of the windows in the program's frame.
    std::deque<std::optional<qm::test::TitleBar>> bars;
    bool managed = false;
    for (const WindowDef& d : shown) {
        bars.emplace_back();
        if (!d.mdi) managed = bars.back().emplace(QString::fromStdString(d.title)).managed();
    }
    if (!managed) GTEST_SKIP() << "no window manager draws title bars on this display";
    std::vector<Step> steps;
    int widened = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string title = shown[i].title;
        std::optional<qm::test::TitleBar>& bar = bars[i];
        auto top = [&be, title] { return shownWindow(be, title); };
        steps.push_back({title + "'s title bar drawn", [top, &bar] { return top() && (!bar || bar->drawn(top())); },
                         [top, &bar, &be, title, &widened] {
                             if (bar) {
                                 EXPECT_TRUE(bar->whole()) << bar->describe();
                                 // Widened for its title (its controls stand right of
                                 // their places), it is no wider than the title needs.
                                 const Window* w = openWindow(title);
                                 const Drawn d(be, *w);
                                 int shift = 0;
                                 for (const Control& c : w->def().controls)
                                     if (d.widget(c.id)) {
                                         shift = d.shiftOf(c.id);
                                         break;
                                     }
                                 if (shift > 0) {
                                     ++widened;
                                     EXPECT_LE(bar->shown().room - bar->wholeTitle().span(), kSpareRoom)
                                         << bar->describe();
                                 }
                             } else {
                                 std::string why;
                                 EXPECT_TRUE(qm::test::subWindowTitleWhole(qobject_cast<QMdiSubWindow*>(top()), &why))
                                     << why;
                             }
                             top()->close();
                         }});
    }
    showEach(be, shown, steps);
    EXPECT_GT(widened, 0) << "some windows are widened for their titles";
}

// Every window of every program above, shown on its own: each prompt,
// display, check box and radio button shows its whole text, on every tab of
// its sheets.
TEST_F(TitlesQt, EveryWindowShowsItsTextsWhole) {
    QtBackend be;
    const std::vector<WindowDef> designs = declaredWindows();
    std::vector<Step> steps;
    int read = 0;
    for (const WindowDef& d : designs) {
        const std::string title = d.title;
        auto top = [&be, title] { return shownWindow(be, title); };
        steps.push_back({title + " drawn", [top] { return top() != nullptr; }, [top, &be, title, &read] {
                             const Drawn::Texts texts = Drawn(be, *openWindow(title)).texts();
                             read += texts.read;
                             EXPECT_EQ(texts.cut, std::vector<std::string>{}) << title;
                             top()->close();
                         }});
    }
    showEach(be, designs, steps);
    EXPECT_GT(read, 0) << "texts were read";
}
