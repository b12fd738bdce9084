#pragma once
// Steps shared by the tests that run the main program under the Qt backend:
// finding open windows, menu actions and message boxes, typing into an
// entry, saving a picture of the screen, and the logon through the real
// logon window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <cctype>
#include <string>
#include <vector>

#include "qm/frame/app.h"
#include "qm/frame/pictures.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

namespace qm::frame::test {

using namespace qm::ui;

inline Window* openWindow(const std::function<bool(const Window&)>& which) {
    if (Runtime* rt = currentRuntime())
        for (Window* w : rt->windows())
            if (which(*w)) return w;
    return nullptr;
}
inline Window* openWindow(std::string_view title) {
    return openWindow([title](const Window& w) { return w.title() == title; });
}

using qm::test::onScreen;
using qm::test::visibleBox;

// The menu action with this text, anywhere under the menu bar.
inline QAction* findAction(QMenuBar* bar, const QString& text) {
    std::function<QAction*(const QList<QAction*>&)> in = [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* a : actions) {
            if (a->text() == text) return a;
            if (a->menu())
                if (QAction* x = in(a->menu()->actions())) return x;
        }
        return nullptr;
    };
    return in(bar->actions());
}

using qm::test::shot;

// Links the program's pictures (.png, .jpg, .gif, .ico, in either case:
// "FOLDER.ICO") from `from` into the data folder `to`, where the window
// layer finds them.
inline void linkPictures(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& f : std::filesystem::directory_iterator(from)) {
        std::string ext = f.path().extension().string();
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".png" || ext == ".jpg" || ext == ".gif" || ext == ".ico")
            std::filesystem::create_symlink(f.path(), to / f.path().filename());
    }
}

using qm::test::Driver;
using qm::test::InputOnItsWay;
using qm::test::Step;

// One step that presses a key again and again until it has done its work
// (Tab until an entry has the focus): `press` each time the input `settled`
// and `done` does not hold yet, and on at once when it holds.
inline Step repeatUntil(std::string what, std::function<bool()> settled, std::function<bool()> done,
                        std::function<void()> press) {
    return {std::move(what),
            [settled = std::move(settled), done = std::move(done), press = std::move(press)] {
                if (!settled()) return false;
                if (done()) return true;
                press();
                return false;
            },
            [] {}};
}

// Text typed into an entry of an open window, replacing what it held; the
// entry gives it to the window when it loses the focus.
inline void typeInto(QtBackend& be, Window& w, const char* id, const char* text) {
    auto* e = qobject_cast<QLineEdit*>(be.widget(w, id));
    ASSERT_NE(e, nullptr) << id;
    // The entry hands its text over on losing the focus, which only happens
    // in the active window; a window can be shown a moment before it is.
    if (!e->window()->isActiveWindow()) e->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e->window(), 10000)) << id;
    e->setFocus();
    // The window handles the entry's arrival (a default it fills in) before
    // the keys come, as it does for keys that go through the event queue.
    QTest::qWait(20);
    e->selectAll();
    QTest::keyClicks(e, text);
}

// The logon through the real entries, its confirmation, and the frame with
// its splash window, which a click closes; `frame` is the frame window.
inline std::vector<Step> logOn(QtBackend& be, std::string user, std::string password, Window*& frame) {
    auto logon = std::make_shared<Window*>(nullptr);
    return {
        {"the logon window",
         [&be, logon] {
             *logon = openWindow(kLogonTitle);
             return *logon && onScreen(be.widget(**logon, "?PWORD1"));
         },
         [&be, logon, user, password] {
             // Nothing but the logon window is open yet, with no empty frame behind it.
             EXPECT_EQ(currentRuntime()->windows().size(), 1u);
             EXPECT_FALSE(be.frame()->isVisible());
             auto* pw = qobject_cast<QLineEdit*>(be.widget(**logon, "?PWORD1"));
             ASSERT_NE(pw, nullptr);
             EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
             shot("logon");
             typeInto(be, **logon, "?USERID", user.c_str());
             typeInto(be, **logon, "?PWORD1", password.c_str());
             QTest::mouseClick(be.widget(**logon, "?OKBUTTON"), Qt::LeftButton);
         }},
        {"the logon's confirmation", [] { return visibleBox() != nullptr; },
         [] {
             QMessageBox* mb = visibleBox();
             EXPECT_EQ(mb->text().toStdString(), "Password confirmed, press OK to proceed");
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        {"the frame with its splash window",
         [&be, &frame] {
             frame = openWindow([](const Window& w) { return w.title().rfind("Quillmark - ", 0) == 0; });
             Window* splash = openWindow(kSplashTitle);
             return frame && splash && onScreen(be.widget(*splash, "?REGION1"));
         },
         [&be] {
             Window* splash = openWindow(kSplashTitle);
             shot("splash");
             // Its picture, whole over the window.
             auto* picture = qobject_cast<QLabel*>(be.widget(*splash, "?IMAGE1"));
             ASSERT_NE(picture, nullptr);
             const QPixmap file(QString::fromStdString((std::filesystem::current_path() / kSplashPicture).string()));
             ASSERT_FALSE(file.isNull()) << kSplashPicture;
             EXPECT_TRUE(picture->pixmap().toImage() == file.toImage()) << "the splash does not show " << kSplashPicture;
             EXPECT_EQ(picture->size(), be.clientWidget(*splash)->size());
             // On the middle of the frame as it stands (under a window
             // manager too, which places the frame). The windows' client
             // areas are compared: the toolkit may keep the size of a
             // window manager's frame that it measured while the manager
             // was still building it (1x1 px), and reads no later one.
             const QRect splashArea = be.windowWidget(*splash)->geometry();
             const QRect frameArea = be.frame()->geometry();
             const QPoint off = splashArea.center() - frameArea.center();
             EXPECT_LE(off.manhattanLength(), 60)
                 << "the splash stands (" << off.x() << "," << off.y() << ") px from the frame's middle; splash "
                 << splashArea.x() << "," << splashArea.y() << " " << splashArea.width() << "x" << splashArea.height()
                 << ", frame " << frameArea.x() << "," << frameArea.y() << " " << frameArea.width() << "x"
                 << frameArea.height();
             QTest::mouseClick(be.widget(*splash, "?REGION1"), Qt::LeftButton);
         }},
    };
}

// A control of an open window that is on the screen and enabled; null
// while there is none.
inline QWidget* readyControl(QtBackend& be, std::string_view title, const char* id) {
    Window* w = openWindow(title);
    QWidget* b = w ? be.widget(*w, id) : nullptr;
    return onScreen(b) && b->isEnabled() ? b : nullptr;
}
// The first cell of the row highlighted in a list of an open window; ""
// when the window is not open or no row is highlighted.
inline std::string highlightedCell(std::string_view title, const char* list = "?BROWSE:1") {
    Window* w = openWindow(title);
    if (!w) return "";
    const Control& c = w->control(list);
    return c.choice >= 1 && c.choice <= int(c.rows.size()) ? c.rows[std::size_t(c.choice - 1)].cells.at(0) : "";
}
inline void clickControl(QtBackend& be, std::string_view title, const char* id) {
    QTest::mouseClick(readyControl(be, title, id), Qt::LeftButton);
}
// Types a value into an entry of an open window and leaves it with Tab.
inline void enterText(QtBackend& be, std::string_view title, const char* id, const char* text) {
    typeInto(be, *openWindow(title), id, text);
    QTest::keyClick(readyControl(be, title, id), Qt::Key_Tab);
}

// Runs the program through the steps: every step is done, nothing waits too
// long, and the program ends with `exitCode` (1: a stop ended it). While
// `onItsWay` says input is still to come after the last step (a signal
// another process sends), a program waiting for the user is not stuck.
inline void runThrough(QtBackend& be, std::vector<Step> steps, int exitCode = 0, InputOnItsWay onItsWay = {}) {
    const std::size_t count = steps.size();
    Driver driver(be, std::move(steps), std::move(onItsWay));
    int rc = -1;
    try {
        rc = runTarnwick(be);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the program failed: " << e.what();
    }
    EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
    EXPECT_EQ(driver.done(), count);
    EXPECT_EQ(rc, exitCode);
}

}  // namespace qm::frame::test
