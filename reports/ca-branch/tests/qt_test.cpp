// jorvale under the Qt backend: the selection window opens on the home
// currency, "&Update" rebuilds the allowance totals in its own window, a
// two-row schedule of one branch goes through the output question to the
// print preview, and the program ends from "E&xit". kestrin's window opens
// on its own two ranges. No size is given for the selection windows or the
// rebuild's: under a window manager each title bar shows the whole title.
//
// With QM_JORVALE_SHOTS (kestrin: QM_KESTRIN_SHOTS) naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "schedulefixture.h"
#include "qm/ca/totals.h"
#include "qm/common/program.h"
#include "qm/common/test/headings.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/report/rules.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::ca::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

// Each tab's range heading as drawn: a bold text of its own at 20,30 of the
// controls' layout (which stands in the middle of a window widened for its
// title), the whole of it shown, and no frame round the range.
void expectRangeHeadings(ui::QtBackend& be, const char* title, std::vector<std::string> headings) {
    qm::test::Drawn d(be, *common::test::openWindow(title));
    std::vector<common::test::HeadingText> want;
    for (std::size_t i = 0; i < headings.size(); ++i)
        want.push_back({"?GROUP" + std::to_string(i + 1), headings[i], QPoint(20 + d.shiftOf("?SHEET1"), 30)});
    common::test::expectHeadingTexts(d, want);
    EXPECT_TRUE(be.clientWidget(*common::test::openWindow(title))->findChildren<QGroupBox*>().isEmpty());
}

// The tips the range entries show as the pointer rests on them ("" none).
void expectEntryTips(ui::QtBackend& be, const char* title,
                     std::vector<std::pair<const char*, std::string>> tips) {
    ui::Window* w = common::test::openWindow(title);
    ASSERT_NE(w, nullptr);
    for (const auto& [id, tip] : tips) {
        QWidget* e = be.widget(*w, id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e->toolTip().toStdString(), tip) << id;
    }
}

std::string entryTip(int characters) {
    return "Enter up to a maximum of " + std::to_string(characters) +
           " alpha-numeric\ncharacters or click the right button to open\na list for selection";
}

class QtProgramTest : public AllowanceScheduleTest {
protected:
    void SetUp() override {
        AllowanceScheduleTest::SetUp();
        globals() = ScheduleGlobals{};
        keepBooksIn("MYR");
        add("CapAll", {{"CAP:AssetNo", "A004"}, {"CAP:DATE", std::to_string(day(2025, 3, 1))}, {"CAP:INITIAL", "15"}});
    }
};

TEST_F(QtProgramTest, JorvaleUpdatesTheTotalsAndShowsATwoRowScheduleInThePreview) {
    registerSchedules(dict::Program::Jorvale);
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Jorvale, "jorvale");
    const char* kMain = "Print FA Schedule (Capital Allowance) By Branch";
    const std::string rebuild(kRebuildTitle);
    const std::string chooser(report::kChooserTitle), preview(report::kPreviewTitle);
    qm::test::TitleBar mainBar(kMain), rebuildBar(QString::fromStdString(rebuild));
    std::vector<Step> steps = {
        {"the selection window", [&] { return qt.screen.ready(kMain, "?TWOROW:1", mainBar) != nullptr; },
         [&] {
             qm::test::expectWholeTitle(mainBar);
             EXPECT_EQ(qt.screen.entryText(kMain, "?VARFOREX"), "MYR");
             common::test::expectDressed(qt.screen, kMain, "?EXIT", QM_PICTURES, {kMain, "", "Gradient8.jpg"});
             expectRangeHeadings(qt.be, kMain, {" Select Branch ", " Select Branch "});
             expectEntryTips(qt.be, kMain,
                             {{"?MAINSTARTBRA", ""}, {"?MAINENDBRA", ""}, {"?MAINSTARTBRA:2", ""}, {"?MAINENDBRA:2", ""}});
             qt.on.look("selection");
             qt.screen.click(kMain, "?OKBUTTON");
         }},
        {"the rebuild's closing message",
         [&] {
             ui::Window* w = common::test::openWindow(rebuild);
             return w && w->control("?MSG1").screen == kComplete &&
                    qt.screen.ready(rebuild, "?CANCELBUTTON", rebuildBar) != nullptr;
         },
         [&] {
             qm::test::expectWholeTitle(rebuildBar);
             QTest::qWait(200);
             qt.on.look("update");
             qt.screen.click(rebuild, "?CANCELBUTTON");
         }},
        {"the selection window again", [&] { return !common::test::openWindow(rebuild) && qt.screen.ready(kMain, "?TWOROW:1"); },
         [&] {
             ASSERT_TRUE(qt.screen.typeInto(kMain, "?MAINSTARTBRA", "BR2"));
             ASSERT_TRUE(qt.screen.typeInto(kMain, "?MAINENDBRA", "BR2"));
             qt.screen.click(kMain, "?TWOROW:1");
         }},
        {"the output question", [&] { return qt.screen.ready(chooser, "?OUTPUT:OK") != nullptr; },
         [&] { qt.screen.click(chooser, "?OUTPUT:OK"); }},
        {"the preview", [&] { return qt.screen.ready(preview, "?PREVIEW:EXIT") != nullptr; },
         [&] {
             QTest::qWait(300);
             qt.on.look("preview");
             qt.screen.click(preview, "?PREVIEW:EXIT");
         }},
        {"the selection window at the end", [&] { return qt.screen.ready(kMain, "?EXIT") != nullptr; },
         [&] { qt.screen.click(kMain, "?EXIT"); }},
    };
    qt.run(steps, [] { selectionWindow(dict::Program::Jorvale); });
    EXPECT_EQ(previewer->shown, 0);  // the Qt preview showed it, not the headless one
    EXPECT_EQ(globals().GloFYStart, day(2025, 1, 1));
}

// A range typed on the "Asset Type" tab, left by a click on the "Tax
// Category" tab: the entry the click left is taken as Tab takes it, and the
// other tab's entries, which show the same range, show it; its print button
// prints it (the output question comes, no "Fields Entry Error").
TEST_F(QtProgramTest, ARangeLeftByAClickOnTheOtherTabShowsThereAndPrints) {
    registerSchedules(dict::Program::Jorvale);
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Jorvale, "jorvale");
    qm::test::XInput x(&qt.be);
    const char* kMain = "Print FA Schedule (Capital Allowance) By Branch";
    const std::string chooser(report::kChooserTitle);
    auto window = [&] { return common::test::openWindow(kMain); };
    auto line = [&](const char* id) { return qobject_cast<QLineEdit*>(qt.be.widget(*window(), id)); };
    auto on = [&](const char* id) { return x.settled() && window() && window()->focus() == id; };
    std::vector<Step> steps = {
        {"the selection window", [&] { return qt.screen.ready(kMain, "?MAINSTARTBRA") != nullptr; },
         [&] { x.click(line("?MAINSTARTBRA"), qm::test::At::Middle); }},
        {"the range's start clicked into", [&] { return on("?MAINSTARTBRA"); },
         [&] {
             x.type("BR2", std::chrono::milliseconds(5));
             x.key(qm::test::Key::Tab);
             x.type("BR2", std::chrono::milliseconds(5));
             auto* tabs = qt.be.widget(*window(), "?SHEET1")->findChild<QTabBar*>();
             ASSERT_NE(tabs, nullptr);
             x.clickAt(tabs, tabs->tabRect(1).center());
         }},
        {"the Tax Category tab",
         [&] { return x.settled() && line("?MAINSTARTBRA:2")->isVisible() && qm::test::screenShows(line("?MAINENDBRA:2")); },
         [&] {
             for (const char* id : {"?MAINSTARTBRA:2", "?MAINENDBRA:2"}) {
                 EXPECT_EQ(line(id)->text().toStdString(), "BR2") << id;
                 EXPECT_TRUE(qm::test::screenShows(line(id))) << id;
             }
             EXPECT_EQ(globals().MainStartBra, "BR2");
             EXPECT_EQ(globals().MainEndBra, "BR2");
             x.click(qt.be.widget(*window(), "?TWOROW:2"), qm::test::At::Middle);
         }},
        {"the output question", [&] { return x.settled() && (qt.screen.ready(chooser, "?OUTPUT:CANCEL") || qm::test::visibleBox()); },
         [&] {
             EXPECT_EQ(qm::test::visibleBox(), nullptr) << qm::test::visibleBox()->text().toStdString();
             if (qm::test::visibleBox()) x.key(qm::test::Key::Return);
             else qt.screen.click(chooser, "?OUTPUT:CANCEL");
         }},
        {"the selection window at the end", [&] { return x.settled() && qt.screen.ready(kMain, "?EXIT") != nullptr; },
         [&] { qt.screen.click(kMain, "?EXIT"); }},
    };
    qt.run(steps, [] { selectionWindow(dict::Program::Jorvale); });
}

TEST_F(QtProgramTest, KestrinOpensOnItsTypeAndTaxCategoryRanges) {
    registerSchedules(dict::Program::Kestrin);
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Kestrin, "kestrin");
    const char* kMain = "Print Fixed Asset Schedule (Capital Allowance)";
    qm::test::TitleBar bar(kMain);
    std::vector<Step> steps = {
        {"the selection window", [&] { return qt.screen.ready(kMain, "?MAINSTARTTYPE", bar) != nullptr; },
         [&] {
             qm::test::expectWholeTitle(bar);
             ASSERT_TRUE(qt.screen.typeInto(kMain, "?MAINSTARTTYPE", "TY"));
             QTest::qWait(200);
             qt.on.look("kestrin");
             common::test::expectDressed(qt.screen, kMain, "?EXIT", QM_PICTURES, {kMain, "", "Gradient8.jpg"});
             expectRangeHeadings(qt.be, kMain, {" Select Type ", " Select Tax Category "});
             expectEntryTips(qt.be, kMain,
                             {{"?MAINSTARTTYPE", entryTip(4)}, {"?MAINENDTYPE", entryTip(4)},
                              {"?MAINSTARTCAT", entryTip(3)}, {"?MAINENDCAT", entryTip(3)}});
             qt.screen.click(kMain, "?EXIT");
         }},
    };
    qt.run(steps, [] { selectionWindow(dict::Program::Kestrin); });
    EXPECT_EQ(globals().MainStartType, "TY");
}

}  // namespace
}  // namespace qm::ca::test
