/*
 * Checks the search for long runs of equal lines shared by two asset files. Cases give file texts
 * in order together with the shortest length worth reporting, and list the runs expected back. The
 * other tests check how a run is worded as an asset problem and which paths the search covers.
 */
#include <gtest/gtest.h>

#include "engine/assets/CopiedLines.h"

using namespace gw;

namespace {

// Both ends are included. The number makes each line of one call distinct, so a run can line up at
// one offset only.
std::string lines(int from, int to, const std::string& indent = "") {
    std::string out;
    for (int i = from; i <= to; ++i)
        out += indent + "\"line\": " + std::to_string(i) + ",\n";
    return out;
}

// Order matters in both lists: the earlier file of a pair is the run's first, and runs are
// compared by position.
struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::size_t shortest;
    std::vector<CopiedLines::Run> runs;
};

TEST(CopiedLines, FindsEachLongRunTwoFilesShareOnceAndWhole) {
    const Case cases[] = {
        {"a run as long as the shortest reported",
         {{"a.json", lines(1, 4)}, {"b.json", lines(1, 4)}},
         4,
         {{"a.json", 1, "b.json", 1, 4}}},
        {"one line short of it", {{"a.json", lines(1, 3) + "x\n"}, {"b.json", lines(1, 3) + "y\n"}}, 4, {}},
        {"a longer run, at other places in each file, reported whole",
         {{"a.json", "{\n" + lines(1, 9) + "}\n"}, {"b.json", "[\n[\n" + lines(1, 9) + "]\n"}},
         4,
         {{"a.json", 2, "b.json", 3, 9}}},
        {"the copy indented deeper",
         {{"a.json", lines(1, 6)}, {"b.json", lines(1, 6, "        ")}},
         4,
         {{"a.json", 1, "b.json", 1, 6}}},
        {"repeats inside one file are its own business", {{"a.json", lines(1, 4) + lines(1, 4)}}, 4, {}},
        {"two copies in a later file, each reported",
         {{"a.json", lines(1, 5)}, {"b.json", lines(1, 5) + "--\n" + lines(1, 5)}},
         4,
         {{"a.json", 1, "b.json", 1, 5}, {"a.json", 1, "b.json", 7, 5}}},
        {"a third file names the first it copies",
         {{"a.json", lines(1, 4)}, {"b.json", "x\n"}, {"c.json", lines(1, 4)}},
         4,
         {{"a.json", 1, "c.json", 1, 4}}},
        {"the asset check's length: 99 shared lines pass",
         {{"a.json", lines(1, 99) + "a\n"}, {"b.json", lines(1, 99) + "b\n"}},
         CopiedLines::kShortestCopy,
         {}},
        {"the asset check's length: 100 do not",
         {{"a.json", lines(1, 100)}, {"b.json", lines(1, 100)}},
         CopiedLines::kShortestCopy,
         {{"a.json", 1, "b.json", 1, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto runs = CopiedLines::find(c.files, c.shortest);
        // Stops here on a wrong count, since the loop indexes the expected runs by the position in
        // the found ones.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, c.runs[i].first);
            EXPECT_EQ(runs[i].firstLine, c.runs[i].firstLine);
            EXPECT_EQ(runs[i].second, c.runs[i].second);
            EXPECT_EQ(runs[i].secondLine, c.runs[i].secondLine);
            EXPECT_EQ(runs[i].length, c.runs[i].length);
        }
    }
}

TEST(CopiedLines, TheProblemNamesBothFilesAndTheirLines) {
    // The problem is filed under the second file, the copy. Ranges include their last line: 10 +
    // 120 - 1 = 129 and 3 + 120 - 1 = 122.
    const AssetProblem p = CopiedLines::problem({"prefabs/a.json", 3, "prefabs/b.json", 10, 120});
    EXPECT_EQ(p.file, "prefabs/b.json");
    EXPECT_EQ(p.place, "lines 10-129");
    EXPECT_NE(p.expected.find("120 lines are prefabs/a.json's lines 3-122"), std::string::npos) << p.expected;
    EXPECT_NE(p.expected.find("a shared prefab"), std::string::npos) << p.expected;
    // A controller's copy points to the way controllers share: one built on the other.
    const AssetProblem anim = CopiedLines::problem({"anim/walk.json", 1, "anim/stand.json", 1, 150});
    EXPECT_NE(anim.expected.find("150 lines are anim/walk.json's lines 1-150"), std::string::npos)
        << anim.expected;
    EXPECT_NE(anim.expected.find("\"base\": \"anim/walk.json\""), std::string::npos) << anim.expected;
}

TEST(CopiedLines, CoversTheFilesThatCanShareAPartAndNoOthers) {
    // Folders count from the start of the path, so sprites/anim/ is not anim/. Under levels/, the
    // templates are covered but the catalogue levels/city.json is not.
    const std::pair<const char*, bool> cases[] = {
        {"prefabs/vehicles/truck.json", true},
        {"scenes/city.json", true},
        {"levels/templates/city/l01.json", true},
        {"anim/pedestrian_phone.json", true},
        {"levels/city.json", false},
        {"examples/anim.json", false},
        {"sprites/anim/x.json", false},
    };
    for (const auto& [path, covered] : cases)
        EXPECT_EQ(CopiedLines::covers(path), covered) << path;
}

} // namespace
