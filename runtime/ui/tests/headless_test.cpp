// The headless backend's script checker and its virtual clock.
#include "fixture.h"

using namespace uitest;

namespace {

// A browse that asks before it opens its form.
void browseProgram() {
    WindowDef browse{.title = "Browse Locations",
                     .controls = {list("?BROWSE:1", {}, {}), button("?INSERT", "&Add", {}),
                                  button("?DELETE", "&Delete", {}).asDisabled(), button("?CLOSE", "E&xit", {})}};
    WindowDef form{.title = "Update Location", .controls = {button("?OK", "&Save", {})}};
    Window b(browse);
    b.open();
    for (Event e = b.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && !e.is(EventKind::CloseWindow);
         e = b.waitEvent()) {
        // In a for loop, continue still runs the last clause, so a skipped event is followed by
        // waiting for the next one.
        if (!e.is(EventKind::Accepted, "?INSERT")) continue;
        // The call names no default, and the box then takes Yes, as the cases below spell out. An
        // answer other than Yes goes back to the browse without opening the form.
        if (Message("Add a record?", "Confirm", Icon::Question, Button::Yes | Button::No) != Button::Yes) continue;
        // Made anew for each Yes from the same definition. It goes out of scope at the end of the
        // pass, which closes it and makes the browse current again.
        Window f(form);
        f.open();
        for (Event g = f.waitEvent(); !g.is(EventKind::Accepted, "?OK"); g = f.waitEvent()) {
        }
    }
}

}  // namespace

// Two rounds of ?INSERT: Yes leads through the form, No returns straight to the browse. The first
// message step gives only the answer; the second states the buttons, the default and then the
// answer, with a function that runs while the box is still unanswered.
TEST(Headless, AScriptThatMatchesTheProgramPasses) {
    Script s;
    s.window("Browse Locations")
        .press("?INSERT")
        .message("Confirm", "Add a record?", Button::Yes)
        .window("Update Location")
        .press("?OK")
        .closed()
        .press("?INSERT")
        .message("Confirm", "Add a record?", Button::Yes | Button::No, Button::Yes, Button::No,
                 [] { EXPECT_EQ(currentRuntime()->pendingMessages().size(), 1u) << "the box still waits"; })
        .press("?CLOSE")  // the browse is current again
        .closed();
    EXPECT_SCRIPT_OK(s, browseProgram);
}

// Steps are counted from 1 with the opening window as the first, so in the script of window,
// ?INSERT, ?CLOSE the box turns up at step 3, where the press was due.
TEST(Headless, AMismatchFailsWithWhatWasExpectedAndWhatHappened) {
    struct Case {
        const char* name;
        Script script;
        const char* failure;
    } cases[] = {
        {"another window opens", Script().window("Update Location"),
         "script step 1 (window 'Update Location'): expected window 'Update Location' but 'Browse Locations' opened"},
        {"a message says something else",
         Script().window("Browse Locations").press("?INSERT").message("Confirm", "Add a new record?", Button::Yes),
         "expected message box 'Confirm' saying 'Add a new record?' but it says 'Add a record?'"},
        {"a message the script did not expect", Script().window("Browse Locations").press("?INSERT").press("?CLOSE"),
         "script step 3 (press ?CLOSE): message box 'Confirm' appeared saying 'Add a record?', which the script did "
         "not expect"},
        {"a disabled button", Script().window("Browse Locations").press("?DELETE"),
         "cannot press ?DELETE: it is disabled (in window 'Browse Locations')"},
        {"no such control", Script().window("Browse Locations").press("?CHANGE"),
         "window 'Browse Locations' has no control ?CHANGE"},
        {"an answer the box does not offer",
         Script().window("Browse Locations").press("?INSERT").message("Confirm", "Add a record?", Button::Ok),
         "OK is not one of the buttons of message box 'Confirm'"},
        {"a box with other buttons",
         Script().window("Browse Locations").press("?INSERT").message("Confirm", "Add a record?",
                                                                      Button::Yes | Button::No | Button::Cancel,
                                                                      Button::Yes, Button::Yes),
         "expected message box 'Confirm' with the buttons Yes, No, Cancel (default Yes) but it has Yes, No (default "
         "Yes)"},
        {"a box with another default",
         Script().window("Browse Locations").press("?INSERT").message("Confirm", "Add a record?",
                                                                      Button::Yes | Button::No, Button::No, Button::Yes),
         "expected message box 'Confirm' with the buttons Yes, No (default No) but it has Yes, No (default Yes)"},
        {"a window that never opens",
         Script()
             .window("Browse Locations")
             .press("?INSERT")
             .message("Confirm", "Add a record?", Button::No)
             .window("Update Location"),
         "script step 4 (window 'Update Location'): expected window 'Update Location' but no window opened; thread 1 "
         "waits for an event in window 'Browse Locations'"},
        {"the script ends first", Script().window("Browse Locations"),
         "the script has ended but the program still runs: thread 1 waits for an event in window 'Browse Locations'"},
        {"the program ends first", Script().window("Browse Locations").press("?CLOSE").press("?INSERT"),
         "script step 3 (press ?INSERT): the program has ended"},
    };
    for (auto& c : cases) {
        // Each case runs the program from the start. The expected text need only be contained in
        // the report, as some cases leave out the step number.
        std::string why = runScript(c.script, browseProgram);
        EXPECT_NE(why.find(c.failure), std::string::npos) << c.name << "\n  got: " << why;
    }
}

// The window's timer of 10 comes round every 100 ms, and the thread sleeps 150 ms at a time. Exact
// times can be compared because the clock is virtual and does not depend on the machine's speed.
TEST(Headless, TimersRunOnTheVirtualClockInAFixedOrder) {
    std::vector<std::int64_t> ticks;
    std::vector<std::string> order;
    Script s;
    // 350 lies between the ticks at 300 and 400, so three are in at the check. The closing step
    // then lets the clock run on until the window ends by itself.
    s.window("Clock")
        .wait(350)
        .check([&](Window&) { EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300})); })
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        // A second thread sleeps in between; both follow the one clock.
        start([&] {
            for (int i = 0; i < 3; ++i) {
                sleepFor(150);
                order.push_back("sleeper " + std::to_string(currentRuntime()->backend().nowMs()));
            }
        });
        Window w(WindowDef{.title = "Clock", .timer = 10});
        w.open();
        // The program ends by its own count, without a press from the script: the fifth tick, at
        // 500, is the last, after the sleeper's final wake at 450.
        while (ticks.size() < 5) {
            Event e = w.waitEvent();
            if (e.kind != EventKind::Timer) continue;
            ticks.push_back(currentRuntime()->backend().nowMs());
            order.push_back("tick " + std::to_string(ticks.back()));
        }
    });
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300, 400, 500}));
    // At 300 both are due at once; the tick comes first, and the test holds the runtime to that
    // order.
    EXPECT_EQ(order, (std::vector<std::string>{"tick 100", "sleeper 150", "tick 200", "tick 300", "sleeper 300",
                                               "tick 400", "sleeper 450", "tick 500"}));
}
