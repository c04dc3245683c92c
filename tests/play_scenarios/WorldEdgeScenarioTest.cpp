// A machine driven at the edge of the ground ends on it: the country's edge wall holds it, and past the
// city's edge it is put back at the spawn point; either way the level goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

TEST(WorldEdgeScenario, TheTruckDrivenAtTheEdgeOfEachWorldStaysOnTheGroundInside) {
    struct Case {
        const char* world;
        std::vector<std::string> args;
        const char* turn; // held from 3 s with full throttle: what points the truck at the edge
        int axis;         // 0: x, 2: z
        float edge;       // where the ground ends along it
        float half[2];    // the ground's half extent in x and z (centred on `centre`)
        float centre[2];
    };
    const Case cases[] = {
        // Off-road 2: a turn to the right leaves the truck heading east over the grass.
        {"country",
         {"--set-pref", "SelectedMode=1", "--set-pref", "SelectedOffRoadLevel=1", "--set-pref",
          "TotalOffRoadLevelsUnlocked=1", "--scene", "3"},
         "3 key down right\n6 key up right\n",
         0,
         200.0f,
         {200.0f, 240.0f},
         {0.0f, 0.0f}},
        // City 1: left into the cross street, then west to its end.
        {"city",
         {"--scene", "2"},
         "9 key down left\n10 key up left\n",
         0,
         -200.0f,
         {200.0f, 250.0f},
         {0.0f, 50.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        TempDir dir;
        std::string script =
            "1 key down return\n1.05 key up return\n1.5 key down return\n1.55 key up return\n"
            "2.5 key down return\n2.55 key up return\n3 key down up\n";
        script += c.turn;
        for (int t = 12; t <= 34; t += 2)
            script += std::to_string(t) + " snapshot //truck\n" + (t == 28 ? "28 key up up\n" : "");
        script += "34.5 quit\n";
        dir.write("s.txt", script);
        std::vector<std::string> args = {"--headless",      "--data-dir",      dir.file("data"),
                                         "--set-pref",      "PrivacyPolicy=1", "--script",
                                         dir.file("s.txt"), "--trace",         dir.file("t.jsonl")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = runGame(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto snaps = eventsOf(readTrace(dir.file("t.jsonl")), "snapshot");
        ASSERT_FALSE(snaps.empty());
        float nearest = 1e9f;
        for (const auto& s : snaps)
            nearest = std::min(nearest, std::abs(s["position"][c.axis].get<float>() - c.edge));
        EXPECT_LT(nearest, 15.0f) << "the drive reaches the edge";

        const auto& last = snaps.back()["position"];
        const float x = last[0].get<float>(), y = last[1].get<float>(), z = last[2].get<float>();
        EXPECT_LT(std::abs(x - c.centre[0]), c.half[0]) << x;
        EXPECT_LT(std::abs(z - c.centre[1]), c.half[1]) << z;
        EXPECT_GT(y, -3.0f) << "on the ground, not below it";
        EXPECT_LT(y, 30.0f);
        EXPECT_TRUE(snaps.back()["active"].get<bool>());
    }
}

} // namespace
