/*
 * Lays out benchmark levels as plain lists of boxes, bodies and cars, and turns such lists into
 * scene objects. The layouts come from fixed formulas without randomness, so the same count gives
 * the same level each time. Building walks the statics, then the bodies, then the cars, and ends
 * by holding down the keys that drive the cars. The shapes, masses and wheel order set here are
 * repeated by hand in RawBulletScene, so a change on one side needs the same change on the other.
 */
#include "bench/physics/BenchLevel.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace gw {

BenchLevel BenchLevel::busy(int bodies) {
    BenchLevel l;
    // Sizes here are full lengths, unlike Bullet's half extents: 1 m high and centred at -0.5 puts
    // the top at y = 0.
    l.statics.push_back({{0, -0.5f, 0}, {1, 0, 0, 0}, {300, 1, 300}, false});
    for (int i = 0; i < 40; ++i) {
        float a = 2.0f * kPi * i / 40.0f;
        l.statics.push_back({{30.0f * std::cos(a), 1, 30.0f * std::sin(a)}, {1, 0, 0, 0}, {4, 2, 4}, true});
    }
    for (int i = 0; i < 8; ++i)
        l.statics.push_back({{-60.0f + 15.0f * i, 1.5f, 60}, {1, 0, 0, 0}, {10, 3, 1}, false});
    // Stacks five high in rows of twelve; every fifth body is pushed into its neighbours.
    for (int i = 0; i < bodies; ++i) {
        // Body 75, for example, gets column 3, level 1 and row 1, and so stands at (-12.5, 1.6,
        // -44). Levels are 1.1 m apart, which leaves a small gap between bodies 1 m high.
        int column = i % 12, level = (i / 12) % 5, row = i / 60;
        Body b;
        b.position = {-20.0f + 2.5f * column, 0.5f + 1.1f * level, -40.0f - 4.0f * row};
        b.sphere = i % 3 == 0;
        if (i % 5 == 0) b.velocity = {0, 0, 3.0f + i % 4};
        l.bodies.push_back(b);
    }
    for (int i = 0; i < 4; ++i) {
        float a = 2.0f * kPi * i / 4.0f;
        // Turning by -a points the car's z axis along the ring's tangent: the car at 90 degrees
        // stands at z = 30 and faces -x.
        l.cars.push_back(
            {{30.0f * std::cos(a), 1, 30.0f * std::sin(a)}, angleAxis(-glm::degrees(a), {0, 1, 0})});
    }
    return l;
}

BenchLevel BenchLevel::props(int props) {
    BenchLevel l;
    l.statics.push_back({{0, -0.5f, 0}, {1, 0, 0, 0}, {600, 1, 600}, false});
    // The smallest square grid that holds them all: 4800 props give a side of 70 and a spacing of
    // 560 / 70 = 8 m. With no props the side is 0, but the loop that divides by it doesn't run.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(props))));
    for (int i = 0; i < props; ++i) {
        float x = -280.0f + 560.0f * (i % side) / side, z = -280.0f + 560.0f * (i / side) / side;
        l.statics.push_back({{x, 1, z}, angleAxis(7.0f * (i % 13), {0, 1, 0}), {1.5f, 2, 1.5f}, false});
    }
    return l;
}

void BenchLevel::build(World& world) const {
    for (const Box& s : statics) {
        GameObject& o = world.scene().createObject(s.trigger ? "Zone" : "Static");
        o.transform().setPositionAndRotation(s.position, s.rotation);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(s.size);
        box.setIsTrigger(s.trigger);
    }
    for (const Body& b : bodies) {
        GameObject& o = world.scene().createObject("Body");
        o.transform().setPosition(b.position);
        auto& rb = o.addComponent<Rigidbody>();
        rb.mass = b.mass;
        if (b.sphere)
            o.addComponent<SphereCollider>();
        else
            o.addComponent<BoxCollider>();
        if (b.velocity != Vec3(0.0f)) rb.setVelocity(b.velocity);
    }
    for (const Car& c : cars) {
        GameObject& o = world.scene().createObject("Vehicle");
        o.transform().setPositionAndRotation(c.position, c.rotation);
        o.addComponent<Rigidbody>().mass = 1200;
        auto& body = o.addComponent<BoxCollider>();
        body.setSize({1.8f, 0.8f, 4});
        body.setCenter({0, 0.4f, 0});
        // A sensor ahead of the car, as the traffic carries.
        auto& sensor = o.addComponent<BoxCollider>();
        // Its centre at z = 4 and length of 6 make it reach from 1 m to 7 m ahead of the car's
        // origin.
        sensor.setIsTrigger(true);
        sensor.setSize({2, 2, 6});
        sensor.setCenter({0, 0.5f, 4});
        auto& v = o.addComponent<VehicleController>();
        v.engineRunning = true;
        // With z in the inner loop, even wheels are the powered rear ones and odd wheels the
        // steered front ones. RawBulletScene picks its wheels by that parity.
        for (float x : {-0.85f, 0.85f})
            for (float z : {-1.4f, 1.4f}) {
                VehicleWheel w;
                w.position = {x, 0, z};
                w.steering = z > 0;
                w.powered = z < 0;
                v.wheels.push_back(w);
            }
    }
    world.input().setKey("up", true);
    world.input().setKey("right", true);
}

} // namespace gw
