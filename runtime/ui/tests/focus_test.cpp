// Where typing lands: a form whose entries take defaults as they are
// reached, reached by Tab, by a click and as the window's first focus, with
// a value typed at the focus; and the Tab stops around them (a read-only
// entry, a look-up button, an option group).
#include "defaultsform.h"
#include "fixture.h"

using namespace uitest;
using namespace qm::ui::typing;

// Each entry, reached each way, stores what is typed there: a default put in
// as the entry takes the focus is replaced, a text that was there before is
// replaced when the keyboard reached it and typed after where a click left
// the caret.
TEST_F(UiTest, ATypedValueLandsInTheEntryHoweverItWasReached) {
    for (const TypingCase& c : typingCases()) {
        for (Reach r : {Reach::Tab, Reach::Click, Reach::FirstFocus}) {
            SCOPED_TRACE(std::string(c.entry) + " reached by " + reachName(r));
            DefaultsForm f;
            Script s;
            s.window("Defaults");
            if (r == Reach::Tab)
                for (int i = 0; i < c.tabs(); ++i) s.key(key::Tab);
            if (r == Reach::Click) s.click(c.entry);
            s.check([&](Window& w) { EXPECT_EQ(w.focus(), c.entry); });
            s.keys(c.typed).press("?OK").closed();
            EXPECT_SCRIPT_OK(s, [&] { f.run(r == Reach::FirstFocus ? c.entry : ""); });
            EXPECT_EQ(c.stored(f), c.expected(r));
            EXPECT_EQ(f.from, "L1");
        }
    }
}

// Tab and Shift+Tab stop where typing lands or a button acts: never on the
// read-only entry or the look-up button, once in the option group, where
// the arrow keys choose. The look-up key in the code presses its button.
TEST_F(UiTest, TabStopsOnlyWhereTypingLandsAndTheLookUpKeyPressesTheButtonBesideTheEntry) {
    DefaultsForm f;
    std::vector<std::string> foci;
    auto at = [&](Window& w) { foci.push_back(w.focus()); };
    Script s;
    s.window("Defaults").check(at);
    for (int i = 0; i < 4; ++i) s.key(key::Tab).check(at);
    s.key(key::Tab).check(at);                       // round to the code
    s.key(key::ShiftTab).check(at).key(key::ShiftTab).check(at);  // back to the note
    s.key(key::ShiftTab).check(at);                  // the method
    s.key(key::Down).check(at);                      // chooses reducing
    s.key(key::Tab).check(at).key(key::ShiftTab).check(at);  // the group's stop is now reducing
    s.key(key::Tab).key(key::Tab).key(key::Tab).check(at);  // OK, the code
    s.key(key::LookUp).check([](Window& w) { EXPECT_EQ(w.focus(), "?CODE"); });
    s.press("?OK").closed();
    EXPECT_SCRIPT_OK(s, [&] { f.run(); });
    EXPECT_EQ(foci, (std::vector<std::string>{"?CODE", "?AMOUNT", "?METHOD:1", "?NOTE", "?OK", "?CODE", "?OK",
                                              "?NOTE", "?METHOD:1", "?METHOD:2", "?NOTE", "?METHOD:2", "?CODE"}));
    EXPECT_EQ(f.method, "R");
    EXPECT_EQ(f.pressed, std::vector<std::string>{"?CODE:LOOKUP"});
    EXPECT_EQ(f.code, "PICKED");
}
