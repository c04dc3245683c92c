#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "game/play/LevelResults.h"

namespace gw::test {
namespace {

TEST(LevelResultsTest, StarsByTheShareOfTheLevelTimeLeft) {
    struct Case {
        float left;
        int levelTime;
        int stars;
    };
    const Case cases[] = {
        {90.0f, 180, 3}, {89.9f, 180, 2}, {45.0f, 180, 2},  {44.9f, 180, 1},
        {0.1f, 180, 1},  {0.0f, 180, 1},  {200.0f, 180, 3}, // a rewarded minute can leave more than the
                                                            // level's time
        {30.0f, 60, 3},  {14.0f, 60, 1},  {20.0f, 0, 1},    {20.0f, -5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelResults::starsFor(c.left, c.levelTime), c.stars) << c.left << " of " << c.levelTime;
}

TEST(LevelResultsTest, KeysNameTheModeAndTheLevelNumber) {
    EXPECT_EQ(LevelResults::starsKey(0, 4), "CityLevel5Stars");
    EXPECT_EQ(LevelResults::bestTimeKey(0, 4), "CityLevel5BestTimeLeft");
    EXPECT_EQ(LevelResults::starsKey(1, 11), "OffRoadLevel12Stars");
    EXPECT_EQ(LevelResults::bestTimeKey(1, 0), "OffRoadLevel1BestTimeLeft");
    EXPECT_EQ(LevelResults::starsKey(2, 0), "");
    EXPECT_EQ(LevelResults::starsKey(0, -1), "");
}

// One level finished again and again: the stored best only improves, and only a finish with more
// time left than ever is a new best.
TEST(LevelResultsTest, TheStoredBestOnlyImproves) {
    struct Case {
        float left;
        int stars, timeLeft;         // this finish
        int bestStars, bestTimeLeft; // stored after it
        bool newBest;
    };
    const Case cases[] = {
        {30.4f, 1, 30, 1, 30, true}, // the first finish is always the best so far
        {100.0f, 3, 100, 3, 100, true},  {60.0f, 2, 60, 3, 100, false}, // a slower finish keeps the best
        {100.2f, 3, 100, 3, 100, false}, // the same whole second is not a new best
        {150.6f, 3, 151, 3, 151, true},
    };
    PrefsStore prefs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        const LevelResults::Finish f = LevelResults::record(prefs, 0, 6, c.left, 180);
        EXPECT_EQ(f.stars, c.stars);
        EXPECT_EQ(f.timeLeft, c.timeLeft);
        EXPECT_EQ(f.newBest, c.newBest);
        EXPECT_EQ(f.best.stars, c.bestStars);
        EXPECT_EQ(f.best.timeLeft, c.bestTimeLeft);
        EXPECT_EQ(prefs.getInt("CityLevel7Stars"), c.bestStars);
        EXPECT_EQ(prefs.getInt("CityLevel7BestTimeLeft"), c.bestTimeLeft);
        const LevelResults::Best read = LevelResults::read(prefs, 0, 6);
        EXPECT_EQ(read.stars, c.bestStars);
        EXPECT_EQ(read.timeLeft, c.bestTimeLeft);
    }
    // Other levels and the other mode are untouched.
    EXPECT_FALSE(LevelResults::read(prefs, 0, 5).finished());
    EXPECT_FALSE(LevelResults::read(prefs, 1, 6).finished());
    EXPECT_FALSE(prefs.hasKey("OffRoadLevel7Stars"));
}

TEST(LevelResultsTest, HandEditedValuesReadAsTheNearestSensibleOnes) {
    struct Case {
        int stars, time;
        int readStars, readTime;
    };
    const Case cases[] = {{7, 40, 3, 40}, {-2, 40, 0, 0}, {2, -30, 2, 0}, {0, 55, 0, 0}};
    for (const Case& c : cases) {
        PrefsStore prefs;
        prefs.setInt("OffRoadLevel3Stars", c.stars);
        prefs.setInt("OffRoadLevel3BestTimeLeft", c.time);
        const LevelResults::Best b = LevelResults::read(prefs, 1, 2);
        EXPECT_EQ(b.stars, c.readStars) << c.stars;
        EXPECT_EQ(b.timeLeft, c.readTime) << c.time;
    }
    // A string where a number belongs reads as never finished, and a finish replaces it.
    PrefsStore prefs;
    prefs.setString("CityLevel1Stars", "three");
    EXPECT_FALSE(LevelResults::read(prefs, 0, 0).finished());
    LevelResults::record(prefs, 0, 0, 50.0f, 100);
    EXPECT_EQ(prefs.getInt("CityLevel1Stars"), 3);
}

} // namespace
} // namespace gw::test
