// The task camera's orbit: drag speeds, elevation limits, the distance floor, a moving target.
#include "game/vehicles/camera/CameraOrbit.h"

#include "engine/core/World.h"
#include "engine/core/Input.h"
#include "tests/vehicles/RigFixture.h"

namespace gw::test {
namespace {

// Gives each test a target at (5, 1, 5) and a camera that orbits it. The instance slot is static
// and is cleared on both sides of a test.
class CameraOrbitTest : public RigFixture {
protected:
    GameObject* target = nullptr;
    CameraOrbit* orbit = nullptr;

    void SetUp() override {
        RigFixture::SetUp();
        CameraOrbit::instance = {};
        target = &make("target");
        target->transform().setPosition({5, 1, 5});
        target->setActive(true);
        GameObject& cam = make("craneCamera");
        orbit = &cam.addComponent<CameraOrbit>();
        orbit->target = target->ref();
    }
    void TearDown() override { CameraOrbit::instance = {}; }
    // Kept apart from SetUp so that a test can change the pose or the target before the orbit's
    // first frame reads them.
    void begin() {
        orbit->gameObject().setActive(true);
        step();
    }
    static PointerEventData drag(float dx, float dy) {
        PointerEventData e;
        e.delta = {dx, dy};
        return e;
    }
    // Where the orbit pose puts the camera for the stored angles.
    Vec3 orbitPosition() const {
        // y is the elevation and x the heading, so they swap places in the Euler angles. With both
        // at 0 and a distance of 10, the camera stands at (5, 1, -5), looking along +z.
        return target->transform().position() +
               fromEuler({orbit->y, orbit->x, 0}) * Vec3(0, 0, -orbit->distance);
    }
};

TEST_F(CameraOrbitTest, RegistersAndStartsFromItsOwnPose) {
    orbit->transform().setEulerAngles({30, 40, 0});
    begin();
    EXPECT_EQ(CameraOrbit::instance.get(), orbit);
    EXPECT_NEAR(orbit->x, 40.0f, 1e-3f);
    EXPECT_NEAR(orbit->y, 30.0f, 1e-3f);
    // The first frame places it at the orbit pose, looking at the target from 10 units.
    EXPECT_NEAR(glm::distance(orbit->transform().position(), target->transform().position()), 10.0f, 1e-3f);
    EXPECT_LT(glm::distance(orbit->transform().position(), orbitPosition()), 1e-3f);
    Vec3 toTarget = glm::normalize(target->transform().position() - orbit->transform().position());
    // A dot product of 0.9999 allows the view to be off by about 0.8 degrees.
    EXPECT_GT(glm::dot(orbit->transform().forward(), toTarget), 0.9999f);
}

TEST_F(CameraOrbitTest, DragsTurnBy25And12DegreesPer100Pixels) {
    begin();
    float x0 = orbit->x, y0 = orbit->y;
    orbit->OnDrag(drag(100, 0));
    EXPECT_NEAR(orbit->x - x0, 25.0f, 1e-4f);
    orbit->OnDrag(drag(0, 100)); // upwards: the elevation drops
    EXPECT_NEAR(orbit->y - y0, -12.0f, 1e-4f);
    EXPECT_LT(glm::distance(orbit->transform().position(), orbitPosition()), 1e-3f);
    // The heading is neither wrapped nor limited.
    for (int i = 0; i < 20; ++i)
        orbit->OnDrag(drag(100, 0));
    // The first drag gave 25 degrees and the twenty here add 500.
    EXPECT_NEAR(orbit->x - x0, 525.0f, 1e-2f);
}

TEST_F(CameraOrbitTest, TheElevationStaysWithinItsLimits) {
    begin();
    struct Case {
        float startY, dy, expected;
    };
    // Drags change the elevation by -0.12 degrees per pixel. From 10, a drag of -50 adds 6 and
    // gives 16; from -400, one turn is added to give -40, which is then held at -20.
    const Case cases[] = {
        {0, -10000, 80}, // a huge drag down
        {0, 10000, -20}, // a huge drag up
        {95, 0, 80},     // stored above the limit: clamped by the next drag
        {-400, 0, -20},  // wrapped once, then clamped
        {10, -50, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        orbit->y = c.startY;
        orbit->OnDrag(drag(0, c.dy));
        EXPECT_NEAR(orbit->y, c.expected, 1e-4f);
    }
    // The limits are wide enough to leave both results alone, so only the wrap by one turn shows:
    // -370 + 360 = -10.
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
    step();
    EXPECT_FLOAT_EQ(orbit->distance, 2.0f);
    // Checking the field alone would miss a frame that placed the camera at the old distance and
    // raised the value afterwards.
    EXPECT_NEAR(glm::distance(orbit->transform().position(), target->transform().position()), 2.0f, 1e-3f);
}

TEST_F(CameraOrbitTest, AMovingTargetCarriesTheCameraWithoutTurningIt) {
    begin();
    // Turns the camera away from its starting angles first, so a reset to them would be noticed.
    orbit->OnDrag(drag(40, -30));
    Quat turned = orbit->transform().rotation();
    Vec3 offset = orbit->transform().position() - target->transform().position();
    // Thirty frames carry the target 6 units along x and 3 along z.
    for (int i = 0; i < 30; ++i) {
        target->transform().setPosition(target->transform().position() + Vec3(0.2f, 0, 0.1f));
        step();
    }
    EXPECT_LT(glm::distance(orbit->transform().position() - target->transform().position(), offset), 1e-3f);
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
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
    // With the stick back at rest the heading must hold; ten idle frames would show any drift.
    step(10);
    EXPECT_NEAR(orbit->x - x0, CameraOrbit::kStickPixelsPerSecond * 0.5f * 0.25f, 0.5f);
}

} // namespace
} // namespace gw::test
