// The program's frame under the Qt backend on a (virtual) display: the logon
// through the real entries and buttons, the frame with its menus disabled by
// the rights, a window opened through the menu, and the exit through it; and
// a logon-history report run from the menu to the print preview through the
// program's report services.
//
// With QM_FRAME_SHOTS naming a folder, the test saves what the screen shows
// there (logon.png, splash.png, frame.png, about.png, preview.png).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framefixture.h"
#include "qm/dep/globals.h"
#include "qm/dep/recordwindows.h"
#include "qm/dict/handdown.h"
#include "qm/dict/tables.h"
#include "qm/frame/app.h"
#include "qm/frame/globals.h"
#include "qm/frame/logon.h"
#include "qm/test/drawn.h"
#include "qm/frame/rights.h"
#include "qm/tools/datafolder.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtframe.h"
#include "../src/reportservices.h"
#include "qm/test/qtdriver.h"
#include "qm/test/xinput.h"
#include <QPointer>

#include "qtsteps.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;

namespace {

class FrameQtTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        addLevel("1", {"PWL:EDITTYPE", "PWL:ASSETINQUIRY", "PWL:DOSPROMPT"});
        addAccount("clerk", "1", "Secret1");
        // The windows' pictures, where the window layer finds them.
        linkPictures(QM_PICTURES, dir.path());
        registerProcedures();
    }
    // The sample register over the calendar of 2026, and a clerk who may
    // change its assets ("clerk2", "Secret2").
    void addSampleRegisterAndClerk() {
        addLevel("2", {"PWL:ASSETUPDATE"});
        addAccount("clerk2", "2", "Secret2");
        ASSERT_TRUE(tools::ensurePeriods(dayNumber(2026, 12, 31)).ok());
        const tools::SampleSetup sample = tools::addSampleRegister();
        ASSERT_TRUE(sample.ok()) << sample.error;
    }
};

constexpr const char* kAssetBrowse = "Browse Asset Records";

// The asset form, titled by what it does ("Record will be Changed").
Window* assetForm() {
    return openWindow([](const Window& w) { return w.find("?DESC:VendNo") != nullptr; });
}

// From the logon of clerk2 to the asset form of the register's first asset:
// "Update Asset", and Change in the browse, pressed by `press`.
std::vector<Step> openTheFirstAsset(QtBackend& be, Window*& frame, std::function<void(QWidget*)> press) {
    std::vector<Step> steps = logOn(be, "clerk2", "Secret2", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
         [&be] { findAction(be.frame()->menuBar(), "&Update Asset")->trigger(); }},
        {"the register browse",
         [&be] {
             Window* b = openWindow(kAssetBrowse);
             return b && !b->control("?BROWSE:1").rows.empty() && readyControl(be, kAssetBrowse, "?CHANGE:3");
         },
         [&be, press] { press(readyControl(be, kAssetBrowse, "?CHANGE:3")); }},
    });
    return steps;
}

// The asset form of the register's first asset, worked through the X
// server: clerk2 logs on, Change is clicked in the browse, `work` gives the
// steps on the form (the last of them saves it), then the browse is closed
// and the program left.
void onTheFirstAsset(const std::function<std::vector<Step>(QtBackend&, qm::test::XInput&)>& work) {
    QtBackend be;
    QtFrameServices services(be);
    qm::test::XInput x(&be);
    Window* frame = nullptr;
    std::vector<Step> steps =
        openTheFirstAsset(be, frame, [&x](QWidget* change) { x.click(change, qm::test::At::Middle); });
    for (Step& s : work(be, x)) steps.push_back(std::move(s));
    steps.insert(steps.end(), {
        {"the asset form saved",
         [&] { return x.settled() && assetForm() == nullptr && readyControl(be, kAssetBrowse, "?CLOSE"); },
         [&] { x.click(readyControl(be, kAssetBrowse, "?CLOSE"), qm::test::At::Middle); }},
        {"the browse closes", [&] { return x.settled() && openWindow(kAssetBrowse) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
}

// The stored asset `no`; none when the table has no such asset.
std::optional<db::Record> storedAsset(const std::string& no) {
    for (db::Record& r : Direct("Asset").all())
        if (std::string(r.text(r.field("ASS:AssetNo"))) == no) return r;
    return std::nullopt;
}

}  // namespace

// Where a label draws its text, in the coordinates of its window: one line,
// placed in the label's box as its alignment says.
static QRect drawnText(QLabel* l) {
    const QFontMetrics fm = l->fontMetrics();
    const QRect box(l->mapTo(l->window(), QPoint(0, 0)), l->size());
    const int w = fm.horizontalAdvance(l->text().remove('&')), h = fm.height();
    const int x = l->alignment() & Qt::AlignRight     ? box.right() + 1 - w
                  : l->alignment() & Qt::AlignHCenter ? box.left() + (box.width() - w) / 2
                                                      : box.left();
    return QRect(x, box.top() + (box.height() - h) / 2, w, h);
}

// A picture of the data folder, where the windows find theirs.
static QImage pictureFile(std::string_view name, QSize size = {}) {
    const QPixmap file(QString::fromStdString((std::filesystem::current_path() / name).string()));
    EXPECT_FALSE(file.isNull()) << name;
    return (size.isValid() ? file.scaled(size) : file).toImage().convertToFormat(QImage::Format_RGB32);
}

// The frame as drawn: its own picture behind the windows while the company
// names no wallpaper, and the toolbar's buttons from left to right with
// their tips, and the logged-on user in Arial 8 point (drawn in Liberation
// Sans, the face with Arial's metrics).
static void expectFrameDressed(QtBackend& be, Window& frame) {
    auto* area = be.frame()->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    QWidget* port = area->viewport();
    const QImage drawn = port->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = pictureFile(kFrameDesignWallpaper, port->size());
    // The corners, where no window stands.
    for (const QPoint at : {QPoint(1, 1), QPoint(port->width() - 2, 1), QPoint(1, port->height() - 2),
                            QPoint(port->width() - 2, port->height() - 2)}) {
        if (port->childAt(at)) continue;
        EXPECT_EQ(drawn.pixel(at), picture.pixel(at))
            << "at (" << at.x() << "," << at.y() << ") the frame does not paint " << kFrameDesignWallpaper;
    }
    // Each button with its tip, and whether a line before it starts a group.
    struct ToolbarButton {
        const char* id;
        const char* tip;
        bool afterLine = false;
    };
    const std::vector<ToolbarButton> toolbar = {
        {"?BUTTON1", "Exit Program"},
        {"?BUTTON6", "Add New Asset Record", true},
        {"?BUTTON17", "Add Value To An Asset"},
        {"?BUTTON11", "Add Asset Transfer By Units Record"},
        {"?BUTTON19", "Add Transfer By Location Record"},
        {"?BUTTON12", "Add Asset Disposal Record"},
        {"?BUTTON15", "Add Maintenance Contract Record"},
        {"?BUTTON13", "Add Repair And Maintenance Record"},
        {"?BUTTON20", "Add Software Record"},
        {"?BUTTON3", "Query By Example", true},
        {"?BUTTON4", "View Vendor Records"},
        {"?BUTTON5", "Quick Print Standard Reports", true},
        {"?BUTTON7", "Print Asset Tag\nAt Print Report Menu, click Asset Tag button."},
        {"?BUTTON21", "Print Standard Reports to Excel"},
        {"?BUTTON8", "Report Generator"},
        {"?BUTTON18", "Temporary Exit to DOS", true},
        {"?BUTTON14", "Repair Damaged Data"},
        {"?BUTTON16", "Data Integrity Check"},
        {"?BUTTON9", "Password Maintenance"},
        {"?BUTTON2", "Calculator", true},
        {"?BUTTON10", "On line help"},
    };
    int left = -1;
    for (const ToolbarButton& t : toolbar) {
        SCOPED_TRACE(t.id);
        QWidget* b = be.widget(frame, t.id);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->toolTip().toStdString(), t.tip);
        const int x = b->mapTo(be.frame(), QPoint(0, 0)).x();
        EXPECT_GT(x, left) << "out of its place from the left";
        left = x;
    }
    QWidget* user = be.widget(frame, "?USERID");
    ASSERT_NE(user, nullptr);
    // The lines between the groups, shown, and one before the user's name.
    auto* bar = qobject_cast<QToolBar*>(be.widget(frame, "?BUTTON1")->parentWidget());
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> order, want;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator()) {
            if (a->isVisible()) order.push_back("|");
            continue;
        }
        QWidget* w = bar->widgetForAction(a);
        for (const ToolbarButton& t : toolbar)
            if (w == be.widget(frame, t.id)) order.push_back(t.id);
        if (w == user) order.push_back("?USERID");
    }
    for (const ToolbarButton& t : toolbar) {
        if (t.afterLine) want.push_back("|");
        want.push_back(t.id);
    }
    want.push_back("|");
    want.push_back("?USERID");
    EXPECT_EQ(order, want);
    EXPECT_EQ(user->font().family().toStdString(), "Liberation Sans");
    EXPECT_EQ(user->font().pointSize(), 8);
}

static QPrintDialog* printSetup() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintDialog*>(t); d && d->isVisible()) return d;
    return nullptr;
}

TEST_F(FrameQtTest, LogOnAndOpenAWindowThroughTheMenu) {
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    QMenuBar* bar = nullptr;
    QPointer<QMenu> utilities;
    auto activeText = [&] {
        return utilities && utilities->activeAction() ? utilities->activeAction()->text().toStdString()
                                                      : std::string();
    };

    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.insert(steps.end(), {
        {"the splash window closes on a click", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] {
             bar = be.frame()->menuBar();
             ASSERT_NE(bar, nullptr);
             EXPECT_EQ(be.frame()->windowTitle().toStdString(), frame->title());
             // The rights of level "1": Type is allowed but its procedure
             // is not in this build; Category is not allowed; About is.
             QAction* type = findAction(bar, "&Type");
             QAction* category = findAction(bar, "&Category");
             QAction* about = findAction(bar, "About Quillmark");
             ASSERT_TRUE(type && category && about);
             EXPECT_FALSE(category->isEnabled());
             EXPECT_TRUE(about->isEnabled());
             EXPECT_TRUE(findAction(bar, "E&xit")->isEnabled());
             // The date in the status bar.
             bool dated = false;
             for (QLabel* z : be.frame()->statusBar()->findChildren<QLabel*>())
                 dated = dated || z->text().toStdString() == statusBarDate(kToday);
             EXPECT_TRUE(dated);
             expectFrameDressed(be, *frame);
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
             EXPECT_NE(about->thread(), frame->thread());
             shot("about");
             QTest::mouseClick(be.widget(*about, "?CANCELBUTTON"), Qt::LeftButton);
         }},
        {"the about box closes", [&] { return openWindow(kAboutTitle) == nullptr; },
         [&] { be.frame()->activateWindow(); }},
        // Alt+U, then P moves between Dos Prompt and Password Maintenance,
        // which share the letter, and starts neither.
        {"the frame active", [&] { return QApplication::activeWindow() == be.frame(); },
         [&] { QTest::keyClick(be.frame(), Qt::Key_U, Qt::AltModifier); }},
        {"Alt+U opens Utilities at Dos Prompt, the first item the level may use",
         [&] {
             utilities = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             return activeText() == "Dos &Prompt";
         },
         [&] { QTest::keyClick(utilities, Qt::Key_P); }},
        {"P: Password Maintenance", [&] { return activeText() == "&Password Maintenance"; },
         [&] {
             shot("utilities-p");
             QTest::keyClick(utilities, Qt::Key_P);
         }},
        {"P again: Dos Prompt", [&] { return activeText() == "Dos &Prompt"; },
         [&] {
             EXPECT_EQ(openWindow([&](const Window& w) { return &w != frame; }), nullptr) << "nothing started";
             while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
         }},
        {"the menu closes", [&] { return QApplication::activePopupWidget() == nullptr; },
         [&] { findAction(bar, "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));

    // The logon and the logout reached the tables.
    EXPECT_EQ(Direct("Activity").count(), 0);
    auto his = Direct("HistAct").all();
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LOGOUTDATE")), kToday);
}

// Runs the program in a process of its own through the steps; when the last
// has acted, `there` runs in this process and one SIGTERM goes to the
// program, which must end by its own run, with 0.
void endBySignal(const std::function<std::vector<Step>(QtBackend&)>& stepsThere,
                 const std::function<void()>& there) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        {
            QtBackend be;
            QtFrameServices services(be);
            EndOnSignals endOnSignals;
            std::vector<Step> steps = stepsThere(be);
            steps.back().act = [act = steps.back().act, fd = ready[1]] {
                act();
                const char byte = 1;
                EXPECT_EQ(write(fd, &byte, 1), 1);
            };
            // The program waits for the signal, which comes once this
            // process has said that the last step acted: it is on its way
            // until the program ends.
            runThrough(be, std::move(steps), 0, [] { return true; });
        }
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    close(ready[1]);
    char byte = 0;
    const bool reached = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    EXPECT_TRUE(reached) << "the program did not get through the steps";
    if (reached) there();
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the program was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the program's own run failed (its output above)";
}

// The program, logged on in a process of its own, is ended with SIGTERM: it
// logs out as File > Exit does, so that the user can log on again at once.
// The logon's password box takes no more characters than its picture holds
// (15): a sixteenth typed through the X server is not taken, and leaving
// the box shows no message. The logon then goes on as usual.
TEST_F(FrameQtTest, ThePasswordBoxTakesNoMoreCharactersThanItsPictureHolds) {
    QtBackend be;
    QtFrameServices services(be);
    qm::test::XInput x(&be);
    Window* frame = nullptr;
    auto password = [&]() -> QLineEdit* {
        Window* w = openWindow(kLogonTitle);
        auto* e = w ? qobject_cast<QLineEdit*>(be.widget(*w, "?PWORD1")) : nullptr;
        return onScreen(e) ? e : nullptr;
    };
    std::vector<Step> steps = {
        {"the logon window", [&] { return x.settled() && password(); },
         [&] {
             x.click(password(), qm::test::At::Middle);
             x.type("abcdefghijklmnop");
             x.key(qm::test::Key::Tab);
         }},
        {"the password box left", [&] { return x.settled() && openWindow(kLogonTitle)->focus() != "?PWORD1"; },
         [&] {
             EXPECT_EQ(password()->text().toStdString(), "abcdefghijklmno");
             EXPECT_EQ(visibleBox(), nullptr);
         }},
    };
    for (Step& s : logOn(be, "clerk", "Secret1", frame)) steps.push_back(std::move(s));
    steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
                     [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }});
    runThrough(be, std::move(steps));
}

TEST_F(FrameQtTest, ATerminationSignalLogsOutAsExitDoes) {
    Window* frame = nullptr;
    endBySignal(
        [&](QtBackend& be) {
            std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
            steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; }, [] {}});
            return steps;
        },
        [] { EXPECT_EQ(Direct("Activity").count(), 1); });

    EXPECT_EQ(Direct("Activity").count(), 0);
    auto his = Direct("HistAct").all();
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LOGOUTDATE")), kToday);
    Logon again(DefaultCredentials{});
    ASSERT_TRUE(again.open());
    again.userId() = "clerk";
    again.password() = "Secret1";
    again.ok();
    EXPECT_EQ(again.outcome(), LogonOutcome::LoggedOn);
}

// The first SIGTERM ends the program while it shows the "Login failure"
// box of a user ID in use: the box closes and the program ends at once.
TEST_F(FrameQtTest, ATerminationSignalClosesAWaitingBoxAndEndsTheProgram) {
    OtherStation elsewhere(dir.path().string(), true);
    ASSERT_TRUE(elsewhere.held());
    addActivity("clerk", "1", kToday - 1, kNow);
    Window* frame = nullptr;
    endBySignal(
        [&](QtBackend& be) {
            std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
            steps.resize(2);  // the logon and its confirmation
            steps.push_back({"the Login failure box",
                             [] {
                                 QMessageBox* mb = visibleBox();
                                 return mb && mb->text().startsWith("    Login failure.");
                             },
                             [] {}});
            return steps;
        },
        [] {});
    // The other session's record stays; this run logged nothing on.
    EXPECT_EQ(Direct("Activity").count(), 1);
    EXPECT_EQ(Direct("HistAct").count(), 0);
}

// The "Caution !!!" box of the Data Integrity Check frames its five lines:
// the frame's top line and its caption stand above the first line's text.
TEST_F(FrameQtTest, TheDataIntegrityChecksCautionBoxFramesItsLines) {
    addLevel("3", {"PWL:INTEGRITYCHECK"});
    addAccount("checker", "3", "Secret3");
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    const char* kTitle = "Data Integrity Check";
    std::vector<Step> steps = logOn(be, "checker", "Secret3", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "Data &Integrity Check")->trigger(); }},
        {"the check's window", [&] { return readyControl(be, kTitle, "?EXIT") != nullptr; },
         [&] {
             Window& w = *openWindow(kTitle);
             shot("datacheck");
             auto* box = qobject_cast<QGroupBox*>(be.widget(w, "?CAUTION"));
             ASSERT_NE(box, nullptr);
             const QRect room = qm::test::groupBoxRoom(box);
             for (const char* id : {"?STRING1", "?STRING2", "?STRING3", "?STRING4", "?STRING5"}) {
                 auto* line = qobject_cast<QLabel*>(be.widget(w, id));
                 ASSERT_NE(line, nullptr) << id;
                 const QRect text = drawnText(line);
                 EXPECT_TRUE(room.contains(text)) << id << ": the text at (" << text.x() << "," << text.y() << ") "
                                                  << text.width() << "x" << text.height() << ", inside the box ("
                                                  << room.x() << "," << room.y() << ") " << room.width() << "x"
                                                  << room.height();
                 EXPECT_LE(text.width(), line->width()) << id << " is wider than its box";
             }
             QTest::mouseClick(be.widget(w, "?EXIT"), Qt::LeftButton);
         }},
        {"the check's window closes", [&] { return openWindow(kTitle) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
}

// Gives each Show the application sees to `f` until `f` returns true.
struct OnShow : QObject {
    std::function<bool(QObject*)> f;
    explicit OnShow(std::function<bool(QObject*)> g) : f(std::move(g)) { qApp->installEventFilter(this); }
    ~OnShow() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && f && f(o)) f = nullptr;
        return false;
    }
};

// "&Print Report", clicked through the X server, goes straight to the
// progress window and from it to the preview: no other window shows
// between (no output question).
TEST_F(FrameQtTest, ALogonHistoryReportReachesThePreview) {
    addLevel("2", {"PWL:VIEWUSERLOGONHISTORY"});
    addAccount("auditor", "2", "Secret2");
    addHistory("clerk", "1", dayNumber(2024, 3, 1), timeOf(8, 0), dayNumber(2024, 3, 1), timeOf(17, 0));
    addHistory("auditor", "2", dayNumber(2024, 3, 4), timeOf(9, 15), dayNumber(2024, 3, 4), timeOf(9, 45));
    QtBackend be;
    QtFrameServices services(be);
    const auto reports = installReportServices(be);
    qm::test::XInput x(&be);
    Window* frame = nullptr;
    Window* preview = nullptr;
    // The titles of the windows shown once "&Print Report" is clicked.
    bool printPressed = false;
    std::vector<std::string> shownAfterPrint;
    OnShow onShow([&](QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        if (printPressed && w && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) && !w->windowTitle().isEmpty())
            shownAfterPrint.push_back(w->windowTitle().toStdString());
        return false;
    });
    auto button = [&](const char* title, const char* id) -> QWidget* {
        Window* w = openWindow(title);
        QWidget* b = w ? be.widget(*w, id) : nullptr;
        return onScreen(b) && b->isEnabled() ? b : nullptr;
    };
    auto click = [&](const char* title, const char* id) { QTest::mouseClick(button(title, id), Qt::LeftButton); };
    auto pageImage = [&]() -> QImage {
        auto* l = preview ? qobject_cast<QLabel*>(be.widget(*preview, "?PREVIEW:PAGE")) : nullptr;
        return l ? l->pixmap().toImage() : QImage();
    };
    const char* kBrowse = "Browse User Logon History";
    const char* kSelection = "Print User Logon History";

    std::vector<Step> steps = logOn(be, "auditor", "Secret2", frame);
    steps.insert(steps.end(), {
        {"the splash window closes on a click", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "View User Logon &History")->trigger(); }},
        {"the logon history", [&] { return button(kBrowse, "?BUTTON6"); }, [&] { click(kBrowse, "?BUTTON6"); }},
        {"the report selection", [&] { return button(kSelection, "?MAINENDDATE"); },
         [&] {
             Window& w = *openWindow(kSelection);
             auto* tabs = qobject_cast<QTabWidget*>(be.widget(w, "?SHEET1"));
             ASSERT_NE(tabs, nullptr);
             tabs->setCurrentIndex(1);  // "Logon Date"
             typeInto(be, w, "?MAINSTARTDATE", "01/03/2024");
             typeInto(be, w, "?MAINENDDATE", "05/03/2024");
         }},
        {"the report's Print Report button", [&] { return x.settled() && button(kSelection, "?BUTTON3:3"); },
         [&] {
             printPressed = true;
             x.click(button(kSelection, "?BUTTON3:3"), qm::test::At::Middle);
         }},
        {"the preview with its page drawn",
         [&] {
             preview = openWindow("Report Preview");
             return preview && onScreen(be.widget(*preview, "?PREVIEW:PAGE")) && !pageImage().isNull();
         },
         [&] {
             // The progress window came and has gone; the preview shows the one page.
             EXPECT_EQ(shownAfterPrint, (std::vector<std::string>{"Progress...", "Report Preview"}));
             EXPECT_EQ(openWindow("Progress..."), nullptr);
             EXPECT_EQ(preview->text("?PREVIEW:PAGENO"), "Page 1 of 1");
             // The page picture carries the report's ink, not just paper.
             const QImage img = pageImage().convertToFormat(QImage::Format_RGB32);
             int dark = 0;
             for (int y = 0; y < img.height(); ++y)
                 for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 96;
             EXPECT_GT(dark, 500);
             shot("preview");
             click("Report Preview", "?PREVIEW:EXIT");
         }},
        {"back at the selection", [&] { return !openWindow("Report Preview") && button(kSelection, "?CANCELBUTTON"); },
         [&] { click(kSelection, "?CANCELBUTTON"); }},
        {"back at the history", [&] { return !openWindow(kSelection) && button(kBrowse, "?CLOSE"); },
         [&] { click(kBrowse, "?CLOSE"); }},
        {"the history closes", [&] { return openWindow(kBrowse) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "P&rint Setup...")->trigger(); }},
        {"the printer set-up, the frame's loop running under it", [&] { return printSetup() != nullptr; },
         [&] {
             QPrintDialog* d = printSetup();
             EXPECT_EQ(d->windowTitle().toStdString(), "Print Setup");
             shot("printsetup");
             d->accept();
         }},
        {"the set-up closes", [&] { return printSetup() == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
}

// The asset form shows the sample's first asset with every text whole, the
// looked-up vendor's name among them, clear of the "Exchange Rate :" prompt
// beside it; on every tab.
TEST_F(FrameQtTest, TheAssetFormShowsTheFirstAssetsTextsWhole) {
    ASSERT_NO_FATAL_FAILURE(addSampleRegisterAndClerk());
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    std::vector<Step> steps =
        openTheFirstAsset(be, frame, [](QWidget* change) { QTest::mouseClick(change, Qt::LeftButton); });
    steps.insert(steps.end(), {
        {"the asset form with the vendor's name",
         [&] {
             Window* f = assetForm();
             auto* name = f ? qobject_cast<QLabel*>(be.widget(*f, "?DESC:VendNo")) : nullptr;
             return name && onScreen(name) && !name->text().isEmpty();
         },
         [&] {
             Window& f = *assetForm();
             shot("assetform");
             auto* name = qobject_cast<QLabel*>(be.widget(f, "?DESC:VendNo"));
             auto* rate = qobject_cast<QLabel*>(be.widget(f, "?PROMPT:EXRATE"));
             ASSERT_NE(rate, nullptr);
             // The name as its picture (30 characters) shows it, whole, its
             // box ending a character short of the prompt's text.
             EXPECT_EQ(name->text().toStdString(), "Harbourline Computer Supplies ");
             const QRect next = drawnText(rate);
             const QRect box(name->mapTo(name->window(), QPoint(0, 0)), name->size());
             EXPECT_LE(box.right() + name->fontMetrics().averageCharWidth(), next.left())
                 << "the name runs into \"Exchange Rate :\"";
             const qm::test::Drawn::Texts texts = qm::test::Drawn(be, f).texts();
             EXPECT_EQ(texts.cut, std::vector<std::string>{});
             EXPECT_GT(texts.read, 20);
             f.post(EventKind::CloseWindow);
         }},
        {"the asset form closes", [&] { return assetForm() == nullptr; },
         [&] { openWindow(kAssetBrowse)->post(EventKind::CloseWindow); }},
        {"the browse closes", [&] { return openWindow(kAssetBrowse) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
}

// Where the X server shows the underline of a prompt's letter: the lowest
// row of text pixels over the letter's columns and the rows of the line
// there, drawn across the letter, and whether a clear row parts it from the
// letter above. Rows drawn from the top, "#" a text pixel, for a failure.
struct DrawnMark {
    bool across = false;  // the lowest rows of pixels cover the letter's columns (all but one)
    bool apart = false;   // a row with no text pixel stands between them and the letter
    std::string rows;
};
static DrawnMark drawnMark(QLabel* l) {
    DrawnMark m;
    const QImage shown = qm::test::shownPixels(l);
    const QString text = l->text();
    const qsizetype key = text.indexOf('&');
    if (shown.isNull() || key < 0) return m;
    const QString plain = QString(text).remove('&');
    const QFontMetrics fm = l->fontMetrics();
    const int x0 = drawnText(l).left() - l->mapTo(l->window(), QPoint(0, 0)).x();
    const int from = x0 + fm.horizontalAdvance(plain.left(key)), to = x0 + fm.horizontalAdvance(plain.left(key + 1));
    // A text pixel: darker than halfway from the label's ground to its text.
    const int ground = qGray(l->palette().color(l->backgroundRole()).rgb());
    const int ink = qGray(l->palette().color(l->foregroundRole()).rgb());
    auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < (ground + ink) / 2; };
    std::vector<int> count(std::size_t(shown.height()), 0);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = std::max(0, from - 1); x <= std::min(shown.width() - 1, to); ++x) {
            const bool on = x >= from && x < to && dark(x, y);
            m.rows += x < from || x >= to ? '|' : on ? '#' : '.';
            count[std::size_t(y)] += on;
        }
        m.rows += '\n';
    }
    int y = shown.height() - 1;
    while (y >= 0 && count[std::size_t(y)] == 0) --y;
    const int lowest = y;
    while (y >= 0 && count[std::size_t(y)] >= std::max(2, to - from - 1)) --y;
    m.across = lowest >= 0 && y < lowest;
    m.apart = m.across && y > 0 && count[std::size_t(y)] == 0 &&
              std::any_of(count.begin(), count.begin() + y, [](int n) { return n > 0; });
    return m;
}

// Every prompt of the asset form underlines the letter it gives its entry
// where the eye sees it, as the X server shows it: a line across the
// letter under its lowest pixels, a clear row between; under a letter that
// reaches below the baseline ("j", "q") as under those that do not.
TEST_F(FrameQtTest, TheAssetFormsPromptsUnderlineTheirLettersApart) {
    ASSERT_NO_FATAL_FAILURE(addSampleRegisterAndClerk());
    const std::vector<std::string> prompts = {"Sub Ob&ject :", "Ac&quisition ", "Inde&x Code :", "&Category :",
                                              "C&ost Center "};
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    auto label = [&be](const std::string& text) -> QLabel* {
        Window* f = assetForm();
        if (!f) return nullptr;
        for (const Control& c : f->controls())
            if (c.kind == ControlKind::Prompt && c.text == text) return qobject_cast<QLabel*>(be.widget(*f, c.id));
        return nullptr;
    };
    std::vector<Step> steps =
        openTheFirstAsset(be, frame, [](QWidget* change) { QTest::mouseClick(change, Qt::LeftButton); });
    steps.insert(steps.end(), {
        {"the asset form's prompts drawn",
         [&] {
             // What the prompt's parent draws in its box (the prompt over
             // the sheet's ground) is on the screen.
             auto drawn = [](QLabel* l) {
                 const QImage own = l->parentWidget()->grab(l->geometry()).toImage();
                 return onScreen(l) && qm::test::shownPixels(l) == own.convertToFormat(QImage::Format_RGB32);
             };
             return std::all_of(prompts.begin(), prompts.end(), [&](const std::string& t) {
                 QLabel* l = label(t);
                 return l && drawn(l);
             });
         },
         [&] {
             shot("assetprompts");
             for (const std::string& t : prompts) {
                 const DrawnMark m = drawnMark(label(t));
                 EXPECT_TRUE(m.across && m.apart) << t << (m.across ? ": touches the letter\n" : ": no line\n") << m.rows;
             }
             assetForm()->post(EventKind::CloseWindow);
         }},
        {"the asset form closes", [&] { return assetForm() == nullptr; },
         [&] { openWindow(kAssetBrowse)->post(EventKind::CloseWindow); }},
        {"the browse closes", [&] { return openWindow(kAssetBrowse) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
}

// The About box opens in the middle at first; closed and opened again it
// stands where it was closed, moved or not: the place kept in the settings
// file wins over its centring.
TEST_F(FrameQtTest, TheAboutBoxOpensAgainWhereItWasClosed) {
    dict::setProgram(dict::Program::Tarnwick);
    dict::handDownToRuntime();
    QtBackend be;
    int seen = 0;  // the serial of the opening last seen
    // The box's window on the screen, once an opening after the last seen stands there.
    auto next = [&]() -> QWidget* {
        Window* about = openWindow(kAboutTitle);
        QWidget* cancel = about && about->serial() != seen ? be.widget(*about, "?CANCELBUTTON") : nullptr;
        return onScreen(cancel) ? cancel->window() : nullptr;
    };
    auto take = [&] {
        seen = openWindow(kAboutTitle)->serial();
        return be.widget(*openWindow(kAboutTitle), "?CANCELBUTTON")->window();
    };
    auto closeBox = [&] { QTest::mouseClick(be.widget(*openWindow(kAboutTitle), "?CANCELBUTTON"), Qt::LeftButton); };
    // The same place as the settings file keeps it, to the dialog unit.
    auto samePlace = [&](QPoint a, QPoint b) {
        const Window& w = *openWindow(kAboutTitle);
        return std::abs(a.x() - b.x()) < be.unitWidth(w) && std::abs(a.y() - b.y()) < be.unitHeight(w);
    };
    QPoint first, moved;
    ui::Rect before;
    std::vector<Step> steps = {
        {"the box, the first time", [&] { return next() != nullptr; },
         [&] {
             QWidget* b = take();
             first = b->pos();
             const QRect screen = b->screen()->availableGeometry();
             EXPECT_GT(first.x(), screen.left() + 100) << "not centred";
             EXPECT_GT(first.y(), screen.top() + 100) << "not centred";
             closeBox();
         }},
        {"the box again, not moved", [&] { return next() != nullptr; },
         [&] {
             QWidget* b = take();
             EXPECT_TRUE(samePlace(b->pos(), first)) << b->pos().x() << "," << b->pos().y();
             before = openWindow(kAboutTitle)->geometry();
             b->move(first - QPoint(150, 100));
         }},
        {"the box moved", [&] { return openWindow(kAboutTitle)->geometry() != before; },
         [&] {
             moved = be.widget(*openWindow(kAboutTitle), "?CANCELBUTTON")->window()->pos();
             EXPECT_FALSE(samePlace(moved, first));
             closeBox();
         }},
        {"the box a third time", [&] { return next() != nullptr; },
         [&] {
             const QPoint at = take()->pos();
             EXPECT_TRUE(samePlace(at, moved)) << at.x() << "," << at.y() << " for " << moved.x() << "," << moved.y();
             closeBox();
         }},
    };
    qm::test::drive(be, std::move(steps), [] {
        AboutQMK();
        AboutQMK();
        AboutQMK();
    });
}

// Editing a row of the register's depreciation balances, the asset
// number's entry shows the whole number, not its end.
TEST_F(FrameQtTest, TheEditedBalanceRowShowsTheWholeAssetNumber) {
    ASSERT_TRUE(tools::ensurePeriods(dayNumber(2026, 12, 31)).ok());
    const tools::SampleSetup sample = tools::addSampleRegister();
    ASSERT_TRUE(sample.ok()) << sample.error;
    dict::setProgram(dict::Program::Tarnwick);
    dict::handDownToRuntime();
    dep::depGlobals().MainStartNo = "FURN-0001";
    const std::string title(dep::kDepBalanceTitle);
    QtBackend be;
    std::vector<Step> steps = {
        {"the balances", [&] { return readyControl(be, title, "?CHANGE:3") != nullptr; },
         [&] { clickControl(be, title, "?CHANGE:3"); }},
        {"the row's entries", [&] { return readyControl(be, title, "?EDIT:4") != nullptr; },
         [&] {
             Window& w = *openWindow(title);
             shot("balances");
             for (const char* id : {"?EDIT:1", "?EDIT:2", "?EDIT:3", "?EDIT:4"}) {
                 auto* e = qobject_cast<QLineEdit*>(be.widget(w, id));
                 ASSERT_NE(e, nullptr) << id;
                 QStyleOptionFrame opt;
                 opt.initFrom(e);
                 opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
                 // The line edit keeps a margin of 2 pixels each side of its text.
                 const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - 4 -
                                  e->textMargins().left() - e->textMargins().right();
                 EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), room)
                     << id << " \"" << e->text().toStdString() << "\" does not fit its entry";
             }
             EXPECT_EQ(qobject_cast<QLineEdit*>(be.widget(w, "?EDIT:4"))->text().toStdString(), "FURN-0001");
             QTest::keyClick(be.widget(w, "?EDIT:4"), Qt::Key_Escape);
         }},
        {"the row left", [&] { return readyControl(be, title, "?EDIT:4") == nullptr; },
         [&] { clickControl(be, title, "?CLOSE"); }},
    };
    qm::test::drive(be, std::move(steps), dep::browseFADep);
}

// The demonstration folder as a user meets it: the sample register with the
// calendar of 2026, two month ends run from the menu one after the other, the
// other ten likewise, then the year end from its own menu command.
TEST_F(FrameQtTest, TheSampleRegisterClosesItsMonthsAndItsYearFromTheMenus) {
    addLevel("2", {"PWL:MONTHENDPROCESSING", "PWL:YEARENDPROCESSING", "PWL:ASSETUPDATE"});
    addAccount("closer", "2", "Secret2");
    ASSERT_TRUE(tools::ensurePeriods(dayNumber(2026, 12, 31)).ok());
    const tools::SampleSetup sample = tools::addSampleRegister();
    ASSERT_TRUE(sample.ok()) << sample.error;
    const auto before = Direct("Asset").all();

    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    Window* run = nullptr;
    QMenuBar* bar = nullptr;
    auto periodClosed = [](int p) {
        auto periods = Direct("Period").all();
        return int(periods.size()) == 12 && periods[size_t(p - 1)].text(periods[size_t(p - 1)].field("PER:STATUS")) == "C";
    };
    auto complete = [&] { return run && run->text("?LOCMSG3") == "Process complete. Press Exit Button to proceed"; };
    auto post = [&](int month) {
        const int32_t date = dayNumber(2026, month + 1, 0);
        const Ymd d = toYmd(date);
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, d.year);
        typeInto(be, *run, "?MONTHENDDATE", text);
        typeInto(be, *run, "?LASTYEAREND", "31/12/2025");
        QTest::mouseClick(be.widget(*run, "?OKBUTTON"), Qt::LeftButton);
    };

    std::vector<Step> steps = logOn(be, "closer", "Secret2", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] {
             bar = be.frame()->menuBar();
             ASSERT_NE(bar, nullptr);
             findAction(bar, "&Update Asset")->trigger();
         }},
        {"the register browse lists the sample assets",
         [&] {
             Window* b = openWindow("Browse Asset Records");
             return b && !b->control("?BROWSE:1").rows.empty() && onScreen(be.widget(*b, "?BROWSE:1"));
         },
         [&] {
             Window* b = openWindow("Browse Asset Records");
             EXPECT_EQ(b->control("?BROWSE:1").rows.size(), std::min<size_t>(12, size_t(b->visibleRows("?BROWSE:1"))));
             shot("register");
             b->post(EventKind::CloseWindow);
         }},
        {"the register browse closes", [&] { return openWindow("Browse Asset Records") == nullptr; },
         [&] {
             QAction* monthEnd = findAction(bar, "&Month End Processing");
             ASSERT_NE(monthEnd, nullptr);
             EXPECT_TRUE(monthEnd->isEnabled());
             monthEnd->trigger();
         }},
        {"the month-end window",
         [&] {
             run = openWindow("Month End Processing");
             return run && onScreen(be.widget(*run, "?MONTHENDDATE"));
         },
         [&] { post(1); }},
        {"the first month is closed", [&] { return periodClosed(1) && complete(); },
         [&] {
             shot("monthend-1");
             post(2);
         }},
        {"the second month is closed", [&] { return periodClosed(2) && complete(); },
         [&] {
             shot("monthend-2");
             post(3);
         }},
    });
    for (int m = 3; m <= 12; ++m)
        steps.push_back({"month " + std::to_string(m) + " is closed", [&, m] { return periodClosed(m) && complete(); },
                         [&, m] {
                             if (m < 12) {
                                 post(m + 1);
                             } else {
                                 QTest::mouseClick(be.widget(*run, "?CANCEL"), Qt::LeftButton);
                             }
                         }});
    steps.insert(steps.end(), {
        {"the month-end window closes", [&] { return openWindow("Month End Processing") == nullptr; },
         [&] {
             run = nullptr;
             findAction(bar, "&Year End Processing")->trigger();
         }},
        {"the year-end window, its date filled from period 12",
         [&] {
             run = openWindow("Year End Processing");
             return run && onScreen(be.widget(*run, "?OKBUTTON")) && run->text("?YEARENDDATE") == "31/12/2026";
         },
         [&] { QTest::mouseClick(be.widget(*run, "?OKBUTTON"), Qt::LeftButton); }},
        {"the year is closed", [&] { return complete(); },
         [&] {
             shot("yearend");
             QTest::mouseClick(be.widget(*run, "?CANCEL"), Qt::LeftButton);
         }},
        {"the year-end window closes", [&] { return openWindow("Year End Processing") == nullptr; },
         [&] { findAction(bar, "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));

    // Twelve months posted, rolled into the prior years; the calendar of 2027, open.
    auto periods = Direct("Period").all();
    ASSERT_EQ(periods.size(), 12u);
    for (auto& p : periods) EXPECT_EQ(p.text(p.field("PER:STATUS")), "O");
    EXPECT_EQ(periods[11].num(periods[11].field("PER:MONTH")), dayNumber(2027, 12, 31));
    int posted2026 = 0;
    for (auto& d : Direct("Depn").all())
        if (d.num(d.field("DEP:Date")) > dayNumber(2025, 12, 31)) ++posted2026;
    EXPECT_GE(posted2026, 12 * 10);
    const auto after = Direct("Asset").all();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_GT(after[i].dec(after[i].field("ASS:DepPrior")), before[i].dec(before[i].field("ASS:DepPrior"))) << i;
        EXPECT_EQ(after[i].dec(after[i].field("ASS:DepYtd")), Decimal()) << i;
    }
}

// The company's preferences through the real widgets: a date format chosen
// on the form and saved is what the browse and the form opened again show,
// and the browse's Delete stays off.
TEST_F(FrameQtTest, TheCompanyFormShowsTheDateFormatItSaved) {
    addLevel("3", {"PWL:EDITCOMPANY"});
    addAccount("admin", "3", "Secret3");
    {
        Direct com("Company");  // a complete record, as a data folder gets it
        ASSERT_TRUE(com.t.setPhysical().ok());
        ASSERT_TRUE(com.t.next().ok());
        com.rec()["COM:TelFormat"] = "I";
        ASSERT_TRUE(com.t.put().ok());
    }
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    Window* browse = nullptr;
    Window* form = nullptr;
    QMenuBar* bar = nullptr;
    auto checked = [&](Window* w, const char* id) {
        auto* r = qobject_cast<QAbstractButton*>(be.widget(*w, id));
        return r && r->isChecked();
    };
    auto deleteOff = [&] {
        QWidget* del = be.widget(*browse, "?DELETE:3");
        return del && !del->isEnabled();
    };
    std::vector<Step> steps = logOn(be, "admin", "Secret3", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] {
             bar = be.frame()->menuBar();
             findAction(bar, "Edit &Company / Set Preference ...")->trigger();
         }},
        {"the company browse",
         [&] {
             browse = openWindow("Edit Company/Set Preference....");
             return browse && onScreen(be.widget(*browse, "?CHANGE:3")) && checked(browse, "?DATEFORMAT:C");
         },
         [&] {
             EXPECT_TRUE(deleteOff());
             QTest::mouseClick(be.widget(*browse, "?CHANGE:3"), Qt::LeftButton);
         }},
        {"the company form",
         [&] {
             form = openWindow([](const Window& w) { return w.title().rfind("Record Will Be Changed", 0) == 0; });
             return form && be.widget(*form, "?DATEFORMAT:D");
         },
         [&] {
             form->select("?SHEET1");
             auto* tabs = qobject_cast<QTabWidget*>(be.widget(*form, "?SHEET1"));
             ASSERT_NE(tabs, nullptr);
             tabs->setCurrentIndex(1);
         }},
        {"the Set Option tab", [&] { return onScreen(be.widget(*form, "?DATEFORMAT:D")); },
         [&] {
             // On the radio's button, where a user clicks it.
             QWidget* d = be.widget(*form, "?DATEFORMAT:D");
             QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(8, d->height() / 2));
         }},
        {"D is chosen", [&] { return checked(form, "?DATEFORMAT:D") && !checked(form, "?DATEFORMAT:C"); },
         [&] { QTest::mouseClick(be.widget(*form, "?OK"), Qt::LeftButton); }},
        {"the save question", [&] { return visibleBox() != nullptr; },
         [&] {
             EXPECT_EQ(visibleBox()->text().toStdString(), "Do you want to save the changes to this record?");
             QTest::mouseClick(visibleBox()->button(QMessageBox::Yes), Qt::LeftButton);
         }},
        {"the browse shows the saved format",
         [&] {
             return openWindow([](const Window& w) { return w.title().rfind("Record Will Be Changed", 0) == 0; }) ==
                        nullptr &&
                    checked(browse, "?DATEFORMAT:D") && !checked(browse, "?DATEFORMAT:C");
         },
         [&] {
             EXPECT_TRUE(deleteOff());
             shot("company-browse-saved");
             QTest::mouseClick(be.widget(*browse, "?CHANGE:3"), Qt::LeftButton);
         }},
        {"the form again shows it",
         [&] {
             form = openWindow([](const Window& w) { return w.title().rfind("Record Will Be Changed", 0) == 0; });
             return form && be.widget(*form, "?DATEFORMAT:D") && checked(form, "?DATEFORMAT:D") &&
                    !checked(form, "?DATEFORMAT:C");
         },
         [&] { QTest::mouseClick(be.widget(*form, "?CANCEL"), Qt::LeftButton); }},
        {"the form closes",
         [&] {
             return openWindow([](const Window& w) { return w.title().rfind("Record Will Be Changed", 0) == 0; }) ==
                    nullptr;
         },
         [&] {
             EXPECT_TRUE(deleteOff());
             EXPECT_TRUE(checked(browse, "?DATEFORMAT:D"));
             QTest::mouseClick(be.widget(*browse, "?CLOSE"), Qt::LeftButton);
         }},
        {"the browse closes", [&] { return openWindow("Edit Company/Set Preference....") == nullptr; },
         [&] { findAction(bar, "E&xit")->trigger(); }},
    });
    const std::size_t count = steps.size();
    Driver driver(be, std::move(steps));
    try {
        runTarnwick(be);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the program failed: " << e.what();
    }
    EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
    EXPECT_EQ(driver.done(), count);
    auto com = Direct("Company").all();
    ASSERT_EQ(com.size(), 1u);
    EXPECT_EQ(com[0].text(com[0].field("COM:DateFormat")), "D");
}

// The Window menu lists the open windows of the frame and brings the one
// chosen to the front; Cascade leaves every window its size.
TEST_F(FrameQtTest, TheWindowMenuListsTheOpenWindowsAndCascadeKeepsTheirSizes) {
    addLevel("2", {"PWL:MONTHENDPROCESSING", "PWL:ASSETUPDATE"});
    addAccount("closer", "2", "Secret2");
    ASSERT_TRUE(tools::ensurePeriods(dayNumber(2026, 12, 31)).ok());
    ASSERT_TRUE(tools::addSampleRegister().ok());

    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    QMenuBar* bar = nullptr;
    QMdiArea* mdi = nullptr;
    QSize browseSize;
    auto top = [&](const char* title) -> QWidget* {
        Window* w = openWindow(title);
        return w ? be.windowWidget(*w) : nullptr;
    };
    auto listed = [&] {
        QMenu* m = findAction(bar, "&Window")->menu();
        Q_EMIT m->aboutToShow();
        std::vector<std::string> texts;
        for (QAction* a : m->actions())
            if (!a->isSeparator()) texts.push_back(a->text().toStdString() + (a->isChecked() ? " (ticked)" : ""));
        return texts;
    };
    std::vector<Step> steps = logOn(be, "closer", "Secret2", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] {
             bar = be.frame()->menuBar();
             mdi = qobject_cast<QMdiArea*>(be.frame()->centralWidget());
             ASSERT_NE(mdi, nullptr);
             EXPECT_EQ(listed(), (std::vector<std::string>{"T&ile", "&Cascade", "&Arrange Icons"}));
             be.frame()->activateWindow();
             findAction(bar, "&Update Asset")->trigger();
         }},
        {"the register browse",
         [&] { return onScreen(top("Browse Asset Records")) && QApplication::activeWindow() == be.frame(); },
         [&] { findAction(bar, "&Update Asset")->trigger(); }},
        {"a second register browse", [&] { return mdi->subWindowList().size() == 2; },
         [&] { findAction(bar, "&Month End Processing")->trigger(); }},
        {"the month-end window", [&] { return onScreen(top("Month End Processing")); },
         [&] {
             EXPECT_EQ(listed(), (std::vector<std::string>{"T&ile", "&Cascade", "&Arrange Icons",
                                                           "&1 Browse Asset Records", "&2 Browse Asset Records",
                                                           "&3 Month End Processing (ticked)"}));
             QMenu* m = findAction(bar, "&Window")->menu();
             m->popup(bar->mapToGlobal(bar->actionGeometry(m->menuAction()).bottomLeft()));
             QTest::qWait(200);
             shot("window-menu");
             m->hide();
             findAction(bar, "&1 Browse Asset Records")->trigger();
         }},
        {"the browse chosen from the Window menu comes to the front",
         [&] { return mdi->activeSubWindow() == top("Browse Asset Records"); },
         [&] {
             EXPECT_EQ(currentRuntime()->activeWindow(), openWindow("Browse Asset Records"));
             // The user made the browse larger.
             QWidget* b = top("Browse Asset Records");
             b->resize(b->width() + 60, b->height() + 40);
             browseSize = b->size();
             findAction(bar, "&Cascade")->trigger();
         }},
        {"the windows cascade", [&] { QTest::qWait(200); return true; },
         [&] {
             shot("cascaded");
             EXPECT_EQ(top("Browse Asset Records")->size(), browseSize);
             const auto subs = mdi->subWindowList();
             ASSERT_EQ(subs.size(), 2);
             EXPECT_NE(subs[1]->pos(), subs[0]->pos());
             findAction(bar, "E&xit")->trigger();
         }},
    });
    runThrough(be, std::move(steps));
}

// The month end's last year end takes its default as Tab reaches it: what
// the clerk types then replaces the default.
TEST_F(FrameQtTest, TheMonthEndsDateTypedOverItsDefaultIsTheDateTyped) {
    addLevel("2", {"PWL:MONTHENDPROCESSING"});
    addAccount("closer", "2", "Secret2");
    ASSERT_TRUE(tools::ensurePeriods(dayNumber(2026, 12, 31)).ok());

    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    Window* run = nullptr;
    auto entry = [&](const char* id) { return qobject_cast<QLineEdit*>(be.widget(*run, id)); };
    std::vector<Step> steps = logOn(be, "closer", "Secret2", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "&Month End Processing")->trigger(); }},
        {"the month-end window",
         [&] {
             run = openWindow("Month End Processing");
             return run && onScreen(be.widget(*run, "?MONTHENDDATE"));
         },
         [&] {
             typeInto(be, *run, "?MONTHENDDATE", "31/01/2026");
             // Tab passes over the look-up button beside it.
             QTest::keyClick(entry("?MONTHENDDATE"), Qt::Key_Tab);
         }},
        {"Tab reaches the last year end, which takes its default",
         [&] { return entry("?LASTYEAREND")->hasFocus() && entry("?LASTYEAREND")->text() == "31/12/2025"; },
         [&] {
             QTest::keyClicks(entry("?LASTYEAREND"), "30/06/2025");
             QTest::keyClick(entry("?LASTYEAREND"), Qt::Key_Tab);
         }},
        {"the date typed is the date taken", [&] { return !entry("?LASTYEAREND")->hasFocus(); },
         [&] {
             EXPECT_EQ(run->text("?LASTYEAREND"), "30/06/2025");
             EXPECT_FALSE(run->control("?LASTYEAREND").showsError());
             shot("monthend-overtyped");
             QTest::mouseClick(be.widget(*run, "?CANCEL"), Qt::LeftButton);
         }},
        {"the month-end window closes", [&] { return openWindow("Month End Processing") == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
}

// File opened by a click on the menu bar, through the X server, shows
// "Print Setup..." chosen, and the first Return opens the printer set-up.
TEST_F(FrameQtTest, TheFirstReturnInTheFileMenuOpenedByAClickOpensPrintSetup) {
    QtBackend be;
    QtFrameServices services(be);
    const auto reports = installReportServices(be);
    qm::test::XInput x(&be);
    Window* frame = nullptr;
    QMenu* file = nullptr;
    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.insert(steps.end(), {
        {"the splash window closes on a click", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] { be.frame()->activateWindow(); }},
        {"the frame active", [&] { return QApplication::activeWindow() == be.frame(); },
         [&] {
             QMenuBar* bar = be.frame()->menuBar();
             QAction* fileAction = findAction(bar, "&File");
             ASSERT_NE(fileAction, nullptr);
             file = fileAction->menu();
             x.clickAt(bar, bar->actionGeometry(fileAction).center());
         }},
        {"the File menu open",
         [&] { return x.settled() && QApplication::activePopupWidget() == file && file->isVisible(); },
         [&] {
             EXPECT_EQ(file->activeAction() ? file->activeAction()->text().toStdString() : std::string(),
                       "P&rint Setup...");
             x.key(qm::test::Key::Return);
         }},
        {"the printer set-up, or the Return taken by the menu still open",
         [&] { return printSetup() != nullptr || (x.settled() && file->isVisible()); },
         [&] {
             QPrintDialog* d = printSetup();
             ASSERT_NE(d, nullptr) << "the first Return left the File menu open";
             EXPECT_FALSE(file->isVisible());
             d->accept();
         }},
        {"the set-up closes", [&] { return printSetup() == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
}

namespace {

// A click on a tab of a window's sheet through the X server, text typed at
// once (a key every 25 ms) and Tab: the steps from the window standing
// ready. `into` is the entry that shows the focus once the tab is shown:
// the keys reach it, the window's own focus is there, and the Tab goes on
// to `next`. `then` acts once the Tab has.
struct TabClick {
    const char* sheet;
    int tab;  // from 0
    const char* typed;
    const char* into;
    const char* next;
};

std::vector<Step> typeAfterATabClick(QtBackend& be, qm::test::XInput& x, std::function<Window*()> win,
                                     TabClick c, std::function<void()> then) {
    using namespace std::chrono_literals;
    auto shown = [&be, win]() -> std::string {
        Window* w = win();
        if (!w) return "";
        for (const Control& k : w->controls())
            if (!k.id.empty() && be.widget(*w, k.id) == QApplication::focusWidget()) return k.id;
        return "(none of the window's)";
    };
    auto text = [&be, win](const char* id) {
        auto* e = qobject_cast<QLineEdit*>(be.widget(*win(), id));
        return e ? e->text().toStdString() : std::string("(no entry)");
    };
    return {
        {std::string("the sheet of ") + c.into,
         [&be, &x, win, c] {
             Window* w = win();
             auto* tabs = w ? qobject_cast<QTabWidget*>(be.widget(*w, c.sheet)) : nullptr;
             return x.settled() && tabs && onScreen(tabs->tabBar()) && tabs->window()->isActiveWindow();
         },
         [&be, &x, win, c] {
             QTabBar* bar = qobject_cast<QTabWidget*>(be.widget(*win(), c.sheet))->tabBar();
             x.clickAt(bar, bar->tabRect(c.tab).center());
             x.type(c.typed, 25ms);
         }},
        {std::string("the text typed after the tab click into ") + c.into, [&x] { return x.settled(); },
         [&x, win, c, shown, text] {
             std::string name = std::string("tabclick-") + (c.into + 1);
             std::replace(name.begin(), name.end(), ':', '-');
             shot(name.c_str());
             EXPECT_EQ(shown(), c.into) << "the entry that shows the focus";
             EXPECT_EQ(win()->focus(), c.into) << "the window's focus";
             EXPECT_EQ(text(c.into), c.typed);
             x.key(qm::test::Key::Tab);
         }},
        {std::string("the Tab from ") + c.into, [&x] { return x.settled(); },
         [win, c, shown, then] {
             EXPECT_EQ(shown(), c.next) << "the control that shows the focus after the Tab";
             EXPECT_EQ(win()->focus(), c.next) << "the window's focus after the Tab";
             then();
         }},
    };
}

}  // namespace

// The report selection of the logon history: a user typed into the first
// tab's FROM, a click on the "Logon Date" tab and a date typed at once. The
// user is taken as the tab changes; the date goes into the FROM date, which
// shows the focus, and Tab goes on to TO.
TEST_F(FrameQtTest, ADateTypedAtOnceAfterATabClickReachesTheEntryThatShowsTheFocus) {
    addLevel("2", {"PWL:VIEWUSERLOGONHISTORY"});
    addAccount("auditor", "2", "Secret2");
    QtBackend be;
    QtFrameServices services(be);
    qm::test::XInput x(&be);
    Window* frame = nullptr;
    const char* kBrowse = "Browse User Logon History";
    const char* kSelection = "Print User Logon History";
    auto selection = [kSelection] { return openWindow(kSelection); };
    auto leave = [&] {
        const Globals& g = globals();
        EXPECT_EQ(g.MainStartUser, "auditor");
        EXPECT_EQ(g.MainStartDate, dayNumber(2024, 3, 1));
        x.click(readyControl(be, kSelection, "?CANCELBUTTON"), qm::test::At::Middle);
    };
    std::vector<Step> steps = logOn(be, "auditor", "Secret2", frame);
    steps.insert(steps.end(), {
        {"the splash window closes on a click", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "View User Logon &History")->trigger(); }},
        {"the logon history", [&] { return readyControl(be, kBrowse, "?BUTTON6"); },
         [&] { x.click(readyControl(be, kBrowse, "?BUTTON6"), qm::test::At::Middle); }},
        {"the report selection, the focus in the first user",
         [&] { return x.settled() && selection() && selection()->focus() == "?MAINSTARTUSER"; },
         [&] { x.type("auditor", std::chrono::milliseconds(25)); }},
    });
    for (Step& s : typeAfterATabClick(be, x, selection, {"?SHEET1", 1, "01/03/2024", "?MAINSTARTDATE", "?MAINENDDATE"},
                                      leave))
        steps.push_back(std::move(s));
    steps.insert(steps.end(), {
        {"back at the history", [&] { return x.settled() && !selection() && readyControl(be, kBrowse, "?CLOSE"); },
         [&] { x.click(readyControl(be, kBrowse, "?CLOSE"), qm::test::At::Middle); }},
        {"the history closes", [&] { return x.settled() && openWindow(kBrowse) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
}

// The asset form of a sample asset: a click on the "Depreciation /
// Allowance" tab and a rate typed at once go into the depreciation rate,
// which shows the focus; Tab goes on to its commencement date, and Save
// stores the rate typed.
TEST_F(FrameQtTest, ARateTypedAtOnceAfterATabClickOnTheAssetFormReachesTheEntryThatShowsTheFocus) {
    ASSERT_NO_FATAL_FAILURE(addSampleRegisterAndClerk());
    std::string asset;
    onTheFirstAsset([&asset](QtBackend& be, qm::test::XInput& x) {
        auto save = [&be, &x, &asset] {
            asset = qobject_cast<QLineEdit*>(be.widget(*assetForm(), "?ASS:AssetNo"))->text().toStdString();
            x.click(be.widget(*assetForm(), "?OK"), qm::test::At::Middle);
        };
        return typeAfterATabClick(be, x, assetForm, {"?SHEET1", 1, "12.5", "?ASS:DepRate", "?ASS:DepStart"}, save);
    });
    const std::optional<db::Record> saved = storedAsset(asset);
    ASSERT_TRUE(saved) << "the asset " << asset;
    EXPECT_EQ(saved->dec(saved->field("ASS:DepRate")).toString(2), "12.50") << asset;
}

// The asset form of a sample asset worked by keys through the X server:
// Alt with a letter no control has types nothing; Ctrl+Tab, Ctrl+PageDown,
// Ctrl+Shift+Tab and Ctrl+PageUp show the next and the previous tab, round,
// with the focus in the page shown; Shift+Tab out of a page's first entry
// reaches the tab strip, whose arrow keys change the tab, and Tab goes on
// into the page; Alt+L on the Miscellaneous tab brings "Asset Details"
// forward with the focus in Location and leaves the entry it was typed in
// as it was.
TEST_F(FrameQtTest, TheAssetFormsTabsAreReachedByKeys) {
    ASSERT_NO_FATAL_FAILURE(addSampleRegisterAndClerk());
    using qm::test::Key;
    onTheFirstAsset([](QtBackend& be, qm::test::XInput& x) {
        auto entry = [&be](const char* id) { return qobject_cast<QLineEdit*>(be.widget(*assetForm(), id)); };
        auto shown = [] { return assetForm()->control("?SHEET1").choice; };
        // The control whose widget has the focus: on the tab shown, where the window has its focus.
        auto focusOnPage = [&be](int tab) {
            Window& w = *assetForm();
            const Control* f = w.find(w.focus());
            EXPECT_TRUE(f && w.visibleNow(f->id)) << w.focus();
            EXPECT_EQ(QApplication::focusWidget(), f ? be.widget(w, f->id) : nullptr) << w.focus();
            std::string t;
            for (const Control* c = f; c && t.empty(); c = c->parent.empty() ? nullptr : w.find(c->parent))
                if (c->kind == ControlKind::Tab) t = c->id;
            EXPECT_EQ(t, "?TAB" + std::to_string(tab)) << w.focus();
        };
        auto settled = [&x] { return x.settled() && assetForm(); };
        auto struck = std::make_shared<std::string>();
        return std::vector<Step>{
            {"the asset form", [&x, entry] { return x.settled() && assetForm() && onScreen(entry("?ASS:Description")); },
             [&x, entry, struck] {
                 *struck = entry("?ASS:Description")->text().toStdString();
                 x.clickText(entry("?ASS:Description"), qm::test::At::Right);
                 x.alt('n');
                 x.ctrl(Key::Tab);
             }},
            {"Ctrl+Tab", settled,
             [&x, entry, shown, focusOnPage, struck] {
                 EXPECT_EQ(entry("?ASS:Description")->text().toStdString(), *struck) << "Alt+N typed nothing";
                 EXPECT_EQ(shown(), 2);
                 focusOnPage(2);
                 *struck = assetForm()->focus();
                 x.key(Key::BackTab);
             }},
            {"Shift+Tab out of the page's first entry", settled,
             [&be, &x, shown] {
                 EXPECT_EQ(assetForm()->focus(), "?SHEET1") << "the tab strip";
                 EXPECT_EQ(QApplication::focusWidget(), qobject_cast<QTabWidget*>(be.widget(*assetForm(), "?SHEET1"))->tabBar());
                 EXPECT_EQ(shown(), 2);
                 x.key(Key::Right);
             }},
            {"Right on the strip", settled,
             [&x, shown] {
                 EXPECT_EQ(shown(), 3);
                 EXPECT_EQ(assetForm()->focus(), "?SHEET1") << "the strip keeps the focus";
                 x.key(Key::Left);
                 x.key(Key::Tab);
             }},
            {"Tab from the strip", settled,
             [&x, shown, focusOnPage, struck] {
                 EXPECT_EQ(shown(), 2);
                 focusOnPage(2);
                 EXPECT_EQ(assetForm()->focus(), *struck) << "the page's first entry";
                 x.ctrl(Key::PageDown);
             }},
            {"Ctrl+PageDown", settled,
             [&x, shown, focusOnPage, struck] {
                 EXPECT_EQ(shown(), 3);
                 focusOnPage(3);
                 auto* typedIn = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                 ASSERT_NE(typedIn, nullptr);
                 *struck = assetForm()->focus() + "=" + typedIn->text().toStdString();
                 x.alt('l');
             }},
            {"Alt+L on the Miscellaneous tab", settled,
             [&be, &x, shown, focusOnPage, struck] {
                 EXPECT_EQ(shown(), 1);
                 focusOnPage(1);
                 EXPECT_EQ(assetForm()->focus(), "?ASS:Location");
                 const std::string id = struck->substr(0, struck->find('='));
                 auto* left = qobject_cast<QLineEdit*>(be.widget(*assetForm(), id));
                 ASSERT_NE(left, nullptr);
                 EXPECT_EQ(id + "=" + left->text().toStdString(), *struck) << "the entry Alt+L was typed in";
                 x.ctrl(Key::BackTab);
             }},
            {"Ctrl+Shift+Tab", settled,
             [&x, shown] {
                 EXPECT_EQ(shown(), 5) << "round to the last tab";
                 x.ctrl(Key::PageUp);
             }},
            {"Ctrl+PageUp", settled,
             [&x, shown] {
                 EXPECT_EQ(shown(), 4);
                 x.ctrl(Key::PageDown);
                 x.ctrl(Key::PageDown);
             }},
            {"round to the first tab", settled,
             [&be, &x, shown, focusOnPage] {
                 EXPECT_EQ(shown(), 1);
                 focusOnPage(1);
                 x.click(be.widget(*assetForm(), "?OK"), qm::test::At::Middle);
             }},
        };
    });
}

// The asset form of a sample asset: its category typed in lower case
// through the X server ("desk" for the category DESK), then Tab. The entry
// shows the category's own code beside its description, and Save stores
// that code.
TEST_F(FrameQtTest, ACategoryTypedInLowerCaseOnTheAssetFormTakesTheCategorysCode) {
    ASSERT_NO_FATAL_FAILURE(addSampleRegisterAndClerk());
    std::string asset;
    onTheFirstAsset([&asset](QtBackend& be, qm::test::XInput& x) {
        auto entry = [&be](const char* id) { return qobject_cast<QLineEdit*>(be.widget(*assetForm(), id)); };
        return std::vector<Step>{
            {"the asset form", [&x, entry] { return x.settled() && assetForm() && onScreen(entry("?ASS:Category")); },
             [&x, &asset, entry] {
                 asset = entry("?ASS:AssetNo")->text().toStdString();
                 QLineEdit* category = entry("?ASS:Category");
                 x.clickText(category, qm::test::At::Right);
                 for (int i = category->text().size(); i > 0; --i) x.key(qm::test::Key::BackSpace);
                 x.type("desk", std::chrono::milliseconds(25));
                 x.key(qm::test::Key::Tab);
             }},
            {"the category left by Tab",
             [&x] { return x.settled() && assetForm() && assetForm()->focus() != "?ASS:Category"; },
             [&be, &x, entry] {
                 shot("category-typed");
                 EXPECT_EQ(entry("?ASS:Category")->text().toStdString(), "DESK");
                 auto* desc = qobject_cast<QLabel*>(be.widget(*assetForm(), "?DESC:Category"));
                 ASSERT_NE(desc, nullptr);
                 EXPECT_EQ(desc->text().trimmed().toStdString(), "Desktop computers");
                 x.click(be.widget(*assetForm(), "?OK"), qm::test::At::Middle);
             }},
        };
    });
    const std::optional<db::Record> saved = storedAsset(asset);
    ASSERT_TRUE(saved) << "the asset " << asset;
    EXPECT_EQ(saved->text(saved->field("ASS:Category")), "DESK") << asset;
}

// The window manager may move the frame after it is mapped, and the toolkit
// learns the frame's real place only later, after the splash has been
// placed: the splash follows it to the frame's middle, as the X server has
// the two windows. Here the frame moves through the server the moment the
// splash shows.
TEST_F(FrameQtTest, TheSplashStandsOnTheFrameTheWindowManagerMovedAsItShowed) {
    QtBackend be;
    QtFrameServices services(be);
    qm::test::XInput x(&be);
    Window* frame = nullptr;
    const QPoint by(-100, -90);
    QRect frameBefore;
    // The frame moves once, as the splash's Show comes in.
    OnShow onShow([&](QObject* o) {
        Window* splash = openWindow(kSplashTitle);
        if (!splash || o != be.windowWidget(*splash)) return false;
        frameBefore = x.onScreen(be.frame());
        x.moveWindow(be.frame(), by);
        return true;
    });
    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    ASSERT_EQ(steps.size(), 3u);
    steps.insert(steps.begin() + 2,
                 {"the frame moved, the toolkit knows where, the splash shown and placed again, and the X "
                  "server has it where the toolkit put it",
                  [&] {
                      Window* splash = openWindow(kSplashTitle);
                      if (!splash || frameBefore.isNull() || !onScreen(be.widget(*splash, "?REGION1"))) return false;
                      const QRect now = x.onScreen(be.frame());
                      if (now.topLeft() == frameBefore.topLeft() || be.frame()->mapToGlobal(QPoint(0, 0)) != now.topLeft())
                          return false;
                      // The program places the splash again once it has
                      // the frame's move; the window manager then moves it.
                      QWidget* top = be.windowWidget(*splash);
                      const QPoint apart = top->frameGeometry().center() - be.frame()->frameGeometry().center();
                      return apart.manhattanLength() <= 60 && top->mapToGlobal(QPoint(0, 0)) == x.onScreen(top).topLeft();
                  },
                  [&] {
                      Window* splash = openWindow(kSplashTitle);
                      const QPoint off = x.onScreen(be.windowWidget(*splash)).center() - x.onScreen(be.frame()).center();
                      EXPECT_LE(off.manhattanLength(), 60) << "the splash stands (" << off.x() << "," << off.y()
                                                           << ") px from the frame's middle on the screen";
                  }});
    steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
                     [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }});
    runThrough(be, std::move(steps));
}

// On a loaded machine the window manager may come to the new frame more
// than a second after the splash showed, and to the splash later still.
// The frame's activation is then the manager's passing step, not the
// user's: the splash stays for its time. Here the manager is stopped as the
// frame shows, so that it maps and activates nothing; 1.2 s after the
// splash showed the frame is activated, as the toolkit hands on the
// manager's late activation, and 0.75 s later (three looks of the splash)
// the manager goes on and maps the two windows.
TEST_F(FrameQtTest, TheSplashStaysWhenTheWindowManagerActivatesTheFrameLate) {
    QtBackend be;
    QtFrameServices services(be);
    qm::test::XInput x(&be);
    const int wm = x.windowManagerPid();
    if (wm <= 0) GTEST_SKIP() << "no window manager runs on the display";
    // The manager goes on however the test ends.
    struct Manager {
        int pid;
        bool stopped = false;
        void stop(bool on) {
            if (on != stopped && ::kill(pid, on ? SIGSTOP : SIGCONT) == 0) stopped = on;
        }
        ~Manager() { stop(false); }
    } manager{wm};
    QObject timers;
    OnShow onShow([&](QObject* o) {
        if (o == be.frame()) {
            manager.stop(true);
            return false;
        }
        Window* splash = openWindow(kSplashTitle);
        if (!splash || o != be.windowWidget(*splash)) return false;
        QTimer::singleShot(1200, &timers, [&] {
            QApplication::setActiveWindow(be.frame());
            QTimer::singleShot(750, &timers, [&] { manager.stop(false); });
        });
        return true;
    });
    Window* frame = nullptr;
    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    ASSERT_EQ(steps.size(), 3u);
    steps.insert(steps.begin() + 2,
                 {{"the window manager stopped as the frame showed", [&] { return manager.stopped; }, [] {}},
                  {"the frame activated late and the window manager going on", [&] { return !manager.stopped; },
                   [&] {
                       ASSERT_NE(openWindow(kSplashTitle), nullptr)
                           << "the splash closed as the window manager activated the frame late";
                   }}});
    steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
                     [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }});
    runThrough(be, std::move(steps));
}
