// quenlow under the Qt backend: the selection window opens on the home
// currency, a detailed schedule by asset number goes through the output
// question to the print preview, and the program ends from "E&xit".
//
// With QM_QUENLOW_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <filesystem>

#include "qm/common/program.h"
#include "qm/common/test/qtreportsteps.h"
#include "qm/report/rules.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"
#include "schedulefixture.h"

namespace qm::caschedule::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

void shot(const char* name) { common::test::lookAt("QM_QUENLOW_SHOTS", name); }

// A control of an open window that shows on the screen, enabled.
QWidget* ready(QtBackend& be, std::string_view title, const char* id) {
    return common::test::Screen{be}.ready(title, id);
}

void enter(QtBackend& be, std::string_view title, const char* id, const char* text) {
    ASSERT_TRUE(common::test::Screen{be}.typeInto(title, id, text)) << id;
}

TEST_F(ScheduleTest, TheSelectionWindowRunsADetailedScheduleIntoThePreview) {
    common::test::linkPictures(QM_PICTURES, dir.path());
    QtBackend be;
    common::QtReportServices services(be);
    const char* kMain = "Print Capital Allowance Schedule";
    const common::test::Screen screen{be};
    const common::test::ReportSteps on(screen, "QM_QUENLOW_SHOTS");
    std::vector<Step> steps = {
        {"the selection window", [&] { return ready(be, kMain, "?DETAILED:1") != nullptr; },
         [&] {
             auto* currency = qobject_cast<QLineEdit*>(ready(be, kMain, "?VARFOREX"));
             ASSERT_NE(currency, nullptr);
             EXPECT_EQ(currency->text().toStdString(), "MYR");
             enter(be, kMain, "?MAINSTARTNO", "A001");
             enter(be, kMain, "?MAINENDNO", "A004");
             shot("selection");
             QTest::mouseClick(ready(be, kMain, "?DETAILED:1"), Qt::LeftButton);
         }},
        on.outputQuestion("output"),
        on.preview("preview"),
        on.backIn("the selection window again", kMain, "?EXIT"),
    };
    common::test::runThrough(be, steps, dict::Program::Quenlow, "quenlow", Main);
    EXPECT_EQ(previewer->shown, 0);  // the Qt preview showed it, not the headless one
}

}  // namespace
}  // namespace qm::caschedule::test
