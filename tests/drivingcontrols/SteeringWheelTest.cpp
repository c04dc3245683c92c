// The steering wheel: the finger's turn round the wheel's middle steers, up to full lock either way;
// let go, it springs back to straight ahead; the pedals beside it take other fingers meanwhile.
#include "DrivingControlsFixture.h"

#include <cmath>

#include "engine/vehicle/SteeringWheel.h"

using namespace gw;
using gw::test::DrivingControlsFixture;

class SteeringWheelControls : public DrivingControlsFixture {
protected:
    void SetUp() override {
        DrivingControlsFixture::SetUp();
        load(DrivingControls::SteeringWheel);
        GameObject& o = object("/DrivingControls/steeringWheel/SteeringWheel");
        wheel = o.getComponent<SteeringWheel>();
        ASSERT_NE(wheel, nullptr);
        centre = pointOf("/DrivingControls/steeringWheel/SteeringWheel");
        radius = ui->screenRectOf(o)->size().x * 0.4f;
    }
    /// A point on the wheel at `degrees` clockwise from the top.
    Vec2 at(float degrees) const {
        const float r = degrees * kPi / 180.0f;
        return centre + radius * Vec2(std::sin(r), std::cos(r));
    }
    /// A finger that went down at `from` drags round the rim to `to` in small steps.
    void turn(int finger, float from, float to) {
        const int steps = 24;
        for (int i = 1; i <= steps; ++i)
            move(finger, at(from + (to - from) * float(i) / float(steps)));
    }
    /// The turn of the wheel's object about z as the UI draws it (anticlockwise positive).
    float drawnTurn() const {
        Vec3 e = toEuler(wheel->transform().localRotation());
        return e.z > 180.0f ? e.z - 360.0f : e.z;
    }

    SteeringWheel* wheel = nullptr;
    Vec2 centre{0.0f};
    float radius = 0.0f;
};

TEST_F(SteeringWheelControls, TheDragAngleMapsToSteering) {
    struct Case {
        float to;         // degrees clockwise from the top where the finger stops
        float wheelAngle; // degrees the wheel turned, clockwise positive
    };
    const Case cases[] = {
        {45, 45}, {90, 90}, {-67.5f, -67.5f}, {170, 135} /* past full lock */, {-170, -135}};
    for (const Case& c : cases) {
        down(1, at(0));
        turn(1, 0, c.to);
        frames(1);
        EXPECT_NEAR(wheel->angle(), c.wheelAngle, 0.5f) << "to " << c.to;
        EXPECT_NEAR(input().steer(), c.wheelAngle / wheel->maxAngle, 0.01f) << "to " << c.to;
        EXPECT_NEAR(drawnTurn(), -c.wheelAngle, 0.5f) << "drawn turned clockwise for right";
        up(1, at(c.to));
        frames(120); // back to straight before the next case
        ASSERT_FLOAT_EQ(wheel->angle(), 0.0f);
    }
}

TEST_F(SteeringWheelControls, TheWheelFollowsTheFingerNotWhereItFirstTouched) {
    // Grabbing the wheel at its right side and moving up a quarter turn steers left by that.
    down(1, at(90));
    frames(1);
    EXPECT_FLOAT_EQ(input().steer(), 0.0f) << "touching alone turns nothing";
    turn(1, 90, 0);
    EXPECT_NEAR(wheel->angle(), -90.0f, 0.5f);
    // Going back and over the seam at the bottom (180 / -180 degrees) keeps counting smoothly.
    turn(1, 0, 100);
    EXPECT_NEAR(wheel->angle(), 10.0f, 0.5f);
    up(1, at(100));
}

TEST_F(SteeringWheelControls, ReleasedItSpringsBackAtItsReturnSpeed) {
    down(1, at(0));
    turn(1, 0, 90);
    up(1, at(90));
    ASSERT_NEAR(input().steer(), 90.0f / wheel->maxAngle, 0.01f);
    frames(6); // 0.1 s at 540 degrees a second: 54 of the 90 degrees back
    EXPECT_NEAR(wheel->angle(), 90.0f - 54.0f, 1.0f);
    EXPECT_GT(input().steer(), 0.0f);
    frames(6);
    EXPECT_FLOAT_EQ(wheel->angle(), 0.0f) << "straight, not past it";
    EXPECT_FLOAT_EQ(input().steer(), 0.0f);
    EXPECT_NEAR(drawnTurn(), 0.0f, 1e-3f);
}

TEST_F(SteeringWheelControls, HeldItStaysTurnedAndASecondFingerDoesNotTakeIt) {
    down(1, at(0));
    turn(1, 0, 60);
    frames(60);
    EXPECT_NEAR(wheel->angle(), 60.0f, 0.5f) << "a held wheel does not spring back";
    down(2, at(200));
    move(2, at(250));
    EXPECT_NEAR(wheel->angle(), 60.0f, 0.5f) << "the second finger is ignored";
    up(2, at(250));
    frames(1);
    EXPECT_NEAR(wheel->angle(), 60.0f, 0.5f) << "lifting the second finger lets nothing go";
    up(1, at(60));
}

TEST_F(SteeringWheelControls, WheelAndPedalsTogether) {
    down(1, at(0));
    down(2, pointOf("/DrivingControls/steeringWheel/Accelerate"));
    turn(1, 0, -45);
    frames(1);
    EXPECT_FLOAT_EQ(input().throttle(), 1.0f);
    EXPECT_NEAR(input().steer(), -45.0f / wheel->maxAngle, 0.01f);
    up(2, pointOf("/DrivingControls/steeringWheel/Accelerate"));
    frames(1);
    EXPECT_FLOAT_EQ(input().throttle(), 0.0f);
    EXPECT_NEAR(input().steer(), -45.0f / wheel->maxAngle, 0.01f);
    up(1, at(-45));
}

TEST_F(SteeringWheelControls, NearTheMiddleTheFingerDoesNotSpinIt) {
    down(1, centre + Vec2(2, 3));
    move(1, centre + Vec2(-3, -2)); // half a turn about the middle in one jump
    EXPECT_FLOAT_EQ(wheel->angle(), 0.0f);
    up(1, centre);
}

TEST_F(SteeringWheelControls, SwitchingModeWhileTurnedStraightensAndLetsGo) {
    down(1, at(0));
    turn(1, 0, 90);
    DrivingControls::of(world).setMode(DrivingControls::TouchButtons);
    frames(1);
    EXPECT_FALSE(wheel->held());
    EXPECT_FLOAT_EQ(wheel->angle(), 0.0f);
    EXPECT_FLOAT_EQ(input().steer(), 0.0f);
    up(1, at(90));
}
