// pelmora under the Qt backend on a virtual display: the selection window,
// a summary and a detailed listing through the output question into the
// print preview, as a user sees them.
//
// With QM_PELMORA_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "listingfixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtreportsteps.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/settings.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::listing::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

class ListingQtTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        common::test::linkPictures(QM_PICTURES, dir.path());
    }
};

TEST_F(ListingQtTest, TheSelectionWindowAndTwoListingsInThePreview) {
    QtBackend be;
    common::QtReportServices services(be);
    const char* kTitle = "Print Asset Listing Report";
    const common::test::Screen screen{be};
    const common::test::ReportSteps on(screen, "QM_PELMORA_SHOTS");
    std::vector<Step> steps = {
        on.typing("the selection window", kTitle, {{"?MAINSTARTNO", "A001"}, {"?MAINENDNO", "A002"}}),
        {"the range typed", [&] { return globals().MainEndNo == "A002"; }, [&] { on.look("selection"); }},
    };
    common::test::append(steps, on.report(kTitle, "?SUMMARY:1", "summary-preview"));
    common::test::append(steps, on.report(kTitle, "?DETAILED:1", "detailed-preview"));
    steps.push_back(on.backIn("back in the selection window", kTitle, "?EXIT"));
    globals() = ListingGlobals{};
    common::test::runThrough(be, steps, dict::Program::Pelmora, "pelmora", Main);
    // The selection window and the preview keep their places under their names.
    IniFile ini(dir.path() / "pelmora.INI");
    EXPECT_TRUE(ini.has("Main", "X"));
    EXPECT_TRUE(ini.has("SumAssetListingAssetNoRpt", "X") || ini.has("DetAssetListingAssetNoRpt", "X"));
}

}  // namespace
}  // namespace qm::listing::test
