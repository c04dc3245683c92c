/*
 * Compares each quality level from 1 to 3 with the one below it, then pins the values that set
 * neighbouring levels apart. A second test passes numbers outside 0 to 3 and expects the nearest
 * end back. The presets come from forLevel, so the tests need no renderer.
 */
#include "engine/render/QualityPreset.h"

#include <gtest/gtest.h>

using namespace gw;

TEST(QualityPreset, HigherLevelsNeverLowerAnySetting) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        QualityPreset lo = QualityPreset::forLevel(level - 1), hi = QualityPreset::forLevel(level);
        EXPECT_EQ(hi.level, level);
        EXPECT_GE(hi.shadowMapSize, lo.shadowMapSize);
        EXPECT_GE(hi.shadowFilterTaps, lo.shadowFilterTaps);
        EXPECT_GE(hi.msaaSamples, lo.msaaSamples);
        EXPECT_GE(hi.resolutionScale, lo.resolutionScale);
        // Draw distance must strictly grow from level to level, while the settings above may stay
        // equal between neighbours.
        EXPECT_GT(hi.drawDistance, lo.drawDistance);
    }
    EXPECT_EQ(QualityPreset::forLevel(0).shadowMapSize, 0);
    // The player's middle choice has shadows and a farther view than 0, without the costly extras.
    QualityPreset q1 = QualityPreset::forLevel(1);
    EXPECT_GT(q1.shadowMapSize, 0);
    EXPECT_GT(q1.shadowDistance, 0);
    EXPECT_FALSE(q1.smoothShadows);
    EXPECT_EQ(q1.msaaSamples, 0);
    EXPECT_TRUE(QualityPreset::forLevel(2).smoothShadows);
    EXPECT_EQ(QualityPreset::forLevel(3).msaaSamples, 4);
}

TEST(QualityPreset, LevelsOutsideTheRangeAreClamped) {
    EXPECT_EQ(QualityPreset::forLevel(-5).level, 0);
    EXPECT_EQ(QualityPreset::forLevel(9).level, 3);
}
