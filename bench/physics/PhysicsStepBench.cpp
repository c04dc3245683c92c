// One fixed step of a busy level: 60 dynamic bodies, 4 driven vehicles, 40 trigger volumes.
// Target: at most 0.3 ms per step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace {

using namespace gw;

class Counter : public Component {
public:
    long events = 0;
    void onTriggerEnter(Collider&) override { ++events; }
    void onTriggerExit(Collider&) override { ++events; }
};

void buildLevel(World& world) {
    GameObject& ground = world.scene().createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {300, 1, 300};
    // 40 trigger volumes on a ring the vehicles drive round, and a few walls.
    for (int i = 0; i < 40; ++i) {
        float a = 2.0f * kPi * i / 40.0f;
        GameObject& z = world.scene().createObject("Zone");
        z.transform().setPosition({30.0f * std::cos(a), 1, 30.0f * std::sin(a)});
        auto& box = z.addComponent<BoxCollider>();
        box.size = {4, 2, 4};
        box.isTrigger = true;
        z.addComponent<Counter>();
    }
    for (int i = 0; i < 8; ++i) {
        GameObject& w = world.scene().createObject("Wall");
        w.transform().setPosition({-60.0f + 15.0f * i, 1.5f, 60});
        w.addComponent<BoxCollider>().size = {10, 3, 1};
    }
    // 60 dynamic bodies: crates and balls, stacked and scattered so that some keep moving.
    for (int i = 0; i < 60; ++i) {
        GameObject& b = world.scene().createObject("Body");
        b.transform().setPosition({-20.0f + 2.5f * (i % 12), 0.5f + 1.1f * (i / 12), -40.0f});
        auto& rb = b.addComponent<Rigidbody>();
        rb.mass = 20;
        if (i % 3 == 0)
            b.addComponent<SphereCollider>();
        else
            b.addComponent<BoxCollider>();
        if (i % 5 == 0) rb.setVelocity({0, 0, 3.0f + i % 4});
    }
    // 4 vehicles on the ring, each carrying a sensor trigger like the traffic does.
    for (int i = 0; i < 4; ++i) {
        float a = 2.0f * kPi * i / 4.0f;
        GameObject& c = world.scene().createObject("Vehicle");
        c.transform().setPosition({30.0f * std::cos(a), 1, 30.0f * std::sin(a)});
        c.transform().setRotation(angleAxis(-glm::degrees(a), {0, 1, 0}));
        c.addComponent<Rigidbody>().mass = 1200;
        auto& body = c.addComponent<BoxCollider>();
        body.size = {1.8f, 0.8f, 4};
        body.center = {0, 0.4f, 0};
        auto& sensor = c.addComponent<BoxCollider>();
        sensor.isTrigger = true;
        sensor.size = {2, 2, 6};
        sensor.center = {0, 0.5f, 4};
        auto& v = c.addComponent<VehicleController>();
        v.engineRunning = true;
        for (float x : {-0.85f, 0.85f})
            for (float z : {-1.4f, 1.4f}) {
                VehicleWheel w;
                w.position = {x, 0, z};
                w.steering = z > 0;
                w.powered = z < 0;
                v.wheels.push_back(w);
            }
    }
    // Every vehicle drives and turns: they circle and cross the zones.
    world.input().setKey("up", true);
    world.input().setKey("right", true);
}

void BM_PhysicsStep(benchmark::State& state) {
    World world;
    buildLevel(world);
    for (int i = 0; i < 100; ++i)
        world.step(Time::kFixedDeltaTime); // settle, reach speed
    int before = PhysicsWorld::of(world).stepCount();
    for (auto _ : state)
        world.step(Time::kFixedDeltaTime); // one frame = one fixed step
    state.counters["steps"] = PhysicsWorld::of(world).stepCount() - before;
    state.counters["bodies"] = 64;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

namespace {
// A ray cast brings every pose set so far into the simulation first; this is its cost on the level.
void BM_Raycast(benchmark::State& state) {
    World world;
    buildLevel(world);
    for (int i = 0; i < 100; ++i)
        world.step(Time::kFixedDeltaTime);
    auto& physics = PhysicsWorld::of(world);
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state)
        hits += physics.raycast({0, 20, 0}, {0.3f, -1, 0.2f}, hit, 100.0f);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);
} // namespace
