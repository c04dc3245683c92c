// A machine driven off the edge of the ground does not fall out of the world for good: it is put
// back on the ground inside, and the level goes on.
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

TEST(WorldEdgeScenario, TheTruckDrivenEastOffTheCountryIsPutBackOnTheGround) {
    // Off-road 2 by keys: start, then full throttle with a turn to the right that leaves the truck
    // heading east over the grass until the ground ends.
    TempDir dir;
    std::string script = "1 key down return\n1.05 key up return\n1.5 key down return\n1.55 key up return\n"
                         "2.5 key down return\n2.55 key up return\n"
                         "3 key down right\n3 key down up\n6 key up right\n";
    for (int t = 10; t <= 34; t += 2)
        script += std::to_string(t) + " snapshot //truck\n" + (t == 28 ? "28 key up up\n" : "");
    script += "34.5 quit\n";
    dir.write("s.txt", script);
    auto run = runGame({"--headless", "--data-dir", dir.file("data"), "--set-pref", "PrivacyPolicy=1",
                        "--set-pref", "SelectedMode=1", "--set-pref", "SelectedOffRoadLevel=1", "--set-pref",
                        "TotalOffRoadLevelsUnlocked=1", "--scene", "3", "--script", dir.file("s.txt"),
                        "--trace", dir.file("t.jsonl")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto trace = readTrace(dir.file("t.jsonl"));
    const auto snaps = eventsOf(trace, "snapshot");
    ASSERT_FALSE(snaps.empty());
    const auto caught = eventsOf(trace, "offTheGround");
    ASSERT_FALSE(caught.empty()) << "the truck past the edge is caught";
    EXPECT_EQ(caught.front()["object"], "truck");
    EXPECT_GT(caught.front()["at"][0].get<float>(), 199.0f) << "caught past the east edge, not before";

    const auto& last = snaps.back()["position"];
    const float x = last[0].get<float>(), y = last[1].get<float>(), z = last[2].get<float>();
    EXPECT_TRUE(x > -200.0f && x < 200.0f && z > -240.0f && z < 240.0f) << x << " " << z;
    EXPECT_GT(y, -3.0f) << "on the ground, not below it";
    EXPECT_LT(y, 30.0f);
    EXPECT_TRUE(snaps.back()["active"].get<bool>());
}

} // namespace
