// ivremont under the Qt backend on a virtual display: the selection window
// with the purchase dates and acquisition methods beside the tabs, and a
// report through the output question into the print preview, as a user
// sees them.
//
// With QM_IVREMONT_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include "acquiredfixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtreportsteps.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/qtdriver.h"
#include "qtprogram.h"

namespace qm::acquired::test {
namespace {

using qm::test::Step;

TEST_F(AcquiredTest, UnderQtTheSelectionWindowRunsAReportIntoThePreview) {
    common::test::linkPictures(QM_PICTURES, dir.path());
    keepBooksIn("MYR");
    ui::QtBackend be;
    common::QtReportServices services(be);
    const common::test::Screen screen{be};
    const char* kTitle = "Print Acquired Assets Report";
    const common::test::ReportSteps on(screen, "QM_IVREMONT_SHOTS");
    std::vector<Step> steps = {
        on.typing("the selection window", kTitle,
                  {{"?STARTDATE", "01/01/2024"},
                   {"?ENDDATE", "30/06/2024"},
                   {"?MAINSTARTACQ", "HP"},
                   {"?MAINENDACQ", "PU"},
                   {"?MAINSTARTNO", "A001"},
                   {"?MAINENDNO", "A009"},
                   {"?VARFOREX", "USD"}}),
        {"the selection typed",
         [&] { return globals().MainEndNo == "A009" && globals().EndDate == dayNumber(2024, 6, 30); },
         [&] {
             on.look("selection");
             screen.click(kTitle, "?LOOKUPSTART:S2");
         }},
        // The FROM method's lookup, opened on the method in the entry.
        {"the method lookup", [&] { return screen.ready("Browse Acquisition Method", "?SELECT:2"); },
         [&] {
             on.look("methods");
             screen.click("Browse Acquisition Method", "?SELECT:2");
         }},
    };
    common::test::append(steps, on.report(kTitle, "?PRINT:1", "preview"));
    steps.push_back(on.backIn("back in the selection window", kTitle, "?EXIT"));
    globals() = AcquiredGlobals{};
    common::test::runThrough(be, steps, dict::Program::Ivremont, "ivremont", Main);
    EXPECT_EQ(globals().GloForexCode, "USD");
    EXPECT_EQ(globals().MainStartAcq, "HP");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ivremont.INI"));
}

}  // namespace
}  // namespace qm::acquired::test
