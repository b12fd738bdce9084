// fenwold under the Qt backend on a virtual display: the menu with its
// columns of buttons, a report program started from it, and a code-table
// listing through the output question into the print preview.
//
// With QM_FENWOLD_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/common/test/reportfixture.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/printmenu/codelistings.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/movements.h"
#include "qm/settings.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/xinput.h"
#include "qm/ui/services.h"
#include "printmenutest.h"
#include "qtprogram.h"

namespace qm::printmenu::test {
namespace {

using qm::test::Step;

class MenuQtTest : public PrintMenuTest {};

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

// The menu as drawn: each column's heading whole, in white on a coloured
// band; the menu's own picture until the Wallpaper command, then the
// installed picture of the company's print-menu code.
TEST_F(MenuQtTest, TheHeadingsStandOnTheirBandsAndTheWallpaperCommandShowsTheChosenPicture) {
    setCompany("COM:WALLPRINT", "P02");
    registerAll();
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Fenwold, "fenwold");
    const std::string menu = "Standard Reports Menu - Test Company" + std::string(28, ' ');
    const char* headings[][2] = {{"?COLUMN1:HEADING", "General Listing"}, {"?COLUMN2:HEADING", "Asset Listing"},
                                 {"?COLUMN3:HEADING", "Analysis Report"}, {"?COLUMN4:HEADING", "Maintenance"},
                                 {"?COLUMN5:HEADING", "Others"}};
    auto wallpaper = [&] {
        for (QMenuBar* bar : qt.screen.ready(menu, "?BUTTON1")->window()->findChildren<QMenuBar*>())
            for (QAction* a : bar->actions())
                if (a->text() == "&Wallpaper") return a;
        return static_cast<QAction*>(nullptr);
    };
    std::vector<Step> steps = {
        {"the menu", [&] { return qt.screen.ready(menu, "?BUTTON1") && qm::test::screenShows(qt.screen.ready(menu, "?BUTTON1")); },
         [&] {
             qt.on.look("menu-headings");
             common::test::expectDressed(qt.screen, menu, "?BUTTON1", QM_PICTURES, {menu, "WPrintera32.ico", "NewBackgrounda.jpg"});
             ui::Window& w = *common::test::openWindow(menu);
             const qm::test::Drawn d(qt.be, w);
             for (const auto& [id, text] : headings) {
                 SCOPED_TRACE(id);
                 auto* label = qobject_cast<QLabel*>(d.widget(id));
                 ASSERT_NE(label, nullptr);
                 EXPECT_EQ(label->text().toStdString(), text);
                 EXPECT_TRUE(d.caption(id).whole()) << "the heading shows in part";
                 // The band behind the text, and the text in white on it.
                 const QImage shown = qm::test::shownPixels(label);
                 ASSERT_FALSE(shown.isNull());
                 int band = 0, white = 0;
                 for (int y = 0; y < shown.height(); ++y)
                     for (int x = 0; x < shown.width(); ++x) {
                         const QRgb p = shown.pixel(x, y) & 0xFFFFFF;
                         band += p == 0x1F4E79;
                         white += p == 0xFFFFFF;
                     }
                 EXPECT_GT(band, shown.width() * shown.height() / 2) << "no band behind the heading";
                 EXPECT_GT(white, 0) << "no white text on the band";
                 EXPECT_TRUE(label->font().bold());
             }
             ASSERT_NE(wallpaper(), nullptr);
             wallpaper()->trigger();
         }},
        {"the current wallpaper", [&] { return qt.screen.ready("Current Wallpaper", "?CLOSE"); },
         [&] { qt.screen.click("Current Wallpaper", "?CLOSE"); }},
        {"the menu with the chosen picture",
         [&] {
             ui::Window* w = common::test::openWindow(menu);
             return !common::test::openWindow("Current Wallpaper") && w && w->def().wallpaper == "wwprn02.jpg" &&
                    qt.screen.ready(menu, "?BUTTON1") && qm::test::screenShows(qt.be.clientWidget(*w));
         },
         [&] {
             qt.on.look("menu-p02");
             common::test::expectDressed(qt.screen, menu, "?BUTTON1", QM_PICTURES, {menu, "WPrintera32.ico", "wwprn02.jpg"});
             qt.screen.ready(menu, "?BUTTON1")->window()->close();
         }},
    };
    qt.run(steps, Main);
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

// The equipment assignment window's two custodian look-ups as drawn, with
// a company that names a browse wallpaper: the TO look-up shows it
// repeated behind its list, the FROM look-up its own bare background.
TEST_F(MenuQtTest, OnlyTheToCustodianLookupTakesTheCompanysBrowseWallpaper) {
    add("Custody", {{"CUS:CUSTODIANID", "E01"}, {"CUS:NAME", "Ann Lee"}});
    setCompany("COM:WALLBROWSE", "F05");
    registerAll();
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Fenwold, "fenwold");
    const std::string menu = "Standard Reports Menu - Test Company" + std::string(28, ' ');
    const std::string window = "Print Equipment Assignment Report", lookup = "Browse Custodian";
    auto sheet = [&] { return qobject_cast<QTabWidget*>(qt.screen.ready(window, "?SHEET1")); };
    // The open look-up as drawn (its title bar too, under a window manager),
    // `picture` repeated behind it ("" its bare background), then closed.
    auto lookupStep = [&](const char* name, const char* picture) {
        auto bar = std::make_shared<qm::test::TitleBar>(QString::fromStdString(lookup));
        return Step{name, [&, bar] { return qt.screen.ready(lookup, "?CLOSE", *bar); },
                    [&, name, picture] {
                        qt.on.look(name);
                        common::test::expectDressed(qt.screen, lookup, "?CLOSE", QM_PICTURES,
                                                    {lookup, "VMagnify20b.ico", picture, *picture != 0});
                        qt.screen.click(lookup, "?CLOSE");
                    }};
    };
    std::vector<Step> steps = {
        {"the menu", [&] { return qt.screen.ready(menu, "?BUTTON1:27"); },
         [&] { qt.screen.click(menu, "?BUTTON1:27"); }},
        {"the assignment window", [&] { return sheet(); }, [&] { sheet()->setCurrentIndex(1); }},
        {"the custodian tab", [&] { return qt.screen.ready(window, "?CALLLOOKUP:3"); },
         [&] { qt.screen.click(window, "?CALLLOOKUP:3"); }},
        lookupStep("custodian-from", ""),
        {"the window again", [&] { return !common::test::openWindow(lookup) && qt.screen.ready(window, "?CALLLOOKUP:4"); },
         [&] { qt.screen.click(window, "?CALLLOOKUP:4"); }},
        lookupStep("custodian-to", "wformf05.jpg"),
        {"the window at last", [&] { return !common::test::openWindow(lookup) && qt.screen.ready(window, "?CANCELBUTTON"); },
         [&] { qt.screen.click(window, "?CANCELBUTTON"); }},
        {"back in the menu", [&] { return !common::test::openWindow(window) && qt.screen.ready(menu, "?BUTTON1"); },
         [&] { qt.screen.ready(menu, "?BUTTON1")->window()->close(); }},
    };
    qt.run(steps, Main);
}

// The vendor window keeps its place under its own name: moved, and still
// open when the menu is closed, it leaves the menu's place alone, and the
// next start opens the menu where it was.
TEST_F(MenuQtTest, TheVendorWindowKeepsItsPlaceApartFromTheMenus) {
    registerAll();
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Fenwold, "fenwold");
    const std::string menu = "Standard Reports Menu - Test Company" + std::string(28, ' ');
    const std::string window = "Print Vendor Report";
    QPoint menuAt;
    ui::Rect vendorBefore;
    std::vector<Step> steps = {
        {"the menu", [&] { return qt.screen.ready(menu, "?BUTTON1:6"); },
         [&] {
             QWidget* top = qt.screen.ready(menu, "?BUTTON1:6")->window();
             menuAt = top->pos();
             for (QAction* a : top->findChildren<QAction*>())
                 if (a->text() == "&Vendor") a->trigger();
         }},
        {"the vendor window, on its own thread", [&] { return qt.screen.ready(window, "?CANCELBUTTON"); },
         [&] {
             vendorBefore = common::test::openWindow(window)->geometry();
             QWidget* top = qt.screen.ready(window, "?CANCELBUTTON")->window();
             top->move(top->pos() + QPoint(240, 180));
         }},
        {"the vendor window moved", [&] { return common::test::openWindow(window)->geometry() != vendorBefore; },
         [&] { qt.screen.ready(menu, "?BUTTON1")->window()->close(); }},
    };
    qt.run(steps, Main);
    IniFile ini(dir.path() / "fenwold.INI");
    EXPECT_TRUE(ini.has("PrintVendor", "X"));
    EXPECT_NE(ini.getInt("PrintVendor", "X"), ini.getInt("Main", "X"));

    std::vector<Step> again = {
        {"the menu, the next start", [&] { return qt.screen.ready(menu, "?BUTTON1"); },
         [&] {
             QWidget* top = qt.screen.ready(menu, "?BUTTON1")->window();
             // Where it stood, to the dialog unit the settings file keeps.
             const ui::Window& w = *common::test::openWindow(menu);
             const QPoint off = top->pos() - menuAt;
             EXPECT_TRUE(std::abs(off.x()) < qt.be.unitWidth(w) && std::abs(off.y()) < qt.be.unitHeight(w))
                 << top->pos().x() << "," << top->pos().y() << " for " << menuAt.x() << "," << menuAt.y();
             top->close();
         }},
    };
    qt.run(again, Main);
}

// Esc typed at the menu window leaves the program running: only Exit and
// the close box end it. In the vendor window the menu opens, its Exit button
// is drawn otherwise once it has the focus, however the focus came, and Esc
// closes the window. The keys go through the X server.
TEST_F(MenuQtTest, EscClosesTheVendorWindowButNotTheMenuAndAFocusedButtonShowsItsFocus) {
    registerAll();
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Fenwold, "fenwold");
    std::unique_ptr<qm::test::XInput> xp;
    const std::string menu = "Standard Reports Menu - Test Company" + std::string(28, ' ');
    const std::string window = "Print Vendor Report";
    auto settled = [&] { return xp && xp->settled(); };
    QImage unfocused;
    std::vector<Step> steps = {
        {"the menu", [&] { return qt.screen.ready(menu, "?BUTTON1:6"); },
         [&] {
             xp = std::make_unique<qm::test::XInput>(&qt.be);
             xp->focusNow(qt.screen.ready(menu, "?BUTTON1:6")->window());
             xp->key(qm::test::Key::Escape);
         }},
        {"Esc taken at the menu", [&] { return settled(); },
         [&] {
             ASSERT_NE(common::test::openWindow(menu), nullptr) << "Esc ended the program";
             xp->click(qt.screen.ready(menu, "?BUTTON1:6"), qm::test::At::Middle);
         }},
        {"the vendor window", [&] { return settled() && qt.screen.ready(window, "?CANCELBUTTON"); },
         [&] {
             ASSERT_NE(common::test::openWindow(window)->focus(), "?CANCELBUTTON");
             QWidget* exit = qt.screen.ready(window, "?CANCELBUTTON");
             unfocused = exit->grab().toImage();
             // The focus put there otherwise than by Tab (as when a window
             // opens on a button, or a click leaves it on one).
             exit->setFocus(Qt::OtherFocusReason);
         }},
        {"Exit with the focus",
         [&] { return settled() && common::test::openWindow(window)->focus() == "?CANCELBUTTON"; },
         [&] {
             QWidget* exit = qt.screen.ready(window, "?CANCELBUTTON");
             ASSERT_TRUE(exit->hasFocus());
             qt.on.look("vendor-exit-focused");
             EXPECT_NE(exit->grab().toImage(), unfocused) << "Exit is drawn the same with the focus as without";
             xp->key(qm::test::Key::Escape);
         }},
        {"back in the menu", [&] { return settled() && !common::test::openWindow(window) && qt.screen.ready(menu, "?BUTTON1"); },
         [&] { qt.screen.ready(menu, "?BUTTON1")->window()->close(); }},
    };
    qt.run(steps, Main);
}

// The picture list as the clerk reaches it: the menu's Wallpaper command,
// Change in "Current Wallpaper", the look-up button of the form. Its title,
// the company's browse picture repeated behind it and no icon; each column's
// heading, width and indents and each cell's text as the list paints them;
// the highlighted row's picture in the preview, also after another row is
// clicked; the buttons' captions and tips; a column fitted to its texts by
// a double click on its right edge.
TEST_F(MenuQtTest, TheColorSchemeListAsItIsDrawn) {
    for (auto [code, desc, file] : {std::tuple{"F01", "Form One", "wformf01.jpg"},
                                    std::tuple{"P03", "Print Three", "wwprn03.jpg"},
                                    std::tuple{"P05", "Print Five", "wwprn05.jpg"},
                                    std::tuple{"W01", "Frame One", "wframe01.jpg"}})
        add("ColorSch", {{"COL:Code", code}, {"COL:DESC", desc}, {"COL:IMAGEFILE", file}});
    setCompany("COM:WALLBROWSE", "F05");
    registerAll();

    // The list's columns: heading, width in dialog units, the heading's
    // indent and the cells' (every one left-aligned, underlined, resizable
    // and divided from the next).
    struct SchemeColumn {
        const char* heading;
        int width, headingIndent, indent;
    };
    const std::vector<SchemeColumn> columns = {{"Code", 23, 1, 4}, {"Description", 101, 0, 1}, {"Image File", 80, 0, 1}};
    const std::vector<std::vector<const char*>> rows = {{"P03", "Print Three", "wwprn03.jpg"},
                                                        {"P05", "Print Five", "wwprn05.jpg"}};
    struct SchemeButton {
        const char* id;
        const char* caption;
        const char* tip;
    };
    const std::vector<SchemeButton> buttons = {{"?SELECT:2", "&Select", "Select the highlighted record"},
                                               {"?CLOSE", "E&xit", "Cancel or Exit"}};

    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Fenwold, "fenwold");
    const std::string menu = "Standard Reports Menu - Test Company" + std::string(28, ' ');
    const std::string current = "Current Wallpaper", form = "Update Print Menu Wallpaper", title = "Browse Color Scheme";
    auto list = [&]() -> QTreeView* {
        ui::Window* w = common::test::openWindow(title);
        return w ? qobject_cast<QTreeView*>(qt.be.widget(*w, "?BROWSE:1")) : nullptr;
    };
    // The preview shows this picture of the data folder stretched over the control.
    auto expectPreview = [&](const char* file) {
        SCOPED_TRACE(file);
        auto* preview = qobject_cast<QLabel*>(qt.be.widget(*common::test::openWindow(title), "?IMAGE"));
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(preview->isVisible());
        QImage drawn(preview->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        preview->render(&drawn);
        const QPixmap pic(QString::fromStdString((dir.path() / file).string()));
        ASSERT_FALSE(pic.isNull());
        QImage expected(preview->size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        const QRect area = preview->contentsRect();
        QPainter(&expected).drawPixmap(area, pic.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        EXPECT_TRUE(drawn == expected) << "the preview does not show " << file;
    };
    std::vector<Step> steps = {
        {"the menu", [&] { return qt.screen.ready(menu, "?BUTTON1"); },
         [&] {
             QAction* wallpaper = nullptr;
             for (QMenuBar* bar : qt.screen.ready(menu, "?BUTTON1")->window()->findChildren<QMenuBar*>())
                 for (QAction* a : bar->actions())
                     if (a->text() == "&Wallpaper") wallpaper = a;
             ASSERT_NE(wallpaper, nullptr);
             wallpaper->trigger();
         }},
        {"the current wallpaper", [&] { return qt.screen.ready(current, "?CHANGE"); },
         [&] { qt.screen.click(current, "?CHANGE"); }},
        {"the form", [&] { return qt.screen.ready(form, "?LOOKUP"); }, [&] { qt.screen.click(form, "?LOOKUP"); }},
        {"the picture list with its rows",
         [&] { return qt.screen.ready(title, "?CLOSE") && list() && list()->model()->rowCount() > 0; },
         [&] {
             QTest::qWait(200);
             qt.on.look("color-scheme");
             common::test::expectDressed(qt.screen, title, "?CLOSE", QM_PICTURES, {title, "", "wformf05.jpg", true});
             ui::Window& w = *common::test::openWindow(title);
             const qm::test::Drawn d(qt.be, w);
             EXPECT_EQ(d.title(), title);
             EXPECT_EQ(d.client(), (ui::Rect{0, 0, 340, 170}));
             QTreeView* view = list();
             QAbstractItemModel* m = view->model();
             QHeaderView* h = view->header();
             ASSERT_EQ(h->count(), int(columns.size()));
             ASSERT_EQ(m->rowCount(), int(rows.size()));
             const double unit = qt.be.unitWidth(w);
             for (int c = 0; c < h->count(); ++c) {
                 const SchemeColumn& want = columns[std::size_t(c)];
                 SCOPED_TRACE(want.heading);
                 EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString().toStdString(), want.heading);
                 const auto align = m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
                 EXPECT_EQ(int(align & Qt::AlignHorizontal_Mask), int(Qt::AlignLeft));
                 const qm::test::DrawnText heading = d.headingText("?BROWSE:1", c);
                 ASSERT_TRUE(heading.found()) << "no heading drawn";
                 EXPECT_EQ(heading.indent, want.headingIndent) << "the heading's indent as drawn";
                 EXPECT_TRUE(heading.underlined) << "the heading is drawn plain";
                 const int width = int(std::lround(want.width * unit));
                 if (c + 1 < h->count()) EXPECT_EQ(h->sectionSize(c), width);
                 else EXPECT_GE(h->sectionSize(c), width);
                 EXPECT_EQ(h->sectionResizeMode(c), QHeaderView::Interactive) << "the column cannot be resized";
                 EXPECT_TRUE(d.dividedAfter("?BROWSE:1", 0, c)) << "no divider at the column's right";
                 for (int r = 0; r < m->rowCount(); ++r) {
                     SCOPED_TRACE("row " + std::to_string(r + 1));
                     const QModelIndex i = m->index(r, c);
                     EXPECT_EQ(i.data().toString().trimmed().toStdString(), rows[std::size_t(r)][std::size_t(c)]);
                     const auto cellAlign = i.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
                     EXPECT_EQ(int(cellAlign & Qt::AlignHorizontal_Mask), int(Qt::AlignLeft));
                     const qm::test::DrawnText cell = d.cellText("?BROWSE:1", r, c);
                     ASSERT_TRUE(cell.found()) << "the cell shows no text";
                     EXPECT_EQ(cell.indent, want.indent) << "the cell's indent as drawn";
                     EXPECT_TRUE(cell.whole()) << "the value is cut";
                 }
             }
             // Opened from a blank code, on the first row.
             EXPECT_TRUE(view->selectionModel()->isSelected(m->index(0, 0)));
             expectPreview("wwprn03.jpg");
             // Only these two: no insert, change or delete.
             int shown = 0;
             for (QAbstractButton* b : qt.be.clientWidget(w)->findChildren<QAbstractButton*>()) shown += b->isVisible();
             EXPECT_EQ(shown, int(buttons.size()));
             for (const SchemeButton& b : buttons) {
                 SCOPED_TRACE(b.id);
                 auto* button = qobject_cast<QAbstractButton*>(d.widget(b.id));
                 ASSERT_NE(button, nullptr);
                 EXPECT_TRUE(button->isVisible());
                 EXPECT_EQ(button->text().toStdString(), b.caption);
                 EXPECT_EQ(button->toolTip().toStdString(), b.tip);
                 EXPECT_EQ(w.control(b.id).msg, b.tip);
             }
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(m->index(1, 1)).center());
         }},
        {"the second row highlighted",
         [&] {
             QTreeView* view = list();
             ui::Window* w = common::test::openWindow(title);
             return view && view->selectionModel()->isSelected(view->model()->index(1, 0)) &&
                    w->control("?IMAGE").image == "wwprn05.jpg";
         },
         [&] {
             QTest::qWait(100);
             qt.on.look("color-scheme-second-row");
             expectPreview("wwprn05.jpg");
             // A double click on the description's right edge fits it to its texts.
             QHeaderView* h = list()->header();
             QTest::mouseDClick(h->viewport(), Qt::LeftButton, {},
                                QPoint(h->sectionViewportPosition(1) + h->sectionSize(1) - 1, h->height() / 2));
         }},
        {"the description fitted", [&] { return common::test::openWindow(title)->column("?BROWSE:1", 1).width != 101; },
         [&] {
             QTest::qWait(100);
             qt.on.look("color-scheme-fitted");
             ui::Window& w = *common::test::openWindow(title);
             const qm::test::Drawn d(qt.be, w);
             QTreeView* view = list();
             EXPECT_LT(view->header()->sectionSize(1), int(std::lround(101 * qt.be.unitWidth(w))));
             EXPECT_TRUE(d.headingText("?BROWSE:1", 1).found());
             for (int r = 0; r < view->model()->rowCount(); ++r)
                 EXPECT_TRUE(d.cellText("?BROWSE:1", r, 1).whole()) << "row " << r + 1 << " is cut";
             // The edge's double click chose no row: the highlight stays where it was.
             EXPECT_TRUE(view->selectionModel()->isSelected(view->model()->index(1, 0)));
             qt.screen.click(title, "?SELECT:2");
         }},
        {"the form with the chosen code", [&] { return qt.screen.entryText(form, "?COM:WALLPRINT") == "P05"; },
         [&] { qt.screen.click(form, "?OK"); }},
        {"the current wallpaper again", [&] { return !common::test::openWindow(form) && qt.screen.ready(current, "?CLOSE"); },
         [&] { qt.screen.click(current, "?CLOSE"); }},
        {"back in the menu", [&] { return !common::test::openWindow(current) && qt.screen.ready(menu, "?BUTTON1"); },
         [&] { qt.screen.ready(menu, "?BUTTON1")->window()->close(); }},
    };
    qt.run(steps, Main);
}

}  // namespace
}  // namespace qm::printmenu::test
