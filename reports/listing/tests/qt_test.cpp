// pelmora under the Qt backend on a virtual display: the selection window,
// the currency and asset-number lookups, a summary and a detailed listing through the output question into the
// print preview, as a user sees them.
//
// With QM_PELMORA_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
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
             // Each tab's heading a bold text of its own, whole and clear of the print buttons; a box a
             // unit round each entry, on top at its corner.
             qm::test::Drawn d(qt.be, *qm::test::openWindow(kTitle));
             for (int tab = 1; tab <= 9; ++tab) {
                 const std::string id = "?GROUP" + std::to_string(tab);
                 auto* text = qobject_cast<QLabel*>(d.widget(id));
                 ASSERT_NE(text, nullptr) << id << " is drawn as a frame's title";
                 EXPECT_TRUE(text->font().bold()) << id;
                 EXPECT_EQ(d.captionAt(id), QPoint(22, 40)) << id;
                 EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << id << " is cut";
             }
             const ui::Rect heading = d.geometry("?GROUP1");
             for (const char* id : {"?DETAILED:1", "?SUMMARY:1"})
                 EXPECT_LE(heading.x + heading.w, d.geometry(id).x) << "the heading runs into " << id;
             for (const auto& [id, at] : {std::pair{"?FROMBOX:1", ui::Rect{45, 53, 46, 13}},
                                          std::pair{"?TOBOX:1", ui::Rect{45, 69, 46, 13}}}) {
                 EXPECT_EQ(d.geometry(id), at) << id;
                 QWidget* w = d.widget(id);
                 ASSERT_TRUE(w && w->isVisible()) << id;
                 EXPECT_EQ(w->parentWidget()->childAt(w->geometry().topLeft()), w) << id << " is not on top at its corner";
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
