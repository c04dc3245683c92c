// The player bot finishes every concrete-mixer level, headless, within its time: it drives to the
// work bay, swings the chute the way the hints say and pours every form.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

// A `mode` of 0 is the city and 1 is off-road. `index` counts from zero, while `name` carries the
// level number, so city21 has index 20. The name becomes the test's suffix and has to be unique
// and free of spaces and dashes.
struct MixerLevel {
    const char* name;
    int mode;
    int index;
};

// A missing file gives an empty list, not an error. The check for the Fail event would then pass
// by itself, and it is the check for Complete that catches the case.
std::vector<std::string> analyticsNames(const std::string& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) names.push_back(nlohmann::json::parse(line).value("name", ""));
    return names;
}

class MixerLevels : public ::testing::TestWithParam<MixerLevel> {};

TEST_P(MixerLevels, TheBotPoursEveryFormInTime) {
    const MixerLevel& level = GetParam();
    const bool city = level.mode == 0;
    const std::string n = std::to_string(level.index + 1);
    const std::string stem = city ? "Level" + n : "OffRoadLevel" + n;
    const std::string index = std::to_string(level.index);
    TempDir dir;
    std::vector<std::string> args = {
        "--headless", "--scene",           city ? "2" : "3", "--quit-after",
        "75",         "--autoplay",        "--data-dir",     dir.file("data"),
        "--trace",    dir.file("t.jsonl"), "--set-pref",     "SelectedMode=" + std::to_string(level.mode)};
    // The selected level and the unlock count get the same index. City index 20 seeds both with 20
    // and is expected to report Level21Complete.
    for (const std::string& pref :
         city ? std::vector<std::string>{"SelectedLevel=" + index, "TotalLevelsUnlocked=" + index}
              : std::vector<std::string>{"SelectedOffRoadLevel=" + index,
                                         "TotalOffRoadLevelsUnlocked=" + index, "IsOffRoadModeUnlocked=1"}) {
        args.push_back("--set-pref");
        args.push_back(pref);
    }
    auto r = runGame(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto names = analyticsNames(dir.file("data/analytics.jsonl"));
    EXPECT_NE(std::find(names.begin(), names.end(), stem + "Complete"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), stem + "Fail"), names.end());
    // The first coins paid are the full reward: the level was done with more than a minute to spare.
    int firstReward = -1;
    // Stops at the first write made in play, since the stored value is a total that grows if the
    // bot finishes another level in the same run.
    for (const auto& e : eventsOf(readTrace(dir.file("t.jsonl")), "pref"))
        if (e["key"] == "TotalCoinsEarned" && e["frame"].get<int>() > 0) {
            firstReward = e["value"].get<int>();
            break;
        }
    // At 7 coins a second, a finish with a minute or less to go would pay at most 420, so 500
    // can't come from a slower run.
    EXPECT_EQ(firstReward, 500);
}

INSTANTIATE_TEST_SUITE_P(Levels, MixerLevels,
                         ::testing::Values(MixerLevel{"city21", 0, 20}, MixerLevel{"city41", 0, 40},
                                           MixerLevel{"city52", 0, 51}, MixerLevel{"offroad16", 1, 15},
                                           MixerLevel{"offroad20", 1, 19}, MixerLevel{"offroad29", 1, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
