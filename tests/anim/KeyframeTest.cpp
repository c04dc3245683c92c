/*
 * Checks the arithmetic of animation time: how a track turns a time into a value, and how a state
 * turns elapsed time into a time within its own length. Tracks and states are built directly in
 * memory, so no controller or file is involved.
 */
#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationTrack.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

AnimationTrack track(Interpolation interp, std::vector<Keyframe> keys,
                     TrackProperty p = TrackProperty::Position) {
    AnimationTrack t;
    t.property = p;
    t.interpolation = interp;
    t.width = 3;
    t.keys = std::move(keys);
    return t;
}

TEST(AnimationTrack, SamplesBetweenAndBeyondKeys) {
    // At 0.25 the first span gives a quarter of (10, -2, 4). At 2 the second span, from 1 to 3, is
    // half done, which gives (20, -1, 4).
    const auto t = track(Interpolation::Linear,
                         {{0.0f, Vec4(0, 0, 0, 0)}, {1.0f, Vec4(10, -2, 4, 0)}, {3.0f, Vec4(30, 0, 4, 0)}});
    struct Case {
        float time;
        Vec4 expected;
    } cases[] = {
        {-1.0f, Vec4(0, 0, 0, 0)}, // before the first key: its value
        {0.0f, Vec4(0, 0, 0, 0)},   {0.25f, Vec4(2.5f, -0.5f, 1, 0)},
        {1.0f, Vec4(10, -2, 4, 0)}, // exactly on an inner key
        {2.0f, Vec4(20, -1, 4, 0)}, {3.0f, Vec4(30, 0, 4, 0)},
        {9.0f, Vec4(30, 0, 4, 0)}, // after the last key: held
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const Vec4 v = t.sample(c.time);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(v[i], c.expected[i], 1e-5f);
    }
    EXPECT_FLOAT_EQ(t.endTime(), 3.0f);
}

TEST(AnimationTrack, SmoothEasesAndStepHolds) {
    const std::vector<Keyframe> keys = {{0.0f, Vec4(0.0f)}, {1.0f, Vec4(1.0f)}};
    const auto smooth = track(Interpolation::Smooth, keys);
    EXPECT_NEAR(smooth.sample(0.5f).x, 0.5f, 1e-6f);
    // With u = 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.15625, below the linear 0.25.
    EXPECT_NEAR(smooth.sample(0.25f).x, 0.15625f, 1e-6f); // 3u^2 - 2u^3
    EXPECT_LT(smooth.sample(0.1f).x, 0.1f);
    const auto step = track(Interpolation::Step, keys);
    // A step changes exactly at the time of the next key, not before.
    EXPECT_FLOAT_EQ(step.sample(0.999f).x, 0.0f);
    EXPECT_FLOAT_EQ(step.sample(1.0f).x, 1.0f);
    // An active flag never passes through "half shown", whatever the interpolation says.
    const auto active = track(Interpolation::Linear, keys, TrackProperty::Active);
    EXPECT_FLOAT_EQ(active.sample(0.9f).x, 0.0f);
}

TEST(AnimationTrack, SingleKeyAndNoKey) {
    const auto one = track(Interpolation::Linear, {{0.5f, Vec4(7.0f)}});
    EXPECT_FLOAT_EQ(one.sample(0.0f).x, 7.0f);
    EXPECT_FLOAT_EQ(one.sample(5.0f).x, 7.0f);
    EXPECT_FLOAT_EQ(track(Interpolation::Linear, {}).sample(1.0f).x, 0.0f);
}

TEST(AnimationState, LoopingWrapsAndOneShotHolds) {
    AnimationState s;
    s.length = 2.0f;
    s.loop = true;
    EXPECT_NEAR(s.localTime(0.5f), 0.5f, 1e-6f);
    // 4.5 is two whole loops of 2 plus 0.5.
    EXPECT_NEAR(s.localTime(4.5f), 0.5f, 1e-5f);
    EXPECT_FALSE(s.finishedAt(100.0f));
    s.loop = false;
    EXPECT_FLOAT_EQ(s.localTime(4.5f), 2.0f);
    EXPECT_FALSE(s.finishedAt(1.99f));
    // The end itself already counts as finished.
    EXPECT_TRUE(s.finishedAt(2.0f));
    // A state left at its defaults maps time 3 to 0 and counts as finished from the start.
    AnimationState empty;
    EXPECT_FLOAT_EQ(empty.localTime(3.0f), 0.0f);
    EXPECT_TRUE(empty.finishedAt(0.0f));
}

} // namespace
} // namespace gw
