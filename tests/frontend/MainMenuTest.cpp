/*
 * Opens the main menu from its prefab, drives it by taps and direct calls, and checks what is
 * shown and what is stored. A test usually writes progress or settings to the preferences, calls
 * open() to build the menu and run its first frame, then looks at panels found by path, at the
 * stored keys and at the app services. Tests that open the menu several times clear the scene and
 * step first, because a second controller removes its own object while the first is there.
 * Starting a level ends in the scene manager, whose loads the fixture records.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/frontend/MainMenu_Manger.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/LevelStars.h"
#include "game/play/Levels.h"
#include "game/play/VehicleKinds.h"
#include "tests/frontend/FrontendFixture.h"

namespace gw::test {
namespace {

// Root of the paths the tests look up. open() gives the prefab's root the same name without the
// slash, so the two must change together.
const std::string kCanvas = "/MainMenuCanvas";

class MainMenuTest : public FrontendFixture {
protected:
    // Dereferences the static instance, so it needs a menu that open() has already built.
    MainMenu_Manger& menu() { return *MainMenu_Manger::instance; }

    /// Builds the menu as the menu scene does and runs its first frame.
    MainMenu_Manger& open() {
        GameObject& root = assets->instantiate(world, "prefabs/frontend/main_menu.json");
        root.setName("MainMenuCanvas");
        step();
        EXPECT_TRUE(MainMenu_Manger::instance);
        return menu();
    }
    // Takes the index from zero across the whole list, not within a page; at() throws for an index
    // outside it.
    GameObject& cityButton(int i) { return *menu().levels.at(std::size_t(i)); }
    GameObject& offRoadButton(int i) { return *menu().offRoadlevels.at(std::size_t(i)); }
    // Tells whether the object's i-th child is switched on, whatever its parents are. On a level
    // button child 1 is the lock and child 2 the mark of the newest open level; on the off-road
    // mode button child 0 is the lock. Reordering children in the prefab breaks these numbers.
    static bool child(GameObject& o, int i) { return o.transform().getChild(i)->gameObject().activeSelf(); }
    std::string p(const std::string& rest) { return kCanvas + rest; }
};

TEST_F(MainMenuTest, AFreshInstallOpensOnlyTheFirstCityLevelAndLocksOffRoad) {
    open();
    ASSERT_EQ(menu().levels.size(), 60u);
    ASSERT_EQ(menu().offRoadlevels.size(), 30u);
    EXPECT_FALSE(child(cityButton(0), 1));
    EXPECT_TRUE(child(cityButton(0), 2));
    // With no progress stored the unlocked number counts as 0. That number is the index of the
    // newest open level, so button 0 is open and marked and buttons 1 to 59 are locked.
    for (int i = 1; i < 60; ++i) {
        EXPECT_TRUE(child(cityButton(i), 1)) << i;
        EXPECT_FALSE(child(cityButton(i), 2)) << i;
    }
    // The off-road list keeps its own progress: its first level carries no lock even though the
    // mode as a whole is still locked, as the mode button's child 0 shows.
    EXPECT_FALSE(child(offRoadButton(0), 1));
    EXPECT_TRUE(child(offRoadButton(1), 1));
    EXPECT_TRUE(child(*menu().offRoadMode, 0));
    EXPECT_EQ(prefs->getInt("QualityIndex"), 1);
    EXPECT_EQ(app->qualityLevel(), 1);
    EXPECT_EQ(prefs->getString("PlayerName"), "player");
    EXPECT_TRUE(app->neverSleep());
    EXPECT_TRUE(shown(p("/mainPanel")));
    EXPECT_EQ(object(p("/TopBar/Coins/coinsText")).getComponent<Text>()->text(), "0");
}

TEST_F(MainMenuTest, OffRoadOpensFromFifteenUnlockedCityLevels) {
    struct Case {
        int unlocked;
        bool locked;
    };
    for (Case c : {Case{14, true}, Case{15, false}}) {
        SCOPED_TRACE(c.unlocked);
        // The old menu must be gone before open() builds the next one, or the new controller would
        // find an instance in place and remove its own object. Preferences outlive the scene, so
        // keys from the pass before are reset separately.
        world.scene().destroyAllExceptPersistent();
        step();
        prefs->deleteKey("SelectedMode");
        prefs->setInt("TotalLevelsUnlocked", c.unlocked);
        open();
        EXPECT_EQ(child(*menu().offRoadMode, 0), c.locked);
        menu().ActiveModePanel(true);
        menu().ActiveLevelPanel(true);
        menu().ActiveSelectedMode(1);
        step(2);
        EXPECT_EQ(shown(p("/offRoadModeUnlockInfo")), c.locked);
        EXPECT_EQ(shown(p("/offRoadLevelPanel")), !c.locked);
        // A refused mode must leave no trace: with 14 the key stays absent and the info panel
        // shows, with 15 the key is written and the list opens. This is why the key is deleted at
        // the start of each pass.
        EXPECT_EQ(prefs->hasKey("SelectedMode"), !c.locked);
        if (!c.locked) {
            EXPECT_EQ(prefs->getInt("SelectedMode"), 1);
        }
    }
}

TEST_F(MainMenuTest, ListsPageToTheHighestUnlockedLevel) {
    struct Case {
        int mode, unlocked, page;
    };
    // Ten levels fill a page, so the page is the unlocked index divided by ten, rounded down: 9
    // gives page 0, 10 gives page 1, and 57 and 59 both give page 5. The off-road list ends at
    // index 29, on page 2.
    for (Case c : {Case{0, 0, 0}, Case{0, 9, 0}, Case{0, 10, 1}, Case{0, 57, 5}, Case{0, 59, 5},
                   Case{1, 9, 0}, Case{1, 25, 2}, Case{1, 29, 2}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " unlocked " << c.unlocked);
        world.scene().destroyAllExceptPersistent();
        step();
        prefs->setInt(c.mode == 0 ? "TotalLevelsUnlocked" : "TotalOffRoadLevelsUnlocked", c.unlocked);
        // Off-road can be selected only from 15 unlocked city levels; without this the mode would
        // be refused and its list would not open.
        if (c.mode == 1) prefs->setInt("TotalLevelsUnlocked", 15);
        open();
        menu().ActiveLevelPanel(true);
        menu().ActiveSelectedMode(c.mode);
        ScrollView& list = c.mode == 0 ? *menu().cityLevelsScroll : *menu().offRoadLevelsScroll;
        EXPECT_EQ(list.page(), 0) << "the list pages on the next frame, not at once";
        step(30);
        EXPECT_EQ(list.page(), c.page);
        // The marked level is on the page shown.
        auto& buttons = c.mode == 0 ? menu().levels : menu().offRoadlevels;
        EXPECT_EQ(c.unlocked / LevelCatalogue::kLevelsPerPage, list.page());
        EXPECT_TRUE(child(*buttons.at(std::size_t(c.unlocked)), 2));
        prefs->deleteKey("TotalLevelsUnlocked");
        prefs->deleteKey("TotalOffRoadLevelsUnlocked");
    }
}

TEST_F(MainMenuTest, BothAllCompletedFlagsOpenBothListsAndAreConsumed) {
    // 59 and 29 are the last indices of the two lists, the progress of a player who has opened
    // everything.
    prefs->setInt("TotalLevelsUnlocked", 59);
    prefs->setInt("TotalOffRoadLevelsUnlocked", 29);
    prefs->setInt("AllCityLevelsCompleted", 1);
    prefs->setInt("AllOffRoadLevelsCompleted", 1);
    open();
    EXPECT_FALSE(shown(p("/mainPanel")));
    EXPECT_FALSE(shown(p("/modePanel")));
    EXPECT_TRUE(shown(p("/cityLevelPanel")));
    EXPECT_TRUE(shown(p("/offRoadLevelPanel")));
    // With both flags set the stored mode ends as off-road, and both flags go back to 0 so that
    // they take effect once.
    EXPECT_EQ(prefs->getInt("SelectedMode"), 1);
    EXPECT_EQ(prefs->getInt("AllCityLevelsCompleted"), 0);
    EXPECT_EQ(prefs->getInt("AllOffRoadLevelsCompleted"), 0);
    step(30);
    EXPECT_EQ(menu().offRoadLevelsScroll->page(), 2);
}

TEST_F(MainMenuTest, ALockedLevelDoesNotStartEvenWhenTapped) {
    prefs->setInt("TotalLevelsUnlocked", 2);
    open();
    menu().ActiveLevelPanel(true);
    menu().ActiveSelectedMode(0);
    step(30);
    auto* ui = UiSystem::of(world);
    // Progress 2 opens levels 0 to 2, so 3 is the first locked one. The tap itself succeeds: the
    // button does receive it, and the refusal comes from the menu.
    ASSERT_TRUE(ui->tap(cityButton(3)));
    menu().SelectLevel(7);
    // One past the last of the 60 buttons, and -1 below the first: both must be ignored rather
    // than used as an index.
    menu().SelectLevel(60);
    menu().SelectLevel(-1);
    // Longer than the eight seconds a started level waits before loading, so a start that slipped
    // through would have had time to show.
    run(9.0);
    EXPECT_FALSE(prefs->hasKey("SelectedLevel"));
    EXPECT_FALSE(shown(p("/loadingPanel")));
    EXPECT_TRUE(loadedScenes.empty());
}

TEST_F(MainMenuTest, ALockedLevelSaysWhatOpensItAndShowsItsNumber) {
    prefs->setInt("TotalLevelsUnlocked", 5);
    open();
    menu().ActiveLevelPanel(true);
    menu().ActiveSelectedMode(0);
    step(30);
    // Buttons count from one for the player: index 7 reads 8. The level to finish first is the one
    // before it, so its shown number equals the index, and index 7 asks for level 7.
    EXPECT_EQ(object(cityButton(7).path() + "/Lock/Number").getComponent<Text>()->text(), "8");
    EXPECT_FALSE(shown(p("/lockedLevelInfo")));
    struct Case {
        int level;
        const char* message;
    };
    for (const Case& c : {Case{7, "Finish level 7 first"}, Case{6, "Finish level 6 first"},
                          Case{59, "Finish level 59 first"}}) {
        // Progress 5 puts the list on its first page, where button 59 cannot be tapped. Button 7
        // is tapped in its place, and the direct call after it must replace the message.
        ASSERT_TRUE(UiSystem::of(world)->tap(cityButton(c.level == 59 ? 7 : c.level))) << c.level;
        if (c.level == 59) menu().SelectLevel(59); // off this page: by call
        EXPECT_TRUE(shown(p("/lockedLevelInfo")));
        EXPECT_EQ(menu().lockedLevelText->text(), c.message);
        run(1.5); // a press while it shows keeps it up for its full time again
    }
    // The last press is already 1.5 s old. This wait brings it to 0.1 s before the limit, where
    // the panel is still up, and the 0.2 s below carries it 0.1 s past.
    run(MainMenu_Manger::kLockedInfoSeconds - 1.6);
    EXPECT_TRUE(shown(p("/lockedLevelInfo")));
    run(0.2);
    EXPECT_FALSE(shown(p("/lockedLevelInfo")));
    // An open level says nothing and starts.
    ASSERT_TRUE(UiSystem::of(world)->tap(cityButton(5)));
    EXPECT_FALSE(shown(p("/lockedLevelInfo")));
    EXPECT_EQ(prefs->getInt("SelectedLevel"), 5);
    // Level 0 has no level before it, so the message stops at 1 instead of naming a level 0.
    EXPECT_EQ(MainMenu_Manger::lockedLevelMessage(0), "Finish level 1 first");
}

TEST_F(MainMenuTest, FinishedLevelsShowTheirStarsAndBestTimeLeft) {
    prefs->setInt("TotalLevelsUnlocked", 4);
    // The stored keys count levels from one, the buttons from zero: CityLevel1 belongs to
    // cityButton(0) and OffRoadLevel2 to offRoadButton(1). Times are whole seconds shown as
    // minutes and seconds, so 75 reads 01:15 and 130 reads 02:10.
    prefs->setInt("CityLevel1Stars", 3);
    prefs->setInt("CityLevel1BestTimeLeft", 75);
    prefs->setInt("CityLevel3Stars", 1);
    prefs->setInt("CityLevel3BestTimeLeft", 9);
    prefs->setInt("OffRoadLevel2Stars", 2);
    prefs->setInt("OffRoadLevel2BestTimeLeft", 130);
    open();
    struct Case {
        GameObject* button;
        bool finished;
        int stars;
        const char* best;
    };
    // Buttons 1 and 3 are open at progress 4 but have no stored result, so their result block must
    // stay hidden: being unlocked is not the same as being finished.
    const Case cases[] = {{&cityButton(0), true, 3, "01:15 LEFT"},    {&cityButton(1), false, 0, ""},
                          {&cityButton(2), true, 1, "00:09 LEFT"},    {&cityButton(3), false, 0, ""},
                          {&offRoadButton(1), true, 2, "02:10 LEFT"}, {&offRoadButton(0), false, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->path());
        GameObject& result = object(c.button->path() + "/Result");
        EXPECT_EQ(result.activeSelf(), c.finished);
        if (!c.finished) continue;
        auto* stars = object(c.button->path() + "/Result/Stars").getComponent<LevelStars>();
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->shown(), c.stars);
        ASSERT_EQ(stars->stars.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stars->stars[std::size_t(i)]->color,
                      i < c.stars ? stars->earnedColor : stars->unearnedColor);
        EXPECT_EQ(object(c.button->path() + "/Result/Best").getComponent<Text>()->text(), c.best);
    }
}

TEST_F(MainMenuTest, AnOpenLevelLoadsItsSceneEightSecondsAfterTheLoadingPanel) {
    struct Case {
        int mode;
        int scene;
        const char* key;
    };
    for (Case c : {Case{0, 2, "SelectedLevel"}, Case{1, 3, "SelectedOffRoadLevel"}}) {
        SCOPED_TRACE(c.mode);
        world.scene().destroyAllExceptPersistent();
        step();
        // The fixture's record runs on through both passes; without clearing it the second would
        // see the first one's scene.
        loadedScenes.clear();
        // Twenty serves both passes: it is the newest city level in the first and lies above the
        // 15 that off-road needs in the second.
        prefs->setInt("TotalLevelsUnlocked", 20);
        prefs->setInt("TotalOffRoadLevelsUnlocked", 4);
        open();
        menu().ActiveLevelPanel(true);
        menu().ActiveSelectedMode(c.mode);
        step(30);
        // City level 20 is the newest, on the third page; off-road 4 on the first.
        const int level = c.mode == 0 ? 20 : 4;
        auto& button = c.mode == 0 ? cityButton(level) : offRoadButton(level);
        ASSERT_TRUE(UiSystem::of(world)->tap(button));
        EXPECT_EQ(prefs->getInt(c.key), level);
        EXPECT_TRUE(shown(p("/loadingPanel")));
        // Level 2 is open in both modes, so only the load already under way can be what turns this
        // choice down.
        menu().SelectLevel(2); // a second choice while loading is ignored
        EXPECT_EQ(prefs->getInt(c.key), level);
        // The two waits bracket the delay: nothing may load at 7.9 s, and at 8.1 s the load has
        // been asked for.
        run(7.9);
        EXPECT_TRUE(loadedScenes.empty());
        run(0.2);
        // The scene file is read on a worker thread: wait for it (a few frames, however fast they run).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (loadedScenes.empty() && std::chrono::steady_clock::now() < deadline)
            step();
        EXPECT_EQ(loadedScenes, std::vector<int>{c.scene});
    }
}

TEST_F(MainMenuTest, AModeOtherThanCityOrOffRoadSelectsAndPagesNothing) {
    // Progress 30 would take the city list to page 3, so finding it on page 0 below means that
    // paging really was skipped.
    prefs->setInt("TotalLevelsUnlocked", 30);
    open();
    menu().ActiveSelectedMode(2);
    EXPECT_EQ(prefs->getInt("SelectedMode"), 2);
    EXPECT_FALSE(shown(p("/cityLevelPanel")));
    EXPECT_FALSE(shown(p("/offRoadLevelPanel")));
    // Level 0 is open in both lists, so what stops it here is the mode, not a lock.
    menu().SelectLevel(0);
    menu().ChangePaginationOnUnlockLevels();
    run(9.0);
    EXPECT_EQ(menu().cityLevelsScroll->page(), 0);
    EXPECT_FALSE(prefs->hasKey("SelectedLevel"));
    EXPECT_FALSE(prefs->hasKey("SelectedOffRoadLevel"));
    EXPECT_FALSE(shown(p("/loadingPanel")));
    EXPECT_TRUE(loadedScenes.empty());
}

TEST_F(MainMenuTest, QualityFollowsTheStoredChoiceOnlyAbove2048MB) {
    struct Case {
        int memory;
        int stored; // -1: absent
        int level;
    };
    // At 2048 MB or less the level is 3 whatever is stored. From 2049 MB the stored choice counts,
    // and 1 is used when there is none.
    for (Case c : {Case{2048, 0, 3}, Case{2048, 2, 3}, Case{1024, -1, 3}, Case{2049, 2, 2}, Case{2049, 0, 0},
                   Case{2049, -1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.memory << " MB, stored " << c.stored);
        world.scene().destroyAllExceptPersistent();
        step();
        app->overrideSystemMemory(c.memory);
        // The app services live on from pass to pass, so the level is put back to a known value
        // before the menu opens.
        app->setQualityLevel(1);
        if (c.stored < 0)
            prefs->deleteKey("QualityIndex");
        else
            prefs->setInt("QualityIndex", c.stored);
        open();
        EXPECT_EQ(app->qualityLevel(), c.level);
        // The marked box follows the player's choice, not the level in force: at 2048 MB with 0
        // stored, box 0 is marked while the level is 3.
        const int chosen = c.stored < 0 ? 1 : c.stored;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(menu().qualityImages[std::size_t(i)]->sprite,
                      i == chosen ? menu().selectedBox : menu().unselectedBox);
        menu().SetQualitySetting(2);
        EXPECT_EQ(prefs->getInt("QualityIndex"), 2);
        EXPECT_EQ(app->qualityLevel(), c.memory > 2048 ? 2 : 3);
        // 7 matches none of the three choices: the number is stored, but the level stays where the
        // call before left it.
        menu().SetQualitySetting(7);
        EXPECT_EQ(app->qualityLevel(), c.memory > 2048 ? 2 : 3);
        EXPECT_EQ(prefs->getInt("QualityIndex"), 7);
    }
    // The low-device call acts only on the memory size: at 2048 MB it forces level 3, at 4096 MB
    // it leaves the level of 0 alone.
    app->overrideSystemMemory(2048);
    menu().SetQualitySettingForLowDevices();
    EXPECT_EQ(app->qualityLevel(), 3);
    app->setQualityLevel(0);
    app->overrideSystemMemory(4096);
    menu().SetQualitySettingForLowDevices();
    EXPECT_EQ(app->qualityLevel(), 0);
}

TEST_F(MainMenuTest, TheLevelListsHoldOneButtonPerCatalogueRecord) {
    // Catalogues of other sizes than the game's: the lists, their pages and their paging follow.
    for (auto [file, array, keep] : {std::tuple{"levels/city.json", "cityLevels", 23},
                                     std::tuple{"levels/offroad.json", "offRoadLevels", 4}}) {
        std::ifstream in(std::string(GROUNDWORK_SOURCE_DIR "/assets/") + file);
        nlohmann::json data = nlohmann::json::parse(in);
        auto& records = data["components"][0][array];
        // Cuts the real catalogue down and keeps the rest of the file as it is. keep must not
        // exceed the number of records, since the iterator would then run past the end.
        records.erase(records.begin() + keep, records.end());
        // Puts the shortened data in place under the asset's own path; this has to come before
        // open(), which builds the buttons from it.
        assets->adopt(file, data);
    }
    prefs->setInt("TotalLevelsUnlocked", 22);
    prefs->setInt("TotalOffRoadLevelsUnlocked", 3);
    open();
    ASSERT_EQ(menu().levels.size(), 23u);
    ASSERT_EQ(menu().offRoadlevels.size(), 4u);
    GameObject& content = *menu().cityLevelsScroll->content;
    // 23 records make pages of 10, 10 and 3 buttons, so the third page holds three; the 4 off-road
    // records fit on one.
    ASSERT_EQ(content.transform().childCount(), 3);
    EXPECT_EQ(content.transform().getChild(2)->childCount(), 3);
    EXPECT_EQ(menu().offRoadLevelsScroll->content->transform().childCount(), 1);

    // The last button is where today's paths put it, numbered and marked, and it plays its own level.
    GameObject& last = object(p("/cityLevelPanel/cityLevelsScroll/Content/Page2/SelectLevel22"));
    // The number in the name is the index in the whole list, not on the page, and the path must
    // lead to the same object that the menu's own list holds.
    EXPECT_EQ(&last, &cityButton(22));
    EXPECT_EQ(last.transform().find("Number")->gameObject().getComponent<Text>()->text(), "23");
    EXPECT_EQ(last.transform().find("Current/Number")->gameObject().getComponent<Text>()->text(), "23");
    EXPECT_FALSE(child(last, 1));
    EXPECT_TRUE(child(last, 2));
    menu().ActiveLevelPanel(true);
    menu().ActiveSelectedMode(0);
    step(30);
    EXPECT_EQ(menu().cityLevelsScroll->page(), 2);
    ASSERT_TRUE(UiSystem::of(world)->tap(last));
    EXPECT_EQ(prefs->getInt("SelectedLevel"), 22);
}

TEST_F(MainMenuTest, EveryLevelButtonShowsTheMachineOfItsLevel) {
    open();
    // Pairs each catalogue with the button list built from it, in the same order, so that record i
    // and button i can be compared.
    auto catalogues = {std::pair{menu().catalogue(0), &menu().levels},
                       std::pair{menu().catalogue(1), &menu().offRoadlevels}};
    std::set<std::string> seen;
    for (auto [levels, buttons] : catalogues) {
        ASSERT_EQ(int(buttons->size()), levels.size());
        for (int i = 0; i < levels.size(); ++i) {
            SCOPED_TRACE(i);
            Transform* icon = (*buttons)[std::size_t(i)]->transform().find("KindIcon");
            ASSERT_NE(icon, nullptr);
            ASSERT_EQ(icon->childCount(), 1);
            const VehicleKind* kind = VehicleKinds::find(levels.record(i)->playerType);
            ASSERT_NE(kind, nullptr);
            // The icon's single child is named after the machine's data name, which is how the
            // test can tell which machine is drawn.
            EXPECT_EQ(icon->getChild(0)->gameObject().name(), kind->dataName);
            seen.insert(std::string(kind->dataName));
        }
    }
    EXPECT_GE(seen.size(), 2u) << "the catalogues mix machines, and the buttons say which";
}

TEST_F(MainMenuTest, SettingsChoicesAreBuiltWithTheirLabelsAndOneMarkPerAvatar) {
    prefs->setInt("QualityIndex", 2);
    open();
    const char* quality[] = {"LOW", "MEDIUM", "HIGH"};
    const char* controls[] = {"BUTTONS", "TILT", "WHEEL"};
    ASSERT_EQ(menu().qualityImages.size(), 3u);
    ASSERT_EQ(menu().controlsImages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject& q = object(p("/settingPanel/Quality/SetQualitySetting" + std::to_string(i)));
        GameObject& c = object(p("/settingPanel/Controls/SetVehicleControls" + std::to_string(i)));
        EXPECT_EQ(q.transform().find("Label")->gameObject().getComponent<Text>()->text(), quality[i]);
        EXPECT_EQ(c.transform().find("Label")->gameObject().getComponent<Text>()->text(), controls[i]);
        // The menu's list must hold the very image on the button found by path; a mix-up in order
        // would mark the wrong choice.
        EXPECT_EQ(menu().qualityImages[std::size_t(i)].get(), q.getComponent<UiImage>());
        EXPECT_EQ(q.getComponent<UiImage>()->sprite, i == 2 ? menu().selectedBox : menu().unselectedBox);
    }
    ASSERT_EQ(menu().smallGreenCircle.size(), menu().avatars.size());
    for (std::size_t i = 0; i < menu().avatars.size(); ++i) {
        GameObject& a = object(p("/profilePanel/Card/Avatars/AvatarSelection" + std::to_string(i)));
        EXPECT_EQ(a.transform().find("Picture")->gameObject().getComponent<UiImage>()->sprite,
                  menu().avatars[i]);
        EXPECT_EQ(menu().smallGreenCircle[i].get(), &a.transform().find("smallGreenCircle")->gameObject());
    }
    ASSERT_TRUE(UiSystem::of(world)->tap(object(p("/mainPanel/ActiveSettingPanel"))));
    ASSERT_TRUE(UiSystem::of(world)->tap(object(p("/settingPanel/Quality/SetQualitySetting0"))));
    EXPECT_EQ(prefs->getInt("QualityIndex"), 0);
    // The fixture reports 4096 MB, above the low-memory limit, so the tapped choice takes effect
    // as well as being stored.
    EXPECT_EQ(app->qualityLevel(), 0);
}

TEST_F(MainMenuTest, AvatarChoiceMovesThePictureMarksOneButtonAndIsStored) {
    prefs->setInt("CurrentAvatar", 3);
    open();
    auto& pos = *menu().selectedAvatarPos;
    // The picture's position depends on the avatar: number 3 sits at (-5, -15) and number 2,
    // chosen below, at (6, -16). pos is a reference, so later checks read the moved value.
    EXPECT_EQ(pos.anchoredPosition, Vec2(-5.0f, -15.0f));
    EXPECT_EQ(menu().selectedAvatar->sprite, menu().avatars[3]);
    EXPECT_EQ(menu().topBarAvatar->sprite, menu().avatars[3]);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(menu().smallGreenCircle[std::size_t(i)]->activeSelf(), i == 3) << i;

    ASSERT_TRUE(UiSystem::of(world)->tap(object(p("/TopBar/ActiveProfilePanel"))));
    ASSERT_TRUE(UiSystem::of(world)->tap(object(p("/profilePanel/Card/Avatars/AvatarSelection2"))));
    EXPECT_EQ(pos.anchoredPosition, Vec2(6.0f, -16.0f));
    EXPECT_EQ(prefs->getInt("CurrentAvatar"), 2);

    // An avatar without a picture: every mark goes, pictures and position stay, the number is kept.
    menu().AvatarSelection(9);
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(menu().smallGreenCircle[std::size_t(i)]->activeSelf()) << i;
    EXPECT_EQ(menu().selectedAvatar->sprite, menu().avatars[2]);
    EXPECT_EQ(pos.anchoredPosition, Vec2(6.0f, -16.0f));
    EXPECT_EQ(prefs->getInt("CurrentAvatar"), 9);
}

TEST_F(MainMenuTest, AnEmptyNameIsStoredAndShownAsPlayer) {
    prefs->setString("PlayerName", "Ann Lee");
    open();
    auto& field = *menu().playerName;
    EXPECT_EQ(field.text(), "Ann Lee");
    EXPECT_EQ(menu().topBarName->text(), "Ann Lee");
    menu().ActiveProfilePanel(true);
    ASSERT_TRUE(UiSystem::of(world)->enterText(field, ""));
    // Closing the panel is what saves the name; no save is called here, and the empty text becomes
    // the default both in the store and in the top bar.
    menu().ActiveProfilePanel(false);
    EXPECT_EQ(prefs->getString("PlayerName"), "player");
    EXPECT_EQ(menu().topBarName->text(), "player");
    EXPECT_FALSE(shown(p("/profilePanel")));
    menu().ActiveProfilePanel(true);
    // The line break is dropped on entry, so the stored name is the single word Bob.
    ASSERT_TRUE(UiSystem::of(world)->enterText(field, "Bo\nb"));
    menu().SaveAvatarName();
    EXPECT_EQ(prefs->getString("PlayerName"), "Bob");
}

TEST_F(MainMenuTest, DrivingControlsOutsideTheThreeModesKeepTheModeAndMarkNothing) {
    prefs->setInt("MobileController", 2);
    open();
    EXPECT_EQ(DrivingControls::of(world).mode(), 2);
    // Modes run from 0 to 2. For 3 the number is stored, but driving keeps mode 2 from the menu's
    // opening and no box is marked; a tap on a real choice afterwards works as usual.
    menu().SetVehicleControls(3);
    EXPECT_EQ(DrivingControls::of(world).mode(), 2);
    EXPECT_EQ(prefs->getInt("MobileController"), 3);
    for (const auto& image : menu().controlsImages)
        EXPECT_EQ(image->sprite, menu().unselectedBox);
    ASSERT_TRUE(UiSystem::of(world)->tap(object(p("/mainPanel/ActiveSettingPanel"))));
    ASSERT_TRUE(UiSystem::of(world)->tap(object(p("/settingPanel/Controls/SetVehicleControls1"))));
    EXPECT_EQ(DrivingControls::of(world).mode(), 1);
    EXPECT_EQ(menu().controlsImages[1]->sprite, menu().selectedBox);
}

TEST_F(MainMenuTest, CoinLabelsShowTheBalance) {
    prefs->setInt("TotalCoinsEarned", 12345);
    open();
    EXPECT_EQ(object(p("/TopBar/Coins/coinsText")).getComponent<Text>()->text(), "12345");
}

TEST_F(MainMenuTest, PanelsOpenAndCloseInPairs) {
    open();
    menu().ActiveExitPanel(true);
    EXPECT_TRUE(shown(p("/exitPanel")));
    EXPECT_FALSE(shown(p("/mainPanel")));
    menu().ActiveExitPanel(false);
    EXPECT_TRUE(shown(p("/mainPanel")));
    menu().ActiveSettingPanel(true);
    EXPECT_TRUE(shown(p("/settingPanel")));
    EXPECT_FALSE(shown(p("/mainPanel")));
    menu().ActiveExitPanel(true); // the exit panel closes settings and profile
    EXPECT_FALSE(shown(p("/settingPanel")));
    menu().ActiveExitPanel(false);
    menu().ActiveModePanel(true);
    menu().ActiveLevelPanel(true);
    // Choosing the mode is what brings up the city list. Going back then takes one level at a
    // time, from the list to the mode panel and from there to the main panel.
    menu().ActiveSelectedMode(0);
    EXPECT_TRUE(shown(p("/cityLevelPanel")));
    menu().ActiveLevelPanel(false);
    EXPECT_TRUE(shown(p("/modePanel")));
    EXPECT_FALSE(shown(p("/cityLevelPanel")));
    menu().ActiveModePanel(false);
    EXPECT_TRUE(shown(p("/mainPanel")));
    EXPECT_FALSE(shown(p("/modePanel")));
}

TEST_F(MainMenuTest, LinksOpenOnlyWebAddressesAndQuitLeaves) {
    open();
    menu().OpenLink("https://groundwork-game.example/games");
    menu().OpenLink("http://example.org/a?b=c");
    // Refused are other schemes, an address with a space and more text after it, an empty string
    // and a scheme with nothing behind it. The comparison below covers order and count, so one
    // extra link would fail it.
    for (const char* bad : {"file:///etc/passwd", "mailto:crew@example.org", "javascript:alert(1)",
                            "https://example.org/ --new-window", "", "https:"})
        menu().OpenLink(bad);
    EXPECT_EQ(openedLinks, (std::vector<std::string>{"https://groundwork-game.example/games",
                                                     "http://example.org/a?b=c"}));
    ASSERT_TRUE(UiSystem::of(world)->tap(object(p("/mainPanel/OpenLink"))));
    EXPECT_EQ(openedLinks.back(), "https://groundwork-game.example/privacy");
    EXPECT_FALSE(world.quitRequested());
    // Quitting only raises a request on the world, so the test can go on and read it.
    menu().Quit();
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(MainMenuTest, ASecondMenuControllerRemovesItsObject) {
    MainMenu_Manger& first = open();
    GameObject& extra = world.scene().createObject("SecondMenu");
    extra.addComponent<MainMenu_Manger>();
    // One frame is enough for the newcomer to find the first menu in place and remove its whole
    // object, not just its component.
    step();
    EXPECT_EQ(MainMenu_Manger::instance.get(), &first);
    EXPECT_EQ(world.scene().find("/SecondMenu"), nullptr);
}

} // namespace
} // namespace gw::test
