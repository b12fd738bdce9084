// jorvale under the Qt backend: the selection window opens on the home
// currency, "&Update" rebuilds the allowance totals in its own window, a
// two-row schedule of one branch goes through the output question to the
// print preview, and the program ends from "E&xit". kestrin's window opens
// on its own two ranges.
//
// With QM_JORVALE_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "schedulefixture.h"
#include "qm/ca/totals.h"
#include "qm/common/program.h"
#include "qm/common/test/qtscreen.h"
#include "qm/report/rules.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::ca::test {
namespace {

using namespace qm::ui;
using qm::test::Driver;
using qm::test::Step;

void shot(const char* name) { common::test::lookAt("QM_JORVALE_SHOTS", name); }

QWidget* ready(QtBackend& be, std::string_view title, const char* id) {
    return common::test::Screen{be}.ready(title, id);
}

void enter(QtBackend& be, std::string_view title, const char* id, const char* text) {
    ASSERT_TRUE(common::test::Screen{be}.typeInto(title, id, text)) << id;
}

class QtProgramTest : public AllowanceScheduleTest {
protected:
    void SetUp() override {
        AllowanceScheduleTest::SetUp();
        globals() = ScheduleGlobals{};
        keepBooksIn("MYR");
        add("CapAll", {{"CAP:AssetNo", "A004"}, {"CAP:DATE", std::to_string(day(2025, 3, 1))}, {"CAP:INITIAL", "15"}});
        common::test::linkPictures(QM_PICTURES, dir.path());
    }
};

TEST_F(QtProgramTest, JorvaleUpdatesTheTotalsAndShowsATwoRowScheduleInThePreview) {
    registerSchedules(dict::Program::Jorvale);
    QtBackend be;
    common::QtReportServices services(be);
    const char* kMain = "Print FA Schedule (Capital Allowance) By Branch";
    const std::string rebuild(kRebuildTitle);
    const std::string chooser(report::kChooserTitle), preview(report::kPreviewTitle);
    std::vector<Step> steps = {
        {"the selection window", [&] { return ready(be, kMain, "?TWOROW:1") != nullptr; },
         [&] {
             auto* currency = qobject_cast<QLineEdit*>(ready(be, kMain, "?VARFOREX"));
             ASSERT_NE(currency, nullptr);
             EXPECT_EQ(currency->text().toStdString(), "MYR");
             shot("selection");
             QTest::mouseClick(ready(be, kMain, "?OKBUTTON"), Qt::LeftButton);
         }},
        {"the rebuild's closing message",
         [&] {
             ui::Window* w = common::test::openWindow(rebuild);
             return w && w->control("?MSG1").screen == kComplete && ready(be, rebuild, "?CANCELBUTTON");
         },
         [&] {
             QTest::qWait(200);
             shot("update");
             QTest::mouseClick(ready(be, rebuild, "?CANCELBUTTON"), Qt::LeftButton);
         }},
        {"the selection window again", [&] { return !common::test::openWindow(rebuild) && ready(be, kMain, "?TWOROW:1"); },
         [&] {
             enter(be, kMain, "?MAINSTARTBRA", "BR2");
             enter(be, kMain, "?MAINENDBRA", "BR2");
             QTest::mouseClick(ready(be, kMain, "?TWOROW:1"), Qt::LeftButton);
         }},
        {"the output question", [&] { return ready(be, chooser, "?OUTPUT:OK") != nullptr; },
         [&] { QTest::mouseClick(ready(be, chooser, "?OUTPUT:OK"), Qt::LeftButton); }},
        {"the preview", [&] { return ready(be, preview, "?PREVIEW:EXIT") != nullptr; },
         [&] {
             QTest::qWait(300);
             shot("preview");
             QTest::mouseClick(ready(be, preview, "?PREVIEW:EXIT"), Qt::LeftButton);
         }},
        {"the selection window at the end", [&] { return ready(be, kMain, "?EXIT") != nullptr; },
         [&] { QTest::mouseClick(ready(be, kMain, "?EXIT"), Qt::LeftButton); }},
    };
    const std::size_t count = steps.size();
    Driver driver(be, std::move(steps));
    const int rc = common::runReportProgram(be, dict::Program::Jorvale, "jorvale",
                                            [] { selectionWindow(dict::Program::Jorvale); });
    EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
    EXPECT_EQ(driver.done(), count);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(previewer->shown, 0);  // the Qt preview showed it, not the headless one
    EXPECT_EQ(globals().GloFYStart, day(2025, 1, 1));
}

TEST_F(QtProgramTest, KestrinOpensOnItsTypeAndTaxCategoryRanges) {
    registerSchedules(dict::Program::Kestrin);
    QtBackend be;
    common::QtReportServices services(be);
    const char* kMain = "Print Fixed Asset Schedule (Capital Allowance)";
    std::vector<Step> steps = {
        {"the selection window", [&] { return ready(be, kMain, "?MAINSTARTTYPE") != nullptr; },
         [&] {
             enter(be, kMain, "?MAINSTARTTYPE", "TY");
             QTest::qWait(200);
             shot("kestrin");
             QTest::mouseClick(ready(be, kMain, "?EXIT"), Qt::LeftButton);
         }},
    };
    Driver driver(be, std::move(steps));
    const int rc = common::runReportProgram(be, dict::Program::Kestrin, "kestrin",
                                            [] { selectionWindow(dict::Program::Kestrin); });
    EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(globals().MainStartType, "TY");
}

}  // namespace
}  // namespace qm::ca::test
