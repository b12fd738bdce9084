// gastrel under the Qt backend on a virtual display: the selection window
// and a report through the output question into the print preview, as a
// user sees them.
//
// With QM_GASTREL_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include "insurancefixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qtprogram.h"

namespace qm::insurance::test {
namespace {

using qm::test::Step;

TEST_F(InsuranceTest, UnderQtTheSelectionWindowRunsAReportIntoThePreview) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Gastrel, "gastrel");
    const char* kTitle = "Print Insurance Report";
    std::vector<Step> steps = {
        qt.on.typing("the selection window", kTitle,
                     {{"?MAINSTARTNO", "A001"}, {"?MAINENDNO", "A005"}, {"?VARFOREX", "USD"}}),
        {"the range typed", [&] { return globals().MainEndNo == "A005"; },
         [&] {
             qt.on.look("selection");
             // As drawn: the tab's caption begins where the window puts it.
             qm::test::Drawn d(qt.be, *common::test::openWindow(kTitle));
             EXPECT_EQ(d.captionAt("?GROUP1"), QPoint(21, 37));
             EXPECT_EQ(d.client(), (ui::Rect{0, 0, 189, 172}));
             common::test::expectDressed(qt.screen, kTitle, "?PRINT:1", QM_PICTURES,
                                         {kTitle, "WPrintera32.ico", "Gradient8.jpg"});
         }},
    };
    common::test::append(steps, qt.on.report(kTitle, "?PRINT:1", "preview"));
    // The window has no exit button: the user closes it.
    steps.push_back(
        qt.on.backIn("back in the selection window", kTitle, "?PRINT:1", qt.on.closeWindow(kTitle, "?PRINT:1")));
    globals() = common::SelectionGlobals{};
    qt.run(steps, Main);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "gastrel.INI"));
}

}  // namespace
}  // namespace qm::insurance::test
