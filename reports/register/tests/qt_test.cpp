// brisdane under the Qt backend on a virtual display: the selection window
// and the register by asset number through the output question into the
// print preview, as a user sees them.
//
// With QM_BRISDANE_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QTest>

#include "qm/common/program.h"
#include "qm/common/test/qtscreen.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"
#include "registerfixture.h"

namespace qm::assetregister::test {
namespace {

using namespace qm::ui;
using qm::test::Driver;
using qm::test::Step;

void look(const char* name) { common::test::lookAt("QM_BRISDANE_SHOTS", name); }

class RegisterQtTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        common::test::linkPictures(QM_PICTURES, dir.path());
    }
};

TEST_F(RegisterQtTest, TheSelectionWindowAndARegisterPageInThePreview) {
    QtBackend be;
    common::QtReportServices services(be);
    const char* kTitle = "Print Asset Register Report";
    const common::test::Screen screen{be};
    auto ready = [&](std::string_view title, std::string_view id) { return screen.ready(title, id); };
    auto click = [&](std::string_view title, std::string_view id) { screen.click(title, id); };
    auto typeInto = [&](const char* id, const char* text) { EXPECT_TRUE(screen.typeInto(kTitle, id, text)) << id; };
    std::vector<Step> steps = {
        {"the selection window", [&] { return ready(kTitle, "?MAINSTARTNO"); },
         [&] {
             typeInto("?MAINSTARTNO", "A01");
             typeInto("?MAINENDNO", "A03");
             typeInto("?VARFOREX", "USD");
         }},
        {"the range typed", [&] { return globals().MainEndNo == "A03"; }, [&] { look("selection"); }},
        {"the print button", [&] { return ready(kTitle, "?PRINT:1"); }, [&] { click(kTitle, "?PRINT:1"); }},
        {"the output question", [&] { return ready(report::kChooserTitle, dialogs::kOutputOk); },
         [&] { click(report::kChooserTitle, dialogs::kOutputOk); }},
        {"the preview", [&] { return ready("Report Preview", dialogs::kPreviewExit); },
         [&] {
             QTest::qWait(300);
             look("register-preview");
             click("Report Preview", dialogs::kPreviewExit);
         }},
        {"back in the selection window", [&] { return !common::test::openWindow("Report Preview") && ready(kTitle, "?EXIT"); },
         [&] { click(kTitle, "?EXIT"); }},
    };
    Driver d(be, steps);
    globals() = common::SelectionGlobals{};
    const int rc = common::runReportProgram(be, dict::Program::Brisdane, "brisdane", Main);
    EXPECT_EQ(d.stuck(), "");
    EXPECT_EQ(d.done(), steps.size());
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "brisdane.INI"));
}

}  // namespace
}  // namespace qm::assetregister::test
