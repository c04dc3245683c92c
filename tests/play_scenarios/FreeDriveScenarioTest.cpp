// Free drive through the real binary: the player bot drives a minute in each world with machines of
// both sorts (driven, worked in place) without an error, a drive has no clock, coins or end, the
// pause panel switches machine (the scene starts afresh), and the menu leads into a drive.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

// True once an "active" event has switched exactly this path on, even if it was switched off again
// later. An object with no such event counts as not shown.
bool shownAtSomePoint(const std::vector<nlohmann::json>& trace, const std::string& path) {
    for (const auto& e : eventsOf(trace, "active"))
        if (e["path"] == path && e["active"] == true) return true;
    return false;
}

// One machine under three spellings: `kind` goes into the FreeDriveKind preference, `machine` ends
// the analytics stem and `title` is the text expected in the timer label. The tower crane is
// "crane", "Crane" and "TOWER CRANE".
struct Session {
    const char* name;
    // 0 is the city and 1 is off-road. `scene` has to agree, "2" for the city and "3" for
    // off-road, because the two are passed to the game separately.
    int world;
    const char* kind; // data name
    const char* scene;
    const char* machine; // as events name it
    const char* title;   // as the player reads it
};

class FreeDriveSession : public ::testing::TestWithParam<Session> {};

TEST_P(FreeDriveSession, TheBotDrivesAMinuteWithoutAnErrorNorAClockCoinsOrEnd) {
    const Session& s = GetParam();
    TempDir dir;
    auto r = runGame({"--headless", "--scene",
                      s.scene,      "--quit-after",
                      "60",         "--autoplay",
                      "--data-dir", dir.file("data"),
                      "--trace",    dir.file("t.jsonl"),
                      "--set-pref", "TotalLevelsUnlocked=20",
                      "--set-pref", "TotalOffRoadLevelsUnlocked=12",
                      "--set-pref", "CraneTutorial=1",
                      "--set-pref", "FreeDrive=1",
                      "--set-pref", "FreeDriveWorld=" + std::to_string(s.world),
                      "--set-pref", std::string("FreeDriveKind=") + s.kind});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    // expectedErrorLine judges a line together with the error before it, so this is updated after
    // each error, expected or not.
    std::string lastError;
    for (const auto& e : eventsOf(trace, "log"))
        if (e["level"] == "error") {
            std::string text = e["text"];
            if (!expectedErrorLine(text, lastError)) ADD_FAILURE() << "error while driving: " << text;
            lastError = text;
        }
    EXPECT_EQ(eventsOf(trace, "scene").size(), 1u) << "a drive never ends by itself";
    // For world 1 and machine "Dumper" the stem is "FreeDriveOffRoadDumper", and its start is
    // looked up as "FreeDriveOffRoadDumperStart".
    const std::string stem = std::string("FreeDrive") + (s.world == 1 ? "OffRoad" : "City") + s.machine;
    auto names = analyticsNames(trace);
    EXPECT_NE(std::find(names.begin(), names.end(), stem + "Start"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), stem + "TaskDone"), names.end())
        << "the bot did the work";
    for (const auto& n : names)
        EXPECT_EQ(n.find("Level"), std::string::npos) << "a drive logs no level event: " << n;
    for (const auto& e : eventsOf(trace, "pref")) {
        EXPECT_NE(e["key"], "TotalCoinsEarned");
        // The seeded unlock counts are themselves traced as preference writes, before frame 1;
        // without this condition TotalLevelsUnlocked=20 would fail the check. Coins are not
        // seeded, so their check above needs no such limit.
        if (e["frame"].get<int>() > 0) {
            EXPECT_EQ(e["key"].get<std::string>().find("Unlocked"), std::string::npos);
        }
    }
    for (const char* panel :
         {"objectivePanel", "winPanel", "levelCompletePanel", "levelFailPanel", "watchADPanel"})
        EXPECT_FALSE(shownAtSomePoint(trace, std::string("/GameManager/Canvas/") + panel)) << panel;
    // In a drive this label carries the machine's title instead of the time, so a text such as
    // "01:00" means that a clock was running.
    bool clockRan = false;
    for (const auto& e : eventsOf(trace, "text"))
        if (e["path"] == "/GameManager/Canvas/timeShowPanel/timerText" && e["text"] != s.title)
            clockRan = true;
    EXPECT_FALSE(clockRan);
}

} // namespace

// GoogleTest wants case names that are unique and made of letters, digits and underscores, so a
// new row needs a `name` of that form.
INSTANTIATE_TEST_SUITE_P(
    Machines, FreeDriveSession,
    ::testing::Values(Session{"CityBulldozer", 0, "bulldozer", "2", "Bulldozer", "BULLDOZER"},
                      Session{"CityTowerCrane", 0, "crane", "2", "Crane", "TOWER CRANE"},
                      Session{"OffRoadDumper", 1, "dumper", "3", "Dumper", "DUMPER"},
                      Session{"OffRoadTruck", 1, "truck", "3", "Truck", "TRUCK"}),
    [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

TEST(FreeDriveScenario, ThePausePanelSwitchesMachineAndTheSceneStartsAfresh) {
    TempDir dir;
    // No bot plays here, so the script does everything: P is held for a tenth of a second, and the
    // machine button is tapped almost a second later, once the pause panel is up.
    dir.write("s.txt", "3 key down p\n3.1 key up p\n4 tap //SwitchMachine4\n");
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "9", "--data-dir", dir.file("data"),
                      "--trace", dir.file("t.jsonl"), "--script", dir.file("s.txt"), "--set-pref",
                      "TotalLevelsUnlocked=6", "--set-pref", "FreeDrive=1", "--set-pref", "FreeDriveWorld=0",
                      "--set-pref", "FreeDriveKind=truck"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    // The whole list is compared, so the truck's drive must log its end before the excavator's
    // start, with nothing else in between.
    EXPECT_EQ(analyticsNames(trace),
              (std::vector<std::string>{"OnSplash", "FreeDriveCityTruckStart", "FreeDriveCityTruckEnd",
                                        "FreeDriveCityExcavatorStart"}));
    auto scenes = eventsOf(trace, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["index"], 2);
    // Only activations from the second scene load onwards count, so the excavator must come out in
    // the new drive and not in the truck's.
    bool excavatorOut = false;
    for (const auto& e : eventsOf(trace, "active"))
        if (e["frame"] >= scenes[1]["frame"] && e["path"] == "/vehicles/excavator" && e["active"] == true)
            excavatorOut = true;
    EXPECT_TRUE(excavatorOut);
}

TEST(FreeDriveScenario, TheMenuLeadsIntoADriveOfAMachineMetInAFinishedLevel) {
    TempDir dir;
    dir.write("s.txt", "1 tap /MenuCanvas/mainPanel/ActiveModePanel\n"
                       "2 tap /MenuCanvas/modePanel/FreeDriveMode\n"
                       "3 tap /MenuCanvas/freeDrivePanel/machineGrid/SelectFreeDriveMachine0\n"
                       "4 tap /MenuCanvas/freeDrivePanel/StartFreeDrive\n");
    auto r =
        runGame({"--headless", "--scene", "1", "--quit-after", "8", "--data-dir", dir.file("data"), "--trace",
                 dir.file("t.jsonl"), "--script", dir.file("s.txt"), "--set-pref", "TotalLevelsUnlocked=4"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    auto names = analyticsNames(trace);
    EXPECT_NE(std::find(names.begin(), names.end(), "OnFreeDriveSelection"), names.end());
    EXPECT_EQ(names.back(), "FreeDriveCityForkStart");
    // Labels are kept in the order they were written. Four unlocked levels give two entries, so a
    // machine met in several levels is listed once; a label written twice would also break the
    // comparison.
    std::vector<std::string> labels;
    for (const auto& e : eventsOf(trace, "text"))
        if (e["path"].get<std::string>().find("/freeDrivePanel/machineGrid/") != std::string::npos)
            labels.push_back(e["text"]);
    EXPECT_EQ(labels, (std::vector<std::string>{"FORKLIFT", "TRUCK"}))
        << "the machines of the first four levels";
    auto scenes = eventsOf(trace, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["index"], 2);
}

TEST(FreeDriveScenario, AFreshInstallIsToldWhatOpensADrive) {
    TempDir dir;
    dir.write("s.txt", "1 tap /MenuCanvas/mainPanel/ActiveModePanel\n"
                       "2 tap /MenuCanvas/modePanel/FreeDriveMode\n"
                       "3 tap /MenuCanvas/freeDrivePanel/SelectFreeDriveWorld1\n");
    auto r = runGame({"--headless", "--scene", "1", "--quit-after", "4", "--data-dir", dir.file("data"),
                      "--trace", dir.file("t.jsonl"), "--script", dir.file("s.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = readTrace(dir.file("t.jsonl"));
    // Both messages are expected in this order and no others: the first for having no finished
    // level, the second for tapping the off-road world while it is closed.
    std::vector<std::string> messages;
    for (const auto& e : eventsOf(trace, "text"))
        if (e["path"] == "/MenuCanvas/freeDrivePanel/messageText") messages.push_back(e["text"]);
    EXPECT_EQ(messages, (std::vector<std::string>{"Finish a level to drive its machine here, with no clock.",
                                                  "Off-road opens when you finish city level 15."}));
    EXPECT_FALSE(shownAtSomePoint(trace, "/MenuCanvas/freeDrivePanel/StartFreeDrive"));
}
