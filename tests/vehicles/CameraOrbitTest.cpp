// The task camera's orbit: drag speeds, elevation limits, the distance floor, a moving target.
#include "game/vehicles/camera/CameraOrbit.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/vehicles/crane/GroundMarker.h"
#include "tests/vehicles/RigFixture.h"

namespace gw::test {
namespace {

// Builds an orbit camera around a target at (5, 1, 5) and leaves it waiting for begin(), so that a
// test can first change its pose, target or sight settings. Drags are then fed straight to OnDrag,
// while keys, stick and wheel go through the world's input and need a step. Results are compared
// with the pose worked out from the stored angles and distance.
class CameraOrbitTest : public RigFixture {
protected:
    GameObject* target = nullptr;
    CameraOrbit* orbit = nullptr;

    void SetUp() override {
        RigFixture::SetUp();
        target = &make("target");
        target->transform().setPosition({5, 1, 5});
        target->setActive(true);
        GameObject& cam = make("craneCamera");
        orbit = &cam.addComponent<CameraOrbit>();
        orbit->target = target->ref();
    }
    // Anything the camera reads at its start, such as its own rotation, must be set before this
    // call. The single step also places it on its orbit.
    void begin() {
        orbit->gameObject().setActive(true);
        step();
    }
    // Only the delta is filled in, in pixels, with positive dy pointing up.
    static PointerEventData drag(float dx, float dy) {
        PointerEventData e;
        e.delta = {dx, dy};
        return e;
    }
    // Where the orbit pose puts the camera for the stored angles.
    Vec3 orbitPosition() const {
        // y is the elevation and goes in as pitch, x is the heading and goes in as yaw. With both
        // at 0 and a distance of 10, the offset is (0, 0, -10) and the camera stands at (5, 1,
        // -5).
        return target->transform().position() +
               fromEuler({orbit->y, orbit->x, 0}) * Vec3(0, 0, -orbit->distance);
    }
};

TEST_F(CameraOrbitTest, RegistersAndStartsFromItsOwnPose) {
    // Pitch and heading differ so that swapping them would show: 30 must arrive in y and 40 in x.
    orbit->transform().setEulerAngles({30, 40, 0});
    begin();
    EXPECT_EQ(CameraOrbit::instance.get(), orbit);
    EXPECT_NEAR(orbit->x, 40.0f, 1e-3f);
    EXPECT_NEAR(orbit->y, 30.0f, 1e-3f);
    // The first frame places it at the orbit pose, looking at the target from 10 units.
    EXPECT_NEAR(glm::distance(orbit->transform().position(), target->transform().position()), 10.0f, 1e-3f);
    EXPECT_LT(glm::distance(orbit->transform().position(), orbitPosition()), 1e-3f);
    Vec3 toTarget = glm::normalize(target->transform().position() - orbit->transform().position());
    // A dot product above 0.9999 allows less than one degree between the view and the line to the
    // target.
    EXPECT_GT(glm::dot(orbit->transform().forward(), toTarget), 0.9999f);
}

TEST_F(CameraOrbitTest, DragsTurnBy25And12DegreesPer100Pixels) {
    begin();
    float x0 = orbit->x, y0 = orbit->y;
    orbit->OnDrag(drag(100, 0));
    EXPECT_NEAR(orbit->x - x0, 25.0f, 1e-4f);
    orbit->OnDrag(drag(0, 100)); // upwards: the elevation drops
    EXPECT_NEAR(orbit->y - y0, -12.0f, 1e-4f);
    // No step has run since the drag, so OnDrag itself must have moved the camera.
    EXPECT_LT(glm::distance(orbit->transform().position(), orbitPosition()), 1e-3f);
    // The heading is neither wrapped nor limited.
    for (int i = 0; i < 20; ++i)
        orbit->OnDrag(drag(100, 0));
    // One drag before the loop and twenty in it make 21 times 25, or 525 degrees, well past a full
    // turn.
    EXPECT_NEAR(orbit->x - x0, 525.0f, 1e-2f);
}

TEST_F(CameraOrbitTest, TheElevationStaysWithinItsLimits) {
    begin();
    struct Case {
        float startY, dy, expected;
    };
    // A drag changes the elevation by -0.12 degrees per pixel: -50 adds 6 to 10 and gives 16. For
    // -400, one wrap gives -40, which the lower limit then raises to -20.
    const Case cases[] = {
        {0, -10000, 80}, // a huge drag down
        {0, 10000, -20}, // a huge drag up
        {95, 0, 80},     // stored above the limit: clamped by the next drag
        {-400, 0, -20},  // wrapped once, then clamped
        {10, -50, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        // Written straight into the field, so the stored value can lie outside the limits until
        // OnDrag clamps it.
        orbit->y = c.startY;
        orbit->OnDrag(drag(0, c.dy));
        EXPECT_NEAR(orbit->y, c.expected, 1e-4f);
    }
    // The limits are wider than the inputs, so clamping alone would return them unchanged; the
    // results of -10 and 10 come from the wrap by 360.
    EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(-370, -400, 400), -10);
    EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(370, -400, 400), 10);
}

TEST_F(CameraOrbitTest, WithoutATargetDragsDoNothing) {
    // Cleared before begin(), so the first frame has no target either and must leave the camera
    // where it was put.
    orbit->target = {};
    orbit->transform().setPosition({1, 2, 3});
    begin();
    float x0 = orbit->x;
    orbit->OnDrag(drag(300, 300));
    EXPECT_FLOAT_EQ(orbit->x, x0);
    EXPECT_EQ(orbit->transform().position(), Vec3(1, 2, 3));
}

TEST_F(CameraOrbitTest, ADistanceBelowTwoIsRaisedAndTheCameraReplacedOnTheSameFrame) {
    begin();
    orbit->distance = 1.0f;
    // One step must both raise the distance and move the camera; a correction applied a frame late
    // would still measure 1 here.
    step();
    EXPECT_FLOAT_EQ(orbit->distance, 2.0f);
    EXPECT_NEAR(glm::distance(orbit->transform().position(), target->transform().position()), 2.0f, 1e-3f);
}

TEST_F(CameraOrbitTest, AMovingTargetCarriesTheCameraWithoutTurningIt) {
    begin();
    // Turns the heading by 10 degrees and the elevation by 3.6, so the pose being carried is not
    // the starting one.
    orbit->OnDrag(drag(40, -30));
    Quat turned = orbit->transform().rotation();
    Vec3 offset = orbit->transform().position() - target->transform().position();
    for (int i = 0; i < 30; ++i) {
        target->transform().setPosition(target->transform().position() + Vec3(0.2f, 0, 0.1f));
        step();
    }
    EXPECT_LT(glm::distance(orbit->transform().position() - target->transform().position(), offset), 1e-3f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(orbit->transform().rotation(), turned)), 0.99999f);
}

TEST_F(CameraOrbitTest, TheRightStickOrbitsLikeADrag) {
    begin();
    float x0 = orbit->x;
    world.input().setAxisSource(CameraOrbit::kStickAxisX, "test", 1.0f);
    step(30);
    world.input().setAxisSource(CameraOrbit::kStickAxisX, "test", 0.0f);
    // Half a second of a full stick is 450 pixels of drag: 112.5 degrees.
    EXPECT_NEAR(orbit->x - x0, CameraOrbit::kStickPixelsPerSecond * 0.5f * 0.25f, 0.5f);
    // With the axis back at zero, ten more frames must add nothing: the turn has no after-run.
    step(10);
    EXPECT_NEAR(orbit->x - x0, CameraOrbit::kStickPixelsPerSecond * 0.5f * 0.25f, 0.5f);
}

TEST_F(CameraOrbitTest, ZoomKeysAndTheWheelStayWithinTheLimits) {
    begin();
    world.input().setAxisWheel(CameraOrbit::kZoomAxis, true);
    // Two notches in one frame, turned while its input is read (as the window's events are).
    int hook = world.addHook(Phase::Input, HookOrder::Automation, [this] { world.input().addWheel(2.0f); });
    step();
    // Removed after a single step, since the hook would otherwise add two more notches on every
    // frame.
    world.removeHook(hook);
    // Notches in one frame add up before they are applied: the factor is 1 - 2 * zoomStep, not (1
    // - zoomStep) squared.
    EXPECT_NEAR(orbit->distance, 10.0f * (1.0f - 2.0f * orbit->zoomStep), 1e-3f);
    EXPECT_NEAR(glm::distance(orbit->transform().position(), target->transform().position()), orbit->distance,
                1e-3f)
        << "re-placed at the new distance";
    // A positive axis moves the camera closer and a negative one moves it away. Both are held long
    // enough to end exactly on the limit.
    world.input().setAxisSource(CameraOrbit::kZoomAxis, "test", 1.0f);
    run(5.0);
    EXPECT_FLOAT_EQ(orbit->distance, orbit->minDistance);
    world.input().setAxisSource(CameraOrbit::kZoomAxis, "test", -1.0f);
    run(8.0);
    EXPECT_FLOAT_EQ(orbit->distance, orbit->maxDistance);
}

TEST_F(CameraOrbitTest, APillarBetweenTheCameraAndTheHookTurnsTheViewUntilItIsClear) {
    auto& physics = PhysicsWorld::of(world);
    (void)physics;
    GameObject& hook = make("hook");
    hook.transform().setPosition({5, 1, 9});
    hook.setActive(true);
    // The hook is 4 units beyond the target, so the sight line runs on past the point the camera
    // circles.
    orbit->keepInSight = hook.ref();
    // The orbit looks north (heading 0) from 10 units south of the target: the pillar stands on the
    // line from the camera to the hook.
    GameObject& pillar = make("mast");
    pillar.transform().setPosition({5, 1, 0});
    pillar.addComponent<BoxCollider>().setSize({1.5f, 10, 1.5f});
    pillar.setActive(true);
    orbit->transform().setEulerAngles({0, 0, 0});
    begin();
    // Asks about heading 0 explicitly, whatever heading the camera has after its first frame.
    EXPECT_TRUE(orbit->sightBlocked(0.0f));
    run(2.0);
    EXPECT_FALSE(orbit->sightBlocked(orbit->x)) << "the hook is in sight again";
    // Either side will do, so only the size of the turn is checked.
    EXPECT_GT(std::abs(orbit->x), 5.0f);
    EXPECT_LT(std::abs(orbit->x), 60.0f) << "turned no further than needed";
    const float settled = orbit->x;
    // A further second catches a view that drifts on or swings back once the hook is visible.
    run(1.0);
    EXPECT_FLOAT_EQ(orbit->x, settled) << "and it stays there";
}

TEST_F(CameraOrbitTest, TheHookViewClosesInOnTheHookAndTheSecondPressGoesBack) {
    GameObject& hook = make("hook");
    hook.transform().setPosition({20, 8, 5});
    hook.setActive(true);
    orbit->hookTarget = hook.ref();
    world.input().setButtonKeys(CameraOrbit::kHookViewAction, {"v"});
    begin();
    const Vec3 workAt = orbit->transform().position();
    bool down = true;
    // The key state is applied in the input phase of each frame. The lambda holds down by
    // reference, so changing the variable between steps presses and then releases the key, and the
    // hook has to go before the variable does.
    int press = world.addHook(Phase::Input, HookOrder::Automation,
                              [this, &down] { world.input().setKey("v", down); });
    step();
    down = false;
    step();
    world.removeHook(press);
    // Two frames have passed, one with the key down and one with it up; a toggle on both would
    // have left the view again.
    EXPECT_TRUE(orbit->inHookView());
    EXPECT_EQ(orbit->target.get(), &hook);
    EXPECT_NEAR(glm::distance(orbit->transform().position(), hook.transform().position()),
                orbit->hookDistance, 1e-3f);
    EXPECT_GT(orbit->transform().position().y, hook.transform().position().y + 5.0f) << "looking down on it";
    hook.transform().setPosition({22, 6, 5});
    step();
    EXPECT_NEAR(glm::distance(orbit->transform().position(), hook.transform().position()),
                orbit->hookDistance, 1e-3f)
        << "it follows the hook";
    // Calls the toggle directly instead of pressing the key again. The original target must come
    // back as well as the old position.
    orbit->ToggleHookView();
    step();
    EXPECT_FALSE(orbit->inHookView());
    EXPECT_EQ(orbit->target.get(), target);
    EXPECT_LT(glm::distance(orbit->transform().position(), workAt), 1e-3f) << "back to the working view";
}

TEST_F(CameraOrbitTest, AGroundMarkLiesOnWhatIsBelowItsTargetAndHidesOverNothing) {
    auto& physics = PhysicsWorld::of(world);
    (void)physics;
    GameObject& ground = make("ground");
    // Centred at -0.5 and 1 high, the ground has its top at 0 and reaches 10 units each way. The
    // roof, centred at 3, has its top at 3.5.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({20, 1, 20});
    ground.setActive(true);
    GameObject& roof = make("roof");
    roof.transform().setPosition({6, 3, 6});
    roof.addComponent<BoxCollider>().setSize({2, 1, 2});
    roof.setActive(true);
    GameObject& hook = make("hook");
    hook.setActive(true);
    GameObject& marker = make("marker");
    auto& mark = marker.addComponent<GroundMarker>();
    mark.target = hook.ref();
    // The disc is a child of the marker, and its active flag is what tells whether the mark is
    // shown.
    GameObject& disc = make("disc", &marker);
    disc.setActive(true);
    marker.setActive(true);
    // The first hook is over bare ground, the second over the roof, which hides the ground below
    // it, and the third at 40 is beyond both.
    struct Case {
        Vec3 hookAt;
        bool shown;
        float y;
    } cases[] = {{{1, 9, 1}, true, 0.0f}, {{6, 9, 6}, true, 3.5f}, {{40, 9, 40}, false, 0.0f}};
    for (const auto& c : cases) {
        hook.transform().setPosition(c.hookAt);
        step();
        EXPECT_EQ(disc.activeSelf(), c.shown) << c.hookAt.x;
        // A hidden mark has no surface to lie on, so its position is not checked.
        if (!c.shown) continue;
        EXPECT_NEAR(marker.transform().position().y, c.y + mark.lift, 1e-3f) << c.hookAt.x;
        EXPECT_NEAR(marker.transform().position().x, c.hookAt.x, 1e-3f);
    }
}

} // namespace
} // namespace gw::test
