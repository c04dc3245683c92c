// The front end driven through the real binary: scripted taps on the splash and the menu, checked in
// the trace (scene loads, panels shown and hidden, preferences written, analytics, texts).
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/RunGame.h"

using namespace gw::test;
using nlohmann::json;

namespace {

const std::string kMenu = "/MenuCanvas";

// The outcome of one run of the binary, with its trace already parsed, so it stays valid when a
// later run uses the same trace file name.
struct Run {
    GameRun result;
    std::vector<json> trace;
};

/// Runs the game headless on `data` (kept between runs of one test) with a script.
Run play(TempDir& dir, const std::string& script, std::vector<std::string> extra, double seconds,
         const std::string& data = "data") {
    // Script and trace keep the same names in each run of a test. Only the data directory carries
    // state from one run to the next.
    dir.write("script.txt", script);
    std::vector<std::string> args = {"--headless",   "--quit-after",      std::to_string(seconds),
                                     "--trace",      dir.file("t.jsonl"), "--data-dir",
                                     dir.file(data), "--script",          dir.file("script.txt")};
    // The caller's options, such as the start scene and preset preferences, follow the common
    // ones.
    args.insert(args.end(), extra.begin(), extra.end());
    Run r;
    r.result = runGame(args);
    r.trace = readTrace(dir.file("t.jsonl"));
    return r;
}

// Scene indices in load order, repeats included, so comparing the whole list also proves that no
// further scene was loaded.
std::vector<int> scenesOf(const std::vector<json>& trace) {
    std::vector<int> out;
    for (const auto& e : eventsOf(trace, "scene"))
        out.push_back(e["index"].get<int>());
    return out;
}

/// The last value written to `key`, or null.
json lastPref(const std::vector<json>& trace, const std::string& key) {
    // Stays null when this run wrote nothing to the key, even if an earlier run stored a value.
    // Presets from the command line are traced as writes too, so they count here.
    json v;
    for (const auto& e : eventsOf(trace, "pref"))
        if (e["key"] == key) v = e["value"];
    return v;
}

/// The real time of the first "active" event for `path` with `active`, or -1.
double shownAt(const std::vector<json>& trace, const std::string& path, bool active = true) {
    for (const auto& e : eventsOf(trace, "active"))
        if (e["path"] == path && e["active"] == active) return e["rt"].get<double>();
    // Trace times start at zero, so callers read a result of at least 0 as "it happened" and a
    // negative one as "it did not".
    return -1.0;
}

// The last snapshot taken of the path, or null if the script took none. Tests with several
// snapshots of one object go through the events themselves.
json snapshotOf(const std::vector<json>& trace, const std::string& path) {
    json last;
    for (const auto& e : eventsOf(trace, "snapshot"))
        if (e["path"] == path) last = e;
    return last;
}

// The three runs share one data directory and depend on their order: the first must leave no
// consent behind, and the second stores the one that the third finds.
TEST(FrontEndScenario, ConsentIsAskedOnlyOnTheFirstRunAndTheMenuFollowsIn8Point5Seconds) {
    TempDir dir;
    // First run: nobody agrees for 20 s, the policy link is opened meanwhile.
    auto first = play(dir, "2 tap //OpenURL\n", {}, 20);
    ASSERT_EQ(first.result.status, 0) << first.result.err;
    // Twenty seconds is far more than the 8.5 s the menu takes once consent is given, so staying
    // in scene 0 shows that the splash really waits for the answer.
    EXPECT_EQ(scenesOf(first.trace), std::vector<int>{0});
    EXPECT_GE(shownAt(first.trace, "/SplashCanvas/privacyPanel"), 0.0);
    EXPECT_LT(shownAt(first.trace, "/SplashCanvas/loadingPanel"), 0.0);
    EXPECT_EQ(eventsOf(first.trace, "url").size(), 1u);
    EXPECT_TRUE(lastPref(first.trace, "PrivacyPolicy").is_null());

    // Second run: agree after 1 s; the menu comes 8.5 s later.
    auto second = play(dir, "1 tap //Agree\n", {}, 12);
    ASSERT_EQ(second.result.status, 0) << second.result.err;
    EXPECT_EQ(lastPref(second.trace, "PrivacyPolicy"), 1);
    // The loading panel opens on agreement, so its time stands for the tap. With the tap at 1 s
    // the menu is due at about 9.5 s, inside the 12 s run.
    const double agreed = shownAt(second.trace, "/SplashCanvas/loadingPanel");
    auto loads = eventsOf(second.trace, "scene");
    // Must stop the test on failure, because the next line reads the second load.
    ASSERT_EQ(scenesOf(second.trace), (std::vector<int>{0, 1}));
    EXPECT_NEAR(loads[1]["rt"].get<double>() - agreed, 8.5, 0.05);

    // Third run: straight to the loading panel, the menu 8.5 s after the first frame.
    auto third = play(dir, "", {}, 10);
    // Nothing is preset here: the consent comes from what the second run saved.
    EXPECT_LT(shownAt(third.trace, "/SplashCanvas/privacyPanel"), 0.0);
    EXPECT_GE(shownAt(third.trace, "/SplashCanvas/loadingPanel"), 0.0);
    auto menu = eventsOf(third.trace, "scene");
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_NEAR(menu[1]["rt"].get<double>(), 8.5, 0.05);
    auto names = analyticsNames(third.trace);
    EXPECT_EQ(names.front(), "OnSplash");
    EXPECT_NE(std::find(names.begin(), names.end(), "OnMainMenu"), names.end());
}

// Started straight at the menu, the game has its ad service as it has after the splash: the menu's
// event is logged and its banner loaded.
TEST(FrontEndScenario, TheMenuStartedDirectlyHasTheAdService) {
    TempDir dir;
    auto r = play(dir, "", {"--scene", "1", "--set-pref", "PrivacyPolicy=1"}, 2);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    auto names = analyticsNames(r.trace);
    EXPECT_NE(std::find(names.begin(), names.end(), "OnMainMenu"), names.end());
    bool banner = false;
    // One matching line is enough, wherever it stands in the log. The empty default covers log
    // events that carry no text.
    for (const auto& e : eventsOf(r.trace, "log"))
        banner |= e.value("text", "") == "Banner Ad Loaded...";
    EXPECT_TRUE(banner);
}

TEST(FrontEndScenario, OffRoadNeedsFifteenCityLevels) {
    const std::string script =
        "0.5 tap " + kMenu + "/mainPanel/ActiveModePanel\n1 tap " + kMenu + "/modePanel/offRoadMode\n";
    // The two values on either side of the limit: at 14 the tap brings up the unlock notice, at 15
    // the level list.
    for (int unlocked : {14, 15}) {
        SCOPED_TRACE(unlocked);
        TempDir dir;
        auto r = play(dir, script,
                      {"--scene", "1", "--set-pref", "TotalLevelsUnlocked=" + std::to_string(unlocked)}, 2);
        ASSERT_EQ(r.result.status, 0) << r.result.err;
        const bool locked = unlocked < 15;
        // Looks for the lock being hidden, not shown, so a time of at least 0 means the mode is
        // open.
        EXPECT_EQ(shownAt(r.trace, kMenu + "/modePanel/offRoadMode/Lock", false) >= 0.0, !locked);
        EXPECT_EQ(shownAt(r.trace, kMenu + "/offRoadModeUnlockInfo") >= 0.0, locked);
        EXPECT_EQ(shownAt(r.trace, kMenu + "/offRoadLevelPanel") >= 0.0, !locked);
        // A refused tap must not store the mode, or the choice would outlive the refusal.
        EXPECT_EQ(lastPref(r.trace, "SelectedMode").is_null(), locked);
    }
}

TEST(FrontEndScenario, LevelListsOpenOnThePageOfTheNewestLevel) {
    struct Case {
        const char* mode;
        std::string pref;
        int page;
    };
    // Ten levels to a page, counted from zero: 9 is still on page 0, 10 starts page 1, 57 is on
    // page 5 and 25 on page 2.
    for (const Case& c :
         {Case{"CityMode", "TotalLevelsUnlocked=9", 0}, Case{"CityMode", "TotalLevelsUnlocked=10", 1},
          Case{"CityMode", "TotalLevelsUnlocked=57", 5},
          Case{"offRoadMode", "TotalOffRoadLevelsUnlocked=25", 2}}) {
        SCOPED_TRACE(c.pref);
        TempDir dir;
        const bool city = std::string(c.mode) == "CityMode";
        const std::string scroll = city ? kMenu + "/cityLevelPanel/cityLevelsScroll"
                                        : kMenu + "/offRoadLevelPanel/offRoadLevelsScroll";
        // The second preference serves the off-road case, which needs at least 15 city levels and
        // gets 20. For the city it repeats the number cut from the case, 57 for
        // "TotalLevelsUnlocked=57", and so changes nothing.
        auto r =
            play(dir,
                 "0.5 tap " + kMenu + "/mainPanel/ActiveModePanel\n1 tap " + kMenu + "/modePanel/" + c.mode +
                     "\n2 snapshot " + scroll + "\n",
                 {"--scene", "1", "--set-pref", c.pref, "--set-pref",
                  "TotalLevelsUnlocked=" + std::string(city ? c.pref.substr(c.pref.find('=') + 1) : "20")},
                 2.5);
        ASSERT_EQ(r.result.status, 0) << r.result.err;
        auto snap = snapshotOf(r.trace, scroll);
        // Without this stop, a missing snapshot would be read as if it had fields.
        ASSERT_FALSE(snap.is_null());
        EXPECT_EQ(snap["fields"]["ScrollView"]["page"], c.page);
        EXPECT_EQ(lastPref(r.trace, "SelectedMode"), city ? 0 : 1);
    }
}

TEST(FrontEndScenario, BothCompletedFlagsOpenTheCityListThenTheOffRoadList) {
    TempDir dir;
    auto r = play(dir, "",
                  {"--scene", "1", "--set-pref", "TotalLevelsUnlocked=59", "--set-pref",
                   "AllCityLevelsCompleted=1", "--set-pref", "AllOffRoadLevelsCompleted=1"},
                  1);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    const double city = shownAt(r.trace, kMenu + "/cityLevelPanel");
    const double offRoad = shownAt(r.trace, kMenu + "/offRoadLevelPanel");
    EXPECT_GE(city, 0.0);
    // Equal times are allowed, since both lists may open in the same frame. The exact order is
    // checked through the preference writes below.
    EXPECT_GE(offRoad, city);
    // The menu's own writes: those after the scene's load, not the command line's before it.
    std::vector<std::pair<std::string, json>> writes;
    bool loaded = false;
    for (const auto& e : r.trace) {
        // The first scene event marks the border: preference events ahead of it are the presets
        // and are left out.
        loaded = loaded || e["ev"] == "scene";
        if (loaded && e["ev"] == "pref") writes.emplace_back(e["key"], e["value"]);
    }
    // Gives the position of the first matching write, or the length of the list when there is
    // none. A missing write on the left of a comparison therefore fails it, as no position is
    // beyond the end.
    auto at = [&](const std::string& k, const json& v) {
        return std::find(writes.begin(), writes.end(), std::make_pair(k, v)) - writes.begin();
    };
    // The expected chain is city mode chosen, city flag cleared, off-road mode chosen, off-road
    // flag cleared. Each mode is stored before its own flag is reset.
    EXPECT_LT(at("SelectedMode", 0), at("AllCityLevelsCompleted", 0));
    EXPECT_LT(at("AllCityLevelsCompleted", 0), at("SelectedMode", 1));
    EXPECT_LT(at("SelectedMode", 1), at("AllOffRoadLevelsCompleted", 0));
    EXPECT_EQ(lastPref(r.trace, "SelectedMode"), 1);
    EXPECT_EQ(lastPref(r.trace, "AllCityLevelsCompleted"), 0);
    // Also covers the end of the chain: without a clearing write, the preset 1 would be the last
    // value.
    EXPECT_EQ(lastPref(r.trace, "AllOffRoadLevelsCompleted"), 0);
}

TEST(FrontEndScenario, ALockedLevelDoesNotStartAndAnOpenOneLoadsAfterEightSeconds) {
    // Level buttons are numbered from zero, so with 2 unlocked SelectLevel2 is the newest open
    // level and SelectLevel3 the first locked one.
    const std::string page = kMenu + "/cityLevelPanel/cityLevelsScroll/Content/Page0/";
    TempDir dir;
    auto r =
        play(dir,
             "0.5 tap " + kMenu + "/mainPanel/ActiveModePanel\n1 tap " + kMenu + "/modePanel/CityMode\n" +
                 "2 tap " + page + "SelectLevel3\n3 tap " + page + "SelectLevel2\n",
             {"--scene", "1", "--set-pref", "TotalLevelsUnlocked=2"}, 25);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(lastPref(r.trace, "SelectedLevel"), 2);
    auto loading = shownAt(r.trace, kMenu + "/loadingPanel");
    // The first showing of the panel matches the tap at 3 s, so the tap on the locked level at 2 s
    // opened nothing.
    EXPECT_NEAR(loading, 3.0, 0.05);
    auto loads = eventsOf(r.trace, "scene");
    // Guards the access to the second load below and shows that only one level was started.
    ASSERT_EQ(scenesOf(r.trace), (std::vector<int>{1, 2}));
    // The load starts 8 s after the panel; the scene arrives once it has been read in the background,
    // which takes a machine-dependent number of the fast headless frames.
    EXPECT_GE(loads[1]["rt"].get<double>() - loading, 8.0);
}

TEST(FrontEndScenario, AStoredModeTwoChoosesNothing) {
    TempDir dir;
    // The script calls the menu's methods directly, because a tap on a mode button would replace
    // the stored mode 2 before the level is chosen.
    auto r =
        play(dir,
             "0.5 call //MenuManager MainMenu_Manger.SelectLevel 0\n0.6 call //MenuManager "
             "MainMenu_Manger.ChangePaginationOnUnlockLevels\n1 snapshot " +
                 kMenu + "/cityLevelPanel/cityLevelsScroll\n",
             {"--scene", "1", "--set-pref", "SelectedMode=2", "--set-pref", "TotalLevelsUnlocked=30"}, 10);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_TRUE(lastPref(r.trace, "SelectedLevel").is_null());
    EXPECT_LT(shownAt(r.trace, kMenu + "/loadingPanel"), 0.0);
    // A level chosen at 0.5 s would begin to load 8 s after its loading panel, still within the 10
    // s run, so the lone menu scene is a real result.
    EXPECT_EQ(scenesOf(r.trace), std::vector<int>{1});
    // In city mode, 30 unlocked levels would turn the list to page 3. With mode 2 it stays on the
    // first page.
    EXPECT_EQ(snapshotOf(r.trace, kMenu + "/cityLevelPanel/cityLevelsScroll")["fields"]["ScrollView"]["page"],
              0);
}

TEST(FrontEndScenario, ProfileNameAndAvatar) {
    TempDir dir;
    const std::string card = kMenu + "/profilePanel/Card";
    // The name is emptied after the avatar is picked, then the card is closed with its own button.
    // Starting from the name Dana makes the fallback visible: an empty name must end as "player"
    // both in the preferences and on the top bar.
    auto r =
        play(dir,
             "0.5 tap " + kMenu + "/TopBar/ActiveProfilePanel\n1 tap " + card +
                 "/Avatars/AvatarSelection5\n" + "1.5 text " + card + "/playerName \"\"\n2 tap " + card +
                 "/ActiveProfilePanel\n2.5 snapshot " + card + "/AvatarFrame/AvatarHolder/selectedAvatar\n",
             {"--scene", "1", "--set-pref", "PlayerName=Dana"}, 3);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(lastPref(r.trace, "CurrentAvatar"), 5);
    EXPECT_EQ(lastPref(r.trace, "PlayerName"), "player");
    json topBar;
    // Keeps the last text the bar was given, since it may show the preset name first.
    for (const auto& e : eventsOf(r.trace, "text"))
        if (e["path"] == kMenu + "/TopBar/topBarName") topBar = e["text"];
    EXPECT_EQ(topBar, "player");
    auto snap = snapshotOf(r.trace, card + "/AvatarFrame/AvatarHolder/selectedAvatar");
    EXPECT_EQ(snap["fields"]["RectTransform"]["anchoredPosition"], json::array({7.5, -15.0}));
    EXPECT_EQ(snap["fields"]["Image"]["sprite"], "sprites/ui/avatar_5.png");
    EXPECT_LT(shownAt(r.trace, kMenu + "/profilePanel", false), 2.1);
}

TEST(FrontEndScenario, MusicSwitchSlidesDropsASecondPressAndStoresAtTheEnd) {
    TempDir dir;
    const std::string sw = kMenu + "/settingPanel/ChangeMusicValue";
    // The second tap falls 0.2 s after the first, while the switch is still sliding, and must be
    // dropped. The snapshots catch the knob on its way at 1.25 s and at rest at 2 s.
    auto r = play(dir,
                  "0.5 tap " + kMenu + "/mainPanel/ActiveSettingPanel\n1 tap " + sw + "\n1.2 tap " + sw +
                      "\n1.25 snapshot " + sw + "/musicSwitchImage\n2 snapshot " + sw + "/musicSwitchImage\n",
                  {"--scene", "1", "--set-pref", "SoundValue=5"}, 2.2);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    std::vector<json> music;
    for (const auto& e : eventsOf(r.trace, "pref"))
        if (e["key"] == "MusicValue") music.push_back(e);
    // Had the second press been taken, it would have switched back and left a further write.
    ASSERT_EQ(music.size(), 2u) << "written 1 at creation, then 0 once";
    EXPECT_EQ(music[1]["value"], 0);
    // The value is written when the slide ends, about half a second after the tap at 1 s, not at
    // the press.
    EXPECT_NEAR(music[1]["rt"].get<double>(), 1.5, 0.05);
    auto snaps = eventsOf(r.trace, "snapshot");
    ASSERT_EQ(snaps.size(), 2u);
    const double mid = snaps[0]["fields"]["RectTransform"]["anchoredPosition"][0].get<double>();
    // Strictly between the two end positions, 35 for on and -35 for off, so the knob slides
    // instead of jumping.
    EXPECT_LT(mid, 35.0);
    EXPECT_GT(mid, -35.0);
    EXPECT_EQ(snaps[1]["fields"]["RectTransform"]["anchoredPosition"][0], -35.0);
    EXPECT_EQ(lastPref(r.trace, "SoundValue"), 5) << "an unknown stored value is left alone";
}

TEST(FrontEndScenario, MenuAnalyticsAndQuittingFromTheExitPanel) {
    TempDir dir;
    const std::string start = kMenu + "/mainPanel/ActiveModePanel",
                      back = kMenu + "/modePanel/ActiveModePanel";
    // The run starts at the splash with consent already given, so the menu arrives at about 8.5 s
    // and the first tap has to wait until after that.
    auto r = play(dir,
                  "9.3 tap " + start + "\n9.6 tap " + back + "\n9.9 tap " + start + "\n10.2 tap " + back +
                      "\n10.5 tap " + kMenu + "/mainPanel/ActiveExitPanel\n11 tap " + kMenu +
                      "/exitPanel/Card/Quit\n",
                  {"--set-pref", "PrivacyPolicy=1"}, 60);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    auto names = analyticsNames(r.trace);
    // The mode panel is opened twice and closed twice, and only the openings are logged.
    EXPECT_EQ(std::count(names.begin(), names.end(), "OnModeSelection"), 2);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "OnApplicationQuit");
    // The run may last 60 s, so a trace that ends this soon after the tap at 11 s was ended by the
    // button and not by the time limit.
    EXPECT_LT(r.trace.back()["rt"].get<double>(), 11.2) << "the game left right after the quit button";
}

TEST(FrontEndScenario, F3ShowsTheFrameRateInAnyScene) {
    for (int scene : {0, 1}) {
        SCOPED_TRACE(scene);
        TempDir dir;
        // The key is held for 0.05 s, a single press, so the overlay is switched once and stays on
        // for the rest of the run.
        auto r = play(dir, "0.5 key down f3\n0.55 key up f3\n", {"--scene", std::to_string(scene)}, 1.5);
        ASSERT_EQ(r.result.status, 0) << r.result.err;
        int readouts = 0;
        for (const auto& e : eventsOf(r.trace, "text"))
            if (e["path"] == "/FrameRateOverlay/readout/Text") {
                ++readouts;
                // Accepts a text such as "16.7 ms (60 fps)": one decimal for the frame time and a
                // whole number for the rate.
                EXPECT_TRUE(
                    std::regex_match(e["text"].get<std::string>(), std::regex(R"(\d+\.\d ms \(\d+ fps\))")))
                    << e["text"];
                // No readout may come before the key press, so the overlay is off at the start.
                EXPECT_GE(e["rt"].get<double>(), 0.5);
            }
        // This many texts in the second that is left show that the readout keeps being refreshed,
        // not just written once.
        EXPECT_GT(readouts, 30);
    }
}

} // namespace
