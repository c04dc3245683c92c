// `groundwork --list-levels`: a line a level with the bot's last result where there is one.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/RunGame.h"

using namespace gw::test;

namespace {

// getline drops the line ends and a final one adds no empty entry, so the size of the result is
// the number of lines printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

TEST(ListLevels, EveryLevelHasALineWithTheBotsResultOrADash) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "results");
    // Results count levels from zero and the list counts from one: index 3 here is the line "city
    // 4", and index 4 below is "city 5".
    dir.write("results/0-03.json", R"({"mode":0,"index":3,"botSeconds":37,"marginSeconds":113,)"
                                   R"("steps":4,"tightestZone":2.4,"routeMetres":180})");
    // Has the two times but none of the level's figures.
    dir.write("results/0-04.json", R"({"mode":0,"index":4,"botSeconds":30,"marginSeconds":60})");
    // An unreadable result may not fail the command; the level's line has to show a dash instead.
    dir.write("results/1-00.json", "not json");
    auto r = runGame({"--list-levels", "--bot-results", dir.file("results")},
                     {{"GROUNDWORK_ASSETS_DIR", std::string(GROUNDWORK_SOURCE_DIR) + "/assets"}});
    ASSERT_EQ(r.status, 0) << r.err;
    auto out = lines(r.out);
    // One heading, fifteen city levels and one off-road level make at least 17 lines. The loop
    // below starts at 1 to skip the heading.
    ASSERT_GE(out.size(), 1u + 15u + 1u)
        << "a heading, then at least the fifteen city levels and one off-road";
    int city = 0, offRoad = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
        const std::string& l = out[i];
        (l.rfind("city ", 0) == 0 ? city : offRoad) += 1;
        // Columns stay apart for the longest kind name: mode, level, kind, then the time in seconds.
        std::istringstream words(l);
        std::string mode, number, kind, time, unit;
        // Splitting on blanks finds columns that have run together: a kind name touching its time
        // would shift the words, and the digit test below would fail.
        words >> mode >> number >> kind >> time >> unit;
        EXPECT_FALSE(time.empty()) << l;
        // An empty string would pass this test too, so emptiness is checked on its own above.
        EXPECT_EQ(time.find_first_not_of("0123456789"), std::string::npos) << l;
        EXPECT_EQ(unit, "s") << l;
        // The number is padded to a fixed width, so the blanks before the 4 keep level 14 from
        // matching.
        if (l.rfind("city     4 ", 0) == 0) {
            // Time, bot, margin, then what the level asked: steps, tightest zone, route.
            std::string bot, botUnit, margin, marginUnit, steps, zone, zoneUnit, route, routeUnit;
            words >> bot >> botUnit >> margin >> marginUnit >> steps >> zone >> zoneUnit >> route >>
                routeUnit;
            // The pieces are joined to check four words at once: 37 s for the bot and 113 s of
            // margin.
            EXPECT_EQ(bot + botUnit + margin + marginUnit, "37s113s") << l;
            EXPECT_EQ(steps + " " + zone + zoneUnit + " " + route + routeUnit, "4 2.4m 180m") << l;
        } else if (l.rfind("city     5 ", 0) == 0) {
            // A result from before the level's figures were kept: its time, and a dash for each figure.
            EXPECT_NE(l.find("30 s"), std::string::npos) << l;
            std::string bot, botUnit, margin, marginUnit, steps, zone, route;
            words >> bot >> botUnit >> margin >> marginUnit >> steps >> zone >> route;
            // A dash carries no unit, so zone and route are one word each here, where the full
            // line above has two.
            EXPECT_EQ(steps + zone + route, "\u2014\u2014\u2014") << l;
        } else {
            // Level 1 off-road lands here with its unreadable file, along with the levels that
            // have no result.
            EXPECT_NE(l.find("\u2014"), std::string::npos) << "no result, or an unreadable one: " << l;
        }
    }
    EXPECT_GE(city, 15);
    EXPECT_GE(offRoad, 1);
}

TEST(ListLevels, AResultsFolderWithoutTheListIsAMistake) {
    // The missing --list-levels is the mistake, so this ends with 2, the status for a bad command
    // line, and the message names the option.
    auto r = runGame({"--bot-results", "/tmp"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--list-levels"), std::string::npos) << r.err;
}

TEST(ListLevels, AnUnreadableCatalogueFails) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "levels");
    // The text stops inside the components array, so it cannot be parsed.
    dir.write("levels/city.json", "{\"name\": \"x\", \"components\": [");
    auto r = runGame({"--list-levels"}, {{"GROUNDWORK_ASSETS_DIR", dir.path.string()}});
    // The command line is fine and the data is not, hence 1 rather than 2. A broken catalogue has
    // to fail the command, unlike a broken bot result, which costs only a dash.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("levels/city.json"), std::string::npos) << r.err;
}

} // namespace
