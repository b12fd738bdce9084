// gastrel under the Qt backend on a virtual display: the selection window
// and a report through the output question into the print preview, as a
// user sees them.
//
// With QM_GASTREL_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include "insurancefixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtreportsteps.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/qtdriver.h"
#include "qtprogram.h"

namespace qm::insurance::test {
namespace {

using qm::test::Step;

TEST_F(InsuranceTest, UnderQtTheSelectionWindowRunsAReportIntoThePreview) {
    common::test::linkPictures(QM_PICTURES, dir.path());
    ui::QtBackend be;
    common::QtReportServices services(be);
    const common::test::Screen screen{be};
    const char* kTitle = "Print Insurance Report";
    const common::test::ReportSteps on(screen, "QM_GASTREL_SHOTS");
    std::vector<Step> steps = {
        on.typing("the selection window", kTitle,
                  {{"?MAINSTARTNO", "A001"}, {"?MAINENDNO", "A005"}, {"?VARFOREX", "USD"}}),
        {"the range typed", [&] { return globals().MainEndNo == "A005"; }, [&] { on.look("selection"); }},
    };
    common::test::append(steps, on.report(kTitle, "?PRINT:1", "preview"));
    // The window has no exit button: the user closes it.
    steps.push_back(
        on.backIn("back in the selection window", kTitle, "?PRINT:1", on.closeWindow(kTitle, "?PRINT:1")));
    globals() = common::SelectionGlobals{};
    common::test::runThrough(be, steps, dict::Program::Gastrel, "gastrel", Main);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "gastrel.INI"));
}

}  // namespace
}  // namespace qm::insurance::test
