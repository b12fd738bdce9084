// The process window: a walk of 10,000 records in batches, one per timer
// event, while a window of another thread keeps answering; cancelling it;
// its texts and its position kept under the procedure's name.
#include "fixture.h"
#include "qm/dialogs/processwindow.h"
#include "qm/fw/view.h"

using namespace dlgtest;
using namespace qm::dialogs;

namespace {

constexpr int kRecords = 10'000, kBatch = 100;

struct Outcome {
    Response response = Response::None;
    Response left = Response::None;  // the thread's WindowResponse afterwards
    fw::RunState state = fw::RunState::Idle;
    int64_t taken = 0;
    std::vector<int64_t> seenByPing;  // records taken when the other window answered
};

// The walk, on its own thread, with its progress window.
void walk(Outcome& out) {
    auto& fm = fw::Access("Thing");
    ASSERT_EQ(fm.Open(), Level::Benign);
    fw::View view(fm.table());
    view.setOrder(fw::ViewOrder::byKey("THG:NoKey"));
    fw::Process p(view);
    p.setBatchSize(kBatch);
    p.onRecord([&] {
        ++out.taken;
        return fw::RecordAction::Take;
    });
    ProcessWindow w("ProcessThings");
    out.response = w.RunProcess(p);
    out.left = WindowResponse();
    out.state = p.state();
    fm.Close();
}

struct Frame : WindowManager {
    Outcome& out;
    explicit Frame(Outcome& o)
        : WindowManager("Main", WindowDef{.title = "Main",
                                          .controls = {button("?START", "Start", {}), button("?PING", "Ping", {}),
                                                       button("?CLOSE", "E&xit", {})}}),
          out(o) {
        cancelControl = "?CLOSE";
    }
    Level TakeAccepted() override {
        if (event().on("?START")) start([this] { walk(out); });
        if (event().on("?PING")) out.seenByPing.push_back(out.taken);
        return WindowManager::TakeAccepted();
    }
};

// The percent text matches the thermometer and the walk lies between its ends.
void midway(Window& w) {
    const int64_t bar = w.control(kThermometer).progress;
    EXPECT_GT(bar, 0);
    EXPECT_LT(bar, 100);
    EXPECT_EQ(w.text(kPercentText), std::to_string(bar) + "% Complete");
}

}  // namespace

TEST_F(DialogTest, AProcessWindowWalksInBatchesWhileAnotherThreadsWindowAnswers) {
    // Numbers spread over the key's first character, so that the estimate
    // by the key's values moves steadily.
    addThings(kRecords, [](int i, db::Record& r) {
        static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        char no[16];
        snprintf(no, sizeof no, "%c%05d", digits[(i - 1) * 36 / kRecords], i);
        r["THG:No"] = no;
        r["THG:Name"] = "Thing " + std::to_string(i);
    });
    struct Case {
        const char* name;
        bool cancel;
    } cases[] = {{"runs to its end", false}, {"cancelled half way", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome out;
        Script s;
        s.window("Main")
            .press("?START")
            .window("Progress...")
            .check([](Window& w) {
                EXPECT_EQ(w.control(kThermometer).progress, 0);
                EXPECT_EQ(w.text(kPercentText), "0% Complete");
                EXPECT_EQ(w.text(kUserString), "");
                EXPECT_EQ(w.text(kProgressCancel), "Cancel");
            })
            .wait(350)  // three timer events of 10 hundredths: three batches
            .check(midway)
            .in("Main")
            .press("?PING")
            .wait(200)
            .press("?PING")
            .in("Progress...")
            .check(midway);
        if (c.cancel) s.press(std::string(kProgressCancel));
        s.closed().in("Main").press("?CLOSE").closed();
        EXPECT_SCRIPT_OK(s, [&] {
            Frame f(out);
            f.Run();
        });
        // The other window answered while the walk was under way, between batches.
        ASSERT_EQ(out.seenByPing.size(), 2u);
        EXPECT_EQ(out.seenByPing[0], 3 * kBatch);
        EXPECT_EQ(out.seenByPing[1], 5 * kBatch);
        if (c.cancel) {
            EXPECT_EQ(out.response, Response::Cancelled);
            EXPECT_EQ(out.left, Response::Cancelled);
            EXPECT_EQ(out.state, fw::RunState::Cancelled);
            EXPECT_EQ(out.taken, 5 * kBatch);
        } else {
            EXPECT_EQ(out.response, Response::Completed);
            EXPECT_EQ(out.left, Response::Completed);
            EXPECT_EQ(out.state, fw::RunState::Done);
            EXPECT_EQ(out.taken, kRecords);
        }
        // The position is kept under the procedure's name.
        EXPECT_TRUE(AppIni().hasSection("ProcessThings"));
    }
}

TEST_F(DialogTest, AProcessWindowOpensWhereItWasLeftAndClosingItCancels) {
    addThings(50, [](int, db::Record&) {});
    Outcome out;
    Script first;
    first.window("Main")
        .press("?START")
        .window("Progress...")
        .move({30, 40, 142, 59})
        .close()  // the close box cancels the walk
        .closed()
        .in("Main")
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(first, [&] {
        Frame f(out);
        f.Run();
    });
    EXPECT_EQ(out.response, Response::Cancelled);
    EXPECT_EQ(out.state, fw::RunState::Cancelled);
    EXPECT_EQ(out.taken, 0);

    Outcome again;
    Script second;
    second.window("Main")
        .press("?START")
        .window("Progress...")
        .check([](Window& w) {
            EXPECT_EQ(w.geometry().x, 30);
            EXPECT_EQ(w.geometry().y, 40);
        })
        .closed()
        .in("Main")
        .press("?CLOSE")
        .closed();
    EXPECT_SCRIPT_OK(second, [&] {
        Frame f(again);
        f.Run();
    });
    EXPECT_EQ(again.response, Response::Completed);
    EXPECT_EQ(again.taken, 50);
}
