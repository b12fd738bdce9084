// The keyboard and mouse of the X server (qm/test/xinput.h) working a form
// of the Qt backend as a user's hands do: a click into an entry, text with
// shifted letters typed at a key every 5 ms, Tab and Shift+Tab, a click
// after the end of a text, and Alt+letter on a button's mnemonic. Every
// key reaches the entry with the focus, in order.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QWindow>

#include <chrono>
#include <functional>

#include "defaultsform.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tempdir.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtimpl.h"

using namespace qm;
using namespace qm::ui;
using namespace qm::ui::typing;
using namespace std::chrono_literals;
using qm::test::At;
using qm::test::drive;
using qm::test::Key;
using qm::test::onScreen;
using qm::test::openWindow;
using qm::test::Step;
using qm::test::XInput;

// The defaults form worked through the X server: its entries, and the
// steps that bring it on the screen, active with its first focus.
class QtXInput : public ::testing::Test {
protected:
    test::TempDataDir dir;
    QtBackend be;
    XInput x{&be};
    DefaultsForm f;
    Window* win = nullptr;

    QLineEdit* edit(const char* id) { return qobject_cast<QLineEdit*>(be.widget(*win, id)); }
    std::function<bool()> settledAt(const char* id) {
        return [this, id] { return x.settled() && win->focus() == id; };
    }
    // `then` acts once the form is active.
    std::vector<Step> formShown(std::function<void()> then) {
        return {{"the form on the screen",
                 [this] {
                     win = openWindow("Defaults");
                     return win && onScreen(edit("?NOTE"));
                 },
                 [this] { edit("?NOTE")->window()->activateWindow(); }},
                {"the form active, with its first focus",
                 [this] { return edit("?CODE")->window()->isActiveWindow() && win->focus() == "?CODE"; },
                 std::move(then)}};
    }
};

TEST_F(QtXInput, KeysAndClicksMadeByTheXServerReachTheEntryWithTheFocus) {
    std::vector<Step> steps = formShown([&] {
        // The click brings the amount its default, selected whole: the
        // keys replace it; Tab leaves it.
        x.click(edit("?AMOUNT"), At::Middle);
    });
    steps.insert(steps.end(), {
        {"the amount clicked into", settledAt("?AMOUNT"),
         [&] {
             x.type("800", 5ms);
             x.key(Key::Tab);
         }},
        {"the method reached", settledAt("?METHOD:1"),
         [&] {
             EXPECT_EQ(f.amount.toString(2), "800.00") << "shown: " << edit("?AMOUNT")->text().toStdString() << " keys " << x.keysTaken() << "/" << x.keysMade();
             x.key(Key::BackTab);
         }},
        {"back in the amount", settledAt("?AMOUNT"),
         [&] {
             EXPECT_EQ(edit("?AMOUNT")->selectedText().toStdString(), edit("?AMOUNT")->text().toStdString());
             // A click just past the end of the note's text: the caret goes
             // there and the keys follow the text.
             x.clickText(edit("?NOTE"), At::Right);
         }},
        {"the note clicked into", settledAt("?NOTE"),
         [&] {
             x.click(edit("?NOTE"), At::Right);
             x.type(" World/2,B-x", 5ms);
         }},
        {"the note typed into", [&] { return x.settled(); },
         [&] {
             EXPECT_EQ(edit("?NOTE")->text().toStdString(), "Hello World/2,B-x");
             x.alt('o');
         }},
    });
    drive(be, std::move(steps), [&] { f.run(); }, x.onItsWay());
    EXPECT_EQ(f.note, "Hello World/2,B-x");
    EXPECT_EQ(f.amount.toString(2), "800.00");
    EXPECT_TRUE(f.pressed.empty()) << "Alt+O pressed OK, nothing else";
    EXPECT_GT(x.keysMade(), 0);
    EXPECT_EQ(x.keysTaken(), x.keysMade());
}

// A text wider than its entry, typed in and left by Tab, or by a click on
// another entry: the entry without the focus shows the text from its first
// character, as the screen shows it.
TEST_F(QtXInput, AnEntryLeftShowsItsTextFromItsStart) {
    const std::string typed = "WWWWWWWWWWWWWWW";  // the note's 20 characters with its "Hello"
    // Whether the screen shows the note from its start: as the note draws
    // itself with its caret at the start.
    auto fromStart = [&] {
        QLineEdit* e = edit("?NOTE");
        const int at = e->cursorPosition();
        e->setCursorPosition(0);
        const QImage start = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
        e->setCursorPosition(at);
        return test::shownPixels(e) == start;
    };
    auto left = [&](const char* how) {
        return Step{std::string("the note left by ") + how,
                    [&] { return x.settled() && win->focus() != "?NOTE" && test::screenShows(edit("?NOTE")); },
                    [&, how] {
                        QLineEdit* e = edit("?NOTE");
                        EXPECT_GT(e->fontMetrics().horizontalAdvance(e->text()), e->width()) << "wider than its box";
                        EXPECT_TRUE(fromStart()) << how;
                        x.click(e, At::Right);
                    }};
    };
    std::vector<Step> steps = formShown([&] { x.click(edit("?NOTE"), At::Right); });
    steps.insert(steps.end(), {
        {"the note clicked into", settledAt("?NOTE"),
         [&] {
             x.key(Key::End);
             x.type(typed, 5ms);
             x.key(Key::Tab);
         }},
        left("Tab"),
        {"the note clicked into again", settledAt("?NOTE"),
         [&] {
             x.key(Key::End);
             x.click(edit("?AMOUNT"), At::Middle);
         }},
        left("a click"),
        {"back in the note", settledAt("?NOTE"), [&] { x.alt('o'); }},
    });
    drive(be, std::move(steps), [&] { f.run(); }, x.onItsWay());
    EXPECT_EQ(f.note, "Hello" + typed);
}

// A click on the radio button already chosen leaves the group as it was:
// once the focus has gone on, the screen shows both radios as before the
// click, the chosen one chosen, and the method stored is the one chosen.
TEST_F(QtXInput, AClickOnTheChosenRadioLeavesItChosenOnTheScreen) {
    QImage before[2], last[2];
    auto radio = [&](int n) { return be.widget(*win, n == 0 ? "?METHOD:1" : "?METHOD:2"); };
    std::vector<Step> steps = formShown([&] {
        for (int n : {0, 1}) before[n] = test::shownPixels(radio(n));
        x.click(radio(0), At::Middle);
    });
    steps.insert(steps.end(), {
        {"the chosen radio clicked", settledAt("?METHOD:1"), [&] { x.click(edit("?CODE"), At::Middle); }},
        {"back in the code, the radios drawn",
         [&] {
             // Drawn: what the screen shows of the radios stands as it did a tick before.
             bool still = true;
             for (int n : {0, 1}) {
                 const QImage now = test::shownPixels(radio(n));
                 still = still && !now.isNull() && now == last[n];
                 last[n] = now;
             }
             return x.settled() && win->focus() == "?CODE" && still;
         },
         [&] {
             for (int n : {0, 1}) EXPECT_TRUE(test::shownPixels(radio(n)) == before[n]) << "radio " << n + 1 << " drawn anew";
             x.alt('o');
         }},
    });
    drive(be, std::move(steps), [&] { f.run(); }, x.onItsWay());
    EXPECT_EQ(f.method, "S");
}

// A menu opened by a click on the menu bar takes Return at once: the item
// it shows highlighted, the first, is chosen by the first Return.
TEST_F(QtXInput, ReturnInAMenuOpenedByAClickChoosesTheHighlightedItem) {
    std::vector<std::string> chosen;
    auto procedure = [&] {
        Window frame(WindowDef{.title = "Frame", .modal = false,
                               .controls = {menu("?FILE", "&File"),
                                            item("?PRINTSETUP", "P&rint Setup...", "?FILE"),
                                            item("?EXIT", "E&xit", "?FILE")}});
        frame.open();
        for (Event e = frame.waitEvent(); !e.is(EventKind::Accepted, "?EXIT") && e.kind != EventKind::CloseDown;
             e = frame.waitEvent())
            if (e.kind == EventKind::Accepted) chosen.push_back(e.control);
    };
    QMenu* file = nullptr;
    auto action = [&](const char* text) -> QAction* {
        for (QAction* a : be.frame()->menuBar()->actions()) {
            if (a->text() == text) return a;
            if (a->menu())
                for (QAction* i : a->menu()->actions())
                    if (i->text() == text) return i;
        }
        return nullptr;
    };
    std::vector<Step> steps = {
        {"the frame on the screen", [&] { return be.frame()->isVisible() && action("&File"); },
         [&] { be.frame()->activateWindow(); }},
        {"the frame active", [&] { return be.frame()->isActiveWindow(); },
         [&] {
             QMenuBar* bar = be.frame()->menuBar();
             file = action("&File")->menu();
             x.clickAt(bar, bar->actionGeometry(action("&File")).center());
         }},
        {"the menu open",
         [&] { return x.settled() && QApplication::activePopupWidget() == file && file->isVisible(); },
         [&] {
             EXPECT_EQ(file->activeAction(), action("P&rint Setup..."))
                 << "the first item is highlighted as the menu opens";
             x.key(Key::Return);
         }},
        {"Return taken", [&] { return x.settled(); },
         [&] {
             EXPECT_EQ(chosen, std::vector<std::string>{"?PRINTSETUP"}) << "the first Return chose the item";
             EXPECT_FALSE(file->isVisible()) << "the menu closed";
             if (file->isVisible()) file->close();
             action("E&xit")->trigger();
         }},
    };
    drive(be, std::move(steps), procedure, x.onItsWay());
    EXPECT_EQ(x.keysTaken(), x.keysMade());
}

namespace {
// Counts the clicks that came in the same server millisecond as the key
// press before them, as the window system hands both to the program.
struct SameMillisecond : QObject {
    unsigned long key = 0;
    int clicks = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->spontaneous() && qobject_cast<QWindow*>(o)) {
            if (e->type() == QEvent::KeyPress) key = static_cast<QKeyEvent*>(e)->timestamp();
            if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->timestamp() == key) ++clicks;
        }
        return false;
    }
};
}  // namespace

// Keys typed into an entry and a click on another one straight after, in
// the same millisecond of the X server: the keys came first and stay in the
// entry they were typed into, also where a window manager holds the click
// back (the server's order of input tells them apart).
TEST_F(QtXInput, KeysTypedJustBeforeAClickStayInTheirEntry) {
    SameMillisecond same;
    qApp->installEventFilter(&same);
    int round = 0;
    std::vector<Step> steps = formShown([&] { x.clickText(edit("?NOTE"), At::Right); });
    // Each round types two letters at once and clicks the other entry
    // without a pause; the clicks go to and fro.
    const char* const words[] = {"ab", "cd", "ef", "gh", "ij", "kl"};
    std::string note = "Hello";
    for (const char* w : words) {
        const bool intoNote = round++ % 2 == 0;
        const char* from = intoNote ? "?NOTE" : "?CODE";
        const char* to = intoNote ? "?CODE" : "?NOTE";
        steps.push_back({std::string("in ") + from, settledAt(from),
                         [this, w, to] {
                             x.type(w);
                             x.clickText(edit(to), At::Right);
                         }});
        if (intoNote) note += w;
    }
    steps.push_back({"the last click taken", [&] { return x.settled(); },
                     [&] {
                         EXPECT_EQ(edit("?NOTE")->text().toStdString(), note);
                         EXPECT_EQ(edit("?CODE")->text().toStdString(), "ABCcdghkl");
                         x.alt('o');
                     }});
    drive(be, std::move(steps), [&] { f.run(); }, x.onItsWay());
    EXPECT_EQ(f.note, note);
    EXPECT_EQ(f.code, "ABCcdghkl");
    EXPECT_EQ(x.keysTaken(), x.keysMade());
    qApp->removeEventFilter(&same);
    EXPECT_GT(same.clicks, 0) << "no click came in the millisecond of the keys before it";
}

// A click into another entry, and text and Tab typed at once: under a window
// manager that holds the click back, the keys come first, and the Tab has
// already handed the text to the entry it left. The text and the Tab are
// the clicked entry's: the entry they overtook the click in keeps the value
// it showed and held, on the screen and in the record, and no refusal is
// shown for it.
TEST_F(QtXInput, TextAndTabTypedOnBehindAClickAreTheClickedEntrys) {
    struct Round {
        const char* from;    // the entry with the focus, reached by a click
        const char* before;  // typed into it before the click
        const char* to;      // the entry clicked into, typed into and left by Tab
        const char* typed;
        const char* after;  // where the Tab leaves the focus
    };
    // The note takes any text; the amount would refuse the "!" meant for
    // the note. Text typed before the click is handed on as the click
    // leaves its entry.
    const Round rounds[] = {
        {"?NOTE", "", "?AMOUNT", "800", "?METHOD:1"},
        {"?AMOUNT", "", "?NOTE", "!", "?OK"},
        {"?NOTE", "?", "?AMOUNT", "7", "?METHOD:1"},
    };
    std::vector<Step> steps = formShown([] {});
    for (const Round& r : rounds) {
        steps.push_back({std::string("ready for ") + r.from, [this] { return x.settled(); },
                         [this, r] {
                             x.clickText(edit(r.from), At::Right);
                             x.type(r.before);
                         }});
        steps.push_back({std::string("in ") + r.from, settledAt(r.from), [this, r] {
                             x.grabServer();
                             x.click(edit(r.to), At::Middle);
                             x.type(r.typed);
                             x.key(Key::Tab);
                             x.ungrabServer();
                         }});
        steps.push_back({std::string("Tab out of ") + r.to + " taken", settledAt(r.after), [this, r] {
                             const Control& c = win->control(r.from);
                             EXPECT_EQ(edit(r.from)->text().trimmed().toStdString(),
                                       QString::fromStdString(c.screen).trimmed().toStdString())
                                 << r.from << " shows what the model holds";
                             EXPECT_FALSE(c.rejected) << r.from << " refused: " << c.rejectedWhy;
                         }});
    }
    steps.push_back({"the last Tab taken", [&] { return x.settled(); }, [&] { x.alt('o'); }});
    drive(be, std::move(steps), [&] { f.run(); }, x.onItsWay());
    EXPECT_EQ(f.amount.toString(2), "7.00");
    EXPECT_EQ(f.note, "Hello!?") << "the note holds only what was typed into it";
    EXPECT_EQ(x.keysTaken(), x.keysMade());
}

// A click into another entry, text typed at once, and the button's letter
// straight after: under a window manager that holds the click back, all the
// keys come before it. The letter acts after the click and the text, as
// typed: the form takes what was typed into the entry clicked.
TEST_F(QtXInput, AButtonsLetterTypedOnBehindAClickActsAfterIt) {
    std::vector<Step> steps = formShown([this] { x.clickText(edit("?NOTE"), At::Right); });
    steps.push_back({"in ?NOTE", settledAt("?NOTE"), [this] {
                         x.grabServer();
                         x.click(edit("?AMOUNT"), At::Middle);
                         x.type("800");
                         x.alt('o');
                         x.ungrabServer();
                     }});
    drive(be, std::move(steps), [&] { f.run(); }, x.onItsWay());
    EXPECT_EQ(f.amount.toString(2), "800.00");
    EXPECT_EQ(f.note, "Hello");
    EXPECT_EQ(x.keysTaken(), x.keysMade());
}

// The same with Tab: the Tab typed on behind a click leaves the clicked
// entry, not the one the keys overtook the click in, and brings on no entry
// the clerk never reached (the amount takes its default when it is reached).
TEST_F(QtXInput, ATabTypedOnBehindAClickBringsOnNoOtherEntry) {
    std::vector<Step> steps = formShown([this] {
        x.grabServer();
        x.clickText(edit("?NOTE"), At::Right);
        x.type("x");
        x.key(Key::Tab);
        x.ungrabServer();
    });
    steps.push_back({"the Tab out of the note taken", settledAt("?OK"), [this] {
                         EXPECT_EQ(edit("?AMOUNT")->text().trimmed().toStdString(), "0.00");
                         x.alt('o');
                     }});
    drive(be, std::move(steps), [&] { f.run(); }, x.onItsWay());
    EXPECT_EQ(f.code, "ABC");
    EXPECT_EQ(f.note, "Hellox");
    EXPECT_TRUE(f.amount.isZero()) << f.amount.toString(2);
    EXPECT_EQ(x.keysTaken(), x.keysMade());
}

// A control clicked between two entries, where the click falls on it, and
// what the form then holds for it.
struct ClickedBetween {
    const char* name;
    const char* id;
    int x;  // pixels in; 0: its middle
    const char* method;
    std::vector<std::string> pressed;
};

class QtXInputClickBetween : public QtXInput, public ::testing::WithParamInterface<ClickedBetween> {};

// Text typed into an entry, a click on a radio or a button, a click into
// another entry and text typed there, all at once: under a window manager
// that holds the clicks back, every key comes before them. The control
// clicked takes its click (the radio is chosen, the button pressed) and
// each entry holds only what was typed into it.
TEST_P(QtXInputClickBetween, KeysTypedAroundAClickKeepTheirEntriesAndTheClick) {
    const ClickedBetween& c = GetParam();
    QWidget* clicked = nullptr;
    std::vector<Step> steps = formShown([this] { x.clickText(edit("?NOTE"), At::Right); });
    steps.push_back({"in ?NOTE", settledAt("?NOTE"), [&] {
                         clicked = be.widget(*win, c.id);
                         x.grabServer();
                         x.type("ab");
                         x.clickAt(clicked, QPoint(c.x ? c.x : clicked->width() / 2, clicked->height() / 2));
                         x.click(edit("?AMOUNT"), At::Middle);
                         x.type("800");
                         x.ungrabServer();
                     }});
    steps.push_back({"the keys and clicks taken", [&] { return x.settled(); }, [&] { x.alt('o'); }});
    drive(be, std::move(steps), [&] { f.run(); }, x.onItsWay());
    EXPECT_EQ(f.note, "Helloab");
    EXPECT_EQ(f.method, c.method);
    EXPECT_EQ(f.pressed, c.pressed);
    EXPECT_EQ(f.amount.toString(2), "800.00");
    EXPECT_EQ(x.keysTaken(), x.keysMade());
}
INSTANTIATE_TEST_SUITE_P(Controls, QtXInputClickBetween,
                         ::testing::Values(ClickedBetween{"RadioOnItsMark", "?METHOD:2", 8, "R", {}},
                                           ClickedBetween{"RadioOnItsCaption", "?METHOD:2", 0, "R", {}},
                                           ClickedBetween{"Button", "?CODE:LOOKUP", 0, "S", {"?CODE:LOOKUP"}}),
                         [](const auto& p) { return std::string(p.param.name); });
