// ivremont under the Qt backend on a virtual display: the selection window
// with the purchase dates and acquisition methods beside the tabs, and a
// report through the output question into the print preview, as a user
// sees them.
//
// With QM_IVREMONT_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QWidget>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "acquiredfixture.h"
#include "qm/common/program.h"
#include "qm/common/test/headings.h"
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
             // The dates and the methods each in a panel of its own, its heading a bold text of its
             // own above it (no frame's title), the entries on show over their panel.
             qm::test::Drawn d(qt.be, *common::test::openWindow(kTitle));
             std::vector<common::test::HeadingText> headings = {
                 {"?SHAREDGROUP:1", " Select Duration ", QPoint(23, 22)},
                 {"?SHAREDGROUP:2", " Select Acquisition Method ", QPoint(23, 80)}};
             for (const char* h : {" Select Asset No ", " Select Type ", " Select Category ", " Select Branch ",
                                   " Select Location ", " Select Cost Center "})
                 headings.push_back({"?GROUP" + std::to_string(headings.size() - 1), h, QPoint(113, 30)});
             common::test::expectHeadingTexts(d, headings);
             EXPECT_TRUE(qt.be.clientWidget(*common::test::openWindow(kTitle))->findChildren<QGroupBox*>().isEmpty())
                 << "a frame is drawn";
             for (const auto& [id, headingId, at, entries] :
                  {std::tuple{"?SHAREDPANEL:1", "?SHAREDGROUP:1", ui::Rect{19, 32, 86, 46}, std::pair{"?STARTDATE", "?ENDDATE"}},
                   std::tuple{"?SHAREDPANEL:2", "?SHAREDGROUP:2", ui::Rect{19, 90, 170, 24},
                              std::pair{"?MAINSTARTACQ", "?MAINENDACQ"}}}) {
                 SCOPED_TRACE(id);
                 QWidget* p = d.widget(id);
                 ASSERT_TRUE(p && p->isVisible());
                 EXPECT_EQ(d.geometry(id), at);
                 EXPECT_EQ(p->parentWidget()->childAt(p->geometry().topLeft() + QPoint(1, 1)), p) << "the panel is hidden";
                 for (const char* e : {entries.first, entries.second}) {
                     QWidget* entry = d.widget(e);
                     ASSERT_NE(entry, nullptr) << e;
                     QWidget* shown = entry->parentWidget()->childAt(entry->geometry().center());
                     EXPECT_TRUE(shown == entry || entry->isAncestorOf(shown)) << e << " is not on show";
                     const ui::Rect r = d.geometry(e);
                     EXPECT_TRUE(r.x >= at.x && r.y >= at.y && r.x + r.w <= at.x + at.w && r.y + r.h <= at.y + at.h)
                         << e << " stands outside its panel";
                 }
                 const ui::Rect heading = d.geometry(headingId);
                 EXPECT_LE(heading.y + heading.h, at.y) << "the heading runs into its panel";
             }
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
