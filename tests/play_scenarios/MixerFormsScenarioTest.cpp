// The forms of a bucket-mixer level, worked in the wrong order on the real city level 41 through the
// binary, by a script a player's hands could follow: drive down the main road and left round the
// corner into the bay on South Street, swing the chute past the first form to the last one and press
// pour. The level is finished only with every form full: the last form is not reached before the
// first is full, the first only once the bucket is let down over it, and a pour run into the last
// form straight away leaves the level unfinished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

constexpr const char* kLevel = "/CityMixerLevel41/Pits/";
constexpr const char* kPanel = "/GameManager/Canvas/vehiclePanels/mixerUIPanel/";

struct FormsRun {
    bool completed = false;
    double parked = -1;        // the mixer panel shows: the truck stands in the bay
    double sliderOffered = -1; // the bucket is down
    double firstReached = -1;  // the first form's concrete shows
    bool lastReached = false;
    bool lastPourOffered = false;
    float lastSurfaceY = -1; // the last form's concrete surface, as a snapshot saw it
};

FormsRun play(const std::string& script) {
    TempDir dir;
    dir.write("wrong.script", "1.0 tap //ShowGameplayPanel\n"
                              "2.0 tap //StartEngine\n"
                              "3.0 axis Vertical 1\n"
                              "6.5 axis Vertical 0\n"
                              "8.5 axis Horizontal -1\n"
                              "8.5 axis Vertical 0.5\n"
                              "10.0 axis Horizontal 0\n"
                              "15.0 axis Vertical 0\n" +
                                  script);
    auto r = runGame({"--headless", "--scene", "2", "--quit-after", "46", "--data-dir", dir.file("data"),
                      "--trace", dir.file("t.jsonl"), "--script", dir.file("wrong.script"), "--set-pref",
                      "SelectedLevel=40", "--set-pref", "TotalLevelsUnlocked=40"});
    EXPECT_EQ(r.status, 0) << r.err;
    FormsRun run;
    for (const auto& e : readTrace(dir.file("t.jsonl"))) {
        if (e["ev"] == "analytics" && e["name"] == "Level41Complete") run.completed = true;
        if (e["ev"] == "snapshot" && e["path"] == std::string(kLevel) + "PitRight/Concrete")
            run.lastSurfaceY = e["position"][1];
        if (e["ev"] != "active" || !e["active"].get<bool>()) continue;
        const std::string path = e["path"];
        const double t = e["rt"];
        if (path + "/" == kPanel && run.parked < 0) run.parked = t;
        if (path == std::string(kPanel) + "rotatorSlider" && run.sliderOffered < 0) run.sliderOffered = t;
        if (path == std::string(kLevel) + "PitLeft/Concrete" && run.firstReached < 0) run.firstReached = t;
        if (path == std::string(kLevel) + "PitRight/Concrete") run.lastReached = true;
        if (path == std::string(kPanel) + "nozzleButton02") run.lastPourOffered = true;
    }
    return run;
}

TEST(MixerForms, SwingingPastTheFirstFormToTheLastAndPouringLeavesTheLevelUnfinished) {
    // The chute swings right from the first form (under the bucket once it is down) to the last one,
    // and pour is pressed there again and again.
    std::string script = "21.6 key down E\n29.0 key up E\n";
    for (int s = 30; s <= 36; s += 2)
        script += std::to_string(s) + " key down C\n" + std::to_string(s) + ".2 key up C\n";
    FormsRun run = play(script);
    ASSERT_GT(run.parked, 0.0) << "the truck never stood in the bay";
    ASSERT_GT(run.sliderOffered, run.parked);
    // The bucket hangs over the first form from the moment the truck parks, but reaches it only
    // once it is let down.
    EXPECT_GE(run.firstReached, run.sliderOffered);
    EXPECT_FALSE(run.lastReached);
    EXPECT_FALSE(run.lastPourOffered);
    EXPECT_FALSE(run.completed) << "finished with the first form empty";
}

TEST(MixerForms, APourRunIntoTheLastFormFirstFillsItButDoesNotFinishTheLevel) {
    const std::string last = std::string(kLevel) + "PitRight/Concrete";
    FormsRun run = play("26.0 call " + last + " GameObject.SetActive true\n" + "26.1 call " + last +
                        " FillConcreteWithNozzle.FillPit\n" + "40.0 snapshot " + last + "\n");
    EXPECT_TRUE(run.lastReached);
    EXPECT_NEAR(run.lastSurfaceY, 0.25f, 0.01f) << "the last form was not filled";
    EXPECT_FALSE(run.completed) << "finished with the first form empty";
}

} // namespace
