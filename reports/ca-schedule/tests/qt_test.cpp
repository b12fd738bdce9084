// quenlow under the Qt backend: the selection window opens on the home
// currency, a detailed schedule by asset number goes through the output
// question to the print preview, the category and tax category lookups
// open at their sizes, and the program ends from "E&xit".
//
// With QM_QUENLOW_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>

#include <filesystem>

#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/report/rules.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"
#include "schedulefixture.h"

namespace qm::caschedule::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

TEST_F(ScheduleTest, TheSelectionWindowRunsADetailedScheduleIntoThePreview) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Quenlow, "quenlow");
    const char* kMain = "Print Capital Allowance Schedule";
    std::vector<Step> steps = {
        {"the selection window", [&] { return qt.screen.ready(kMain, "?DETAILED:1") != nullptr; },
         [&] {
             EXPECT_EQ(qt.screen.entryText(kMain, "?VARFOREX"), "MYR");
             ASSERT_TRUE(qt.screen.typeInto(kMain, "?MAINSTARTNO", "A001"));
             ASSERT_TRUE(qt.screen.typeInto(kMain, "?MAINENDNO", "A004"));
             qt.on.look("selection");
             // The window at its size, whatever its title's length and however many tabs it has.
             EXPECT_EQ(qm::test::Drawn(qt.be, *qm::test::openWindow(kMain)).client(), (ui::Rect{0, 0, 193, 172}));
             common::test::expectDressed(qt.screen, kMain, "?EXIT", QM_PICTURES,
                                         {kMain, "WPrintera32.ico", "Gradient8.jpg"});
             qt.screen.click(kMain, "?DETAILED:1");
         }},
        qt.on.outputQuestion("output"),
        qt.on.preview("preview"),
        qt.on.backIn("the selection window again", kMain, "?SHEET1", [] {}),
    };
    // The category lookup with its tabs and the tax category lookup, each at
    // its own size: the tab chosen, its FROM lookup opened, looked at and
    // left.
    struct Lookup {
        int tab;
        const char *button, *title, *shot;
    };
    for (const Lookup& l : {Lookup{2, "?LOOKUPSTART:3", "Browse Asset Category", "category-lookup"},
                            Lookup{8, "?LOOKUPSTART:9", "Browse Tax Category", "taxcat-lookup"}}) {
        steps.push_back({std::string("the tab of ") + l.title,
                         [&] { return qt.screen.ready(kMain, "?SHEET1") != nullptr; },
                         [&, l] {
                             qobject_cast<QTabWidget*>(qt.screen.ready(kMain, "?SHEET1"))->setCurrentIndex(l.tab);
                         }});
        steps.push_back({std::string("the lookup button for ") + l.title,
                         [&, l] { return qt.screen.ready(kMain, l.button) != nullptr; },
                         [&, l] { qt.screen.click(kMain, l.button); }});
        steps.push_back({l.title, [&, l] { return qt.screen.ready(l.title, "?CLOSE") != nullptr; },
                         [&, l] {
                             qt.on.look(l.shot);
                             qt.screen.click(l.title, "?CLOSE");
                         }});
    }
    steps.push_back({"the selection window at the end", [&] { return qt.screen.ready(kMain, "?EXIT") != nullptr; },
                     [&] { qt.screen.click(kMain, "?EXIT"); }});
    qt.run(steps, Main);
    EXPECT_EQ(previewer->shown, 0);  // the Qt preview showed it, not the headless one
}

}  // namespace
}  // namespace qm::caschedule::test
