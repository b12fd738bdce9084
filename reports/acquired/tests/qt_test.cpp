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
#include "qm/common/test/qtscreen.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/qtdriver.h"
#include "qtprogram.h"

namespace qm::acquired::test {
namespace {

using common::test::openWindow;
using qm::test::Driver;
using qm::test::Step;

void look(const char* name) { common::test::lookAt("QM_IVREMONT_SHOTS", name); }

TEST_F(AcquiredTest, UnderQtTheSelectionWindowRunsAReportIntoThePreview) {
    common::test::linkPictures(QM_PICTURES, dir.path());
    keepBooksIn("MYR");
    ui::QtBackend be;
    common::QtReportServices services(be);
    const common::test::Screen screen{be};
    const char* kTitle = "Print Acquired Assets Report";
    std::vector<Step> steps = {
        {"the selection window", [&] { return screen.ready(kTitle, "?MAINSTARTNO"); },
         [&] {
             EXPECT_TRUE(screen.typeInto(kTitle, "?STARTDATE", "01/01/2024"));
             EXPECT_TRUE(screen.typeInto(kTitle, "?ENDDATE", "30/06/2024"));
             EXPECT_TRUE(screen.typeInto(kTitle, "?MAINSTARTACQ", "HP"));
             EXPECT_TRUE(screen.typeInto(kTitle, "?MAINENDACQ", "PU"));
             EXPECT_TRUE(screen.typeInto(kTitle, "?MAINSTARTNO", "A001"));
             EXPECT_TRUE(screen.typeInto(kTitle, "?MAINENDNO", "A009"));
             EXPECT_TRUE(screen.typeInto(kTitle, "?VARFOREX", "USD"));
         }},
        {"the selection typed",
         [&] { return globals().MainEndNo == "A009" && globals().EndDate == dayNumber(2024, 6, 30); },
         [&] {
             look("selection");
             screen.click(kTitle, "?LOOKUPSTART:S2");
         }},
        // The FROM method's lookup, opened on the method in the entry.
        {"the method lookup", [&] { return screen.ready("Browse Acquisition Method", "?SELECT:2"); },
         [&] {
             look("methods");
             screen.click("Browse Acquisition Method", "?SELECT:2");
         }},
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
        {"back in the selection window",
         [&] { return !openWindow("Report Preview") && screen.ready(kTitle, "?EXIT"); },
         [&] { screen.click(kTitle, "?EXIT"); }},
    };
    Driver d(be, steps);
    globals() = AcquiredGlobals{};
    const int rc = common::runReportProgram(be, dict::Program::Ivremont, "ivremont", Main);
    EXPECT_EQ(d.stuck(), "");
    EXPECT_EQ(d.done(), steps.size());
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(globals().GloForexCode, "USD");
    EXPECT_EQ(globals().MainStartAcq, "HP");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ivremont.INI"));
}

}  // namespace
}  // namespace qm::acquired::test
