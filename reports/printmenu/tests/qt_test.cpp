// fenwold under the Qt backend on a virtual display: the menu with its
// columns of buttons, a report program started from it, and a code-table
// listing through the output question into the print preview.
//
// With QM_FENWOLD_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <fstream>

#include <QLabel>
#include <QTest>

#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/common/test/reportfixture.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/printmenu/codelistings.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/movements.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/services.h"
#include "qtprogram.h"

namespace qm::printmenu::test {
namespace {

using qm::test::Step;

class MenuQtTest : public common::test::ReportTest {};

TEST_F(MenuQtTest, TheMenuStartsAProgramAndRunsAListingIntoThePreview) {
    add("Type", {{"TYP:Code", "VE"}, {"TYP:Description", "Motor Vehicles"}});
    add("Type", {{"TYP:Code", "FU"}, {"TYP:Description", "Furniture"}});
    registerCodeListings();
    const std::string programs = (dir.path() / "bin").string();
    std::filesystem::create_directories(programs);
    std::ofstream(programs + "/pelmora") << "#!/bin/sh\n";
    std::filesystem::permissions(programs + "/pelmora", std::filesystem::perms::owner_all);
    ui::setProgramFolder(programs);
    std::vector<ui::ProgramStart> started;
    ui::setProgramStarter([&](const ui::ProgramStart& s) {
        started.push_back(s);
        return Result<bool>(true);
    });

    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Fenwold, "fenwold");
    const std::string title = "Standard Reports Menu - Test Company" + std::string(28, ' ');
    std::vector<Step> steps = {
        {"the menu", [&] { return qt.screen.ready(title, "?BUTTON1:8"); },
         [&] {
             QTest::qWait(200);
             qt.on.look("menu");
             qt.screen.click(title, "?BUTTON1:8");
         }},
        {"the program started", [&] { return started.size() == 1; }, [&] { qt.screen.click(title, "?BUTTON1"); }},
        qt.on.outputQuestion(),
        qt.on.preview("preview"),
        qt.on.backIn("back in the menu", title, "?BUTTON1", qt.on.closeWindow(title, "?BUTTON1")),
    };
    qt.run(steps, Main);
    ui::setProgramStarter({});
    ui::setProgramFolder("");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].argv, std::vector<std::string>{programs + "/pelmora"});
}

// The disposal window called from the panel: an asset number typed, the
// report of the Asset No tab through the output question into the preview,
// and the window still open with its values when the preview closes.
TEST_F(MenuQtTest, TheDisposalWindowPrintsItsReportIntoThePreview) {
    auto day = [](int y, int m, int d) { return std::to_string(dayNumber(y, m, d)); };
    add("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Description", "Office Desk"}, {"ASS:Branch", "HQ"},
                  {"ASS:PurDate", day(2020, 1, 15)}, {"ASS:Quantity", "2"}, {"ASS:EXRATE", "1"}});
    add("Asset", {{"ASS:AssetNo", "A2"}, {"ASS:Description", "Delivery Van"}, {"ASS:Branch", "HQ"},
                  {"ASS:PurDate", day(2021, 6, 30)}, {"ASS:Quantity", "1"}, {"ASS:EXRATE", "3"}});
    add("Disposal", {{"DIS:AssetNo", "A1"}, {"DIS:Date", day(2024, 3, 31)}, {"DIS:Price", "1"}, {"DIS:Cost", "2"},
                     {"DIS:TaxValue", "1.5"}, {"DIS:AccDepn", "0"}, {"DIS:AccCA", "0.25"}});
    add("Disposal", {{"DIS:AssetNo", "A2"}, {"DIS:Date", day(2024, 3, 1)}, {"DIS:Price", "1000"},
                     {"DIS:Cost", "3000"}, {"DIS:TaxValue", "2400"}, {"DIS:AccDepn", "2500"}, {"DIS:AccCA", "1800"}});
    registerAll();
    // What an earlier window of the run left in the selection.
    globals() = MenuGlobals{};
    globals().StartDate = dayNumber(2024, 3, 1);
    globals().EndDate = dayNumber(2024, 3, 31);
    globals().MainEndNo = "A2";

    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Fenwold, "fenwold");
    const std::string menu = "Standard Reports Menu - Test Company" + std::string(28, ' ');
    const std::string window = "Print Asset Disposal Report";
    std::vector<Step> steps = {
        {"the menu", [&] { return qt.screen.ready(menu, "?BUTTON1:19"); }, [&] { qt.screen.click(menu, "?BUTTON1:19"); }},
        {"the disposal window", [&] { return qt.screen.ready(window, "?MAINSTARTNO"); },
         [&] {
             ASSERT_TRUE(qt.screen.typeInto(window, "?MAINSTARTNO", "A1"));
             QTest::qWait(200);
             qt.on.look("disposal-window");
             qt.screen.click(window, "?BUTTON3:2");
         }},
        qt.on.outputQuestion(),
        qt.on.preview("disposal-preview"),
        qt.on.backIn("the window again", window, "?CANCELBUTTON"),
        {"back in the menu", [&] { return !common::test::openWindow(window) && qt.screen.ready(menu, "?BUTTON1"); },
         [&] { qt.screen.ready(menu, "?BUTTON1")->window()->close(); }},
    };
    qt.run(steps, Main);
    EXPECT_EQ(globals().MainStartNo, "A1");
}

// The vendor window called from the panel, with its icon and its own
// picture as drawn (the company names no window wallpaper); each tab's
// heading a text of its own, the panel framing the content, the panel
// behind the rows and the boxes round the two entries, each over the one
// before.
TEST_F(MenuQtTest, TheVendorWindowShowsItsIconAndPicture) {
    registerAll();
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Fenwold, "fenwold");
    const std::string menu = "Standard Reports Menu - Test Company" + std::string(28, ' ');
    const std::string window = "Print Vendor Report";
    std::vector<Step> steps = {
        {"the menu", [&] { return qt.screen.ready(menu, "?BUTTON1:6"); }, [&] { qt.screen.click(menu, "?BUTTON1:6"); }},
        {"the vendor window", [&] { return qt.screen.ready(window, "?CANCELBUTTON"); },
         [&] {
             QTest::qWait(200);
             qt.on.look("vendor-window");
             common::test::expectDressed(qt.screen, window, "?CANCELBUTTON", QM_PICTURES,
                                         {window, "WPrintera32.ico", "Gradient8.jpg"});
             qm::test::Drawn d(qt.be, *common::test::openWindow(window));
             EXPECT_EQ(d.client(), (ui::Rect{0, 0, 187, 132}));
             for (const auto& [id, heading] : {std::pair{"?GROUP1", " Select Vendor No "},
                                               std::pair{"?GROUP2", " Select Vendor Name "}}) {
                 auto* text = qobject_cast<QLabel*>(d.widget(id));
                 ASSERT_NE(text, nullptr) << id << " is drawn as a frame's title";
                 EXPECT_EQ(text->text().toStdString(), heading);
                 EXPECT_EQ(d.captionAt(id), QPoint(20, 30)) << id;
             }
             for (const auto& [id, at] : {std::pair{"?PANEL1", ui::Rect{3, 3, 181, 126}},
                                          std::pair{"?PANEL2", ui::Rect{15, 49, 91, 36}},
                                          std::pair{"?FROMBOX:1", ui::Rect{45, 53, 46, 13}},
                                          std::pair{"?TOBOX:1", ui::Rect{45, 69, 46, 13}}}) {
                 EXPECT_EQ(d.geometry(id), at) << id;
                 EXPECT_TRUE(d.widget(id) && d.widget(id)->isVisible()) << id;
             }
             // What shows at a corner of each: the rows' panel over the sheet, a box over the
             // panel, an entry inside its box.
             auto topAt = [&](const char* id, QPoint in) {
                 QWidget* w = d.widget(id);
                 return w ? w->parentWidget()->childAt(w->geometry().topLeft() + in) : nullptr;
             };
             EXPECT_EQ(topAt("?PANEL2", {1, 1}), d.widget("?PANEL2"));
             for (const char* id : {"?FROMBOX:1", "?TOBOX:1"}) EXPECT_EQ(topAt(id, {0, 0}), d.widget(id)) << id;
             for (const char* id : {"?MAINSTARTVENDORNO", "?MAINENDVENDORNO"}) {
                 QWidget* e = d.widget(id);
                 ASSERT_NE(e, nullptr) << id;
                 QWidget* shown = e->parentWidget()->childAt(e->geometry().center());
                 EXPECT_TRUE(shown == e || e->isAncestorOf(shown)) << id;
             }
             qt.screen.click(window, "?CANCELBUTTON");
         }},
        {"back in the menu", [&] { return !common::test::openWindow(window) && qt.screen.ready(menu, "?BUTTON1"); },
         [&] { qt.screen.ready(menu, "?BUTTON1")->window()->close(); }},
    };
    qt.run(steps, Main);
}

}  // namespace
}  // namespace qm::printmenu::test
