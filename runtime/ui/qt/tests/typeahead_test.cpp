// Keys and clicks made by the X server (qm/test/xinput.h), as a clerk's
// hands make them, at the pace a quick clerk types: what an entry shows when
// it is left is what is stored, or the clerk is told; keys typed on behind a
// refused value or a question are neither lost nor given to the box; keys
// typed after a click on a tab reach the entry that shows the focus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTabWidget>

#include <QPointer>
#include <QWindow>

#include <chrono>
#include <functional>
#include <tuple>

#include "qm/datetime.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tempdir.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"
#include "qtimpl.h"
#include "questionform.h"

using namespace qm;
using namespace qm::ui;
using namespace std::chrono_literals;
using qm::test::At;
using qm::test::drive;
using qm::test::Key;
using qm::test::onScreen;
using qm::test::openWindow;
using qm::test::Step;
using qm::test::visibleBox;
using qm::test::XInput;

namespace {

QLineEdit* edit(QtBackend& be, Window* w, const char* id) {
    return w ? qobject_cast<QLineEdit*>(be.widget(*w, id)) : nullptr;
}

// A form of values, in the manner of an asset's: the tax category fills the
// allowance method in, as the program does when a category is chosen.
struct ValuesForm : WindowManager {
    std::string category, method;
    Decimal tax = Decimal::parse("386.00"), book = Decimal::parse("0.00");
    ValuesForm()
        : WindowManager("Values",
                        WindowDef{.title = "Values",
                                  .at = {0, 0, 200, 90},
                                  .controls = {prompt("?PROMPT:CATEGORY", "Tax &Category ", {4, 4, 80, 10}),
                                               entry("?CATEGORY", "@s4", {90, 4, 40, 10}, Var(category)),
                                               prompt("?PROMPT:TAX", "&Tax Value ", {4, 18, 80, 10}),
                                               entry("?TAX", "@n-15.2", {90, 18, 60, 10}, Var(tax)),
                                               prompt("?PROMPT:BOOK", "&Book Value ", {4, 32, 80, 10}),
                                               entry("?BOOK", "@n-15.2", {90, 32, 60, 10}, Var(book)),
                                               prompt("?PROMPT:METHOD", "Cap. Allowance &Method ", {4, 46, 80, 10}),
                                               entry("?METHOD", "@s2", {90, 46, 30, 10}, Var(method)),
                                               button("?CANCEL", "E&xit", {140, 70, 50, 14})}}) {
        cancelControl = "?CANCEL";
    }
    Level TakeAccepted() override {
        if (event_.on("?CATEGORY")) {
            method = "S1";
            window().display();
        }
        return WindowManager::TakeAccepted();
    }
};

// A rate of at most 999.99 and a date, on a window of the frame, worked
// through the X server.
struct Rates {
    test::TempDataDir dir;
    QtBackend be;
    XInput x{&be};
    Decimal rate;
    int32_t start = 0;
    Window* win = nullptr;

    QLineEdit* e(const char* id) { return edit(be, win, id); }
    // The window on the screen and active, its first entry with the focus;
    // `then` acts once it is.
    std::vector<Step> shown(std::function<void()> then) {
        return {{"the window",
                 [this] {
                     win = openWindow("Rates");
                     return win && onScreen(e("?RATE"));
                 },
                 [this] { be.frame()->activateWindow(); }},
                {"the window active",
                 [this] { return e("?RATE")->window()->isActiveWindow() && win->focus() == "?ASSET"; },
                 std::move(then)}};
    }
    void run(std::vector<Step> steps) {
        drive(be, std::move(steps), [this] { procedure(); }, x.onItsWay());
        EXPECT_EQ(x.keysTaken(), x.keysMade());
    }
    // The date takes a default as it is reached blank, as the asset form's
    // commencement date does.
    struct Form : WindowManager {
        int32_t& start;
        Form(WindowDef def, int32_t& s) : WindowManager("Rates", std::move(def)), start(s) {}
        Level TakeSelected() override {
            if (event_.on("?START") && start == 0) {
                start = dayNumber(2026, 3, 15);
                window().display("?START");
            }
            return WindowManager::TakeSelected();
        }
    };
    void procedure() {
        Form w(WindowDef{.title = "Rates",
                         .at = {0, 0, 220, 70},
                         .mdi = true,
                         .controls = {entry("?ASSET", "@s12", {90, 0, 40, 9}),
                                      prompt("?PROMPT:RATE", "&Depreciation Rate ", {4, 10, 80, 10}),
                                      entry("?RATE", "@N6.2", {90, 10, 40, 12}, Var(rate)),
                                      prompt("?PROMPT:START", "&Commencement Date :", {4, 26, 80, 10}),
                                      entry("?START", "@d06", {90, 26, 60, 12}, Var::date(start)),
                                      button("?CANCEL", "E&xit", {160, 46, 50, 14})}},
               start);
        w.cancelControl = "?CANCEL";
        w.Run();
    }
};

}  // namespace

// A click at the right end of a number the Tab selected places the caret
// there: "386.00" and "250" typed is "386.00250", which holds more decimals
// than the entry keeps; leaving it is refused with the field's name and
// what fits, and nothing is stored. The method the category filled in is
// selected whole by the click that brings the focus: "S1" typed replaces
// it, where the caret in its middle made "SS" before.
TEST(QtTypeAhead, WhatAnEntryShowsWhenLeftIsWhatIsStoredOrTheClerkIsTold) {
    test::TempDataDir dir;
    QtBackend be;
    XInput x(&be);
    ValuesForm f;
    Window* win = nullptr;
    auto e = [&](const char* id) { return edit(be, win, id); };
    struct Case {
        const char* id;
        const char* before;  // the entry above it, left by Tab
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"?TAX", "?CATEGORY", "250",
         "Tax Value: The number \"386.00250\" has too many decimals: at most 2 decimals fit"},
        {"?BOOK", "?TAX", "842", "Book Value: The number \"0.00842\" has too many decimals: at most 2 decimals fit"},
    };
    std::vector<Step> steps = {
        {"the form on the screen",
         [&] {
             win = openWindow("Values");
             return win && onScreen(e("?TAX")) && e("?TAX")->window()->isActiveWindow();
         },
         [&] {
             x.click(e("?CATEGORY"), At::Middle);
             x.type("TC1", 25ms);
             x.key(Key::Tab);
         }},
        {"the tax value reached, the method filled in",
         [&] { return x.settled() && win->focus() == "?TAX"; },
         [&] { EXPECT_EQ(e("?METHOD")->text().toStdString(), "S1"); }},
    };
    for (const Case& c : cases) {
        steps.push_back({std::string(c.id) + " reached by Tab and selected whole",
                         [&, c] { return x.settled() && win->focus() == c.id; },
                         [&, c] {
                             EXPECT_EQ(e(c.id)->selectedText(), e(c.id)->text()) << c.id;
                             x.click(e(c.id), At::Right);
                         }});
        steps.push_back({std::string(c.id) + " clicked", [&] { return x.settled(); },
                         [&, c] {
                             x.type(c.typed, 25ms);
                             x.key(Key::Tab);
                         }});
        steps.push_back({std::string(c.id) + " refused", [&] { return x.delivered() && visibleBox(); },
                         [&, c] {
                             EXPECT_EQ(visibleBox()->text().toStdString(), c.message);
                             x.click(visibleBox()->button(QMessageBox::Ok), At::Middle);
                         }});
        steps.push_back({std::string(c.id) + " with the focus back, selected",
                         [&, c] { return x.settled() && !visibleBox() && win->focus() == c.id; },
                         [&, c] {
                             EXPECT_EQ(e(c.id)->selectedText(), e(c.id)->text()) << c.id;
                             x.type("17", 25ms);
                             x.key(Key::Tab);
                         }});
    }
    steps.insert(steps.end(), {
        {"the values typed over", [&] { return x.settled() && win->focus() == "?METHOD"; },
         [&] {
             EXPECT_EQ(f.tax.toString(2), "17.00");
             EXPECT_EQ(f.book.toString(2), "17.00");
             x.click(e("?CATEGORY"), At::Middle);
         }},
        {"back in the category", [&] { return x.settled() && win->focus() == "?CATEGORY"; },
         [&] {
             // A click into the middle of the method the program filled in.
             x.click(e("?METHOD"), At::Middle);
             x.type("S1", 25ms);
             x.key(Key::Tab);
         }},
        {"the method typed over", [&] { return x.settled() && win->focus() != "?METHOD"; },
         [&] {
             EXPECT_EQ(e("?METHOD")->text().toStdString(), "S1");
             x.click(be.widget(*win, "?CANCEL"), At::Middle);
         }},
    });
    drive(be, std::move(steps), [&] { f.Run(); }, x.onItsWay());
    EXPECT_EQ(f.method, "S1");
    EXPECT_EQ(x.keysTaken(), x.keysMade());
}

// A rate too large, left by Tab, with a date typed on at once, before the
// box shows: the keys wait in the X server's queue behind the Tab while the
// refusal is made, and reach the program when the box already shows (typed
// before it had the focus, not at it). They are neither the
// box's nor lost: once the box is answered (by a click once it shows, or by
// a Return typed at once with the keys) they reach the entry that has the
// focus then, the refused rate, replacing its text. The date the Tab moved
// towards was never reached: it takes no default.
TEST(QtTypeAhead, KeysTypedOnBehindARefusedValueReachTheEntryAfterTheMessage) {
    for (const bool byReturn : {false, true}) {
        SCOPED_TRACE(byReturn ? "a Return typed at once" : "a click on OK");
        Rates r;
        XInput& x = r.x;
        auto e = [&r](const char* id) { return r.e(id); };
        std::vector<Step> steps = r.shown([&] {
            x.click(e("?RATE"), At::Middle);
            x.type("12345", 25ms);
            // Made before the program sees the Tab: typed before the box shows.
            x.grabServer();
            x.key(Key::Tab);
            if (byReturn) x.key(Key::Return);
            x.type("02/01/2026");
            x.ungrabServer();
        });
        if (!byReturn)
            steps.push_back({"the message, every key made", [&] { return x.delivered() && visibleBox(); },
                             [&] {
                                 EXPECT_EQ(visibleBox()->text().toStdString(),
                                           "Depreciation Rate: The number \"12345\" is too large: the largest that "
                                           "fits is 999.99");
                                 EXPECT_EQ(e("?START")->text().toStdString(), "");
                                 x.click(visibleBox()->button(QMessageBox::Ok), At::Middle);
                             }});
        steps.push_back({"the rate with the focus, the date typed into it",
                         [&] { return x.settled() && !visibleBox() && r.win->focus() == "?RATE"; },
                         [&] {
                             EXPECT_EQ(e("?RATE")->text().toStdString(), "02/01/2026");
                             EXPECT_EQ(e("?START")->text().toStdString(), "");
                             EXPECT_EQ(r.start, 0);
                             x.click(r.be.widget(*r.win, "?CANCEL"), At::Middle);
                         }});
        r.run(std::move(steps));
    }
}

// The refusal box answered by a click goes while it may still hold the
// window system's focus (a window manager gives the focus back to a modal
// box when the window behind is activated). A key the server takes right
// after the box is taken off the screen, before the window manager has
// chosen another window, reaches the program all the same: the server
// holds every other program back (the program's own connection grabs it)
// from just before the box is taken off until that key is made, so no
// window manager can set the focus in between.
TEST(QtTypeAhead, AKeyTypedAsTheAnsweredBoxGoesReachesTheEntryAfterIt) {
    Rates r;
    XInput& x = r.x;
    auto e = [&r](const char* id) { return r.e(id); };
    bool gapKeyMade = false;
    QPointer<QMessageBox> answered;
    // As the window manager did in a run under load: the window behind the
    // answered box is activated, and at once the focus is given back to the
    // box, still on the screen and modal, before the program hears of the
    // activation. Then, on the box's window: the key is made once it has
    // gone.
    struct KeyAsItGoes : QObject {
        XInput& x;
        QtBackend& be;
        QPointer<QMessageBox>& box;
        bool& made;
        KeyAsItGoes(XInput& xi, QtBackend& b, QPointer<QMessageBox>& mb, bool& m) : x(xi), be(b), box(mb), made(m) {}
        bool eventFilter(QObject* o, QEvent* ev) override {
            if (ev->type() == QEvent::WindowActivate && o == be.frame() && box && box->isVisible() && !made)
                x.focusNow(box);
            if (ev->type() == QEvent::Hide && box && o == box->windowHandle() && !made) {
                made = true;
                x.programTypesAndUngrabs('7');
            }
            return QObject::eventFilter(o, ev);
        }
    } hook(x, r.be, answered, gapKeyMade);
    std::vector<Step> steps = r.shown([&] {
        x.click(e("?RATE"), At::Middle);
        x.type("12345");
        x.key(Key::Tab);
    });
    steps.insert(steps.end(), {
        // With a window manager the box has the focus (without one, the
        // window behind keeps it).
        {"the message shown",
         [&] {
             return x.delivered() && visibleBox() &&
                    (visibleBox()->isActiveWindow() || !qtb::windowManagerRuns());
         },
         [&] {
             answered = visibleBox();
             QWindow* w = answered->windowHandle();
             // Emitted before the window is taken off the screen.
             QObject::connect(w, &QWindow::visibleChanged, &hook, [&x](bool visible) {
                 if (!visible) x.programGrabsServer();
             });
             qApp->installEventFilter(&hook);
             x.click(visibleBox()->button(QMessageBox::Ok), At::Middle);
         }},
        {"the message gone, the key made as it went",
         [&] { return gapKeyMade && x.settled() && !visibleBox() && r.win->focus() == "?RATE"; },
         [&] { x.type("8"); }},
        {"the key after it taken", [&] { return x.delivered() && x.settled() && e("?RATE")->text().contains('8'); },
         [&] {
             EXPECT_EQ(e("?RATE")->text().toStdString(), "78") << "the key made as the box went is lost";
             x.click(r.be.widget(*r.win, "?CANCEL"), At::Middle);
         }},
    });
    r.run(std::move(steps));
}

// Esc on a form with typing asks whether to save; Alt+N answers No at once,
// Alt+A on the list behind adds again and the asset number is typed into
// the new form, a key every 20 ms: the box takes its letter before it has
// the focus, and the keys after it reach the list and the new form (none
// is typed into the gap between the box leaving the screen and the list
// getting the focus).
TEST(QtTypeAhead, QuickKeysAfterAQuestionReachTheWindowsAfterIt) {
    test::TempDataDir dir;
    QtBackend be;
    XInput x(&be);
    std::vector<std::string> added;
    Window* form = nullptr;
    struct List : WindowManager {
        std::vector<std::string>& added;
        explicit List(std::vector<std::string>& a)
            : WindowManager("List", WindowDef{.title = "Browse Disposal",
                                              .at = {0, 0, 200, 80},
                                              .mdi = true,
                                              .controls = {button("?INSERT", "&Add", {10, 10, 50, 14}),
                                                           button("?CLOSE", "&Close", {70, 10, 50, 14})}}),
              added(a) {
            cancelControl = "?CLOSE";
        }
        Level TakeAccepted() override {
            if (event_.on("?INSERT")) {
                typing::SaveQuestionForm f(true);
                if (f.Run() == Response::Completed) added.push_back(f.asset);
                return Level::Benign;
            }
            return WindowManager::TakeAccepted();
        }
    };
    auto asset = [&] { return edit(be, form, "?ASSET"); };
    auto newForm = [&] {
        form = openWindow("Update Disposal");
        return form && onScreen(asset()) && asset()->hasFocus();
    };
    std::vector<Step> steps = {
        {"the list",
         [&] {
             Window* l = openWindow("Browse Disposal");
             return l && onScreen(be.widget(*l, "?INSERT"));
         },
         [&] {
             be.frame()->activateWindow();
             x.click(be.widget(*openWindow("Browse Disposal"), "?INSERT"), At::Middle);
         }},
        {"a new form", newForm,
         [&] {
             x.type("ZZ", 20ms);
             x.key(Key::Escape);
             x.pause(20ms);
             x.alt('n');
             x.pause(20ms);
             x.alt('a');
             x.pause(20ms);
             x.type("COMP-0003", 20ms);
         }},
        {"the next new form with the asset number typed", [&] { return x.settled() && newForm(); },
         [&] {
             EXPECT_EQ(asset()->text().toStdString(), "COMP-0003");
             x.click(be.widget(*form, "?OK"), At::Middle);
         }},
        {"back at the list", [&] { return x.settled() && !openWindow("Update Disposal"); },
         [&] { x.click(be.widget(*openWindow("Browse Disposal"), "?CLOSE"), At::Middle); }},
    };
    drive(
        be, std::move(steps),
        [&] {
            List l(added);
            l.Run();
        },
        x.onItsWay());
    EXPECT_EQ(added, std::vector<std::string>{"COMP-0003"});
    EXPECT_EQ(x.keysTaken(), x.keysMade());
}

// A window still opening when the keys come: its procedure goes on after the
// window shows (as one whose tables are slow to open does) until every key
// has reached the program. A Tab typed as the window's first key, and a code
// after it, are taken in turn once it is ready: the entry it opens with takes
// its default first and the Tab leaves it with that, and the code replaces
// the default of the next entry as it is reached.
TEST(QtTypeAhead, KeysTypedWhileAWindowOpensAreTakenOnceItsFirstEntryHasItsDefault) {
    struct Opening : WindowManager {
        bool& ready;
        std::string user, code;
        explicit Opening(bool& r)
            : WindowManager("Opening",
                            WindowDef{.title = "Opening",
                                      .at = {0, 0, 200, 50},
                                      .mdi = true,
                                      .controls = {prompt("?PROMPT:USER", "&User ID ", {4, 4, 80, 10}),
                                                   entry("?USER", "@s15", {90, 4, 80, 10}, Var(user)),
                                                   prompt("?PROMPT:CODE", "&Code ", {4, 18, 80, 10}),
                                                   entry("?CODE", "@s4", {90, 18, 40, 10}, Var(code)),
                                                   button("?CANCEL", "E&xit", {140, 32, 50, 14})}}),
              ready(r) {
            cancelControl = "?CANCEL";
        }
        Level Init() override {
            WindowManager::Init();
            Open();
            while (!ready) sleepFor(5);
            return Level::Benign;
        }
        // A blank entry takes its default as it is reached.
        Level TakeSelected() override {
            for (auto [id, value, fallback] : {std::tuple{"?USER", &user, "Quoril"}, std::tuple{"?CODE", &code, "AB"}})
                if (event_.on(id) && value->find_first_not_of(' ') == std::string::npos) {
                    *value = fallback;
                    window().display(id);
                }
            return WindowManager::TakeSelected();
        }
    };
    test::TempDataDir dir;
    QtBackend be;
    XInput x{&be};
    bool ready = false;
    Window* win = nullptr;
    auto e = [&](const char* id) { return edit(be, win, id); };
    std::vector<Step> steps = {
        {"the window", [&] { return (win = openWindow("Opening")) && onScreen(e("?USER")); },
         [&] { be.frame()->activateWindow(); }},
        {"the window active", [&] { return e("?USER")->window()->isActiveWindow(); },
         [&] {
             x.key(Key::Tab);
             x.type("7", 25ms);
         }},
        {"every key with the program", [&] { return x.delivered(); }, [&] { ready = true; }},
        {"the code with the focus",
         [&] { return x.settled() && win->focus() == "?CODE"; },
         [&] {
             EXPECT_EQ(e("?USER")->text().toStdString(), "Quoril");
             EXPECT_EQ(e("?CODE")->text().toStdString(), "7");
             x.click(be.widget(*win, "?CANCEL"), At::Middle);
         }},
    };
    drive(be, std::move(steps), [&] { Opening(ready).Run(); }, x.onItsWay());
    EXPECT_EQ(x.keysTaken(), x.keysMade());
}
