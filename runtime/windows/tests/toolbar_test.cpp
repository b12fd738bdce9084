// The toolbar manager: the buttons of a frame's toolbar work the browse or
// form the user is in, on that window's own thread.
#include "fixture.h"
#include "qm/ui/toolbar.h"

using namespace wtest;

namespace {

std::string tb(ToolCommand c) { return std::string(toolbarId(c)); }

// A frame with the toolbar's buttons; it starts the code browse on a
// thread of its own and ends with Exit.
void Frame() {
    std::vector<Control> controls = {toolbar("?TOOLBAR", {})};
    for (int i = int(ToolCommand::Insert); i <= int(ToolCommand::History); ++i)
        controls.push_back(button(tb(ToolCommand(i)), tb(ToolCommand(i)).substr(9), {}).in("?TOOLBAR"));
    controls.push_back(button("?EXIT", "E&xit", {}));
    Window w(WindowDef{.title = "Frame", .modal = false, .controls = std::move(controls)});
    w.open();
    start(ViewCode);
    for (;;) {
        Event e = w.waitEvent();
        if (e.is(EventKind::Accepted, "?EXIT") || e.kind == EventKind::CloseDown) break;
    }
}

// Presses a toolbar button of the frame, then looks at the window called `in`.
void pressIn(Script& s, ToolCommand c) { s.in("Frame").press(tb(c)); }

}  // namespace

TEST_F(WindowsTest, TheToolbarWorksTheActiveBrowseAndForm) {
    std::vector<CodeRow> rows;
    for (int i = 1; i <= 15; ++i) rows.push_back({"C" + std::string(i < 10 ? "0" : "") + std::to_string(i), "Code"});
    addCodes(rows);
    auto at = [](std::string code) {
        return [code = std::move(code)](Window& w) { EXPECT_EQ(highlighted(w), code); };
    };
    const char* const kDelTitle = "Confirm Delete";
    const char* const kDelText = "Are you sure you want to delete the highlighted record?";

    Script s;
    s.window("Frame").window("Browse Code").check(at("C01"));
    // Moving through the list (6 rows a page).
    pressIn(s, ToolCommand::Bottom);
    s.in("Browse Code").check(at("C15"));
    pressIn(s, ToolCommand::Up);
    s.in("Browse Code").check(at("C14"));
    pressIn(s, ToolCommand::Top);
    s.in("Browse Code").check(at("C01"));
    pressIn(s, ToolCommand::PageDown);
    s.in("Browse Code").check(at("C07"));
    pressIn(s, ToolCommand::Down);
    s.in("Browse Code").check(at("C08"));
    pressIn(s, ToolCommand::PageUp);
    s.in("Browse Code").check(at("C02"));
    // Select works only in select mode: nothing happens.
    pressIn(s, ToolCommand::Select);
    s.in("Browse Code").check(at("C02"));
    // Change opens the form; while it is open the toolbar works the form:
    // history recalls the field with the focus from the last completion.
    pressIn(s, ToolCommand::Change);
    s.window("Update Code").type("?CODE:DESC", "Second").press("?OK").closed();
    pressIn(s, ToolCommand::Change);
    s.window("Update Code")
        .type("?CODE:DESC", "Typo")
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?CODE:DESC"); });
    pressIn(s, ToolCommand::History);
    s.in("Update Code").check([](Window& w) { EXPECT_EQ(w.text("?CODE:DESC"), "Second"); });
    pressIn(s, ToolCommand::PageDown);  // not a form's command
    s.in("Update Code").check([](Window& w) { EXPECT_EQ(w.text("?CODE:DESC"), "Second"); }).press("?OK").closed();
    // Insert and delete, as the buttons do.
    pressIn(s, ToolCommand::Insert);
    s.window("Update Code").type("?CODE:CODE", "C00").type("?CODE:DESC", "Zero").press("?OK").closed();
    s.in("Browse Code").check(at("C00"));
    pressIn(s, ToolCommand::Delete);
    s.message(kDelTitle, kDelText, Button::Yes);
    s.in("Browse Code").check(at("C01")).press("?CLOSE").closed().press("?EXIT").closed();

    EXPECT_SCRIPT_OK(s, Frame);
    const Rows left = stored();
    ASSERT_EQ(left.size(), 15u);
    EXPECT_EQ(left[0], "C01 Code");
    EXPECT_EQ(left[1], "C02 Second");
}

TEST_F(WindowsTest, AToolbarCommandTheGuardRefusesShowsItsMessage) {
    addCodes({{"L1", "Head office"}});
    pairOptions().browse = [](BrowseWindow& w) {
        w.browse.guard(BrowseAction::Insert, [] { return false; }, "You may not add codes.");
    };
    Script s;
    s.window("Frame").window("Browse Code");
    pressIn(s, ToolCommand::Insert);
    s.message("", "You may not add codes.", Button::Ok);
    s.in("Browse Code").press("?CLOSE").closed().press("?EXIT").closed();
    EXPECT_SCRIPT_OK(s, Frame);
    EXPECT_EQ(stored(), Rows{"L1 Head office"});
}
