#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "qm/fw/runcore.h"

using namespace qm;
using namespace qm::fw;

namespace {

// A run over `items` numbers that sums them; what it is told to do wrong
// is set by the test.
class SumRun : public RunCore {
public:
    std::vector<int> items;
    long long sum = 0;
    std::size_t next = 0;
    int released = 0;
    bool completedCalled = false;
    int throwAt = -1;        // the item whose batch throws
    bool closeFails = false;
    std::vector<int> batches;  // the counts each batch was given

    bool start(std::vector<int> v) {
        restart();
        items = std::move(v);
        sum = 0;
        next = 0;
        completedCalled = false;
        batches.clear();
        if (items.empty()) {
            refuse(Refusal{"Sum", "Nothing to add."});
            return false;
        }
        begin();
        return true;
    }

protected:
    bool runBatch(int count) override {
        batches.push_back(count);
        for (int i = 0; i < count && next < items.size(); ++i, ++next) {
            if (int(next) == throwAt) throw std::overflow_error("too large");
            sum += items[next];
        }
        return next < items.size();
    }
    bool closeRun() override {
        if (closeFails) {
            failWith(Refusal{"Sum", "Not written."});
            return false;
        }
        return true;
    }
    void completed() override { completedCalled = true; }
    void release() override { ++released; }
};

TEST(RunCore, StepsInBatchesAndFinishes) {
    SumRun run;
    EXPECT_FALSE(run.step(10)) << "a run not started does nothing";
    EXPECT_TRUE(run.batches.empty());

    ASSERT_TRUE(run.start({1, 2, 3, 4, 5}));
    EXPECT_TRUE(run.running());
    EXPECT_TRUE(run.step(0)) << "a batch is at least one item";
    EXPECT_TRUE(run.step(2));
    EXPECT_EQ(run.sum, 6);
    EXPECT_FALSE(run.step(5)) << "the last items: no work remains";
    EXPECT_EQ(run.state(), RunState::Running) << "the run waits for finish()";
    EXPECT_FALSE(run.completedCalled);
    EXPECT_EQ(run.batches, (std::vector<int>{1, 2, 5}));

    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.state(), RunState::Done);
    EXPECT_TRUE(run.completedCalled);
    EXPECT_EQ(run.sum, 15);
    EXPECT_FALSE(run.step(1));
    EXPECT_FALSE(run.finish()) << "a finished run is not finished again";
}

TEST(RunCore, RefusalFailureAndCancel) {
    SumRun run;
    // Refused before it starts: Idle, with what refused it.
    EXPECT_FALSE(run.start({}));
    EXPECT_EQ(run.state(), RunState::Idle);
    ASSERT_TRUE(run.refusal());
    EXPECT_EQ(run.refusal()->text, "Nothing to add.");
    // A new start forgets the refusal.
    ASSERT_TRUE(run.start({1}));
    EXPECT_FALSE(run.refusal());

    // A batch that throws fails the run and lets go of what it held.
    run.throwAt = 2;
    ASSERT_TRUE(run.start({1, 2, 3, 4}));
    const int releasedBefore = run.released;
    EXPECT_FALSE(run.step(10));
    EXPECT_EQ(run.state(), RunState::Failed);
    ASSERT_TRUE(run.refusal());
    EXPECT_EQ(run.refusal()->text, "too large");
    EXPECT_GT(run.released, releasedBefore);
    EXPECT_FALSE(run.finish());
    EXPECT_FALSE(run.completedCalled);

    // The last writes fail: the run ends Failed, not Done.
    run.throwAt = -1;
    run.closeFails = true;
    ASSERT_TRUE(run.start({1, 2}));
    EXPECT_FALSE(run.finish());
    EXPECT_EQ(run.state(), RunState::Failed);
    EXPECT_EQ(run.refusal()->text, "Not written.");
    EXPECT_FALSE(run.completedCalled);

    // Cancelled between batches: nothing more is done.
    run.closeFails = false;
    ASSERT_TRUE(run.start({1, 2, 3}));
    EXPECT_TRUE(run.step(1));
    run.cancel();
    EXPECT_EQ(run.state(), RunState::Cancelled);
    EXPECT_FALSE(run.step(1));
    EXPECT_FALSE(run.finish());
    EXPECT_EQ(run.sum, 1);
    EXPECT_FALSE(run.refusal());
    // Cancelling a run that is not going changes nothing.
    run.cancel();
    EXPECT_EQ(run.state(), RunState::Cancelled);
}

}  // namespace
