// corvelle under the Qt backend: the selection window opens on the home
// currency, its currency lookup shows the currency browse, whose Insert asks
// who is acting and, left by Exit, refuses the change and goes on, a detailed
// schedule by asset number goes through the output question to the landscape
// preview, and the program ends from "E&xit".
//
// With QM_CORVELLE_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <filesystem>

#include "qm/common/program.h"
#include "qm/common/test/qtreportsteps.h"
#include "qm/report/rules.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"
#include "schedulefixture.h"

namespace qm::depnschedule::test {
namespace {

using namespace qm::ui;
using qm::test::Step;
using common::test::openWindow;

void shot(const char* name) { common::test::lookAt("QM_CORVELLE_SHOTS", name); }

QMessageBox* visibleBox() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* mb = qobject_cast<QMessageBox*>(t); mb && mb->isVisible()) return mb;
    return nullptr;
}

QWidget* ready(QtBackend& be, std::string_view title, const char* id) {
    return common::test::Screen{be}.ready(title, id);
}

void click(QtBackend& be, std::string_view title, const char* id) {
    QWidget* c = ready(be, title, id);
    ASSERT_NE(c, nullptr) << id;
    QTest::mouseClick(c, Qt::LeftButton);
}

TEST_F(DepnScheduleTest, TheSelectionWindowShowsTheCurrenciesAndRunsALandscapeScheduleIntoThePreview) {
    common::test::linkPictures(QM_PICTURES, dir.path());
    QtBackend be;
    common::QtReportServices services(be);
    const char* kMain = "Print Depreciatin Schedule";
    const char* kBrowse = "Browse Foreign Currencies";
    const char* kLogon = "Verifying Password";
    // The logon's tables, with no user: the test leaves the logon by Exit.
    for (const char* label : {"Activity", "HistAct", "Password", "Pwlevel"}) {
        db::TableDef def = dict::findTable(label)->def;
        def.createIfMissing = true;
        ASSERT_TRUE(db::Table(def).open()) << label;
    }
    const common::test::Screen screen{be};
    const common::test::ReportSteps on(screen, "QM_CORVELLE_SHOTS");
    std::vector<Step> steps = {
        {"the selection window", [&] { return ready(be, kMain, "?DETAILED:1") != nullptr; },
         [&] {
             auto* currency = qobject_cast<QLineEdit*>(ready(be, kMain, "?VARFOREX"));
             ASSERT_NE(currency, nullptr);
             EXPECT_EQ(currency->text().toStdString(), "MYR");
             click(be, kMain, "?LOOKUPFOREX");
         }},
        {"the currency browse", [&] { return ready(be, kBrowse, "?CLOSE") != nullptr; },
         [&] {
             // Adding, changing and deleting are offered: they ask who is acting.
             EXPECT_NE(ready(be, kBrowse, "?INSERT:3"), nullptr);
             shot("currencies");
             click(be, kBrowse, "?INSERT:3");
         }},
        {"the logon before the change", [&] { return ready(be, kLogon, "?CANCELBUTTON") != nullptr; },
         [&] {
             QTest::qWait(200);
             shot("logon");
             click(be, kLogon, "?CANCELBUTTON");
         }},
        {"the refusal", [&] { return visibleBox() != nullptr; },
         [&] {
             QMessageBox* mb = visibleBox();
             EXPECT_EQ(mb->text().toStdString(), "No user ID and password were confirmed: the foreign currencies were not changed.");
             EXPECT_EQ(mb->windowTitle().toStdString(), "Foreign Currencies");
             QTest::qWait(200);
             shot("refused");
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        {"the browse goes on", [&] { return !visibleBox() && ready(be, kBrowse, "?CLOSE") != nullptr; },
         [&] {
             EXPECT_EQ(openWindow(kLogon), nullptr);
             click(be, kBrowse, "?CLOSE");
         }},
        {"the selection window again, printing", [&] { return ready(be, kMain, "?DETAILED:1") != nullptr; },
         [&] {
             QTest::qWait(200);
             shot("selection");
             click(be, kMain, "?DETAILED:1");
         }},
        on.outputQuestion(),
        on.preview("preview"),
        on.backIn("the selection window again", kMain, "?EXIT"),
    };
    installCurrencyMaintenance();
    common::test::runThrough(be, steps, dict::Program::Corvelle, "corvelle", Main);
    EXPECT_EQ(previewer->shown, 0);  // the Qt preview showed it, not the headless one
}

}  // namespace
}  // namespace qm::depnschedule::test
