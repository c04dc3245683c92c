// The crane levels played by the player bot through the real binary: each finishes within its level
// time, headless, through the crane panel's hold buttons (the first one with the crane lesson).
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

nlohmann::json cityRecord(int index) {
    std::ifstream in(std::string(GROUNDWORK_SOURCE_DIR) + "/assets/levels/city.json");
    return nlohmann::json::parse(in)["components"][0]["cityLevels"].at(static_cast<std::size_t>(index));
}

/// Scaled time of the first event of kind `ev` whose `key` is `value`, or -1.
double firstAt(const std::vector<nlohmann::json>& trace, const std::string& ev, const std::string& key,
               const nlohmann::json& value) {
    for (const auto& e : trace)
        if (e["ev"] == ev && e.contains(key) && e[key] == value) return e["t"].get<double>();
    return -1.0;
}

struct CraneLevel {
    int index;
    bool lesson; // played before the crane lesson was ever taken
};

class CraneLevels : public ::testing::TestWithParam<CraneLevel> {};

TEST_P(CraneLevels, TheBotFinishesWithinTheLevelTime) {
    const CraneLevel& c = GetParam();
    nlohmann::json record = cityRecord(c.index);
    ASSERT_EQ(record["playerType"], "crane");
    const double levelTime = record["levelTime"].get<double>();
    const int number = c.index + 1;
    TempDir dir;
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "2",
                                     "--autoplay",
                                     "--quit-after",
                                     std::to_string(static_cast<int>(levelTime) + 20),
                                     "--data-dir",
                                     dir.file("data"),
                                     "--trace",
                                     dir.file("t.jsonl"),
                                     "--set-pref",
                                     "SelectedLevel=" + std::to_string(c.index),
                                     "--set-pref",
                                     "TotalLevelsUnlocked=" + std::to_string(c.index)};
    if (!c.lesson) {
        args.push_back("--set-pref");
        args.push_back("CraneTutorial=1");
    }
    auto r = runGame(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    const std::string stem = "Level" + std::to_string(number);
    double shown = firstAt(trace, "active", "path", "/GameManager/Canvas/vehiclePanels/craneUIPanel");
    double done = firstAt(trace, "analytics", "name", stem + "Complete");
    ASSERT_GE(shown, 0.0) << "the crane panel came up";
    ASSERT_GE(done, 0.0) << stem << " was not completed";
    EXPECT_LT(firstAt(trace, "analytics", "name", stem + "Fail"), 0.0);
    // Completion is announced after the win and complete panels (2 s finish delay, then 4 s).
    EXPECT_LT(done - shown, levelTime) << "took " << done - shown << " s of " << levelTime;
    double lessonDone = firstAt(trace, "pref", "key", "CraneTutorial");
    if (c.lesson) {
        EXPECT_GT(lessonDone, shown) << "the bot took the lesson and it was stored";
    }
}

INSTANTIATE_TEST_SUITE_P(
    City, CraneLevels,
    ::testing::Values(CraneLevel{10, true}, CraneLevel{10, false}, CraneLevel{13, false},
                      CraneLevel{15, false}, CraneLevel{17, false}, CraneLevel{32, false},
                      CraneLevel{33, false}, CraneLevel{35, false}, CraneLevel{37, false},
                      CraneLevel{47, false}, CraneLevel{50, false}, CraneLevel{54, false},
                      CraneLevel{57, false}, CraneLevel{59, false}),
    [](const auto& info) {
        return "Level" + std::to_string(info.param.index + 1) + (info.param.lesson ? "WithTheLesson" : "");
    });

} // namespace
