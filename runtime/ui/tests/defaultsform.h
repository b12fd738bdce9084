#pragma once
// A form whose entries take defaults as they are reached, for the tests of
// where typing lands (headless and under the Qt backend): a code with a
// look-up button, a read-only location, an amount, a method of two radios
// and a note. The code and the amount take their defaults when they get the
// focus blank; the note holds its text from the start.
#include <algorithm>
#include <string>
#include <vector>

#include "qm/decimal.h"
#include "qm/ui/window.h"

namespace qm::ui::typing {

struct DefaultsForm {
    std::string code, from = "L1", note = "Hello", method = "S";
    Decimal amount;
    std::vector<std::string> pressed;  // buttons pressed, but OK
    bool mdi = false;

    // The Tab stops from the first focus on.
    static std::vector<std::string> tabStops() { return {"?CODE", "?AMOUNT", "?METHOD:1", "?NOTE", "?OK"}; }

    // The controls in tab order, starting at `first` (the rest follow round).
    WindowDef def(const std::string& first = {}) {
        std::vector<Control> c = {
            entry("?CODE", "@s10", {40, 4, 50, 10}, Var(code)),
            button("?CODE:LOOKUP", "...", {92, 3, 12, 12}).lookingUp("?CODE"),
            entry("?FROM", "@s6", {40, 18, 40, 10}, Var(from)).asReadOnly(),
            entry("?AMOUNT", "@n12.2", {40, 32, 60, 10}, Var(amount)),
            option("?METHOD", "Method", {40, 46, 100, 20}, Var(method)),
            radio("?METHOD:1", "Straight", {44, 54, 40, 10}, "S", "?METHOD"),
            radio("?METHOD:2", "Reducing", {90, 54, 40, 10}, "R", "?METHOD"),
            entry("?NOTE", "@s20", {40, 70, 80, 10}, Var(note)),
            button("?OK", "&OK", {40, 84, 40, 14}),
        };
        if (!first.empty()) {
            auto at = std::find_if(c.begin(), c.end(), [&](const Control& x) { return x.id == first; });
            std::rotate(c.begin(), at, c.end());
        }
        return WindowDef{.title = "Defaults", .at = {0, 0, 160, 104}, .mdi = mdi, .controls = std::move(c)};
    }

    void run(const std::string& first = {}) {
        Window w(def(first));
        w.open();
        for (Event e = w.waitEvent(); !e.is(EventKind::Accepted, "?OK") && e.kind != EventKind::CloseDown;
             e = w.waitEvent()) {
            if (e.kind == EventKind::Selected) {
                // The defaults on reach.
                if (e.control == "?CODE" && code.empty()) code = "ABC";
                if (e.control == "?AMOUNT" && amount.isZero()) amount = Decimal::parse("1085");
            }
            if (e.kind == EventKind::Accepted && e.control != "?OK" && w.control(e.control).kind == ControlKind::Button) {
                pressed.push_back(e.control);
                if (e.control == "?CODE:LOOKUP") code = "PICKED";
            }
        }
    }
};

enum class Reach { Tab, Click, FirstFocus };

inline const char* reachName(Reach r) {
    switch (r) {
        case Reach::Tab: return "Tab";
        case Reach::Click: return "a click";
        case Reach::FirstFocus: return "the first focus";
    }
    return "";
}

// An entry of the form, typed into after each way of reaching it: what it
// then holds, reached by the keyboard and by a click (the note's text was
// there before its focus came, the others' defaults come with it).
struct TypingCase {
    const char* entry;
    const char* typed;
    const char* byKeyboard;
    const char* byClick;
    std::string DefaultsForm::*text;
    Decimal DefaultsForm::*number;

    int tabs() const {
        const auto stops = DefaultsForm::tabStops();
        return int(std::find(stops.begin(), stops.end(), entry) - stops.begin());
    }
    std::string stored(const DefaultsForm& f) const { return text ? f.*text : (f.*number).toString(2); }
    const char* expected(Reach r) const { return r == Reach::Click ? byClick : byKeyboard; }
};

inline const std::vector<TypingCase>& typingCases() {
    static const std::vector<TypingCase> cases = {
        // The code is the window's first focus: its default is in before a click.
        {"?CODE", "XYZ", "XYZ", "ABCXYZ", &DefaultsForm::code, nullptr},
        {"?AMOUNT", "800", "800.00", "800.00", nullptr, &DefaultsForm::amount},
        {"?NOTE", " world", " world", "Hello world", &DefaultsForm::note, nullptr},
    };
    return cases;
}

}  // namespace qm::ui::typing
