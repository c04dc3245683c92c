// "Show me how" through the real binary: a level failed twice offers it, the level restarts with the
// bot playing it under its caption, and the player takes it over with a key (the machine then does
// only what the player does) or lets the bot finish (no coins, nothing unlocked, the level offered
// again).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
double frameOf(const std::vector<nlohmann::json>& trace, const std::string& analyticsName) {
    for (const auto& e : eventsOf(trace, "analytics"))
        if (e["name"] == analyticsName) return e["frame"].get<double>();
    return -1;
}

// Fails city level 1 twice by hand, takes the offer, then (with `takeOver`) presses a key as the bot
// sets off (the bot's run starts at about 21 s, after the 8 s loading panel).
std::vector<nlohmann::json> playShowMeHow(const TempDir& dir, bool takeOver, std::string& err) {
    std::string script = "1 call /GameManager GameManager.ShowLevelStatus false\n"
                         "2 tap /GameManager/Canvas/levelFailPanel/Card/Restart\n"
                         "12 call /GameManager GameManager.ShowLevelStatus false\n"
                         "13 tap /GameManager/Canvas/levelFailPanel/Card/ShowMeHow\n"
                         "25 snapshot /vehicles/truck\n";
    if (takeOver) script += "25.2 key down h\n25.3 key up h\n";
    script += "45 snapshot /vehicles/truck\n";
    dir.write("s.txt", script);
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "48", "--data-dir", dir.file("data"),
                      "--trace", dir.file("t.jsonl"), "--script", dir.file("s.txt")});
    err = r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    return readTrace(dir.file("t.jsonl"));
}

float travelled(const nlohmann::json& a, const nlohmann::json& b) {
    float d = 0;
    for (int i = 0; i < 3; ++i)
        d += std::pow(a["position"][i].get<float>() - b["position"][i].get<float>(), 2.0f);
    return std::sqrt(d);
}

std::vector<nlohmann::json> truckShots(const std::vector<nlohmann::json>& trace) {
    std::vector<nlohmann::json> truck;
    for (const auto& s : eventsOf(trace, "snapshot"))
        if (s["path"] == "/vehicles/truck") truck.push_back(s);
    return truck;
}

TEST(ShowMeHowScenario, TheSecondFailureOffersItAndAKeyHandsTheLevelBackToThePlayer) {
    TempDir dir;
    std::string err;
    auto trace = playShowMeHow(dir, true, err);
    auto names = analyticsNames(trace);
    // Offered only from the second failure in a row, kept in the preferences.
    std::vector<int> fails;
    bool offeredAfterFirst = false, offeredAfterSecond = false;
    for (const auto& e : trace) {
        if (e["ev"] == "pref" && e["key"] == "CityLevel1Fails") fails.push_back(e["value"]);
        if (e["ev"] == "active" && e["path"] == "/GameManager/Canvas/levelFailPanel/Card/ShowMeHow" &&
            e["active"] == true)
            (fails.size() == 1 ? offeredAfterFirst : offeredAfterSecond) = true;
    }
    EXPECT_EQ(fails, (std::vector<int>{1, 2}));
    EXPECT_FALSE(offeredAfterFirst);
    EXPECT_TRUE(offeredAfterSecond);
    ASSERT_TRUE(has(names, "Level1ShowMeHow")) << err;
    ASSERT_TRUE(has(names, "Level1ShowMeHowTakeOver"));
    EXPECT_FALSE(has(names, "Level1ShowMeHowDone"));
    EXPECT_GT(frameOf(trace, "Level1ShowMeHowTakeOver"), frameOf(trace, "Level1ShowMeHow"));
    bool captioned = false, yourTurn = false;
    for (const auto& e : trace) {
        if (e["ev"] == "active" && e["path"] == "/GameManager/Canvas/showMeHowCaption" && e["active"] == true)
            captioned = true;
        if (e["ev"] == "text" && e["path"] == "/GameManager/Canvas/showMeHowCaption/Title" &&
            e["text"] == "Your turn: the level is yours to finish")
            yourTurn = true;
    }
    EXPECT_TRUE(captioned);
    EXPECT_TRUE(yourTurn);
    // From the key on nobody drives: the truck never gets to the gate the bot reaches in this time.
    const auto truck = truckShots(trace);
    ASSERT_EQ(truck.size(), 2u);
    EXPECT_LT(travelled(truck[0], truck[1]), 30.0f);
    EXPECT_FALSE(has(names, "Level1Complete"));
}

TEST(ShowMeHowScenario, ALevelTheBotFinishesPaysNothingAndIsOfferedAgain) {
    TempDir dir;
    std::string err;
    auto trace = playShowMeHow(dir, false, err);
    auto names = analyticsNames(trace);
    ASSERT_TRUE(has(names, "Level1ShowMeHowDone")) << err;
    EXPECT_FALSE(has(names, "Level1ShowMeHowTakeOver"));
    EXPECT_FALSE(has(names, "Level1Complete"));
    for (const auto& e : eventsOf(trace, "pref")) {
        EXPECT_NE(e["key"], "TotalCoinsEarned");
        EXPECT_NE(e["key"], "TotalLevelsUnlocked");
        EXPECT_NE(e["key"], "CityLevel1Stars");
    }
    bool done = false;
    for (const auto& e : eventsOf(trace, "active"))
        if (e["path"] == "/GameManager/Canvas/showMeHowDonePanel" && e["active"] == true) done = true;
    EXPECT_TRUE(done);
    const auto truck = truckShots(trace);
    ASSERT_EQ(truck.size(), 2u);
    EXPECT_GT(travelled(truck[0], truck[1]), 50.0f) << "the bot drove the level";
}

} // namespace

namespace {

// The full bot (--autoplay, the soak's player among others) never stays on the done panel: it plays
// the level again itself, as its own run.
TEST(ShowMeHowScenario, TheFullBotPlaysTheLevelAgainAfterShowingHow) {
    TempDir dir;
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "30", "--autoplay", "--data-dir",
                      dir.file("data"), "--trace", dir.file("t.jsonl"), "--set-pref", "ShowMeHow=1",
                      "--set-pref", "CityLevel1Fails=2"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    EXPECT_EQ(analyticsNames(trace), (std::vector<std::string>{"OnSplash", "Level1Start", "Level1ShowMeHow",
                                                               "Level1ShowMeHowDone", "Level1Start"}));
    EXPECT_EQ(eventsOf(trace, "scene").size(), 2u);
}

} // namespace
