// The one description of a mode's levels: its size from the records, the unlock step, the level that
// opens off-road, the paging of the menu's lists, the facts of each mode; and the asset check of the
// catalogue files, which now asks only for the levels the game needs to open both modes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/play/CityLevelsData.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/LevelCatalogueCheck.h"
#include "game/play/OffRoadLevelsData.h"
#include "tests/support/GameFixture.h"

namespace gw::test {
namespace {

// Makes catalogues of a given size from default records, enough for rules that depend on the count
// alone. The component belongs to the scene; the returned reference holds until its object is
// destroyed.
class LevelCatalogueTest : public GameFixture {
protected:
    CityLevelsData& city(int levels) {
        auto& c = world.scene().createObject("cityLevelsData").addComponent<CityLevelsData>();
        c.cityLevels.resize(std::size_t(levels));
        return c;
    }
    OffRoadLevelsData& offRoad(int levels) {
        auto& c = world.scene().createObject("offroadLevelsData").addComponent<OffRoadLevelsData>();
        c.offRoadLevels.resize(std::size_t(levels));
        return c;
    }
};

// The mode numbers are 0 for the city and 1 for off-road, and any other number gives null.
// modeOfFile hands back the same entry as modeInfo, so the two can be compared by pointer.
TEST_F(LevelCatalogueTest, EachModeHasItsKeysSceneAndEventStem) {
    const auto* c = LevelCatalogue::modeInfo(0);
    const auto* o = LevelCatalogue::modeInfo(1);
    // Both pointers are read below, so a missing mode has to stop the test here.
    ASSERT_TRUE(c && o);
    EXPECT_STREQ(c->unlockKey, "TotalLevelsUnlocked");
    EXPECT_STREQ(o->unlockKey, "TotalOffRoadLevelsUnlocked");
    EXPECT_STREQ(c->selectedKey, "SelectedLevel");
    EXPECT_STREQ(o->selectedKey, "SelectedOffRoadLevel");
    EXPECT_STREQ(c->allCompletedKey, "AllCityLevelsCompleted");
    EXPECT_STREQ(o->allCompletedKey, "AllOffRoadLevelsCompleted");
    EXPECT_STREQ(c->eventStem, "Level");
    EXPECT_STREQ(o->eventStem, "OffRoadLevel");
    EXPECT_EQ(c->scene, 2);
    EXPECT_EQ(o->scene, 3);
    EXPECT_EQ(LevelCatalogue::modeInfo(2), nullptr);
    EXPECT_EQ(LevelCatalogue::modeOfFile("levels/offroad.json"), o);
    EXPECT_EQ(LevelCatalogue::modeOfFile("levels/other.json"), nullptr);
}

TEST_F(LevelCatalogueTest, SizeAndRecordsComeFromTheArrayAndVanishWithTheCatalogue) {
    CityLevelsData& data = city(23);
    // Index 22 is the last of 23 records. Marking it shows that record() returns the array's own
    // entry and not a default one.
    data.cityLevels[22].levelTime = 77;
    LevelCatalogue levels = data.catalogue();
    EXPECT_EQ(levels.mode(), 0);
    EXPECT_EQ(levels.size(), 23);
    ASSERT_NE(levels.record(22), nullptr);
    EXPECT_EQ(levels.record(22)->levelTime, 77);
    EXPECT_EQ(levels.record(23), nullptr);
    EXPECT_EQ(levels.record(-1), nullptr);
    EXPECT_TRUE(levels.isLast(22));
    EXPECT_FALSE(levels.isLast(21));

    // The mode decides which component is used, and the other is ignored. An unknown mode gives an
    // empty catalogue, and so does a mode whose component is null: its mode reads -1 even though
    // the other world's data was passed.
    EXPECT_EQ(LevelCatalogue::of(1, &data, &offRoad(4)).size(), 4);
    EXPECT_EQ(LevelCatalogue::of(2, &data, nullptr).size(), 0);
    EXPECT_EQ(LevelCatalogue::of(1, &data, nullptr).mode(), -1);

    // The catalogue was taken before its object is destroyed. It must then answer with size 0 and
    // null records instead of reading a dead component.
    world.scene().destroy(data.gameObject());
    step();
    EXPECT_EQ(levels.size(), 0);
    EXPECT_EQ(levels.record(0), nullptr);
}

// Completing level 5 with 5 unlocked gives 6, but replaying level 3 with 7 unlocked leaves 7. In a
// list of 60 the last index is 59, so completing it opens nothing more.
TEST_F(LevelCatalogueTest, OnlyTheNewestLevelUnlocksOneMoreAndNeverPastTheLast) {
    LevelCatalogue levels = city(60).catalogue();
    struct Case {
        int completed, unlocked, after;
    };
    for (Case c : {Case{0, 0, 1}, Case{5, 5, 6}, Case{3, 7, 7}, Case{58, 58, 59}, Case{59, 59, 59}})
        EXPECT_EQ(levels.unlockedAfter(c.completed, c.unlocked), c.after) << c.completed << "/" << c.unlocked;
    // An empty catalogue has no next level, so the unlock comes back unchanged.
    EXPECT_EQ(LevelCatalogue().unlockedAfter(0, 0), 0);
}

// The two questions count differently. offRoadOpen takes the stored unlock, and opensOffRoad takes
// the index of the level just completed. Index 14 is the fifteenth level, and completing it raises
// the unlock to 15.
TEST_F(LevelCatalogueTest, OffRoadOpensWithTheFifteenthCityLevel) {
    EXPECT_FALSE(LevelCatalogue::offRoadOpen(14));
    EXPECT_TRUE(LevelCatalogue::offRoadOpen(15));
    LevelCatalogue c = city(60).catalogue();
    LevelCatalogue o = offRoad(30).catalogue();
    EXPECT_TRUE(c.opensOffRoad(14));
    // True for that one level only, so the opening is reported once on the way up and not again
    // with each later level. Off-road levels never report it.
    EXPECT_FALSE(c.opensOffRoad(15));
    EXPECT_FALSE(o.opensOffRoad(14));
}

// The page is the index divided by ten, held to the last page: index 57 is on page 5, and 99 in a
// list of 60 stays on page 5 as well. The count rounds up, so 87 levels fill 9 pages, and an empty
// list still has one.
TEST_F(LevelCatalogueTest, ListsPageInTensUpToTheLastPageTheRecordsFill) {
    struct Case {
        int levels, index, page, pages;
    };
    for (Case c :
         {Case{60, 0, 0, 6}, Case{60, 9, 0, 6}, Case{60, 10, 1, 6}, Case{60, 57, 5, 6}, Case{60, 99, 5, 6},
          Case{30, 25, 2, 3}, Case{23, 22, 2, 3}, Case{87, 86, 8, 9}, Case{0, 0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, index " << c.index);
        // Each case makes a new catalogue object, so the one from the case before is cleared away
        // first.
        world.scene().destroyAllExceptPersistent();
        step();
        LevelCatalogue levels = offRoad(c.levels).catalogue();
        EXPECT_EQ(levels.pageOf(c.index), c.page);
        EXPECT_EQ(levels.pageCount(), c.pages);
    }
}

// Runs the check on the game's own catalogue files, changed in memory so that each case breaks one
// rule at most.
class LevelCatalogueCheckTest : public GameFixture {
protected:
    /// The problems of a catalogue file holding only its first `keep` records.
    std::vector<AssetProblem> checkShortened(const std::string& file, const char* array, int keep) {
        // A copy, so the changes reach neither the file nor the next case.
        nlohmann::json data = assets->json(file);
        auto& records = data["components"][0][array];
        // keep may not exceed the number of records in the file. When it equals that number the
        // range is empty and nothing is removed.
        records.erase(records.begin() + keep, records.end());
        return LevelCatalogueCheck::check(*assets, world, data, file);
    }
};

// The city needs 15 levels because off-road opens with the fifteenth; off-road needs just one to
// be playable. The cases stand on both sides of each limit.
TEST_F(LevelCatalogueCheckTest, TheGameCataloguesPassAndShortOnesNameWhatIsMissing) {
    struct Case {
        const char* file;
        const char* array;
        int keep;
        bool ok;
    };
    for (Case c :
         {Case{"levels/city.json", "cityLevels", 60, true}, Case{"levels/city.json", "cityLevels", 15, true},
          Case{"levels/city.json", "cityLevels", 14, false},
          Case{"levels/offroad.json", "offRoadLevels", 1, true},
          Case{"levels/offroad.json", "offRoadLevels", 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.file << " with " << c.keep);
        auto problems = checkShortened(c.file, c.array, c.keep);
        if (c.ok) {
            // The text after the check is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front().place << ": " << problems.front().expected;
            continue;
        }
        // Exactly one problem, and the list must hold it before it is indexed below.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, c.file);
        // The place is a path into the JSON, here down to the array that is too short.
        EXPECT_EQ(problems[0].place, std::string("/components/0/") + c.array);
        const std::string needed =
            c.keep == 14 ? "at least 15 level records (found 14)" : "at least 1 level records (found 0)";
        EXPECT_EQ(problems[0].expected, needed);
    }
}

// The objective card closes 8.5 s after it opens and types 0.08 s a character after 0.5 s: an
// objective longer than 100 characters (UTF-16 units, as the card counts them) is never read whole.
TEST_F(LevelCatalogueCheckTest, AnObjectiveThatCannotBeTypedBeforeItsCardClosesIsNamedWithItsFigures) {
    struct Case {
        std::string objective;
        const char* expected; // empty: no problem
    };
    // Four bytes and one symbol, yet 99 plus its two units makes 101, one over the limit.
    const std::string emoji = "\xF0\x9F\x9A\x9C"; // two units on the card
    std::string accented(50, 'x');                // 150 bytes, 100 characters
    for (int i = 0; i < 50; ++i)
        accented += "\xC3\xA9";
    for (const Case& c :
         {Case{std::string(100, 'x'), ""}, Case{accented, ""},
          Case{std::string(101, 'x'),
               "level 5's objective typed whole before its card closes: its 101 characters take 8.58 s "
               "(0.5 s, then 0.08 s a character) and the card closes at 8.5 s, so at most 100 characters"},
          Case{std::string(99, 'x') + emoji,
               "level 5's objective typed whole before its card closes: its 101 characters"}}) {
        SCOPED_TRACE(c.objective.size());
        nlohmann::json data = assets->json("levels/city.json");
        // Array index 4 is the level the message calls 5, while the reported place keeps the
        // index.
        data["components"][0]["cityLevels"][4]["levelObjective"] = c.objective;
        auto problems = LevelCatalogueCheck::check(*assets, world, data, "levels/city.json");
        if (!*c.expected) {
            EXPECT_TRUE(problems.empty()) << problems.front().place << ": " << problems.front().expected;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, "levels/city.json");
        EXPECT_EQ(problems[0].place, "/components/0/cityLevels/4/levelObjective");
        // Finding the text at position 0 means the message starts with it, so a case may give only
        // the opening words.
        EXPECT_EQ(problems[0].expected.rfind(c.expected, 0), 0u) << problems[0].expected;
    }
}

// A level's template may be a one-line instance of a shared level template (a truck level placing its
// gate): it carries what that template's root carries, since an instance cannot add components.
TEST_F(LevelCatalogueCheckTest, ATemplateThatIsAnInstanceCarriesItsTemplatesLevelHandler) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test runs at the same time out of each other's
    // files.
    const fs::path root = fs::temp_directory_path() / ("gw_catalogue_" + std::to_string(::getpid()));
    fs::create_directories(root / "levels/templates");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(root / "levels/templates" / name) << text;
    };
    write("shared.json", R"({"name": "Shared", "components": [{"type": "Level_Handler"}]})");
    write("placed.json", R"({"prefab": "asset:levels/templates/shared.json"})");
    write("twice.json", R"({"prefab": "asset:levels/templates/placed.json"})");
    write("bare.json", R"({"name": "Bare"})");
    write("wrapped.json", R"({"prefab": "asset:levels/templates/bare.json"})");
    write("looped.json", R"({"prefab": "asset:levels/templates/looped.json"})");
    // Templates are looked up in this temporary root, while the catalogue's text is still taken
    // from the real assets.
    auto fixture = std::make_shared<AssetDatabase>(root.string());
    struct Case {
        const char* templ;
        bool ok;
    };
    for (Case c :
         {Case{"placed", true}, Case{"twice", true}, Case{"wrapped", false}, Case{"looped", false}}) {
        SCOPED_TRACE(c.templ);
        nlohmann::json data = assets->json("levels/offroad.json");
        auto& records = data["components"][0]["offRoadLevels"];
        // One record is the least an off-road catalogue may have, and the temporary root holds no
        // templates for the others.
        records.erase(records.begin() + 1, records.end());
        records[0]["levelTemplate"] = std::string("asset:levels/templates/") + c.templ + ".json";
        // The root holds nothing but the templates and this catalogue, so the entry is dropped to
        // leave the template as the only thing that can fail.
        data["components"][0].erase("offroadEnv");
        std::ofstream(root / "levels/offroad.json") << data.dump();
        auto problems = LevelCatalogueCheck::check(*fixture, world, data, "levels/offroad.json");
        if (c.ok) {
            EXPECT_TRUE(problems.empty()) << problems.front().place << ": " << problems.front().expected;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].place, "/components/0/offRoadLevels/0/levelTemplate");
        // The message names the template the record asks for, not the one where the chain ends:
        // wrapped.json, not bare.json.
        EXPECT_EQ(problems[0].expected,
                  std::string("a template whose root carries a Level_Handler (levels/templates/") + c.templ +
                      ".json)");
    }
    fs::remove_all(root);
}

} // namespace
} // namespace gw::test
