// quenlow under the Qt backend: the selection window opens on the home
// currency, a detailed schedule by asset number goes through the output
// question to the print preview, the category and tax category lookups
// open at their sizes, and the program ends from "E&xit".
//
// With QM_QUENLOW_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <filesystem>

#include "qm/common/program.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/preview.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/report/rules.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"
#include "schedulefixture.h"

namespace qm::caschedule::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

TEST_F(ScheduleTest, TheSelectionWindowRunsADetailedScheduleIntoThePreview) {
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Quenlow, "quenlow");
    const char* kMain = "Print Capital Allowance Schedule";
    std::vector<Step> steps = {
        {"the selection window", [&] { return qt.screen.ready(kMain, "?DETAILED:1") != nullptr; },
         [&] {
             EXPECT_EQ(qt.screen.entryText(kMain, "?VARFOREX"), "MYR");
             ASSERT_TRUE(qt.screen.typeInto(kMain, "?MAINSTARTNO", "A001"));
             ASSERT_TRUE(qt.screen.typeInto(kMain, "?MAINENDNO", "A004"));
             qt.on.look("selection");
             // The window at its size, whatever its title's length and however many tabs it has.
             EXPECT_EQ(qm::test::Drawn(qt.be, *qm::test::openWindow(kMain)).client(), (ui::Rect{0, 0, 193, 172}));
             // Each tab's heading a bold text at 23,36, whole; the panels framing the window's content,
             // behind the rows and behind the currency area; a box a unit round each entry.
             qm::test::Drawn d(qt.be, *qm::test::openWindow(kMain));
             for (int tab = 1; tab <= 9; ++tab) {
                 const std::string id = "?GROUP" + std::to_string(tab);
                 auto* text = qobject_cast<QLabel*>(d.widget(id));
                 ASSERT_NE(text, nullptr) << id << " is drawn as a frame's title";
                 EXPECT_TRUE(text->font().bold()) << id;
                 EXPECT_EQ(d.captionAt(id), QPoint(23, 36)) << id;
                 EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << id << " is cut";
             }
             for (const auto& [id, at] : {std::pair{"?PANEL1", ui::Rect{4, 4, 185, 111}},
                                          std::pair{"?PANEL2", ui::Rect{16, 40, 86, 50}},
                                          std::pair{"?PANEL3", ui::Rect{7, 119, 178, 47}},
                                          std::pair{"?FROMBOX:1", ui::Rect{43, 52, 35, 12}},
                                          std::pair{"?TOBOX:1", ui::Rect{43, 70, 35, 12}},
                                          std::pair{"?FROMBOX:7", ui::Rect{43, 52, 40, 12}}}) {
                 EXPECT_EQ(d.geometry(id), at) << id;
             }
             for (const char* id : {"?PANEL2", "?FROMBOX:1", "?TOBOX:1"}) {
                 QWidget* w = d.widget(id);
                 ASSERT_TRUE(w && w->isVisible()) << id;
                 EXPECT_EQ(w->parentWidget()->childAt(w->geometry().topLeft()), w) << id << " is not on top at its corner";
             }
             common::test::expectDressed(qt.screen, kMain, "?EXIT", QM_PICTURES,
                                         {kMain, "WPrintera32.ico", "Gradient8.jpg"});
             qt.screen.click(kMain, "?DETAILED:1");
         }},
        qt.on.outputQuestion("output"),
        qt.on.preview("preview"),
        qt.on.backIn("the selection window again", kMain, "?SHEET1", [] {}),
    };
    // The category lookup with its tabs and the tax category lookup, each at
    // its own size: the tab chosen, its FROM lookup opened, looked at and
    // left.
    struct Lookup {
        int tab;
        const char *button, *title, *shot;
    };
    for (const Lookup& l : {Lookup{2, "?LOOKUPSTART:3", "Browse Asset Category", "category-lookup"},
                            Lookup{8, "?LOOKUPSTART:9", "Browse Tax Category", "taxcat-lookup"}}) {
        steps.push_back({std::string("the tab of ") + l.title,
                         [&] { return qt.screen.ready(kMain, "?SHEET1") != nullptr; },
                         [&, l] {
                             qobject_cast<QTabWidget*>(qt.screen.ready(kMain, "?SHEET1"))->setCurrentIndex(l.tab);
                         }});
        steps.push_back({std::string("the lookup button for ") + l.title,
                         [&, l] { return qt.screen.ready(kMain, l.button) != nullptr; },
                         [&, l] { qt.screen.click(kMain, l.button); }});
        steps.push_back({l.title, [&, l] { return qt.screen.ready(l.title, "?CLOSE") != nullptr; },
                         [&, l] {
                             qt.on.look(l.shot);
                             qt.screen.click(l.title, "?CLOSE");
                         }});
    }
    steps.push_back({"the selection window at the end", [&] { return qt.screen.ready(kMain, "?EXIT") != nullptr; },
                     [&] { qt.screen.click(kMain, "?EXIT"); }});
    qt.run(steps, Main);
    EXPECT_EQ(previewer->shown, 0);  // the Qt preview showed it, not the headless one
}

// The schedule by asset number to a PDF file: the preview's Print asks for
// the file, and Escape in that question ends the schedule as a printed one:
// the preview closes with no file written and the selection window is back.
// The clerk's keys and clicks go through the X server (the preview's Print
// pressed on its button).
TEST_F(ScheduleTest, EscapeInTheFileQuestionOfPrintEndsTheScheduleWithNoFile) {
    using qm::test::At;
    using qm::test::Key;
    common::test::QtReportRun qt(QM_PICTURES, dir.path(), dict::Program::Quenlow, "quenlow");
    qm::test::XInput x(&qt.be);
    const char* kMain = "Print Capital Allowance Schedule";
    const std::string chooser(report::kChooserTitle), preview(report::kPreviewTitle), save = "Save PDF File";
    auto tabs = [&] { return qobject_cast<QTabWidget*>(qt.screen.ready(kMain, "?SHEET1")); };
    // The radio of the PDF file among the outputs.
    auto pdfChoice = [&]() -> QWidget* {
        ui::Window* w = common::test::openWindow(chooser);
        for (int i = 1; w && w->has(std::string(dialogs::kOutputGroup) + ":" + std::to_string(i)); ++i) {
            const std::string id = std::string(dialogs::kOutputGroup) + ":" + std::to_string(i);
            if (w->text(id) == "PDF") return qt.screen.ready(chooser, id);
        }
        return nullptr;
    };
    std::vector<std::filesystem::path> files;
    const std::vector<Step> steps = {
        {"the selection window", [&] { return x.settled() && tabs() && tabs()->window()->isActiveWindow(); },
         [&] {
             // The range the window opens with: the whole register.
             x.click(qt.screen.ready(kMain, "?DETAILED:1"), At::Middle);
         }},
        {"the output question", [&] { return x.settled() && pdfChoice() && qt.screen.ready(chooser, dialogs::kOutputOk); },
         [&] { x.click(pdfChoice(), At::Left); }},
        {"PDF chosen",
         [&] {
             auto* pdf = qobject_cast<QAbstractButton*>(pdfChoice());
             return x.settled() && pdf && pdf->isChecked();
         },
         [&] { x.click(qt.screen.ready(chooser, dialogs::kOutputOk), At::Middle); }},
        {"the preview", [&] { return x.settled() && qt.screen.ready(preview, dialogs::kPreviewPrint); },
         // Without a window manager the preview may stand partly off the
         // screen: its button is pressed where it is.
         [&] { qt.screen.click(preview, dialogs::kPreviewPrint); }},
        {"the file question", [&] { return x.settled() && qt.screen.ready(save, dialogs::kFileCancel); },
         [&] {
             qt.on.look("file-question");
             x.key(Key::Escape);
         }},
        {"the selection window again, the preview gone",
         [&] { return x.settled() && !common::test::openWindow(save) && !common::test::openWindow(preview) &&
                      qt.screen.ready(kMain, "?EXIT"); },
         [&] {
             for (const auto& f : std::filesystem::recursive_directory_iterator(dir.path()))
                 if (f.path().extension() == ".pdf" || f.path().extension() == ".PDF") files.push_back(f.path());
             x.click(qt.screen.ready(kMain, "?EXIT"), At::Middle);
         }},
    };
    qm::test::Driver driver(qt.be, steps, x.onItsWay());
    const int rc = common::runReportProgram(qt.be, dict::Program::Quenlow, "quenlow", Main);
    EXPECT_EQ(driver.stuck(), "");
    EXPECT_EQ(driver.done(), steps.size());
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(files, std::vector<std::filesystem::path>{});
}

}  // namespace
}  // namespace qm::caschedule::test
