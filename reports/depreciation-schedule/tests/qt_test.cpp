// corvelle under the Qt backend: the selection window opens on the home
// currency, its currency lookup shows the currency browse, whose Insert asks
// who is acting and, left by Exit, refuses the change and goes on, a detailed
// schedule by asset number goes through the output question to the landscape
// preview, and the program ends from "E&xit". No size is given for the
// selection window: under a window manager its title bar shows the whole
// title.
//
// With QM_CORVELLE_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <optional>

#include "qm/common/program.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/report/rules.h"
#include "qm/codetables/codetables.h"
#include "qm/test/drawn.h"
#include "qm/settings.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tablelock.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"
#include "schedulefixture.h"

namespace qm::depnschedule::test {
namespace {

using namespace qm::ui;
using qm::test::Step;
using common::test::openWindow;

// A box is clicked once the display shows it (qm::test::visibleBox): until
// the window manager has mapped it, a box just shown can still have the
// size its window was made with, its buttons squeezed to nothing, and a
// click then misses its button.
using qm::test::visibleBox;

// A box the program shows, whether the display shows it yet or not: a step
// that wants none waits for none to be there at all.
QMessageBox* shownBox() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* mb = qobject_cast<QMessageBox*>(t); mb && mb->isVisible()) return mb;
    return nullptr;
}

TEST_F(DepnScheduleTest, TheSelectionWindowShowsTheCurrenciesAndRunsALandscapeScheduleIntoThePreview) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Corvelle, "corvelle");
    const char* kMain = "Print Depreciatin Schedule";
    const char* kBrowse = "Browse Foreign Currencies";
    const char* kLogon = "Verifying Password";
    // The logon's tables, with no user: the test leaves the logon by Exit.
    for (const char* label : {"Activity", "HistAct", "Password", "Pwlevel"}) {
        db::TableDef def = dict::findTable(label)->def;
        def.createIfMissing = true;
        ASSERT_TRUE(db::Table(def).open()) << label;
    }
    qm::test::TitleBar bar(kMain);
    std::vector<Step> steps = {
        {"the selection window", [&] { return qt.screen.ready(kMain, "?DETAILED:1", bar) != nullptr; },
         [&] {
             qm::test::expectWholeTitle(bar);
             EXPECT_EQ(qt.screen.entryText(kMain, "?VARFOREX"), "MYR");
             common::test::expectDressed(qt.screen, kMain, "?EXIT", QM_PICTURES, {kMain, "", "Gradient8.jpg"});
             // Every prompt, display and box shows its whole text on every tab.
             const qm::test::Drawn d(qt.be, *openWindow(kMain));
             EXPECT_EQ(d.texts().cut, std::vector<std::string>{});
             qt.screen.click(kMain, "?LOOKUPFOREX");
         }},
        {"the currency browse", [&] { return qt.screen.ready(kBrowse, "?CLOSE") != nullptr; },
         [&] {
             // Adding, changing and deleting are offered: they ask who is acting.
             EXPECT_NE(qt.screen.ready(kBrowse, "?INSERT:3"), nullptr);
             qt.on.look("currencies");
             qt.screen.click(kBrowse, "?INSERT:3");
         }},
        {"the logon before the change", [&] { return qt.screen.ready(kLogon, "?CANCELBUTTON") != nullptr; },
         [&] {
             QTest::qWait(200);
             qt.on.look("logon");
             qt.screen.click(kLogon, "?CANCELBUTTON");
         }},
        {"the refusal", [&] { return visibleBox() != nullptr; },
         [&] {
             QMessageBox* mb = visibleBox();
             EXPECT_EQ(mb->text().toStdString(), "No user ID and password were confirmed: the foreign currencies were not changed.");
             EXPECT_EQ(mb->windowTitle().toStdString(), "Foreign Currencies");
             QTest::qWait(200);
             qt.on.look("refused");
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        {"the browse goes on", [&] { return !shownBox() && qt.screen.ready(kBrowse, "?CLOSE") != nullptr; },
         [&] {
             EXPECT_EQ(openWindow(kLogon), nullptr);
             qt.screen.click(kBrowse, "?CLOSE");
         }},
        {"the selection window again, printing", [&] { return qt.screen.ready(kMain, "?DETAILED:1") != nullptr; },
         [&] {
             QTest::qWait(200);
             qt.on.look("selection");
             qt.screen.click(kMain, "?DETAILED:1");
         }},
        qt.on.outputQuestion(),
        qt.on.preview("preview"),
        qt.on.backIn("the selection window again", kMain, "?EXIT"),
    };
    installCurrencyMaintenance();
    qt.run(steps, Main);
    // corvelle's keys: the progress window, of fixed size, keeps only its
    // place; the preview, which the user may size, its size too.
    IniFile ini(dir.path() / "corvelle.INI");
    for (const char* section : {"DetDepnScheAssetNoRpt", "_PreviewWindow_"}) {
        EXPECT_TRUE(ini.has(section, "XPos") && ini.has(section, "YPos")) << section;
        EXPECT_EQ(ini.getString(section, "Maximize"), "No") << section;
        EXPECT_EQ(ini.getString(section, "Minimize"), "No") << section;
    }
    EXPECT_FALSE(ini.has("DetDepnScheAssetNoRpt", "Width") || ini.has("DetDepnScheAssetNoRpt", "PreviewX"));
    EXPECT_TRUE(ini.has("_PreviewWindow_", "Width") && ini.has("_PreviewWindow_", "Height"));
    EXPECT_EQ(previewer->shown, 0);  // the Qt preview showed it, not the headless one
}

// Another program takes the asset table after the selection window has
// opened it: the schedule's first read fails with the table objects' box,
// and the run ends there, cancelled, with no "No Records" box after it and
// no preview; the window goes on.
TEST_F(DepnScheduleTest, AScheduleWhoseFirstReadFailsEndsWithTheReadsBoxAlone) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Corvelle, "corvelle");
    const char* kMain = "Print Depreciatin Schedule";
    std::optional<qm::test::TableLock> held;
    std::vector<Step> steps = {
        {"the selection window", [&] { return qt.screen.ready(kMain, "?DETAILED:1") != nullptr; },
         [&] {
             held.emplace(dict::findTable("Asset")->def.fileName());
             qt.screen.click(kMain, "?DETAILED:1");
         }},
        qt.on.outputQuestion(),
        {"the read's box", [] { return visibleBox() != nullptr; },
         [] {
             QMessageBox* mb = visibleBox();
             EXPECT_EQ(mb->windowTitle().toStdString(), "File Access Error");
             EXPECT_EQ(mb->text().toStdString(), "File Asset could not be opened.  Error: File Is Locked.");
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        {"the selection window again, with no further box",
         [&] { return !shownBox() && !openWindow("Report Preview") && qt.screen.ready(kMain, "?EXIT"); },
         [&] {
             held.reset();
             qt.screen.click(kMain, "?EXIT");
         }},
    };
    qt.run(steps, Main);
}

// The currency form as drawn: its caption line centred across the form.
TEST_F(DepnScheduleTest, TheCurrencyFormCentresItsCaptionLine) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Corvelle, "corvelle");
    const char* kForm = "Update Foreign Currencies";
    std::vector<Step> steps = {
        {"the form", [&] { return qt.screen.ready(kForm, "?CANCEL") != nullptr; },
         [&] {
             QTest::qWait(100);
             qt.on.look("currency-form");
             qm::test::Drawn d(qt.be, *openWindow(kForm));
             auto* caption = qobject_cast<QLabel*>(d.widget("?ACTIONMESSAGE"));
             ASSERT_NE(caption, nullptr);
             EXPECT_EQ(caption->text().toStdString(), "Record will be Added");
             EXPECT_EQ(d.alignment("?ACTIONMESSAGE"), Qt::AlignHCenter);
             qt.screen.click(kForm, "?CANCEL");
         }},
    };
    qt.run(steps, [] {
        WindowRequest() = Request::Insert;
        codetables::UpdForex();
    });
}

}  // namespace
}  // namespace qm::depnschedule::test
