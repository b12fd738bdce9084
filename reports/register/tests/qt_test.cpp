// brisdane under the Qt backend on a virtual display: the selection window
// and the register by asset number through the output question into the
// print preview, as a user sees them; and the stop when the company record
// has gone since the selection window opened.
//
// With QM_BRISDANE_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/settings.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"
#include "registerfixture.h"

namespace qm::assetregister::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

class RegisterQtTest : public RegisterTest {};

TEST_F(RegisterQtTest, TheSelectionWindowAndARegisterPageInThePreview) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Brisdane, "brisdane");
    const char* kTitle = "Print Asset Register Report";
    std::vector<Step> steps = {
        qt.on.typing("the selection window", kTitle, {{"?MAINSTARTNO", "A01"}, {"?MAINENDNO", "A03"}, {"?VARFOREX", "USD"}}),
        {"the range typed", [&] { return globals().MainEndNo == "A03"; },
         [&] {
             qt.on.look("selection");
             common::test::expectDressed(qt.screen, kTitle, "?EXIT", QM_PICTURES, {kTitle, "", "Gradient8.jpg"});
             // Away from the screen's middle, where the progress window stands all the same.
             QWidget* selection = qt.screen.ready(kTitle, "?EXIT")->window();
             selection->move(selection->screen()->availableGeometry().topLeft() + QPoint(10, 10));
         }},
    };
    std::vector<Step> printed = qt.on.report(kTitle, "?PRINT:1", "register-preview");
    // The output question asks over the progress window, centred on the screen.
    const std::string progress = "Progress...";
    printed[1] = {"the output question over the progress window",
                 [&] {
                     return qt.screen.ready(report::kChooserTitle, dialogs::kOutputOk) &&
                            qt.screen.ready(progress, "?PROGRESS:CANCEL");
                 },
                 [&] {
                     qt.on.look("progress");
                     const QWidget* p = qt.screen.ready(progress, "?PROGRESS:CANCEL")->window();
                     const QRect screen = p->screen()->availableGeometry();
                     const QPoint off = p->frameGeometry().center() - screen.center();
                     EXPECT_LE(off.manhattanLength(), 40)
                         << "the progress window's middle " << p->frameGeometry().center().x() << ","
                         << p->frameGeometry().center().y() << ", the screen's " << screen.center().x() << ","
                         << screen.center().y();
                     qt.screen.click(report::kChooserTitle, dialogs::kOutputOk);
                 }};
    common::test::append(steps, std::move(printed));
    steps.push_back(qt.on.backIn("back in the selection window", kTitle, "?EXIT"));
    globals() = common::SelectionGlobals{};
    qt.run(steps, Main);
    // The run's places under brisdane's key names: the progress window in the
    // report's section, the preview in the one section of every report's.
    IniFile ini(dir.path() / "brisdane.INI");
    for (const char* section : {"DetAssetRegisterAssetNoRpt", "_PreviewWindow_"}) {
        for (const char* k : {"XPos", "YPos", "Width", "Height"}) EXPECT_TRUE(ini.has(section, k)) << section << k;
        EXPECT_EQ(ini.getString(section, "Maximize"), "No") << section;
        EXPECT_EQ(ini.getString(section, "Minimize"), "No") << section;
    }
    for (const char* k : {"X", "Maximized", "PreviewX"}) EXPECT_FALSE(ini.has("DetAssetRegisterAssetNoRpt", k)) << k;
}

// The company table emptied while the selection window stands open: the
// register's read of the record stops the program with the runtime's box,
// and OK ends it with exit code 1 and no preview.
TEST_F(RegisterQtTest, ACompanyRecordGoneSinceTheWindowOpenedEndsTheProgramAtTheRun) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Brisdane, "brisdane");
    const char* kTitle = "Print Asset Register Report";
    bool previewed = false;
    std::vector<Step> steps = {
        qt.on.typing("the selection window", kTitle, {{"?MAINSTARTNO", "A01"}, {"?MAINENDNO", "A03"}, {"?VARFOREX", "USD"}}),
        {"the range typed, the company record gone", [&] { return globals().MainEndNo == "A03"; },
         [&] {
             common::test::emptyCompanyTable();
             qt.screen.click(kTitle, "?PRINT:1");
         }},
        qt.on.outputQuestion(),
        {"the stop", [] { return qm::test::visibleBox() != nullptr; },
         [&] {
             QMessageBox* mb = qm::test::visibleBox();
             EXPECT_EQ(mb->windowTitle().toStdString(), "Error");
             EXPECT_EQ(mb->text().toStdString(), "Company: No Further Record  Press OK to end this application");
             previewed = common::test::openWindow(report::kPreviewTitle) != nullptr;
             QTest::qWait(200);
             qt.on.look("stop");
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
    };
    globals() = common::SelectionGlobals{};
    qm::test::Driver driver(qt.be, steps);
    const int rc = common::runReportProgram(qt.be, dict::Program::Brisdane, "brisdane", Main);
    EXPECT_EQ(driver.stuck(), "");
    EXPECT_EQ(driver.done(), steps.size());
    EXPECT_EQ(rc, 1);
    EXPECT_FALSE(previewed);
    EXPECT_EQ(common::test::openWindow(kTitle), nullptr);
}

}  // namespace
}  // namespace qm::assetregister::test
