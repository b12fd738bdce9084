// gastrel under the Qt backend on a virtual display: the selection window
// and a report through the output question into the print preview, as a
// user sees them.
//
// With QM_GASTREL_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include "insurancefixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtscreen.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/qtdriver.h"
#include "qtprogram.h"

namespace qm::insurance::test {
namespace {

using common::test::openWindow;
using qm::test::Driver;
using qm::test::Step;

void look(const char* name) { common::test::lookAt("QM_GASTREL_SHOTS", name); }

TEST_F(InsuranceTest, UnderQtTheSelectionWindowRunsAReportIntoThePreview) {
    common::test::linkPictures(QM_PICTURES, dir.path());
    ui::QtBackend be;
    common::QtReportServices services(be);
    const common::test::Screen screen{be};
    const char* kTitle = "Print Insurance Report";
    std::vector<Step> steps = {
        {"the selection window", [&] { return screen.ready(kTitle, "?MAINSTARTNO"); },
         [&] {
             EXPECT_TRUE(screen.typeInto(kTitle, "?MAINSTARTNO", "A001"));
             EXPECT_TRUE(screen.typeInto(kTitle, "?MAINENDNO", "A005"));
             EXPECT_TRUE(screen.typeInto(kTitle, "?VARFOREX", "USD"));
         }},
        {"the range typed", [&] { return globals().MainEndNo == "A005"; }, [&] { look("selection"); }},
        {"the print button", [&] { return screen.ready(kTitle, "?PRINT:1"); },
         [&] { screen.click(kTitle, "?PRINT:1"); }},
        {"the output question", [&] { return screen.ready(report::kChooserTitle, dialogs::kOutputOk); },
         [&] { screen.click(report::kChooserTitle, dialogs::kOutputOk); }},
        {"the preview", [&] { return screen.ready("Report Preview", dialogs::kPreviewExit); },
         [&] {
             QTest::qWait(300);
             look("preview");
             screen.click("Report Preview", dialogs::kPreviewExit);
         }},
        // The window has no exit button: the user closes it.
        {"back in the selection window",
         [&] { return !openWindow("Report Preview") && screen.ready(kTitle, "?PRINT:1"); },
         [&] { screen.ready(kTitle, "?PRINT:1")->window()->close(); }},
    };
    Driver d(be, steps);
    globals() = common::SelectionGlobals{};
    const int rc = common::runReportProgram(be, dict::Program::Gastrel, "gastrel", Main);
    EXPECT_EQ(d.stuck(), "");
    EXPECT_EQ(d.done(), steps.size());
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "gastrel.INI"));
}

}  // namespace
}  // namespace qm::insurance::test
