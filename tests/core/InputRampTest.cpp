#include "engine/core/Input.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace gw {
namespace {

// A step of a key script: a key goes down or up (or none does), then the axis runs on for a number
// of 1/60 s frames (none: the next step's key comes in the same frame).
struct Step {
    const char* key; // nullptr: no key changes
    bool down;
    int frames;
};

struct RampCase {
    const char* name;
    AxisRamp ramp;
    std::vector<Step> steps;
    float expected;
};

constexpr AxisRamp kSteer{3.0f, 6.0f, true};

float play(const RampCase& c) {
    Input in;
    in.setAxisKeys("Horizontal", {"left"}, {"right"});
    in.setAxisRamp("Horizontal", c.ramp);
    for (const Step& s : c.steps) {
        if (s.key) in.setKey(s.key, s.down);
        for (int f = 0; f < s.frames; ++f) {
            in.advanceAxes(1.0f / 60.0f);
            in.beginFrame();
        }
    }
    return in.axis("Horizontal");
}

TEST(InputRamp, KeysMoveARampedAxisOverTimeAndBackToCentre) {
    const RampCase cases[] = {
        {"a short press is part of the way", kSteer, {{"right", true, 6}}, 0.3f},
        {"a tap of a quarter second", kSteer, {{"right", true, 15}}, 0.75f},
        {"a hold reaches full lock and stays", kSteer, {{"right", true, 30}}, 1.0f},
        {"the left key is the same the other way", kSteer, {{"left", true, 15}}, -0.75f},
        {"let go, it falls back at the gravity", kSteer, {{"right", true, 15}, {"right", false, 3}}, 0.45f},
        {"and stops at centre", kSteer, {{"right", true, 15}, {"right", false, 12}}, 0.0f},
        {"from the left it comes back up to centre", kSteer, {{"left", true, 30}, {"left", false, 6}}, -0.4f},
        {"the other key snaps through centre",
         kSteer,
         {{"right", true, 30}, {"right", false, 0}, {"left", true, 6}},
         -0.3f},
        {"without snap it turns over at the sensitivity",
         AxisRamp{3.0f, 6.0f, false},
         {{"right", true, 30}, {"right", false, 0}, {"left", true, 6}},
         0.7f},
        {"both keys held is centre, reached at the gravity",
         kSteer,
         {{"right", true, 30}, {"left", true, 6}},
         0.4f},
        {"no gravity: back to centre at once",
         AxisRamp{3.0f, 0.0f, true},
         {{"right", true, 15}, {"right", false, 1}},
         0.0f},
        {"no sensitivity: a switch, as every axis was", AxisRamp{}, {{"right", true, 1}}, 1.0f},
        {"a bad rate is no ramp", AxisRamp{-2.0f, 6.0f, true}, {{"right", true, 1}}, 1.0f},
    };
    for (const RampCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(play(c), c.expected, 1e-4f);
    }
}

TEST(InputRamp, ATapQuickerThanAFrameStillMovesTheAxisAndSourcesAreNeverRamped) {
    Input in;
    in.setAxisKeys("Horizontal", {"left"}, {"right"});
    in.setAxisRamp("Horizontal", kSteer);
    in.beginFrame();
    in.setKey("right", true);
    in.setKey("right", false); // down and up in one frame: held till the next frame ends
    in.advanceAxes(1.0f / 60.0f);
    EXPECT_NEAR(in.axis("Horizontal"), 0.05f, 1e-4f);
    // A stick, a script's value and the bot's steering add in whole, at once.
    in.setAxisSource("Horizontal", "bot", 0.4f);
    EXPECT_NEAR(in.axis("Horizontal"), 0.45f, 1e-4f);
    in.setAxisSource("Horizontal", "bot", 0.0f);
    in.setAxisSource("Horizontal", "gamepad", -1.0f);
    EXPECT_NEAR(in.axis("Horizontal"), -0.95f, 1e-4f);
    // The other axes stay switches.
    in.setAxisKeys("Vertical", {"down"}, {"up"});
    in.setKey("up", true);
    EXPECT_EQ(in.axis("Vertical"), 1.0f);
    // Rebinding the keys keeps the ramp and where the axis is.
    in.setAxisSource("Horizontal", "gamepad", 0.0f);
    in.setAxisKeys("Horizontal", {"a"}, {"d"});
    EXPECT_NEAR(in.axis("Horizontal"), 0.05f, 1e-4f);
}

// The world runs the ramp on game time after the frame's keys are in: a paused game holds it.
TEST(InputRamp, TheWorldRampsOnGameTimeAndAPauseHoldsTheAxis) {
    World world;
    world.input().setAxisKeys("Horizontal", {"left"}, {"right"});
    world.input().setAxisRamp("Horizontal", kSteer);
    world.input().setKey("right", true);
    for (int i = 0; i < 6; ++i)
        world.step(1.0f / 60.0f);
    EXPECT_NEAR(world.input().axis("Horizontal"), 0.3f, 1e-3f);
    world.time().setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i)
        world.step(1.0f / 60.0f);
    EXPECT_NEAR(world.input().axis("Horizontal"), 0.3f, 1e-3f);
    world.time().setTimeScale(1.0f);
    for (int i = 0; i < 6; ++i)
        world.step(1.0f / 60.0f);
    EXPECT_NEAR(world.input().axis("Horizontal"), 0.6f, 1e-3f);
}

} // namespace
} // namespace gw
