// The living city played by the real binary: traffic only on devices with memory to spare, and the
// route line the player is shown from the vehicle to the level's goal.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

using namespace gw::test;
namespace fs = std::filesystem;

namespace {

// Snapshots of one object by path, in the order they were taken.
std::vector<nlohmann::json> snapshotsOf(const std::vector<nlohmann::json>& trace, const std::string& path) {
    std::vector<nlohmann::json> out;
    for (const auto& e : eventsOf(trace, "snapshot"))
        if (e["path"] == path) out.push_back(e);
    return out;
}

TEST(CityScenario, TrafficDrivesOnlyAboveTwelveHundredMegabytes) {
    struct Case {
        std::string scene;
        std::vector<std::string> cars;
        int memory;
        bool driving;
    };
    const std::vector<std::string> city{"/trafficVehicles/Traffic/WestCarA/Car"};
    const std::vector<std::string> offRoad{"/trafficVehicles/Traffic/HaulTruckA/Car",
                                           "/trafficVehicles/Traffic/HaulTruckB/Car",
                                           "/trafficVehicles/Traffic/HaulTruckC/Car"};
    const Case cases[] = {{"2", city, 1200, false},
                          {"2", city, 1201, true},
                          {"3", offRoad, 1200, false},
                          {"3", offRoad, 1201, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + c.scene + ", " + std::to_string(c.memory) + " MB");
        TempDir dir;
        // Three looks, so that traffic stuck behind itself after its first metres shows too.
        std::string script;
        for (int t : {3, 8, 13})
            for (const auto& car : c.cars)
                script += std::to_string(t) + " snapshot " + car + "\n";
        dir.write("s.script", script);
        auto r = runGame({"--headless", "--scene", c.scene, "--system-memory", std::to_string(c.memory),
                          "--set-pref", "SelectedMode=" + std::string(c.scene == "3" ? "1" : "0"),
                          "--data-dir", dir.file("data"), "--script", dir.file("s.script"), "--trace",
                          dir.file("t.jsonl"), "--quit-after", "14"});
        ASSERT_EQ(r.status, 0) << r.err;
        auto trace = readTrace(dir.file("t.jsonl"));
        for (const auto& car : c.cars) {
            SCOPED_TRACE(car);
            auto shots = snapshotsOf(trace, car);
            ASSERT_EQ(shots.size(), 3u);
            EXPECT_EQ(shots[2]["active"].get<bool>(), c.driving);
            for (std::size_t i = 1; i < shots.size(); ++i)
                EXPECT_EQ(shots[i - 1]["position"] != shots[i]["position"], c.driving) << "look " << i;
        }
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

// Every kind that drives to its work: at the start, before the engine runs, the line leads from the
// vehicle to its work spot, or to the nearest of its targets, or to the first of them in order.
TEST(CityScenario, TheRouteLineLeadsEachWorkingKindFromItsVehicleToItsWorkSpot) {
    struct Case {
        int level;
        std::string kind, goal;
        double x, z;
    };
    const Case cases[] = {{4, "excavator", "/CityLevel05/Site/WorkSpot/RouteEnd", 0, 45},
                          {5, "dumper", "/CityLevel06/Site/WorkSpot/RouteEnd", 0, 48},
                          {3, "fork", "/CityForkLevel04/PickZone", 0, 40},
                          {20, "mixer", "/CityMixerLevel21/WorkBay", 40, 108},
                          {8, "bulldozer", "/CityLevel09Bulldozer/MudPiles/Pile1", 38, 90},
                          {23, "drillExcavator", "/CityLevel24Drill/MudPiles/Pile1", -22, 70.5},
                          {25, "roller", "/CityRollerLevel26/Patches/Patch1", -15, -40},
                          {27, "pathPainter", "/CityLevel28Painter/Markings/Mark1", 80, 85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir dir;
        dir.write("s.script", "4 snapshot /RouteGuidance/GpsHandler\n");
        auto r =
            runGame({"--headless", "--scene", "2", "--set-pref", "SelectedLevel=" + std::to_string(c.level),
                     "--data-dir", dir.file("data"), "--script", dir.file("s.script"), "--trace",
                     dir.file("t.jsonl"), "--quit-after", "5"});
        ASSERT_EQ(r.status, 0) << r.err;
        auto shots = snapshotsOf(readTrace(dir.file("t.jsonl")), "/RouteGuidance/GpsHandler");
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]["fields"]["GpsHandler"]["From"], "/vehicles/" + c.kind + "/RouteEnd/From");
        EXPECT_EQ(shots[0]["fields"]["GpsHandler"]["target"], c.goal);
        const auto& line = shots[0]["fields"]["LineRenderer"]["positions"];
        ASSERT_GE(line.size(), 2u);
        EXPECT_NEAR(line.back()[0].get<double>(), c.x, 0.5);
        EXPECT_NEAR(line.back()[2].get<double>(), c.z, 0.5);
    }
}

// The arrow line over a truck level's finish gate: from 12 m above the gate down to 5 m, one arrow a
// metre. The line's object sits at the gate.
TEST(CityScenario, TheArrowLinePointsDownAtTheFinishGate) {
    TempDir dir;
    dir.write("s.script", "3 snapshot //ArrowLine\n");
    auto r = runGame({"--headless", "--scene", "2", "--set-pref", "SelectedLevel=2", "--data-dir",
                      dir.file("data"), "--script", dir.file("s.script"), "--trace", dir.file("t.jsonl"),
                      "--quit-after", "4"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto shots = eventsOf(readTrace(dir.file("t.jsonl")), "snapshot");
    ASSERT_EQ(shots.size(), 1u);
    const auto& gate = shots[0]["position"];
    const auto& fields = shots[0]["fields"];
    const auto& line = fields["LineRenderer"]["positions"];
    ASSERT_EQ(line.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(line[i][0].get<double>(), gate[0].get<double>(), 1e-3);
        EXPECT_NEAR(line[i][1].get<double>(), gate[1].get<double>() + (i == 0 ? 12.0 : 5.0), 1e-3);
        EXPECT_NEAR(line[i][2].get<double>(), gate[2].get<double>(), 1e-3);
    }
    EXPECT_EQ(fields["Material"]["mainTextureScale"], nlohmann::json::parse("[7, 1]"));
}

} // namespace

// City level 2 runs straight up the 12 m main road: the bot's truck keeps to the asphalt the whole
// way, as the route line it follows does, instead of weaving onto the pavements.
TEST(CityScenario, TheBotKeepsTheTruckOnTheRoadItsRouteFollows) {
    TempDir dir;
    std::string script;
    for (int t = 3; t <= 16; ++t)
        script += std::to_string(t) + " snapshot /vehicles/truck\n";
    dir.write("s.script", script);
    auto r = runGame({"--headless", "--scene", "2", "--set-pref", "SelectedLevel=1", "--system-memory",
                      "1000", "--autoplay", "--data-dir", dir.file("data"), "--script", dir.file("s.script"),
                      "--trace", dir.file("t.jsonl"), "--quit-after", "17"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto shots = snapshotsOf(readTrace(dir.file("t.jsonl")), "/vehicles/truck");
    ASSERT_EQ(shots.size(), 14u);
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot["t"].get<double>());
        EXPECT_LT(std::fabs(shot["position"][0].get<double>()), 4.0);
    }
    EXPECT_GT(shots.back()["position"][2].get<double>(), 60.0);
}

// City 54's route: up the main road, right along the cross street, into the road-works site. The
// line turns at the junction and never runs over the pavement of the block at the corner (x 6 to 94,
// z -34 to 64), as a line cutting the corner at the mesh's edge did.
TEST(CityScenario, TheRouteLineTurnsAtTheJunctionInsteadOfCuttingOverThePavement) {
    TempDir dir;
    dir.write("s.script", "3 snapshot /RouteGuidance/GpsHandler\n");
    auto r = runGame({"--headless", "--scene", "2", "--set-pref", "SelectedLevel=53", "--data-dir",
                      dir.file("data"), "--script", dir.file("s.script"), "--trace", dir.file("t.jsonl"),
                      "--quit-after", "4"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto shots = snapshotsOf(readTrace(dir.file("t.jsonl")), "/RouteGuidance/GpsHandler");
    ASSERT_EQ(shots.size(), 1u);
    const auto& line = shots[0]["fields"]["LineRenderer"]["positions"];
    ASSERT_GE(line.size(), 3u);
    for (std::size_t i = 1; i < line.size(); ++i) {
        double x0 = line[i - 1][0], z0 = line[i - 1][2], x1 = line[i][0], z1 = line[i][2];
        for (double f = 0.0; f <= 1.0; f += 0.01) {
            double x = x0 + (x1 - x0) * f, z = z0 + (z1 - z0) * f;
            EXPECT_FALSE(x > 6.5 && x < 93.5 && z > -33.5 && z < 63.5)
                << "leg " << i << " runs over the pavement at (" << x << ", " << z << ")";
        }
    }
}
