// elsquith under the Qt backend on a virtual display: the selection window
// with a range and a currency typed, the detailed projection by asset number
// and the summary by type, each through the output question into the print
// preview.
//
// With QM_ELSQUITH_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "projectionfixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtscreen.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::projection::test {
namespace {

using namespace qm::ui;
using qm::test::Driver;
using qm::test::Step;

using common::test::openWindow;
void look(const char* name) { common::test::lookAt("QM_ELSQUITH_SHOTS", name); }

class ProjectionQtTest : public ProjectionReportTest {
protected:
    void SetUp() override {
        ProjectionReportTest::SetUp();
        common::test::linkPictures(QM_PICTURES, dir.path());
    }
};

TEST_F(ProjectionQtTest, TheSelectionWindowAndTwoProjectionsInThePreview) {
    QtBackend be;
    common::QtReportServices services(be);
    const char* kTitle = "Print Depreciation Projection Report";
    const common::test::Screen screen{be};
    auto ready = [&](std::string_view title, std::string_view id) { return screen.ready(title, id); };
    auto click = [&](std::string_view title, std::string_view id) { screen.click(title, id); };
    auto typeInto = [&](const char* id, const char* text) { ASSERT_TRUE(screen.typeInto(kTitle, id, text)) << id; };
    std::vector<std::string> previews;
    auto report = [&](const char* button, const char* shotName) {
        return std::vector<Step>{
            {std::string("the button ") + button, [&, button] { return ready(kTitle, button); },
             [&, button] { click(kTitle, button); }},
            {"the output question", [&] { return ready(report::kChooserTitle, dialogs::kOutputOk); },
             [&] { click(report::kChooserTitle, dialogs::kOutputOk); }},
            {"the preview", [&] { return ready("Report Preview", dialogs::kPreviewExit); },
             [&, shotName] {
                 QTest::qWait(300);
                 look(shotName);
                 previews.push_back(shotName);
                 click("Report Preview", dialogs::kPreviewExit);
             }},
        };
    };
    std::vector<Step> steps = {
        {"the selection window", [&] { return ready(kTitle, "?MAINSTARTNO"); },
         [&] {
             typeInto("?MAINSTARTNO", "A001");
             typeInto("?MAINENDNO", "A004");
             typeInto("?VARFOREX", "USD");
         }},
        {"the range typed", [&] { return globals().MainEndNo == "A004"; }, [&] { look("selection"); }},
    };
    for (auto& s : report("?DETAILED:1", "detailed-preview")) steps.push_back(s);
    steps.push_back({"the type tab", [&] { return qobject_cast<QTabWidget*>(ready(kTitle, "?SHEET1")); },
                     [&] { qobject_cast<QTabWidget*>(ready(kTitle, "?SHEET1"))->setCurrentIndex(1); }});
    steps.push_back({"the type range", [&] { return ready(kTitle, "?MAINSTARTTYPE"); },
                     [&] {
                         typeInto("?MAINSTARTTYPE", "TY");
                         typeInto("?MAINENDTYPE", "VE");
                     }});
    for (auto& s : report("?SUMMARY:2", "summary-preview")) steps.push_back(s);
    steps.push_back({"back in the selection window",
                     [&] { return !openWindow("Report Preview") && ready(kTitle, "?EXIT"); },
                     [&] { click(kTitle, "?EXIT"); }});
    Driver d(be, steps);
    globals() = common::SelectionGlobals{};
    const int rc = common::runReportProgram(be, dict::Program::Elsquith, "elsquith", Main);
    EXPECT_EQ(d.stuck(), "");
    EXPECT_EQ(d.done(), steps.size());
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(previews.size(), 2u);
    // The window set the currency and the as-at date for the reports.
    EXPECT_EQ(globals().GloForexCode, "USD");
    EXPECT_EQ(globals().GloForexRate, Decimal::parse("2"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "elsquith.INI"));
}

}  // namespace
}  // namespace qm::projection::test
