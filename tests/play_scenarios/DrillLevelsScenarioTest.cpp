// The drill levels played by the bot through the real binary: every rock pile breaks up under the
// lowered drill, never under a raised one, and on a long stretch between piles the drill goes up
// again before it comes down on the next.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

struct Case {
    bool offRoad;
    int index;
    int piles;
    bool raisedBetween; // the piles lie far enough apart for the drill to go up on the way
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.offRoad ? "off-road level " : "city level ") << c.index + 1;
}

class DrillLevels : public ::testing::TestWithParam<Case> {};

TEST_P(DrillLevels, EveryPileBreaksUnderTheLoweredDrill) {
    const Case& c = GetParam();
    TempDir dir;
    std::string script;
    for (int tenth = 0; tenth <= 880; tenth += 2)
        script += std::to_string(tenth / 10.0) + " snapshot //drillExcavator\n";
    dir.write("look.script", script);
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     c.offRoad ? "3" : "2",
                                     "--quit-after",
                                     "90",
                                     "--autoplay",
                                     "--data-dir",
                                     dir.file("data"),
                                     "--trace",
                                     dir.file("t.jsonl"),
                                     "--script",
                                     dir.file("look.script"),
                                     "--set-pref",
                                     c.offRoad ? "SelectedMode=1" : "SelectedMode=0",
                                     "--set-pref",
                                     (c.offRoad ? "SelectedOffRoadLevel=" : "SelectedLevel=") +
                                         std::to_string(c.index)};
    auto r = runGame(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string stem = (c.offRoad ? "OffRoadLevel" : "Level") + std::to_string(c.index + 1);
    float boom = 0.0f;
    float highestSinceLastPile = -100.0f;
    int cleared = 0;
    bool completed = false, raisedOnTheWay = false;
    for (const auto& e : readTrace(dir.file("t.jsonl"))) {
        if (e["ev"] == "analytics" && e["name"] == stem + "Complete") completed = true;
        if (completed) break;
        if (e["ev"] == "snapshot" && e["fields"].contains("DrillExcavatorController")) {
            boom = e["fields"]["DrillExcavatorController"]["boomValue"].get<float>();
            highestSinceLastPile = std::max(highestSinceLastPile, boom);
        }
        if (e["ev"] == "active" && !e["active"].get<bool>() &&
            e["path"].get<std::string>().find("/MudPiles/Pile") != std::string::npos) {
            ++cleared;
            // Sampled every 0.2 s: the boom seen last is within 2 degrees of where it was.
            EXPECT_LT(boom, -20.0f) << "pile " << cleared << " broke up under a raised drill";
            if (cleared > 1 && highestSinceLastPile > -1.0f) raisedOnTheWay = true;
            highestSinceLastPile = boom;
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(cleared, c.piles);
    EXPECT_EQ(raisedOnTheWay, c.raisedBetween);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.offRoad ? "OffRoadLevel" : "Level") + std::to_string(info.param.index + 1);
}

INSTANTIATE_TEST_SUITE_P(Drill, DrillLevels,
                         ::testing::Values(Case{false, 23, 4, false}, Case{false, 30, 7, true},
                                           Case{true, 20, 4, false}, Case{true, 23, 6, false}),
                         caseName);

} // namespace
