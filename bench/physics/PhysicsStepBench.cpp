// The engine's physics against Bullet alone, side by side in one run on the same level (BenchLevel,
// RawBulletScene, which uses Bullet as its manual says): a fixed step of a busy level at 60, 240 and
// 960 bodies, a frame of a prop-rich level where nothing moves, and a ray cast. Bullet runs twice,
// with its default bounds policy (every object's bounds each step) and with its best setting here
// (only awake objects', setForceUpdateAllAabbs(false)). Each benchmark reports engine_us, raw_us,
// best_us, ratio (engine / Bullet's default) and ratio_best (engine / Bullet's best setting).
// Targets: ratio at most 1.15 at 60, 240 and 960 bodies; ratio_best at most 1.2 for the resting
// props, step and whole frame; ratio at most 2 for the ray cast. apart_m shows that the engine and
// Bullet's best setting, which finds pairs in the same order, ran the very same simulation.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

#include "bench/physics/BenchLevel.h"
#include "bench/physics/RawBulletScene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace gw;
using Clock = std::chrono::steady_clock;

// Runs `engine`, `raw` and `best` in turn, `batch` times each per iteration, and reports each and
// the ratios. Which goes first rotates, so that none always finds the caches as another left them.
template <class E, class R, class B>
void sideBySide(benchmark::State& state, int batch, E&& engine, R&& raw, B&& best) {
    double t[3] = {0, 0, 0};
    int first = 0;
    auto timed = [batch](auto& f) {
        auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i)
            f();
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    };
    auto run = [&](int which) {
        if (which == 0) t[0] += timed(engine);
        if (which == 1) t[1] += timed(raw);
        if (which == 2) t[2] += timed(best);
    };
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k)
            run((first + k) % 3);
        first = (first + 1) % 3;
    }
    double n = static_cast<double>(state.iterations()) * batch;
    state.counters["engine_us"] = t[0] / n;
    state.counters["raw_us"] = t[1] / n;
    state.counters["best_us"] = t[2] / n;
    state.counters["ratio"] = t[1] > 0 ? t[0] / t[1] : 0.0;
    state.counters["ratio_best"] = t[2] > 0 ? t[0] / t[2] : 0.0;
}

using Bounds = RawBulletScene::Bounds;

// The level's crates and balls are its first bodies (the cars come after them).
int sleepingBodies(World& world, int bodies) {
    PhysicsScene& scene = PhysicsWorld::of(world).scene();
    int n = 0;
    for (int i = 1; i <= bodies; ++i)
        if (btRigidBody* b = scene.bulletBody(BodyId(std::uint32_t(i))))
            n += b->getActivationState() == ISLAND_SLEEPING;
    return n;
}

void BM_PhysicsStep(benchmark::State& state) {
    BenchLevel level = BenchLevel::busy(static_cast<int>(state.range(0)));
    World world;
    level.build(world);
    PhysicsWorld::of(world).sync(); // all three fully built, one after the other
    RawBulletScene raw(level), best(level, Bounds::AwakeOnly);
    for (int i = 0; i < 100; ++i) { // settle, reach speed
        world.step(Time::kFixedDeltaTime);
        raw.step(Time::kFixedDeltaTime);
        best.step(Time::kFixedDeltaTime);
    }
    sideBySide(
        state, 1, [&] { world.step(Time::kFixedDeltaTime); }, [&] { raw.step(Time::kFixedDeltaTime); },
        [&] { best.step(Time::kFixedDeltaTime); });
    state.counters["bodies"] = static_cast<double>(level.bodies.size());
    state.counters["sleeping"] = sleepingBodies(world, static_cast<int>(level.bodies.size()));
    state.counters["raw_sleeping"] = raw.sleepingBodies();
    state.counters["best_sleeping"] = best.sleepingBodies();
    // Both ran the very same simulation: how far apart any body ended up (0 when they agree).
    double apart = 0;
    PhysicsScene& scene = PhysicsWorld::of(world).scene();
    for (std::size_t i = 0; i < level.bodies.size(); ++i)
        apart = std::max<double>(apart, glm::distance(scene.bodyPosition(BodyId(std::uint32_t(i + 1))),
                                                      best.bodyPosition(static_cast<int>(i))));
    state.counters["apart_m"] = apart;
}
BENCHMARK(BM_PhysicsStep)->Arg(60)->Arg(240)->Arg(960)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A level with 4,800 props standing still, nothing moving: the physics of one fixed step (its two
// hooks in the frame, the step and the trigger reports), and, for comparison, the whole frame with
// the scene's per-component callbacks as well.
void restingProps(benchmark::State& state, bool wholeFrame) {
    BenchLevel level = BenchLevel::props(static_cast<int>(state.range(0)));
    World world;
    level.build(world);
    PhysicsWorld::of(world).sync(); // all three fully built, one after the other
    RawBulletScene raw(level), best(level, Bounds::AwakeOnly);
    for (int i = 0; i < 10; ++i) {
        world.step(Time::kFixedDeltaTime);
        raw.step(Time::kFixedDeltaTime);
        best.step(Time::kFixedDeltaTime);
    }
    PhysicsWorld& physics = PhysicsWorld::of(world);
    sideBySide(
        state, 1,
        [&] {
            if (wholeFrame) {
                world.step(Time::kFixedDeltaTime);
                return;
            }
            physics.step();
            physics.dispatchContacts();
        },
        [&] { raw.step(Time::kFixedDeltaTime); }, [&] { best.step(Time::kFixedDeltaTime); });
    state.counters["colliders"] = static_cast<double>(level.statics.size());
}
void BM_RestingProps(benchmark::State& state) {
    restingProps(state, false);
}
void BM_RestingPropsWholeFrame(benchmark::State& state) {
    restingProps(state, true);
}
BENCHMARK(BM_RestingProps)->Arg(4800)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RestingPropsWholeFrame)->Arg(4800)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A ray cast between frames, after the level has stepped (poses written back since the last sync).
void BM_Raycast(benchmark::State& state) {
    BenchLevel level =
        state.range(0) ? BenchLevel::props(static_cast<int>(state.range(0))) : BenchLevel::busy(60);
    World world;
    level.build(world);
    PhysicsWorld::of(world).sync(); // all three fully built, one after the other
    RawBulletScene raw(level), best(level, Bounds::AwakeOnly);
    for (int i = 0; i < 100; ++i) {
        world.step(Time::kFixedDeltaTime);
        raw.step(Time::kFixedDeltaTime);
        best.step(Time::kFixedDeltaTime);
    }
    auto& physics = PhysicsWorld::of(world);
    RaycastHit hit;
    float sum = 0;
    sideBySide(
        state, 64,
        [&] {
            if (physics.raycast({0, 20, 0}, {0.3f, -1, 0.2f}, hit, 100.0f)) sum += hit.distance;
        },
        [&] {
            sum += raw.raycast({0, 20, 0}, {0.3f, -1, 0.2f}, 100.0f);
        },
        [&] {
            sum += best.raycast({0, 20, 0}, {0.3f, -1, 0.2f}, 100.0f);
        });
    benchmark::DoNotOptimize(sum);
    state.counters["colliders"] = static_cast<double>(level.statics.size());
}
// 0: the busy level with 60 bodies; 4800: the resting props.
BENCHMARK(BM_Raycast)->Arg(0)->Arg(4800)->Unit(benchmark::kMicrosecond);

} // namespace
