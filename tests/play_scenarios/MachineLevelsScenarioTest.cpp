// The city levels of the machines worked in place (excavator, dumper), played by the player bot through
// the real binary: it drives to the work pad, works the sliders the panel's hints point to, zone by
// zone, and finishes in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

struct LevelRun {
    bool completed = false;
    int zonesReached = 0;
    double workSeconds = -1; // from the engine start to the completion
    int coins = -1;
};

LevelRun playLevel(bool offRoad, int index) {
    TempDir dir;
    std::vector<std::string> args = {"--headless", "--scene",          offRoad ? "3" : "2", "--quit-after",
                                     "120",        "--autoplay",       "--data-dir",        dir.file("data"),
                                     "--trace",    dir.file("t.jsonl")};
    for (const std::string& pref :
         offRoad ? std::vector<std::string>{"SelectedMode=1", "SelectedOffRoadLevel=" + std::to_string(index),
                                            "TotalOffRoadLevelsUnlocked=" + std::to_string(index)}
                 : std::vector<std::string>{"SelectedLevel=" + std::to_string(index),
                                            "TotalLevelsUnlocked=" + std::to_string(index)}) {
        args.push_back("--set-pref");
        args.push_back(pref);
    }
    auto r = runGame(args);
    EXPECT_EQ(r.status, 0) << r.err;
    LevelRun run;
    double started = -1;
    const std::string stem = (offRoad ? "OffRoadLevel" : "Level") + std::to_string(index + 1);
    for (const auto& e : readTrace(dir.file("t.jsonl"))) {
        const std::string ev = e["ev"];
        if (ev == "active") {
            const std::string path = e["path"];
            bool on = e["active"];
            if (!on && started < 0 && path == "/GameManager/Canvas/engineStartPanel") started = e["rt"];
            // A zone hides itself when the bucket reaches it (the last one stays: it empties the bucket).
            // (Counted until the level is done: the bot then plays on into the next level.)
            if (!on && !run.completed && path.find("/Site/Chain/") != std::string::npos) ++run.zonesReached;
            if (!on && run.workSeconds < 0 && started >= 0 && path == "/GameManager/Canvas/timeShowPanel")
                run.workSeconds = e["rt"].get<double>() - started;
        }
        if (ev == "analytics" && e["name"] == stem + "Complete" && !run.completed) run.completed = true;
        if (ev == "pref" && e["key"] == "TotalCoinsEarned" && run.coins < 0) run.coins = e["value"];
    }
    return run;
}

struct Case {
    bool offRoad;
    int index;
    int zones; // in the level's chain
    int levelTime;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.offRoad ? "off-road level " : "city level ") << c.index + 1;
}

class MachineLevels : public ::testing::TestWithParam<Case> {};

TEST_P(MachineLevels, TheBotFinishesTheLevelInTime) {
    const Case& c = GetParam();
    LevelRun run = playLevel(c.offRoad, c.index);
    EXPECT_TRUE(run.completed);
    // Every zone but the last hides itself on the way.
    EXPECT_EQ(run.zonesReached, c.zones - 1);
    ASSERT_GT(run.workSeconds, 0.0);
    EXPECT_LT(run.workSeconds, c.levelTime);
    EXPECT_GT(run.coins, 0);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.offRoad ? "OffRoadLevel" : "Level") + std::to_string(info.param.index + 1);
}

// A sanitizer build plays the first excavator level and the first dumper level of the list: the
// others run the same code on other data, which the plain build's run of every case covers.
std::vector<Case> sampled(std::vector<Case> cases) {
#ifdef GROUNDWORK_MACHINE_LEVELS_SAMPLE
    std::vector<Case> firsts;
    for (const Case& c : cases)
        if (std::none_of(firsts.begin(), firsts.end(),
                         [&](const Case& f) { return (f.zones == 2) == (c.zones == 2); }))
            firsts.push_back(c);
    return firsts;
#else
    return cases;
#endif
}

// Excavator levels first (zones in the chain), then dumper levels (two zones: tip, then door). City
// level 44 ends on a drop zone where the loose stones the bucket carries are tipped out.
INSTANTIATE_TEST_SUITE_P(City, MachineLevels,
                         ::testing::ValuesIn(sampled({Case{false, 4, 5, 100}, Case{false, 18, 6, 110},
                                                      Case{false, 38, 7, 130}, Case{false, 43, 6, 110},
                                                      Case{false, 5, 2, 90}, Case{false, 44, 2, 100},
                                                      Case{false, 19, 2, 100}, Case{false, 39, 2, 100}})),
                         caseName);
INSTANTIATE_TEST_SUITE_P(OffRoad, MachineLevels,
                         ::testing::ValuesIn(sampled({Case{true, 6, 5, 80}, Case{true, 8, 6, 120},
                                                      Case{true, 11, 7, 140}, Case{true, 26, 8, 170},
                                                      Case{true, 7, 2, 70}, Case{true, 9, 2, 90},
                                                      Case{true, 12, 2, 90}, Case{true, 27, 2, 130}})),
                         caseName);

} // namespace

namespace {

TEST(DumperStones, TheLooseStonesRollOutOfTheTippedBodyOntoTheGround) {
    TempDir dir;
    dir.write("look.script", "5 snapshot //Stone1\n40 snapshot //Stone1\n");
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "41", "--autoplay", "--data-dir",
                      dir.file("data"), "--trace", dir.file("t.jsonl"), "--script", dir.file("look.script"),
                      "--set-pref", "SelectedLevel=19", "--set-pref", "TotalLevelsUnlocked=19"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto shots = eventsOf(readTrace(dir.file("t.jsonl")), "snapshot");
    ASSERT_EQ(shots.size(), 2u);
    // Carried in the body while driving: no body of its own yet.
    EXPECT_FALSE(shots[0]["fields"].contains("Rigidbody"));
    EXPECT_GT(shots[0]["position"][1].get<float>(), 1.3f);
    // Let loose at the pad (mass 50), then out on the ground behind the dumper.
    ASSERT_TRUE(shots[1]["fields"].contains("Rigidbody"));
    EXPECT_FLOAT_EQ(shots[1]["fields"]["Rigidbody"]["mass"].get<float>(), 50.0f);
    EXPECT_LT(shots[1]["position"][1].get<float>(), 0.8f);
}

// City level 44: the bucket scoops the loose stones out of the heap, carries them to the drop spot,
// and tipped out there they show the stone pile on the mound, stone by stone, in child order.
TEST(ExcavatorStones, TheBucketCarriesTheLooseStonesAndTheyShowThePileAtTheDropSpot) {
    TempDir dir;
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "60", "--autoplay", "--data-dir",
                      dir.file("data"), "--trace", dir.file("t.jsonl"), "--set-pref", "SelectedLevel=43",
                      "--set-pref", "TotalLevelsUnlocked=43"});
    ASSERT_EQ(r.status, 0) << r.err;
    int carriedOut = 0;
    std::vector<std::string> shown;
    double outAt = -1, lastShownAt = -1;
    for (const auto& e : readTrace(dir.file("t.jsonl"))) {
        if (e["ev"] == "analytics" && e["name"] == "Level44Complete") break;
        if (e["ev"] != "active") continue;
        const std::string path = e["path"];
        bool on = e["active"];
        // The stones are hidden where they are: in the bucket, when they were caught.
        if (!on && path.rfind("/vehicles/excavator/Base/Boom/Arm/Bucket/Stone", 0) == 0) {
            ++carriedOut;
            outAt = e["t"];
        }
        if (on && path.find("/DigSite/FakeStones/") != std::string::npos) {
            shown.push_back(path.substr(path.rfind('/') + 1));
            lastShownAt = e["t"];
        }
    }
    EXPECT_EQ(carriedOut, 3) << "every loose stone rode in the bucket to the drop spot";
    EXPECT_EQ(shown, (std::vector<std::string>{"Fake1", "Fake2", "Fake3", "Fake4", "Fake5", "Fake6"}));
    EXPECT_NEAR(lastShownAt - outAt, 0.6, 0.05) << "one stone every 0.1 s";
}

} // namespace
