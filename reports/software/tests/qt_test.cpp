// hollicott under the Qt backend on a virtual display: the selection window,
// a summary and a detailed listing through the output question into the
// print preview, as a user sees them.
//
// With QM_HOLLICOTT_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "qm/common/program.h"
#include "qm/common/test/qtscreen.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/settings.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"
#include "softlistfixture.h"

namespace qm::softlist::test {
namespace {

using namespace qm::ui;
using common::test::openWindow;
using qm::test::Driver;
using qm::test::Step;

void look(const char* name) { common::test::lookAt("QM_HOLLICOTT_SHOTS", name); }

class SoftwareQtTest : public SoftwareTest {
protected:
    void SetUp() override {
        SoftwareTest::SetUp();
        common::test::linkPictures(QM_PICTURES, dir.path());
    }
};

TEST_F(SoftwareQtTest, TheSelectionWindowAndTwoListingsInThePreview) {
    QtBackend be;
    common::QtReportServices services(be);
    const char* kTitle = "Print Software Listing Report";
    const common::test::Screen screen{be};
    auto ready = [&](std::string_view title, std::string_view id) { return screen.ready(title, id); };
    auto click = [&](std::string_view title, std::string_view id) { screen.click(title, id); };
    auto typeInto = [&](const char* id, const char* text) { EXPECT_TRUE(screen.typeInto(kTitle, id, text)) << id; };
    auto listing = [&](const char* button, const char* shotName) {
        return std::vector<Step>{
            {std::string("the button ") + button, [&, button] { return ready(kTitle, button); },
             [&, button] { click(kTitle, button); }},
            {"the output question", [&] { return ready(report::kChooserTitle, dialogs::kOutputOk); },
             [&] { click(report::kChooserTitle, dialogs::kOutputOk); }},
            {"the preview", [&] { return ready("Report Preview", dialogs::kPreviewExit); },
             [&, shotName] {
                 QTest::qWait(300);
                 look(shotName);
                 click("Report Preview", dialogs::kPreviewExit);
             }},
        };
    };
    std::vector<Step> steps = {
        {"the selection window", [&] { return ready(kTitle, "?MAINSTARTNO"); },
         [&] {
             typeInto("?MAINSTARTNO", "A001");
             typeInto("?MAINENDNO", "A002");
         }},
        {"the range typed", [&] { return globals().MainEndNo == "A002"; }, [&] { look("selection"); }},
    };
    for (auto& s : listing("?SUMMARY:1", "summary-preview")) steps.push_back(s);
    for (auto& s : listing("?DETAILED:1", "detailed-preview")) steps.push_back(s);
    // The vendor tab and its lookup.
    steps.push_back({"back in the selection window",
                     [&] { return !openWindow("Report Preview") && ready(kTitle, "?SHEET1"); },
                     [&] { qobject_cast<QTabWidget*>(ready(kTitle, "?SHEET1"))->setCurrentIndex(6); }});
    steps.push_back({"the vendor tab", [&] { return ready(kTitle, "?LOOKUPSTART:7"); },
                     [&] { click(kTitle, "?LOOKUPSTART:7"); }});
    steps.push_back({"the vendor lookup", [&] { return ready("Browse Vendor", "?SELECT:2"); },
                     [&] {
                         QTest::qWait(200);
                         look("vendor-lookup");
                         click("Browse Vendor", "?SELECT:2");
                     }});
    steps.push_back({"the vendor picked", [&] { return !openWindow("Browse Vendor") && ready(kTitle, "?EXIT"); },
                     [&] {
                         QTest::qWait(300);
                         look("vendor-tab");
                         click(kTitle, "?EXIT");
                     }});
    Driver d(be, steps);
    globals() = SoftwareGlobals{};
    const int rc = common::runReportProgram(be, dict::Program::Hollicott, "hollicott", Main);
    EXPECT_EQ(d.stuck(), "");
    EXPECT_EQ(d.done(), steps.size());
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(globals().MainStartVendorNo, "V1");
    // The window and the listings keep their places under their names.
    IniFile ini(dir.path() / "hollicott.INI");
    EXPECT_TRUE(ini.has("Main", "X"));
    EXPECT_TRUE(ini.has("SumSoftwareAssetNoRpt", "X") || ini.has("DetSoftwareAssetNoRpt", "X"));
}

}  // namespace
}  // namespace qm::softlist::test
