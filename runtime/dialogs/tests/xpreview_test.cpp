// The print preview worked from the keyboard through the X server, as a
// clerk works it: Enter held on a paging button pages to the end and never
// prints, Enter at the page does nothing, Up and Down in the zoom box step
// its list, and the File menu's "Pages to Print..." chooses the pages that
// Print hands to the printer, all by keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>

#include <cstdlib>
#include <string>
#include <vector>

#include "fixture.h"
#include "previewrun.h"
#include "qm/test/qtdriver.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"

namespace {

using namespace dlgtest;
using namespace qm::dialogs;
using namespace qm::test;

constexpr const char* kTitle = "Report Preview";

// Saves the screen when QM_UI_SHOTS names a folder, for looking at it.
void shot(const char* name) {
    if (const char* dir = std::getenv("QM_UI_SHOTS"); dir && *dir)
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

class XPreviewTest : public DialogTest {
protected:
    ui::QtBackend be;
    XInput x{&be};
};

TEST_F(XPreviewTest, PagingKeysNeverPrintAndTheChosenPagesArePrinted) {
    PreviewRun run;
    Window* pv = nullptr;
    Window* ask = nullptr;
    auto page = [&] { return pv->text(kPreviewPageNo); };
    auto focusIs = [&](std::string_view id) { return pv->focus() == id && be.widget(*pv, id)->hasFocus(); };
    std::vector<Step> steps = {
        {"the preview on the screen, the focus on its page",
         [&] {
             pv = openWindow(kTitle);
             return pv && onScreen(be.widget(*pv, kPreviewExit)) && be.widget(*pv, kPreviewExit)->isActiveWindow() &&
                    x.settled();
         },
         [&] {
             shot("xpreview-opened");
             EXPECT_TRUE(focusIs(kPreviewPage));
             x.key(Key::Return);
             x.key(Key::Return);
         }},
        {"Enter at the page taken", [&] { return x.settled(); },
         [&] {
             EXPECT_EQ(page(), "Page 1 of 3");
             x.click(be.widget(*pv, kPreviewNext), At::Middle);
         }},
        {"the second page, the focus on \">\"",
         [&] { return x.settled() && page() == "Page 2 of 3" && focusIs(kPreviewNext); },
         [&] {
             EXPECT_TRUE(run.printer.pagesPrinted.empty()) << "Enter at the page prints nothing";
             for (int i = 0; i < 6; ++i) x.key(Key::Return);  // held on ">"
         }},
        {"the last page", [&] { return x.settled() && page() == "Page 3 of 3"; },
         [&] {
             EXPECT_TRUE(focusIs(kPreviewPage)) << pv->focus();
             EXPECT_TRUE(run.printer.pagesPrinted.empty());
             x.click(be.widget(*pv, kPreviewPrevious), At::Middle);
         }},
        {"the second page again, the focus on \"<\"",
         [&] { return x.settled() && page() == "Page 2 of 3" && focusIs(kPreviewPrevious); },
         [&] {
             for (int i = 0; i < 4; ++i) x.key(Key::Return);  // held on "<"
         }},
        {"the first page", [&] { return x.settled() && page() == "Page 1 of 3"; },
         [&] {
             EXPECT_TRUE(focusIs(kPreviewPage)) << pv->focus();
             auto* zoom = qobject_cast<QComboBox*>(be.widget(*pv, kPreviewZoom));
             x.click(zoom->lineEdit(), At::Middle);
         }},
        {"the focus in the zoom box", [&] { return x.settled() && focusIs(kPreviewZoom); },
         [&] {
             x.key(Key::Down);
             x.key(Key::Down);
             x.key(Key::Up);
         }},
        {"the zoom stepped down twice and up once",
         [&] { return x.settled() && pv->text(kPreviewZoom) == "Page Width"; },
         [&] {
             EXPECT_EQ(qobject_cast<QComboBox*>(be.widget(*pv, kPreviewZoom))->currentText().toStdString(),
                       "Page Width");
             x.alt('f');
             x.type("g");
         }},
        {"the pages to print",
         [&] {
             ask = openWindow(std::string(kPagesTitle));
             return ask && onScreen(be.widget(*ask, kPagesOk)) && be.widget(*ask, kPagesOk)->isActiveWindow() &&
                    x.settled();
         },
         [&] {
             shot("xpreview-pages");
             x.key(Key::Down);  // from "All pages" to the range
             x.key(Key::Tab);
             x.type("2");
             x.key(Key::Tab);
             x.type("3");
             x.key(Key::Return);
         }},
        // The keys after it go to the preview once the window system has
        // given it the keyboard back.
        {"back at the preview",
         [&] {
             return !openWindow(std::string(kPagesTitle)) && be.widget(*pv, kPreviewExit)->isActiveWindow() &&
                    x.settled();
         },
         [&] { x.alt('p'); }},
    };
    drive(be, std::move(steps), [&] { run(); }, x.onItsWay());
    ASSERT_EQ(run.printer.pagesPrinted, std::vector<std::size_t>{2});
}

}  // namespace
