// Drag and drop of identifiers between two lists: each object reacts to its
// own identifier, the drop can highlight the row under the pointer, a
// killed object no longer reacts, and a control whose 16 slots are taken
// gets the programmer's message.
#include "qm/dialogs/dragdrop.h"

#include "fixture.h"

using namespace dlgtest;
using namespace qm::dialogs;

namespace {

// ids("X", 16) gives X1 to X16, enough to fill a control's slots before the objects under test add
// their own.
std::vector<std::string> ids(const char* prefix, int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(prefix + std::to_string(i));
    return v;
}

ListRow row(std::string s) { return ListRow{{std::move(s)}}; }

// Logs what it is told, as the field-assignment windows' objects would act.
struct Path : DragDropManager {
    // The test, the window and both Path objects write to this one log, so its order shows who
    // acted first.
    std::vector<std::string>& log;
    explicit Path(std::vector<std::string>& l) : log(l) {}
    void TakeDrag() override { log.push_back("drag " + ID + " from " + DRAGCONTROL); }
    void TakeDrop() override {
        log.push_back("drop " + ID + " on " + DROPCONTROL + " row " + std::to_string(dropEvent().row));
    }
};

// Two lists; `fullSource`/`fullTarget` declare them with all 16 slots taken.
struct Assign : WindowManager {
    // Declared before the two Path objects that are initialised with it, so it is built before
    // them and destroyed after them.
    WindowCallbacks callbacks{*this};
    Path there, back;
    std::vector<std::string>& log;
    bool killBackOnPing = true;

    // fullSource fills both the drag and the drop slots of ?FIELDS, which hinders the way there as
    // source and the way back as target. fullTarget fills only the drop slots of ?TARGETS and so
    // hinders the way there alone.
    Assign(std::vector<std::string>& l, bool fullSource, bool fullTarget)
        : WindowManager(
              "AssignFields",
              WindowDef{.title = "Assign Fields",
                        .controls = {list("?FIELDS", {4, 4, 80, 60}, {ListColumn{.header = "Field", .width = 70}})
                                         .withDrag(fullSource ? ids("X", 16) : std::vector<std::string>{})
                                         .withDrop(fullSource ? ids("Y", 16) : std::vector<std::string>{}),
                                     list("?TARGETS", {90, 4, 80, 60}, {ListColumn{.header = "Target", .width = 70}})
                                         .withDrop(fullTarget ? ids("Y", 16) : std::vector<std::string>{}),
                                     button("?PING", "Ping", {}), button("?CLOSE", "Close", {})}}),
          there(l),
          back(l),
          log(l) {
        cancelControl = "?CLOSE";
    }
    Level Init() override {
        Level lv = WindowManager::Init();
        Open();
        window().setRows("?FIELDS", {row("Asset No"), row("Count")});
        window().setRows("?TARGETS", {row("a"), row("b"), row("c")});
        // The trailing blanks are deliberate: the test expects the identifier to reach the slots
        // without them.
        there.Init(callbacks, "?FIELDS", "?TARGETS", "FieldToTarget   ");
        // Makes a drop select the row under the pointer, which the test reads as the list's
        // choice. The way back leaves it unset.
        there.SETSELECTED = true;
        back.Init(callbacks, "?TARGETS", "?FIELDS", "TargetToField");
        return lv;
    }
    Level TakeAccepted() override {
        // After Ping the way back is dead while the window and its slots live on, so a later drop
        // shows what Kill() stops.
        if (event().on("?PING") && killBackOnPing) back.Kill();
        return WindowManager::TakeAccepted();
    }
    Level TakeFieldEvent() override {
        // The window's own handling still sees the events (the callbacks return 0).
        if (event().kind == EventKind::Drop) log.push_back("window saw drop " + event().text);
        return Level::Benign;
    }
};

}  // namespace

TEST_F(DialogTest, IdentifiersAreDraggedBetweenTwoControls) {
    std::vector<std::string> log;
    std::vector<std::string> sourceIds, targetIds;
    int targetChoice = -1;
    Script s;
    s.window("Assign Fields")
        .check([&](Window& w) {
            // The identifiers are copied while the window runs, because it is gone by the time
            // they are compared.
            sourceIds = w.control("?FIELDS").dragIds;
            targetIds = w.control("?TARGETS").dropIds;
        })
        .drag("?FIELDS", "", "?TARGETS", 3)
        .check([&](Window& w) { targetChoice = w.control("?TARGETS").choice; })
        .drag("?TARGETS", "", "?FIELDS", 1)
        .press("?PING")  // Kill of the way back
        .drag("?TARGETS", "", "?FIELDS", 2)
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [&] {
        Assign w(log, false, false);
        w.Run();
    });
    EXPECT_EQ(sourceIds, std::vector<std::string>{"FieldToTarget"});  // trailing blanks cut
    EXPECT_EQ(targetIds, std::vector<std::string>{"FieldToTarget"});
    EXPECT_EQ(targetChoice, 3);  // the row under the pointer
    // A live drag leaves three entries: the object's drag, its drop, then the window's own view of
    // the drop. The last drag, after Ping, leaves only the window's entry.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "drag FieldToTarget from ?FIELDS",
                       "drop FieldToTarget on ?TARGETS row 3",
                       "window saw drop FieldToTarget",
                       "drag TargetToField from ?TARGETS",
                       "drop TargetToField on ?FIELDS row 1",
                       "window saw drop TargetToField",
                       // killed: the identifier stays in the slots, but nobody acts on it
                       "window saw drop TargetToField",
                   }));
}

// Each refused identifier gives one message as the window opens, and the window must go on working
// after it. In the first case the way there finds no drag slot and the way back no drop slot,
// hence two messages; in the second only the drop slot on ?TARGETS is missing.
TEST_F(DialogTest, TooManyIdentifiersOnAControlGiveTheProgrammersMessage) {
    struct Case {
        const char* name;
        bool fullSource, fullTarget;
        Script script;
    } cases[] = {
        {"the source's drag slots", true, false,
         Script()
             .window("Assign Fields")
             .message("Programmer Error!", "Too many DragIDs!", Button::Ok)
             .message("Programmer Error!", "Too many DropIDs!", Button::Ok)  // ?FIELDS as target of the way back
             .press("?CLOSE")
             .closed()},
        {"the target's drop slots", false, true,
         Script()
             .window("Assign Fields")
             .message("Programmer Error!", "Too many DropIDs!", Button::Ok)
             .drag("?TARGETS", "", "?FIELDS", 2)  // the way back still works
             .press("?CLOSE")
             .closed()},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        EXPECT_SCRIPT_OK(c.script, [&] {
            Assign w(log, c.fullSource, c.fullTarget);
            w.Run();
        });
        // Only this case drags anything. Its log shows that a refusal on the way there leaves the
        // way back untouched.
        if (c.fullTarget) {
            EXPECT_EQ(log, (std::vector<std::string>{"drag TargetToField from ?TARGETS",
                                                     "drop TargetToField on ?FIELDS row 2",
                                                     "window saw drop TargetToField"}));
        }
    }
}

// Drag and drop identifiers have separate slots, so one control takes sixteen of each. The result
// is 0 for an identifier that was added and 5 for one that found no slot.
TEST(DragIdSlots, SixteenPerControlThenRefused) {
    Window w(WindowDef{.title = "W", .controls = {list("?L", {}, {})}});
    for (int i = 1; i <= kDragIdSlots; ++i) {
        EXPECT_EQ(AddDragID(w, "?L", "d" + std::to_string(i)), 0);
        EXPECT_EQ(AddDropID(w, "?L", "p" + std::to_string(i)), 0);
    }
    EXPECT_EQ(AddDragID(w, "?L", "one more"), 5);
    EXPECT_EQ(AddDropID(w, "?L", "one more"), 5);
    // The refused identifiers must leave the slots alone: still sixteen, with p16 the last and
    // nothing overwritten.
    EXPECT_EQ(w.control("?L").dragIds.size(), 16u);
    EXPECT_EQ(w.control("?L").dropIds.back(), "p16");
}
