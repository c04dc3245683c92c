// The whole game by keys alone, through the real binary: no taps, only `key down|up` lines.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/RunGame.h"

using namespace gw::test;
using nlohmann::json;

namespace {

/// A script that presses each (time, key) for a tenth of a second.
std::string keyScript(const std::vector<std::pair<double, std::string>>& presses) {
    std::ostringstream s;
    for (const auto& [t, key] : presses)
        s << t << " key down \"" << key << "\"\n" << t + 0.1 << " key up \"" << key << "\"\n";
    return s.str();
}

std::vector<json> run(TempDir& dir, const std::string& script, std::vector<std::string> extra,
                      double seconds) {
    dir.write("script.txt", script);
    std::vector<std::string> args = {"--headless",
                                     "--quit-after",
                                     std::to_string(seconds),
                                     "--trace",
                                     dir.file("t.jsonl"),
                                     "--data-dir",
                                     dir.file("data"),
                                     "--script",
                                     dir.file("script.txt"),
                                     "--ads",
                                     "nofill"};
    args.insert(args.end(), extra.begin(), extra.end());
    GameRun r = runGame(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return readTrace(dir.file("t.jsonl"));
}

double firstShown(const std::vector<json>& trace, const std::string& path, bool active = true) {
    for (const auto& e : eventsOf(trace, "active"))
        if (e["path"] == path && e["active"] == active) return e["rt"].get<double>();
    return -1.0;
}

json lastPref(const std::vector<json>& trace, const std::string& key) {
    json v;
    for (const auto& e : eventsOf(trace, "pref"))
        if (e["key"] == key) v = e["value"];
    return v;
}

} // namespace

TEST(KeyboardScenario, FromAFreshInstallToLevelOneAndBackToTheMenuByKeysAlone) {
    TempDir dir;
    const std::string script = keyScript({
        {1.0, "return"},  // consent: agree (the panel starts on its agree button)
        {11.0, "return"}, // menu: play
        {12.0, "return"}, // mode: city
        {13.0, "return"}, // city list: level 1, the newest open one
        {22.5, "return"}, // objective: show all of it at once
        {23.0, "return"}, // objective: go on
        {24.0, "return"}, // engine start
        {29.0, "escape"}, // pause
        {30.0, "down"},   // resume -> restart
        {30.5, "right"},  // restart -> home
        {31.0, "return"}, // home
    });
    ASSERT_EQ(script.find("tap"), std::string::npos);
    auto trace = run(dir, script, {}, 42);

    EXPECT_EQ(lastPref(trace, "PrivacyPolicy"), 1);
    std::vector<int> scenes;
    std::vector<double> sceneTimes;
    for (const auto& e : eventsOf(trace, "scene")) {
        scenes.push_back(e["index"].get<int>());
        sceneTimes.push_back(e["rt"].get<double>());
    }
    ASSERT_EQ(scenes, (std::vector<int>{0, 1, 2, 1}));
    // Return acts as a finger's tap does: when it lifts, a tenth of a second after its press.
    const double consent = firstShown(trace, "/SplashCanvas/privacyPanel", false);
    EXPECT_NEAR(consent, 1.1, 0.05);
    EXPECT_NEAR(sceneTimes[1] - consent, 8.5, 0.05);
    EXPECT_NEAR(firstShown(trace, "/MenuCanvas/modePanel"), 11.1, 0.05);
    EXPECT_NEAR(firstShown(trace, "/MenuCanvas/cityLevelPanel"), 12.1, 0.05);
    EXPECT_EQ(lastPref(trace, "SelectedMode"), 0);
    EXPECT_EQ(lastPref(trace, "SelectedLevel"), 0);
    EXPECT_NEAR(firstShown(trace, "/MenuCanvas/loadingPanel"), 13.1, 0.05);
    EXPECT_NEAR(firstShown(trace, "/GameManager/Canvas/engineStartPanel"), 23.1, 0.05)
        << "the objective panel was closed by Return";
    EXPECT_NEAR(firstShown(trace, "/GameManager/Canvas/timeShowPanel"), 24.1, 0.05) << "engine started";
    EXPECT_NEAR(firstShown(trace, "/GameManager/Canvas/levelPausePanel"), 29.0, 0.05)
        << "Escape acts on its press";
    bool frozen = false;
    for (const auto& e : eventsOf(trace, "timescale"))
        if (e["value"] == 0.0 && e["rt"].get<double>() > 28.9) frozen = true;
    EXPECT_TRUE(frozen);
    // Home shows the level's loading panel and comes back to the menu.
    EXPECT_NEAR(firstShown(trace, "/GameManager/Canvas/loadingPanel"), 31.1, 0.05);
    EXPECT_GT(sceneTimes[3], 31.1);
}

TEST(KeyboardScenario, ThePadPausesAndResumesALevel) {
    TempDir dir;
    const std::string script = keyScript({
        {9.0, "gamepad a"},      // engine start (the objective panel closed itself at 8.5 s)
        {12.0, "gamepad start"}, // pause
        {13.0, "gamepad start"}, // resume: start again, the pause button being covered
        {14.0, "gamepad start"}, // pause
        {15.0, "gamepad b"},     // resume: back
        {16.0, "gamepad b"},     // nothing to go back to while driving: no pause
    });
    auto trace = run(dir, script, {"--scene", "2"}, 17);
    std::vector<std::pair<double, bool>> pausePanel;
    for (const auto& e : eventsOf(trace, "active"))
        if (e["path"] == "/GameManager/Canvas/levelPausePanel")
            pausePanel.emplace_back(e["rt"].get<double>(), e["active"].get<bool>());
    ASSERT_EQ(pausePanel.size(), 4u);
    const double at[] = {12.0, 13.0, 14.0, 15.0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(pausePanel[i].first, at[i], 0.05) << i;
        EXPECT_EQ(pausePanel[i].second, i % 2 == 0) << i;
    }
    std::vector<double> scales;
    for (const auto& e : eventsOf(trace, "timescale"))
        scales.push_back(e["value"].get<double>());
    EXPECT_EQ(scales, (std::vector<double>{0.0, 1.0, 0.0, 1.0}));
}
