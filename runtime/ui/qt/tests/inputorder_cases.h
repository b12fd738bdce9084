#pragma once
// The order of keys and clicks made at once by the X server: a form, and
// one table of cases, each with what the form then stores. The tests check
// what is stored; the benchmark measures how long the keys take.
#include <QLineEdit>
#include <QMessageBox>

#include <functional>
#include <string>

#include "qm/test/qtdriver.h"
#include "qm/test/tempdir.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "qm/ui/windowmanager.h"

namespace qm::ui::inputorder {

using qm::test::At;
using qm::test::Key;

// An asset's number, a rate of at most 999.99, a method of two radios, a
// note, a button that only counts its presses, and OK. Leaving it by Esc
// with typing asks whether to save ("Do you want to save the changes?",
// Yes, No, Cancel; Cancel stays).
struct OrderForm : WindowManager {
    std::string asset, method = "S", note;
    Decimal rate;
    int checked = 0;
    OrderForm()
        : WindowManager("Order",
                        WindowDef{.title = "Order",
                                  .at = {0, 0, 200, 110},
                                  .controls = {prompt("?PROMPT:ASSET", "Asset No ", {4, 4, 60, 10}),
                                               entry("?ASSET", "@s12", {70, 4, 60, 10}, Var(asset)),
                                               prompt("?PROMPT:RATE", "Depreciation Rate ", {4, 18, 60, 10}),
                                               entry("?RATE", "@N6.2", {70, 18, 40, 10}, Var(rate)),
                                               option("?METHOD", "Method", {70, 30, 120, 22}, Var(method)),
                                               radio("?METHOD:1", "Straight", {74, 39, 40, 10}, "S", "?METHOD"),
                                               radio("?METHOD:2", "Reducing", {124, 39, 50, 10}, "R", "?METHOD"),
                                               prompt("?PROMPT:NOTE", "Note ", {4, 58, 60, 10}),
                                               entry("?NOTE", "@s20", {70, 58, 100, 10}, Var(note)),
                                               button("?CHECK", "Chec&k", {120, 80, 40, 14}),
                                               button("?OK", "&OK", {70, 80, 40, 14})}}) {
        okControl = "?OK";
    }
    Level TakeAccepted() override {
        if (event_.on("?CHECK")) {
            ++checked;
            return Level::Benign;
        }
        return WindowManager::TakeAccepted();
    }
    Level TakeCloseEvent() override {
        Update();
        if (!asset.empty()) {
            const Button answer = Message("Do you want to save the changes?", "Order", Icon::Question,
                                          Button::Yes | Button::No | Button::Cancel);
            if (answer == Button::Cancel) return Level::Benign;
            if (answer == Button::Yes) response = Response::Completed;
        }
        return WindowManager::TakeCloseEvent();
    }
};

struct Clerk {
    test::TempDataDir dir;
    QtBackend be;
    test::XInput x{&be};
    Window* win = nullptr;
    QWidget* w(const char* id) { return win ? be.widget(*win, id) : nullptr; }
    QLineEdit* e(const char* id) { return qobject_cast<QLineEdit*>(w(id)); }
};

// A case: what the clerk does at once (each event straight after the one
// before; where a case grabs the X server meanwhile, every event is made
// before any program sees one, and a window manager holds each click back
// behind all the keys), with the focus in the asset's number, an empty
// form on the screen; what is done at a message box once it has the focus
// (when one shows); what is done once all has been taken (the form is
// stored by OK unless it says otherwise); what is stored.
struct OrderCase {
    const char* name;
    std::function<void(Clerk&)> act;
    std::function<void(Clerk&)> atBox;  // null: no box shows
    std::function<void(Clerk&)> then;
    std::string asset, rate, method, note;
    int checked = 0;
    // No key waits for a click: none is made that acts.
    bool noneWaits = false;
};

inline void ok(Clerk& r) { r.x.alt('o'); }

// The asset's number typed, `button` pressed over the note (a button that
// does not click: the wheel, a side button), `key`, and "5".
inline std::function<void(Clerk&)> pressedThen(test::Button button, Key key) {
    return [button, key](Clerk& r) {
        r.x.type("A1");
        r.x.click(r.e("?NOTE"), At::Middle, button);
        r.x.key(key);
        r.x.type("5");
    };
}

// The asset's number typed, `id` clicked, then the note, and text typed
// into it: all made before any program sees the first (`atOnce`), or each
// event as the X server takes it.
inline std::function<void(Clerk&)> clickedBetween(const char* id, bool atOnce = true) {
    return [id, atOnce](Clerk& r) {
        if (atOnce) r.x.grabServer();
        r.x.type("A1");
        r.x.click(r.w(id), At::Middle);
        r.x.click(r.e("?NOTE"), At::Middle);
        r.x.type("ab");
        if (atOnce) r.x.ungrabServer();
    };
}

inline const OrderCase kCases[] = {
    {"AClickThenKeysAtOnce",
     [](Clerk& r) {
         r.x.type("A1");
         r.x.clickText(r.e("?NOTE"), At::Right);
         r.x.type("ab");
     },
     nullptr, ok, "A1", "0.00", "S", "ab"},
    {"ARadioClickedBetweenEntries",
     clickedBetween("?METHOD:2"),
     nullptr, ok, "A1", "0.00", "R", "ab"},
    {"AButtonClickedBetweenEntries",
     clickedBetween("?CHECK"),
     nullptr, ok, "A1", "0.00", "S", "ab", 1},
    {"ARadioClickedBetweenEntriesAsTheServerTakesThem",
     clickedBetween("?METHOD:2", false),
     nullptr, ok, "A1", "0.00", "R", "ab"},
    {"AButtonClickedBetweenEntriesAsTheServerTakesThem",
     clickedBetween("?CHECK", false),
     nullptr, ok, "A1", "0.00", "S", "ab", 1},
    {"AWheelNotchThenTab",
     pressedThen(test::Button::WheelDown, Key::Tab),
     nullptr, ok, "A1", "5.00", "S", "", 0, true},
    {"ASideButtonThenEnter",
     pressedThen(test::Button::Back, Key::Return),
     nullptr, ok, "A1", "5.00", "S", "", 0, true},
    {"KeysWithNoClick",
     [](Clerk& r) {
         r.x.type("A1");
         r.x.key(Key::Tab);
         r.x.type("5");
         r.x.key(Key::Tab);
         r.x.key(Key::Tab);
         r.x.type("ab");
     },
     nullptr, ok, "A1", "5.00", "S", "ab", 0, true},
    // Letters typed at the refusal once it has the focus are the box's: the
    // refused rate stands selected after OK and "12" replaces it.
    {"LettersAtARefusalAreTheBoxs",
     [](Clerk& r) {
         r.x.type("A1");
         r.x.key(Key::Tab);
         r.x.type("1234");
         r.x.key(Key::Tab);
     },
     [](Clerk& r) {
         r.x.type("K9");
         r.x.key(Key::Return);
     },
     [](Clerk& r) {
         r.x.type("12");
         ok(r);
     },
     "A1", "12.00", "S", ""},
    // Type-ahead: keys typed before the refusal showed reach the entry with
    // the focus after it (the refused rate, selected whole).
    {"KeysTypedBeforeARefusalReachTheFormAfterIt",
     [](Clerk& r) {
         r.x.grabServer();
         r.x.type("A1");
         r.x.key(Key::Tab);
         r.x.type("1234");
         r.x.key(Key::Tab);
         r.x.type("7");
         r.x.ungrabServer();
     },
     [](Clerk& r) { r.x.key(Key::Return); }, ok, "A1", "7.00", "S", ""},
    // Letters typed at the question once it has the focus are the box's:
    // Cancel goes back to the form, whose asset number is as it was.
    {"LettersAtAQuestionAreTheBoxs",
     [](Clerk& r) {
         r.x.type("A1");
         r.x.key(Key::Escape);
     },
     [](Clerk& r) {
         r.x.type("zz");
         r.x.key(Key::Escape);
     },
     ok, "A1", "0.00", "S", ""},
};

// The steps of a case: the form on the screen and active, the case's input
// (`made` runs after it), what is done at the box once it has the focus
// (`boxSeen` is set then), and once all has been taken (`taken` runs first)
// the case's last input.
inline std::vector<test::Step> stepsOf(Clerk& r, const OrderCase& c, bool& boxSeen,
                                       std::function<void()> made = [] {}, std::function<void()> taken = [] {}) {
    std::vector<test::Step> steps = {
        {"the form on the screen",
         [&r] {
             r.win = test::openWindow("Order");
             return r.win && test::onScreen(r.e("?NOTE"));
         },
         [&r] { r.e("?ASSET")->window()->activateWindow(); }},
        {"the form active, the focus in the asset's number",
         [&r] { return r.e("?ASSET")->window()->isActiveWindow() && r.win->focus() == "?ASSET"; },
         [&r, &c, made] {
             c.act(r);
             made();
         }},
    };
    if (c.atBox)
        steps.push_back({"the message box with the focus, every key made",
                         [&r] {
                             QMessageBox* b = test::visibleBox();
                             return r.x.delivered() && b && b->isActiveWindow();
                         },
                         [&r, &c, &boxSeen] {
                             boxSeen = true;
                             c.atBox(r);
                         }});
    steps.push_back({"all taken, no box", [&r] { return r.x.settled() && !test::visibleBox(); },
                     [&r, &c, taken] {
                         taken();
                         c.then(r);
                     }});
    return steps;
}

}  // namespace qm::ui::inputorder
