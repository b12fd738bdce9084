// moltrake under the Qt backend: the selection window as drawn, lumbrel's
// control for control: "E&xit" with its icon in the column of the print
// buttons, under them; the program ends from it.
//
// With QM_MOLTRAKE_SHOTS naming a folder, the test saves what the screen
// shows there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "fadepnfixture.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/moltrake/moltrake.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"

namespace qm::moltrake::test {
namespace {

using qm::test::Step;

class MoltrakeQtTest : public fadepn::test::FixedAssetTest {};

TEST_F(MoltrakeQtTest, ExitStandsWithItsIconUnderThePrintButtons) {
    fadepn::registerSchedules(dict::Program::Moltrake);
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Moltrake, "moltrake");
    const char* kMain = "Print Fixed Asset Schedule";
    std::vector<Step> steps = {
        {"the selection window", [&] { return qt.screen.ready(kMain, "?EXIT") != nullptr; },
         [&] {
             QTest::qWait(200);
             qt.on.look("selection");
             common::test::expectDressed(qt.screen, kMain, "?EXIT", QM_PICTURES, {kMain, "", ""});
             auto* exit = qobject_cast<QAbstractButton*>(qt.screen.ready(kMain, "?EXIT"));
             ASSERT_NE(exit, nullptr);
             EXPECT_FALSE(exit->icon().isNull());
             // lumbrel's size and places, in the window's dialog units.
             const qm::test::Drawn drawn(qt.be, *common::test::openWindow(kMain));
             EXPECT_EQ(drawn.client(), (ui::Rect{0, 0, 202, 151}));
             EXPECT_EQ(drawn.geometry("?DETAILED:1"), (ui::Rect{124, 24, 62, 13}));
             EXPECT_EQ(drawn.geometry("?SUMMARY:1"), (ui::Rect{124, 41, 62, 13}));
             EXPECT_EQ(drawn.geometry("?EXIT"), (ui::Rect{124, 58, 62, 13}));
             qt.screen.click(kMain, "?EXIT");
         }},
    };
    qt.run(steps, Main);
}

}  // namespace
}  // namespace qm::moltrake::test
