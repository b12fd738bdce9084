// The file dialogs through the real widgets: a name typed into the entry
// is what Enter, Open and Save act on, at once. The output chooser's arrow
// keys, icons and button keys. The report run's progress window as drawn. The title bars of the
// dialogs no size is given for, as the window manager draws them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>

#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/processwindow.h"
#include "qm/report/rules.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tempdir.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

using namespace qm;
using namespace qm::ui;
using namespace qm::dialogs;
namespace fs = std::filesystem;
using qm::test::Driver;
using qm::test::Step;

using qm::test::drive;
using qm::test::onScreen;
using qm::test::openWindow;
using qm::test::visibleBox;

// The steps follow the open dialog from the starting folder into "sub", back out by its full path,
// through a refused name and on to inner.csv, and then move to the save dialog. In each step the
// first lambda tests for the state the step waits on, and the second makes the input that leads to
// the next step's state.
TEST(FileDialogQt, WhatIsTypedIsWhatEnterOpenAndSaveActOn) {
    qm::test::TempDataDir dir;
    fs::create_directory(dir.path() / "sub");
    // inner.csv is the one file that exists to be opened. The missing.csv typed later is never
    // created, which is what brings up the refusal.
    std::ofstream(dir.path() / "sub" / "inner.csv") << "x";
    QtBackend be;
    // An empty optional compares unequal to any path, so a dialog that gives no file fails the
    // comparisons with the expected paths.
    std::optional<fs::path> opened, saved;
    auto procedure = [&] {
        // The second Ask starts only after the first has returned and been assigned, so the save
        // dialog's step can already check opened.
        opened = FileDialog("Import File", "Import Files|*.CSV", FileMode::Open).Ask();
        saved = FileDialog("Save Report", "PDF Files|*.pdf", FileMode::Save).Ask();
    };
    // Both pointers are set by the step conditions and captured by reference, so typeAndEnter
    // works on the dialog found last. They have to be looked up again once the save dialog
    // replaces the open dialog.
    Window* win = nullptr;
    QLineEdit* name = nullptr;
    // A click into the entry, the text, then Enter (or a click on Open).
    auto typeAndEnter = [&](const std::string& text, bool click = false) {
        QTest::mouseClick(name, Qt::LeftButton);
        // Selecting everything makes the typed keys replace what the entry holds; otherwise they
        // would be inserted into the old text and give a different path.
        name->selectAll();
        QTest::keyClicks(name, QString::fromStdString(text));
        // With QM_UI_SHOTS naming a folder, the screen as the path stands typed.
        if (const char* shots = std::getenv("QM_UI_SHOTS"); shots && *shots && click) {
            // The wait runs the event loop so that the typed text can be painted before the screen
            // is grabbed. Only one call passes click as true, so the picture is taken once per
            // run.
            QTest::qWait(100);
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(shots) + "/file-typed-path.png");
        }
        // The button and the Return key are two ways to accept the same text, and the steps use
        // both: Open for the folder's full path, Return for the file names.
        if (click)
            QTest::mouseClick(be.widget(*win, std::string(kFileOk)), Qt::LeftButton);
        else
            QTest::keyClick(name, Qt::Key_Return);
    };
    std::vector<Step> steps = {
        {"the open dialog",
         [&] {
             win = openWindow("Import File");
             // The test on win keeps a null window from being dereferenced while the dialog is not
             // yet open; name is then null as well.
             name = win ? qobject_cast<QLineEdit*>(be.widget(*win, std::string(kFileName))) : nullptr;
             return onScreen(name);
         },
         [&] {
             name->window()->activateWindow();
             // A failed ASSERT inside a lambda returns from that lambda only. The rest of this
             // step's input is skipped, but the test body goes on.
             ASSERT_TRUE(QTest::qWaitForWindowActive(name->window(), 5000));
             // The name is typed at once, where the focus is.
             EXPECT_EQ(QApplication::focusWidget(), name);
             QTest::keyClicks(QApplication::focusWidget(), "sub");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }},
        {"Enter goes into the folder typed",
         [&] { return win->text(kFileFolder) == (dir.path() / "sub").lexically_normal().string(); },
         [&] { typeAndEnter(dir.path().string(), true); }},
        {"Open goes into the full path of a folder typed",
         [&] { return win->text(kFileFolder) == dir.path().lexically_normal().string(); },
         [&] { typeAndEnter("sub/missing.csv"); }},
        {"a name that is not there is refused, saying why", [&] { return visibleBox() != nullptr; },
         [&] {
             // The relative name typed was "sub/missing.csv" while the dialog showed the data
             // folder, so the message has to give the two joined as a full path.
             EXPECT_EQ(visibleBox()->text().toStdString(),
                       "The file " + (dir.path() / "sub" / "missing.csv").string() + " does not exist.");
             QTest::keyClick(visibleBox(), Qt::Key_Return);
         }},
        {"back in the dialog", [&] { return !visibleBox() && currentRuntime()->acceptsInput(*win); },
         [&] {
             // The message box had taken the activation, so the dialog is activated again before
             // anything is typed into it.
             name->window()->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(name->window(), 5000));
             typeAndEnter((dir.path() / "sub" / "inner.csv").string());
         }},
        {"the save dialog",
         [&] {
             win = openWindow("Save Report");
             name = win ? qobject_cast<QLineEdit*>(be.widget(*win, std::string(kFileName))) : nullptr;
             return onScreen(name);
         },
         [&] {
             EXPECT_EQ(opened, dir.path() / "sub" / "inner.csv");
             name->window()->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(name->window(), 5000));
         }},
        // The name is typed where the focus is, once the dialog has put it
        // there: a window manager may hand the focus over a moment after the
        // window is active.
        {"the save dialog's name has the focus", [&] { return QApplication::focusWidget() == name; },
         [&] {
             QTest::keyClicks(QApplication::focusWidget(), "first.pdf");
             QTest::mouseClick(be.widget(*win, std::string(kFileOk)), Qt::LeftButton);
         }},
    };
    drive(be, std::move(steps), procedure);
    // The bare name "first.pdf" is expected in the process's current directory, which is read here
    // after both dialogs have ended, and not in "sub", where the opened file was.
    EXPECT_EQ(saved, fs::current_path() / "first.pdf");
}

TEST(OutputChooserQt, TheArrowKeysChooseTheOptionTheyMoveTo) {
    qm::test::TempDataDir dir;
    QtBackend be;
    std::optional<report::Output> chosen;
    const report::ChooserRequest request{"Select an Output",
                                         {{report::Output::Print, "Print", ""},
                                          {report::Output::Xml, "XML", ""},
                                          {report::Output::Pdf, "PDF", ""}}};
    Window* win = nullptr;
    std::vector<Step> steps = {
        {"the chooser",
         [&] {
             // The option ids count from 1, so "?OUTPUT:1" is the request's first entry, Print.
             win = openWindow("Select an Output");
             return win && onScreen(be.widget(*win, "?OUTPUT:1"));
         },
         [&] {
             QWidget* top = be.windowWidget(*win);
             top->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(top, 5000));
             // Two presses go from option 1 to 2 and then to 3. The focus widget is looked up
             // afresh for each key because the focus moves along with the choice.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         }},
        {"the third option chosen", [&] { return win->control(std::string(kOutputGroup)).choice == 3; },
         [&] {
             // The step's condition has checked the choice; this checks that the focus went with
             // it, so that Return is pressed on the option that was chosen.
             EXPECT_EQ(QApplication::focusWidget(), be.widget(*win, "?OUTPUT:3"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }},
    };
    drive(be, std::move(steps), [&] { chosen = OutputChooserWindow().choose(request); });
    EXPECT_EQ(chosen, report::Output::Pdf);
}

// Each choice of the chooser paints its output's icon beside its caption,
// and its buttons carry their keys: Alt+C answers as Cancel does.
TEST(OutputChooserQt, EachChoiceShowsItsIconAndTheButtonsTheirKeys) {
    qm::test::TempDataDir dir;
    QtBackend be;
    std::vector<std::string> icons;
    // Each icon is a different solid colour, so an icon painted beside the wrong option would not
    // match.
    for (QColor colour : {QColor(Qt::darkRed), QColor(Qt::darkGreen), QColor(Qt::darkBlue)}) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(colour);
        // The number is taken before the push, so the files are choice1.png to choice3.png, in the
        // order of the options.
        icons.push_back((dir.path() / ("choice" + std::to_string(icons.size() + 1) + ".png")).string());
        ASSERT_TRUE(img.save(QString::fromStdString(icons.back())));
    }
    const report::ChooserRequest request{"Select an Output",
                                         {{report::Output::Print, "Print", icons[0]},
                                          {report::Output::Xml, "XML", icons[1]},
                                          {report::Output::Pdf, "PDF", icons[2]}}};
    // It starts as Print so that the empty result expected at the end can only come from choose;
    // an optional that began empty would pass even if nothing had been assigned.
    std::optional<report::Output> chosen = report::Output::Print;
    Window* win = nullptr;
    std::vector<Step> steps = {
        {"the chooser",
         [&] {
             win = openWindow("Select an Output");
             return win && onScreen(be.widget(*win, "?OUTPUT:3"));
         },
         [&] {
             for (std::size_t i = 0; i < icons.size(); ++i) {
                 // The icons count from 0 and the options from 1: icons[0] belongs to "?OUTPUT:1".
                 const std::string id = "?OUTPUT:" + std::to_string(i + 1);
                 EXPECT_TRUE(qm::test::showsIcon(be.widget(*win, id), QIcon(QString::fromStdString(icons[i])))) << id;
             }
             // A widget that is missing or is not a button gives "(none)", so the comparison fails
             // with a readable text instead of dereferencing null.
             auto caption = [&](std::string_view id) {
                 auto* b = qobject_cast<QAbstractButton*>(be.widget(*win, std::string(id)));
                 return b ? b->text().toStdString() : std::string("(none)");
             };
             // In Qt button texts the ampersand marks the key used with Alt, so these captions
             // stand for Alt+O and Alt+C.
             EXPECT_EQ(caption(kOutputOk), "&OK");
             EXPECT_EQ(caption(kOutputCancel), "&Cancel");
             QWidget* top = be.windowWidget(*win);
             top->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(top, 5000));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
         }},
    };
    drive(be, std::move(steps), [&] { chosen = OutputChooserWindow().choose(request); });
    EXPECT_EQ(chosen, std::nullopt);
}

// The output chooser and the save dialogs of the report outputs have no
// size of their own: under a window manager each title bar shows the
// window's whole title (the chooser is as wide as its title needs, its
// options in the middle).
TEST(TitleBarQt, TheChooserAndTheSaveDialogsShowTheirWholeTitle) {
    qm::test::TempDataDir dir;
    QtBackend be;
    const report::ChooserRequest request{std::string(report::kChooserTitle),
                                         {{report::Output::Print, "Print", ""},
                                          {report::Output::Xml, "XML", ""},
                                          {report::Output::Pdf, "PDF", ""},
                                          {report::Output::Html, "HTML", ""}}};
    // One window to be shown: the title it is found by, the id of the button that ends it, and the
    // call that opens it.
    struct Shown {
        std::string title;
        std::string cancel;
        std::function<void()> open;
    };
    std::vector<Shown> windows = {{request.title, std::string(kOutputCancel),
                                   [&] { OutputChooserWindow().choose(request); }}};
    for (report::Generator g : {report::Generator::Xml, report::Generator::Pdf, report::Generator::Html}) {
        const report::GeneratorInfo& target = report::generatorInfo(g);
        // The lambda keeps a reference to target and runs long after this loop, so it relies on
        // generatorInfo referring to data that outlives the iteration.
        windows.push_back({std::string(target.saveTitle), std::string(kFileCancel),
                           [&target] { SaveFileDialog().askSaveFile(target); }});
    }
    // A deque builds each bar in place and does not move it when more are added at the end, so the
    // references the steps take stay valid.
    std::deque<qm::test::TitleBar> bars;
    for (const Shown& w : windows) bars.emplace_back(QString::fromStdString(w.title));
    if (!bars.front().managed()) GTEST_SKIP() << "no window manager draws title bars on this display";
    std::vector<Step> steps;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The steps run after this loop has ended. Their captures refer to the elements of windows
        // and bars, not to loop variables, so neither container may change from here on.
        const Shown& w = windows[i];
        qm::test::TitleBar& bar = bars[i];
        steps.push_back({w.title + "'s title bar drawn",
                         [&be, &w, &bar] {
                             Window* win = openWindow(w.title);
                             return win && onScreen(be.widget(*win, w.cancel)) && bar.drawn(be.windowWidget(*win));
                         },
                         [&be, &w, &bar] {
                             if (const char* shots = std::getenv("QM_UI_SHOTS"); shots && *shots)
                                 QGuiApplication::primaryScreen()->grabWindow(0).save(
                                     QString::fromUtf8(shots) + "/" + QString::fromStdString(w.title) + ".png");
                             // A title that is cut off is recorded without leaving the lambda, so
                             // the click below still closes the window and the next one can open.
                             EXPECT_TRUE(bar.whole()) << bar.describe();
                             QTest::mouseClick(be.widget(*openWindow(w.title), w.cancel), Qt::LeftButton);
                         }});
    }
    drive(be, std::move(steps), [&] {
        // The windows open one at a time in the order of the steps, the chooser first and then the
        // three save dialogs. Each open has to return, through its Cancel button, before the next
        // begins.
        for (const Shown& w : windows) w.open();
    });
}

// The progress window of a report run: the window is its canvas, 142 by 59
// dialog units, with the controls at their places on it.
TEST(ProgressWindowQt, TheWindowIsItsCanvasWithTheControlsAtTheirPlaces) {
    qm::test::TempDataDir dir;
    QtBackend be;
    struct Placed {
        const char* id;
        Rect at;
    };
    // The places are in dialog units and lie within the 142 by 59 canvas: the cancel button, for
    // one, ends at 45 + 50 = 95 across and 42 + 15 = 57 down.
    const Placed places[] = {{"?PROGRESS:THERMOMETER", {15, 15, 111, 12}},
                             {"?PROGRESS:USERSTRING", {0, 3, 141, 10}},
                             {"?PROGRESS:PCTTEXT", {0, 30, 141, 10}},
                             {"?PROGRESS:CANCEL", {45, 42, 50, 15}}};
    bool cancelled = false;
    Window* win = nullptr;
    std::vector<Step> steps = {
        {"the progress window",
         [&] {
             win = openWindow("Progress...");
             return win && onScreen(be.widget(*win, std::string(kProgressCancel)));
         },
         [&] {
             if (const char* shots = std::getenv("QM_UI_SHOTS"); shots && *shots) {
                 QTest::qWait(200);
                 QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(shots) + "/progress.png");
             }
             const qm::test::Drawn d(be, *win);
             QWidget* top = be.windowWidget(*win);
             QWidget* canvas = be.clientWidget(*win);
             // A canvas at the window's origin and of the window's size leaves no room for a
             // margin or bar around it, so places on the canvas are also places in the window.
             EXPECT_EQ(canvas->mapTo(top, QPoint(0, 0)), QPoint(0, 0));
             EXPECT_EQ(top->size(), canvas->size());
             // The pixel sizes are turned back into dialog units before comparing, so the expected
             // numbers do not depend on the font or the screen.
             EXPECT_EQ((Rect{0, 0, d.x(top->width()), d.y(top->height())}), (Rect{0, 0, 142, 59}));
             for (const Placed& p : places) EXPECT_EQ(d.geometry(p.id), p.at) << p.id;
             QTest::mouseClick(be.widget(*win, std::string(kProgressCancel)), Qt::LeftButton);
         }},
    };
    drive(be, std::move(steps), [&] {
        ReportProgressWindow view;
        view.open("PrnSampleRpt", report::ProgressWindowLayout{});
        // The tick does no work, and cancelled is set nowhere but in the cancel callback, so the
        // last expectation holds only if the click on the button reached that callback.
        std::function<bool()> tick = [] { return true; };
        std::function<void()> cancel = [&] { cancelled = true; };
        view.window()->Drive(tick, cancel);
        view.close("PrnSampleRpt");
    });
    EXPECT_TRUE(cancelled);
}
