// The drive demo: a scripted player starts the example car's engine, drives it past the wall into
// the finish zone, and the trace shows the zone's flag appear.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

// Ends in a slash, so file names can be appended directly.
const std::string kExamples = std::string(GROUNDWORK_SOURCE_DIR) + "/assets/examples/";

// A copy of the game's assets in which the demo scene stands in for scene 0 (the command line picks
// scenes by build index only).
std::string demoAssets(const TempDir& dir) {
    namespace fs = std::filesystem;
    fs::path assets = dir.path / "assets";
    // The copy goes into the test's temporary folder, so the source tree stays unchanged.
    fs::copy(std::string(GROUNDWORK_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    // The folder copy has already put a splash.json there, and copy_file reports an error for an
    // existing target unless told to overwrite it.
    fs::copy_file(kExamples + "drive_demo.json", assets / "scenes" / "splash.json",
                  fs::copy_options::overwrite_existing);
    return assets.string();
}

TEST(DriveDemoScenario, ScriptedDriveReachesTheFinishZone) {
    TempDir dir;
    auto r = runGame({"--headless", "--scene", "0", "--script", kExamples + "drive_demo.script", "--trace",
                      dir.file("t.jsonl"), "--data-dir", dir.file("data")},
                     {{"GROUNDWORK_ASSETS_DIR", demoAssets(dir)}});
    // Ends the test here on failure, with the program's error output, because the checks below
    // need a complete trace.
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));

    for (const auto& log : eventsOf(trace, "log"))
        EXPECT_NE(log["level"], "error") << log.dump();

    std::vector<nlohmann::json> flags;
    // Other objects may switch on or off during the run, so the events are narrowed down to the
    // flag's path.
    for (const auto& a : eventsOf(trace, "active"))
        if (a["path"] == "/ReachedFlag") flags.push_back(a);
    ASSERT_EQ(flags.size(), 1u) << "the zone reacts once";
    EXPECT_EQ(flags[0]["active"], true);
    double reachedAt = flags[0]["t"];
    EXPECT_GT(reachedAt, 1.5) << "not before the throttle is pressed";
    EXPECT_LT(reachedAt, 6.0) << "while the throttle is held";

    auto snaps = eventsOf(trace, "snapshot");
    // The snapshots come from steps in the script: one before the drive and one after it. The
    // count is asserted because both are indexed below.
    ASSERT_EQ(snaps.size(), 2u);
    const auto& before = snaps[0];
    EXPECT_EQ(before["fields"]["VehicleController"]["engineRunning"], false) << "still in its start delay";
    // Index 2 is z, the direction of the drive. The car has to be standing at its start, give or
    // take 5 cm.
    EXPECT_NEAR(before["position"][2].get<double>(), 0.0, 0.05);
    const auto& after = snaps[1];
    EXPECT_EQ(after["fields"]["VehicleController"]["engineRunning"], true);
    EXPECT_GT(after["position"][2].get<double>(), 35.0) << "drove through the zone";
    EXPECT_LT(std::abs(after["position"][0].get<double>()), 2.0) << "straight past the wall";
    // An upper limit on speed, not a stop: the car may still be rolling when the snapshot is
    // taken.
    EXPECT_LT(after["fields"]["VehicleController"]["speed"].get<double>(), 25.0) << "braking after the zone";
}

TEST(DriveDemoScenario, WithoutTheEngineStartTheCarStaysAndTheZoneStaysQuiet) {
    TempDir dir;
    // The key goes down at 1 s and is not released, so by the snapshot at 5 s the throttle has
    // been held for 4 seconds with the engine off.
    dir.write("play.txt",
              "# throttle without starting the engine\n1 key down up\n5 snapshot //PlayerCar\n5.5 quit\n");
    auto r = runGame({"--headless", "--scene", "0", "--script", dir.file("play.txt"), "--trace",
                      dir.file("t.jsonl"), "--data-dir", dir.file("data")},
                     {{"GROUNDWORK_ASSETS_DIR", demoAssets(dir)}});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    // No event may name the flag, whether it switches on or off.
    for (const auto& a : eventsOf(trace, "active"))
        EXPECT_NE(a["path"], "/ReachedFlag");
    auto snaps = eventsOf(trace, "snapshot");
    ASSERT_EQ(snaps.size(), 1u);
    // The same 5 cm tolerance as in the driven run, here after 4 seconds of throttle.
    EXPECT_NEAR(snaps[0]["position"][2].get<double>(), 0.0, 0.05);
}

} // namespace
