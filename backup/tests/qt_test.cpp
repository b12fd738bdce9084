// nevadrin under the Qt backend on a virtual display: the logon, the
// exclusive-access warning, a backup and a restore with their status
// windows, as a user sees them; each question's text shows whole as drawn.
//
// With QM_BACKUP_SHOTS naming a folder, the test saves what the screen shows
// there at each step.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>

#include <memory>

#include "backuptest.h"
#include "framefixture.h"
#include "qm/backup/archiver.h"
#include "qm/backup/backup.h"
#include "qm/test/drawn.h"
#include "qm/test/xinput.h"
#include "qtsteps.h"

using namespace qm;
using namespace qm::frame::test;
using namespace qm::ui;
using namespace qm::backup;

namespace {

void look(const char* name) { shot(name, "QM_BACKUP_SHOTS"); }

// A success box as drawn: an empty caption on the window manager's bar
// (not the program's name), the exclamation icon, the text and one OK
// button, each on show.
void expectSuccessBox(QMessageBox* mb, const std::string& text) {
    // An ASSERT that fails here leaves only this function, which returns void. The step that
    // called it goes on and presses the button, so the program is not left waiting on the box.
    ASSERT_NE(mb, nullptr);
    EXPECT_EQ(qm::test::Drawn::titleOf(mb), "");
    auto* icon = mb->findChild<QLabel*>("qt_msgboxex_icon_label");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    // The size comes from the style the box itself uses, so both icons are rendered alike and
    // their images can be compared pixel by pixel.
    const int side = mb->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, mb);
    const QIcon exclamation = mb->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, mb);
    EXPECT_TRUE(icon->pixmap().toImage() == exclamation.pixmap(side, side).toImage()) << "not the exclamation icon";
    // Any visible label with exactly this text will do. A hidden label that holds the text does
    // not count, since the user would not see it.
    bool shown = false;
    for (auto* l : mb->findChildren<QLabel*>()) shown = shown || (l->isVisible() && l->text().toStdString() == text);
    EXPECT_TRUE(shown) << "the text is not on show";
    const QList<QAbstractButton*> buttons = mb->buttons();
    // The count is asserted before the first button is read, so an empty list ends the check
    // instead of being indexed.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_TRUE(buttons[0]->isVisible());
    // The ampersand only marks the access key, so "&OK" and "OK" both pass.
    EXPECT_EQ(buttons[0]->text().remove('&').toStdString(), "OK");
}

// The action of a menu-bar command of an open window.
QAction* command(QtBackend& be, Window& w, const char* text) {
    // Null stands for "not there yet", both here and when no bar has the command, so a step's
    // condition can simply ask again. The text must be given with its ampersand, as in "E&xit".
    QWidget* top = be.windowWidget(w);
    if (!top) return nullptr;
    for (QMenuBar* bar : top->findChildren<QMenuBar*>())
        if (QAction* a = findAction(bar, text)) return a;
    return nullptr;
}

// Brings both sides of a comparison to one size and one pixel format, so that == is decided by the
// pixels alone.
QImage iconImage(const QIcon& icon) { return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); }
QString picture(const char* name) { return QString(QM_PICTURES) + "/" + name; }

// The frame as drawn: its icon, and its own picture behind its windows,
// scaled to the area from its top left corner.
void expectFrameDressed(QtBackend& be) {
    EXPECT_TRUE(iconImage(be.frame()->windowIcon()) == iconImage(QIcon(picture("YWritePad32b.ico"))));
    QMdiArea* area = be.frame()->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    // The picture is read back from the brush the area paints its background with; a brush without
    // a texture gives a null image, caught below before any pixel is read.
    const QImage drawn = area->background().texture().toImage();
    const QImage own(picture("NewBackground2blank.jpg"));
    ASSERT_FALSE(own.isNull()) << "the frame's picture is not among the programs' pictures";
    ASSERT_FALSE(drawn.isNull()) << "the frame paints no picture";
    // Scaling moves every point of the picture but its top left corner, so that is the one pixel
    // compared.
    EXPECT_EQ(drawn.pixel(0, 0), own.pixel(0, 0));
}

class NevadrinQtTest : public FrameTest {
protected:
    // Made late in SetUp and dropped first in TearDown. It stays null when the test is skipped for
    // want of an archiver, and resetting it is then harmless.
    std::unique_ptr<bktest::InstallSettings> install;
    void SetUp() override {
        FrameTest::SetUp();
        if (!std::filesystem::exists(kDefaultArchiver)) GTEST_SKIP() << "no archiver";
        addLevel("1", {"PWL:BACKUPDATA", "PWL:RESTOREDATA"});
        // The logon step types this same name and password, so the two must be changed together.
        addAccount("admin", "1", "Secret1");
        Direct("Activity");
        Direct("HistAct");
        std::filesystem::create_directories(dir.path() / "out");
        // An archiver that takes a moment, so that its status window shows.
        const auto slow = dir.path() / "slow7z";
        // Each run of the archiver waits one second first. The exec hands its process over to the
        // real archiver, whose exit code is then the one the program sees, and the quoted "$@"
        // keeps a path with blanks as one argument.
        bktest::writeFile(slow, std::string("#!/bin/sh\nsleep 1\nexec ") + kDefaultArchiver + " \"$@\"\n");
        // The file is written as plain text; without the owner's execute permission it could not
        // be started.
        std::filesystem::permissions(slow, std::filesystem::perms::owner_all);
        install = std::make_unique<bktest::InstallSettings>(dir.path() / "home", slow.string());
        for (const auto& f : std::filesystem::directory_iterator(QM_PICTURES)) {
            const auto ext = f.path().extension();
            if (ext == ".png" || ext == ".jpg" || ext == ".ico")
                std::filesystem::create_symlink(f.path(), dir.path() / f.path().filename());
        }
        resetGlobals();
    }
    void TearDown() override {
        // The settings were made over a home folder inside dir, so they go before the base class
        // tears its part down.
        install.reset();
        FrameTest::TearDown();
    }
};

}  // namespace

// Each step is a name, a condition to wait for and an action to take once it holds. The driver
// works through them while runNevadrin runs the program, so an action must leave the program in a
// state that brings about the next condition. The restore is run twice: once aborted at its second
// question, then to its end.
TEST_F(NevadrinQtTest, TheWarningABackupAndARestoreWithTheirStatusWindows) {
    QtBackend be;
    const std::string out = (dir.path() / "out").string();
    const std::string archive = out + "/qmk-20240305.zip";
    // Gives the widget only when its window is open and it is on screen and enabled, otherwise
    // null. That lets it serve as a condition to wait on, and as the way to reach the widget in
    // the action that follows.
    auto ready = [&](const char* title, const char* id) -> QWidget* {
        Window* w = openWindow(title);
        QWidget* b = w ? be.widget(*w, id) : nullptr;
        return onScreen(b) && b->isEnabled() ? b : nullptr;
    };
    // Passes the widget on unchecked, so it may be used only where the steps before have made sure
    // that the widget is ready.
    auto click = [&](const char* title, const char* id) { QTest::mouseClick(ready(title, id), Qt::LeftButton); };
    // Matches a part of the text. A box with some other text gives null, so a step cannot take the
    // previous question for its own.
    auto box = [](const char* text) {
        QMessageBox* mb = visibleBox();
        return mb && mb->text().toStdString().find(text) != std::string::npos ? mb : nullptr;
    };
    auto answer = [&](const char* text, QMessageBox::StandardButton b) {
        QTest::mouseClick(box(text)->button(b), Qt::LeftButton);
    };
    auto focusInto = [&](const char* title, const char* id) { ready(title, id)->setFocus(); };
    auto edit = [&](const char* id) { return qobject_cast<QLineEdit*>(ready(kBackupTitle, id)); };
    QFont face;  // the windows' face as this display gives it
    // Kept outside the steps because the keys it sends are still under way when the step that
    // makes it ends; the next step asks it whether they have settled.
    std::unique_ptr<qm::test::XInput> xp;

    std::vector<Step> steps = {
        {"the logon", [&] { return ready("Verifying Password", "?PWORD1"); },
         [&] {
             Window& w = *openWindow("Verifying Password");
             look("logon");
             typeInto(be, w, "?USERID", "admin");
             typeInto(be, w, "?PWORD1", "Secret1");
             click("Verifying Password", "?OKBUTTON");
         }},
        {"the confirmation", [&] { return box("Password confirmed"); },
         [&] { answer("Password confirmed", QMessageBox::Ok); }},
        {"the warning", [&] { return openWindow(kFrameTitle) && box("exclusive access"); },
         [&] {
             look("warning");
             EXPECT_EQ(qm::test::boxTextFault(box("exclusive access")), "");
             answer("exclusive access", QMessageBox::Yes);
         }},
        {"the frame", [&] { return !visibleBox() && command(be, *openWindow(kFrameTitle), "&Backup"); },
         [&] {
             look("frame");
             expectFrameDressed(be);
             command(be, *openWindow(kFrameTitle), "&Backup")->trigger();
         }},
        // Tab from Source Path into Target Path (the folder button between
        // them is no Tab stop): the current folder comes in selected whole,
        // and what is typed replaces it.
        {"the Backup Manager", [&] { return ready(kBackupTitle, "?SOURCEPATH") && edit("?SOURCEPATH")->hasFocus(); },
         [&] {
             EXPECT_TRUE(iconImage(ready(kBackupTitle, "?SOURCEPATH")->window()->windowIcon()) ==
                         iconImage(QIcon(picture("server_from_client.ico"))));
             QTest::keyClick(edit("?SOURCEPATH"), Qt::Key_Tab);
         }},
        {"the target path's default, selected whole",
         [&] {
             QLineEdit* e = edit("?TARGETPATH");
             const QString here = QString::fromStdString(std::filesystem::current_path().string());
             return e && e->hasFocus() && e->text() == here && e->selectedText() == here;
         },
         [&] {
             // Nothing is cleared first: the typing relies on the selection that the condition has
             // just checked.
             QTest::keyClicks(edit("?TARGETPATH"), QString::fromStdString(out));
             focusInto(kBackupTitle, "?FILESELECT");
         }},
        {"the mask's default",
         [&] {
             // The target is checked for exactly the typed folder, which fails if the typing was
             // added to the default instead of replacing it. The defaults of the mask, the prefix
             // and the name are each awaited only after the focus has entered their field.
             return openWindow(kBackupTitle)->text("?FILESELECT") == "*.tps" &&
                    openWindow(kBackupTitle)->text("?TARGETPATH") == out;
         },
         [&] { focusInto(kBackupTitle, "?PREFIX"); }},
        {"the prefix's default", [&] { return openWindow(kBackupTitle)->text("?PREFIX") == "qmk"; },
         [&] { focusInto(kBackupTitle, "?FILENAME"); }},
        {"the name's default", [&] { return openWindow(kBackupTitle)->text("?FILENAME") == "qmk-20240305.zip"; },
         [&] {
             look("backup-manager");
             click(kBackupTitle, "?OKBUTTON");
         }},
        {"the backup's status window", [&] { return ready(kBackupStatusTitle, "?STRING1") != nullptr; },
         [&] { look("backup-status"); }},
        {"the backup's end", [&] { return box(kArchived); },
         [&] {
             look("backup-done");
             expectSuccessBox(box(kArchived), kArchived);
             answer(kArchived, QMessageBox::Ok);
         }},
        {"back in the Backup Manager", [&] { return !visibleBox() && ready(kBackupTitle, "?CANCELBUTTON"); },
         [&] { click(kBackupTitle, "?CANCELBUTTON"); }},
        {"back in the frame", [&] { return !openWindow(kBackupTitle); },
         [&] {
             // Done after the archive is complete, so the backup holds the good table. The word
             // then tells the outcomes apart: still there after the aborted restore, gone after
             // the finished one.
             bktest::writeFile(dir.path() / "COMPANY.TPS", "damaged");
             command(be, *openWindow(kFrameTitle), "&Restore")->trigger();
         }},
        {"the Restore Manager", [&] { return ready(kRestoreTitle, "?SOURCEPATH"); },
         [&] {
             Window& w = *openWindow(kRestoreTitle);
             typeInto(be, w, "?SOURCEPATH", archive.c_str());
             typeInto(be, w, "?TARGETPATH", dir.path().c_str());
             // Tab leaves the field, and the next step waits until the window itself gives the
             // typed path before it goes on.
             QTest::keyClick(ready(kRestoreTitle, "?TARGETPATH"), Qt::Key_Tab);
         }},
        {"the restore's fields", [&] { return openWindow(kRestoreTitle)->text("?TARGETPATH") == dir.path().string(); },
         [&] {
             look("restore-manager");
             // The questions in a wider face than this display gives the
             // windows' face, as another desktop may give it.
             face = QApplication::font();
             QFont wider = face;
             // A 10 point face becomes 12 point. It has to be set before the OK button is pressed,
             // so that both questions are laid out with it.
             wider.setPointSize(face.pointSize() + 2);
             QApplication::setFont(wider);
             click(kRestoreTitle, "?OKBUTTON");
         }},
        {"the first question", [&] { return box("Please backup your data"); },
         [&] {
             EXPECT_EQ(qm::test::boxTextFault(box("Please backup your data")), "");
             answer("Please backup your data", QMessageBox::Yes);
         }},
        // Abort, by its letter typed through the X server, ends it there.
        {"the second question", [&] { return box("will be replaced"); },
         [&] {
             look("restore-question");
             // The text is checked before the usual face is put back on the next line; the other
             // way round, the check would no longer be of the wider face.
             EXPECT_EQ(qm::test::boxTextFault(box("will be replaced")), "");
             QApplication::setFont(face);
             xp = std::make_unique<qm::test::XInput>(&be);
             // The question needs the keyboard focus first, since a key sent through the X server
             // goes to whatever window has it.
             xp->focusNow(box("will be replaced"));
             xp->alt('a');
         }},
        {"the restore aborted", [&] { return xp->settled() && !visibleBox() && ready(kRestoreTitle, "?OKBUTTON"); },
         [&] {
             // An abort returns to the Restore Manager with both paths kept and the table
             // untouched, so pressing OK again is enough for the second run.
             EXPECT_EQ(openWindow(kRestoreTitle)->text("?SOURCEPATH"), archive);
             EXPECT_EQ(openWindow(kRestoreTitle)->text("?TARGETPATH"), dir.path().string());
             EXPECT_EQ(bktest::readFile(dir.path() / "COMPANY.TPS"), "damaged");
             click(kRestoreTitle, "?OKBUTTON");
         }},
        {"the first question again", [&] { return box("Please backup your data"); },
         [&] { answer("Please backup your data", QMessageBox::Yes); }},
        {"the second question again", [&] { return box("will be replaced"); },
         [&] { answer("will be replaced", QMessageBox::Yes); }},
        {"the restore's status window", [&] { return ready(kRestoreStatusTitle, "?STRING1") != nullptr; },
         [&] { look("restore-status"); }},
        {"the restore's end", [&] { return box(kRestored); },
         [&] {
             look("restore-done");
             expectSuccessBox(box(kRestored), kRestored);
             answer(kRestored, QMessageBox::Ok);
         }},
        {"back in the Restore Manager", [&] { return !visibleBox() && ready(kRestoreTitle, "?CANCELBUTTON"); },
         [&] { click(kRestoreTitle, "?CANCELBUTTON"); }},
        {"the frame again", [&] { return !openWindow(kRestoreTitle); },
         [&] { command(be, *openWindow(kFrameTitle), "E&xit")->trigger(); }},
    };
    // Counted before the steps are moved into the driver, as the vector's content cannot be relied
    // on afterwards.
    const std::size_t count = steps.size();
    // Declared after everything the steps capture by reference, so it is destroyed before any of
    // that.
    Driver driver(be, std::move(steps));
    // Stays -1 if the program throws, so the check for 0 below fails as well.
    int rc = -1;
    try {
        rc = runNevadrin(be);
    } catch (const std::exception& e) {
        // The exception is recorded, not passed on, so that the checks below still tell which step
        // was being waited for.
        ADD_FAILURE() << "the program failed: " << e.what();
    }
    EXPECT_EQ(driver.stuck(), "") << "waited too long for: " << driver.stuck();
    // Catches a program that ends early with code 0: no step need be stuck then, but fewer than
    // all were done.
    EXPECT_EQ(driver.done(), count);
    EXPECT_EQ(rc, 0);
    EXPECT_NE(bktest::readFile(dir.path() / "COMPANY.TPS"), "damaged") << "the restore brought the table back";
}
