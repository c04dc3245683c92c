// The crane lesson played by the player bot through the real binary: on a fresh install the first
// crane level teaches the buttons one at a time, the bot follows the pointing hints, the lesson is
// stored and the level is still finished in its time. (Every level's own run is in bot_levels.)
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

/// Scaled time of the first event of kind `ev` whose `key` is `value`, or -1.
double firstAt(const std::vector<nlohmann::json>& trace, const std::string& ev, const std::string& key,
               const nlohmann::json& value) {
    for (const auto& e : trace)
        if (e["ev"] == ev && e.contains(key) && e[key] == value) return e["t"].get<double>();
    return -1.0;
}

TEST(CraneLesson, TheBotTakesTheLessonOnTheFirstCraneLevelAndFinishesInTime) {
    std::ifstream in(std::string(GROUNDWORK_SOURCE_DIR) + "/assets/levels/city.json");
    const auto record = nlohmann::json::parse(in)["components"][0]["cityLevels"].at(10);
    ASSERT_EQ(record["playerType"], "crane");
    const double levelTime = record["levelTime"].get<double>();
    TempDir dir;
    auto r = runGame({"--headless", "--scene", "2", "--autoplay", "--quit-after",
                      std::to_string(static_cast<int>(levelTime) + 20), "--data-dir", dir.file("data"),
                      "--trace", dir.file("t.jsonl"), "--set-pref", "SelectedLevel=10"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    const std::string panel = "/GameManager/Canvas/vehiclePanels/craneUIPanel";
    double shown = firstAt(trace, "active", "path", panel);
    ASSERT_GE(shown, 0.0);
    // Each taught button shows its hint in turn, right, left, out, in, then the hook down and up.
    double last = shown;
    for (const char* hint :
         {"/TurnGroup/RotateRight/hint", "/TurnGroup/RotateLeft/hint", "/TrolleyGroup/ShifterF/hint",
          "/TrolleyGroup/ShifterB/hint", "/HookGroup/RopeDown/hint", "/HookGroup/RopeUp/hint"}) {
        double at = firstAt(trace, "active", "path", panel + hint);
        EXPECT_GE(at, last) << hint;
        last = at;
    }
    double stored = firstAt(trace, "pref", "key", "CraneTutorial");
    EXPECT_GT(stored, last) << "the lesson ends with its key";
    double done = firstAt(trace, "analytics", "name", "Level11Complete");
    ASSERT_GE(done, 0.0);
    // The level's clock starts when the lesson ends, and the level is done within it.
    EXPECT_LT(done - stored, levelTime);
    std::string clockAtStore;
    for (const auto& e : trace)
        if (e["ev"] == "text" && e["path"].get<std::string>().find("timerText") != std::string::npos &&
            e["t"].get<double>() <= stored + 1e-6)
            clockAtStore = e["text"].get<std::string>();
    char full[16];
    std::snprintf(full, sizeof full, "%02d:%02d", static_cast<int>(levelTime) / 60,
                  static_cast<int>(levelTime) % 60);
    EXPECT_EQ(clockAtStore, full) << "the lesson took nothing from the clock";
}

} // namespace
