#pragma once
// A headless world for tests: build objects in code or from fixture data, then step frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace gw::test {

class WorldFixture : public ::testing::Test {
protected:
    World world;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { world.log().setEnabled(false); }
    void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i)
            world.step(dt);
    }
    /// Steps until `seconds` of real time have passed.
    void run(double seconds, float dt = kFrame) {
        double end = world.time().realtimeSinceStartup() + seconds;
        while (world.time().realtimeSinceStartup() < end - 1e-9)
            world.step(dt);
    }
};

/// Shared event log for components that record their callbacks.
inline std::vector<std::string>& recorded() {
    static std::vector<std::string> log;
    return log;
}

} // namespace gw::test
