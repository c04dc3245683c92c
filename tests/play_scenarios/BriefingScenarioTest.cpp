// What the real binary tells a player about the task: the loading panel's briefing of the chosen
// level, the objective card finished by a press, and the task strip during play.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

// Reads the objective from the catalogue in the source tree, so the tests follow a change of
// wording there. `array` names the level list in the catalogue's first component, and `index`
// counts from 0.
std::string objectiveOf(const char* catalogue, const char* array, int index) {
    std::ifstream in(std::string(GROUNDWORK_SOURCE_DIR) + "/assets/levels/" + catalogue);
    nlohmann::json j = nlohmann::json::parse(in);
    return j["components"][0][array][index]["levelObjective"].get<std::string>();
}

/// The last text the trace shows at `path` up to game time `until`.
std::string textAt(const std::vector<nlohmann::json>& trace, const std::string& path, double until = 1e9) {
    // Stays empty if nothing was written at that path, which the tests use as the sign that no
    // briefing was given.
    std::string last;
    for (const auto& e : eventsOf(trace, "text"))
        if (e["path"] == path && e["t"].get<double>() <= until) last = e["text"].get<std::string>();
    return last;
}

// Common start of the paths of the menu's briefing texts; the name of the text object is added to
// it.
const std::string kBriefing = "/MenuCanvas/loadingPanel/Briefing/";

} // namespace

TEST(BriefingScenario, TheLoadingPanelBriefsTheChosenLevelWithItsMachineAndKeys) {
    struct Case {
        int mode, index;
        const char* title;
        const char* kind;
        const char* drivingLine; // a line of the left column
        const char* kindLine;    // a line of the right column
    };
    // The index counts from 0 and the title from 1, so index 4 must read LEVEL 5, and the mode
    // decides between the city and the off-road catalogue. The cases cover a driven machine in
    // both modes and one that is not driven, whose left column has to hold its own controls
    // instead of driving lines.
    for (const Case& c : {
             Case{0, 4, "CITY \u00b7 LEVEL 5", "EXCAVATOR",
                  "STEER  \u2014  Left / Right  left stick \u2190\u2192",
                  "TURN  \u2014  Q / E  left stick \u2190\u2192"},
             // The crane is not driven: its own six controls share the two columns.
             Case{0, 10, "CITY \u00b7 LEVEL 11", "TOWER CRANE", "TURN LEFT  \u2014  A / Left  pad Left",
                  "HOOK DOWN  \u2014  E / PageDown  LB"},
             Case{1, 6, "OFF-ROAD \u00b7 LEVEL 7", "EXCAVATOR", "HANDBRAKE  \u2014  Space  pad B",
                  "BUCKET  \u2014  J / U  left stick \u2191\u2193"},
         }) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        // The level is chosen at 1 s and the bar is read at 5 s. The run ends at 5.2 s, well
        // before the wait is over at 9 s, so the texts are still those of the loading panel.
        dir.write("s.txt", "1 call //MenuManager MainMenu_Manger.SelectLevel " + std::to_string(c.index) +
                               "\n5 snapshot /MenuCanvas/loadingPanel/Bar/Fill\n");
        // The unlock counts, 20 and 10, lie above the chosen indices, 10 at most in the city and 6
        // off-road, so that the selection is not stopped by a locked level.
        auto r = runGame({"--headless",
                          "--scene",
                          "1",
                          "--quit-after",
                          "5.2",
                          "--set-pref",
                          "PrivacyPolicy=1",
                          "--set-pref",
                          "SelectedMode=" + std::to_string(c.mode),
                          "--set-pref",
                          "TotalLevelsUnlocked=20",
                          "--set-pref",
                          "TotalOffRoadLevelsUnlocked=10",
                          "--set-pref",
                          "IsOffRoadModeUnlocked=1",
                          "--script",
                          dir.file("s.txt"),
                          "--data-dir",
                          dir.file("data"),
                          "--trace",
                          dir.file("t.jsonl")});
        ASSERT_EQ(r.status, 0) << r.err;
        auto trace = readTrace(dir.file("t.jsonl"));
        EXPECT_EQ(textAt(trace, kBriefing + "levelText"), c.title);
        EXPECT_EQ(textAt(trace, kBriefing + "kindText"), c.kind);
        EXPECT_EQ(textAt(trace, kBriefing + "objectiveText"),
                  c.mode == 0 ? objectiveOf("city.json", "cityLevels", c.index)
                              : objectiveOf("offroad.json", "offRoadLevels", c.index));
        const std::string left = textAt(trace, kBriefing + "drivingKeysText");
        const std::string right = textAt(trace, kBriefing + "kindKeysText");
        // The columns hold several lines each, so the test searches for one line and does not
        // compare the whole text.
        EXPECT_NE(left.find(c.drivingLine), std::string::npos) << left;
        EXPECT_NE(right.find(c.kindLine), std::string::npos) << right;
        auto snaps = eventsOf(trace, "snapshot");
        // Must hold before snaps[0] is read below.
        ASSERT_EQ(snaps.size(), 1u);
        // 4 s into the 8 s wait the bar is half full.
        EXPECT_NEAR(snaps[0]["fields"]["Image"]["fillAmount"].get<double>(), 0.5, 0.02);
    }
}

TEST(BriefingScenario, TheWayHomeBriefsNoLevelAndARestartBriefsTheLevelAgain) {
    // Both ways out of a level use the same loading panel, but only Restart leads to a level worth
    // briefing.
    for (const char* op : {"Home", "Restart"}) {
        SCOPED_TRACE(op);
        TempDir dir;
        dir.write("s.txt", std::string("1 call //GameManager GameManager.") + op + "\n");
        auto r = runGame({"--headless", "--scene", "2", "--quit-after", "1.5", "--set-pref",
                          "SelectedLevel=4", "--script", dir.file("s.txt"), "--data-dir", dir.file("data"),
                          "--trace", dir.file("t.jsonl")});
        ASSERT_EQ(r.status, 0) << r.err;
        auto trace = readTrace(dir.file("t.jsonl"));
        const bool home = std::string(op) == "Home";
        // For Home the text must never have been written, which textAt() reports as an empty
        // string. A briefing written first and hidden afterwards would fail here.
        EXPECT_EQ(textAt(trace, "/GameManager/Canvas/loadingPanel/Briefing/levelText"),
                  home ? "" : "CITY \u00b7 LEVEL 5");
        bool briefingHidden = false;
        // Looks for an event that switches the briefing off. Home must cause one and Restart must
        // not.
        for (const auto& e : eventsOf(trace, "active"))
            if (e["path"] == "/GameManager/Canvas/loadingPanel/Briefing" && e["active"] == false)
                briefingHidden = true;
        EXPECT_EQ(briefingHidden, home);
    }
}

// A press finishes the typing at once and only the next press closes the card, by keys as by taps.
TEST(BriefingScenario, ReturnShowsTheWholeObjectiveAndASecondReturnClosesTheCard) {
    TempDir dir;
    // Two separate presses, each with its release. The key must go up in between for the second to
    // count as a new press.
    dir.write("s.txt", "1 key down Return\n1.1 key up Return\n2 key down Return\n2.1 key up Return\n");
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "2.5", "--set-pref", "SelectedLevel=4",
                      "--script", dir.file("s.txt"), "--data-dir", dir.file("data"), "--trace",
                      dir.file("t.jsonl")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    // Read up to 1.5 s, between the two presses, so the whole objective must be there because of
    // the first press alone.
    EXPECT_EQ(textAt(trace, "/GameManager/Canvas/objectivePanel/Card/primaryObjText", 1.5),
              objectiveOf("city.json", "cityLevels", 4));
    // Stays -1 if the card never closes, which fails the first check below. A card closed by the
    // first press, at about 1 s, fails it too.
    double closedAt = -1.0;
    for (const auto& e : eventsOf(trace, "active"))
        if (e["path"] == "/GameManager/Canvas/objectivePanel" && e["active"] == false) closedAt = e["t"];
    EXPECT_GT(closedAt, 1.5);
    EXPECT_LT(closedAt, 2.5);
}

TEST(BriefingScenario, TheTaskStripCountsTheBulldozersPilesDownUnlessHiddenInTheSettings) {
    for (int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        TempDir dir;
        // City 22: eight mud piles, played by the bot.
        auto r = runGame({"--headless", "--scene", "2", "--autoplay", "--quit-after", "40", "--set-pref",
                          "SelectedLevel=21", "--set-pref", "ShowTaskStrip=" + std::to_string(shown),
                          "--data-dir", dir.file("data"), "--trace", dir.file("t.jsonl")});
        ASSERT_EQ(r.status, 0) << r.err;
        auto trace = readTrace(dir.file("t.jsonl"));
        std::vector<std::string> steps;
        std::string now;
        bool stripShown = false, completed = false;
        for (const auto& e : trace) {
            // SelectedLevel counts from 0 and the event name from 1, so 21 is reported as Level22.
            if (e["ev"] == "analytics" && e["name"] == "Level22Complete") completed = true;
            // Whatever the strip does after the completion is no part of the count, so reading
            // stops here.
            if (completed) break;
            if (e["ev"] == "text" && e["path"] == "/GameManager/Canvas/taskStrip/strip/stepText")
                steps.push_back(e["text"]);
            if (e["ev"] == "text" && e["path"] == "/GameManager/Canvas/taskStrip/strip/nowText")
                now = e["text"];
            if (e["ev"] == "active" && e["path"] == "/GameManager/Canvas/taskStrip/strip" &&
                e["active"] == true)
                stripShown = true;
        }
        // Needed for the hidden case above all: a run that ended early would also show no strip
        // and would prove nothing.
        ASSERT_TRUE(completed);
        EXPECT_EQ(stripShown, shown == 1);
        // With the strip hidden its texts are not checked, only that it never became active.
        if (shown == 0) continue;
        // The whole list is compared, so a skipped number, a repeated one or a wrong order fails.
        // It ends at 1, as "Piles left: 0" must not appear before the completion.
        EXPECT_EQ(steps, (std::vector<std::string>{"Piles left: 8", "Piles left: 7", "Piles left: 6",
                                                   "Piles left: 5", "Piles left: 4", "Piles left: 3",
                                                   "Piles left: 2", "Piles left: 1"}))
            << "the last pile ends the play, and the strip with it";
        EXPECT_EQ(now, "Lower the blade and push the mud piles off the road");
    }
}

// The line is cut only where it would run into the step or off the strip: measured in its font, not
// by a count of characters that must allow for the widest ones.
TEST(BriefingScenario, TheTaskStripShowsAKindsWholeLineWhereItFits) {
    struct Case {
        const char* level; // SelectedLevel, from 0
        const char* now;   // the line the strip must show whole
        bool withStep;
    };
    // The first level has no step text, so its line may use the strip's full width. The second has
    // one, and its line must still fit whole in the room that the step leaves.
    for (const Case& c : {Case{"5", "Drive to the yellow pad, tip the body and open the door", false},
                          Case{"27", "Run the spray gun over each faint mark of the centre line", true}}) {
        SCOPED_TRACE(c.now);
        TempDir dir;
        auto r = runGame({"--headless", "--scene", "2", "--autoplay", "--quit-after", "12", "--set-pref",
                          std::string("SelectedLevel=") + c.level, "--data-dir", dir.file("data"), "--trace",
                          dir.file("t.jsonl")});
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> lines;
        bool stepShown = false;
        for (const auto& e : readTrace(dir.file("t.jsonl"))) {
            if (e["ev"] == "text" && e["path"] == "/GameManager/Canvas/taskStrip/strip/nowText")
                lines.push_back(e["text"]);
            // An empty text written to the step does not count as a step being shown.
            if (e["ev"] == "text" && e["path"] == "/GameManager/Canvas/taskStrip/strip/stepText" &&
                !e["text"].get<std::string>().empty())
                stepShown = true;
        }
        // Exactly one line may have been written, so a shortened version that is replaced by the
        // full one later fails as well.
        EXPECT_EQ(lines, std::vector<std::string>{c.now});
        EXPECT_EQ(stepShown, c.withStep);
    }
}
