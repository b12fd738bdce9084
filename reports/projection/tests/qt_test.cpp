// elsquith under the Qt backend on a virtual display: the selection window
// with a range and a currency typed, the detailed projection by asset number
// and the summary by type, each through the output question into the print
// preview. No size is given for the selection window: under a window
// manager its title bar shows the whole title.
//
// With QM_ELSQUITH_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "projectionfixture.h"
#include "qm/common/program.h"
#include "qm/common/test/headings.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::projection::test {
namespace {

using namespace qm::ui;
using qm::test::Step;


class ProjectionQtTest : public ProjectionReportTest {};

TEST_F(ProjectionQtTest, TheSelectionWindowAndTwoProjectionsInThePreview) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Elsquith, "elsquith");
    const char* kTitle = "Print Depreciation Projection Report";
    std::vector<std::string> previews;
    auto report = [&](const char* button, const char* shotName) {
        return qt.on.report(kTitle, button, shotName, true, [&previews, shotName] { previews.push_back(shotName); });
    };
    qm::test::TitleBar bar(kTitle);
    std::vector<Step> steps = {
        // A blank range is told with the information icon.
        {"the selection window", [&] { return qt.screen.ready(kTitle, "?DETAILED:1", bar) != nullptr; },
         [&] {
             qm::test::expectWholeTitle(bar);
             qt.screen.click(kTitle, "?DETAILED:1");
         }},
        {"the blank range refused", [] { return qm::test::visibleBox() != nullptr; },
         [&] {
             QMessageBox* mb = qm::test::visibleBox();
             qt.on.look("blank-range");
             EXPECT_EQ(qm::test::Drawn::titleOf(mb), "Fields Entry Error");
             EXPECT_EQ(mb->icon(), QMessageBox::Information);
             EXPECT_EQ(mb->text().toStdString(), "Please complete all fields before clicking the Print Report button");
             EXPECT_EQ(mb->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        qt.on.typing("the selection window again", kTitle,
                     {{"?MAINSTARTNO", "A001"}, {"?MAINENDNO", "A004"}, {"?VARFOREX", "USD"}}),
        {"the range typed", [&] { return globals().MainEndNo == "A004"; },
         [&] {
             qt.on.look("selection");
             common::test::expectDressed(qt.screen, kTitle, "?EXIT", QM_PICTURES, {kTitle, "", "Gradient8.jpg"});
             // Each tab's heading a bold text of its own above the rows, no
             // frame round them, at 20,30 of the controls' layout (which
             // stands in the middle of a window widened for its title).
             qm::test::Drawn d(qt.be, *common::test::openWindow(kTitle));
             std::vector<common::test::HeadingText> headings;
             for (const char* h : {" Select Asset No ", " Select Type ", " Select Category ", " Select Branch ",
                                   " Select Location ", " Select Cost Center "})
                 headings.push_back(
                     {"?GROUP" + std::to_string(headings.size() + 1), h, QPoint(20 + d.shiftOf("?SHEET1"), 30)});
             common::test::expectHeadingTexts(d, headings);
             EXPECT_TRUE(qt.be.clientWidget(*common::test::openWindow(kTitle))->findChildren<QGroupBox*>().isEmpty());
         }},
    };
    common::test::append(steps, report("?DETAILED:1", "detailed-preview"));
    steps.push_back({"the type tab", [&] { return qobject_cast<QTabWidget*>(qt.screen.ready(kTitle, "?SHEET1")); },
                     [&] { qobject_cast<QTabWidget*>(qt.screen.ready(kTitle, "?SHEET1"))->setCurrentIndex(1); }});
    steps.push_back(qt.on.typing("the type range", kTitle, {{"?MAINSTARTTYPE", "TY"}, {"?MAINENDTYPE", "VE"}}));
    common::test::append(steps, report("?SUMMARY:2", "summary-preview"));
    steps.push_back(qt.on.backIn("back in the selection window", kTitle, "?EXIT"));
    globals() = common::SelectionGlobals{};
    qt.run(steps, Main);
    EXPECT_EQ(previews.size(), 2u);
    // The window set the currency and the as-at date for the reports.
    EXPECT_EQ(globals().GloForexCode, "USD");
    EXPECT_EQ(globals().GloForexRate, Decimal::parse("2"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "elsquith.INI"));
}

}  // namespace
}  // namespace qm::projection::test
