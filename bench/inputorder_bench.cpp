// How long the keys of each case of the order of keys and clicks take: from
// the moment the case's keys and clicks are asked of the X server to the
// moment the program has taken every one of them (for a case with a message
// box: from the keys typed at the box; "to the box ms" is the time from the
// first keys to the box with the focus). Run it on a display of its own, bare or
// with a window manager:
//   testsupport/xvfb/run-on-xvfb [-wm [openbox|metacity]] build/bench/inputorder_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <string>

#include "inputorder_cases.h"

using namespace qm::ui;
using namespace qm::ui::inputorder;

namespace {

using Clock = std::chrono::steady_clock;
double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void keyDelay(benchmark::State& state, const OrderCase& c) {
    for (auto _ : state) {
        Clerk r;
        OrderForm f;
        bool boxSeen = false;
        // Looked at every millisecond from the moment the input is made
        // until it has all been taken (the test driver looks only every
        // 20 ms).
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(1);
        Clock::time_point made, taken, boxAt;
        bool toBox = false;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            QMessageBox* b = qm::test::visibleBox();
            const bool done = toBox ? r.x.delivered() && b && b->isActiveWindow() : r.x.settled() && !b;
            if (!done) return;
            (toBox ? boxAt : taken) = Clock::now();
            probe.stop();
        });
        auto steps = stepsOf(r, c, boxSeen, [&] {
            made = Clock::now();
            toBox = bool(c.atBox);
            probe.start();
        });
        if (c.atBox) {
            // Up to the box with the focus, then from the keys typed at it.
            auto& atBox = steps[2].act;
            atBox = [&, act = atBox] {
                state.counters["to the box ms"] = msBetween(made, boxAt);
                made = Clock::now();
                act();
                toBox = false;
                probe.start();
            };
        }
        qm::test::drive(r.be, std::move(steps), [&] { f.Run(); }, r.x.onItsWay());
        if (taken < made) {
            state.SkipWithError("the probe never saw every key taken");
            break;
        }
        state.SetIterationTime(msBetween(made, taken) / 1000.0);
        if (f.asset != c.asset || f.note != c.note || f.method != c.method) state.SkipWithError("not stored as typed");
        state.counters["waits"] = r.be.keysWaitedForClicks();
    }
}

}  // namespace

int main(int argc, char** argv) {
    static int qtArgc = 1;
    static char name[] = "inputorder_bench";
    static char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    for (const OrderCase& c : kCases)
        benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& s) { keyDelay(s, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
