// lumbrel under the Qt backend: the selection window opens on the home
// currency, a detailed schedule by branch goes through the output question
// to the print preview, and the program ends from "E&xit".
//
// With QM_LUMBREL_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QTest>

#include "fadepnfixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/lumbrel/lumbrel.h"
#include "qm/report/rules.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::lumbrel::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

class LumbrelQtTest : public fadepn::test::FixedAssetTest {};

TEST_F(LumbrelQtTest, TheSelectionWindowRunsADetailedScheduleByBranchIntoThePreview) {
    fadepn::registerSchedules(dict::Program::Lumbrel);
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Lumbrel, "lumbrel");
    const char* kMain = "Print Fixed Asset Schedule By Branch";
    std::vector<Step> steps = {
        {"the selection window", [&] { return qt.screen.ready(kMain, "?DETAILED:1") != nullptr; },
         [&] {
             EXPECT_EQ(qt.screen.entryText(kMain, "?VARFOREX"), "MYR");
             ASSERT_TRUE(qt.screen.typeInto(kMain, "?MAINSTARTBRA", "BR1"));
             ASSERT_TRUE(qt.screen.typeInto(kMain, "?MAINENDBRA", "BR2"));
             QTest::qWait(200);
             qt.on.look("selection");
             // The window at its size, whatever its title's length; no icon or picture of its own.
             qm::test::Drawn d(qt.be, *qm::test::openWindow(kMain));
             EXPECT_EQ(d.client(), (ui::Rect{0, 0, 202, 151}));
             // The upper panel round the range group, its buttons and the check box; the lower one round
             // the asset group and the currency; the range group over the upper panel.
             EXPECT_EQ(d.geometry("?PANEL1"), (ui::Rect{4, 2, 194, 82}));
             EXPECT_EQ(d.geometry("?PANEL2"), (ui::Rect{4, 88, 194, 58}));
             for (const char* id : {"?PANEL1", "?PANEL2"}) EXPECT_TRUE(d.widget(id) && d.widget(id)->isVisible()) << id;
             QWidget* range = d.widget("?GROUP1");
             ASSERT_NE(range, nullptr);
             EXPECT_EQ(range->parentWidget()->childAt(range->geometry().topLeft() + QPoint(1, 12)), range);
             common::test::expectDressed(qt.screen, kMain, "?EXIT", QM_PICTURES, {kMain, "", ""});
             qt.screen.click(kMain, "?DETAILED:1");
         }},
        qt.on.outputQuestion("output"),
        qt.on.preview("preview"),
        qt.on.backIn("the selection window again", kMain, "?EXIT"),
    };
    qt.run(steps, Main);
    EXPECT_EQ(previewer->shown, 0);  // the Qt preview showed it, not the headless one
}

}  // namespace
}  // namespace qm::lumbrel::test
