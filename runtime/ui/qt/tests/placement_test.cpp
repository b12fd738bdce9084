// Where windows open again, on a virtual display and (as ui_qt_wm) under a
// re-parenting window manager: a window reopens where it stood when it
// closed, whether the user put it there or the backend placed it (on the
// window that opened it, centred); a centred window kept at 0,0 by earlier
// versions is centred again; a place kept out of the user's reach opens
// within it; the program's frame keeps its place and size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qm/settings.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tempdir.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"

using namespace qm;
using namespace qm::ui;

namespace {

// A window of the settings file `file`, closed by ?CLOSE; ?OPEN runs `opens`.
struct Kept : WindowManager {
    std::function<void()> opens;
    Kept(std::string name, WindowDef d, IniFile& file, std::function<void()> o = {})
        : WindowManager(std::move(name), std::move(d)), opens(std::move(o)) {
        ini = &file;
        cancelControl = "?CLOSE";
    }
    Level TakeAccepted() override {
        if (event().on("?OPEN") && opens) opens();
        return WindowManager::TakeAccepted();
    }
};

Window* find(const std::string& title) {
    for (Window* w : currentRuntime()->windows())
        if (w->title() == title) return w;
    return nullptr;
}

// The window's own widget once it stands on the display.
QWidget* shown(QtBackend& be, const std::string& title) {
    Window* w = currentRuntime() ? find(title) : nullptr;
    QWidget* top = w ? be.windowWidget(*w) : nullptr;
    // A window in the frame stands on the frame's own window.
    QWindow* on = top ? top->window()->windowHandle() : nullptr;
    return top && top->isVisible() && on && on->isExposed() ? top : nullptr;
}

WindowDef design(std::string title, Rect at, bool centred = false, bool mdi = false) {
    return WindowDef{.title = std::move(title), .at = at, .centered = centred, .mdi = mdi, .sizeGiven = true,
                     .controls = {button("?OPEN", "&Open", {4, 4, 40, 14}), button("?CLOSE", "Close", {50, 4, 40, 14})}};
}

QRect screenRoom() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The same place, to the dialog unit the settings file keeps.
bool samePlace(QtBackend& be, const std::string& title, QPoint a, QPoint b) {
    const Window& w = *find(title);
    return std::abs(a.x() - b.x()) <= be.unitWidth(w) && std::abs(a.y() - b.y()) <= be.unitHeight(w);
}

std::string at(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

// Within the user's reach on the screen: the window's top left corner (its
// title bar) on it, and the window no further past its right and bottom
// edges than the window manager's frame around it reaches.
void expectReachable(QWidget* w, const char* what) {
    const QRect room = screenRoom(), client = w->geometry(), whole = w->frameGeometry();
    EXPECT_TRUE(room.contains(whole.topLeft())) << what << " at " << at(whole.topLeft());
    EXPECT_LE(client.right(), room.right() + whole.width() - client.width()) << what << " at " << at(whole.topLeft());
    EXPECT_LE(client.bottom(), room.bottom() + whole.height() - client.height()) << what << " at " << at(whole.topLeft());
}

}  // namespace

// A browse in the frame kept far out of the frame's area, a form opened from
// it, and from the form: a look-up of place 0,0 opened twice, a centred
// window kept at 0,0, windows kept left of and beyond the screen.
TEST(QtBackend, AWindowOpensAgainWhereItStoodAndWithinReach) {
    test::TempDataDir dir;
    IniFile ini(dir.path() / "placed.INI");
    ini.setInt("Browse", "X", 3000);
    ini.setInt("Browse", "Y", 10);
    ini.setInt("Centred", "X", 0);
    ini.setInt("Centred", "Y", 0);
    ini.setInt("Left", "X", -400);
    ini.setInt("Left", "Y", 20);
    ini.setInt("Right", "X", 3000);
    ini.setInt("Right", "Y", 2000);
    ini.save();
    // The form opens the look-up twice, then each of the others once.
    const std::vector<std::pair<std::string, WindowDef>> fromForm = {
        {"Lookup", design("Look-up", {0, 0, 100, 60})},
        {"Lookup", design("Look-up", {0, 0, 100, 60})},
        {"Centred", design("Centred", {30, 30, 100, 60}, true)},
        {"Left", design("Left", {10, 10, 100, 60})},
        {"Right", design("Right", {10, 10, 100, 60})},
    };
    std::size_t next = 0;
    auto procedure = [&] {
        Kept browse("Browse", design("Browse", {10, 10, 120, 40}, false, true), ini, [&] {
            Kept form("Form", design("Form", {200, 150, 200, 80}), ini, [&] {
                const auto& [name, def] = fromForm.at(next++);
                Kept(name, def, ini).Run();
            });
            form.Run();
        });
        browse.Run();
    };
    QtBackend be;
    QPoint lookupFirst;
    auto click = [&](const std::string& title, const char* id) {
        QTest::mouseClick(be.widget(*find(title), id), Qt::LeftButton);
    };
    // Opened from the form, `check` looks at it, and it closes.
    auto opened = [&](const std::string& title, std::function<void(QWidget*)> check) {
        return std::vector<test::Step>{
            {"the form", [&] { return shown(be, "Form") && !find(title); }, [&] { click("Form", "?OPEN"); }},
            {title, [&, title] { return shown(be, title) != nullptr; },
             [&, title, check] {
                 check(shown(be, title));
                 click(title, "?CLOSE");
             }},
        };
    };
    std::vector<test::Step> steps = {
        {"the browse", [&] { return shown(be, "Browse") != nullptr; },
         [&] {
             QWidget* b = shown(be, "Browse");
             const QRect area(QPoint(), b->parentWidget()->size());  // the frame's area
             EXPECT_TRUE(area.contains(b->geometry())) << "the browse at " << at(b->pos()) << " out of "
                                                      << area.width() << "x" << area.height();
             click("Browse", "?OPEN");
         }},
    };
    auto add = [&](std::vector<test::Step> more) {
        for (auto& s : more) steps.push_back(std::move(s));
    };
    add(opened("Look-up", [&](QWidget* l) {
        // On the middle of the form (the window manager may shift it by its frame).
        const QPoint off = l->geometry().center() - shown(be, "Form")->geometry().center();
        EXPECT_LE(off.manhattanLength(), 40) << "the look-up at " << at(l->pos());
        lookupFirst = l->pos();
    }));
    add(opened("Look-up", [&](QWidget* l) {
        EXPECT_TRUE(samePlace(be, "Look-up", l->pos(), lookupFirst))
            << "again at " << at(l->pos()) << ", first at " << at(lookupFirst);
        EXPECT_FALSE(ini.getInt("Lookup", "X", 0) == 0 && ini.getInt("Lookup", "Y", 0) == 0)
            << "kept in the corner where it never stood";
    }));
    add(opened("Centred", [&](QWidget* c) {
        const QPoint off = c->geometry().center() - shown(be, "Form")->geometry().center();
        EXPECT_LE(off.manhattanLength(), 40) << "the centred window at " << at(c->pos());
    }));
    for (const char* title : {"Left", "Right"})
        add(opened(title, [title](QWidget* w) { expectReachable(w, title); }));
    steps.push_back({"the form at last", [&] { return shown(be, "Form") && !find("Right"); },
                     [&] { click("Form", "?CLOSE"); }});
    steps.push_back({"the browse at last", [&] { return shown(be, "Browse") && !find("Form"); },
                     [&] { click("Browse", "?CLOSE"); }});
    test::drive(be, std::move(steps), procedure);
    // What the user can reach is kept: the two places moved in.
    IniFile after(dir.path() / "placed.INI");
    EXPECT_LT(after.getInt("Browse", "X", 0), 3000);
    EXPECT_GT(after.getInt("Left", "X", 0), -400);
}

// The program's frame: centred the first time, kept where it was placed,
// moved and sized by the user and left by File > Exit it opens there again
// at that size; kept at 0,0 by earlier versions it is centred, kept beyond
// the screen it opens within it.
TEST(QtBackend, TheFrameOpensAgainWhereItStoodAtItsSize) {
    test::TempDataDir dir;
    const auto path = dir.path() / "frame.INI";
    const WindowDef frame{.title = "Main",
                          .at = {0, 0, 400, 250},
                          .modal = false,
                          .resizable = true,
                          .controls = {menu("?FILE", "&File"), item("?EXIT", "E&xit", "?FILE")}};
    struct Run {
        const char* what;
        std::function<void(IniFile&)> before;  // what the file holds before the run
        std::function<void(QMainWindow*)> check;
        QPoint move{};                          // by the user, from where it opened
        QSize size{};                           // the user's size
    };
    QPoint first, moved;
    QSize sized;
    auto centred = [](QMainWindow* m) {
        const QPoint off = m->frameGeometry().center() - screenRoom().center();
        EXPECT_LE(off.manhattanLength(), 40) << "the frame at " << at(m->pos());
    };
    const Run runs[] = {
        {"nothing kept", {}, [&](QMainWindow* m) {
             centred(m);
             first = m->pos();
         }},
        {"kept where it was placed", {}, [&](QMainWindow* m) {
             EXPECT_LE((m->pos() - first).manhattanLength(), 4) << at(m->pos()) << " first at " << at(first);
         }, QPoint(-150, -100), QSize(500, 350)},
        {"moved and sized", {}, [&](QMainWindow* m) {
             EXPECT_LE((m->pos() - moved).manhattanLength(), 4) << at(m->pos()) << " moved to " << at(moved);
             EXPECT_LE(std::abs(m->width() - sized.width()) + std::abs(m->height() - sized.height()), 4)
                 << m->width() << "x" << m->height() << " sized " << sized.width() << "x" << sized.height();
         }},
        {"kept at 0,0 by an earlier version",
         [](IniFile& f) {
             f.setInt("Main", "X", 0);
             f.setInt("Main", "Y", 0);
         },
         centred},
        {"kept beyond the screen",
         [](IniFile& f) {
             f.setInt("Main", "X", 3000);
             f.setInt("Main", "Y", -500);
         },
         [](QMainWindow* m) { expectReachable(m, "the frame"); }},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        if (r.before) {
            IniFile f(path);
            r.before(f);
            f.save();
        }
        IniFile ini(path);
        QtBackend be;
        auto main = [&]() -> QMainWindow* {
            Window* w = currentRuntime() ? find("Main") : nullptr;
            return w ? qobject_cast<QMainWindow*>(be.windowWidget(*w)) : nullptr;
        };
        Rect before;
        std::vector<test::Step> steps = {
            {"the frame", [&] { return main() && main()->isVisible() && main()->windowHandle()->isExposed(); },
             [&] {
                 r.check(main());
                 before = find("Main")->geometry();
                 if (!r.move.isNull()) {
                     main()->move(main()->pos() + r.move);
                     main()->resize(r.size);
                 }
             }},
            {"moved by the user",
             [&] {
                 const Rect now = find("Main")->geometry();
                 return r.move.isNull() || (now.x != before.x && now.w != before.w);
             },
             [&] {
                 if (!r.move.isNull()) moved = main()->pos(), sized = main()->size();
                 for (QAction* a : main()->menuBar()->actions())
                     if (a->menu())
                         for (QAction* i : a->menu()->actions())
                             if (i->text() == "E&xit") i->trigger();
             }},
        };
        test::drive(be, std::move(steps), [&] {
            Kept m("Main", frame, ini);
            m.cancelControl = "?EXIT";
            m.Run();
        });
    }
}
