#pragma once
// Steps shared by the tests that run the main program under the Qt backend:
// finding open windows, menu actions and message boxes, typing into an
// entry, saving a picture of the screen, and the logon through the real
// logon window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qm/frame/app.h"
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

inline bool onScreen(QWidget* w) {
    return w && w->isVisible() && w->window()->windowHandle() && w->window()->windowHandle()->isExposed();
}

inline QMessageBox* visibleBox() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* mb = qobject_cast<QMessageBox*>(t); mb && mb->isVisible()) return mb;
    return nullptr;
}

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

// With the environment variable `shotsVar` naming a folder, saves what the
// screen shows there as <name>.png.
inline void shot(const char* name, const char* shotsVar = "QM_FRAME_SHOTS") {
    const char* dir = std::getenv(shotsVar);
    if (!dir || !*dir) return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

using qm::test::Driver;
using qm::test::Step;

// Text typed into an entry of an open window, replacing what it held; the
// entry gives it to the window when it loses the focus.
inline void typeInto(QtBackend& be, Window& w, const char* id, const char* text) {
    auto* e = qobject_cast<QLineEdit*>(be.widget(w, id));
    ASSERT_NE(e, nullptr) << id;
    e->setFocus();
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
             // Nothing but the logon window is open yet.
             EXPECT_EQ(currentRuntime()->windows().size(), 1u);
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
             QTest::mouseClick(be.widget(*splash, "?REGION1"), Qt::LeftButton);
         }},
    };
}

}  // namespace qm::frame::test
