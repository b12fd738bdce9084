// What a user sees of windows that open over other windows, on a virtual
// display and (as ui_qt_wm) under a re-parenting window manager: a look-up
// with no place of its own stands on the middle of the form that opened it
// and belongs to it, a window narrower than its title keeps its width, a code column
// as wide as its widest code, and a message of several lines stands on one
// line of the status bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tempdir.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

using namespace qm;
using namespace qm::ui;

namespace {

constexpr const char* kMemoMsg = "Enter memo up to a maximum of \n1000 characters";
constexpr const char* kLookupTitle = "Select the Cost Centre of the Asset";

}  // namespace

TEST(QtBackend, WindowsOverWindowsAsTheUserSeesThem) {
    test::TempDataDir dir;
    QtBackend be;
    std::string memo, code, vendor = "Harbourline Computer Supplies";
    auto lookup = [&] {
        // Declared without a place, narrower than its title.
        Window l(WindowDef{.title = kLookupTitle, .at = {0, 0, 70, 70}, .sizeGiven = true,
                           .controls = {list("?LIST", {4, 4, 62, 44},
                                             {ListColumn{.header = "Code", .width = 16, .indent = 2, .picture = "@s5"},
                                              ListColumn{.header = "Name", .width = 40, .picture = "@s20"}}),
                                        button("?CLOSE", "Close", {4, 52, 40, 14})}});
        l.open();
        l.setRows("?LIST", {ListRow{.cells = {"ADMIN", "Administration"}}, ListRow{.cells = {"WWWWW", "Warehouse"}}});
        for (Event e = l.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown;
             e = l.waitEvent()) {
        }
    };
    auto procedure = [&] {
        Window f(WindowDef{.title = "Asset", .at = {200, 150, 200, 60}, .statusZones = {-1},
                           .controls = {entry("?CODE", "@s5", {4, 4, 40, 10}, Var(code)).withMsg("Cost centre"),
                                        entry("?MEMO", "@s40", {4, 18, 120, 10}, Var(memo)).withMsg(kMemoMsg),
                                        display("?VENDOR", "@s30", {110, 4, 30, 10}, Var(vendor)),
                                        prompt("?RATE", "Rate", {170, 4, 26, 10}),
                                        button("?LOOKUP", "&Look up", {4, 34, 50, 14}),
                                        button("?CLOSE", "Close", {60, 34, 40, 14})}});
        f.open();
        for (Event e = f.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown;
             e = f.waitEvent())
            if (e.is(EventKind::Accepted, "?LOOKUP")) lookup();
    };

    auto window = [&](const std::string& title) -> Window* {
        for (Window* w : currentRuntime()->windows())
            if (w->title() == title) return w;
        return nullptr;
    };
    auto shown = [&](const std::string& title) -> QWidget* {
        Window* w = currentRuntime() ? window(title) : nullptr;
        QWidget* top = w ? be.windowWidget(*w) : nullptr;
        return top && top->isVisible() && top->windowHandle() && top->windowHandle()->isExposed() ? top : nullptr;
    };
    QWidget* form = nullptr;
    int oneLineHeight = 0;
    auto zone0 = [&] { return form->findChild<QStatusBar*>()->findChildren<QLabel*>().front(); };
    std::vector<test::Step> steps = {
        {"the form", [&] { return (form = shown("Asset")) != nullptr && QApplication::focusWidget(); },
         [&] {
             EXPECT_EQ(zone0()->text().toStdString(), "Cost centre");
             // The name takes the room up to the prompt beside it.
             QWidget* name = be.widget(*window("Asset"), "?VENDOR");
             QWidget* rate = be.widget(*window("Asset"), "?RATE");
             EXPECT_GT(name->width(), rate->width() * 2);
             EXPECT_LE(name->geometry().right(), rate->geometry().left());
             oneLineHeight = form->findChild<QStatusBar*>()->height();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         }},
        {"the memo's message", [&] { return zone0()->text() != "Cost centre"; },
         [&] {
             EXPECT_EQ(zone0()->text().toStdString(), "Enter memo up to a maximum of 1000 characters");
             EXPECT_EQ(form->findChild<QStatusBar*>()->height(), oneLineHeight) << "the bar keeps one line";
             QTest::mouseClick(be.widget(*window("Asset"), "?LOOKUP"), Qt::LeftButton);
         }},
        {"the look-up", [&] { return shown(kLookupTitle) != nullptr; },
         [&] {
             QWidget* l = shown(kLookupTitle);
             EXPECT_EQ(l->windowHandle()->transientParent(), form->windowHandle()) << "it belongs to its form";
             // On the middle of the form (the window manager may shift it by its frame).
             const QPoint off = l->geometry().center() - form->geometry().center();
             EXPECT_LE(off.manhattanLength(), 40) << "look-up centre " << l->geometry().center().x() << ","
                                                   << l->geometry().center().y() << " form centre "
                                                   << form->geometry().center().x() << ","
                                                   << form->geometry().center().y();
             // The window keeps the width its design gives; the window
             // manager has the whole title and shortens it on its bar as it needs.
             test::Drawn drawn(be, *window(kLookupTitle));
             EXPECT_EQ(drawn.client(), (Rect{0, 0, 70, 70}));
             EXPECT_EQ(drawn.title(), kLookupTitle);
             auto* view = qobject_cast<QTreeView*>(be.widget(*window(kLookupTitle), "?LIST"));
             ASSERT_NE(view, nullptr);
             EXPECT_GT(view->header()->sectionSize(0), QFontMetrics(view->font()).horizontalAdvance("WWWWW"))
                 << "the code column shows its widest code";
             QTest::mouseClick(be.widget(*window(kLookupTitle), "?CLOSE"), Qt::LeftButton);
         }},
        {"back at the form", [&] { return window(kLookupTitle) == nullptr; },
         [&] { QTest::mouseClick(be.widget(*window("Asset"), "?CLOSE"), Qt::LeftButton); }},
    };
    test::drive(be, std::move(steps), procedure);
}

// Keys typed on into the next entry while the accept of the last one is
// still to refresh the form (here it clears the entry the keys go to): they
// are kept, in order, and land after the refresh, before the Alt+S typed
// after them saves. (The form stands in the screen's corner, where a window
// manager's title bar must stay on the screen.)
TEST(QtBackend, KeysTypedWhileAnAcceptRefreshesTheFormAreKept) {
    test::TempDataDir dir;
    QtBackend be;
    std::string first, second = "old";
    auto procedure = [&] {
        Window f(WindowDef{.title = "Transfer", .at = {0, 0, 160, 50},
                           .controls = {entry("?FIRST", "@s10", {4, 4, 60, 10}, Var(first)),
                                        entry("?SECOND", "@s10", {4, 18, 60, 10}, Var(second)),
                                        button("?SAVE", "&Save", {4, 32, 40, 14})}});
        f.open();
        for (Event e = f.waitEvent(); !e.is(EventKind::Accepted, "?SAVE") && e.kind != EventKind::CloseDown;
             e = f.waitEvent())
            if (e.is(EventKind::Accepted, "?FIRST")) second.clear();  // the form follows the first entry
    };
    Window* form = nullptr;
    std::vector<test::Step> steps = {
        {"the form",
         [&] {
             for (Window* w : currentRuntime()->windows()) form = w;
             return form && be.widget(*form, "?FIRST") && be.widget(*form, "?FIRST")->hasFocus();
         },
         [&] {
             // In the screen's corner, with room above it for a title bar.
             QWidget* top = be.windowWidget(*form);
             EXPECT_GE(top->geometry().top() - top->screen()->availableGeometry().top(),
                       QFontMetrics(QApplication::font()).height());
             EXPECT_GE(top->frameGeometry().top(), top->screen()->availableGeometry().top());
             QTest::keyClicks(be.widget(*form, "?FIRST"), "12");
             QTest::keyClick(be.widget(*form, "?FIRST"), Qt::Key_Tab);
             QTest::keyClicks(QApplication::focusWidget(), "34");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
         }},
    };
    test::drive(be, std::move(steps), procedure);
    EXPECT_EQ(first, "12");
    EXPECT_EQ(second, "34");
}

// A name typed at once after the click that opens a file question goes to
// the question's name entry (its first focus), not to the window behind it,
// however long the window manager takes to activate the new window.
TEST(QtBackend, KeysTypedAsAWindowOpensAreTheNewWindows) {
    test::TempDataDir dir;
    QtBackend be;
    std::string code, name;
    auto procedure = [&] {
        Window f(WindowDef{.title = "Report Preview", .at = {200, 150, 160, 50},
                           .controls = {entry("?CODE", "@s10", {4, 4, 60, 10}, Var(code)),
                                        button("?SAVEAS", "&Save As...", {4, 18, 60, 14}),
                                        button("?CLOSE", "Close", {70, 18, 40, 14})}});
        f.open();
        for (Event e = f.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown;
             e = f.waitEvent()) {
            if (!e.is(EventKind::Accepted, "?SAVEAS")) continue;
            Window q(WindowDef{.title = "Save as PDF File", .at = {0, 0, 160, 40},
                               .controls = {entry("?NAME", "@s40", {4, 4, 120, 10}, Var(name)),
                                            button("?OK", "&Save", {4, 20, 40, 14})}});
            q.open();
            for (Event x = q.waitEvent(); !x.is(EventKind::Accepted, "?OK") && x.kind != EventKind::CloseDown;
                 x = q.waitEvent()) {
            }
        }
    };
    auto window = [&](const std::string& title) -> Window* {
        for (Window* w : currentRuntime()->windows())
            if (w->title() == title) return w;
        return nullptr;
    };
    std::vector<test::Step> steps = {
        {"the preview",
         [&] {
             Window* p = currentRuntime() ? window("Report Preview") : nullptr;
             return p && be.widget(*p, "?CODE")->hasFocus();
         },
         [&] {
             QTest::mouseClick(be.widget(*window("Report Preview"), "?SAVEAS"), Qt::LeftButton);
             QTest::keyClicks(QApplication::focusWidget(), "myfile");
         }},
        {"the name in the question",
         [&] {
             Window* q = window("Save as PDF File");
             return q && qobject_cast<QLineEdit*>(be.widget(*q, "?NAME"))->text() == "myfile";
         },
         [&] { QTest::mouseClick(be.widget(*window("Save as PDF File"), "?OK"), Qt::LeftButton); }},
        {"back at the preview", [&] { return window("Save as PDF File") == nullptr; },
         [&] { QTest::mouseClick(be.widget(*window("Report Preview"), "?CLOSE"), Qt::LeftButton); }},
    };
    test::drive(be, std::move(steps), procedure);
    EXPECT_EQ(name, "myfile");
    EXPECT_EQ(code, "") << "nothing typed into the window behind";
}

// A window of its own belongs to the window that opened it; when that one
// closes first (it ran on another thread), the later window stays open and
// on the screen.
TEST(QtBackend, AWindowOutlivesTheWindowThatOpenedIt) {
    test::TempDataDir dir;
    QtBackend be;
    auto first = [&] {
        Window one(WindowDef{.title = "One", .at = {40, 40, 120, 40}, .modal = false,
                             .controls = {button("?OPEN", "&Open", {4, 4, 40, 14}),
                                          button("?CLOSE", "Close", {50, 4, 40, 14})}});
        one.open();
        for (Event e = one.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown;
             e = one.waitEvent())
            if (e.is(EventKind::Accepted, "?OPEN"))
                start([] {
                    Window two(WindowDef{.title = "Two", .at = {0, 0, 120, 40}, .modal = false,
                                         .controls = {button("?CLOSE", "Close", {4, 4, 40, 14})}});
                    two.open();
                    for (Event e = two.waitEvent();
                         !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown; e = two.waitEvent()) {
                    }
                });
    };
    // The program's own window, open throughout, starts the first window on a thread of its own.
    auto procedure = [&] {
        Window main(WindowDef{.title = "Main", .at = {300, 40, 120, 40}, .modal = false,
                              .controls = {button("?CLOSE", "Close", {4, 4, 40, 14})}});
        main.open();
        for (Event e = main.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown;
             e = main.waitEvent())
            if (e.kind == EventKind::OpenWindow) start(first);
    };
    auto find = [&](const std::string& title) -> Window* {
        for (Window* w : currentRuntime()->windows())
            if (w->title() == title) return w;
        return nullptr;
    };
    auto shown = [&](const std::string& title) {
        Window* w = currentRuntime() ? find(title) : nullptr;
        QWidget* top = w ? be.windowWidget(*w) : nullptr;
        return top && top->isVisible() && top->windowHandle() && top->windowHandle()->isExposed();
    };
    std::vector<test::Step> steps = {
        {"the first window", [&] { return shown("One"); },
         [&] { QTest::mouseClick(be.widget(*find("One"), "?OPEN"), Qt::LeftButton); }},
        {"the second, opened from it", [&] { return shown("Two"); },
         [&] {
             EXPECT_EQ(be.windowWidget(*find("Two"))->windowHandle()->transientParent(),
                       be.windowWidget(*find("One"))->windowHandle());
             QTest::mouseClick(be.widget(*find("One"), "?CLOSE"), Qt::LeftButton);
         }},
        {"the first closed, the second still there", [&] { return find("One") == nullptr && shown("Two"); },
         [&] { QTest::mouseClick(be.widget(*find("Two"), "?CLOSE"), Qt::LeftButton); }},
        {"the second closed", [&] { return find("Two") == nullptr; },
         [&] { QTest::mouseClick(be.widget(*find("Main"), "?CLOSE"), Qt::LeftButton); }},
    };
    test::drive(be, std::move(steps), procedure);
}
