// Every window of the report programs and the print menu whose design
// leaves its size to us shows its whole title in the title bar the window
// manager draws. Each program's windows are taken as its procedures declare
// them (ui::DesignsOnly: run, they keep their designs and open nothing),
// then shown one at a time, and each title bar is read from the X server
// against the same title drawn with room to spare.
#include <gtest/gtest.h>

#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "qm/acquired/acquired.h"
#include "qm/assetregister/register.h"
#include "qm/ca/schedules.h"
#include "qm/caschedule/schedule.h"
#include "qm/common/lookups.h"
#include "qm/common/program.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/depnschedule/schedule.h"
#include "qm/insurance/insurance.h"
#include "qm/listing/listing.h"
#include "qm/lumbrel/lumbrel.h"
#include "qm/moltrake/moltrake.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/movements.h"
#include "qm/projection/projection.h"
#include "qm/softlist/softlist.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tempdir.h"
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

void printMenuWindows() {
    printmenu::registerAll();
    for (const char* name : {"PrintEquipmentAssignment", "PrintMaintRepairs", "PrintMaintContract", "PrintVendor",
                             "PrnExpiredAssets", "ViewPrintWallpaper"})
        printmenu::findWindow(name)();
    for (const printmenu::MovementWindow& w : printmenu::movementWindows()) printmenu::findWindow(w.procedure)();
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

const std::vector<Declaring> kPrograms = {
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
};

}  // namespace

// Every window no size is given for, of every program above, shown on its
// own: its title bar shows the whole title.
TEST(TitlesQt, EveryWindowNoSizeIsGivenForShowsItsWholeTitle) {
    qm::test::TempDataDir dir;
    QtBackend be;
    std::vector<WindowDef> shown;
    int sized = 0;
    for (const Declaring& p : kPrograms) {
        std::vector<WindowDef> designs;
        const int rc = common::runReportProgram(be, p.program, p.name, [&] {
            DesignsOnly only;
            p.procedures();
            designs = only.designs();
        });
        ASSERT_EQ(rc, 0) << p.name;
        EXPECT_FALSE(designs.empty()) << p.name << " declares no window";
        for (WindowDef& d : designs) {
            if (d.sizeGiven) {
                ++sized;
                continue;
            }
            shown.push_back(std::move(d));
        }
    }
    EXPECT_GT(sized, 0) << "the windows whose designs give their sizes are among those declared";
    std::deque<qm::test::TitleBar> bars;
    for (const WindowDef& d : shown) bars.emplace_back(QString::fromStdString(d.title));
    if (bars.empty() || !bars.front().managed()) GTEST_SKIP() << "no window manager draws title bars on this display";
    std::vector<Step> steps;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string title = shown[i].title;
        qm::test::TitleBar& bar = bars[i];
        steps.push_back({title + "'s title bar drawn",
                         [&be, title, &bar] {
                             Window* w = openWindow(title);
                             QWidget* top = w ? be.windowWidget(*w) : nullptr;
                             return top && onScreen(top) && bar.drawn(top);
                         },
                         [&be, title, &bar] {
                             EXPECT_TRUE(bar.whole()) << bar.describe();
                             be.windowWidget(*openWindow(title))->close();
                         }});
    }
    qm::test::Driver driver(be, steps);
    common::runReportProgram(be, Program::Fenwold, "fenwold", [&] {
        for (const WindowDef& d : shown) {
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
