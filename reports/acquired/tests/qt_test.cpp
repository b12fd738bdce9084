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
#include "qm/common/test/qtreportrun.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/qtdriver.h"
#include "qtprogram.h"

namespace qm::acquired::test {
namespace {

using qm::test::Step;

TEST_F(AcquiredTest, UnderQtTheSelectionWindowRunsAReportIntoThePreview) {
    keepBooksIn("MYR");
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Ivremont, "ivremont");
    const char* kTitle = "Print Acquired Assets Report";
    std::vector<Step> steps = {
        qt.on.typing("the selection window", kTitle,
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
             qt.on.look("selection");
             common::test::expectDressed(qt.screen, kTitle, "?EXIT", QM_PICTURES,
                                         {kTitle, "WPrintera32.ico", "Gradient8.jpg"});
             qt.screen.click(kTitle, "?LOOKUPSTART:S2");
         }},
        // The FROM method's lookup, opened on the method in the entry.
        {"the method lookup", [&] { return qt.screen.ready("Browse Acquisition Method", "?SELECT:2"); },
         [&] {
             qt.on.look("methods");
             qt.screen.click("Browse Acquisition Method", "?SELECT:2");
         }},
    };
    common::test::append(steps, qt.on.report(kTitle, "?PRINT:1", "preview"));
    steps.push_back(qt.on.backIn("back in the selection window", kTitle, "?EXIT"));
    globals() = AcquiredGlobals{};
    qt.run(steps, Main);
    EXPECT_EQ(globals().GloForexCode, "USD");
    EXPECT_EQ(globals().MainStartAcq, "HP");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ivremont.INI"));
}

// The range look-ups by keyboard: End then Enter at once choose the last
// method the first time; the keys typed while a look-up opens reach it.
TEST_F(AcquiredTest, UnderQtKeysTypedIntoALookupAreNeverLost) {
    keepBooksIn("MYR");
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Ivremont, "ivremont");
    const char* kTitle = "Print Acquired Assets Report";
    const char* kLookup = "Browse Acquisition Method";
    auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    std::vector<Step> steps = {
        {"the selection window", [&] { return qt.screen.ready(kTitle, "?LOOKUPSTART:S2"); },
         [&] {
             ASSERT_TRUE(common::test::Screen::activate(qt.screen.ready(kTitle, "?LOOKUPSTART:S2")->window()));
             qt.screen.click(kTitle, "?LOOKUPSTART:S2");
         }},
        {"the FROM method's look-up", [&] { return qt.screen.ready(kLookup, "?SELECT:2"); },
         [&] {
             ASSERT_TRUE(common::test::Screen::activate(qt.screen.ready(kLookup, "?SELECT:2")->window()));
             key(Qt::Key_End);
             key(Qt::Key_Return);
         }},
        {"End and Enter chose the last method", [&] { return globals().MainStartAcq == "PU"; },
         [&] {
             // The look-up button by the keyboard, then End and Enter at once.
             QWidget* b = qt.screen.ready(kTitle, "?LOOKUPSTART:S2");
             ASSERT_TRUE(common::test::Screen::activate(b->window()));
             b->setFocus();
             globals().MainStartAcq.clear();
             key(Qt::Key_Space);
             key(Qt::Key_Home);
             key(Qt::Key_Return);
         }},
        {"the keys typed as the look-up opened reached it", [&] { return globals().MainStartAcq == "HP"; },
         [&] { qt.screen.click(kTitle, "?EXIT"); }},
    };
    globals() = AcquiredGlobals{};
    qt.run(steps, Main);
}

}  // namespace
}  // namespace qm::acquired::test
