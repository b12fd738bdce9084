// dunmarra under the Qt backend on a virtual display: the selection window
// with a tax rate typed, a summary schedule through the output question and
// the detailed schedule by type (which asks none) into the print preview.
//
// With QM_DUNMARRA_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "schedulefixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtscreen.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::deferredtax::test {
namespace {

using namespace qm::ui;
using qm::test::Driver;
using qm::test::Step;

using common::test::openWindow;
void look(const char* name) { common::test::lookAt("QM_DUNMARRA_SHOTS", name); }

class ScheduleQtTest : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        common::test::linkPictures(QM_PICTURES, dir.path());
    }
};

TEST_F(ScheduleQtTest, TheSelectionWindowAndTwoSchedulesInThePreview) {
    QtBackend be;
    common::QtReportServices services(be);
    const char* kTitle = "Print Deferred Taxation Schedule";
    const common::test::Screen screen{be};
    auto ready = [&](std::string_view title, std::string_view id) { return screen.ready(title, id); };
    auto click = [&](std::string_view title, std::string_view id) { screen.click(title, id); };
    auto typeInto = [&](const char* id, const char* text) { ASSERT_TRUE(screen.typeInto(kTitle, id, text)) << id; };
    auto schedule = [&](const char* button, bool asks, const char* shotName) {
        std::vector<Step> out{{std::string("the button ") + button, [&, button] { return ready(kTitle, button); },
                               [&, button] { click(kTitle, button); }}};
        if (asks)
            out.push_back({"the output question", [&] { return ready(report::kChooserTitle, dialogs::kOutputOk); },
                           [&] { click(report::kChooserTitle, dialogs::kOutputOk); }});
        out.push_back({"the preview", [&] { return ready("Report Preview", dialogs::kPreviewExit); },
                       [&, shotName] {
                           QTest::qWait(300);
                           look(shotName);
                           click("Report Preview", dialogs::kPreviewExit);
                       }});
        return out;
    };
    std::vector<Step> steps = {
        {"the selection window", [&] { return ready(kTitle, "?MAINSTARTNO"); },
         [&] {
             typeInto("?MAINSTARTNO", "A001");
             typeInto("?MAINENDNO", "A006");
             typeInto("?TAXRATE", "28");
             typeInto("?VARFOREX", "USD");
         }},
        {"the range typed", [&] { return globals().MainEndNo == "A006"; }, [&] { look("selection"); }},
    };
    for (auto& s : schedule("?SUMMARY:1", true, "summary-preview")) steps.push_back(s);
    steps.push_back({"the type tab", [&] { return qobject_cast<QTabWidget*>(ready(kTitle, "?SHEET1")); },
                     [&] { qobject_cast<QTabWidget*>(ready(kTitle, "?SHEET1"))->setCurrentIndex(1); }});
    steps.push_back({"the type range", [&] { return ready(kTitle, "?MAINSTARTTYPE"); },
                     [&] {
                         typeInto("?MAINSTARTTYPE", "TY");
                         typeInto("?MAINENDTYPE", "VE");
                     }});
    for (auto& s : schedule("?DETAILED:2", false, "detailed-preview")) steps.push_back(s);
    steps.push_back({"back in the selection window", [&] { return !openWindow("Report Preview") && ready(kTitle, "?EXIT"); },
                     [&] { click(kTitle, "?EXIT"); }});
    Driver d(be, steps);
    globals() = DeferredTaxGlobals{};
    const int rc = common::runReportProgram(be, dict::Program::Dunmarra, "dunmarra", Main);
    EXPECT_EQ(d.stuck(), "");
    EXPECT_EQ(d.done(), steps.size());
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "dunmarra.INI"));
}

}  // namespace
}  // namespace qm::deferredtax::test
