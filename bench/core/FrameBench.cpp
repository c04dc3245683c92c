// One frame of a busy scene: 10,000 active objects with one updating component each, and 1,000
// routines waiting on timers. Target: at most 50 ns per component update, routines included.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace gw;

namespace {

struct Spinner : Component {
    float angle = 0;
    void update() override { angle += 90.0f * time().deltaTime(); }
};

struct Waiter : Component {
    Routine wait() {
        // The wait is between 0.5 and 1.49 seconds depending on the object's address, which
        // spreads the timers over many steps: a remainder of 48 gives 0.98 seconds.
        for (;;) co_await seconds(0.5 + (reinterpret_cast<std::uintptr_t>(this) % 100) * 0.01);
    }
};

void BM_Frame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    World world;
    world.log().setEnabled(false);
    for (int i = 0; i < objects; ++i) {
        GameObject& o = world.scene().createObject("o" + std::to_string(i));
        o.addComponent<Spinner>();
        if (i < routines) {
            auto& w = o.addComponent<Waiter>();
            w.startRoutine(w.wait());
        }
    }
    // Work done only on the first step stays out of the timed loop.
    world.step(1.0f / 60.0f);
    for (auto _ : state) world.step(1.0f / 60.0f);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
    // Elapsed seconds divided by Spinner updates: 10,000 objects at 500 microseconds a step give
    // 5e-8, that is 50 ns. The Waiters add to the time but not to the divisor.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(objects) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The second run has no routines, so the difference between the two is what the routines cost.
BENCHMARK(BM_Frame)->Args({10000, 1000})->Args({10000, 0})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
