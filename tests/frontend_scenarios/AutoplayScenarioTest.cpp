// The whole front end played by the bot on a fresh install: splash, consent, menu, mode and level
// lists, into the first city level.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/RunGame.h"

using namespace gw::test;
using nlohmann::json;

namespace {

struct BotRun {
    GameRun result;
    std::vector<json> trace;
    std::vector<int> scenes;
    std::vector<std::string> events;
};

BotRun autoplay(TempDir& dir, double seconds, const std::string& traceName) {
    BotRun r;
    r.result = runGame({"--headless", "--autoplay", "--quit-after", std::to_string(seconds), "--trace",
                        dir.file(traceName), "--data-dir", dir.file("data")});
    r.trace = readTrace(dir.file(traceName));
    for (const auto& e : eventsOf(r.trace, "scene"))
        r.scenes.push_back(e["index"].get<int>());
    for (const auto& e : eventsOf(r.trace, "analytics"))
        r.events.push_back(e["name"]);
    return r;
}

/// Whether `wanted` appears in `events` in this order (other events may come between).
bool inOrder(const std::vector<std::string>& events, const std::vector<std::string>& wanted) {
    auto it = events.begin();
    for (const auto& w : wanted) {
        it = std::find(it, events.end(), w);
        if (it == events.end()) return false;
        ++it;
    }
    return true;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v)
        s += x + " ";
    return s;
}

TEST(AutoplayScenario, AFreshInstallIsPlayedFromTheSplashIntoCityLevelOne) {
    TempDir dir;
    auto r = autoplay(dir, 40, "first.jsonl");
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    ASSERT_GE(r.scenes.size(), 3u);
    EXPECT_EQ(std::vector<int>(r.scenes.begin(), r.scenes.begin() + 3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(
        inOrder(r.events, {"OnSplash", "OnMainMenu", "OnModeSelection", "OnLevelSelection", "Level1Start"}))
        << joined(r.events);
    json privacy, mode, level;
    for (const auto& e : eventsOf(r.trace, "pref")) {
        if (e["key"] == "PrivacyPolicy") privacy = e["value"];
        if (e["key"] == "SelectedMode") mode = e["value"];
        // The level chosen from the menu; a quick bot may finish it and go on to the next.
        if (e["key"] == "SelectedLevel" && level.is_null()) level = e["value"];
    }
    EXPECT_EQ(privacy, 1);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(level, 0);
}

// Needs the level bot to go on from the completion panel to the next level: until it does, this
// stays switched off (the front end's part is the test above).
TEST(AutoplayScenario, TheBotFinishesCityLevelOneGoesOnToLevelTwoAndTheNextRunSkipsTheConsent) {
    TempDir dir;
    auto r = autoplay(dir, 300, "first.jsonl");
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    ASSERT_GE(r.scenes.size(), 4u);
    EXPECT_EQ(std::vector<int>(r.scenes.begin(), r.scenes.begin() + 4), (std::vector<int>{0, 1, 2, 2}));
    EXPECT_TRUE(inOrder(r.events, {"OnSplash", "OnMainMenu", "OnModeSelection", "OnLevelSelection",
                                   "Level1Start", "Level1Complete", "Level2Start"}))
        << joined(r.events);

    auto again = autoplay(dir, 12, "second.jsonl");
    ASSERT_EQ(again.result.status, 0) << again.result.err;
    bool consentShown = false, levelTwoOpen = false;
    for (const auto& e : eventsOf(again.trace, "active")) {
        if (e["path"] == "/SplashCanvas/privacyPanel" && e["active"] == true) consentShown = true;
        if (e["path"] == "/MenuCanvas/cityLevelPanel/cityLevelsScroll/Content/Page0/SelectLevel1/Lock" &&
            e["active"] == false)
            levelTwoOpen = true;
    }
    EXPECT_FALSE(consentShown);
    EXPECT_TRUE(levelTwoOpen);
    ASSERT_GE(again.scenes.size(), 2u);
    EXPECT_EQ(again.scenes[1], 1);
}

} // namespace
