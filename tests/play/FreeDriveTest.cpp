// Free drive: which machines a player may drive where (met in a finished level, in a world with
// work for them), where a drive takes place, the one-shot request from the menu, and the gameplay
// scene run as a drive: no objective card, countdown, coins or end, its task's completion only said,
// and a switch of machine starting the scene afresh.
#include <gtest/gtest.h>

#include "game/play/FreeDrive.h"
#include "game/play/FreeDriveChoice.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/ShowMeHow.h"
#include "game/play/VehicleKinds.h"
#include "game/vehicles/KindRows.h"
#include "tests/play/PlayFixture.h"

namespace gw::test {
namespace {

using K = PlayerType;

// Works on the choice functions alone: prefs and two small catalogues are passed in, and no
// gameplay scene is built. Level numbers in these tests are indices from 0, so in the city the
// trucks are 0 and 3 and the cranes 2 and 5.
class FreeDriveChoiceTest : public WorldFixture {
protected:
    PrefsStore prefs;
    // Handles to the records, not their owners: a catalogue reads as empty once its component is
    // gone, so the object made in SetUp has to stay in the world.
    LevelCatalogue city, offRoad;
    // City: truck, fork, crane, truck, bulldozer, crane. Off-road: truck, dumper, truck.
    void SetUp() override {
        WorldFixture::SetUp();
        addShippedKinds(); // the machines' names come from their registry
        auto& objects = world.scene().createObject("catalogues");
        auto& c = objects.addComponent<CityLevelsData>();
        for (K k : {K::truck, K::fork, K::crane, K::truck, K::bulldozer, K::crane}) {
            c.cityLevels.emplace_back();
            c.cityLevels.back().playerType = k;
        }
        auto& o = objects.addComponent<OffRoadLevelsData>();
        for (K k : {K::truck, K::dumper, K::truck}) {
            o.offRoadLevels.emplace_back();
            o.offRoadLevels.back().playerType = k;
        }
        city = c.catalogue();
        offRoad = o.catalogue();
    }
};

// The unlock is the index of the newest open level. With 2 stored, levels 0 and 1 are finished and
// 2 is merely open.
TEST_F(FreeDriveChoiceTest, ALevelIsFinishedByItsBestResultOrByTheUnlockPastIt) {
    EXPECT_FALSE(FreeDriveChoice::finished(prefs, city, 0)) << "a fresh install has finished nothing";
    prefs.setInt("TotalLevelsUnlocked", 2);
    EXPECT_TRUE(FreeDriveChoice::finished(prefs, city, 1));
    EXPECT_FALSE(FreeDriveChoice::finished(prefs, city, 2)) << "open is not finished";
    // The key counts from 1, so level index 5 is stored as CityLevel6Stars. With six levels the
    // unlock stops at 5, which alone could never show level 5 as finished.
    prefs.setInt("CityLevel6Stars", 1); // the last level never raises the unlock
    EXPECT_TRUE(FreeDriveChoice::finished(prefs, city, 5));
    EXPECT_FALSE(FreeDriveChoice::finished(prefs, city, 6)) << "no such level";
    // Each world has its own progress: city results finish nothing off-road.
    EXPECT_FALSE(FreeDriveChoice::finished(prefs, offRoad, 0));
}

TEST_F(FreeDriveChoiceTest, MachinesMetInEitherWorldAreOfferedWhereTheWorldHasWorkForThem) {
    // The lists are compared in order as well as content. Fork stands before truck although the
    // truck's level comes first, so the order is not that of the levels.
    struct Case {
        const char* what;
        int cityUnlocked, offRoadUnlocked;
        std::vector<K> met, inCity, offRoadWorld;
    };
    const Case cases[] = {
        {"a fresh install", 0, 0, {}, {}, {}},
        {"the first level", 1, 0, {K::truck}, {K::truck}, {K::truck}},
        {"three levels: a crane, which off-road has none of",
         3,
         0,
         {K::fork, K::truck, K::crane},
         {K::fork, K::truck, K::crane},
         {K::truck}},
        {"off-road's dumper drives in the city too only where the city has it",
         1,
         2,
         {K::truck, K::dumper},
         {K::truck},
         {K::truck, K::dumper}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both unlocks are written for every case, zeros too, so no case inherits progress from
        // the one before.
        prefs.setInt("TotalLevelsUnlocked", c.cityUnlocked);
        prefs.setInt("TotalOffRoadLevelsUnlocked", c.offRoadUnlocked);
        // Machines are pooled over both worlds first, and each world then keeps those it has a
        // level for. That is why a truck met in the first city level is offered off-road with no
        // off-road level finished.
        const auto met = FreeDriveChoice::machinesMet(prefs, city, offRoad);
        EXPECT_EQ(met, c.met);
        EXPECT_EQ(FreeDriveChoice::machinesIn(city, met), c.inCity);
        EXPECT_EQ(FreeDriveChoice::machinesIn(offRoad, met), c.offRoadWorld);
    }
}

// With nothing finished the machine's first level serves, and -1 says the world has no level for
// it. With the unlock at 4, levels 0 to 3 are finished: the truck moves on to 3, while the crane
// stays at 2 because its other level, 5, is not finished yet.
TEST_F(FreeDriveChoiceTest, ADriveTakesPlaceAtTheNewestFinishedLevelOfItsMachineElseTheFirst) {
    EXPECT_EQ(FreeDriveChoice::placeOf(prefs, city, K::truck), 0);
    EXPECT_EQ(FreeDriveChoice::placeOf(prefs, city, K::crane), 2);
    EXPECT_EQ(FreeDriveChoice::placeOf(prefs, offRoad, K::crane), -1);
    prefs.setInt("TotalLevelsUnlocked", 4);
    EXPECT_EQ(FreeDriveChoice::placeOf(prefs, city, K::truck), 3);
    EXPECT_EQ(FreeDriveChoice::placeOf(prefs, city, K::crane), 2);
    // A result on level index 5 is enough by itself to make it the crane's newest finished level,
    // though the unlock is still 4.
    prefs.setInt("CityLevel6Stars", 2);
    EXPECT_EQ(FreeDriveChoice::placeOf(prefs, city, K::crane), 5);
}

// World 0 is open from the start and world 1 needs an unlock of 15. Only the prefs are asked, so
// the six-level city of this fixture does not matter. An unknown world is closed.
TEST_F(FreeDriveChoiceTest, OffRoadOpensWithItsMode) {
    EXPECT_TRUE(FreeDriveChoice::worldOpen(prefs, 0));
    prefs.setInt("TotalLevelsUnlocked", 14);
    EXPECT_FALSE(FreeDriveChoice::worldOpen(prefs, 1));
    prefs.setInt("TotalLevelsUnlocked", 15);
    EXPECT_TRUE(FreeDriveChoice::worldOpen(prefs, 1));
    EXPECT_FALSE(FreeDriveChoice::worldOpen(prefs, 2));
}

TEST_F(FreeDriveChoiceTest, TheRequestIsTakenOnceAndNamesItsEvents) {
    EXPECT_FALSE(FreeDriveChoice::take(prefs));
    // The lookup is by registered name, so it depends on the kinds added in SetUp.
    const K drill = VehicleKinds::find("drillExcavator")->type;
    FreeDriveChoice::request(prefs, 1, drill);
    EXPECT_EQ(prefs.getString(FreeDriveChoice::kKindKey), "drillExcavator") << "kept by name, not by value";
    auto r = FreeDriveChoice::take(prefs);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->world, 1);
    EXPECT_EQ(r->kind, drill);
    // Taking the request clears the pending flag, which is what makes the second take come back
    // empty.
    EXPECT_EQ(prefs.getInt(FreeDriveChoice::kPendingKey), 0);
    EXPECT_FALSE(FreeDriveChoice::take(prefs)) << "a killed run opens its next level as a level";
    // A pending request whose name no registered machine bears is still handed over, with
    // kPlayerTypeFromRegistry as its kind. Refusing it is left to whoever takes it.
    prefs.setInt(FreeDriveChoice::kPendingKey, 1);
    prefs.setString(FreeDriveChoice::kKindKey, "hovercraft");
    EXPECT_EQ(FreeDriveChoice::take(prefs)->kind, kPlayerTypeFromRegistry);
    // The name is joined from FreeDrive, the world, the machine's name with a capital first
    // letter, and the step.
    EXPECT_EQ(FreeDriveChoice::eventName(1, drill, "Start"), "FreeDriveOffRoadDrillExcavatorStart");
    EXPECT_EQ(FreeDriveChoice::eventName(0, K::pathPainter, "TaskDone"), "FreeDriveCityPathPainterTaskDone");
}

// Builds the gameplay scene with a FreeDrive on its manager. SetUp only stores the hook, so a test
// writes its prefs and request first, then calls build(), and may use drive only after that.
class FreeDriveTest : public PlayFixture {
protected:
    FreeDrive* drive = nullptr;
    std::vector<std::string> events;
    void SetUp() override {
        PlayFixture::SetUp();
        drivableTruck = true;
        onManager = [this](GameObject& managerObject) {
            drive = &managerObject.addComponent<FreeDrive>();
            drive->taskDoneNote = panel("taskDoneNote");
            drive->captionText = withText<Text>("caption", &canvas->transform());
            drive->machineText = withText<Text>("machine", &canvas->transform());
            gm->freeDrive = drive->ref<FreeDrive>();
        };
        // Only analytics names are kept, in the order sent, so a test can compare the whole list
        // and notice an event too many.
        world.setTraceSink([this](const nlohmann::json& e) {
            if (e["ev"] == "analytics") events.push_back(e["name"]);
        });
    }
};

TEST_F(FreeDriveTest, ADriveHasNoObjectiveCountdownCoinsOrEnd) {
    // An unlock of 7 finishes levels 0 to 6, all of them truck levels in this fixture, so the
    // drive belongs at index 6.
    prefs->setInt("TotalLevelsUnlocked", 7);
    FreeDriveChoice::request(*prefs, 0, K::truck);
    build(0, 30); // the stored level is not where the drive goes
    EXPECT_TRUE(drive->active);
    EXPECT_EQ(prefs->getInt(FreeDriveChoice::kPendingKey), 0);
    EXPECT_EQ(gm->currentLevel, 6) << "the newest finished truck level lends its place";
    EXPECT_FALSE(shown(gm->objectivePanel));
    EXPECT_EQ(drive->captionText->text(), "FREE DRIVE");
    EXPECT_EQ(drive->machineText->text(), "TRUCK");
    run(3.0);
    EXPECT_TRUE(gm->startEngine) << "the machine starts by itself";
    EXPECT_TRUE(shown(gm->raceUIPanel));
    EXPECT_FALSE(shown(gm->engineStartPanel));
    EXPECT_FALSE(timer->startTimer);
    // The clock is read twice, two seconds apart, so a countdown that runs despite its flag would
    // show too.
    const float clock = timer->time;
    run(2.0);
    EXPECT_EQ(timer->time, clock);

    gm->ShowLevelStatus(true);
    EXPECT_FALSE(gm->levelCompleting());
    EXPECT_TRUE(shown(drive->taskDoneNote));
    // Longer than the wait before a level's end, so a win panel that was merely delayed would be
    // up by now.
    run(level.finishDelay + 5.0);
    EXPECT_FALSE(shown(gm->winPanel));
    EXPECT_FALSE(shown(gm->levelCompletePanel));
    EXPECT_FALSE(shown(drive->taskDoneNote));
    EXPECT_TRUE(shown(gm->raceUIPanel)) << "the machine is still the player's";
    gm->ShowLevelStatus(false);
    run(0.1);
    EXPECT_FALSE(shown(gm->levelFailPanel));
    // The test is for the key, not its value: even a stored zero would mean the drive had written
    // a result.
    EXPECT_FALSE(prefs->hasKey("TotalCoinsEarned"));
    EXPECT_EQ(prefs->getInt("TotalLevelsUnlocked"), 7);
    EXPECT_FALSE(prefs->hasKey("CityLevel7Stars"));
    // The exact list also shows that the failed status sent nothing and that no level event
    // slipped in between.
    EXPECT_EQ(events, (std::vector<std::string>{"FreeDriveCityTruckStart", "FreeDriveCityTruckTaskDone"}));
}

// The parameter picks the way out of the running drive: true restarts, false switches to the
// machine already being driven.
class FreeDriveAfresh : public FreeDriveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FreeDriveAfresh, SwitchingMachineOrRestartingStartsTheSceneAfresh) {
    const bool restart = GetParam();
    prefs->setInt("TotalLevelsUnlocked", 2);
    FreeDriveChoice::request(*prefs, 1, K::truck);
    build(0, 0);
    ASSERT_TRUE(drive->active);
    EXPECT_EQ(drive->machines(), std::vector<K>{K::truck});
    // Pausing first stops time. Either way out has to set the scale back to 1 and close the pause
    // panel, or the next scene would begin frozen.
    gm->GamePause();
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    if (restart)
        gm->Restart();
    else
        drive->SwitchMachine(static_cast<int>(K::truck));
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_TRUE(shown(gm->loadingPanel));
    EXPECT_FALSE(shown(gm->levelPausePanel));
    // The first request was used up when the scene was built, so the same world and machine must
    // be stored again. Without that the reloaded scene would open as a level.
    EXPECT_EQ(prefs->getInt(FreeDriveChoice::kPendingKey), 1);
    EXPECT_EQ(prefs->getInt(FreeDriveChoice::kWorldKey), 1);
    EXPECT_EQ(prefs->getString(FreeDriveChoice::kKindKey), "truck");
    // Gives the load behind the loading panel time to happen; scene 3 is the off-road one.
    run(1.6);
    EXPECT_EQ(scenes->activeSceneIndex(), 3);
    EXPECT_EQ(events.back(), "FreeDriveOffRoadTruckEnd");
}

INSTANTIATE_TEST_SUITE_P(Ways, FreeDriveAfresh, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Restart" : "Switch");
                         });

// A drive takes a level's place, never its offers: no SHOW ME HOW for a level failed twice, and a
// pending watched run waits for no drive.
TEST_F(FreeDriveTest, ADriveOffersNoShowMeHowOfTheLevelItStandsIn) {
    ShowMeHow* how = nullptr;
    // Kept as a copy because onManager is replaced just below. A hook that called onManager itself
    // would call itself without end.
    auto withDrive = onManager;
    onManager = [&, withDrive](GameObject& managerObject) {
        withDrive(managerObject);
        how = &managerObject.addComponent<ShowMeHow>();
        how->pauseOffer = panel("pauseOffer");
        how->caption = panel("caption");
        gm->showMeHow = how->ref<ShowMeHow>();
    };
    prefs->setInt("TotalLevelsUnlocked", 2);
    // This key counts from 1 as well: CityLevel2Fails belongs to index 1, the very level the drive
    // stands in. Four failures are more than enough for the offer in a normal run.
    prefs->setInt("CityLevel2Fails", 4);
    prefs->setInt(ShowMeHow::kPendingKey, 1);
    FreeDriveChoice::request(*prefs, 0, K::truck);
    build(0, 0);
    ASSERT_TRUE(drive->active);
    EXPECT_EQ(gm->currentLevel, 1);
    EXPECT_FALSE(shown(how->pauseOffer));
    EXPECT_FALSE(shown(how->caption));
    EXPECT_FALSE(how->botPlaying);
}

// Only trucks have been met, so the crane is a real machine that is not on offer, while 99 is no
// machine on the list at all. Neither may start a load or store a new request.
TEST_F(FreeDriveTest, AMachineNotOfferedIsRefused) {
    prefs->setInt("TotalLevelsUnlocked", 2);
    FreeDriveChoice::request(*prefs, 0, K::truck);
    build(0, 0);
    drive->SwitchMachine(static_cast<int>(K::crane));
    drive->SwitchMachine(99);
    EXPECT_FALSE(shown(gm->loadingPanel));
    EXPECT_EQ(prefs->getInt(FreeDriveChoice::kPendingKey), 0);
}

TEST_F(FreeDriveTest, AStoredDriveNoLevelCanPlaceSendsTheGameToTheMenu) {
    FreeDriveChoice::request(*prefs, 0, K::crane); // every level of the fixture is a truck's
    std::vector<std::string> errors;
    world.log().setEnabled(true);
    world.log().setObserver([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    // The scene may be gone when build() returns, and the plain drive pointer would then dangle. A
    // Ref can be asked whether its object still exists.
    Ref<FreeDrive> stillThere;
    onManager = [this, &stillThere, made = onManager](GameObject& managerObject) {
        made(managerObject);
        stillThere = drive->ref<FreeDrive>();
    };
    build(0, 0);
    // The menu may already have replaced the level's scene, and the drive with it.
    EXPECT_TRUE(!stillThere || !stillThere->active);
    ASSERT_FALSE(errors.empty());
    // The error has to name the stored machine, so that the log explains why the menu opened.
    EXPECT_NE(errors.front().find("FreeDriveKind 'crane'"), std::string::npos) << errors.front();
    step(2);
    EXPECT_EQ(scenes->activeSceneIndex(), 1);
}

} // namespace
} // namespace gw::test
