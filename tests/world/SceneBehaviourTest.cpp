// Spinners and scrolling textures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "game/world/AutoRotate.h"
#include "game/world/UVScrolling.h"
#include "tests/world/WorldFixture.h"

namespace gw::test {
namespace {

// Checks a spinning object and a scrolling texture by stepping frames and comparing the result
// with the value due at that time. The spin adds up frame by frame and stops while disabled or at
// time scale 0. The scroll offset is taken from the world's clock instead, so after a hold it
// jumps to the current value. ScrollingTest needs make called first, with a vehicle if its speed
// is to decide when the tracks scroll.
class SpinnerTest : public LivingWorldFixture {};

// The w of a unit quaternion is the cosine of half the angle: 100 degrees gives cos 50, about
// 0.643, and back. The absolute value treats q and -q as the same rotation, and the minimum keeps
// rounding from passing acos a value above 1.
float angleOf(const Quat& q) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
}

TEST_F(SpinnerTest, TurnsOneHundredDegreesASecondAndNoneWhileDisabledOrPaused) {
    GameObject& wheel = world.scene().createObject("Wheel");
    auto& spin = wheel.addComponent<AutoRotate>();
    step(60);
    EXPECT_NEAR(angleOf(wheel.transform().localRotation()), 100.0f, 0.05f);
    // About its own axis: a tilted wheel keeps turning about its tilted axle.
    const Quat before = wheel.transform().localRotation();
    spin.setEnabled(false);
    step(30);
    EXPECT_EQ(wheel.transform().localRotation(), before);
    spin.setEnabled(true);
    world.time().setTimeScale(0.0f);
    step(30);
    EXPECT_EQ(wheel.transform().localRotation(), before);
}

TEST_F(SpinnerTest, TurnsInTheObjectsOwnSpace) {
    GameObject& mast = world.scene().createObject("Mast");
    mast.transform().setLocalRotation(angleAxis(90.0f, {0, 0, 1})); // its own up now points along -X
    auto& spin = mast.addComponent<AutoRotate>();
    spin.rotSpeed = 90.0f;
    run(1.0);
    // The spin stands on the right, so it turns about the mast's tilted axis; the other order
    // would turn it about the parent's y axis.
    const Quat expected = angleAxis(90.0f, {0, 0, 1}) * angleAxis(90.0f, {0, 1, 0});
    const Quat got = mast.transform().localRotation();
    EXPECT_NEAR(std::abs(glm::dot(got, expected)), 1.0f, 1e-4f);
}

class ScrollingTest : public LivingWorldFixture {
protected:
    Material* material = nullptr;
    UVScrolling* scroll = nullptr;
    void make(bool withVehicle) {
        GameObject& tracks = world.scene().createObject("Tracks");
        material = &tracks.addComponent<Material>();
        scroll = &tracks.addComponent<UVScrolling>();
        if (withVehicle) scroll->excavator = vehicle->ref<VehicleController>();
    }
};

TEST_F(ScrollingTest, WithoutAVehicleItScrollsHalfAUnitASecondAlongV) {
    make(false);
    run(2.0);
    EXPECT_NEAR(material->mainTextureOffset.y, float(world.time().time() * 0.5), 1e-5f);
    EXPECT_NEAR(material->mainTextureOffset.y, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(material->mainTextureOffset.x, 0.0f);
}

TEST_F(ScrollingTest, TracksHoldBelowSpeedOneAndJumpToTheOffsetOfTheTimeWhenMoving) {
    make(true);
    auto frameAt = [&](float kmh) {
        vehicle->speed = kmh;
        world.step(kFrame);
    };
    for (int i = 0; i < 60; ++i)
        frameAt(1.0f);
    // Speed 1 itself counts as moving: one second of it brings the offset to about 0.5.
    const float moving = material->mainTextureOffset.y;
    EXPECT_GT(moving, 0.4f);
    for (int i = 0; i < 120; ++i)
        frameAt(0.9f);
    EXPECT_FLOAT_EQ(material->mainTextureOffset.y, moving);
    frameAt(1.0f);
    frameAt(1.0f);
    // About three seconds have passed, so the offset goes from about 0.5 straight to about 1.5
    // instead of continuing from where it held.
    EXPECT_NEAR(material->mainTextureOffset.y, float(world.time().time() * 0.5), 1e-4f);
}

} // namespace
} // namespace gw::test
