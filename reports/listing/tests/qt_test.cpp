// pelmora under the Qt backend on a virtual display: the selection window,
// the currency and asset-number lookups, a summary and a detailed listing through the output question into the
// print preview, as a user sees them; and a look-up whose list another
// program holds, worked through the X server.
//
// With QM_PELMORA_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "listingfixture.h"
#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/report/rules.h"
#include "qm/settings.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tablelock.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::listing::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

class ListingQtTest : public ListingTest {};

TEST_F(ListingQtTest, TheSelectionWindowAndTwoListingsInThePreview) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Pelmora, "pelmora");
    const char* kTitle = "Print Asset Listing Report";
    std::vector<Step> steps = {
        qt.on.typing("the selection window", kTitle, {{"?MAINSTARTNO", "A001"}, {"?MAINENDNO", "A002"}}),
        {"the range typed", [&] { return globals().MainEndNo == "A002"; },
         [&] {
             qt.on.look("selection");
             // The window at its size, whatever its title's length and however many tabs it has.
             EXPECT_EQ(qm::test::Drawn(qt.be, *qm::test::openWindow(kTitle)).client(), (ui::Rect{0, 0, 187, 166}));
             common::test::expectDressed(qt.screen, kTitle, "?EXIT", QM_PICTURES,
                                         {kTitle, "WPrintera32.ico", "Gradient8.jpg"});
             // Each tab's heading a bold text of its own, whole and clear of the print buttons; a box a
             // unit round each entry, on top at its corner.
             qm::test::Drawn d(qt.be, *qm::test::openWindow(kTitle));
             for (int tab = 1; tab <= 9; ++tab) {
                 const std::string id = "?GROUP" + std::to_string(tab);
                 auto* text = qobject_cast<QLabel*>(d.widget(id));
                 ASSERT_NE(text, nullptr) << id << " is drawn as a frame's title";
                 EXPECT_TRUE(text->font().bold()) << id;
                 EXPECT_EQ(d.captionAt(id), QPoint(22, 40)) << id;
                 EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << id << " is cut";
             }
             const ui::Rect heading = d.geometry("?GROUP1");
             for (const char* id : {"?DETAILED:1", "?SUMMARY:1"})
                 EXPECT_LE(heading.x + heading.w, d.geometry(id).x) << "the heading runs into " << id;
             for (const auto& [id, at] : {std::pair{"?FROMBOX:1", ui::Rect{45, 53, 46, 13}},
                                          std::pair{"?TOBOX:1", ui::Rect{45, 69, 46, 13}}}) {
                 EXPECT_EQ(d.geometry(id), at) << id;
                 QWidget* w = d.widget(id);
                 ASSERT_TRUE(w && w->isVisible()) << id;
                 EXPECT_EQ(w->parentWidget()->childAt(w->geometry().topLeft()), w) << id << " is not on top at its corner";
             }
             qt.screen.click(kTitle, "?LOOKUPFOREX");
         }},
        // Two of the lookups, each at its own size, and back.
        {"the currency lookup", [&] { return qt.screen.ready("Browse Foreign Currencies", "?CLOSE"); },
         [&] {
             qt.on.look("currency-lookup");
             qt.screen.click("Browse Foreign Currencies", "?CLOSE");
         }},
        {"back for the asset lookup", [&] { return qt.screen.ready(kTitle, "?LOOKUPSTART:1"); },
         [&] { qt.screen.click(kTitle, "?LOOKUPSTART:1"); }},
        {"the asset lookup", [&] { return qt.screen.ready("Browse Records", "?CLOSE"); },
         [&] {
             qt.on.look("asset-lookup");
             qt.screen.click("Browse Records", "?CLOSE");
         }},
    };
    common::test::append(steps, qt.on.report(kTitle, "?SUMMARY:1", "summary-preview"));
    common::test::append(steps, qt.on.report(kTitle, "?DETAILED:1", "detailed-preview"));
    steps.push_back(qt.on.backIn("back in the selection window", kTitle, "?EXIT"));
    globals() = ListingGlobals{};
    qt.run(steps, Main);
    // The selection window and the preview keep their places under their names.
    IniFile ini(dir.path() / "pelmora.INI");
    EXPECT_TRUE(ini.has("Main", "X"));
    EXPECT_TRUE(ini.has("SumAssetListingAssetNoRpt", "X") || ini.has("DetAssetListingAssetNoRpt", "X"));
}

// Runs pelmora from a fresh selection through `steps`, the last of which
// leaves by Exit; the table another program held is let go at the end.
void runToItsExit(common::test::QtReportRun& qt, qm::test::XInput& x, const std::vector<Step>& steps,
                  std::optional<qm::test::TableLock>& held) {
    globals() = ListingGlobals{};
    qm::test::Driver driver(qt.be, steps, x.onItsWay());
    const int rc = common::runReportProgram(qt.be, dict::Program::Pelmora, "pelmora", Main);
    held.reset();
    EXPECT_EQ(driver.stuck(), "");
    EXPECT_EQ(driver.done(), steps.size());
    EXPECT_EQ(rc, 0) << "the program ended by its Exit";
}

// The Type tab's range typed, then another program takes the type table
// whole while the selection window has it open, and the TO look-up is
// called: the look-up's window opens, the error manager says under its name
// that the table could not be read (no word of the program ending), and
// after OK the window stands with its list empty and Select disabled; the
// End key reads nothing, Exit answers cancelled, and the selection window
// keeps the range typed. The clerk's keys and clicks go through the X server.
TEST_F(ListingQtTest, ALookUpWhoseListAnotherProgramHoldsOpensEmptyAndTheRangeTypedStays) {
    using namespace std::chrono_literals;
    using qm::test::At;
    using qm::test::Key;
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Pelmora, "pelmora");
    qm::test::XInput x(&qt.be);
    const char* kTitle = "Print Asset Listing Report";
    const char* kLookup = "Browse Asset Type";
    std::optional<qm::test::TableLock> held;
    auto entry = [&](const char* id) { return qobject_cast<QLineEdit*>(qt.screen.ready(kTitle, id)); };
    auto typeInto = [&](const char* id, const char* text) {
        x.click(entry(id), At::Middle);
        x.type(text, 25ms);
        x.key(Key::Tab);
    };
    auto sheet = [&] { return qobject_cast<QTabWidget*>(qt.screen.ready(kTitle, "?SHEET1")); };
    std::vector<Step> steps = {
        {"the selection window", [&] { return x.settled() && sheet() && sheet()->window()->isActiveWindow(); },
         [&] {
             QTabBar* bar = sheet()->tabBar();
             x.clickAt(bar, bar->tabRect(1).center());
         }},
        {"the Type tab", [&] { return x.settled() && entry("?MAINSTARTTYPE") && entry("?MAINENDTYPE"); },
         [&] {
             typeInto("?MAINSTARTTYPE", "TY");
             typeInto("?MAINENDTYPE", "VE");
         }},
        {"the range typed, the table taken by another program",
         [&] { return x.settled() && globals().MainEndType == "VE"; },
         [&] {
             EXPECT_EQ(globals().MainStartType, "TY");
             AppErrors().clearHistory();
             held.emplace(dict::findTable("Type")->def.fileName());
             x.click(qt.screen.ready(kTitle, "?LOOKUPEND:2"), At::Middle);
         }},
        {"the box", [&] { return x.settled() && qm::test::visibleBox(); },
         [&] {
             QMessageBox* mb = qm::test::visibleBox();
             EXPECT_EQ(mb->windowTitle().toStdString(), "File Access Error");
             EXPECT_EQ(mb->text().toStdString(), "File Type could not be opened.  Error: File Is Locked.");
             EXPECT_EQ(mb->icon(), QMessageBox::Critical);
             ASSERT_EQ(mb->buttons().size(), 1);
             ui::Window* lookup = common::test::openWindow(kLookup);
             ASSERT_NE(lookup, nullptr) << "the look-up's window is open behind the box";
             EXPECT_TRUE(qm::test::onScreen(qt.be.widget(*lookup, "?BROWSE:1")));
             qt.on.look("held-type-box");
             x.click(mb->buttons().front(), At::Middle);
         }},
        {"the look-up, its list empty",
         [&] { return x.settled() && !qm::test::visibleBox() && qt.screen.ready(kLookup, "?CLOSE"); },
         [&] {
             // The error manager keeps the message, with its answer, under the look-up's name.
             const std::vector<ShownMessage> said = AppErrors().history();
             ASSERT_EQ(said.size(), 1u);
             EXPECT_EQ(said[0].procedure, "ViewTypeEnd");
             ui::Window* lookup = common::test::openWindow(kLookup);
             auto* view = qobject_cast<QTreeView*>(qt.be.widget(*lookup, "?BROWSE:1"));
             ASSERT_NE(view, nullptr);
             EXPECT_EQ(view->model()->rowCount(), 0);
             EXPECT_FALSE(qt.be.widget(*lookup, "?SELECT:2")->isEnabled());
             qt.on.look("held-type-lookup");
             x.click(view, At::Middle);
             x.key(Key::End);
             x.key(Key::Home);
         }},
        {"no further box, and Exit", [&] { return x.settled() && qt.screen.ready(kLookup, "?CLOSE"); },
         [&] {
             EXPECT_EQ(qm::test::visibleBox(), nullptr) << "a read of the held table";
             x.click(qt.screen.ready(kLookup, "?CLOSE"), At::Middle);
         }},
        {"back in the selection window",
         [&] { return x.settled() && !common::test::openWindow(kLookup) && qt.screen.ready(kTitle, "?EXIT"); },
         [&] {
             EXPECT_EQ(qm::test::visibleBox(), nullptr);
             EXPECT_EQ(qt.screen.entryText(kTitle, "?MAINSTARTTYPE"), "TY");
             EXPECT_EQ(qt.screen.entryText(kTitle, "?MAINENDTYPE"), "VE");
             EXPECT_EQ(globals().MainStartType, "TY");
             EXPECT_EQ(globals().MainEndType, "VE");
             EXPECT_EQ(AppErrors().history().size(), 1u);
             held.reset();
             x.click(qt.screen.ready(kTitle, "?EXIT"), At::Middle);
         }},
    };
    runToItsExit(qt, x, steps, held);
}

// A tab click that leaves an entry holding what it cannot take: a type
// code no record carries, whose look-up the clerk leaves by Exit, and a
// purchase date the entry refuses, whose message the clerk answers. Either
// way the window shows the entry's own tab again with the focus in it and
// the text as typed. The clerk's keys and clicks go through the X server.
TEST_F(ListingQtTest, ATabClickLeavingACodeNotFoundOrARefusedDateShowsTheEntrysTabAgain) {
    using namespace std::chrono_literals;
    using qm::test::At;
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Pelmora, "pelmora");
    qm::test::XInput x(&qt.be);
    std::optional<qm::test::TableLock> held;
    const char* kTitle = "Print Asset Listing Report";
    const char* kLookup = "Browse Asset Type";
    auto sheet = [&] { return qobject_cast<QTabWidget*>(qt.screen.ready(kTitle, "?SHEET1")); };
    auto window = [&] { return common::test::openWindow(kTitle); };
    auto clickTab = [&](int index) {
        QTabBar* bar = sheet()->tabBar();
        x.clickAt(bar, bar->tabRect(index).center());
    };
    int dates = -1, left = -1;
    // The window shows tab `index` (from 0), with the focus in `id` holding `text`.
    auto backIn = [&](int index, const char* id, const char* text) {
        EXPECT_EQ(sheet()->currentIndex(), index);
        EXPECT_EQ(window()->control("?SHEET1").choice, index + 1);
        EXPECT_EQ(window()->focus(), id);
        QWidget* e = qt.be.widget(*window(), id);
        EXPECT_TRUE(e && e->isVisible() && e->hasFocus()) << id << " shows the focus";
        EXPECT_EQ(qt.screen.entryText(kTitle, id), text);
    };
    std::vector<Step> steps = {
        {"the selection window", [&] { return x.settled() && sheet() && sheet()->window()->isActiveWindow(); },
         [&] { clickTab(1); }},
        {"the Type tab", [&] { return x.settled() && qt.screen.ready(kTitle, "?MAINSTARTTYPE"); },
         [&] {
             x.click(qt.screen.ready(kTitle, "?MAINSTARTTYPE"), At::Middle);
             x.type("ZZ", 25ms);
             clickTab(2);
         }},
        {"the look-up of ZZ", [&] { return x.settled() && qt.screen.ready(kLookup, "?CLOSE"); },
         [&] { x.click(qt.screen.ready(kLookup, "?CLOSE"), At::Middle); }},
        {"the look-up left by Exit",
         [&] { return x.settled() && !common::test::openWindow(kLookup) && qt.screen.ready(kTitle, "?EXIT"); },
         [&] {
             backIn(1, "?MAINSTARTTYPE", "ZZ");
             for (int i = 0; i < sheet()->count(); ++i)
                 if (sheet()->tabText(i).contains("Date")) dates = i;
             ASSERT_GE(dates, 0);
             for (int i = 1; i < dates; ++i) x.ctrl(qm::test::Key::PageDown);
         }},
        {"the Purchase Date tab",
         [&] { return x.settled() && qt.screen.ready(kTitle, "?STARTDATE") && !qm::test::visibleBox(); },
         [&] {
             x.click(qt.screen.ready(kTitle, "?STARTDATE"), At::Middle);
             x.type("13/45/2020", 25ms);
             // A tab beside it that the strip shows whole.
             QTabBar* bar = sheet()->tabBar();
             for (int i : {dates - 1, dates + 1})
                 if (i >= 0 && i < bar->count() && bar->rect().contains(bar->tabRect(i))) left = i;
             ASSERT_GE(left, 0);
             clickTab(left);
         }},
        {"the date refused", [&] { return x.settled() && qm::test::visibleBox(); },
         [&] {
             EXPECT_EQ(sheet()->currentIndex(), dates) << "the tab shown behind the box";
             x.click(qm::test::visibleBox()->buttons().front(), At::Middle);
         }},
        {"the box answered", [&] { return x.settled() && !qm::test::visibleBox(); },
         [&] {
             backIn(dates, "?STARTDATE", "13/45/2020");
             x.click(qt.screen.ready(kTitle, "?EXIT"), At::Middle);
         }},
    };
    runToItsExit(qt, x, steps, held);
}

// A keyboard-only clerk prints the second tab's report to a file: Ctrl+Tab
// shows the Type tab with the focus in its FROM entry, the range is typed
// there, Alt+S presses that tab's "&Summary Report", the arrow keys and
// Enter choose XML in the output question, Alt+P in the preview prints,
// and the path typed into the save dialog and Enter write the file. The
// file is the summary by type of the range typed, not the first tab's
// report. Every key goes through the X server.
TEST_F(ListingQtTest, TheSecondTabsReportIsPrintedToAFileByKeysAlone) {
    using namespace std::chrono_literals;
    using qm::test::Key;
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Pelmora, "pelmora");
    qm::test::XInput x(&qt.be);
    std::optional<qm::test::TableLock> held;
    const char* kTitle = "Print Asset Listing Report";
    const std::string chooser(report::kChooserTitle), preview(report::kPreviewTitle);
    const std::string save(report::generatorInfo(report::Generator::Xml).saveTitle);
    const std::filesystem::path file = dir.path() / "out" / "bytype.xml";
    std::filesystem::create_directory(file.parent_path());
    auto window = [&] { return common::test::openWindow(kTitle); };
    // `title` open and taking input, the control with the focus on its screen.
    auto keyed = [&](const std::string& title) {
        ui::Window* w = common::test::openWindow(title);
        return x.settled() && w && currentRuntime()->acceptsInput(*w) && qm::test::onScreen(qt.be.widget(*w, w->focus()));
    };
    std::vector<Step> steps = {
        {"the selection window", [&] { return keyed(kTitle) && qt.screen.ready(kTitle, "?SHEET1")->window()->isActiveWindow(); },
         [&] { x.ctrl(Key::Tab); }},
        {"the Type tab, by Ctrl+Tab", [&] { return keyed(kTitle) && window()->control("?SHEET1").choice == 2; },
         [&] {
             EXPECT_EQ(window()->focus(), "?MAINSTARTTYPE");
             x.type("TY", 25ms);
             x.key(Key::Tab);
             x.type("TY", 25ms);
             x.key(Key::Tab);
             x.alt('s');
         }},
        {"the output question", [&] { return keyed(chooser); },
         [&] {
             EXPECT_EQ(globals().MainStartType, "TY");
             EXPECT_EQ(globals().MainEndType, "TY");
             ui::Window& w = *common::test::openWindow(chooser);
             int xml = 0;
             for (const ui::Control& c : w.controls())
                 if (c.parent == dialogs::kOutputGroup && c.text == "XML") xml = std::atoi(c.id.substr(c.id.rfind(':') + 1).c_str());
             ASSERT_GT(xml, w.control(std::string(dialogs::kOutputGroup)).choice);
             for (int i = w.control(std::string(dialogs::kOutputGroup)).choice; i < xml; ++i) x.key(Key::Down);
             x.key(Key::Return);
         }},
        {"the preview", [&] { return keyed(preview); }, [&] { x.alt('p'); }},
        {"the save dialog", [&] { return keyed(save) && common::test::openWindow(save)->focus() == dialogs::kFileName; },
         [&] {
             x.type(file.string(), 5ms);
             x.key(Key::Return);
         }},
        {"back in the selection window, the file written",
         [&] { return keyed(kTitle) && !common::test::openWindow(preview) && std::filesystem::exists(file); },
         [&] { x.alt('x'); }},
    };
    runToItsExit(qt, x, steps, held);
    std::ifstream in(file);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(xml.find("Summary Asset Listing By Type"), std::string::npos) << xml.substr(0, 2000);
    EXPECT_EQ(xml.find("By Asset No"), std::string::npos);
    EXPECT_NE(xml.find("A001"), std::string::npos) << "a TY asset";
    EXPECT_EQ(xml.find("A002"), std::string::npos) << "the VE asset is outside the range";
}

// The range checks and the look-ups beside another program that takes the
// type table whole while pelmora is open, as a clerk meets them: "CO" typed
// as FROM (no type has that code) opens the FROM look-up as the clerk leaves
// the entry. Either the clerk exits it, types "VA" (no code either) as TO
// and clicks the TO look-up button: the check of "VA" opens the TO look-up,
// which cannot read its list, and the button's own press went with the click
// (one look-up, not two in turn); or, with the FROM look-up still open, the
// clerk clicks one of its rows, whose read finds the table taken. Either
// way one box says so, the keys after it (at once or up to 2 s apart) read
// nothing more, the list stands empty, and Exit leaves every entry as typed.
struct HeldLookUpCase {
    const char* name;
    bool onTheOpenList;  // the click falls on the FROM look-up's list
    int gapMs;           // between the keys that follow the box
};

class ListingHeldQtTest : public ListingTest, public ::testing::WithParamInterface<HeldLookUpCase> {};

TEST_P(ListingHeldQtTest, ALookUpUnderATakenTableSaysSoOnceAndEveryEntryKeepsWhatWasTyped) {
    using qm::test::At;
    using qm::test::Key;
    const HeldLookUpCase c = GetParam();
    const std::chrono::milliseconds gap(c.gapMs);
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Pelmora, "pelmora");
    qm::test::XInput x(&qt.be);
    const char* kTitle = "Print Asset Listing Report";
    const char* kLookup = "Browse Asset Type";
    const char* kText = "File Type could not be opened.  Error: File Is Locked.";
    std::optional<qm::test::TableLock> held;
    auto take = [&] {
        AppErrors().clearHistory();
        // The lock-recovery time of a clerk's installation that waits a second.
        held.emplace(dict::findTable("Type")->def.fileName(), 1000);
    };
    auto entry = [&](const char* id) { return qobject_cast<QLineEdit*>(qt.screen.ready(kTitle, id)); };
    auto list = [&]() -> QTreeView* {
        ui::Window* w = common::test::openWindow(kLookup);
        return w ? qobject_cast<QTreeView*>(qt.be.widget(*w, "?BROWSE:1")) : nullptr;
    };
    auto lookUpReady = [&] { return x.settled() && !qm::test::visibleBox() && qt.screen.ready(kLookup, "?CLOSE"); };
    std::vector<Step> steps = {
        {"the selection window", [&] { return x.settled() && qt.screen.ready(kTitle, "?SHEET1"); },
         [&] {
             QTabBar* bar = qobject_cast<QTabWidget*>(qt.screen.ready(kTitle, "?SHEET1"))->tabBar();
             x.clickAt(bar, bar->tabRect(1).center());
         }},
        {"the Type tab", [&] { return x.settled() && entry("?MAINSTARTTYPE"); },
         [&] {
             x.click(entry("?MAINSTARTTYPE"), At::Middle);
             x.type("CO", std::chrono::milliseconds(25));
             x.key(Key::Tab);
         }},
        {"the FROM look-up, opened by the check of CO",
         [&] { return lookUpReady() && list() && list()->model()->rowCount() == 2; },
         [&] {
             if (c.onTheOpenList) {
                 take();
                 QTreeView* view = list();
                 x.clickAt(view->viewport(), view->visualRect(view->model()->index(1, 0)).center());
                 return;
             }
             x.click(qt.screen.ready(kLookup, "?CLOSE"), At::Middle);
         }},
    };
    if (!c.onTheOpenList) {
        steps.push_back({"back with CO kept",
                         [&] { return x.settled() && !common::test::openWindow(kLookup) && entry("?MAINENDTYPE"); },
                         [&] {
                             EXPECT_EQ(qt.screen.entryText(kTitle, "?MAINSTARTTYPE"), "CO");
                             x.click(entry("?MAINENDTYPE"), At::Middle);
                             x.type("VA", std::chrono::milliseconds(25));
                         }});
        steps.push_back({"VA typed as TO, the table taken",
                         [&] { return x.settled() && qt.screen.entryText(kTitle, "?MAINENDTYPE") == "VA"; },
                         [&] {
                             take();
                             x.click(qt.screen.ready(kTitle, "?LOOKUPEND:2"), At::Middle);
                         }});
    }
    steps.push_back({"the box", [&] { return x.settled() && qm::test::visibleBox(); },
                     [&] {
                         QMessageBox* mb = qm::test::visibleBox();
                         EXPECT_EQ(mb->windowTitle().toStdString(), "File Access Error");
                         EXPECT_EQ(mb->text().toStdString(), kText);
                         for (Key k : {Key::Return, Key::End, Key::Home, Key::Return, Key::Return}) {
                             x.key(k);
                             x.pause(gap);
                         }
                     }});
    steps.push_back({"the look-up, its list empty", lookUpReady, [&] {
                         std::vector<std::string> said;
                         for (const ShownMessage& m : AppErrors().history()) said.push_back(m.procedure + ": " + m.text);
                         const std::string lookUp = c.onTheOpenList ? "ViewTypeStart" : "ViewTypeEnd";
                         EXPECT_EQ(said, std::vector<std::string>{lookUp + ": " + kText})
                             << "one box for the one failed read";
                         ASSERT_NE(list(), nullptr);
                         EXPECT_EQ(list()->model()->rowCount(), 0)
                             << "rows shown that the table taken may no longer hold";
                         ui::Window* w = common::test::openWindow(kLookup);
                         EXPECT_FALSE(qt.be.widget(*w, "?SELECT:2")->isEnabled());
                         x.click(qt.screen.ready(kLookup, "?CLOSE"), At::Middle);
                     }});
    steps.push_back({"back in the selection window, every entry as typed",
                     [&] {
                         return x.settled() && !common::test::openWindow(kLookup) && !qm::test::visibleBox() &&
                                qt.screen.ready(kTitle, "?EXIT");
                     },
                     [&] {
                         EXPECT_EQ(AppErrors().history().size(), 1u) << "a second look-up after the first";
                         const std::string to = c.onTheOpenList ? "" : "VA";
                         EXPECT_EQ(qt.screen.entryText(kTitle, "?MAINSTARTTYPE"), "CO");
                         EXPECT_EQ(qt.screen.entryText(kTitle, "?MAINENDTYPE"), to);
                         EXPECT_EQ(globals().MainStartType, "CO");
                         if (!c.onTheOpenList) {
                             EXPECT_EQ(globals().MainEndType, "VA");
                         }
                         held.reset();
                         x.click(qt.screen.ready(kTitle, "?EXIT"), At::Middle);
                     }});
    runToItsExit(qt, x, steps, held);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListingHeldQtTest,
                         ::testing::Values(HeldLookUpCase{"ButtonKeysAtOnce", false, 0},
                                           HeldLookUpCase{"ButtonKeys300msApart", false, 300},
                                           HeldLookUpCase{"ButtonKeys1sApart", false, 1000},
                                           HeldLookUpCase{"ButtonKeys2sApart", false, 2000},
                                           HeldLookUpCase{"OpenListKeysAtOnce", true, 0},
                                           HeldLookUpCase{"OpenListKeys300msApart", true, 300},
                                           HeldLookUpCase{"OpenListKeys1sApart", true, 1000},
                                           HeldLookUpCase{"OpenListKeys2sApart", true, 2000}),
                         [](const ::testing::TestParamInfo<HeldLookUpCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qm::listing::test

