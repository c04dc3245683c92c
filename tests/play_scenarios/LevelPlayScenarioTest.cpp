// The gameplay scenes played by the real binary: the player bot finishing the first levels, the
// time-up offer with and without a video, start-up defaults and device thresholds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/RunGame.h"

using namespace gw::test;
namespace fs = std::filesystem;

namespace {

/// The first value the game itself stored under `key` (seeded preferences come before frame 1), or -1.
int firstPrefWrite(const std::vector<nlohmann::json>& trace, const std::string& key) {
    // Values that are not whole numbers are skipped, so -1 can also mean that the key was written
    // only with another type. Taking the first write matters when the bot plays on and the same
    // key is written again by a later level.
    for (const auto& e : eventsOf(trace, "pref"))
        if (e["key"] == key && e["frame"].get<int>() > 0 && e["value"].is_number_integer())
            return e["value"].get<int>();
    return -1;
}

// Reads the analytics file in the data directory, one JSON object per line, in the order logged.
// Blank lines are skipped because parsing them would throw; a missing file gives an empty list and
// an event without a name gives "".
std::vector<std::string> analyticsNames(const std::string& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) names.push_back(nlohmann::json::parse(line).value("name", ""));
    return names;
}

// Reads what is left on disk after the game has exited, so it sees the last value where
// firstPrefWrite sees the first. Each preference is an object holding its number under "int"; a
// missing file, key or "int" gives -1.
int storedInt(const std::string& prefsFile, const std::string& key) {
    std::ifstream in(prefsFile);
    if (!in) return -1;
    nlohmann::json j = nlohmann::json::parse(in);
    return j.contains(key) ? j[key].value("int", -1) : -1;
}

// Whole names are compared, so "Level1Complete" is not satisfied by "OffRoadLevel1Complete".
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

/// A copy of the game's assets whose first city level has only `seconds` on the clock.
std::string assetsWithShortFirstLevel(const TempDir& dir, int seconds) {
    // The copy lives inside the test's own temporary directory, so the source assets stay as they
    // are. It is only valid while `dir` lives, so the caller must keep that until the game has
    // run.
    fs::path root = dir.path / "assets";
    fs::copy(fs::path(GROUNDWORK_SOURCE_DIR) / "assets", root, fs::copy_options::recursive);
    std::ifstream in(root / "levels/city.json");
    nlohmann::json j = nlohmann::json::parse(in);
    // The same file is opened for writing below, which empties it. By now `j` holds the whole
    // document, so the reader can be let go first.
    in.close();
    j["components"][0]["cityLevels"][0]["levelTime"] = seconds;
    std::ofstream(root / "levels/city.json") << j.dump(1);
    return root.string();
}

TEST(LevelPlayScenario, TheBotCompletesTheFirstLevels) {
    // `unlockBefore` is the unlock counter the run starts with, and the test expects one more
    // after the level. It must match the seeded preference, or be 0 where none is seeded.
    struct Case {
        std::vector<std::string> prefs;
        std::string scene, start, complete, unlockKey;
        int unlockBefore;
    };
    const Case cases[] = {
        {{"SelectedLevel=0"}, "2", "Level1Start", "Level1Complete", "TotalLevelsUnlocked", 0},
        {{"SelectedLevel=1", "TotalLevelsUnlocked=1"},
         "2",
         "Level2Start",
         "Level2Complete",
         "TotalLevelsUnlocked",
         1},
        {{"SelectedMode=1", "SelectedOffRoadLevel=0"},
         "3",
         "OffRoadLevel1Start",
         "OffRoadLevel1Complete",
         "TotalOffRoadLevelsUnlocked",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        TempDir dir;
        std::vector<std::string> args = {"--headless", "--scene",          c.scene,      "--quit-after",
                                         "75",         "--autoplay",       "--data-dir", dir.file("data"),
                                         "--trace",    dir.file("t.jsonl")};
        for (const auto& p : c.prefs) {
            args.push_back("--set-pref");
            args.push_back(p);
        }
        auto r = runGame(args);
        ASSERT_EQ(r.status, 0) << r.err;
        auto names = analyticsNames(dir.file("data/analytics.jsonl"));
        EXPECT_TRUE(contains(names, c.start));
        EXPECT_TRUE(contains(names, c.complete));
        // The bot plays on into the next level, so the first completion is read from the trace.
        auto trace = readTrace(dir.file("t.jsonl"));
        // Starting from 1, finishing level 2 must write 2. The value in the file at the end could
        // be higher, since each further level the bot finishes may raise it again.
        EXPECT_EQ(firstPrefWrite(trace, c.unlockKey), c.unlockBefore + 1);
        // Finished with time to spare, paid by the time left (7 coins a second, 500 over a minute):
        // these first levels give the bot more than twice its own time, so well over 40 s are left.
        EXPECT_GE(firstPrefWrite(trace, "TotalCoinsEarned"), 7 * 40);
    }
}

// Off-road levels 10 and 16 give the truck more pull for a heavy load; with less than its own it would
// stall at the first hill of the track and run out of time.
TEST(LevelPlayScenario, TheBotDrivesTheHeavyLoadOffRoadLevelsOverTheHills) {
    // These are indices from zero, while event names count from one: index 9 is stored as
    // SelectedOffRoadLevel=9 and looked up as "OffRoadLevel10Start".
    for (int index : {9, 15}) {
        const std::string level = std::to_string(index + 1);
        SCOPED_TRACE("off-road level " + level);
        TempDir dir;
        auto r = runGame({"--headless", "--scene", "3", "--quit-after", "75", "--autoplay", "--data-dir",
                          dir.file("data"), "--set-pref", "SelectedMode=1", "--set-pref",
                          "SelectedOffRoadLevel=" + std::to_string(index), "--set-pref",
                          "TotalOffRoadLevelsUnlocked=" + std::to_string(index)});
        ASSERT_EQ(r.status, 0) << r.err;
        auto names = analyticsNames(dir.file("data/analytics.jsonl"));
        EXPECT_TRUE(contains(names, "OffRoadLevel" + level + "Start"));
        EXPECT_TRUE(contains(names, "OffRoadLevel" + level + "Complete"));
    }
}

TEST(LevelPlayScenario, ARewardedMinuteLetsTheBotFinishALevelItCouldNotFinishInTime) {
    TempDir dir;
    std::string assets = assetsWithShortFirstLevel(dir, 8);
    // Eight seconds are too few for the bot, so the time-up offer must appear, and "--ads fill"
    // makes a video available for it. The environment variable points the game at the altered
    // assets.
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "80", "--autoplay", "--ads", "fill",
                      "--data-dir", dir.file("data"), "--trace", dir.file("t.jsonl")},
                     {{"GROUNDWORK_ASSETS_DIR", assets}});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    bool sawOffer = false, sawInfo = false, sawMinute = false;
    for (const auto& e : trace) {
        if (e["ev"] == "active" && e["path"] == "/GameManager/Canvas/watchADPanel" && e["active"] == true)
            sawOffer = true;
        if (e["ev"] == "active" && e["path"] == "/GameManager/Canvas/infoPanel" && e["active"] == true)
            sawInfo = true;
        // The clock text counts only after the info panel has been seen. The trace is read in
        // order, so a "01:00" from before the reward cannot pass for the added minute.
        if (sawInfo && e["ev"] == "text" && e["path"] == "/GameManager/Canvas/timeShowPanel/timerText" &&
            e["text"] == "01:00")
            sawMinute = true;
    }
    EXPECT_TRUE(sawOffer);
    EXPECT_TRUE(sawInfo);
    EXPECT_TRUE(sawMinute);
    auto names = analyticsNames(dir.file("data/analytics.jsonl"));
    EXPECT_TRUE(contains(names, "Level1Complete"));
    // Running out of time must not be logged as a failure when the video is taken; the same level
    // simply goes on to its completion.
    EXPECT_FALSE(contains(names, "Level1Fail"));
    EXPECT_EQ(firstPrefWrite(trace, "TotalLevelsUnlocked"), 1);
}

TEST(LevelPlayScenario, TimeUpOfflineFailsFiveRealSecondsLaterWithTimeScaleBack) {
    TempDir dir;
    std::string assets = assetsWithShortFirstLevel(dir, 8);
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "30", "--autoplay", "--network",
                      "offline", "--data-dir", dir.file("data"), "--trace", dir.file("t.jsonl")},
                     {{"GROUNDWORK_ASSETS_DIR", assets}});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    // These are real times ("rt"). Scaled time stands still while the time scale is 0, so the
    // five-second wait could not be measured with "t".
    double frozeAt = -1, thawedAt = -1, failedAt = -1;
    bool message = false;
    for (const auto& e : trace) {
        if (e["ev"] == "timescale" && e["value"] == 0 && frozeAt < 0) frozeAt = e["rt"];
        // A scale of 1 set before the freeze is ignored, and only the first return to 1 after it
        // is kept, so the difference covers exactly one pause.
        if (e["ev"] == "timescale" && e["value"] == 1 && frozeAt >= 0 && thawedAt < 0) thawedAt = e["rt"];
        if (e["ev"] == "active" && e["path"] == "/GameManager/Canvas/watchADPanel/Card/internetText" &&
            e["active"] == true)
            message = true;
        if (e["ev"] == "active" && e["path"] == "/GameManager/Canvas/levelFailPanel" && e["active"] == true)
            failedAt = e["rt"];
    }
    ASSERT_GE(frozeAt, 0.0);
    EXPECT_TRUE(message); // the bot asked for the video; none can come offline
    EXPECT_NEAR(thawedAt - frozeAt, 5.0, 0.1);
    // The fail panel must not come while the game is still frozen. If it did not come at all,
    // failedAt stays -1 and this fails too.
    EXPECT_GE(failedAt, thawedAt);
    EXPECT_TRUE(contains(analyticsNames(dir.file("data/analytics.jsonl")), "Level1Fail"));
}

TEST(LevelPlayScenario, FreshInstallStartsTheFirstCityLevel) {
    TempDir dir;
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "1", "--data-dir", dir.file("data"),
                      "--trace", dir.file("t.jsonl")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    bool objective = false, hand = false, objectiveText = false;
    for (const auto& e : trace) {
        if (e["ev"] == "active" && e["path"] == "/GameManager/Canvas/objectivePanel" && e["active"] == true)
            objective = true;
        if (e["ev"] == "active" && e["path"] == "/GameManager/Canvas/engineStartPanel/tutorialHand")
            hand = true;
        if (e["ev"] == "text" && e["path"] == "/GameManager/Canvas/objectivePanel/Card/primaryObjText")
            objectiveText = true;
    }
    EXPECT_TRUE(objective);
    EXPECT_TRUE(hand);
    EXPECT_TRUE(objectiveText);
    // The analytics start-up event comes from a worker thread and may land on either side of it.
    auto names = analyticsNames(dir.file("data/analytics.jsonl"));
    names.erase(std::remove(names.begin(), names.end(), "OnSplash"), names.end());
    EXPECT_EQ(names, std::vector<std::string>{"Level1Start"});
    // The default must really be written on the first start: 0 is the pedals, whereas -1 would
    // mean that nothing had been stored.
    EXPECT_EQ(storedInt(dir.file("data/prefs.json"), "MobileController"), 0);
}

TEST(LevelPlayScenario, MemoryThresholds) {
    struct Case {
        int megabytes;
        bool traffic;
        double farClip;
    };
    // Each pair of values brackets one threshold. Traffic is off at 1200 MB and on at 1201; the
    // far clip plane is 600 at 2048 MB and 300 at 2049.
    for (const Case& c :
         {Case{1200, false, 600}, Case{1201, true, 600}, Case{2048, true, 600}, Case{2049, true, 300}}) {
        SCOPED_TRACE(c.megabytes);
        TempDir dir;
        // Both snapshots are asked for at the same moment, so the order of these lines decides
        // which is which below: the camera is snaps[0] and the traffic snaps[1].
        dir.write("s.txt", "0.1 snapshot /mainCameraObj/rig/MainCamera\n0.1 snapshot /trafficVehicles\n");
        auto r = runGame({"--headless", "--scene", "2", "--quit-after", "0.3", "--system-memory",
                          std::to_string(c.megabytes), "--script", dir.file("s.txt"), "--data-dir",
                          dir.file("data"), "--trace", dir.file("t.jsonl")});
        ASSERT_EQ(r.status, 0) << r.err;
        auto snaps = eventsOf(readTrace(dir.file("t.jsonl")), "snapshot");
        ASSERT_EQ(snaps.size(), 2u);
        EXPECT_DOUBLE_EQ(snaps[0]["fields"]["Camera"]["farClipPlane"].get<double>(), c.farClip);
        EXPECT_EQ(snaps[1]["active"].get<bool>(), c.traffic);
    }
}

TEST(LevelPlayScenario, TheControlsIconCyclesAndStoresEachMode) {
    TempDir dir;
    // The gameplay panel is opened and the engine started first, and the icon is tapped from
    // second 4 on. Three taps take it once round its three modes.
    dir.write("s.txt", "0.5 tap //ShowGameplayPanel\n1 tap //StartEngine\n"
                       "4 tap //SetVehicleControlsOnIcon\n4.5 tap //SetVehicleControlsOnIcon\n"
                       "5 tap //SetVehicleControlsOnIcon\n");
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "6", "--script", dir.file("s.txt"),
                      "--data-dir", dir.file("data"), "--trace", dir.file("t.jsonl")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<int> stored;
    const auto trace = readTrace(dir.file("t.jsonl"));
    for (const auto& e : eventsOf(trace, "pref"))
        if (e["key"] == "MobileController") stored.push_back(e["value"]);
    // The first 0 is the default stored at start; the taps then store 1, 2 and 0 again. Hence four
    // stored values but only three captions below.
    EXPECT_EQ(stored, (std::vector<int>{0, 1, 2, 0}));
    // The button says which set it has switched to, each time (it starts on the stored one, pedals).
    std::vector<std::string> said;
    for (const auto& e : eventsOf(trace, "text"))
        if (e["path"] == "/GameManager/Canvas/raceUIPanel/SetVehicleControlsOnIcon/Caption")
            said.push_back(e["text"]);
    EXPECT_EQ(said, (std::vector<std::string>{"CONTROLS: TILT", "CONTROLS: WHEEL", "CONTROLS: PEDALS"}));
}

TEST(LevelPlayScenario, CityFifteenAnnouncesOffRoadOnlyTheFirstTime) {
    // Declared outside the loop on purpose: a new directory for each pass would make the second
    // run a fresh install, and the announcement would come again.
    TempDir dir;
    struct Pass {
        const char* panel;
        double delay;
    };
    // The passes depend on their order. The first expects the off-road announcement 4.5 s after
    // the win panel, the second the ordinary complete panel after 4 s.
    for (const Pass& p : {Pass{"/GameManager/Canvas/offroadInfoPanel", 4.5},
                          Pass{"/GameManager/Canvas/levelCompletePanel", 4.0}}) {
        SCOPED_TRACE(p.panel);
        // The same data directory both times: the second run remembers the announcement.
        auto r = runGame({"--headless", "--scene", "2", "--quit-after", "160", "--autoplay", "--set-pref",
                          "SelectedLevel=14", "--set-pref", "TotalLevelsUnlocked=14", "--data-dir",
                          dir.file("data"), "--trace", dir.file("t.jsonl")});
        ASSERT_EQ(r.status, 0) << r.err;
        double won = -1, shownAt = -1;
        bool other = false;
        for (const auto& e : readTrace(dir.file("t.jsonl"))) {
            // The bot plays on into the next level; only this level's panels count.
            if (e["ev"] == "scene" && won >= 0.0) break;
            if (e["ev"] != "active" || e["active"] != true) continue;
            if (e["path"] == "/GameManager/Canvas/winPanel") won = e["t"];
            if (e["path"] == p.panel) shownAt = e["t"];
            // Set when the panel of the other pass turns up, so that each run shows one of the two
            // and not both.
            if (e["path"] == "/GameManager/Canvas/offroadInfoPanel" ||
                e["path"] == "/GameManager/Canvas/levelCompletePanel")
                other = other || e["path"] != p.panel;
        }
        ASSERT_GE(won, 0.0);
        // If the panel was missing, shownAt is still -1 and the difference is negative, so this
        // also fails for a panel that did not come.
        EXPECT_NEAR(shownAt - won, p.delay, 0.05);
        EXPECT_FALSE(other);
        EXPECT_EQ(storedInt(dir.file("data/prefs.json"), "IsOffRoadModeUnlocked"), 1);
        // The bot answers either panel with NEXT and plays on from level 16.
        EXPECT_GE(storedInt(dir.file("data/prefs.json"), "SelectedLevel"), 15);
    }
}

TEST(LevelPlayScenario, NextLevelOnTheLastAndOnAMiddleCityLevel) {
    // What NextLevel should lead to from `index`: the scene loaded, the level then selected and
    // the value written for AllCityLevelsCompleted, where -1 stands for no write.
    struct Case {
        int index;
        int scene;
        int selected;
        int allDone;
    };
    // Index 59 is the last city level: it goes to the menu (scene 1), keeps 59 selected and writes
    // the flag. Index 10 reloads the gameplay scene with 11 selected and leaves the flag alone.
    for (const Case& c : {Case{59, 1, 59, 1}, Case{10, 2, 11, -1}}) {
        SCOPED_TRACE(c.index);
        TempDir dir;
        // NextLevel is called directly, one second in, so neither level has to be played.
        dir.write("s.txt", "1 call /GameManager GameManager.NextLevel\n");
        auto r = runGame({"--headless", "--scene", "2", "--quit-after", "10", "--set-pref",
                          "SelectedLevel=" + std::to_string(c.index), "--script", dir.file("s.txt"),
                          "--data-dir", dir.file("data"), "--trace", dir.file("t.jsonl")});
        ASSERT_EQ(r.status, 0) << r.err;
        auto scenes = eventsOf(readTrace(dir.file("t.jsonl")), "scene");
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(scenes[1]["index"], c.scene);
        // The call at 1 s plus eight seconds of loading gives 9 s, which leaves one second before
        // the run quits at 10.
        EXPECT_NEAR(scenes[1]["rt"].get<double>(), 9.0, 0.1); // the eight-second loading panel
        EXPECT_EQ(storedInt(dir.file("data/prefs.json"), "SelectedLevel"), c.selected);
        // The menu consumes the flag when it starts, so look at what the level wrote.
        int written = -1;
        // Only the first write is kept, since the menu's own later write would otherwise replace
        // it.
        for (const auto& e : eventsOf(readTrace(dir.file("t.jsonl")), "pref"))
            if (e["key"] == "AllCityLevelsCompleted" && written < 0) written = e["value"];
        EXPECT_EQ(written, c.allDone);
    }
}

} // namespace
