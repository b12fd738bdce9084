// What bounding a run's steps in time costs: a run over a million items
// stepped 500 at a time as a run window does, once in the time-bounded
// slices of RunCore::step (a look at the clock after every slice) and once
// with each step as one whole batch. The item's own work is none at all
// (argument 0: the cost shows at its largest) or a small computation of a
// few hundred nanoseconds (argument 1), still far below a table read.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "qm/fw/runcore.h"

using namespace qm;

namespace {

constexpr int kItems = 1'000'000;
constexpr int kPerStep = 500;

class CountRun : public fw::RunCore {
public:
    explicit CountRun(int work) : work_(work) {}
    void go() {
        restart();
        next_ = 0;
        begin();
    }
    // The step as one whole batch, without the time bound.
    bool wholeStep(int count) { return runBatch(count); }
    std::uint64_t sum = 0;

protected:
    bool runBatch(int count) override {
        for (int i = 0; i < count && next_ < kItems; ++i, ++next_) {
            std::uint64_t h = std::uint64_t(next_);
            for (int k = 0; k < work_ * 200; ++k) h = h * 6364136223846793005ull + 1442695040888963407ull;
            sum += h;
        }
        return next_ < kItems;
    }

private:
    int work_;
    int next_ = 0;
};

// Steps in the time-bounded slices of the run core, or each step as one
// whole batch.
void BM_RunStep(benchmark::State& state, bool timeBounded) {
    CountRun run(int(state.range(0)));
    for (auto _ : state) {
        run.go();
        while (timeBounded ? run.step(kPerStep) : run.wholeStep(kPerStep)) {
        }
        benchmark::DoNotOptimize(run.sum);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

}  // namespace

BENCHMARK_CAPTURE(BM_RunStep, WholeBatch, false)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunStep, TimeBounded, true)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
