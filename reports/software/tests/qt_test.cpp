// hollicott under the Qt backend on a virtual display: the selection window,
// a summary and a detailed listing through the output question into the
// print preview, as a user sees them.
//
// With QM_HOLLICOTT_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/settings.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"
#include "softlistfixture.h"

namespace qm::softlist::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

class SoftwareQtTest : public SoftwareTest {};

TEST_F(SoftwareQtTest, TheSelectionWindowAndTwoListingsInThePreview) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Hollicott, "hollicott");
    const char* kTitle = "Print Software Listing Report";
    std::vector<Step> steps = {
        qt.on.typing("the selection window", kTitle, {{"?MAINSTARTNO", "A001"}, {"?MAINENDNO", "A002"}}),
        {"the range typed", [&] { return globals().MainEndNo == "A002"; },
         [&] {
             qt.on.look("selection");
             // As drawn: the tab's caption a text at its place, the three
             // panels behind the sheet, the rows and the currency area.
             qm::test::Drawn d(qt.be, *common::test::openWindow(kTitle));
             EXPECT_EQ(d.captionAt("?GROUP1"), QPoint(24, 37));
             EXPECT_EQ(d.alignment("?GROUP1"), Qt::AlignLeft);
             for (const auto& [id, at] : {std::pair{"?PANEL1", Rect{4, 4, 179, 109}},
                                          std::pair{"?PANEL2", Rect{17, 47, 84, 36}},
                                          std::pair{"?PANEL3", Rect{17, 123, 154, 31}}}) {
                 EXPECT_EQ(d.geometry(id), at) << id;
                 EXPECT_TRUE(d.widget(id) && d.widget(id)->isVisible()) << id;
             }
             // The rows' and the currency area's panels show over the sheet and the window.
             for (const char* id : {"?PANEL2", "?PANEL3"}) {
                 QWidget* p = d.widget(id);
                 ASSERT_NE(p, nullptr) << id;
                 EXPECT_EQ(p->parentWidget()->childAt(p->geometry().topLeft() + QPoint(1, 1)), p) << id;
             }
             EXPECT_EQ(d.client(), (Rect{0, 0, 187, 162}));
             common::test::expectDressed(qt.screen, kTitle, "?EXIT", QM_PICTURES, {kTitle, "", "Gradient8.jpg"});
         }},
    };
    common::test::append(steps, qt.on.report(kTitle, "?SUMMARY:1", "summary-preview"));
    common::test::append(steps, qt.on.report(kTitle, "?DETAILED:1", "detailed-preview"));
    // The vendor tab and its lookup.
    steps.push_back(qt.on.backIn("back in the selection window", kTitle, "?SHEET1",
                                 [&] { qobject_cast<QTabWidget*>(qt.screen.ready(kTitle, "?SHEET1"))->setCurrentIndex(6); }));
    steps.push_back({"the vendor tab", [&] { return qt.screen.ready(kTitle, "?LOOKUPSTART:7"); },
                     [&] { qt.screen.click(kTitle, "?LOOKUPSTART:7"); }});
    steps.push_back({"the vendor lookup", [&] { return qt.screen.ready("Browse Vendor", "?SELECT:2"); },
                     [&] {
                         QTest::qWait(200);
                         qt.on.look("vendor-lookup");
                         qt.screen.click("Browse Vendor", "?SELECT:2");
                     }});
    steps.push_back({"the vendor picked",
                     [&] { return !common::test::openWindow("Browse Vendor") && qt.screen.ready(kTitle, "?EXIT"); },
                     [&] {
                         QTest::qWait(300);
                         qt.on.look("vendor-tab");
                         qobject_cast<QTabWidget*>(qt.screen.ready(kTitle, "?SHEET1"))->setCurrentIndex(5);
                     }});
    // The expiry dates show whole in their entries.
    steps.push_back({"the expiry date tab", [&] { return qt.screen.ready(kTitle, "?CALENDAR"); },
                     [&] {
                         EXPECT_TRUE(qt.screen.typeInto(kTitle, "?STARTDATE", "31/12/2024"));
                         QTest::qWait(200);
                         qt.on.look("expiry-tab");
                         qt.screen.click(kTitle, "?EXIT");
                     }});
    globals() = SoftwareGlobals{};
    qt.run(steps, Main);
    EXPECT_EQ(globals().MainStartVendorNo, "V1");
    // The window and the listings keep their places under their names.
    IniFile ini(dir.path() / "hollicott.INI");
    EXPECT_TRUE(ini.has("Main", "X"));
    EXPECT_TRUE(ini.has("SumSoftwareAssetNoRpt", "X") || ini.has("DetSoftwareAssetNoRpt", "X"));
}

}  // namespace
}  // namespace qm::softlist::test
