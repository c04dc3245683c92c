/*
 * Pins down the math conventions the engine relies on: angles in degrees, Euler read-back in 0 to
 * 360, yaw-pitch-roll order, left-handed axes, and rounding of halves to even. Euler angles go in
 * through fromEuler and come back through toEuler, or are checked by the directions they produce.
 * The cases share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace gw;

namespace {
// Compares component by component with no wrap-around at 360, so expected angles must be written
// in the same 0 to 360 form that toEuler returns.
void expectVec(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

struct EulerCase {
    Vec3 in;
    Vec3 readBack;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, ComposesYawPitchRollAndReadsBackInZeroTo360) {
    expectVec(toEuler(fromEuler(GetParam().in)), GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(Conventions, EulerReadBack,
                         ::testing::Values(EulerCase{{-35, 0, 0}, {325, 0, 0}},      // pitch -35 reads 325
                                           EulerCase{{0, 450, 0}, {0, 90, 0}},       // yaw 450 reads 90
                                           EulerCase{{0, -90, 0}, {0, 270, 0}},      //
                                           EulerCase{{30, 45, 60}, {30, 45, 60}},    //
                                           EulerCase{{0, 0, -10}, {0, 0, 350}},      //
                                           EulerCase{{89, 10, 0}, {89, 10, 0}},      // joint limits stop here
                                           EulerCase{{120, 0, 0}, {60, 180, 180}})); // past vertical flips

TEST(Conventions, EulerCompositionOrderIsYawThenPitchThenRoll) {
    Quat q = fromEuler({20, 30, 40});
    Quat expected = angleAxis(30, {0, 1, 0}) * angleAxis(20, {1, 0, 0}) * angleAxis(40, {0, 0, 1});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the four components.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST(Conventions, ForwardOfAYawedObjectTurnsTowardsRight) {
    // Left-handed: a yaw of +90 turns forward (+Z) onto right (+X).
    expectVec(forwardOf(fromEuler({0, 90, 0})), {1, 0, 0});
    expectVec(rightOf(fromEuler({0, 90, 0})), {0, 0, -1});
    expectVec(upOf(fromEuler({0, 90, 0})), {0, 1, 0});
}

TEST(Conventions, TurningAboutLocalMinusXRaisesTheNose) {
    Quat q = fromEuler({0, 90, 0});
    q = q * angleAxis(30, {-1, 0, 0}); // local space: pitch up by 30
    Vec3 e = toEuler(q);
    EXPECT_NEAR(e.x, 330, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
    // The height of the forward vector is sin(30) = 0.5, and 0.49 leaves room for rounding.
    EXPECT_GT(forwardOf(q).y, 0.49f); // pointing up
}

TEST(Conventions, LocalAndWorldTurnsDiffer) {
    Quat base = fromEuler({0, 90, 0});
    Quat local = base * angleAxis(10, {1, 0, 0});
    Quat world = angleAxis(10, {1, 0, 0}) * base;
    expectVec(toEuler(local), {10, 90, 0});
    // The base faces +X. The world turn about X leaves that direction where it is, while the local
    // turn tilts it by 10 degrees, so the two tips lie 2 * sin(5 degrees), about 0.17, apart.
    EXPECT_GT(glm::length(forwardOf(local) - forwardOf(world)), 0.1f);
}

TEST(Conventions, LerpsClampT) {
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, 0.25f), 2.5f);
    expectVec(lerp(Vec3(0), Vec3(2, 4, 6), 2.0f), {2, 4, 6});
    Vec4 c = lerp(Vec4(0), Vec4(1), -3.0f);
    EXPECT_FLOAT_EQ(c.w, 0.0f);
    // The Quat constructor takes w first, so this starts from the identity; t = 7 is clamped to 1
    // and gives the end rotation.
    Quat q = lerp(Quat(1, 0, 0, 0), fromEuler({0, 90, 0}), 7.0f);
    expectVec(toEuler(q), {0, 90, 0});
}

TEST(Conventions, HalvesRoundToEven) {
    struct {
        float in;
        int out;
    } cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {3.5f, 4},  {-0.5f, 0},
                 {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}, {75.4f, 75}};
    for (auto c : cases)
        EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
}

TEST(Conventions, SignedDegreesAndAngles) {
    EXPECT_FLOAT_EQ(signedDegrees(325), -35);
    EXPECT_FLOAT_EQ(signedDegrees(180), 180);
    // The result range is -180 (exclusive) to 180 (inclusive): 180 stays, while 181 becomes 181 -
    // 360 = -179.
    EXPECT_FLOAT_EQ(signedDegrees(181), -179);
    EXPECT_NEAR(signedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-3);
    EXPECT_NEAR(signedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-3);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // A full step would reach 12, so the move stops at the target.
    EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}
