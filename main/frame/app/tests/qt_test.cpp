// The program's frame under the Qt backend on a (virtual) display: the logon
// through the real entries and buttons, the frame with its menus disabled by
// the rights, a window opened through the menu, and the exit through it.
//
// With QM_FRAME_SHOTS naming a folder, the test saves what the screen shows
// there (logon.png, splash.png, frame.png, about.png).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "framefixture.h"
#include "qm/frame/app.h"
#include "qm/frame/rights.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtframe.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;

namespace {

// Returns the first match, or null when none is open or no runtime exists yet, so a step can poll
// it before the program has started.
Window* openWindow(const std::function<bool(const Window&)>& which) {
    if (Runtime* rt = currentRuntime())
        for (Window* w : rt->windows())
            if (which(*w)) return w;
    return nullptr;
}
Window* openWindow(std::string_view title) {
    return openWindow([title](const Window& w) { return w.title() == title; });
}

bool onScreen(QWidget* w) {
    // Visible is not enough: the native window must also be exposed, so that clicks and screen
    // pictures meet something really shown. A null widget counts as not on screen.
    return w && w->isVisible() && w->window()->windowHandle() && w->window()->windowHandle()->isExposed();
}

QMessageBox* visibleBox() {
    // Message boxes are looked up among Qt's own top-level widgets, not in the runtime's window
    // list.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* mb = qobject_cast<QMessageBox*>(t); mb && mb->isVisible()) return mb;
    return nullptr;
}

// The menu action with this text, anywhere under the menu bar.
QAction* findAction(QMenuBar* bar, const QString& text) {
    // A std::function, because the lambda calls itself for submenus. The search goes depth first
    // and compares the whole text, mnemonic mark included, so "&Type" must be asked for with its
    // ampersand.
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

void shot(const char* name) {
    const char* dir = std::getenv("QM_FRAME_SHOTS");
    // An unset or empty variable turns the pictures off without failing the test.
    if (!dir || !*dir) return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// Steps taken from Qt's loop, each once its condition holds.
struct Step {
    // Named in the failure message when the wait for this step runs out.
    std::string what;
    // Polled until true, so it may run many times; it may also store the windows it finds for
    // later steps.
    std::function<bool()> ready;
    // Runs once, right after the condition held.
    std::function<void()> act;
};

class Driver {
public:
    Driver(QtBackend& be, std::vector<Step> steps) : be_(be), steps_(std::move(steps)) {
        // Each tick tries at most one step, so the program's events get their turn between two
        // steps.
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        timer_.start();
    }
    std::size_t done() const { return next_; }
    const std::string& stuck() const { return stuck_; }

private:
    void tick() {
        // The timer keeps running after the last step, until the program has ended.
        if (next_ >= steps_.size()) return;
        Step& s = steps_[next_];
        if (s.ready()) {
            s.act();
            ++next_;
            // Every step gets its own 20 seconds, counted from the end of the one before.
            clock_.restart();
            // A failed ASSERT inside a step only leaves that step's function; without this the
            // driver would carry on with pointers the step had found unusable.
            if (::testing::Test::HasFatalFailure()) be_.quit();
        } else if (clock_.elapsed() > 20000) {
            // Quitting the loop lets the test go on to its checks and name the step, instead of
            // hanging.
            stuck_ = s.what;
            be_.quit();
        }
    }

    QtBackend& be_;
    std::vector<Step> steps_;
    // Index of the step being waited for, and so also the number of steps done.
    std::size_t next_ = 0;
    QTimer timer_;
    QElapsedTimer clock_;
    std::string stuck_;
};

class FrameQtTest : public FrameTest {
protected:
    void SetUp() override {
        // The base comes first: the level, the account and the picture links below are put into
        // what it prepares, such as the folder dir.
        FrameTest::SetUp();
        // The level holds only these rights; the test later expects the Category menu item, which
        // is not covered by them, to be disabled.
        addLevel("1", {"PWL:EDITTYPE", "PWL:ASSETINQUIRY"});
        addAccount("clerk", "1", "Secret1");
        // The windows' pictures, where the window layer finds them.
        for (const auto& f : std::filesystem::directory_iterator(QM_PICTURES)) {
            const auto ext = f.path().extension();
            if (ext == ".png" || ext == ".jpg") std::filesystem::create_symlink(f.path(), dir.path() / f.path().filename());
        }
        registerProcedures();
    }
};

}  // namespace

TEST_F(FrameQtTest, LogOnAndOpenAWindowThroughTheMenu) {
    QtBackend be;
    QtFrameServices services(be);
    // Filled in by the steps and read by later ones. The steps capture them by reference, so they
    // are declared here, where they outlive the driver.
    Window* logon = nullptr;
    Window* frame = nullptr;
    QMenuBar* bar = nullptr;

    auto typeInto = [&](const char* id, const char* text) {
        // The cast gives null for a missing widget as well as for one of another kind, and the
        // ASSERT then ends only this lambda.
        auto* e = qobject_cast<QLineEdit*>(be.widget(*logon, id));
        ASSERT_NE(e, nullptr) << id;
        e->setFocus();
        // Typing replaces the selection, so text already in the entry does not mix with the new.
        e->selectAll();
        QTest::keyClicks(e, text);
    };

    std::vector<Step> steps = {
        {"the logon window",
         [&] {
             logon = openWindow(kLogonTitle);
             return logon && onScreen(be.widget(*logon, "?PWORD1"));
         },
         [&] {
             // Nothing but the logon window is open yet.
             EXPECT_EQ(currentRuntime()->windows().size(), 1u);
             auto* pw = qobject_cast<QLineEdit*>(be.widget(*logon, "?PWORD1"));
             ASSERT_NE(pw, nullptr);
             EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
             shot("logon");
             typeInto("?USERID", "clerk");
             typeInto("?PWORD1", "Secret1");
             QTest::mouseClick(be.widget(*logon, "?OKBUTTON"), Qt::LeftButton);
         }},
        {"the logon's confirmation", [&] { return visibleBox() != nullptr; },
         [&] {
             QMessageBox* mb = visibleBox();
             EXPECT_EQ(mb->text().toStdString(), "Password confirmed, press OK to proceed");
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        {"the frame with its splash window",
         [&] {
             // rfind with position 0 tests for a prefix: "Quillmark - " must open the title, and
             // whatever follows is left open.
             frame = openWindow([](const Window& w) { return w.title().rfind("Quillmark - ", 0) == 0; });
             Window* splash = openWindow(kSplashTitle);
             return frame && splash && onScreen(be.widget(*splash, "?REGION1"));
         },
         [&] {
             Window* splash = openWindow(kSplashTitle);
             shot("splash");
             QTest::mouseClick(be.widget(*splash, "?REGION1"), Qt::LeftButton);
         }},
        {"the splash window closes on a click", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] {
             bar = be.frame()->menuBar();
             ASSERT_NE(bar, nullptr);
             // The title Qt shows must agree with the one the runtime's window holds.
             EXPECT_EQ(be.frame()->windowTitle().toStdString(), frame->title());
             // The rights of level "1": Type is allowed but its procedure
             // is not in this build; Category is not allowed; About is.
             QAction* type = findAction(bar, "&Type");
             QAction* category = findAction(bar, "&Category");
             QAction* about = findAction(bar, "About Quillmark");
             // Guards the calls below, since findAction gives null for a text that is not in the
             // menus.
             ASSERT_TRUE(type && category && about);
             EXPECT_FALSE(category->isEnabled());
             EXPECT_TRUE(about->isEnabled());
             EXPECT_TRUE(findAction(bar, "E&xit")->isEnabled());
             // The date in the status bar.
             bool dated = false;
             // The date may stand in any of the status bar's labels; one match is enough.
             for (QLabel* z : be.frame()->statusBar()->findChildren<QLabel*>())
                 dated = dated || z->text().toStdString() == statusBarDate(kToday);
             EXPECT_TRUE(dated);
             shot("frame");
             about->trigger();
         }},
        {"the about box opens on its own thread",
         [&] {
             Window* about = openWindow(kAboutTitle);
             return about && onScreen(be.widget(*about, "?CANCELBUTTON"));
         },
         [&] {
             Window* about = openWindow(kAboutTitle);
             // Shows that the about box does not share the frame's thread.
             EXPECT_NE(about->thread(), frame->thread());
             shot("about");
             QTest::mouseClick(be.widget(*about, "?CANCELBUTTON"), Qt::LeftButton);
         }},
        {"the about box closes", [&] { return openWindow(kAboutTitle) == nullptr; },
         [&] { findAction(bar, "E&xit")->trigger(); }},
    };
    // Taken before the steps are moved into the driver, which leaves the vector here without a
    // dependable size.
    const std::size_t count = steps.size();
    // Must exist before the program starts: runTarnwick runs the event loop on this thread, and
    // the driver's timer acts from inside it.
    Driver driver(be, std::move(steps));
    // Stays -1 if the program throws, so the check for 0 below fails as well.
    int rc = -1;
    try {
        rc = runTarnwick(be);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the program failed: " << e.what();
    }
    // The two checks catch different ends: a step that never became ready leaves its name here,
    // while a program that ended early, say after three of the six steps, shows only in the count.
    EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
    EXPECT_EQ(driver.done(), count);
    EXPECT_EQ(rc, 0);

    // The logon and the logout reached the tables.
    EXPECT_EQ(Direct("Activity").count(), 0);
    auto his = Direct("HistAct").all();
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LOGOUTDATE")), kToday);
}
