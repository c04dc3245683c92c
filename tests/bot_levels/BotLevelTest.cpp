// Every level can be finished in its time: the player bot plays it from the objective panel to the
// completion panel without the rewarded minute. Each level writes the bot's time and margin, and what
// the level asked (its steps, tightest zone and the route driven), to bot-results/ in the build
// folder, which `groundwork --list-levels` and scripts/level_times.py show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/RunGame.h"

using namespace gw::test;
namespace fs = std::filesystem;

namespace {

struct LevelCase {
    int mode;
    int index;
    int levelTime;
    std::string kind;
};

std::vector<LevelCase> allLevels() {
    std::vector<LevelCase> out;
    const std::pair<int, const char*> catalogues[] = {{0, "levels/city.json"}, {1, "levels/offroad.json"}};
    for (auto [mode, file] : catalogues) {
        std::ifstream in(fs::path(GROUNDWORK_SOURCE_DIR) / "assets" / file);
        nlohmann::json j = nlohmann::json::parse(in);
        const auto& records = j["components"][0][mode == 0 ? "cityLevels" : "offRoadLevels"];
        for (std::size_t i = 0; i < records.size(); ++i)
            out.push_back({mode, static_cast<int>(i), records[i].value("levelTime", 0),
                           records[i].value("playerType", "")});
    }
#ifdef GROUNDWORK_BOT_LEVELS_FIRST_OF_KIND
    // A sanitizer build plays each kind's first level in each mode: the other levels run the same code
    // with other data, which the plain build's run of every level covers, in a fifth of the time.
    std::vector<LevelCase> firsts;
    for (const LevelCase& c : out)
        if (std::none_of(firsts.begin(), firsts.end(),
                         [&](const LevelCase& f) { return f.mode == c.mode && f.kind == c.kind; }))
            firsts.push_back(c);
    out = firsts;
#endif
    return out;
}

std::string caseName(const ::testing::TestParamInfo<LevelCase>& info) {
    // The level alone names the test: a kind changed in the catalogue is still the same level.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", info.param.mode == 0 ? "City" : "OffRoad", info.param.index + 1);
    return buf;
}

int seconds(const std::string& mmss) {
    int m = 0, s = 0;
    return std::sscanf(mmss.c_str(), "%d:%d", &m, &s) == 2 ? m * 60 + s : -1;
}

class BotLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BotLevel, FinishesInTimeWithoutTheRewardedMinute) {
    const LevelCase& c = GetParam();
    TempDir dir;
    std::string stem = (c.mode == 0 ? "Level" : "OffRoadLevel") + std::to_string(c.index + 1);
    // Long enough for the objective and engine stages, the whole countdown and the outcome panels.
    std::string quitAfter = std::to_string(c.levelTime + 20);
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     c.mode == 0 ? "2" : "3",
                                     "--quit-after",
                                     quitAfter,
                                     "--autoplay",
                                     "--data-dir",
                                     dir.file("data"),
                                     "--trace",
                                     dir.file("t.jsonl"),
                                     "--set-pref",
                                     "SelectedMode=" + std::to_string(c.mode),
                                     "--set-pref",
                                     std::string(c.mode == 0 ? "SelectedLevel=" : "SelectedOffRoadLevel=") +
                                         std::to_string(c.index)};
    auto r = runGame(args);
    ASSERT_EQ(r.status, 0) << r.err;

    bool completed = false, offered = false;
    int taken = -1;
    nlohmann::json demand;
    std::string lastError;
    for (const auto& e : readTrace(dir.file("t.jsonl"))) {
        if (e["ev"] == "scene" && e["frame"].get<int>() > 0) break; // the bot has moved on
        if (e["ev"] == "analytics" && e["name"] == stem + "Complete") completed = true;
        if (e["ev"] == "active" && e["active"] == true && e["path"] == "/GameManager/Canvas/watchADPanel")
            offered = true;
        if (e["ev"] == "levelDemand") demand = e;
        if (e["ev"] == "text" && e["path"] == "/GameManager/Canvas/levelCompletePanel/Card/timeText")
            taken = seconds(e["text"].get<std::string>());
        if (e["ev"] == "log" && e["level"] == "error") {
            std::string text = e["text"];
            if (!expectedErrorLine(text, lastError)) ADD_FAILURE() << "error while playing: " << text;
            lastError = text;
        }
    }
    EXPECT_FALSE(offered) << "the time ran out before the task was done";
    ASSERT_TRUE(completed) << stem << " was not completed";
    ASSERT_GE(taken, 0);
    EXPECT_LT(taken, c.levelTime);
    ASSERT_TRUE(demand.is_object()) << "the completed level wrote no levelDemand";
    EXPECT_GE(demand["steps"].get<int>(), 1);

    fs::path results = GROUNDWORK_BOT_RESULTS_DIR;
    fs::create_directories(results);
    char name[32];
    std::snprintf(name, sizeof name, "%d-%02d.json", c.mode, c.index);
    std::ofstream(results / name) << nlohmann::json{{"mode", c.mode},
                                                    {"index", c.index},
                                                    {"kind", c.kind},
                                                    {"levelTime", c.levelTime},
                                                    {"botSeconds", taken},
                                                    {"marginSeconds", c.levelTime - taken},
                                                    {"steps", demand["steps"]},
                                                    {"tightestZone", demand["tightestZone"]},
                                                    {"routeMetres", demand["routeMetres"]}}
                                         .dump()
                                  << "\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, BotLevel, ::testing::ValuesIn(allLevels()), caseName);

} // namespace
