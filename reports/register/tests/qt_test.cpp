// brisdane under the Qt backend on a virtual display: the selection window
// and the register by asset number through the output question into the
// print preview, as a user sees them.
//
// With QM_BRISDANE_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "qm/common/program.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"
#include "registerfixture.h"

namespace qm::assetregister::test {
namespace {

using namespace qm::ui;
using qm::test::Driver;
using qm::test::Step;

void look(const char* name) {
    const char* dir = std::getenv("QM_BRISDANE_SHOTS");
    if (!dir || !*dir) return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

Window* openWindow(std::string_view title) {
    if (Runtime* rt = currentRuntime())
        for (Window* w : rt->windows())
            if (w->title() == title) return w;
    return nullptr;
}

bool onScreen(QWidget* w) {
    return w && w->isVisible() && w->window()->windowHandle() && w->window()->windowHandle()->isExposed();
}

class RegisterQtTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        for (const auto& f : std::filesystem::directory_iterator(QM_PICTURES)) {
            const auto ext = f.path().extension();
            if (ext == ".png" || ext == ".jpg" || ext == ".ico")
                std::filesystem::create_symlink(f.path(), dir.path() / f.path().filename());
        }
    }
};

TEST_F(RegisterQtTest, TheSelectionWindowAndARegisterPageInThePreview) {
    QtBackend be;
    common::QtReportServices services(be);
    const char* kTitle = "Print Asset Register Report";
    auto ready = [&](std::string_view title, std::string_view id) -> QWidget* {
        Window* w = openWindow(title);
        QWidget* b = w ? be.widget(*w, std::string(id)) : nullptr;
        return onScreen(b) && b->isEnabled() ? b : nullptr;
    };
    auto click = [&](std::string_view title, std::string_view id) {
        QTest::mouseClick(ready(title, id), Qt::LeftButton);
    };
    auto typeInto = [&](const char* id, const char* text) {
        auto* e = qobject_cast<QLineEdit*>(ready(kTitle, id));
        ASSERT_NE(e, nullptr) << id;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    std::vector<Step> steps = {
        {"the selection window", [&] { return ready(kTitle, "?MAINSTARTNO"); },
         [&] {
             typeInto("?MAINSTARTNO", "A01");
             typeInto("?MAINENDNO", "A03");
             typeInto("?VARFOREX", "USD");
         }},
        {"the range typed", [&] { return globals().MainEndNo == "A03"; }, [&] { look("selection"); }},
        {"the print button", [&] { return ready(kTitle, "?PRINT1:1"); }, [&] { click(kTitle, "?PRINT1:1"); }},
        {"the output question", [&] { return ready(report::kChooserTitle, dialogs::kOutputOk); },
         [&] { click(report::kChooserTitle, dialogs::kOutputOk); }},
        {"the preview", [&] { return ready("Report Preview", dialogs::kPreviewExit); },
         [&] {
             QTest::qWait(300);
             look("register-preview");
             click("Report Preview", dialogs::kPreviewExit);
         }},
        {"back in the selection window", [&] { return !openWindow("Report Preview") && ready(kTitle, "?EXIT"); },
         [&] { click(kTitle, "?EXIT"); }},
    };
    Driver d(be, steps);
    globals() = common::SelectionGlobals{};
    const int rc = common::runReportProgram(be, dict::Program::Brisdane, "brisdane", Main);
    EXPECT_EQ(d.stuck(), "");
    EXPECT_EQ(d.done(), steps.size());
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "brisdane.INI"));
}

}  // namespace
}  // namespace qm::assetregister::test
