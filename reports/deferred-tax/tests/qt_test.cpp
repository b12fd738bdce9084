// dunmarra under the Qt backend on a virtual display: the selection window
// with a tax rate typed, a summary schedule through the output question and
// the detailed schedule by type (which asks none) into the print preview.
//
// With QM_DUNMARRA_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "schedulefixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::deferredtax::test {
namespace {

using namespace qm::ui;
using qm::test::Step;


class ScheduleQtTest : public ScheduleTest {};

TEST_F(ScheduleQtTest, TheSelectionWindowAndTwoSchedulesInThePreview) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Dunmarra, "dunmarra");
    const char* kTitle = "Print Deferred Taxation Schedule";
    std::vector<Step> steps = {
        qt.on.typing("the selection window", kTitle,
                     {{"?MAINSTARTNO", "A001"}, {"?MAINENDNO", "A006"}, {"?TAXRATE", "28"}, {"?VARFOREX", "USD"}}),
        {"the range typed", [&] { return globals().MainEndNo == "A006"; },
         [&] {
             qt.on.look("selection");
             // The window at its size, whatever its title's length; its icon, picture and buttons' icons.
             EXPECT_EQ(qm::test::Drawn(qt.be, *qm::test::openWindow(kTitle)).client(), (ui::Rect{0, 0, 195, 184}));
             common::test::expectDressed(qt.screen, kTitle, "?EXIT", QM_PICTURES,
                                         {kTitle, "WPrintera32.ico", "Gradient8.jpg"});
         }},
    };
    common::test::append(steps, qt.on.report(kTitle, "?SUMMARY:1", "summary-preview"));
    steps.push_back({"the type tab", [&] { return qobject_cast<QTabWidget*>(qt.screen.ready(kTitle, "?SHEET1")); },
                     [&] { qobject_cast<QTabWidget*>(qt.screen.ready(kTitle, "?SHEET1"))->setCurrentIndex(1); }});
    steps.push_back(qt.on.typing("the type range", kTitle, {{"?MAINSTARTTYPE", "TY"}, {"?MAINENDTYPE", "VE"}}));
    // The detailed schedule goes straight to the preview without asking.
    common::test::append(steps, qt.on.report(kTitle, "?DETAILED:2", "detailed-preview", false));
    steps.push_back(qt.on.backIn("back in the selection window", kTitle, "?EXIT"));
    globals() = DeferredTaxGlobals{};
    qt.run(steps, Main);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "dunmarra.INI"));
}

}  // namespace
}  // namespace qm::deferredtax::test
