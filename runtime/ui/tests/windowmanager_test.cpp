// The window manager: request and response, procedure names, components,
// saved window positions, and a window that stays live while another thread
// works in batches.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "qm/datetime.h"
#include "qm/db/table.h"

using namespace uitest;

namespace {

// A small form: Save completes it, Exit cancels it.
struct Seen {
    // The request the window manager holds in its own member once its Init has run; the cases
    // expect Select here.
    Request request = Request::None;
    // The global WindowRequest() read at the same moment. It is expected to be None, so a
    // procedure called from the open window does not inherit its caller's request.
    Request requestWhileOpen = Request::None;
    std::string nameWhileOpen;
};

// Runs the window to its end and returns the response of Run(). The window writes into seen from
// Init, so seen stays filled after the window itself is gone.
Response UpdThing(Seen& seen) {
    struct ThisWindow : WindowManager {
        Seen& seen;
        ThisWindow(Seen& s)
            : WindowManager("UpdThing", WindowDef{.title = "Update Thing",
                                                  .at = {20, 30, 180, 90},
                                                  .resizable = true,
                                                  .controls = {button("?OK", "&Save", {}).asDefault(),
                                                               button("?CANCEL", "E&xit", {})}}),
              seen(s) {
            // These two names tie the buttons to the response: accepting ?OK ends the window with
            // Completed and ?CANCEL with Cancelled. Escape and the close box give Cancelled too,
            // without a press of the button.
            okControl = "?OK";
            cancelControl = "?CANCEL";
        }
        Level Init() override {
            // The base Init has to come first. By the time it returns, the request has been moved
            // into the member and the procedure name set, and the next three lines record exactly
            // that.
            Level l = WindowManager::Init();
            seen.request = request;
            seen.requestWhileOpen = WindowRequest();
            seen.nameWhileOpen = AppErrors().procedureName();
            return l;
        }
    } w(seen);
    return w.Run();
}

// Reads the whole file into one string. A file that cannot be opened gives an empty string rather
// than an error, so a missing file shows up as a failed comparison in the caller.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Each row reaches the same window by a different way out, and the response must agree in the
// return value and in the global WindowResponse().
TEST_F(UiTest, AWindowTakesItsRequestAndLeavesItsResponse) {
    struct Case {
        const char* name;
        Script script;
        Response response;
    } cases[] = {
        {"Save completes", Script().window("Update Thing").press("?OK").closed(), Response::Completed},
        {"Enter presses Save", Script().window("Update Thing").key(key::Enter).closed(), Response::Completed},
        {"Exit cancels", Script().window("Update Thing").press("?CANCEL").closed(), Response::Cancelled},
        {"Escape cancels", Script().window("Update Thing").key(key::Esc).closed(), Response::Cancelled},
        {"the close box cancels", Script().window("Update Thing").close().closed(), Response::Cancelled},
    };
    for (auto& c : cases) {
        Seen seen;
        // Both start as None, which no row expects, so a script that stops before UpdThing returns
        // cannot pass by accident. The "?" in nameAfter serves the same end.
        Response returned = Response::None, left = Response::None;
        std::string nameAfter = "?";
        std::string why = runScript(c.script, [&] {
            // Plays the part of a calling procedure. UpdThing puts its own name in place while it
            // is open and must bring "ViewThing" back when it ends.
            AppErrors().setProcedureName("ViewThing");
            WindowRequest() = Request::Select;
            returned = UpdThing(seen);
            left = WindowResponse();
            nameAfter = AppErrors().procedureName();
            // Takes the caller's name off again, so that the next row starts without it.
            AppErrors().clearProcedureName();
        });
        EXPECT_EQ(why, "") << c.name;
        EXPECT_EQ(seen.request, Request::Select) << c.name;
        EXPECT_EQ(seen.requestWhileOpen, Request::None) << c.name;
        EXPECT_EQ(seen.nameWhileOpen, "UpdThing") << c.name;
        EXPECT_EQ(nameAfter, "ViewThing") << c.name;
        EXPECT_EQ(returned, c.response) << c.name;
        EXPECT_EQ(left, c.response) << c.name;
    }
}

// Three runs of one window share one settings file. Each run opens from what the run before it
// wrote on closing, so their order matters.
TEST_F(UiTest, WindowPositionsAreSavedAndRestoredUnderTheProcedureName) {
    Seen seen;
    // First run: moved and resized, then closed.
    Script first;
    first.window("Update Thing")
        .check([](Window& w) { EXPECT_EQ(w.geometry(), (Rect{20, 30, 180, 90})); })
        .move({50, 60, 220, 130})
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(first, [&] { UpdThing(seen); });
    // Read from disk straight after the run: the close itself must have written the section, not
    // some later flush.
    std::string ini = fileText(dir.path() / "uitest.INI");
    EXPECT_NE(ini.find("[UpdThing]"), std::string::npos) << ini;
    EXPECT_EQ(AppIni().getInt("UpdThing", "X"), 50);
    EXPECT_EQ(AppIni().getInt("UpdThing", "Height"), 130);

    // Second run: it opens where it was left; maximised, it keeps the place it had.
    Script second;
    // The move to 0, 0, 640, 480 is made with the maximized flag set. The file must then hold
    // Maximized=1 but still X=50 and Width=220, so that restoring the window later has a normal
    // place to go back to.
    second.window("Update Thing")
        .check([](Window& w) {
            EXPECT_EQ(w.geometry(), (Rect{50, 60, 220, 130}));
            EXPECT_FALSE(w.maximized());
        })
        .move({0, 0, 640, 480}, true)
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(second, [&] { UpdThing(seen); });

    // A fresh settings manager reads what was written to the file.
    IniFile reread(dir.path() / "uitest.INI");
    // Read through a second IniFile, not AppIni(), so these values come from the file and not from
    // what the first object holds in memory.
    EXPECT_EQ(reread.getInt("UpdThing", "Maximized"), 1);
    EXPECT_EQ(reread.getInt("UpdThing", "X"), 50);
    EXPECT_EQ(reread.getInt("UpdThing", "Width"), 220);

    Script third;
    third.window("Update Thing")
        .check([](Window& w) {
            // A maximized window still reports its normal rectangle from geometry(), so one check
            // covers both the flag and the place.
            EXPECT_TRUE(w.maximized());
            EXPECT_EQ(w.geometry(), (Rect{50, 60, 220, 130}));
        })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(third, [&] { UpdThing(seen); });
}

// The window definition does not ask for resizable. X=5 and Y=6 replace the designed 1 and 2,
// while the 999s are ignored and the designed 100 by 50 stands, giving 5, 6, 100, 50.
TEST_F(UiTest, AFixedSizeWindowTakesOnlyItsPlaceFromTheSettingsFile) {
    AppIni().setInt("Fixed", "X", 5);
    AppIni().setInt("Fixed", "Y", 6);
    AppIni().setInt("Fixed", "Width", 999);
    AppIni().setInt("Fixed", "Height", 999);
    Script s;
    s.window("Fixed").check([](Window& w) { EXPECT_EQ(w.geometry(), (Rect{5, 6, 100, 50})); }).close().closed();
    EXPECT_SCRIPT_OK(s, [] {
        WindowManager w("Fixed", WindowDef{.title = "Fixed", .at = {1, 2, 100, 50}});
        w.Run();
    });
}

// The lines of one section of a settings file as written, in order.
std::vector<std::string> sectionLines(const std::string& text, const std::string& section) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    // Any line that starts with a bracket ends the section before it, and the name must match the
    // whole line. Blank lines are dropped, and a section that is not in the text gives an empty
    // list.
    for (std::string l; std::getline(in, l);) {
        if (l.starts_with("[")) {
            inside = l == "[" + section + "]";
            continue;
        }
        if (inside && !l.empty()) lines.push_back(l);
    }
    // Sorting makes the comparison independent of the order in which keys reach the file. The
    // expected lists therefore have to be in sorted order too, for example Height, Maximize,
    // Minimize, Width, XPos, YPos.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Each program's placement format: the keys a window's close writes, those
// it removes, and a file written before in the other naming read on opening.
TEST_F(UiTest, AWindowKeepsItsPlaceInTheKeysOfTheProgramsFormat) {
    PlacementFormat corvelle = libraryPlacement();
    // Starts from the library's key names and turns on two rules: a size is written just for
    // resizable windows, and placement keys that a close does not write are removed. The fourth
    // row shows both, as the old Width=300 and Height=300 vanish.
    corvelle.sizeOnlyWhenResizable = corvelle.removeUnwritten = true;
    struct Case {
        const char* name;
        PlacementFormat format;
        // The maximize flag is handed to the script's move, so it says how the window stands when
        // it closes, not how it opens.
        bool resizable, maximize;
        std::vector<std::pair<std::string, std::string>> before;  // in the section when it opens
        Rect opensAt;
        // The section's complete contents after the close, sorted. A key too many fails the row
        // just as a missing one does.
        std::vector<std::string> after;
    };
    // Both rectangles have the same size and differ in place alone, so one move serves the fixed
    // and the resizable windows.
    const Rect design{1, 2, 100, 50}, moved{40, 45, 100, 50};
    // These are the runtime's own key names. The rows that use them run under a format with XPos
    // and YPos, so opening at 5, 6 proves that the other naming is read as well.
    const std::vector<std::pair<std::string, std::string>> old = {{"X", "5"}, {"Y", "6"}, {"Maximized", "0"}};
    const Case cases[] = {
        {"the runtime's own", {}, false, false, {}, design,
         {"Height=50", "Maximized=0", "Minimized=0", "Width=100", "X=40", "Y=45"}},
        {"the library's names, a file of the old ones read and left", libraryPlacement(), false, false, old,
         {5, 6, 100, 50}, {"Height=50", "Maximize=No", "Minimize=No", "Width=100", "XPos=40", "YPos=45"}},
        {"the library's names, maximised: the normal place stays", libraryPlacement(), true, true,
         {{"XPos", "3"}, {"YPos", "4"}, {"Maximize", "No"}}, {3, 4, 100, 50},
         {"Maximize=Yes", "Minimize=No", "XPos=3", "YPos=4"}},
        {"no size for a window of fixed size, none left from before", corvelle, false, false,
         {{"XPos", "7"}, {"YPos", "8"}, {"Width", "300"}, {"Height", "300"}}, {7, 8, 100, 50},
         {"Maximize=No", "Minimize=No", "XPos=40", "YPos=45"}},
        {"maximised: its size, and its place removed", corvelle, true, true, old, {5, 6, 100, 50},
         {"Height=50", "Maximize=Yes", "Minimize=No", "Width=100"}},
    };
    for (const Case& c : cases) {
        // The format is shared by the whole program, so it is set before the window opens and put
        // back to the default after the loop; otherwise later tests would read and write other
        // keys.
        setPlacementFormat(c.format);
        // Every row uses the same section, so whatever the row before left there must go before
        // this row's own keys are put in.
        AppIni().deleteSection("Placed");
        for (const auto& [k, v] : c.before) AppIni().setString("Placed", k, v);
        Script s;
        s.window("Placed")
            .check([&](Window& w) { EXPECT_EQ(w.geometry(), c.opensAt) << c.name; })
            .move(moved, c.maximize)
            .close()
            .closed();
        EXPECT_SCRIPT_OK(s, [&] {
            WindowManager w("Placed", WindowDef{.title = "Placed", .at = design, .resizable = c.resizable});
            w.Run();
        });
        EXPECT_EQ(sectionLines(fileText(dir.path() / "uitest.INI"), "Placed"), c.after) << c.name;
    }
    setPlacementFormat({});
}

TEST_F(UiTest, ComponentsTakeTheFirstLookAtEveryEvent) {
    // A component that notes every event offered to it and keeps the alert key for itself.
    struct Keys : WindowComponent {
        std::vector<std::string> seen;
        Window* w = nullptr;
        // Uses w, so the pointer must be set before the window manager asks its components for
        // their alerts.
        void SetAlerts() override { w->alert(key::Insert); }
        Level TakeEvent(const Event& e) override {
            seen.push_back(describe(e));
            // Notify ends the handling of the event here, so the window's own methods do not get
            // it. Benign lets it go on to the window.
            return e.kind == EventKind::AlertKey ? Level::Notify : Level::Benign;
        }
    };
    struct ThisWindow : WindowManager {
        using WindowManager::WindowManager;
        // Holds what gets as far as TakeFieldEvent, for comparison with the component's longer
        // list.
        std::vector<std::string> fieldEvents;
        Level TakeFieldEvent() override {
            fieldEvents.push_back(describe(event()));
            return Level::Benign;
        }
    };
    Keys keys;
    std::vector<std::string> fieldEvents;
    Script s;
    s.window("Browse").key(key::Insert).press("?CLOSE").closed();
    EXPECT_SCRIPT_OK(s, [&] {
        ThisWindow w("Browse", WindowDef{.title = "Browse", .controls = {button("?CLOSE", "E&xit", {})}});
        w.cancelControl = "?CLOSE";
        keys.w = &w.window();
        // The component is handed over before Run so that it sees OpenWindow, the first event. It
        // is declared outside the lambda and so outlives the window that uses it.
        w.AddItem(keys);
        w.Run();
        // Copied out here because the window is destroyed at the end of the lambda, before the
        // lists are compared.
        fieldEvents = w.fieldEvents;
    });
    // The button is the sole control, so it is selected on opening and the Insert key is reported
    // against it. The press then arrives as Accepted.
    EXPECT_EQ(keys.seen, (std::vector<std::string>{"OpenWindow", "Selected ?CLOSE", "AlertKey ?CLOSE Insert",
                                                   "Accepted ?CLOSE"}));
    // The alert key was taken by the component; the window saw the rest.
    EXPECT_EQ(fieldEvents, (std::vector<std::string>{"Selected ?CLOSE"}));
}

TEST_F(UiTest, AWindowKeepsAnsweringWhileAnotherThreadWorksInBatchesOnItsTimer) {
    // The process always writes a full batch before it looks at the total, so kRecords must be a
    // multiple of kBatch to end exactly on it: 500 / 50 gives ten timer events.
    constexpr int kRecords = 500, kBatch = 50;
    int pings = 0;
    // Minus one tells "Ping was never accepted" apart from "accepted before any record was
    // written".
    int doneAtPing = -1;
    int written = 0;
    std::vector<int64_t> bar;

    // The process: one batch of records per timer event, with its progress bar.
    auto process = [&] {
        struct Process : WindowManager {
            int& written;
            std::vector<int64_t>& bar;
            Process(int& w, std::vector<int64_t>& b)
                : WindowManager("ProcessThings", WindowDef{.title = "Processing", .timer = 10,
                                                           .controls = {progress("?PROGRESS", {}, 0, kRecords),
                                                                        button("?CANCEL", "Cancel", {})}}),
                  written(w), bar(b) {
                cancelControl = "?CANCEL";
            }
            Level TakeWindowEvent() override {
                // Timer events are handled completely below; all other window events go to the
                // base class, which the window needs for its normal opening and closing.
                if (event().kind != EventKind::Timer) return WindowManager::TakeWindowEvent();
                auto& fm = fw::Access("Thing");
                // One transaction covers one batch. It is begun and committed within a single
                // timer event, so it is never left open while the window waits for its next event.
                db::Transaction tx;
                EXPECT_TRUE(tx.begin({&fm.table()}, 1000).ok());
                for (int i = 0; i < kBatch; ++i) {
                    fm.PrimeRecord();
                    // The running count makes the keys unique across batches: the first holds P0
                    // to P49, the second P50 to P99, and the last ends at P499.
                    fm.rec()["THG:No"] = "P" + std::to_string(written);
                    EXPECT_EQ(fm.Insert(), Level::Benign);
                    ++written;
                }
                EXPECT_TRUE(tx.commit().ok());
                window().setProgress("?PROGRESS", written);
                // Read back from the control instead of copying written, so the list records what
                // the progress bar really holds after each batch.
                bar.push_back(window().control("?PROGRESS").progress);
                // Below 500 the window just waits for the next timer event. At 500 PostCompleted
                // ends it, which lets p.Run() return and the table be closed.
                if (written < kRecords) return Level::Benign;
                PostCompleted();
                return Level::Benign;
            }
        } p(written, bar);
        // The table is opened before the window and closed after it, around all the batches. A
        // failed open leaves this lambda alone, so the window never appears and the script reports
        // it.
        ASSERT_EQ(fw::Access("Thing").Open(), Level::Benign);
        p.Run();
        fw::Access("Thing").Close();
    };

    struct Frame : WindowManager {
        // The frame keeps its own copy of the callable, while the counters are references to the
        // test's locals, which must outlive both windows.
        std::function<void()> process;
        int& pings;
        int& doneAtPing;
        int& written;
        Frame(std::function<void()> p, int& pi, int& d, int& w)
            : WindowManager("Main", WindowDef{.title = "Main",
                                              .controls = {button("?START", "Start", {}), button("?PING", "Ping", {}),
                                                           button("?CLOSE", "E&xit", {})}}),
              process(std::move(p)), pings(pi), doneAtPing(d), written(w) {
            cancelControl = "?CLOSE";
        }
        Level TakeAccepted() override {
            // start returns without waiting for the process to finish. That is what lets this
            // window go back to its events and accept Ping while the other is still working.
            if (event().on("?START")) start(process);
            if (event().on("?PING")) {
                ++pings;
                // A snapshot of the other window's progress at the moment Ping is handled.
                doneAtPing = written;
            }
            // Called for every button, since the base class is what acts on ?CLOSE.
            return WindowManager::TakeAccepted();
        }
    };

    Script s;
    s.window("Main")
        .press("?START")
        .window("Processing")
        .wait(250)  // two timer events: two batches
        .in("Main")
        .press("?PING")
        .in("Processing")
        .closed()  // the process runs to its end
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        Frame f(process, pings, doneAtPing, written);
        f.Run();
    });
    EXPECT_EQ(pings, 1);
    // Ping was answered after 100 of the 500 records, so the main window did respond in the middle
    // of the work and not after it.
    EXPECT_EQ(doneAtPing, 2 * kBatch);
    EXPECT_EQ(written, kRecords);
    EXPECT_EQ(bar, (std::vector<int64_t>{50, 100, 150, 200, 250, 300, 350, 400, 450, 500}));
    // Counted through a separate Table object once both windows have ended, so the figure is what
    // was committed and not the process's own count.
    db::Table t(thingSpec().def);
    ASSERT_TRUE(t.open().ok());
    EXPECT_EQ(t.records(), kRecords);
}

// A figure that does not fit, met while taking an event (a default worked
// out as the user reaches a field, a total worked out when a value is
// typed), is refused on that field: a message, the focus back on the field
// with its earlier value, and the window goes on.
TEST_F(UiTest, ADecimalErrorInAnEventIsRefusedOnItsFieldAndTheWindowGoesOn) {
    struct ThisWindow : WindowManager {
        // Both variables belong to the window object and are bound to its entries in Init, so the
        // test can still read the price after Run returns.
        Decimal price = Decimal::parse("12.50"), quantity;
        ThisWindow()
            : WindowManager("UpdPrice", WindowDef{.title = "Update Price",
                                                  .at = {20, 30, 180, 90},
                                                  .controls = {entry("?QTY", "@n-20.2", {}), entry("?PRICE", "@n15.2", {}),
                                                               button("?OK", "&Save", {}).asDefault()}}) {
            okControl = "?OK";
        }
        Level Init() override {
            Level l = WindowManager::Init();
            Open();
            window().bind("?QTY", Var(quantity));
            window().bind("?PRICE", Var(price));
            return l;
        }
        // The price is worked out when the quantity is typed, and as the
        // price is reached; neither fits DECIMAL(13,2) for a large quantity.
        Level TakeAccepted() override {
            if (event_.on("?QTY")) {
                // DECIMAL(13,2) leaves eleven digits before the point. 99999999999 * 1000 needs
                // fourteen, so toStorage fails before the assignment and price keeps 12.50; the
                // display and the base call below are skipped as well.
                price = (quantity * Decimal(1000)).toStorage(13, 2);
                window().display("?PRICE");
            }
            return WindowManager::TakeAccepted();
        }
        Level TakeSelected() override {
            // The same quantity times 100 is 9999999999900, thirteen digits before the point, and
            // is refused too. Here the event belongs to ?PRICE, so that is where the focus must
            // stay.
            if (event_.on("?PRICE")) price = (quantity * Decimal(100)).toStorage(13, 2);
            return WindowManager::TakeSelected();
        }
    };
    const std::string refused =
        "The value is too large for this field, or cannot be worked out.  The field keeps its earlier value.";
    Decimal saved;
    Script s;
    s.window("Update Price")
        .type("?QTY", "99999999999")
        .message("", refused + "|(value 99999999999000.00 does not fit DECIMAL(13,2))", Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(w.focus(), "?QTY");
            // The picture pads to fifteen characters, so the blanks in front are part of the
            // expected text.
            EXPECT_EQ(w.control("?PRICE").screen, "          12.50");
        })
        .focus("?PRICE")
        .message("", refused + "|(value 9999999999900.00 does not fit DECIMAL(13,2))", Button::Ok)
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?PRICE"); })
        .type("?QTY", "2")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRICE").screen, "       2,000.00"); })
        .press("?OK")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        ThisWindow w;
        EXPECT_EQ(w.Run(), Response::Completed);
        saved = w.price;
    });
    // 2 * 1000, from accepting the quantity. Had the price field been selected before Save,
    // TakeSelected would have left 2 * 100 = 200.
    EXPECT_EQ(saved, Decimal(2000));
}

// The message about a refused entry names it by the prompt before it (its
// caption without the mnemonic mark and closing colon); an entry without a
// prompt gets the reason alone. Once answered, the entry has the focus with
// its text selected, wherever the focus was; left again as it was refused,
// it says why again and keeps the focus until it takes a value.
TEST_F(UiTest, ARefusedEntryIsNamedByItsPromptAndKeepsTheFocusSelectedUntilItTakesAValue) {
    Decimal rate, total, bare;
    struct Case {
        const char* id;
        const char* typed;
        const char* message;
    };
    // The names come from the prompts below. "Sub &Total && Tax :" loses its single mark, turns
    // the doubled one into one "&", and drops the colon with the blank before it, giving "Sub
    // Total & Tax". An exponent is no valid number here, so "1e5" is refused as such and not as
    // too large.
    const Case cases[] = {
        {"?RATE", "2205", "Depreciation Rate: The number \"2205\" is too large: the largest that fits is 999.99"},
        {"?TOTAL", "1e5", "Sub Total & Tax: Invalid number \"1e5\""},
        {"?BARE", "12345", "The number \"12345\" is too large: the largest that fits is 9,999"},
    };
    Script s;
    s.window("Rates");
    for (const Case& c : cases) {
        // The check runs when the script is played, after this loop has finished, so it keeps its
        // own copy of the id.
        auto selected = [id = std::string(c.id)](Window& w) {
            EXPECT_EQ(w.focus(), id);
            EXPECT_TRUE(w.focusSelected()) << id;
        };
        // Starting on ?OTHER puts the focus somewhere else before each entry. The second click
        // tries to leave with the refused text still there and must bring the same message. The
        // final "1" is accepted, which frees the focus for the next row.
        s.click("?OTHER")
            .type(c.id, c.typed)
            .message("Entry Error", c.message, Button::Ok)
            .check(selected)
            .click("?OTHER")
            .message("Entry Error", c.message, Button::Ok)
            .check(selected)
            .type(c.id, "1");
    }
    s.press("?CANCEL").closed();
    EXPECT_SCRIPT_OK(s, [&] {
        // ?BARE follows directly after another entry, so its message must not borrow the prompt
        // that belongs to ?TOTAL.
        WindowManager w("Rates", WindowDef{.title = "Rates",
                                           .controls = {prompt("?PROMPT:RATE", "&Depreciation Rate ", {}),
                                                        entry("?RATE", "@N6.2", {}, Var(rate)),
                                                        prompt("?PROMPT:TOTAL", "Sub &Total && Tax :", {}),
                                                        entry("?TOTAL", "@n12.2", {}, Var(total)),
                                                        entry("?BARE", "@n5.0", {}, Var(bare)),
                                                        entry("?OTHER", "@s10", {}),
                                                        button("?CANCEL", "E&xit", {})}});
        w.cancelControl = "?CANCEL";
        w.Run();
    });
}

// Text that an entry's picture refuses stays on show and says why, and no
// button but the one that leaves runs on it, whatever the window redisplays
// meanwhile; a value the program gives the variable replaces it.
TEST_F(UiTest, ARefusedEntryKeepsItsTextSaysWhyAndStopsTheButtons) {
    using qm::dayNumber;
    int32_t since = 0;
    std::vector<int32_t> computed;
    struct ThisWindow : WindowManager {
        // Gets one date each time Compute is really accepted, so an empty list proves that the
        // button's code did not run.
        std::vector<int32_t>& computed;
        ThisWindow(int32_t& since, std::vector<int32_t>& c)
            : WindowManager("Compute", WindowDef{.title = "Compute",
                                                 .at = {0, 0, 200, 80},
                                                 .controls = {entry("?SINCE", "@d06", {}, Var::date(since)),
                                                              button("?COMPUTE", "&Compute", {}).asDefault(),
                                                              button("?CANCEL", "E&xit", {})}}),
              computed(c), since_(since) {
            cancelControl = "?CANCEL";
        }
        Level TakeEvent() override {
            Level l = WindowManager::TakeEvent();
            // The event may have closed the window, hence the test. The redisplay puts refused
            // text at risk: a plain refresh from the variable would replace "31/02/2025" with the
            // earlier date.
            if (window().isOpen()) window().display();  // as windows do after every event
            return l;
        }
        Level TakeAccepted() override {
            if (event_.on("?COMPUTE")) computed.push_back(since_);
            return WindowManager::TakeAccepted();
        }
        int32_t& since_;
    };
    const std::string why = "Invalid date \"31/02/2025\": February 2025 has no day 31";
    // Used after each refusal. The screen shows the refused text while the variable still holds
    // 31/01/2025, the last date accepted, and Compute has not run.
    auto refused = [&](Window& w) {
        EXPECT_EQ(w.text("?SINCE"), "31/02/2025");
        EXPECT_TRUE(w.control("?SINCE").showsError());
        EXPECT_EQ(w.focus(), "?SINCE");
        EXPECT_EQ(since, dayNumber(2025, 1, 31));
        EXPECT_TRUE(computed.empty());
    };
    Script s;
    // Compute is tried by a press and again by Enter, which goes to the default button. Both must
    // repeat the message instead of running on the earlier date.
    s.window("Compute")
        .type("?SINCE", "31/01/2025")
        .type("?SINCE", "31/02/2025")
        .message("Entry Error", why, Button::Ok)
        .check(refused)
        .press("?COMPUTE")
        .message("Entry Error", why, Button::Ok)
        .check(refused)
        .key(key::Enter)
        .message("Entry Error", why, Button::Ok)
        .check(refused)
        .type("?SINCE", "28/02/2025")
        .press("?COMPUTE")
        .check([&](Window& w) {
            EXPECT_FALSE(w.control("?SINCE").showsError());
            EXPECT_EQ(computed, std::vector<int32_t>{dayNumber(2025, 2, 28)});
        })
        .type("?SINCE", "32/01/2025")
        .message("Entry Error", "Invalid date \"32/01/2025\": January 2025 has no day 32", Button::Ok)
        // The program's own value replaces the refused text.
        .check([&](Window& w) {
            // The variable held 28/02/2025 while "32/01/2025" was on show. Giving it a different
            // date and displaying the window is what replaces the text and clears the error.
            since = dayNumber(2025, 3, 31);
            w.display();
            EXPECT_EQ(w.text("?SINCE"), "31/03/2025");
            EXPECT_FALSE(w.control("?SINCE").showsError());
        })
        .type("?SINCE", "xx")
        .message("Entry Error", "Invalid date \"xx\": expected dd/mm/yyyy", Button::Ok)
        .press("?CANCEL")  // Exit still leaves
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        ThisWindow w(since, computed);
        w.Run();
    });
    // Still one: neither the later refused dates nor leaving by Exit with "xx" in the entry ran
    // Compute again.
    EXPECT_EQ(computed.size(), 1u);
}
