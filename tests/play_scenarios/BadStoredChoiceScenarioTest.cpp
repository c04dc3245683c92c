// What a stale save or a careless script can hand the gameplay scene: a stored level or mode that no
// catalogue holds, a controls mode out of range, a task that reports done twice.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

// Reads one integer from a saved prefs file, where each key holds an object with a "value". A
// missing file, key or value gives -1, so the result cannot tell those from a stored -1.
int storedInt(const std::string& prefsFile, const std::string& key) {
    std::ifstream in(prefsFile);
    if (!in) return -1;
    nlohmann::json j = nlohmann::json::parse(in);
    return j.contains(key) ? j[key].value("int", -1) : -1;
}

// Counts the analytics events with this exact name; an event without a name compares as an empty
// string.
int countAnalytics(const std::vector<nlohmann::json>& trace, const std::string& name) {
    int n = 0;
    for (const auto& e : eventsOf(trace, "analytics"))
        n += e.value("name", "") == name;
    return n;
}

TEST(BadStoredChoiceScenario, AStoredLevelNoCatalogueHoldsIsAnErrorAndOpensTheMenu) {
    struct Case {
        const char* pref;
        const char* scene;
        const char* message;
    };
    // The table sits on the edges of the ranges: 60 and 30 are the first indices past catalogues
    // that end at 59 and 29, and -1 is the first below. Each message must give the entry, the bad
    // value and the accepted range.
    const Case cases[] = {
        {"SelectedLevel=60", "2", "stored SelectedLevel is 60; expected 0 to 59"},
        {"SelectedLevel=99999", "2", "stored SelectedLevel is 99999; expected 0 to 59"},
        {"SelectedLevel=-1", "2", "stored SelectedLevel is -1; expected 0 to 59"},
        {"SelectedOffRoadLevel=30", "3", "stored SelectedOffRoadLevel is 30; expected 0 to 29"},
        {"SelectedMode=-3", "2", "stored SelectedMode is -3; expected 0 (city) or 1 (off-road)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pref);
        // Each case gets its own data directory, so no preference saved by one run reaches the
        // next.
        TempDir dir;
        std::vector<std::string> args = {
            "--headless", "--data-dir", dir.file("data"),   "--set-pref", "PrivacyPolicy=1",
            "--set-pref", c.pref,       "--scene",          c.scene,      "--quit-after",
            "2",          "--trace",    dir.file("t.jsonl")};
        // The off-road case also stores mode 1, to make the off-road entry the one that counts.
        if (std::string(c.scene) == "3") args.insert(args.end(), {"--set-pref", "SelectedMode=1"});
        auto run = runGame(args);
        // A bad stored choice is reported and recovered from; it must not turn into a failing exit
        // status.
        EXPECT_EQ(run.status, 0) << run.err;
        // The ad service has switched the log off by now; the error must reach standard error anyway.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        auto scenes = eventsOf(readTrace(dir.file("t.jsonl")), "scene");
        // Stops the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(scenes.empty());
        EXPECT_EQ(scenes.back()["index"], 1) << "the menu, not an empty level";
    }
}

TEST(BadStoredChoiceScenario, ACompletionActsOnceAndControlsModesOutOfRangeAreRefused) {
    TempDir dir;
    // The valid icon call stands between two refused ones, so a refused value that was stored
    // would change where the icon steps from or what is saved last. 2147483647 is the largest int,
    // where a range check that adds one first would overflow. Then the level is reported complete
    // twice and failed once, and the run goes on for 8 s so that any late effect still reaches the
    // trace.
    dir.write("s.txt", "0.6 tap //ShowGameplayPanel\n"
                       "1 tap //StartEngine\n"
                       "2 call //GameManager GameManager.SetVehicleControlsOnPause 2147483647\n"
                       "2.1 call //GameManager GameManager.SetVehicleControlsOnIcon\n"
                       "2.2 call //GameManager GameManager.SetVehicleControlsOnPause -1\n"
                       "5 call //GameManager GameManager.ShowLevelStatus true\n"
                       "5.5 call //GameManager GameManager.ShowLevelStatus true\n"
                       "6 call //GameManager GameManager.ShowLevelStatus false\n"
                       "14 quit\n");
    auto run = runGame({"--headless", "--data-dir", dir.file("data"), "--set-pref", "PrivacyPolicy=1",
                        "--scene", "2", "--script", dir.file("s.txt"), "--trace", dir.file("t.jsonl")});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto trace = readTrace(dir.file("t.jsonl"));
    EXPECT_EQ(countAnalytics(trace, "Level1Complete"), 1);
    EXPECT_EQ(countAnalytics(trace, "Level1Fail"), 0) << "a completed level cannot fail";
    // A second payment would show as 1000.
    EXPECT_EQ(storedInt(dir.file("data/prefs.json"), "TotalCoinsEarned"), 500) << "paid once";
    // The repeated completion must not unlock a second level either.
    EXPECT_EQ(storedInt(dir.file("data/prefs.json"), "TotalLevelsUnlocked"), 1);
    // The icon steps from the mode in force (0) to the next; the refused ones change nothing.
    EXPECT_EQ(storedInt(dir.file("data/prefs.json"), "MobileController"), 1);
    EXPECT_NE(run.err.find("GameManager.SetVehicleControlsOnPause: expected a controls mode from 0 to 2, not "
                           "2147483647; ignored"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("not -1; ignored"), std::string::npos) << run.err;
}

} // namespace
