// The excavator's joints: speeds, directions, the signed reading and the one step past a limit.
#include "game/vehicles/excavator/ExcavatorController.h"

#include "game/vehicles/JointAngle.h"
#include "game/vehicles/excavator/Excavator_UI.h"
#include "tests/vehicles/RigFixture.h"

namespace gw::test {
namespace {

// Drives a bare four-joint arm through the real controller, with no panel object at all. The tests
// write the static slider values and pressing flag of Excavator_UI, let frames pass and read back
// the controller's current angles. The usual order is pose, then begin, then a push, because the
// controller takes its starting angles from the joints on its first frame. Those statics belong to
// no test, so a test that drives several joints in turn has to clear them itself.
class ExcavatorControllerTest : public RigFixture {
protected:
    GameObject* base = nullptr;
    GameObject* boom = nullptr;
    GameObject* arm = nullptr;
    GameObject* bucket = nullptr;
    ExcavatorController* rig = nullptr;

    void SetUp() override {
        RigFixture::SetUp();
        GameObject& machine = make("Excavator");
        // Each joint is the child of the one before it, and the angles are local, so turning the
        // base leaves the readings of boom, arm and bucket alone.
        base = &make("base", &machine);
        boom = &make("boom", base);
        arm = &make("arm", boom);
        bucket = &make("bucket", arm);
        for (GameObject* o : {base, boom, arm, bucket})
            o->setActive(true);
        // The machine is still inactive here, so the four joints are assigned before the
        // controller's first frame.
        rig = &machine.addComponent<ExcavatorController>();
        rig->excavatorBase = base->ref();
        rig->excavatorBoom = boom->ref();
        rig->excavatorArm = arm->ref();
        rig->excavatorBucket = bucket->ref();
    }
    // Clears every slider value, because one left over from an earlier case would turn its joint
    // during the next.
    static void resetShared() {
        Excavator_UI::baseSliderVal = Excavator_UI::boomSliderVal = Excavator_UI::armSliderVal =
            Excavator_UI::bucketSliderVal = 0.0f;
        Excavator_UI::pressing = false;
    }
    // The base turns about y and the other three about x. Call it before begin; the controller
    // keeps its own angles after the first frame.
    void pose(float baseYaw, float boomPitch, float armPitch, float bucketPitch) {
        base->transform().setLocalEulerAngles({0, baseYaw, 0});
        boom->transform().setLocalEulerAngles({boomPitch, 0, 0});
        arm->transform().setLocalEulerAngles({armPitch, 0, 0});
        bucket->transform().setLocalEulerAngles({bucketPitch, 0, 0});
    }
    void begin() {
        rig->gameObject().setActive(true);
        step(); // first frame: the angles are read
    }
};

// Only angles strictly above 180 have 360 taken off: 325 becomes -35 and 180.5 becomes -179.5,
// while 180 itself stays positive.
TEST(JointAngle, AnglesAbove180ReadAsNegative) {
    EXPECT_FLOAT_EQ(signedJointAngle(325.0f), -35.0f);
    EXPECT_FLOAT_EQ(signedJointAngle(180.0f), 180.0f);
    EXPECT_FLOAT_EQ(signedJointAngle(180.5f), -179.5f);
    EXPECT_FLOAT_EQ(signedJointAngle(89.0f), 89.0f);
}

TEST_F(ExcavatorControllerTest, FirstFrameReadsTheSignedAngles) {
    // A joint set to -30 can read back as 330, so the negative poses check that the first reading
    // is converted.
    pose(-30.0f, -10.0f, -45.0f, 20.0f);
    begin();
    EXPECT_NEAR(rig->currentBaseVal, -30.0f, 1e-3f);
    EXPECT_NEAR(rig->currentBoomVal, -10.0f, 1e-3f);
    EXPECT_NEAR(rig->currentArmVal, -45.0f, 1e-3f);
    EXPECT_NEAR(rig->currentBucketVal, 20.0f, 1e-3f);
}

TEST_F(ExcavatorControllerTest, EachJointMovesAtItsSpeedByTheSignOfItsSlider) {
    struct Case {
        const char* joint;
        float* slider;
        // The sizes differ on purpose: 0.3 turns the base at the full 12 degrees a second, so only
        // the sign counts.
        float push;
        float* value;
        float perSecond; // signed change of the joint's angle
    };
    const Case cases[] = {
        {"base right", &Excavator_UI::baseSliderVal, 0.3f, &rig->currentBaseVal, 12.0f},
        {"base left", &Excavator_UI::baseSliderVal, -1.0f, &rig->currentBaseVal, -12.0f},
        {"boom up", &Excavator_UI::boomSliderVal, 1.0f, &rig->currentBoomVal, -8.0f},
        {"boom down", &Excavator_UI::boomSliderVal, -0.1f, &rig->currentBoomVal, 8.0f},
        {"arm out", &Excavator_UI::armSliderVal, 1.0f, &rig->currentArmVal, -8.0f},
        {"arm in", &Excavator_UI::armSliderVal, -1.0f, &rig->currentArmVal, 8.0f},
        {"bucket open", &Excavator_UI::bucketSliderVal, 1.0f, &rig->currentBucketVal, -25.0f},
        {"bucket curl", &Excavator_UI::bucketSliderVal, -0.5f, &rig->currentBucketVal, 25.0f},
    };
    // Starts well inside the limits: the bucket, the fastest joint, swings 12.5 degrees in half a
    // second and stays between 7.5 and 32.5.
    pose(0.0f, -15.0f, -45.0f, 20.0f);
    begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joint);
        resetShared();
        float* values[4] = {&rig->currentBaseVal, &rig->currentBoomVal, &rig->currentArmVal,
                            &rig->currentBucketVal};
        float before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = *values[i];
        float start = *c.value;
        *c.slider = c.push;
        Excavator_UI::pressing = true;
        run(0.5);
        // For "base right" this expects 12 * 0.5 = 6 degrees. The value is measured from the
        // case's own start, so a small remainder of the undo before it does no harm.
        EXPECT_NEAR(*c.value - start, c.perSecond * 0.5f, 0.05f);
        // The other joints stay where they were.
        for (int i = 0; i < 4; ++i) {
            // The addresses are compared to leave out the driven joint; the rest must match
            // exactly, as nothing should write to them.
            if (values[i] != c.value) {
                EXPECT_FLOAT_EQ(*values[i], before[i]);
            }
        }
        // Undo, so every case starts inside the limits.
        *c.slider = -c.push;
        run(0.5);
    }
}

TEST_F(ExcavatorControllerTest, NothingMovesWithoutAPushGoingOn) {
    pose(10.0f, -10.0f, -40.0f, 0.0f);
    begin();
    // All four sliders are at full push, so only the pressing flag can hold the joints still.
    Excavator_UI::baseSliderVal = Excavator_UI::boomSliderVal = Excavator_UI::armSliderVal =
        Excavator_UI::bucketSliderVal = 1.0f;
    Excavator_UI::pressing = false;
    run(1.0);
    EXPECT_NEAR(rig->currentBaseVal, 10.0f, 1e-3f);
    // Checks the transform too, in case the joint moved while the stored value stayed.
    EXPECT_NEAR(base->transform().localEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_NEAR(signedJointAngle(bucket->transform().localEulerAngles().x), 0.0f, 1e-3f);
}

TEST_F(ExcavatorControllerTest, TheBaseStopsJustPast90AndTurnsBackAtOnce) {
    pose(80.0f, 0.0f, -30.0f, 0.0f);
    begin();
    Excavator_UI::baseSliderVal = 1.0f;
    Excavator_UI::pressing = true;
    // 10 degrees at 12 per second: just under a second to reach the limit.
    run(0.8);
    // 80 + 0.8 * 12 = 89.6, still short of the limit.
    EXPECT_NEAR(rig->currentBaseVal, 89.6f, 0.05f);
    run(2.0);
    float stopped = rig->currentBaseVal;
    EXPECT_GT(stopped, 90.0f);
    EXPECT_LE(stopped, 90.0f + 12.0f * kFrame + 1e-3f);
    run(1.0);
    // Exact equality is right here: past the limit the angle is no longer changed at all.
    EXPECT_FLOAT_EQ(rig->currentBaseVal, stopped);
    // Pushed the other way it moves on the very next frame.
    Excavator_UI::baseSliderVal = -1.0f;
    step();
    // Each direction has its own limit, so standing beyond 90 blocks only a further turn to the
    // right.
    EXPECT_NEAR(rig->currentBaseVal, stopped - 12.0f * kFrame, 1e-3f);
}

TEST_F(ExcavatorControllerTest, TheBucketAtExactlyMinus40TakesOneMoreStep) {
    pose(0.0f, 0.0f, -30.0f, -40.0f);
    begin();
    ASSERT_NEAR(rig->currentBucketVal, -40.0f, 1e-4f);
    // Reading the pose back may leave a tiny rounding error, and a value just beyond -40 would
    // stop at once and miss the case.
    rig->currentBucketVal = -40.0f; // exactly at the limit, as the test of the rule needs
    Excavator_UI::bucketSliderVal = 1.0f;
    Excavator_UI::pressing = true;
    step();
    // The limit itself still allows a step; the joint halts only once it lies below -40.
    EXPECT_NEAR(rig->currentBucketVal, -40.0f - 25.0f * kFrame, 1e-3f);
    run(1.0);
    EXPECT_NEAR(rig->currentBucketVal, -40.0f - 25.0f * kFrame, 1e-3f);
    EXPECT_LT(rig->currentBucketVal, -40.0f);
}

TEST_F(ExcavatorControllerTest, EveryPitchJointEndsWithinOneStepOfItsLimits) {
    struct Case {
        const char* joint;
        float* slider;
        float* value;
        // Limits are in degrees and speed in degrees per second; a positive push leads to low and
        // a negative one to high.
        float low, high, speed;
    };
    const Case cases[] = {
        {"boom", &Excavator_UI::boomSliderVal, &rig->currentBoomVal, -35.0f, 2.5f, 8.0f},
        {"arm", &Excavator_UI::armSliderVal, &rig->currentArmVal, -70.0f, -20.0f, 8.0f},
        {"bucket", &Excavator_UI::bucketSliderVal, &rig->currentBucketVal, -40.0f, 89.0f, 25.0f},
    };
    pose(0.0f, -10.0f, -40.0f, 10.0f);
    begin();
    // Stays on for all cases; each one ends by zeroing its slider, which keeps that joint at rest
    // while the next is driven.
    Excavator_UI::pressing = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joint);
        *c.slider = 1.0f;
        // Long enough for any joint to cross its whole range: the arm needs 50 degrees and could
        // cover 96, the bucket needs 129 and could cover 300.
        run(12.0);
        EXPECT_LT(*c.value, c.low);
        EXPECT_GE(*c.value, c.low - c.speed * kFrame - 1e-3f);
        *c.slider = -1.0f;
        run(12.0);
        EXPECT_GT(*c.value, c.high);
        EXPECT_LE(*c.value, c.high + c.speed * kFrame + 1e-3f);
        *c.slider = 0.0f;
    }
}

} // namespace
} // namespace gw::test
