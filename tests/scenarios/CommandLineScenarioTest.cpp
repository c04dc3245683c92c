/*
 * Runs the game with real command lines and judges it from outside, by its exit status, its
 * output, its trace and the files it leaves behind. The statuses expected here are 0 for a good
 * run, 1 for assets that fail the check and 2 for a command line or script that is refused. Runs
 * that write a trace or preferences do so in a temporary folder, which keeps them apart from one
 * another and from a player's own data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

TEST(CommandLineScenario, HelpAndVersion) {
    auto help = runGame({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--check-assets"), std::string::npos);
    auto version = runGame({"--version"});
    EXPECT_EQ(version.status, 0);
    // Position 0 makes this a prefix test: the program's name and a blank must open the output,
    // whatever version follows.
    EXPECT_EQ(version.out.rfind("groundwork ", 0), 0u);
}

TEST(CommandLineScenario, UnknownFlagPointsToHelp) {
    auto r = runGame({"--fly"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown option '--fly'"), std::string::npos);
    EXPECT_NE(r.err.find("--help"), std::string::npos);
}

TEST(CommandLineScenario, EachSceneLoadsAndRunsHeadless) {
    // Scenes are numbered 0 to 3, and each gets its own data folder, so preferences saved by one
    // run cannot affect the next.
    for (int scene = 0; scene <= 3; ++scene) {
        TempDir dir;
        auto r = runGame({"--headless", "--scene", std::to_string(scene), "--quit-after", "2", "--trace",
                          dir.file("t.jsonl"), "--data-dir", dir.file("data")});
        EXPECT_EQ(r.status, 0) << r.err;
        auto scenes = eventsOf(readTrace(dir.file("t.jsonl")), "scene");
        // The lines below index the first event, so an empty trace has to stop the test here.
        ASSERT_FALSE(scenes.empty()) << "scene " << scene;
        EXPECT_EQ(scenes[0]["index"], scene);
        for (const char* k : {"frame", "t", "rt", "ev"})
            EXPECT_TRUE(scenes[0].contains(k)) << k;
    }
}

TEST(CommandLineScenario, ABadScriptLineStopsWithFileAndLine) {
    TempDir dir;
    dir.write("play.txt", "# warm up\n0.5 key down up\n1 jump //Truck\n");
    auto r = runGame({"--headless", "--script", dir.file("play.txt"), "--data-dir", dir.file("data")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(dir.file("play.txt") + ":3: unknown action 'jump'"), std::string::npos) << r.err;
}

TEST(CommandLineScenario, ScriptedPrefsAndQuit) {
    TempDir dir;
    // There is no --quit-after in this run, so the script's own quit is what ends it.
    dir.write("play.txt", "1 quit\n");
    auto r = runGame({"--headless", "--script", dir.file("play.txt"), "--set-pref", "SelectedLevel=3",
                      "--set-pref", "PlayerName=Ann Lee", "--trace", dir.file("t.jsonl"), "--data-dir",
                      dir.file("data")});
    EXPECT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    auto prefs = eventsOf(trace, "pref");
    // The two events follow the order of the options. The value 3 arrives as a number, and the
    // name keeps its blank because it is passed as one argument.
    ASSERT_EQ(prefs.size(), 2u);
    EXPECT_EQ(prefs[0]["key"], "SelectedLevel");
    EXPECT_EQ(prefs[0]["value"], 3);
    EXPECT_EQ(prefs[1]["value"], "Ann Lee");
    std::ifstream saved(dir.file("data/prefs.json"));
    auto j = nlohmann::json::parse(saved);
    // Saved preferences are stored under their type, so the number sits one level down, under
    // "int".
    EXPECT_EQ(j["SelectedLevel"]["int"], 3);
}

TEST(CommandLineScenario, CorruptPreferencesAreMovedAsideAndTheGameStarts) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "data");
    // The text breaks off inside the object, as a half-written file would.
    dir.write("data/prefs.json", "{\"TotalCoinsEarned\": {\"int\": 12");
    auto r = runGame({"--headless", "--quit-after", "1", "--data-dir", dir.file("data")});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("warning"), std::string::npos);
    EXPECT_NE(r.err.find("moved to"), std::string::npos);
    // The damaged file is kept under a numbered name, so its content is still there after the game
    // has started from defaults.
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data/prefs.json.corrupt-1"));
}

TEST(CommandLineScenario, CheckAssetsPassesOnTheGameAndFailsOnABrokenFolder) {
    auto ok = runGame({"--check-assets"});
    EXPECT_EQ(ok.status, 0) << ok.err;
    auto bad = runGame({"--check-assets"},
                       {{"GROUNDWORK_ASSETS_DIR",
                         std::string(GROUNDWORK_SOURCE_DIR) + "/tests/scenarios/fixtures/broken_assets"}});
    EXPECT_EQ(bad.status, 1);
    // Every problem of the first bad file, each with file, place and what was expected.
    EXPECT_NE(bad.err.find("prefabs/bad.json: at /components/0/type: expected a known component type"),
              std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find("prefabs/bad.json: at /children/0: expected a \"name\""), std::string::npos)
        << bad.err;
    // The total matches the two messages above: the check goes on after the first problem in a
    // file instead of stopping there.
    EXPECT_NE(bad.err.find("2 problem(s) in prefabs/bad.json"), std::string::npos) << bad.err;
}

TEST(CommandLineScenario, CheckAssetsFindsAControllerCopiedRatherThanBuiltOnItsBase) {
    // The walking pedestrian's controller, copied whole under another name, then the same controller
    // built on it with the one thing that differs.
    std::ifstream in(std::string(GROUNDWORK_SOURCE_DIR) + "/assets/anim/pedestrian.json");
    // The extra parentheses around the first iterator are needed; without them this line would
    // declare a function.
    const std::string walk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing or much shortened controller would leave too little text for the comparison below
    // to mean anything.
    ASSERT_GT(std::count(walk.begin(), walk.end(), '\n'), 100);
    TempDir dir;
    std::filesystem::create_directories(dir.path / "anim");
    dir.write("anim/walk.json", walk);
    dir.write("anim/wait.json", walk);
    // The folder holds nothing but the two controllers, so the result depends on them alone.
    const std::map<std::string, std::string> env = {{"GROUNDWORK_ASSETS_DIR", dir.path.string()}};
    auto copied = runGame({"--check-assets"}, env);
    EXPECT_EQ(copied.status, 1);
    EXPECT_NE(copied.err.find("anim/walk.json: at lines 1-"), std::string::npos) << copied.err;
    EXPECT_NE(copied.err.find("anim/wait.json's lines 1-"), std::string::npos) << copied.err;
    // The message also gives the line to write, naming wait.json as the base for walk.json.
    EXPECT_NE(copied.err.find("\"base\": \"anim/wait.json\""), std::string::npos) << copied.err;

    // Replaces the copy with a reference to its base plus the one differing value. The same check
    // then has to pass, which shows that it was the repeated text it objected to.
    dir.write("anim/walk.json", R"({"base": "anim/wait.json", "defaultState": "Idle"})");
    auto based = runGame({"--check-assets"}, env);
    EXPECT_EQ(based.status, 0) << based.err;
}

} // namespace
