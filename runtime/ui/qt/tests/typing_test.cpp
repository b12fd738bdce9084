// Where typing lands under the Qt backend, through the real widgets: each
// entry of a form with defaults on reach, reached by Tab, by a click and as
// the window's first focus (a window of its own and a child of the frame),
// takes what is typed there; Tab passes over the read-only entry, the
// look-up button and all but one radio of a group.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "defaultsform.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tempdir.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

using namespace qm;
using namespace qm::ui;
using namespace qm::ui::typing;
using qm::test::drive;
using qm::test::onScreen;
using qm::test::openWindow;
using qm::test::Step;

namespace {

// The control the toolkit's focus is in, by the model's identifier ("" = none of the window's).
std::string focusedId(QtBackend& be, Window& w) {
    QWidget* f = QApplication::focusWidget();
    for (const Control& c : w.controls())
        if (!c.id.empty() && f && be.widget(w, c.id) == f) return c.id;
    return {};
}

}  // namespace

TEST(QtTyping, ATypedValueLandsInTheEntryHoweverItWasReached) {
    test::TempDataDir dir;
    QtBackend be;
    struct Way {
        Reach reach;
        bool mdi;
    };
    for (const TypingCase& c : typingCases()) {
        for (Way way : {Way{Reach::Tab, false}, Way{Reach::Click, false}, Way{Reach::FirstFocus, false},
                        Way{Reach::FirstFocus, true}}) {
            SCOPED_TRACE(std::string(c.entry) + " reached by " + reachName(way.reach) + (way.mdi ? " in the frame" : ""));
            DefaultsForm f;
            f.mdi = way.mdi;
            Window* win = nullptr;
            int tabs = 0;
            auto edit = [&] { return qobject_cast<QLineEdit*>(be.widget(*win, c.entry)); };
            auto first = [&] { return way.reach == Reach::FirstFocus ? std::string(c.entry) : "?CODE"; };
            std::vector<Step> steps = {
                {"the form on the screen",
                 [&] {
                     win = openWindow("Defaults");
                     return win && onScreen(edit());
                 },
                 [&] { edit()->window()->activateWindow(); }},
                {"the form with its first focus",
                 [&] { return focusedId(be, *win) == first() && win->focus() == first(); },
                 [&] {
                     if (way.reach == Reach::Click) {
                         // Past the end of the text: the caret goes after it.
                         QTest::mouseClick(edit(), Qt::LeftButton, {}, QPoint(edit()->width() - 3, edit()->height() / 2));
                     }
                 }},
            };
            if (way.reach == Reach::Tab)
                for (int i = 0; i < c.tabs(); ++i)
                    steps.push_back({"Tab " + std::to_string(i + 1),
                                     [&, i] { return win->focus() == DefaultsForm::tabStops()[std::size_t(i)]; },
                                     [&] {
                                         ++tabs;
                                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                                     }});
            steps.push_back({"the entry with the focus, its default in",
                             [&] {
                                 return win->focus() == c.entry && edit()->hasFocus() && !edit()->text().isEmpty();
                             },
                             [&] {
                                 QTest::keyClicks(edit(), c.typed);
                                 QTest::keyClick(edit(), Qt::Key_Tab);
                             }});
            steps.push_back({"the entry left", [&] { return win->focus() != c.entry; },
                             [&] { QTest::mouseClick(be.widget(*win, "?OK"), Qt::LeftButton); }});
            drive(be, std::move(steps), [&] { f.run(first() == "?CODE" ? "" : first()); });
            EXPECT_EQ(c.stored(f), c.expected(way.reach));
            EXPECT_EQ(f.from, "L1");
        }
    }
}

// Tab and Shift+Tab through the toolkit's own focus chain stop where the
// model's Tab does; the arrow keys choose within the group, which stays
// one stop; F2 in the code presses its look-up button.
TEST(QtTyping, TabStopsOnlyWhereTypingLands) {
    test::TempDataDir dir;
    QtBackend be;
    DefaultsForm f;
    Window* win = nullptr;
    std::vector<std::string> foci;
    const std::vector<std::pair<Qt::Key, std::string>> moves = {
        {Qt::Key_Tab, "?AMOUNT"},     {Qt::Key_Tab, "?METHOD:1"},     {Qt::Key_Tab, "?NOTE"},
        {Qt::Key_Tab, "?OK"},         {Qt::Key_Backtab, "?NOTE"},     {Qt::Key_Backtab, "?METHOD:1"},
        {Qt::Key_Down, "?METHOD:2"},  {Qt::Key_Tab, "?NOTE"},         {Qt::Key_Backtab, "?METHOD:2"},
        {Qt::Key_Backtab, "?AMOUNT"}, {Qt::Key_Backtab, "?CODE"},
    };
    std::vector<Step> steps = {
        {"the form",
         [&] {
             win = openWindow("Defaults");
             return win && onScreen(be.widget(*win, "?CODE"));
         },
         [&] { be.widget(*win, "?CODE")->window()->activateWindow(); }},
    };
    std::string at = "?CODE";
    for (const auto& [k, to] : moves) {
        steps.push_back({"from " + at,
                         [&, from = at] { return focusedId(be, *win) == from && win->focus() == from; },
                         [&, k = k] { QTest::keyClick(QApplication::focusWidget(), k); }});
        at = to;
    }
    steps.push_back({"back at the code", [&] { return focusedId(be, *win) == "?CODE" && win->focus() == "?CODE"; },
                     [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); }});
    steps.push_back({"the look-up pressed", [&] { return !f.pressed.empty(); },
                     [&] { QTest::mouseClick(be.widget(*win, "?OK"), Qt::LeftButton); }});
    drive(be, std::move(steps), [&] { f.run(); });
    EXPECT_EQ(f.method, "R");
    EXPECT_EQ(f.pressed, std::vector<std::string>{"?CODE:LOOKUP"});
    EXPECT_EQ(f.code, "PICKED");
}

// Keys typed while the threads have input to take are held for the entry
// with the focus; a click lets them go first, before it moves the focus (to
// the button it presses). While the window system hands the activation on,
// no window is active and the toolkit has no focus: the held keys still go
// to the entry the form has the focus in, not nowhere.
TEST(QtTyping, HeldKeysReachTheEntryBeforeAClickMovesTheFocus) {
    test::TempDataDir dir;
    QtBackend be;
    for (bool active : {true, false}) {
        for (bool mdi : {false, true}) {
            SCOPED_TRACE(std::string(mdi ? "a child of the frame" : "a window of its own") +
                         (active ? "" : ", no window active"));
            DefaultsForm f;
            f.mdi = mdi;
            Window* win = nullptr;
            auto amount = [&] { return qobject_cast<QLineEdit*>(be.widget(*win, "?AMOUNT")); };
            std::vector<Step> steps = {
                {"the form on the screen",
                 [&] {
                     win = openWindow("Defaults");
                     return win && onScreen(amount());
                 },
                 [&] { amount()->window()->activateWindow(); }},
                {"the form with its first focus",
                 [&] { return focusedId(be, *win) == "?CODE" && win->focus() == "?CODE"; },
                 [&] {
                     // Tab gives the runtime input (the amount is reached): the
                     // keys after it are held until the threads have taken it.
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                     ASSERT_EQ(win->focus(), "?AMOUNT");
                     if (!active) {
                         QApplication::setActiveWindow(nullptr);
                         ASSERT_EQ(QApplication::activeWindow(), nullptr);
                     }
                     QTest::keyClicks(amount(), "800");
                     QTest::mouseClick(be.widget(*win, "?OK"), Qt::LeftButton);
                 }},
            };
            drive(be, std::move(steps), [&] { f.run(); });
            EXPECT_EQ(f.amount.toString(2), "800.00");
        }
    }
}

// A procedure that has not ended after the last step, and only waits for
// the user, ends the run at once: the driver names what the threads wait
// for. The same holds for a message box nobody answers.
TEST(QtTyping, TheDriverEndsARunThatOnlyWaitsForTheUserAfterTheLastStep) {
    test::TempDataDir dir;
    QtBackend be;
    struct Case {
        const char* what;
        bool asks;
        const char* waits;
    };
    for (const Case& c : {Case{"the form left open", false, "thread 1 waits for an event in window 'Defaults'"},
                          Case{"a question left open", true, "thread 1 waits for an answer to message box 'Sure?'"}}) {
        SCOPED_TRACE(c.what);
        DefaultsForm f;
        Window* win = nullptr;
        std::vector<Step> steps = {
            {"the form on the screen",
             [&] {
                 win = openWindow("Defaults");
                 return win && onScreen(be.widget(*win, "?CODE"));
             },
             [&] {
                 if (c.asks) QTest::mouseClick(be.widget(*win, "?CODE:LOOKUP"), Qt::LeftButton);
             }},
        };
        test::Driver driver(be, std::move(steps));
        ui::run(be, [&] {
            Window w(f.def());
            w.open();
            for (;;) {
                const Event e = w.waitEvent();
                if (e.kind == EventKind::CloseDown) return;
                if (e.is(EventKind::Accepted, "?CODE:LOOKUP")) Message("Really?", "Sure?", Icon::Question, Button::Yes);
            }
        });
        EXPECT_EQ(driver.done(), 1u);
        EXPECT_EQ(driver.stuck(), std::string("the program to end after the last step, but it waits for the user (") +
                                      c.waits + ")");
    }
}
