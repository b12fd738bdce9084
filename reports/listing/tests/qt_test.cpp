// pelmora under the Qt backend on a virtual display: the selection window,
// the currency and asset-number lookups, a summary and a detailed listing through the output question into the
// print preview, as a user sees them.
//
// With QM_PELMORA_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "listingfixture.h"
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

namespace qm::listing::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

class ListingQtTest : public ListingTest {};

TEST_F(ListingQtTest, TheSelectionWindowAndTwoListingsInThePreview) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Pelmora, "pelmora");
    const char* kTitle = "Print Asset Listing Report";
    std::vector<Step> steps = {
        qt.on.typing("the selection window", kTitle, {{"?MAINSTARTNO", "A001"}, {"?MAINENDNO", "A002"}}),
        {"the range typed", [&] { return globals().MainEndNo == "A002"; },
         [&] {
             qt.on.look("selection");
             // The window at its size, whatever its title's length and however many tabs it has.
             EXPECT_EQ(qm::test::Drawn(qt.be, *qm::test::openWindow(kTitle)).client(), (ui::Rect{0, 0, 187, 166}));
             common::test::expectDressed(qt.screen, kTitle, "?EXIT", QM_PICTURES,
                                         {kTitle, "WPrintera32.ico", "Gradient8.jpg"});
             // The tab's print buttons cross no line of their group's frame:
             // each stands inside its room, below its caption, as the style
             // draws it, or clear of the frame.
             Window& w = *qm::test::openWindow(kTitle);
             auto* box = qobject_cast<QGroupBox*>(qt.be.widget(w, "?GROUP1"));
             ASSERT_NE(box, nullptr);
             const QRect room = qm::test::groupBoxRoom(box);
             const QRect frame(box->mapTo(box->window(), QPoint(0, 0)), box->size());
             for (const char* id : {"?DETAILED:1", "?SUMMARY:1"}) {
                 QWidget* b = qt.be.widget(w, id);
                 ASSERT_NE(b, nullptr) << id;
                 const QRect at(b->mapTo(b->window(), QPoint(0, 0)), b->size());
                 EXPECT_TRUE(room.contains(at) || !frame.intersects(at))
                     << id << " at (" << at.x() << "," << at.y() << ") " << at.width() << "x" << at.height()
                     << " crosses its group's frame at (" << frame.x() << "," << frame.y() << ") " << frame.width()
                     << "x" << frame.height() << ", whose room is (" << room.x() << "," << room.y() << ") "
                     << room.width() << "x" << room.height();
             }
             qt.screen.click(kTitle, "?LOOKUPFOREX");
         }},
        // Two of the lookups, each at its own size, and back.
        {"the currency lookup", [&] { return qt.screen.ready("Browse Foreign Currencies", "?CLOSE"); },
         [&] {
             qt.on.look("currency-lookup");
             qt.screen.click("Browse Foreign Currencies", "?CLOSE");
         }},
        {"back for the asset lookup", [&] { return qt.screen.ready(kTitle, "?LOOKUPSTART:1"); },
         [&] { qt.screen.click(kTitle, "?LOOKUPSTART:1"); }},
        {"the asset lookup", [&] { return qt.screen.ready("Browse Records", "?CLOSE"); },
         [&] {
             qt.on.look("asset-lookup");
             qt.screen.click("Browse Records", "?CLOSE");
         }},
    };
    common::test::append(steps, qt.on.report(kTitle, "?SUMMARY:1", "summary-preview"));
    common::test::append(steps, qt.on.report(kTitle, "?DETAILED:1", "detailed-preview"));
    steps.push_back(qt.on.backIn("back in the selection window", kTitle, "?EXIT"));
    globals() = ListingGlobals{};
    qt.run(steps, Main);
    // The selection window and the preview keep their places under their names.
    IniFile ini(dir.path() / "pelmora.INI");
    EXPECT_TRUE(ini.has("Main", "X"));
    EXPECT_TRUE(ini.has("SumAssetListingAssetNoRpt", "X") || ini.has("DetAssetListingAssetNoRpt", "X"));
}

}  // namespace
}  // namespace qm::listing::test
