// The window resizer: the design size is the smallest, lists scale, buttons
// keep their size and move in proportion, locked controls stay; the wait
// cursor shows while any WaitCursor lives.
#include "qm/dialogs/resizer.h"

#include "fixture.h"

using namespace dlgtest;
using namespace qm::dialogs;

TEST_F(DialogTest, TheResizerLaysOutControlsAndKeepsTheDesignSizeAsTheSmallest) {
    struct Browse : WindowManager {
        WindowResizer resizer;
        Browse()
            : WindowManager("ViewThings", WindowDef{.title = "Browse Things",
                                                    .at = {10, 10, 200, 100},
                                                    .resizable = true,
                                                    .controls = {list("?LIST", {10, 10, 120, 60}, {}),
                                                                 button("?QUERY", "&Query", {150, 20, 40, 14}),
                                                                 button("?CLOSE", "E&xit", {150, 70, 40, 14}),
                                                                 prompt("?LOGO", "Things", {4, 84, 30, 10})}}) {
            cancelControl = "?CLOSE";
        }
        Level Init() override {
            Level l = WindowManager::Init();
            resizer.Init(*this);
            resizer.SetStrategy("?logo", ResizeStrategy::Lock);
            Open();
            return l;
        }
    };
    auto at = [](Window& w, const char* id) { return w.control(id).at; };
    Script s;
    s.window("Browse Things")
        .move({0, 0, 400, 200})
        .check([&](Window& w) {
            EXPECT_EQ(at(w, "?LIST"), (Rect{20, 20, 240, 120}));  // scaled
            EXPECT_EQ(at(w, "?QUERY"), (Rect{320, 47, 40, 14}));  // centre moved, size kept
            EXPECT_EQ(at(w, "?CLOSE"), (Rect{320, 147, 40, 14}));
            EXPECT_EQ(at(w, "?LOGO"), (Rect{4, 84, 30, 10}));  // locked
        })
        .move({5, 5, 150, 60})  // smaller than designed: back to the design size
        .check([&](Window& w) {
            EXPECT_EQ(w.geometry(), (Rect{5, 5, 200, 100}));
            EXPECT_EQ(at(w, "?LIST"), (Rect{10, 10, 120, 60}));
            EXPECT_EQ(at(w, "?QUERY"), (Rect{150, 20, 40, 14}));
        })
        // Maximised in a frame of 500 by 300: laid out for the frame's
        // area, the normal size kept; restored, back to the normal layout.
        .move({5, 5, 200, 100}, true, false, {0, 0, 500, 300})
        .check([&](Window& w) {
            EXPECT_EQ(w.geometry(), (Rect{5, 5, 200, 100}));
            EXPECT_EQ(at(w, "?LIST"), (Rect{25, 30, 300, 180}));
            EXPECT_EQ(at(w, "?CLOSE"), (Rect{405, 224, 40, 14}));
        })
        .move({5, 5, 200, 100})
        .check([&](Window& w) { EXPECT_EQ(at(w, "?LIST"), (Rect{10, 10, 120, 60})); })
        .move({5, 5, 300, 100})
        .press("?CLOSE")
        .window("Browse Things")  // opens again at once, at the size it was left with, laid out for it
        .check([&](Window& w) {
            EXPECT_EQ(w.geometry(), (Rect{5, 5, 300, 100}));
            EXPECT_EQ(at(w, "?LIST"), (Rect{15, 10, 180, 60}));
        })
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(s, [] {
        for (int i = 0; i < 2; ++i) {
            Browse b;
            b.Run();
        }
    });
}

TEST(WaitCursor, ShowsWhileAnyLivesAndTellsTheHookOnce) {
    std::vector<bool> told;
    setWaitCursorHook([&](bool busy) { told.push_back(busy); });
    EXPECT_FALSE(waitCursorShown());
    {
        WaitCursor outer;
        EXPECT_TRUE(waitCursorShown());
        { WaitCursor inner; }
        EXPECT_TRUE(waitCursorShown());
    }
    EXPECT_FALSE(waitCursorShown());
    setWaitCursorHook({});
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(DialogTest, TheWaitCursorShowsThroughTheRunsBackend) {
    std::vector<bool> shown;
    HeadlessBackend be(Script{});
    run(be, [&] {
        {
            WaitCursor outer;
            shown.push_back(be.waitCursorShown());
            { WaitCursor inner; }
            shown.push_back(be.waitCursorShown());
        }
        shown.push_back(be.waitCursorShown());
    });
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
}
