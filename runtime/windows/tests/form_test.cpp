// The update form over a real table file: the save question, the completion
// pass, duplicate keys, a record changed by another station, field recall,
// the delete request, refused requests, view mode and the Save/Exit roles.
#include "fixture.h"

using namespace wtest;

namespace {

const char* const kSaveTitle = "Save Record";
const char* const kSaveText = "Do you want to save the changes to this record?";
const char* const kDupTitle = "Duplicate Key Error";
const char* const kDupText = "Adding this record creates a duplicate entry for the key: CODE:CodeKey";

// Calls the form as its browse does: the record read by its code and
// watched for change and delete, primed for insert.
Response callForm(Request request, const std::string& code = {}) {
    auto& fm = fw::Access("Code");
    EXPECT_EQ(fm.Open(), Level::Benign);
    // An insert ignores code, which lets the tests below pass "L1" for mixed requests. Any other
    // request with an empty code leaves the record as it stands.
    if (request == Request::Insert) {
        fm.PrimeRecord();
    } else if (!code.empty()) {
        // The code goes into the record first because TryFetch looks up CODE:CodeKey from the
        // record's own field.
        fm["CODE:Code"] = code;
        EXPECT_TRUE(fm.TryFetch("CODE:CodeKey").ok()) << code;
        fm.table().watch();
    }
    // UpdCode takes no arguments and returns nothing: the request travels in through
    // WindowRequest, which must be set before the call, and the outcome comes back through
    // WindowResponse.
    WindowRequest() = request;
    UpdCode();
    fm.Close();
    return WindowResponse();
}

auto focusIs(std::string id) {
    return [id = std::move(id)](Window& w) { EXPECT_EQ(w.focus(), id); };
}

}  // namespace

// No ends the form as cancelled with the record untouched, Yes goes through the normal save, and
// Cancel returns to the form. Each case adds only its middle steps, as the loop supplies the
// opening and the closing.
TEST_F(WindowsTest, LeavingAChangedRecordAsksWhetherToSaveIt) {
    struct Case {
        const char* name;
        Request request;
        std::function<void(Script&)> act;  // after the form has opened
        Response response;
        Rows stored;
    } cases[] = {
        {"unchanged: no question", Request::Change, [](Script& s) { s.press("?CANCEL"); }, Response::Cancelled,
         {"L1 Head office"}},
        {"Exit, No", Request::Change,
         [](Script& s) { s.type("?CODE:DESC", "Main").press("?CANCEL").message(kSaveTitle, kSaveText, Button::No); },
         Response::Cancelled, {"L1 Head office"}},
        {"Escape, Yes", Request::Change,
         [](Script& s) { s.type("?CODE:DESC", "Main").key(key::Esc).message(kSaveTitle, kSaveText, Button::Yes); },
         Response::Completed, {"L1 Main"}},
        {"close box, Cancel, then No", Request::Change,
         [](Script& s) {
             // Cancel keeps the form open with "Main" still unsaved, so the second exit has to ask
             // again. The focus goes to ?CODE:CODE although the change was made in the
             // description.
             s.type("?CODE:DESC", "Main")
                 .close()
                 .message(kSaveTitle, kSaveText, Button::Cancel)
                 .check(focusIs("?CODE:CODE"))
                 .press("?CANCEL")
                 .message(kSaveTitle, kSaveText, Button::No);
         },
         Response::Cancelled, {"L1 Head office"}},
        {"insert, Yes with a duplicate code, then No", Request::Insert,
         [](Script& s) {
             // Yes does not guarantee leaving: the duplicate stops the save, the form stays open,
             // and the entries still count as changed, so the next exit repeats the question.
             s.type("?CODE:CODE", "L1")
                 .press("?CANCEL")
                 .message(kSaveTitle, kSaveText, Button::Yes)
                 .message(kDupTitle, kDupText, Button::Ok)
                 .check(focusIs("?CODE:CODE"))
                 .press("?CANCEL")
                 .message(kSaveTitle, kSaveText, Button::No);
         },
         Response::Cancelled, {"L1 Head office"}},
        {"insert, Yes", Request::Insert,
         [](Script& s) {
             // Only the code is typed, so stored() joins "L2" with an empty description and
             // returns "L2 " with its closing space. The kind passes its check through the default
             // A.
             s.type("?CODE:CODE", "L2").key(key::Esc).message(kSaveTitle, kSaveText, Button::Yes);
         },
         Response::Completed, {"L1 Head office", "L2 "}},
    };
    for (const auto& c : cases) {
        // Earlier cases may have changed or added records, so the file is removed and each case
        // starts with L1 alone.
        std::filesystem::remove(dir.path() / "CODE.TPS");
        addCodes({{"L1", "Head office"}});
        Script s;
        s.window("Update Code");
        c.act(s);
        s.closed();
        Response r = Response::None;
        EXPECT_SCRIPT_OK(s, [&] { r = callForm(c.request, "L1"); });
        EXPECT_EQ(r, c.response) << c.name;
        EXPECT_EQ(stored(), c.stored) << c.name;
    }
}

TEST_F(WindowsTest, TheCompletionPassStopsAtTheFirstFieldThatFails) {
    // The hook makes the description compulsory for this test alone: UpdCode calls it before Run,
    // and SetUp clears the options before the next test.
    pairOptions().form = [](UpdateForm& f) {
        f.window().modify("?CODE:DESC", Change::State, [](Control& c) { c.required = true; });
    };
    Script s;
    // Two entries are wrong at the first save, the blank description and kind Z, yet a press of
    // ?OK reports one failure and moves the focus there. The empty table after the second refusal
    // shows that no part of the record was written.
    s.window("Update Code")
        .type("?CODE:CODE", "K1")
        .type("?CODE:KIND", "Z")
        .press("?OK")  // the blank required description stops the save first, without a message
        .check(focusIs("?CODE:DESC"))
        .type("?CODE:DESC", "Kiln")
        .press("?OK")  // then the kind fails the table's field check
        .message("Value Error", "The value of Kind must be in the list : 'A','B'.", Button::Ok)
        .check(focusIs("?CODE:KIND"))
        .check([&](Window&) { EXPECT_EQ(stored(), Rows{}); })
        .type("?CODE:KIND", "B")
        .press("?OK")
        .closed();
    Response r = Response::None;
    EXPECT_SCRIPT_OK(s, [&] { r = callForm(Request::Insert); });
    EXPECT_EQ(r, Response::Completed);
    EXPECT_EQ(stored(), Rows{"K1 Kiln"});
}

// A code left blank is refused on save by the table's unique key, with a
// message that names the entry by its prompt, on insert and on change alike,
// whether or not the entry is compulsory.
TEST_F(WindowsTest, ABlankUniqueKeyIsRefusedWithAMessage) {
    const char* const title = "Blank Key";
    // The first "Code" is the prompt "&Code" without its ampersand; the second is the table's
    // label. Changing either changes this text.
    const char* const text =
        "Code cannot be blank: it identifies the record in the Code file. Please enter a value before saving.";
    addCodes({{"L1", "Head office"}});
    Script s;
    s.window("Update Code")
        .type("?CODE:DESC", "Kiln")
        .type("?CODE:KIND", "A")
        .press("?OK")
        .message(title, text, Button::Ok)
        .check(focusIs("?CODE:CODE"))
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?CODE:CODE").error);
            EXPECT_EQ(stored(), Rows{"L1 Head office"});
        })
        .type("?CODE:CODE", "K1")
        .press("?OK")
        .closed();
    Response r = Response::None;
    EXPECT_SCRIPT_OK(s, [&] { r = callForm(Request::Insert); });
    EXPECT_EQ(r, Response::Completed);
    EXPECT_EQ(stored(), (Rows{"K1 Kiln", "L1 Head office"}));

    Script change;
    // Clearing the code counts as a change, so leaving after the refusal brings the save question,
    // and No leaves L1 as it was.
    change.window("Update Code")
        .type("?CODE:CODE", "")
        .press("?OK")
        .message(title, text, Button::Ok)
        .check(focusIs("?CODE:CODE"))
        .press("?CANCEL")
        .message(kSaveTitle, kSaveText, Button::No)
        .closed();
    EXPECT_SCRIPT_OK(change, [&] { r = callForm(Request::Change, "L1"); });
    EXPECT_EQ(r, Response::Cancelled);
    EXPECT_EQ(stored(), (Rows{"K1 Kiln", "L1 Head office"}));

    // A compulsory key entry gets the same message, not the colour alone.
    pairOptions().form = [](UpdateForm& f) {
        f.window().modify("?CODE:CODE", Change::State, [](Control& c) { c.required = true; });
    };
    Script required;
    // Nothing has been typed and the refused save does not count as a change, so ?CANCEL closes
    // without a question.
    required.window("Update Code")
        .press("?OK")
        .message(title, text, Button::Ok)
        .check(focusIs("?CODE:CODE"))
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(required, [&] { r = callForm(Request::Insert); });
    EXPECT_EQ(r, Response::Cancelled);
}

TEST_F(WindowsTest, AFieldTheCompletionPassRefusedShowsTheErrorColourUntilItPasses) {
    pairOptions().form = [](UpdateForm& f) {
        f.window().modify("?CODE:DESC", Change::State, [](Control& c) { c.required = true; });
    };
    // The ids name the entries that must show the error. The remaining ones must not, so a mark
    // left behind fails the test just as a missing one does.
    auto inError = [](std::vector<std::string> ids) {
        return [ids = std::move(ids)](Window& w) {
            for (const char* id : {"?CODE:CODE", "?CODE:DESC", "?CODE:KIND"}) {
                const bool expected = std::find(ids.begin(), ids.end(), id) != ids.end();
                EXPECT_EQ(w.control(id).showsError(), expected) << id;
            }
        };
    };
    Script s;
    // After the first save only the description is marked, though the kind already holds Z,
    // because the pass ended before reporting it. Typing a good value clears the mark at once,
    // without another save, while Q replaces Z and stays marked.
    s.window("Update Code")
        .check(inError({}))
        .type("?CODE:CODE", "K1")
        .type("?CODE:KIND", "Z")
        .press("?OK")  // the blank required description
        .check(inError({"?CODE:DESC"}))
        .type("?CODE:DESC", "Kiln")
        .check(inError({}))
        .press("?OK")  // the kind fails the table's field check
        .message("Value Error", "The value of Kind must be in the list : 'A','B'.", Button::Ok)
        .check(inError({"?CODE:KIND"}))
        .type("?CODE:KIND", "Q")  // still refused: the colour stays, no message
        .check(inError({"?CODE:KIND"}))
        .type("?CODE:KIND", "B")
        .check(inError({}))
        .press("?OK")
        .closed();
    Response r = Response::None;
    EXPECT_SCRIPT_OK(s, [&] { r = callForm(Request::Insert); });
    EXPECT_EQ(r, Response::Completed);
    EXPECT_EQ(stored(), Rows{"K1 Kiln"});
}

TEST_F(WindowsTest, ADuplicateCodeKeepsTheInsertFormOpen) {
    addCodes({{"L1", "Head office"}});
    Script s;
    // The refused insert leaves the form and its entries as they are: the description is still
    // "Annex", so correcting the code to L2 is enough for the second save.
    s.window("Update Code")
        .type("?CODE:CODE", "L1")
        .type("?CODE:DESC", "Annex")
        .press("?OK")
        .message(kDupTitle, kDupText, Button::Ok)
        .check(focusIs("?CODE:CODE"))
        .check([](Window& w) { EXPECT_EQ(w.text("?CODE:DESC"), "Annex"); })
        .type("?CODE:CODE", "L2")
        .press("?OK")
        .closed();
    Response r = Response::None;
    EXPECT_SCRIPT_OK(s, [&] { r = callForm(Request::Insert); });
    EXPECT_EQ(r, Response::Completed);
    EXPECT_EQ(stored(), (Rows{"L1 Head office", "L2 Annex"}));
}

TEST_F(WindowsTest, AChangeToAnotherRecordsCodeAsksWhetherToTryAgain) {
    addCodes({{"L1", "Head office"}, {"L2", "Branch"}});
    const char* notUpdated = "Record was not updated";
    const char* notUpdatedText = "An error (Creates Duplicate Key) was experienced when making changes to the Code file.";
    const char* retryTitle = "Record Update Error";
    const char* retryText = "An error was experienced changing this record. Do you want to try to save again?";
    Script s;
    // A failed change gives two messages, the reason and then the question. Cancel goes back to
    // the form with the typed code kept; Yes repeats the save at once and fails the same way,
    // since the code is still L1; No gives up, leaving L2 as stored.
    s.window("Update Code")
        .type("?CODE:CODE", "L1")
        .press("?OK")
        .message(notUpdated, notUpdatedText, Button::Ok)
        .message(retryTitle, retryText, Button::Cancel)
        .check(focusIs("?CODE:CODE"))
        .check([](Window& w) { EXPECT_EQ(w.text("?CODE:CODE"), "L1"); })
        .press("?OK")
        .message(notUpdated, notUpdatedText, Button::Ok)
        .message(retryTitle, retryText, Button::Yes)  // tries once more
        .message(notUpdated, notUpdatedText, Button::Ok)
        .message(retryTitle, retryText, Button::No)
        .closed();
    Response r = Response::None;
    EXPECT_SCRIPT_OK(s, [&] { r = callForm(Request::Change, "L2"); });
    EXPECT_EQ(r, Response::Cancelled);
    EXPECT_EQ(stored(), (Rows{"L1 Head office", "L2 Branch"}));
}

TEST_F(WindowsTest, ARecordChangedElsewhereIsShownAndTheUsersEntriesCanBeRecalled) {
    addCodes({{"L1", "Head office"}, {"L2", "Branch"}});
    Script s;
    // The browse opens the form here in place of callForm. The refused save puts "Theirs" on
    // screen and keeps "Mine" for recall, which works for this entry because UpdCode registered it
    // with addRecall. The second save then writes "Mine" over "Theirs".
    s.window("Browse Code")
        .press("?CHANGE:3")
        .window("Update Code")
        .type("?CODE:DESC", "Mine")
        .check([&](Window&) { changeElsewhere("L1", "Theirs"); })
        .press("?OK")
        .message("Record Was Not Updated",
                 "This record was changed by another station. Those changes will now be displayed. Use the Ditto "
                 "Button or Ctrl+H to recall your changes.",
                 Button::Ok)
        .check([](Window& w) { EXPECT_EQ(w.text("?CODE:DESC"), "Theirs"); })
        .focus("?CODE:DESC")
        .key(key::CtrlApostrophe)
        .check([](Window& w) { EXPECT_EQ(w.text("?CODE:DESC"), "Mine"); })
        .press("?OK")  // checked against the version now shown: saved
        .closed()
        .check([](Window& w) { EXPECT_EQ(listed(w).at(0), "L1 Mine"); })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, ViewCode);
    EXPECT_EQ(stored(), (Rows{"L1 Mine", "L2 Branch"}));
}

TEST_F(WindowsTest, SavingAnUnchangedRecordWritesNothing) {
    addCodes({{"L1", "Head office"}});
    Script s;
    // The form was opened on "Head office" while the file now holds "Theirs". Writing the opened
    // record would undo the other station's change, so "Theirs" in the file at the end proves that
    // Save skipped the write.
    s.window("Update Code")
        .check([&](Window&) { changeElsewhere("L1", "Theirs"); })
        .press("?OK")  // nothing to write: no conflict, no message
        .closed();
    Response r = Response::None;
    EXPECT_SCRIPT_OK(s, [&] { r = callForm(Request::Change, "L1"); });
    EXPECT_EQ(r, Response::Completed);
    EXPECT_EQ(stored(), Rows{"L1 Theirs"});
}

TEST_F(WindowsTest, TheRecallKeyBringsBackTheFieldsOfTheLastSaveOnTheThread) {
    struct Case {
        const char* name;
        KeyCode recallKey;
    } cases[] = {{"Ctrl+'", key::CtrlApostrophe}, {"right mouse button", key::MouseRight}};
    // Both keys must give the same results, and the first recall of the second pass must be empty
    // too, so nothing may be left over from the pass before.
    for (const auto& c : cases) {
        std::filesystem::remove(dir.path() / "CODE.TPS");
        pairOptions().form = [&](UpdateForm& f) { f.recallKey = c.recallKey; };
        std::vector<std::string> otherThread;
        Script s;
        // One script follows three forms: two inserts on one thread, then one on another. The
        // first save stores "Head office" and kind B. On the second form the description comes
        // back, but the kind stays at its default A because UpdCode registers only the code and
        // the description. The recalled code L1 then meets the unique key.
        s.window("Update Code")
            .focus("?CODE:DESC")
            .key(c.recallKey)  // nothing saved yet on this thread: the entry empties
            .check([](Window& w) { EXPECT_EQ(w.text("?CODE:DESC"), ""); })
            .type("?CODE:CODE", "L1")
            .type("?CODE:DESC", "Head office")
            .type("?CODE:KIND", "B")
            .press("?OK")  // the next form opens at once
            .window("Update Code")
            .focus("?CODE:DESC")
            .key(c.recallKey)
            .check([](Window& w) { EXPECT_EQ(w.text("?CODE:DESC"), "Head office"); })
            .focus("?CODE:KIND")
            .key(c.recallKey)  // not a registered entry: nothing happens
            .check([](Window& w) { EXPECT_EQ(w.text("?CODE:KIND"), "A"); })
            .focus("?CODE:CODE")
            .key(c.recallKey)
            .check([](Window& w) { EXPECT_EQ(w.text("?CODE:CODE"), "L1"); })
            .press("?OK")
            .message(kDupTitle, kDupText, Button::Ok)
            .type("?CODE:CODE", "L2")
            .press("?OK")
            // Another thread keeps its own copy, blank so far.
            .window("Update Code")
            .focus("?CODE:DESC")
            .key(c.recallKey)
            .check([](Window& w) { EXPECT_EQ(w.text("?CODE:DESC"), ""); })
            .press("?CANCEL")
            .closed();
        EXPECT_SCRIPT_OK(s, [&] {
            callForm(Request::Insert);
            callForm(Request::Insert);
            bool done = false;
            // The third insert runs on a started thread, so its empty recall shows that the saved
            // fields belong to the thread and not to the program.
            EXPECT_GT(start([&] {
                          callForm(Request::Insert);
                          done = true;
                      }),
                      1);
            while (!done) sleepFor(10);  // the program ends with its first thread
        });
        // The description of L2 was never typed; it came from the recall.
        EXPECT_EQ(stored(), (Rows{"L1 Head office", "L2 Head office"})) << c.name;
    }
}

TEST_F(WindowsTest, TheDeleteRequestAsksWithoutOpeningTheWindow) {
    struct Case {
        Button answer;
        Response response;
        Rows stored;
    } cases[] = {{Button::No, Response::Cancelled, {"L1 Head office", "L2 Branch"}},
                 {Button::Yes, Response::Completed, {"L2 Branch"}}};
    // The records are added once, so the order of the cases matters: No must leave L1 in place for
    // the Yes that follows to delete.
    addCodes({{"L1", "Head office"}, {"L2", "Branch"}});
    for (const auto& c : cases) {
        Script s;
        // The script has no window step: the question alone decides, and callForm returns with the
        // form never shown.
        s.message("Confirm Delete", "Are you sure you want to delete the highlighted record?", c.answer);
        Response r = Response::None;
        EXPECT_SCRIPT_OK(s, [&] { r = callForm(Request::Delete, "L1"); });
        EXPECT_EQ(r, c.response);
        EXPECT_EQ(stored(), c.stored);
    }
}

TEST_F(WindowsTest, AFormThatRefusesARequestSaysSoAndEndsCancelled) {
    addCodes({{"L1", "Head office"}});
    struct Case {
        Request request;
        const char* text;
    } cases[] = {{Request::Insert, "This form cannot be used to insert a record"},
                 {Request::Delete, "This form cannot be used to delete a record"}};
    pairOptions().form = [](UpdateForm& f) {
        f.insertAllowed = false;
        f.deleteAllowed = false;
    };
    for (const auto& c : cases) {
        Script s;
        // The refusal takes the place of everything else: no window opens, and the delete does not
        // even reach its Confirm Delete question.
        s.message("Invalid Request", c.text, Button::Ok);
        Response r = Response::None;
        EXPECT_SCRIPT_OK(s, [&] { r = callForm(c.request, "L1"); });
        EXPECT_EQ(r, Response::Cancelled) << c.text;
    }
    EXPECT_EQ(stored(), Rows{"L1 Head office"});
}

TEST_F(WindowsTest, AViewFormShowsItsCaptionAndWritesNothing) {
    addCodes({{"L1", "Head office"}});
    pairOptions().form = [](UpdateForm& f) { f.captionAsTitle = true; };
    struct Case {
        const char* name;
        const char* leave;
    } cases[] = {{"Save closes", "?OK"}, {"Exit asks nothing", "?CANCEL"}};
    for (const auto& c : cases) {
        Script s;
        // The script finds the window by its designed title, while title() already gives the
        // caption that captionAsTitle puts in its place.
        s.window("Update Code")
            .check([](Window& w) {
                EXPECT_EQ(w.text("?ACTIONMESSAGE"), "View Record");
                EXPECT_EQ(w.title(), "View Record");
                EXPECT_EQ(w.text("?CODE:DESC"), "Head office");
            })
            .type("?CODE:DESC", "Changed")
            .press(c.leave)
            .closed();
        Response r = Response::None;
        EXPECT_SCRIPT_OK(s, [&] { r = callForm(Request::View, "L1"); });
        // A view ends as cancelled whichever button is used, so a caller is not told of a change,
        // and the typed "Changed" never reaches the file.
        EXPECT_EQ(r, Response::Cancelled) << c.name;
    }
    EXPECT_EQ(stored(), Rows{"L1 Head office"});
}

TEST_F(WindowsTest, WhereExitStoresSaveLeavesThroughTheQuestion) {
    addCodes({{"L1", "Head office"}});
    // exitStores() swaps the roles: ?OK leaves through the save question and ?CANCEL saves without
    // asking.
    pairOptions().form = [](UpdateForm& f) { f.exitStores(); };
    Script s;
    // The No in the first run throws "Main" away, so the second run starts again from "Head
    // office" and typing the same word is a real change.
    s.window("Update Code")
        .type("?CODE:DESC", "Main")
        .press("?OK")
        .message(kSaveTitle, kSaveText, Button::No)
        .window("Update Code")
        .type("?CODE:DESC", "Main")
        .press("?CANCEL")
        .closed();
    std::vector<Response> r;
    EXPECT_SCRIPT_OK(s, [&] {
        r.push_back(callForm(Request::Change, "L1"));
        r.push_back(callForm(Request::Change, "L1"));
    });
    EXPECT_EQ(r, (std::vector<Response>{Response::Cancelled, Response::Completed}));
    EXPECT_EQ(stored(), Rows{"L1 Main"});
}
