// Windows driven by a script: entries bound through pictures, the default
// button, message boxes, keys, thread modality and the keyboard buffer.
#include "fixture.h"
#include "qm/datetime.h"

using namespace uitest;

namespace {

struct Form {
    std::string code = "L0";
    Decimal rate;
    int32_t since = 0;
    std::string active = "N";
    std::vector<std::string> events;

    WindowDef def() {
        return WindowDef{
            .title = "Update Location",
            .help = "~AddLocation",
            .at = {10, 10, 200, 120},
            .controls = {
                prompt("?CODE:PROMPT", "&Code", {4, 4, 30, 10}),
                entry("?LOC:CODE", "@s6", {40, 4, 40, 10}, Var(code)).asUpper().withTip("Location Code"),
                entry("?RATE", "@n10.2", {40, 18, 50, 10}, Var(rate)),
                entry("?SINCE", "@d06", {40, 32, 50, 10}, Var::date(since)).withHelp("~Since"),
                check("?ACTIVE", "&Active", {40, 46, 50, 10}, Var(active), "Y", "N"),
                button("?OK", "&Save", {40, 100, 40, 14}).asDefault(),
                button("?CANCEL", "E&xit", {90, 100, 40, 14}),
            }};
    }

    // The form's own loop: Save asks before it closes; Exit closes.
    void run() {
        Window w(def());
        w.open();
        for (;;) {
            Event e = w.waitEvent();
            events.push_back(describe(e));
            if (e.is(EventKind::Accepted, "?OK")) {
                if (Message("Save these values?|They replace the old ones.", "Save Location", Icon::Question,
                            Button::Yes | Button::No, Button::Yes) == Button::Yes)
                    break;
            }
            if (e.is(EventKind::Accepted, "?CANCEL") || e.is(EventKind::CloseWindow)) break;
            if (e.is(EventKind::Help)) showHelp(e.text);
        }
        w.close();
    }
};

}  // namespace

TEST_F(UiTest, AScriptFillsAFormAndAnswersItsQuestion) {
    Form f;
    Script s;
    s.window("Update Location")
        .check([](Window& w) {
            EXPECT_EQ(w.text("?LOC:CODE"), "L0");
            EXPECT_EQ(w.text("?RATE"), "      0.00");
            EXPECT_EQ(w.text("?SINCE"), "");
            EXPECT_FALSE(w.control("?ACTIVE").on);
            EXPECT_EQ(w.focus(), "?LOC:CODE");
        })
        .type("?LOC:CODE", "hq1")
        .type("?RATE", "1234.5")
        .type("?SINCE", "31/02/2024")  // refused by the picture: the variable keeps its value
        .type("?SINCE", "05/03/2024")
        .press("?ACTIVE")
        .key(key::F1)
        .help("~Since")
        .key(key::Enter)  // the default button
        .message("Save Location", "Save these values?|They replace the old ones.", Button::No)
        .check([](Window& w) {
            EXPECT_EQ(w.text("?LOC:CODE"), "HQ1");
            EXPECT_EQ(w.text("?RATE"), "  1,234.50");
            EXPECT_EQ(w.text("?SINCE"), "05/03/2024");
            EXPECT_TRUE(w.control("?ACTIVE").on);
        })
        .press("?OK")
        .message("Save Location", "Save these values?\nThey replace the old ones.", Button::Yes)
        .closed();
    EXPECT_SCRIPT_OK(s, [&] { f.run(); });

    EXPECT_EQ(f.code, "HQ1");
    EXPECT_EQ(f.rate, Decimal::parse("1234.50"));
    EXPECT_EQ(f.since, dayNumber(2024, 3, 5));
    EXPECT_EQ(f.active, "Y");
    EXPECT_EQ(f.events, (std::vector<std::string>{
                            "OpenWindow", "Selected ?LOC:CODE", "Accepted ?LOC:CODE", "Selected ?RATE", "Accepted ?RATE",
                            "Selected ?SINCE", "Rejected ?SINCE 'Invalid date \"31/02/2024\": February 2024 has no day 31'", "Accepted ?SINCE",
                            "Accepted ?ACTIVE", "Help F1 '~Since'", "Accepted ?OK Enter", "Accepted ?OK"}));
}

// A click that brings the focus into a number, date or time entry, or into
// an entry showing only its empty value, selects its text whole: what is
// typed replaces it. A click into other text puts the caret after it here
// (the scripted caret), and so does a second click into the focus.
TEST_F(UiTest, AClickSelectsANumberDateOrEmptyEntryWhole) {
    struct Case {
        const char* id;
        int clicks;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"?QTY", 1, "3", "3"},
        {"?PRICE", 1, "1000", "1,000.00"},
        {"?SINCE", 1, "01/04/2026", "01/04/2026"},
        {"?AT", 1, "9:05", "9:05:00"},
        {"?NAME", 1, " desk", "Oak desk"},
        {"?CODE", 1, "J1", "J1"},
        {"?QTY", 2, "3", "13"},
        {"?PRICE", 2, "0", "10.00"},  // "10.00" and "0" after it
    };
    for (const Case& c : cases) {
        Decimal qty = Decimal::parse("1"), price = Decimal::parse("10");
        int32_t since = qm::dayNumber(2026, 3, 15), at = qm::timeOf(17, 30, 0);
        std::string name = "Oak", code;
        std::string shown;
        Script s;
        s.window("Entries");
        for (int i = 0; i < c.clicks; ++i) s.click(c.id);
        s.keys(c.typed)
            .check([&](Window& w) {
                shown = w.text(c.id);
                shown.erase(0, shown.find_first_not_of(' '));
            })
            .press("?CLOSE")
            .closed();
        EXPECT_EQ(runScript(s, [&] {
                      WindowManager w("Entries",
                                      WindowDef{.title = "Entries",
                                                .controls = {entry("?FIRST", "@s10", {}),
                                                             entry("?QTY", "@n5", {}, Var(qty)),
                                                             entry("?PRICE", "@n12.2", {}, Var(price)),
                                                             entry("?SINCE", "@d06", {}, Var::date(since)),
                                                             entry("?AT", "@t4", {}, Var::time(at)),
                                                             entry("?NAME", "@s20", {}, Var(name)),
                                                             entry("?CODE", "@s4", {}, Var(code)),
                                                             button("?CLOSE", "Close", {})}});
                      w.cancelControl = "?CLOSE";
                      w.Run();
                  }),
                  "")
            << c.id << " " << c.clicks;
        EXPECT_EQ(shown, c.shown) << c.id << " after " << c.clicks << " click(s)";
    }
}

// Text the program put into an entry while the form runs (filled in from
// another field) and an insert form's primed text are selected whole by the
// click that brings the focus, as a number is: "S1" typed replaces "S1". A
// digit or letter the picture has no room for is refused, never cut: "R2"
// typed after "S1" would be "S1R2", which is neither.
TEST_F(UiTest, AClickSelectsTextTheProgramPutInWhole) {
    struct Case {
        const char* what;
        bool primed;      // the text is there when the form opens, marked as the program's
        bool category;    // the category is typed first, which fills the method in
        bool typedOver;   // the clerk then types "S1" into the method and moves on
        const char* message;  // the refusal, "" for none
        const char* stored;
    } cases[] = {
        {"filled from the category", false, true, false, "", "R2"},
        {"primed on a new record", true, false, false, "", "R2"},
        {"typed by the clerk", false, true, true,
         "Cap. Allowance Method: The text \"S1R2\" is too long: at most 2 characters fit", "S1"},
        {"the record's own text", false, false, false,
         "Cap. Allowance Method: The text \"S1R2\" is too long: at most 2 characters fit", "S1"},
    };
    struct Form : WindowManager {
        Form(std::string& cat, std::string& m, bool primed)
            : WindowManager("Asset", WindowDef{.title = "Asset",
                                               .controls = {entry("?CATEGORY", "@s4", {}, Var(cat)),
                                                            prompt("?PROMPT:METHOD", "Cap. Allowance &Method ", {}),
                                                            entry("?METHOD", "@s2", {}, Var(m)),
                                                            entry("?OTHER", "@s4", {}),
                                                            button("?CLOSE", "Close", {})}}),
              method(m),
              primed_(primed) {
            cancelControl = "?CLOSE";
        }
        Level Init() override {
            const Level l = WindowManager::Init();
            Open();
            if (primed_) window().markFilled();
            return l;
        }
        Level TakeAccepted() override {
            if (event_.on("?CATEGORY")) {
                method = "S1";
                window().display();
            }
            return WindowManager::TakeAccepted();
        }
        std::string& method;
        bool primed_;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string category, method = c.category ? "" : "S1";
        Script s;
        s.window("Asset");
        if (c.category) s.type("?CATEGORY", "TC1");
        if (c.typedOver) s.type("?METHOD", "S1");
        s.click("?OTHER").click("?METHOD").keys("R2");
        if (*c.message) s.message("Entry Error", c.message, Button::Ok);
        s.press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, [&] {
            Form f(category, method, c.primed);
            f.Run();
        });
        EXPECT_EQ(method, c.stored);
    }
}

TEST_F(UiTest, KeysActOnTheFocusedControlTheDefaultButtonOrTheWindow) {
    struct Case {
        const char* name;
        std::vector<KeyCode> windowAlerts;
        std::string focusOn;
        KeyCode k;
        const char* event;  // what the window gets
    } cases[] = {
        {"Escape asks to close", {}, "?LOC:CODE", key::Esc, "CloseWindow"},
        {"Enter presses the default button", {}, "?LOC:CODE", key::Enter, "Accepted ?OK Enter"},
        {"Enter presses the focused button", {}, "?CANCEL", key::Enter, "Accepted ?CANCEL Enter"},
        {"F1 asks for the window's topic", {}, "?OK", key::F1, "Help F1 '~AddLocation'"},
        {"an alerted key", {key::Insert, key::CtrlEnter}, "?LOC:CODE", key::CtrlEnter, "AlertKey ?LOC:CODE Ctrl+Enter"},
        {"a key nobody alerted does nothing", {}, "?LOC:CODE", key::Insert, "Timer"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        Script s;
        s.window("Update Location").focus(c.focusOn).key(c.k).wait(100).closed();
        std::string why = runScript(s, [&] {
            Form f;
            WindowDef d = f.def();
            d.alerts = c.windowAlerts;
            d.timer = 10;  // the window ends at its first timer event
            Window w(d);
            w.open();
            for (;;) {
                Event e = w.waitEvent();
                if (e.kind == EventKind::OpenWindow || e.kind == EventKind::Selected) continue;
                got.push_back(describe(e));
                break;
            }
        });
        EXPECT_EQ(why, "") << c.name;
        EXPECT_EQ(got, std::vector<std::string>{c.event}) << c.name;
    }
}

TEST_F(UiTest, AWindowTakesNoInputWhileALaterWindowOfItsThreadIsOpen) {
    WindowDef browse{.title = "Browse Location", .controls = {button("?INSERT", "&Add", {})}};
    WindowDef form{.title = "Update Location", .controls = {button("?OK", "&Save", {})}};
    Script s;
    s.window("Browse Location").press("?INSERT").window("Update Location").in("Browse Location").press("?INSERT");
    std::string why = runScript(s, [&] {
        Window b(browse);
        b.open();
        for (Event e = b.waitEvent(); !e.is(EventKind::CloseWindow); e = b.waitEvent()) {
            if (e.is(EventKind::Accepted, "?INSERT")) {
                Window f(form);  // called on the browse's thread: modal over it
                f.open();
                for (Event g = f.waitEvent(); !g.is(EventKind::Accepted, "?OK"); g = f.waitEvent()) {
                }
            }
        }
    });
    EXPECT_NE(why.find("window 'Browse Location' takes no input while a later window of its thread is open"),
              std::string::npos)
        << why;
}

TEST_F(UiTest, APressedKeyReachesTheWindowOfTheThreadJustStarted) {
    // The frame starts a browse and presses Insert, so that the browse adds at once.
    std::vector<std::string> browseEvents;
    WindowDef frame{.title = "Frame", .controls = {button("?ADD", "Add", {}), button("?EXIT", "Exit", {})}};
    WindowDef browse{.title = "Browse", .controls = {list("?BROWSE:1", {}, {}).withAlerts({key::Insert})}};
    Script s;
    s.window("Frame").press("?ADD").window("Browse").closed().in("Frame").press("?EXIT");
    EXPECT_SCRIPT_OK(s, [&] {
        Window w(frame);
        w.open();
        for (Event e = w.waitEvent(); !e.is(EventKind::Accepted, "?EXIT"); e = w.waitEvent()) {
            if (!e.is(EventKind::Accepted, "?ADD")) continue;
            start([&] {
                Window b(browse);
                b.open();
                for (;;) {
                    Event e = b.waitEvent();
                    browseEvents.push_back(describe(e));
                    if (e.kind == EventKind::AlertKey) break;
                }
            });
            pressKey(key::Insert);
        }
    });
    EXPECT_EQ(browseEvents, (std::vector<std::string>{"OpenWindow", "Selected ?BROWSE:1", "AlertKey ?BROWSE:1 Insert"}));
}

TEST_F(UiTest, AWorkingLoopSeesAKeyWaitingWhenItYields) {
    int processed = 0;
    bool stopped = false;
    WindowDef progressDef{.title = "Checking", .controls = {progress("?PROGRESS", {}, 0, 1000)}};
    Script s;
    s.window("Checking").key(key::CtrlDelete).closed();
    EXPECT_SCRIPT_OK(s, [&] {
        Window w(progressDef);
        w.open();
        while (processed < 1000) {
            ++processed;
            w.setProgress("?PROGRESS", processed);
            if (processed % 50 == 0) {
                yieldToOthers();
                if (keyWaiting() && takeKey() == key::CtrlDelete) {
                    stopped = true;
                    break;
                }
            }
        }
    });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(processed, 50);
}

TEST_F(UiTest, ChoicesStoreTheirValuesAndTabsShowOnlyTheirOwnControls) {
    long long tabNo = 0;
    std::string note, method = "S", group = "N";
    std::vector<std::string> events;
    WindowDef d{.title = "Choices",
                .controls = {
                    sheet("?SHEET", {}, Var(tabNo)),
                    tab("?TAB1", "General", "?SHEET"),
                    tab("?TAB2", "Other", "?SHEET"),
                    entry("?NOTE", "@s10", {}, Var(note)).in("?TAB2").withDrop({"CODE"}),
                    list("?BROWSE:1", {}, {{.header = "Code", .width = 30}}).withDrag({"CODE"}),
                    dropList("?METHOD", {}, Var(method), {"Straight line", "Reducing balance"}, {"S", "R"}),
                    option("?GROUP", "Group", {}, Var(group)),
                    radio("?GROUP:N", "Normal", {}, "N", "?GROUP"),
                    radio("?GROUP:P", "Prepayment", {}, "P", "?GROUP"),
                    button("?CLOSE", "Close", {}),
                }};
    Script s;
    s.window("Choices")
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?SHEET").choice, 1);
            EXPECT_EQ(tabNo, 1);
            EXPECT_FALSE(w.visibleNow("?NOTE"));
            EXPECT_EQ(w.text("?METHOD"), "Straight line");
            EXPECT_TRUE(w.control("?GROUP:N").on);
            EXPECT_EQ(currentRuntime()->dragged(w, "?BROWSE:1", w, "?CLOSE"),
                      "no drag id of ?BROWSE:1 is a drop id of ?CLOSE");
        })
        .choose("?SHEET", 2)
        .check([&](Window& w) { EXPECT_TRUE(w.visibleNow("?NOTE")); })
        .type("?NOTE", "hello")
        .choose("?BROWSE:1", 3)
        .choose("?METHOD", 2)
        .choose("?GROUP", 2)
        .check([&](Window& w) {
            EXPECT_EQ(method, "R");
            EXPECT_EQ(w.text("?METHOD"), "Reducing balance");
            EXPECT_EQ(group, "P");
            EXPECT_FALSE(w.control("?GROUP:N").on);
            EXPECT_TRUE(w.control("?GROUP:P").on);
        })
        .press("?GROUP:N")
        .scroll("?BROWSE:1", EventKind::PageDown)
        .scroll("?BROWSE:1", EventKind::ScrollDrag, 40)
        .drag("?BROWSE:1", "", "?NOTE")
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        Window w(d);
        w.open();
        w.setRows("?BROWSE:1", {{{"A"}}, {{"B"}}, {{"C"}}});
        for (;;) {
            Event e = w.waitEvent();
            if (e.kind == EventKind::OpenWindow || e.kind == EventKind::Selected) continue;
            events.push_back(describe(e));
            if (e.is(EventKind::Accepted, "?CLOSE")) break;
        }
    });
    EXPECT_EQ(tabNo, 2);
    EXPECT_EQ(note, "hello");
    EXPECT_EQ(group, "N");
    EXPECT_EQ(events, (std::vector<std::string>{"NewSelection ?SHEET 2", "Accepted ?NOTE", "NewSelection ?BROWSE:1 3",
                                                "Accepted ?METHOD", "Accepted ?GROUP", "Accepted ?GROUP",
                                                "PageDown ?BROWSE:1", "ScrollDrag ?BROWSE:1 40", "Drag ?BROWSE:1 'CODE'",
                                                "Drop ?NOTE 0 'CODE'", "Accepted ?CLOSE"}));
}

TEST_F(UiTest, TheErrorManagersMessagesWaitForTheScriptsAnswer) {
    std::vector<Level> levels;
    WindowDef d{.title = "Update Thing",
                .controls = {button("?OK", "&Save", {}), button("?DELETE", "&Delete", {}),
                             button("?CANCEL", "E&xit", {})}};
    Script s;
    s.window("Update Thing")
        .press("?OK")
        .message("Duplicate Key Error", "Adding this record creates a duplicate entry for the key: THG:NoKey",
                 Button::Ok)
        .press("?DELETE")
        .message("Confirm Delete", "Are you sure you want to delete the highlighted record?", Button::No)
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        AppErrors().setProcedureName("UpdThing");
        auto& fm = fw::Access("Thing");
        ASSERT_EQ(fm.Open(), Level::Benign);
        fm.PrimeRecord();
        fm.rec()["THG:No"] = "T1";
        ASSERT_EQ(fm.Insert(), Level::Benign);
        Window w(d);
        w.open();
        for (Event e = w.waitEvent(); !e.is(EventKind::Accepted, "?CANCEL"); e = w.waitEvent()) {
            if (e.is(EventKind::Accepted, "?OK")) {
                fm.PrimeRecord();
                fm.rec()["THG:No"] = "t1";
                levels.push_back(fm.Insert());
            }
            if (e.is(EventKind::Accepted, "?DELETE")) {
                fm.rec()["THG:No"] = "T1";
                ASSERT_EQ(fm.Fetch("THG:NoKey"), Level::Benign);
                levels.push_back(fw::Relate("Thing").Delete(true));
            }
        }
        fm.Close();
        AppErrors().clearProcedureName();
    });
    EXPECT_EQ(levels, (std::vector<Level>{Level::Notify, Level::Cancel}));
    auto h = AppErrors().history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].answer, Button::Ok);
    EXPECT_EQ(h[0].procedure, "UpdThing");
    EXPECT_EQ(h[1].answer, Button::No);
}

TEST_F(UiTest, TheWindowThatCalledComesBackToTheFrontWhenItsWindowCloses) {
    // The frame starts two browses on threads of their own; the user goes
    // back to the first and adds through its form; saving the form brings
    // that browse forward, not the browse opened last. A window whose caller
    // has closed in the meantime gives way to its caller's caller.
    WindowDef frame{.title = "Frame", .controls = {button("?TYPE", "Type", {}), button("?LOC", "Location", {}),
                                                   button("?EXIT", "Exit", {})}};
    auto browse = [](const char* title) {
        return WindowDef{.title = title,
                         .controls = {button("?INSERT", "&Add", {}), button("?LOOKUP", "&Look", {}),
                                      button("?CLOSE", "Close", {})}};
    };
    WindowDef form{.title = "Update Type", .controls = {button("?OK", "&Save", {})}};
    WindowDef lookup{.title = "Select Chart", .controls = {button("?OK", "&Select", {})}};
    std::vector<std::string> front;
    auto active = [&](Window&) { front.push_back(currentRuntime()->activeWindow()->title()); };
    Script s;
    s.window("Frame").press("?TYPE").window("Browse Type").activate("Frame").press("?LOC").window("Browse Location")
        .activate("Browse Type").press("?INSERT").window("Update Type").press("?OK").closed()
        .check(active)
        // The type browse starts a look-up on a thread of its own and closes;
        // the look-up's caller is gone, so the frame comes forward.
        .press("?LOOKUP").window("Select Chart").in("Browse Type").press("?CLOSE").in("Select Chart")
        .press("?OK").closed()
        .check(active)
        .in("Browse Location").press("?CLOSE").in("Frame").press("?EXIT");
    EXPECT_SCRIPT_OK(s, [&] {
        auto runBrowse = [&](const char* title) {
            Window b(browse(title));
            b.open();
            for (Event e = b.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE"); e = b.waitEvent()) {
                if (e.is(EventKind::Accepted, "?INSERT")) {
                    Window f(form);
                    f.open();
                    for (Event g = f.waitEvent(); !g.is(EventKind::Accepted, "?OK"); g = f.waitEvent()) {
                    }
                } else if (e.is(EventKind::Accepted, "?LOOKUP")) {
                    start([&] {
                        Window l(lookup);
                        l.open();
                        for (Event g = l.waitEvent(); !g.is(EventKind::Accepted, "?OK"); g = l.waitEvent()) {
                        }
                    });
                }
            }
        };
        Window w(frame);
        w.open();
        for (Event e = w.waitEvent(); !e.is(EventKind::Accepted, "?EXIT"); e = w.waitEvent()) {
            if (e.is(EventKind::Accepted, "?TYPE")) start([&] { runBrowse("Browse Type"); });
            if (e.is(EventKind::Accepted, "?LOC")) start([&] { runBrowse("Browse Location"); });
        }
    });
    EXPECT_EQ(front, (std::vector<std::string>{"Browse Type", "Frame"}));
}

TEST_F(UiTest, AltAndALetterWorksTheWindowsOwnMnemonicFirst) {
    // Alt+letter reaches the window as the mnemonic of its own control
    // (a button is pressed, a check box ticked, a prompt moves to its entry,
    // a tab is chosen); a letter no usable control has is left to the menu bar.
    Var name;
    WindowDef d{.title = "Browse Type",
                .controls = {prompt("?PROMPT", "&Name:", {}), entry("?NAME", "@s20", {}, name),
                             check("?ALL", "Show a&ll", {}, name), sheet("?SHEET", {}),
                             tab("?TAB1", "&General", "?SHEET"), tab("?TAB2", "&Remarks", "?SHEET"),
                             button("?INSERT", "&Add", {}), button("?DELETE", "&Delete", {}).asDisabled(),
                             button("?HIDDEN", "&Query", {}).asHidden(), button("?AMP", "Save && E&xit", {})}};
    struct Case {
        KeyCode k;
        std::vector<std::string> events;  // none: no control has it
    } cases[] = {
        {key::Alt | 'A', {"Accepted ?INSERT Alt+A"}},
        {key::Alt | 'L', {"Selected ?ALL", "Accepted ?ALL Alt+L"}},
        {key::Alt | 'N', {"Selected ?NAME"}},
        {key::Alt | 'R', {"NewSelection ?SHEET 2"}},
        {key::Alt | 'X', {"Accepted ?AMP Alt+X"}},
        {key::Alt | 'D', {}},  // disabled
        {key::Alt | 'Q', {}},  // hidden
        {key::Alt | 'E', {}},  // "&&" is no mnemonic
        {key::Ctrl | 'A', {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        bool owned = true;
        Script s;
        s.window("Browse Type").check([&](Window& w) { owned = w.mnemonic(c.k) != nullptr; })
            .focus("?INSERT").key(c.k).wait(100).closed();
        std::string why = runScript(s, [&] {
            WindowDef def = d;
            def.timer = 10;
            Window w(def);
            w.open();
            bool ready = false;  // what comes before the focus is on ?INSERT is the opening's
            for (;;) {
                Event e = w.waitEvent();
                if (e.kind == EventKind::Timer) break;
                if (ready) got.push_back(describe(e));
                ready = ready || e.is(EventKind::Selected, "?INSERT");
            }
        });
        EXPECT_EQ(why, "") << keyName(c.k);
        EXPECT_EQ(owned, !c.events.empty()) << keyName(c.k);
        EXPECT_EQ(got, c.events) << keyName(c.k);
    }
}

TEST_F(UiTest, ALetterTwoControlsShareMovesBetweenThemAndAUniqueOneActsAtOnce) {
    // Every caption keeps the letter it is declared with. Where two controls
    // of the window share a letter, Alt+letter moves the focus from one to
    // the next (a prompt's to the entry after it) and presses nothing; a
    // letter one control has acts at once. A caption's key is the letter
    // after its first "&".
    Var v;
    WindowDef d{.title = "Update Asset",
                .controls = {prompt("?SERIAL:PROMPT", "&Serial No :", {}), entry("?SERIAL", "@s20", {}, v),
                             prompt("?PRICE:PROMPT", "&Price", {}), entry("?PRICE", "@s20", {}, v),
                             check("?ALL", "&All items", {}, v), button("?OK", "&Save", {}),
                             button("?POST", "P&ost", {}), button("?START", "S&tart &Import", {}),
                             button("?CANCEL", "C&ancel", {}), menu("?UTILITIES", "&Utilities"),
                             item("?DOS", "Dos &Prompt", "?UTILITIES"),
                             item("?PASSWORDS", "&Password Maintenance", "?UTILITIES")}};
    {
        Window w(d);
        for (const Control& c : d.controls) EXPECT_EQ(w.control(c.id).text, c.text) << c.id;
    }
    std::vector<std::string> got;
    Script s;
    s.window("Update Asset")
        .key(key::Alt | 'S')   // ?SERIAL has the focus: on to Save
        .key(key::Alt | 'S')   // back to the serial number
        .key(key::Alt | 'P')   // one prompt has P: its entry at once
        .key(key::Alt | 'A')   // "&All items" and "C&ancel": the check box first
        .key(key::Alt | 'A')   // then the button, not pressed
        .key(key::Alt | 'I')   // no key: only the first "&" marks one
        .key(key::Alt | 'T')   // one button has T: pressed
        .key(key::Alt | 'O')
        .closed();
    EXPECT_EQ(runScript(s,
                        [&] {
                            Window w(d);
                            w.open();
                            for (;;) {
                                const Event e = w.waitEvent();
                                if (e.kind == EventKind::OpenWindow) continue;
                                got.push_back(describe(e));
                                if (got.back() == "Accepted ?POST Alt+O") break;
                            }
                        }),
              "");
    EXPECT_EQ(got, (std::vector<std::string>{"Selected ?SERIAL", "Selected ?OK", "Selected ?SERIAL", "Selected ?PRICE",
                                             "Selected ?ALL", "Selected ?CANCEL", "Accepted ?START Alt+T",
                                             "Accepted ?POST Alt+O"}));
}

TEST_F(UiTest, ASheetsTabsAreReachedAndChangedByKeys) {
    // The tab strip is a Tab stop between the controls around it (never the
    // first focus); Ctrl+Tab and Ctrl+PageDown show the next tab, Ctrl+Shift+Tab
    // and Ctrl+PageUp the one before, round; the mnemonic of a control on a
    // tab not shown brings that tab forward, unless a control shown has the
    // letter; the program's move to such a control does too; a tab is not
    // left while an entry on it holds text it refused.
    Var name, price, note;
    WindowDef d{.title = "Update Asset",
                .controls = {prompt("?NAME:PROMPT", "&Name:", {}), entry("?NAME", "@s20", {}, name),
                             sheet("?SHEET", {}), tab("?TAB1", "General", "?SHEET"),
                             prompt("?PRICE:PROMPT", "&Price:", {}).in("?TAB1"),
                             entry("?PRICE", "@n6", {}, price).in("?TAB1"), tab("?TAB2", "Remarks", "?SHEET"),
                             prompt("?NOTE:PROMPT", "N&ote:", {}).in("?TAB2"),
                             entry("?NOTE", "@s20", {}, note).in("?TAB2"),
                             button("?PRINT", "&Print", {}).in("?TAB2"), button("?PRINT:2", "P&rint", {}).in("?TAB1"),
                             button("?OK", "OK", {})}};
    std::vector<std::string> foci;
    std::vector<int> shown;
    auto at = [&](Window& w) {
        foci.push_back(w.focus());
        shown.push_back(w.control("?SHEET").choice);
    };
    Script s;
    s.window("Update Asset").check(at);
    s.key(key::Tab).check(at).key(key::Tab).check(at);                                // the strip, the page
    s.key(key::Ctrl | key::Tab).check(at).key(key::Ctrl | key::PgDn).check(at);        // round
    s.key(key::Ctrl | key::ShiftTab).check(at).key(key::Ctrl | key::PgUp).check(at);
    s.key(key::Alt | 'O').check(at);   // the note's prompt, on the tab not shown
    s.key(key::Alt | 'P').check(at);   // "&Print" on tab 2 shown: its own, not the price
    s.key(key::Alt | 'R').check(at);   // "P&rint" on tab 1: tab 1 forward, pressed
    s.type("?PRICE", "12x").choose("?SHEET", 2).check(at);  // refused: tab 1 stays
    s.type("?PRICE", "12").key(key::Alt | 'O').check(at).press("?OK").closed();
    std::vector<std::string> pressed;
    EXPECT_SCRIPT_OK(s, [&] {
        Window w(d);
        w.open();
        for (Event e = w.waitEvent(); !e.is(EventKind::Accepted, "?OK"); e = w.waitEvent()) {
            if (e.kind == EventKind::Accepted && e.control.starts_with("?PRINT")) pressed.push_back(e.control);
        }
    });
    EXPECT_EQ(foci, (std::vector<std::string>{"?NAME", "?SHEET", "?PRICE", "?NOTE", "?PRICE", "?NOTE", "?PRICE",
                                              "?NOTE", "?NOTE", "?PRINT:2", "?PRICE", "?NOTE"}));
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2, 1, 2, 1, 2, 2, 1, 1, 2}));
    EXPECT_EQ(pressed, (std::vector<std::string>{"?PRINT", "?PRINT:2"}));

    // The program moves the focus to a control on a tab not shown.
    Script p;
    p.window("Update Asset").check(at).close().closed();
    foci.clear();
    shown.clear();
    EXPECT_SCRIPT_OK(p, [&] {
        Window w(d);
        w.open();
        w.select("?NOTE");
        for (Event e = w.waitEvent(); e.kind != EventKind::CloseWindow && e.kind != EventKind::CloseDown;
             e = w.waitEvent()) {
        }
    });
    EXPECT_EQ(foci, std::vector<std::string>{"?NOTE"});
    EXPECT_EQ(shown, std::vector<int>{2});
}
