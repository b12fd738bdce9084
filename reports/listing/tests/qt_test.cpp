// pelmora under the Qt backend on a virtual display: the selection window,
// a summary and a detailed listing through the output question into the
// print preview, as a user sees them.
//
// With QM_PELMORA_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "listingfixture.h"
#include "qm/common/program.h"
#include "qm/dialogs/outputchooser.h"
#include "qm/dialogs/preview.h"
#include "qm/settings.h"
#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtprogram.h"

namespace qm::listing::test {
namespace {

using namespace qm::ui;
using qm::test::Driver;
using qm::test::Step;

void look(const char* name) {
    const char* dir = std::getenv("QM_PELMORA_SHOTS");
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

class ListingQtTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        for (const auto& f : std::filesystem::directory_iterator(QM_PICTURES)) {
            const auto ext = f.path().extension();
            if (ext == ".png" || ext == ".jpg" || ext == ".ico")
                std::filesystem::create_symlink(f.path(), dir.path() / f.path().filename());
        }
    }
};

TEST_F(ListingQtTest, TheSelectionWindowAndTwoListingsInThePreview) {
    QtBackend be;
    common::QtReportServices services(be);
    const char* kTitle = "Print Asset Listing Report";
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
    auto listing = [&](const char* button, const char* shotName) {
        return std::vector<Step>{
            {std::string("the button ") + button, [&, button] { return ready(kTitle, button); },
             [&, button] { click(kTitle, button); }},
            {"the output question", [&] { return ready(report::kChooserTitle, dialogs::kOutputOk); },
             [&] { click(report::kChooserTitle, dialogs::kOutputOk); }},
            {"the preview", [&] { return ready("Report Preview", dialogs::kPreviewExit); },
             [&, shotName] {
                 QTest::qWait(300);
                 look(shotName);
                 click("Report Preview", dialogs::kPreviewExit);
             }},
        };
    };
    std::vector<Step> steps = {
        {"the selection window", [&] { return ready(kTitle, "?MAINSTARTNO"); },
         [&] {
             typeInto("?MAINSTARTNO", "A001");
             typeInto("?MAINENDNO", "A002");
         }},
        {"the range typed", [&] { return globals().MainEndNo == "A002"; }, [&] { look("selection"); }},
    };
    for (auto& s : listing("?SUMMARY:1", "summary-preview")) steps.push_back(s);
    for (auto& s : listing("?DETAILED:1", "detailed-preview")) steps.push_back(s);
    steps.push_back({"back in the selection window", [&] { return !openWindow("Report Preview") && ready(kTitle, "?EXIT"); },
                     [&] { click(kTitle, "?EXIT"); }});
    Driver d(be, steps);
    globals() = ListingGlobals{};
    const int rc = common::runReportProgram(be, dict::Program::Pelmora, "pelmora", Main);
    EXPECT_EQ(d.stuck(), "");
    EXPECT_EQ(d.done(), steps.size());
    EXPECT_EQ(rc, 0);
    // The selection window and the preview keep their places under their names.
    IniFile ini(dir.path() / "pelmora.INI");
    EXPECT_TRUE(ini.has("Main", "X"));
    EXPECT_TRUE(ini.has("SumAssetListingAssetNoRpt", "X") || ini.has("DetAssetListingAssetNoRpt", "X"));
}

}  // namespace
}  // namespace qm::listing::test
