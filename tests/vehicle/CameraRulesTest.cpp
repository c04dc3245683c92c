// The driving camera's rules on small fixtures: zoom limits, rising over a raised part, turning
// round while backing up (with hysteresis), and pulling in front of what stands in the way.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CameraPullIn.h"
#include "engine/vehicle/ChaseCamera.h"
#include "tests/support/WorldFixture.h"

namespace gw {
namespace {

TEST(ChaseCameraRules, ZoomStaysWithinItsLimits) {
    struct Case {
        float zoom, change, expected;
    } cases[] = {
        {1.0f, 0.2f, 0.8f},  // in
        {1.0f, -0.5f, 1.5f}, // out
        {0.6f, 0.5f, 0.5f},  // in, stopped at the nearest
        {1.9f, -0.5f, 2.0f}, // out, stopped at the farthest
        {0.5f, 0.1f, 0.5f},  // at the limit already
        {2.5f, -0.1f, 2.5f}, // set beyond the limit: never further out
        {2.5f, 0.3f, 2.2f},  // but back in freely
        {1.2f, 0.0f, 1.2f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ChaseCamera::zoomed(c.zoom, c.change, 0.5f, 2.0f), c.expected)
            << c.zoom << " by " << c.change;
}

TEST(ChaseCameraRules, TheSightLineToTheRoadClearsARaisedPart) {
    // A part 4 m up, 10 m ahead of the camera; the road point 30 m ahead on the ground.
    const float h = ChaseCamera::heightToSeeOver(10.0f, 4.0f, 30.0f, 0.0f, 0.5f);
    EXPECT_NEAR(h, 4.5f * 1.5f, 1e-4f);
    // The line from that height to the road point passes over the part by the margin.
    EXPECT_NEAR(h + (0.0f - h) * (10.0f / 30.0f), 4.5f, 1e-4f);
    // Higher parts ask for more; parts behind the camera or past the road point ask for nothing.
    EXPECT_GT(ChaseCamera::heightToSeeOver(10.0f, 6.0f, 30.0f, 0.0f, 0.5f), h);
    EXPECT_TRUE(std::isinf(ChaseCamera::heightToSeeOver(-1.0f, 4.0f, 30.0f, 0.0f, 0.5f)));
    EXPECT_TRUE(std::isinf(ChaseCamera::heightToSeeOver(31.0f, 4.0f, 30.0f, 0.0f, 0.5f)));
}

class ChaseCameraTest : public test::WorldFixture {
protected:
    GameObject* machine = nullptr;
    GameObject* cameraObj = nullptr;
    ChaseCamera* cam = nullptr;

    void SetUp() override {
        WorldFixture::SetUp();
        machine = &world.scene().createObject("machine");
        cameraObj = &world.scene().createObject("camera");
        cam = &cameraObj->addComponent<ChaseCamera>();
        cam->SetHeight(4.0f);
        cam->SetDistance(10.0f);
        cam->heightDamping = 0.0f; // rigid, so a frame shows the rule's answer
        cam->rotationDamping = 0.0f;
        cam->SetTarget(machine);
    }
    // Where the camera stands in the machine's frame: +z ahead of it.
    Vec3 local() const { return cameraObj->transform().position() - machine->transform().position(); }
    void drive(float metresPerSecond, double seconds) {
        double end = world.time().realtimeSinceStartup() + seconds;
        while (world.time().realtimeSinceStartup() < end - 1e-9) {
            machine->transform().setPosition(machine->transform().position() +
                                             Vec3(0, 0, metresPerSecond * kFrame));
            step();
        }
    }
};

TEST_F(ChaseCameraTest, ARaisedPartLiftsTheCameraAndLoweringItBringsItBack) {
    GameObject& mark = world.scene().createObject(ChaseCamera::kClearanceName, &machine->transform());
    mark.transform().setLocalPosition({0, 1.0f, 1.5f});
    cam->SetTarget(machine); // finds the mark
    step(2);
    EXPECT_NEAR(local().y, 4.0f, 1e-3f) << "a low part needs nothing";
    mark.transform().setLocalPosition({0, 5.0f, 1.5f});
    step();
    const float back = 10.0f, ahead = back + cam->aheadDistance, along = back + 1.5f;
    EXPECT_NEAR(local().y, ChaseCamera::heightToSeeOver(along, 5.0f, ahead, 0.0f, cam->clearanceMargin),
                1e-3f);
    EXPECT_GT(local().y, 6.0f);
    mark.transform().setLocalPosition({0, 1.0f, 1.5f});
    step();
    EXPECT_NEAR(local().y, 4.0f, 1e-3f);
}

TEST_F(ChaseCameraTest, BackingUpTurnsTheViewRoundAndOnlyAClearForwardRunTurnsItBack) {
    step();
    EXPECT_LT(local().z, -9.0f) << "behind the machine";
    drive(-0.5f, 1.0f); // 1.8 km/h backwards: creeping, below the threshold
    EXPECT_FALSE(cam->reversing());
    drive(-2.0f, 0.2f); // 7.2 km/h, but not long enough yet
    EXPECT_FALSE(cam->reversing());
    drive(-2.0f, 0.3f);
    EXPECT_TRUE(cam->reversing());
    EXPECT_GT(local().z, 9.0f) << "the camera looks the way the machine goes";
    drive(0.0f, 1.0f); // stopped: the view stays
    EXPECT_TRUE(cam->reversing());
    drive(0.2f, 1.0f); // 0.72 km/h forward: within the hysteresis
    EXPECT_TRUE(cam->reversing());
    drive(1.0f, 0.5f); // 3.6 km/h forward
    EXPECT_FALSE(cam->reversing());
    EXPECT_LT(local().z, -9.0f);
}

TEST_F(ChaseCameraTest, ZoomAndLookRoundFollowTheirAxes) {
    step();
    world.input().setAxisSource(ChaseCamera::kZoomAxis, "test", 1.0f);
    run(3.0);
    EXPECT_FLOAT_EQ(cam->zoom(), cam->minZoom) << "held in, it stops at the nearest";
    EXPECT_NEAR(glm::length(Vec3(local().x, 0, local().z)), 10.0f * cam->minZoom, 0.01f);
    world.input().setAxisSource(ChaseCamera::kZoomAxis, "test", 0.0f);
    world.input().setAxisSource(ChaseCamera::kLookAxis, "test", 1.0f);
    run(2.0);
    Vec3 side = glm::normalize(Vec3(local().x, 0, local().z));
    EXPECT_NEAR(glm::degrees(std::atan2(-side.x, -side.z)), cam->lookAngle, 1.0f) << "looking round";
    world.input().setAxisSource(ChaseCamera::kLookAxis, "test", 0.0f);
    run(2.0);
    side = glm::normalize(Vec3(local().x, 0, local().z));
    EXPECT_LT(side.z, -0.99f) << "let go, the view comes back behind";
}

TEST_F(ChaseCameraTest, APostBetweenTheMachineAndTheCameraPullsItInFrontOfThePost) {
    auto& physics = PhysicsWorld::of(world);
    (void)physics;
    GameObject& post = world.scene().createObject("post");
    post.transform().setPosition({0, 2.0f, -6.0f});
    auto& box = post.addComponent<BoxCollider>();
    box.setSize({0.3f, 4.0f, 0.3f});
    box.setIsTrigger(true);
    box.blocksSight = true;
    run(1.0);
    const float away =
        glm::length(cameraObj->transform().position() - (machine->transform().position() + Vec3(0, 1, 0)));
    EXPECT_LT(away, 6.0f) << "in front of the post";
    EXPECT_GT(away, 4.0f);
    post.setActive(false);
    step();
    const float justAfter = glm::length(local());
    run(3.0);
    EXPECT_GT(glm::length(local()), justAfter + 1.0f) << "lets out again, slowly";
    EXPECT_NEAR(local().z, -10.0f, 0.2f);
}

class CameraPullInTest : public test::WorldFixture {};

TEST_F(CameraPullInTest, OnlyStaticSolidsAndSightBlockersCount) {
    auto& physics = PhysicsWorld::of(world);
    struct Case {
        const char* what;
        bool trigger, blocksSight, body, expectPulled;
    } cases[] = {
        {"a wall", false, false, false, true},
        {"a lamp post's sight-blocking trigger", true, true, false, true},
        {"a plain trigger zone", true, false, false, false},
        {"a car (a body)", false, false, true, false},
    };
    for (const auto& c : cases) {
        GameObject& o = world.scene().createObject(c.what);
        o.transform().setPosition({0, 0, -5});
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({2, 2, 0.5f});
        box.setIsTrigger(c.trigger);
        box.blocksSight = c.blocksSight;
        if (c.body) o.addComponent<Rigidbody>().setKinematic(true);
        step();
        CameraPullIn pull;
        Vec3 at = pull.place(&physics, Vec3(0), Vec3(0, 0, -10), kFrame);
        if (c.expectPulled)
            EXPECT_NEAR(at.z, -4.75f + pull.margin, 1e-3f) << c.what;
        else
            EXPECT_FLOAT_EQ(at.z, -10.0f) << c.what;
        world.scene().destroy(o);
        step();
    }
}

TEST_F(CameraPullInTest, TheGroundUnderAMachineLowerThanTheSpreadIsNotInTheWay) {
    // A machine's watched point 1.8 m over open ground (a terrain mesh), the camera up and behind
    // it with a clear view: the point the spread puts below the watched one is under the ground,
    // and the line from there up to the camera crosses the ground it starts under.
    auto& physics = PhysicsWorld::of(world);
    GameObject& ground = world.scene().createObject("ground");
    ground.addComponent<MeshCollider>().setMesh({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}},
                                                {0, 2, 1, 0, 3, 2});
    step();
    const Vec3 watched(0, 1.8f, 0), wanted(0, 4.0f, -12.0f);
    CameraPullIn pull;
    pull.spread = 2.5f;
    Vec3 at = pull.place(&physics, watched, wanted, kFrame);
    EXPECT_NEAR(glm::length(at - wanted), 0.0f, 1e-3f) << "a clear view is not pulled in";
    // A wall between them still pulls the camera in, in front of the wall.
    GameObject& wall = world.scene().createObject("wall");
    wall.transform().setPosition({0, 2, -6});
    wall.addComponent<BoxCollider>().setSize({8, 4, 0.5f});
    step();
    CameraPullIn again;
    again.spread = 2.5f;
    at = again.place(&physics, watched, wanted, kFrame);
    EXPECT_LT(glm::length(at - watched), 6.0f) << "in front of the wall";
}

} // namespace
} // namespace gw
