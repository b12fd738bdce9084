// lumbrel under the Qt backend: the selection window opens on the home
// currency, a detailed schedule by branch goes through the output question
// to the print preview, and the program ends from "E&xit".
//
// With QM_LUMBREL_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "fadepnfixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtscreen.h"
#include "qm/lumbrel/lumbrel.h"
#include "qm/report/rules.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::lumbrel::test {
namespace {

using namespace qm::ui;
using qm::test::Driver;
using qm::test::Step;

void shot(const char* name) { common::test::lookAt("QM_LUMBREL_SHOTS", name); }

class LumbrelQtTest : public fadepn::test::FixedAssetTest {};

TEST_F(LumbrelQtTest, TheSelectionWindowRunsADetailedScheduleByBranchIntoThePreview) {
    common::test::linkPictures(QM_PICTURES, dir.path());
    fadepn::registerSchedules(dict::Program::Lumbrel);
    QtBackend be;
    common::QtReportServices services(be);
    const common::test::Screen screen{be};
    const char* kMain = "Print Fixed Asset Schedule By Branch";
    const std::string chooser(report::kChooserTitle), preview(report::kPreviewTitle);
    std::vector<Step> steps = {
        {"the selection window", [&] { return screen.ready(kMain, "?DETAILED:1") != nullptr; },
         [&] {
             auto* currency = qobject_cast<QLineEdit*>(screen.ready(kMain, "?VARFOREX"));
             ASSERT_NE(currency, nullptr);
             EXPECT_EQ(currency->text().toStdString(), "MYR");
             ASSERT_TRUE(screen.typeInto(kMain, "?MAINSTARTBRA", "BR1"));
             ASSERT_TRUE(screen.typeInto(kMain, "?MAINENDBRA", "BR2"));
             QTest::qWait(200);
             shot("selection");
             screen.click(kMain, "?DETAILED:1");
         }},
        {"the output question", [&] { return screen.ready(chooser, "?OUTPUT:OK") != nullptr; },
         [&] {
             shot("output");
             screen.click(chooser, "?OUTPUT:OK");
         }},
        {"the preview", [&] { return screen.ready(preview, "?PREVIEW:EXIT") != nullptr; },
         [&] {
             QTest::qWait(300);
             shot("preview");
             screen.click(preview, "?PREVIEW:EXIT");
         }},
        {"the selection window again", [&] { return screen.ready(kMain, "?EXIT") != nullptr; },
         [&] { screen.click(kMain, "?EXIT"); }},
    };
    const std::size_t count = steps.size();
    Driver driver(be, std::move(steps));
    const int rc = common::runReportProgram(be, dict::Program::Lumbrel, "lumbrel", Main);
    EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
    EXPECT_EQ(driver.done(), count);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(previewer->shown, 0);  // the Qt preview showed it, not the headless one
}

}  // namespace
}  // namespace qm::lumbrel::test
