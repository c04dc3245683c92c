// The crane and bulldozer levels played by the player bot through the real binary: each finishes
// within its level time, headless, through the same panels, buttons and pedals a person uses (the
// first crane level also with the crane lesson).
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

nlohmann::json record(int mode, int index) {
    const char* file = mode == 1 ? "/assets/levels/offroad.json" : "/assets/levels/city.json";
    const char* list = mode == 1 ? "offRoadLevels" : "cityLevels";
    std::ifstream in(std::string(GROUNDWORK_SOURCE_DIR) + file);
    return nlohmann::json::parse(in)["components"][0][list].at(static_cast<std::size_t>(index));
}

/// Scaled time of the first event of kind `ev` whose `key` is `value` (and, if given, whose
/// `active` flag is `active`), or -1.
double firstAt(const std::vector<nlohmann::json>& trace, const std::string& ev, const std::string& key,
               const nlohmann::json& value, int active = -1) {
    for (const auto& e : trace)
        if (e["ev"] == ev && e.contains(key) && e[key] == value &&
            (active < 0 || (e.contains("active") && e["active"] == (active == 1))))
            return e["t"].get<double>();
    return -1.0;
}

struct WorkedLevel {
    const char* kind;
    int mode;
    int index;
    bool lesson; // a crane level played before the crane lesson was ever taken
};

class WorkedLevels : public ::testing::TestWithParam<WorkedLevel> {};

TEST_P(WorkedLevels, TheBotFinishesWithinTheLevelTime) {
    const WorkedLevel& c = GetParam();
    nlohmann::json rec = record(c.mode, c.index);
    ASSERT_EQ(rec["playerType"], c.kind);
    const double levelTime = rec["levelTime"].get<double>();
    const bool offRoad = c.mode == 1;
    TempDir dir;
    std::vector<std::string> args = {"--headless",        "--scene",
                                     offRoad ? "3" : "2", "--autoplay",
                                     "--quit-after",      std::to_string(static_cast<int>(levelTime) + 30),
                                     "--data-dir",        dir.file("data"),
                                     "--trace",           dir.file("t.jsonl")};
    auto pref = [&](const std::string& p) {
        args.push_back("--set-pref");
        args.push_back(p);
    };
    const std::string index = std::to_string(c.index);
    if (offRoad) {
        pref("SelectedMode=1");
        pref("SelectedOffRoadLevel=" + index);
        pref("TotalOffRoadLevelsUnlocked=" + index);
    } else {
        pref("SelectedLevel=" + index);
        pref("TotalLevelsUnlocked=" + index);
    }
    if (!c.lesson) pref("CraneTutorial=1");
    auto r = runGame(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    const std::string stem = (offRoad ? "OffRoadLevel" : "Level") + std::to_string(c.index + 1);
    // The clock runs from the end of the objective (the crane) or just after the engine start.
    double closed = firstAt(trace, "active", "path", "/GameManager/Canvas/objectivePanel", 0);
    double done = firstAt(trace, "analytics", "name", stem + "Complete");
    ASSERT_GE(closed, 0.0);
    ASSERT_GE(done, 0.0) << stem << " was not completed";
    EXPECT_LT(firstAt(trace, "analytics", "name", stem + "Fail"), 0.0);
    EXPECT_LT(done - closed, levelTime) << "took " << done - closed << " s of " << levelTime;
    if (c.lesson) {
        EXPECT_GT(firstAt(trace, "pref", "key", "CraneTutorial"), closed) << "the bot took the lesson";
    }
}

std::string caseName(const ::testing::TestParamInfo<WorkedLevel>& info) {
    const WorkedLevel& c = info.param;
    return std::string(c.kind) + (c.mode == 1 ? "OffRoad" : "City") + std::to_string(c.index + 1) +
           (c.lesson ? "WithTheLesson" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Crane, WorkedLevels,
    ::testing::Values(WorkedLevel{"crane", 0, 10, true}, WorkedLevel{"crane", 0, 10, false},
                      WorkedLevel{"crane", 0, 13, false}, WorkedLevel{"crane", 0, 15, false},
                      WorkedLevel{"crane", 0, 17, false}, WorkedLevel{"crane", 0, 32, false},
                      WorkedLevel{"crane", 0, 33, false}, WorkedLevel{"crane", 0, 35, false},
                      WorkedLevel{"crane", 0, 37, false}, WorkedLevel{"crane", 0, 47, false},
                      WorkedLevel{"crane", 0, 50, false}, WorkedLevel{"crane", 0, 54, false},
                      WorkedLevel{"crane", 0, 57, false}, WorkedLevel{"crane", 0, 59, false}),
    caseName);

INSTANTIATE_TEST_SUITE_P(Bulldozer, WorkedLevels,
                         ::testing::Values(WorkedLevel{"bulldozer", 0, 8, false},
                                           WorkedLevel{"bulldozer", 0, 21, false},
                                           WorkedLevel{"bulldozer", 1, 3, false},
                                           WorkedLevel{"bulldozer", 1, 10, false}),
                         caseName);

} // namespace
