// The living city played by the real binary: traffic only on devices with memory to spare, and the
// route line the player is shown from the vehicle to the level's goal.
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

// Snapshots of one object by path, in the order they were taken.
std::vector<nlohmann::json> snapshotsOf(const std::vector<nlohmann::json>& trace, const std::string& path) {
    std::vector<nlohmann::json> out;
    for (const auto& e : eventsOf(trace, "snapshot"))
        if (e["path"] == path) out.push_back(e);
    return out;
}

TEST(CityScenario, TrafficDrivesOnlyAboveTwelveHundredMegabytes) {
    const std::string car = "/trafficVehicles/Traffic/WestCarA/Car";
    struct Case {
        int memory;
        bool driving;
    };
    for (const Case c : {Case{1200, false}, Case{1201, true}}) {
        SCOPED_TRACE(c.memory);
        TempDir dir;
        dir.write("s.script", "3 snapshot " + car + "\n6 snapshot " + car + "\n");
        auto r = runGame({"--headless", "--scene", "2", "--system-memory", std::to_string(c.memory),
                          "--data-dir", dir.file("data"), "--script", dir.file("s.script"), "--trace",
                          dir.file("t.jsonl"), "--quit-after", "7"});
        ASSERT_EQ(r.status, 0) << r.err;
        auto shots = snapshotsOf(readTrace(dir.file("t.jsonl")), car);
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_EQ(shots[1]["active"].get<bool>(), c.driving);
        const bool moved = shots[0]["position"] != shots[1]["position"];
        EXPECT_EQ(moved, c.driving);
    }
}

TEST(CityScenario, TheRouteLineLeadsFromTheTruckToTheFinishZone) {
    TempDir dir;
    dir.write("s.script", "4 snapshot /RouteGuidance/GpsHandler\n");
    auto r = runGame({"--headless", "--scene", "2", "--data-dir", dir.file("data"), "--script",
                      dir.file("s.script"), "--trace", dir.file("t.jsonl"), "--quit-after", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto shots = snapshotsOf(readTrace(dir.file("t.jsonl")), "/RouteGuidance/GpsHandler");
    ASSERT_EQ(shots.size(), 1u);
    const auto& line = shots[0]["fields"]["LineRenderer"]["positions"];
    ASSERT_GE(line.size(), 2u);
    // City level 1: the truck waits at the spawn point, the finish zone is 70 up the main road, at the
    // crossroads; the line lies flat at the route's drawing height.
    EXPECT_NEAR(line.front()[2].get<double>(), 0.0, 1.0);
    EXPECT_NEAR(line.back()[0].get<double>(), 0.0, 0.5);
    EXPECT_NEAR(line.back()[2].get<double>(), 70.0, 0.5);
    for (const auto& p : line)
        EXPECT_NEAR(p[1].get<double>(), 0.35, 1e-3);
}

} // namespace
