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
    auto trace = runScripted(dir, script, {}, 42);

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
    auto trace = runScripted(dir, script, {"--scene", "2"}, 17);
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

TEST(KeyboardScenario, APressAndReleaseInOneFrameLeavesTheConsentPanel) {
    // Down and up at one time, as a quick tap on a slow frame gives them: the first arrow shows the
    // focus on the panel's agree button, Return presses it.
    TempDir dir;
    auto trace = runScripted(dir,
                             "1.0 key down Down\n1.0 key up Down\n"
                             "1.5 key down Return\n1.5 key up Return\n",
                             {}, 11);
    EXPECT_EQ(lastPref(trace, "PrivacyPolicy"), 1);
    EXPECT_NEAR(firstShown(trace, "/SplashCanvas/privacyPanel", false), 1.5, 0.05);
    std::vector<int> scenes;
    for (const auto& e : eventsOf(trace, "scene"))
        scenes.push_back(e["index"].get<int>());
    EXPECT_EQ(scenes, (std::vector<int>{0, 1}));
}

namespace {

/// Whether the time scale went to `value` within [from, to] (real seconds).
bool timeScaleIn(const std::vector<json>& trace, double value, double from, double to) {
    for (const auto& e : eventsOf(trace, "timescale")) {
        const double t = e["rt"].get<double>();
        if (e["value"] == value && t >= from && t <= to) return true;
    }
    return false;
}

/// Whether `path` was shown (or hidden) within [from, to].
bool activeIn(const std::vector<json>& trace, const std::string& path, bool active, double from, double to) {
    for (const auto& e : eventsOf(trace, "active")) {
        const double t = e["rt"].get<double>();
        if (e["path"] == path && e["active"] == active && t >= from && t <= to) return true;
    }
    return false;
}

std::vector<double> sceneLoads(const std::vector<json>& trace) {
    std::vector<double> out;
    for (const auto& e : eventsOf(trace, "scene"))
        out.push_back(e["rt"].get<double>());
    return out;
}

} // namespace

TEST(KeyboardScenario, AConfirmNeverLandsOnAChoiceThatHurts) {
    // One level, panel after panel: Return on a panel that has just opened presses what is safe.
    const std::string level = "/GameManager/Canvas/";
    TempDir dir;
    const std::string script = keyScript({
        {9.0, "return"},     // the engine-start panel: START ENGINE
        {9.6, "return"},     // nothing focused now (the pause button is the pause key's)
        {14.0, "escape"},    // pause
        {15.0, "return"},    // the pause panel opens on RESUME
        {17.0, "backspace"}, // the restart key asks first
        {18.0, "return"},    // the question opens on KEEP PLAYING
        {20.0, "backspace"}, // asked again...
        {21.0, "down"},      // ...the first arrow shows where the focus is
        {21.5, "left"},      // a deliberate move to RESTART
        {22.0, "return"},    // restarts
    });
    auto trace = runScripted(dir, script, {"--scene", "2"}, 24);
    struct Row {
        const char* what;
        bool holds;
    } rows[] = {
        {"START ENGINE closes the engine-start panel",
         activeIn(trace, level + "engineStartPanel", false, 9.0, 9.3)},
        {"a second Return does not pause", !timeScaleIn(trace, 0.0, 9.3, 13.9)},
        {"Escape pauses", timeScaleIn(trace, 0.0, 14.0, 14.1)},
        {"Return on the pause panel resumes", activeIn(trace, level + "levelPausePanel", false, 15.0, 15.2)},
        {"the restart key shows the question",
         activeIn(trace, level + "restartConfirmPanel", true, 17.0, 17.1)},
        {"the question holds the level", timeScaleIn(trace, 0.0, 17.0, 17.1)},
        {"Return on the question keeps playing",
         activeIn(trace, level + "restartConfirmPanel", false, 18.0, 18.2) &&
             timeScaleIn(trace, 1.0, 18.0, 18.2)},
        {"a deliberate RESTART restarts", activeIn(trace, level + "loadingPanel", true, 22.0, 22.2)},
    };
    for (const Row& r : rows)
        EXPECT_TRUE(r.holds) << r.what;
    const auto loads = sceneLoads(trace);
    EXPECT_EQ(loads.size(), 1u) << "nothing restarted the level before the deliberate RESTART";
}

TEST(KeyboardScenario, TheQuitQuestionOpensOnNo) {
    TempDir dir;
    const std::string script = keyScript({
        {2.0, "escape"}, // the main panel's way back: the quit question
        {3.0, "return"}, // NO
    });
    auto trace = runScripted(dir, script, {"--scene", "1", "--set-pref", "PrivacyPolicy=1"}, 5);
    EXPECT_TRUE(activeIn(trace, "/MenuCanvas/exitPanel", true, 2.0, 2.2));
    EXPECT_TRUE(activeIn(trace, "/MenuCanvas/exitPanel", false, 3.0, 3.2));
    for (const auto& e : eventsOf(trace, "analytics"))
        EXPECT_NE(e["name"], "OnApplicationQuit");
}
