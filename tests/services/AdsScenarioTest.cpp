// The ad service in the real binary, headless, in the splash scene (where the game creates it):
// what --ads and --network do to a rewarded video, and closing it through the script path a
// person's tap uses. Each run ends before the splash moves on to the menu.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/RunGame.h"

namespace gw::test {
namespace {

// Runs the game binary once per case with its own flags and a small play script, then judges the
// run from the files it leaves behind. The trace shows whether the rewarded video loaded,
// appeared, paid and closed, and those four answers are compared with the expected ones. The
// analytics file and the error output are checked the same way in each case, because the ad
// settings must not affect them.
struct Outcome {
    bool rewardLoaded;
    bool shown;
    bool rewarded;
    bool closed;
};

struct ScenarioCase {
    const char* name;
    std::vector<std::string> flags;
    std::string script;
    Outcome expected;
};

// Asks for the video one second into the run. The closing newline matters, because a case can
// append further script lines directly to this string.
const std::string kShow = "1.0 call //AdsManagerRefined AdsManagerRefined.ShowRewardedAd\n";

// Matches the whole text of a log event, not a part of it, so a longer line that merely contains
// the text does not count.
bool hasLog(const std::vector<nlohmann::json>& trace, const std::string& text) {
    for (const auto& e : eventsOf(trace, "log"))
        if (e["text"] == text) return true;
    return false;
}

class AdsScenarioTest : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(AdsScenarioTest, RewardedVideoFollowsTheAdsAndNetworkSettings) {
    const ScenarioCase& c = GetParam();
    // Holds the script, the trace and the data directory, so it has to live until the last file
    // has been read.
    TempDir dir;
    dir.write("play.txt", c.script);
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "0",
                                     "--quit-after",
                                     "8",
                                     "--script",
                                     dir.file("play.txt"),
                                     "--trace",
                                     dir.file("t.jsonl"),
                                     "--data-dir",
                                     dir.file("data")};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto r = runGame(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // The trace receives log lines even when the log is off. The same banner messages can
    // therefore be required there and forbidden here.
    EXPECT_EQ(r.err.find("Banner"), std::string::npos) << "the service switches the log off: " << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));

    EXPECT_TRUE(hasLog(trace, "Initialization complete."));
    EXPECT_EQ(hasLog(trace, "RewardedAdLoaded event received"), c.expected.rewardLoaded);
    // The settings apply to all ad units alike, so the banner fails in exactly those cases where
    // the rewarded video does not load.
    EXPECT_EQ(hasLog(trace, "Banner Ad Failed to Load..."), !c.expected.rewardLoaded);
    bool shown = false;
    // One activation anywhere in the run is enough. The full-screen object may be inactive again
    // by the end, so its last state would say nothing.
    for (const auto& e : eventsOf(trace, "active"))
        shown |= e["path"] == "/AdOverlay/AdFullScreen" && e["active"] == true;
    EXPECT_EQ(shown, c.expected.shown);
    EXPECT_EQ(hasLog(trace, "RewardedAdRewarded event received for 1 Reward"), c.expected.rewarded);
    EXPECT_EQ(hasLog(trace, "RewardedAdClosed event received"), c.expected.closed);

    auto analytics = eventsOf(trace, "analytics");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["name"], "OnSplash");
    std::ifstream file(dir.file("data/analytics.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(nlohmann::json::parse(line)["name"], "OnSplash");
}

// The tap at 2.5 comes 1.5 seconds after the show call, too early for the reward. The untouched
// video has to pay and close itself before the run quits at 8 seconds. With nofill or offline the
// show call finds nothing to show, so all four answers are false.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdsScenarioTest,
    ::testing::Values(
        ScenarioCase{"WatchedToTheEnd", {}, kShow, {true, true, true, true}},
        ScenarioCase{"ClosedByATap", {}, kShow + "2.5 tap //CloseAd\n", {true, true, false, true}},
        ScenarioCase{"ClosedEarlySetting", {"--ads", "closed-early"}, kShow, {true, true, false, true}},
        ScenarioCase{"NoFill", {"--ads", "nofill"}, kShow, {false, false, false, false}},
        ScenarioCase{"Offline", {"--network", "offline"}, kShow, {false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gw::test
