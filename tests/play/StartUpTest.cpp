/*
 * Checks how a level starts, from the stored choices through the objective and engine-start stages
 * to the driving controls, and how it pauses and ends. Most tests set a stored value or fixture
 * setting, call build() and compare GameManager's state with what is expected. Delayed steps are
 * pinned by running to just before the moment, checking that nothing has changed, then running
 * just past it. The run() calls in a test add up, so changing one shifts all the checks after it.
 */
#include <gtest/gtest.h>

#include "engine/vehicle/DrivingControls.h"
#include "game/play/FinishLevel.h"
#include "tests/play/PlayFixture.h"

namespace gw::test {
namespace {

class StartUpTest : public PlayFixture {};

// build() stores mode 0 and index 0, but no controls mode, so the 0 for currentController is its
// default. The trace sink is set first because the start event is logged during build().
TEST_F(StartUpTest, FreshInstallPlaysTheFirstCityLevel) {
    std::vector<std::string> events;
    world.setTraceSink([&](const nlohmann::json& e) {
        if (e["ev"] == "analytics") events.push_back(e["name"]);
    });
    build();
    EXPECT_EQ(gm->currentMode, 0);
    EXPECT_EQ(gm->currentLevel, 0);
    EXPECT_EQ(gm->currentController, 0);
    ASSERT_TRUE(gm->spawnedLevel);
    ASSERT_TRUE(gm->currentLevelModel);
    EXPECT_EQ(gm->player.get(), gm->truck.get());
    EXPECT_TRUE(gm->truck->activeSelf());
    EXPECT_EQ(gm->truck->transform().position(), Vec3(5, 0, 7));
    EXPECT_EQ(gm->primaryObjText->text(), "Drive the truck to the site.");
    EXPECT_TRUE(shown(gm->objectivePanel));
    EXPECT_TRUE(shown(gm->tutorialHand));
    EXPECT_FALSE(gm->lvlNumber->gameObject().activeSelf()); // no test ads: the label is hidden
    EXPECT_TRUE(app->neverSleep());
    EXPECT_EQ(events, std::vector<std::string>{"Level1Start"});
}

TEST_F(StartUpTest, OnlyTheFirstCityLevelShowsTheTutorialHand) {
    build(0, 1);
    EXPECT_FALSE(shown(gm->tutorialHand));
}

// The event number is the index plus one: off-road index 29, the last of the 30 records, becomes
// OffRoadLevel30.
TEST_F(StartUpTest, OffRoadLevelEventsCarryTheirNumber) {
    std::vector<std::string> events;
    world.setTraceSink([&](const nlohmann::json& e) {
        if (e["ev"] == "analytics") events.push_back(e["name"]);
    });
    build(1, 29);
    EXPECT_EQ(gm->levelEventStem(), "OffRoadLevel30");
    EXPECT_EQ(events, std::vector<std::string>{"OffRoadLevel30Start"});
}

// Other events may still be logged, so the test searches each name for Start instead of expecting
// an empty list.
TEST_F(StartUpTest, AStoredModeWithoutLevelEventsLogsNoStart) {
    std::vector<std::string> events;
    world.setTraceSink([&](const nlohmann::json& e) {
        if (e["ev"] == "analytics") events.push_back(e["name"]);
    });
    build(2, 0);
    for (const auto& e : events)
        EXPECT_EQ(e.find("Start"), std::string::npos) << e;
}

TEST_F(StartUpTest, AStoredIndexBeyondTheCatalogueSpawnsNothingAndDoesNotCrash) {
    build(0, 60);
    EXPECT_FALSE(gm->spawnedLevel);
    EXPECT_FALSE(gm->player);
    // Lets the delayed start-up calls, such as the traffic switch at 0.5 s, run with no level and
    // no player.
    run(1.0);
}

// The checks fall at about 0.6, 8.4 and 8.6 s, on either side of 8.5. With nothing to drive, the
// engine-start panel is skipped: the crane's own panel opens and the timer starts at once.
TEST_F(StartUpTest, WithoutADrivableVehicleTheCraneStageOpensAtEightAndAHalfSeconds) {
    level.type = PlayerType::crane;
    build();
    run(0.6);
    EXPECT_FALSE(shown(gm->trafficVehicles)); // switched off at 0.5 s
    run(7.8);
    EXPECT_TRUE(shown(gm->objectivePanel));
    EXPECT_FALSE(timer->startTimer);
    run(0.2);
    EXPECT_FALSE(shown(gm->objectivePanel));
    EXPECT_FALSE(shown(gm->engineStartPanel));
    EXPECT_TRUE(shown(gm->craneUIPanel));
    EXPECT_TRUE(shown(gm->timeShowPanel));
    EXPECT_TRUE(timer->startTimer);
    EXPECT_TRUE(gm->startEngine);
}

TEST_F(StartUpTest, ASecondShowGameplayPanelOnlyCancelsDelayedCalls) {
    build();
    gm->ShowGameplayPanel();
    gm->craneUIPanel->setActive(false);
    // Queued between the two calls, so only the second call can have cancelled it.
    gm->invoke("DisableTraffic", 0.5f);
    gm->ShowGameplayPanel();
    EXPECT_FALSE(gm->isInvoking("DisableTraffic"));
    EXPECT_FALSE(shown(gm->craneUIPanel));
}

// From 0 the modes go 1, 2, then wrap to 0; the fourth press shows that the cycle continues after
// the wrap. Every press must update the stored value, the shared controls, the icon and the
// selection boxes together.
TEST_F(StartUpTest, ControlsIconCyclesAndStoresEachStep) {
    build();
    for (int expected : {1, 2, 0, 1}) {
        gm->SetVehicleControlsOnIcon();
        EXPECT_EQ(gm->currentController, expected);
        EXPECT_EQ(prefs->getInt("MobileController"), expected);
        EXPECT_EQ(DrivingControls::of(world).mode(), expected);
        EXPECT_EQ(gm->controllerImage->sprite, gm->controllerSprites[static_cast<std::size_t>(expected)]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(gm->controlsImages[static_cast<std::size_t>(i)]->sprite,
                      i == expected ? "selected.png" : "unselected.png");
    }
}

TEST_F(StartUpTest, TheStoredControlsModeIsAppliedAtStart) {
    prefs->setInt("MobileController", 2);
    build();
    EXPECT_EQ(DrivingControls::of(world).mode(), 2);
    EXPECT_EQ(gm->controllerImage->sprite, "wheel.png");
}

TEST_F(StartUpTest, TheStoredMirroredLayoutIsAppliedAtStart) {
    prefs->setInt("MirroredControls", 1);
    build();
    EXPECT_TRUE(DrivingControls::of(world).mirrored());
}

// The controls belong to the world and outlast a scene, so the start has to reset the layout when
// no key is stored, not just leave it alone.
TEST_F(StartUpTest, WithoutAStoredLayoutTheControlsAreNotMirrored) {
    DrivingControls::of(world).setMirrored(true); // left over from an earlier scene of the run
    build();
    EXPECT_FALSE(DrivingControls::of(world).mirrored());
}

// The values come in pairs around each limit: traffic is off at 1200 and on at 1201, and the far
// clip plane is still 1000 at 2048 and 300 at 2049.
TEST_F(StartUpTest, MemoryThresholdsTable) {
    struct Case {
        int megabytes;
        bool traffic;
        float farClip;
    };
    for (const Case& c : {Case{1200, false, 1000.0f}, Case{1201, true, 1000.0f}, Case{2048, true, 1000.0f},
                          Case{2049, true, 300.0f}}) {
        // The old GameManager must be gone before the next build(), since a second one destroys
        // itself while the first is there. The step lets the destruction take effect.
        world.scene().destroyAllExceptPersistent();
        step();
        systemMemory = c.megabytes;
        drivableTruck = true; // a drivable vehicle keeps the traffic past 0.5 s
        build();
        EXPECT_EQ(shown(gm->trafficVehicles), c.traffic) << c.megabytes;
        Camera* cam =
            gm->mainCameraObj->transform().getChild(0)->getChild(0)->gameObject().getComponent<Camera>();
        EXPECT_EQ(cam->farClipPlane, c.farClip) << c.megabytes;
    }
}

// After StartEngine() the countdown begins between 0.2 and 0.3 s, and the driving controls appear
// between 1.9 and 2.1 s.
TEST_F(StartUpTest, EngineStartStartsTheCountdownThenShowsTheControls) {
    drivableTruck = true;
    build();
    // Past the 8.5 s opening; a drivable vehicle stops at the engine-start panel and waits for
    // StartEngine().
    run(8.6);
    EXPECT_TRUE(shown(gm->engineStartPanel));
    ASSERT_TRUE(gm->playerVehicle);
    gm->StartEngine();
    EXPECT_TRUE(shown(gm->timeShowPanel));
    EXPECT_EQ(app->vibrationCount(), 1);
    run(0.2);
    EXPECT_FALSE(timer->startTimer);
    run(0.1);
    EXPECT_TRUE(timer->startTimer);
    run(1.6);
    EXPECT_FALSE(shown(gm->raceUIPanel));
    run(0.2);
    EXPECT_TRUE(shown(gm->raceUIPanel));
    EXPECT_TRUE(gm->playerVehicle->engineRunning);
}

// The bulldozer's row: its blade panel replaces the driving controls at engine start and on resume,
// and the finished bulldozer rolls on 2 s before it is held.
TEST_F(StartUpTest, TheBulldozerGetsItsOwnPanel) {
    level.type = PlayerType::bulldozer;
    // Without a finish delay, the 2 s before the hold count straight from ShowLevelStatus(), which
    // the checks at 1.9 and 2.1 s depend on.
    level.finishDelay = 0.0f;
    build();
    gm->StartEngine();
    run(2.1);
    EXPECT_FALSE(shown(gm->raceUIPanel));
    EXPECT_TRUE(shown(gm->bulldozerUIPanel));
    gm->GamePause();
    gm->GameResume();
    EXPECT_FALSE(shown(gm->raceUIPanel)) << "resumed in the blade stage, the driving controls stay away";
    // Added only now, as the fixture's bulldozer has no body. The finish therefore has to look the
    // body up itself instead of relying on one found at the start.
    auto& body = gm->bulldozer->addComponent<Rigidbody>();
    gm->ShowLevelStatus(true);
    EXPECT_FALSE(shown(gm->bulldozerUIPanel));
    run(1.9);
    EXPECT_FALSE(body.isKinematic);
    run(0.2);
    EXPECT_TRUE(body.isKinematic);
}

// The drilling excavator's row: its drill buttons join the driving controls at engine start, leave
// with them for the pause panel and come back with them.
TEST_F(StartUpTest, TheDrillingExcavatorShowsItsDrillButtonsBesideTheDrivingControls) {
    // Taken from the registry entry, so the level asks for the same kind whose vehicle and panel
    // slots the fixture filled.
    level.type = drillKind().type;
    build();
    gm->StartEngine();
    // Just short of the 2 s at which the controls appear, to show that the drill buttons don't
    // come early.
    run(1.9);
    EXPECT_FALSE(shown(drillPanel()));
    run(0.2);
    EXPECT_TRUE(shown(gm->raceUIPanel));
    EXPECT_TRUE(shown(drillPanel()));
    EXPECT_FALSE(shown(gm->bulldozerUIPanel));
    gm->GamePause();
    EXPECT_FALSE(shown(drillPanel())) << "the pause panel takes the drill buttons away";
    gm->GameResume();
    EXPECT_TRUE(shown(gm->raceUIPanel));
    EXPECT_TRUE(shown(drillPanel()));
    gm->ShowLevelStatus(true);
    EXPECT_FALSE(shown(drillPanel()));
}

TEST_F(StartUpTest, ASecondControllerDestroysItself) {
    build();
    auto& second = world.scene().createObject("second");
    second.addComponent<GameManager>();
    // A Ref turns empty when its object is destroyed, so it can be tested after the step, when the
    // plain reference is no longer valid.
    Ref<GameObject> secondRef = second.ref();
    step();
    EXPECT_FALSE(secondRef); // gone at the end of the frame
    EXPECT_EQ(world.scene().find("/second"), nullptr);
    EXPECT_EQ(GameManager::Instance.get(), gm);
}

// Calls onTriggerEnter() directly, so no physics step is needed. The zone switches itself off on
// the first tagged vehicle, which keeps the level from completing twice, and the truck is held at
// once, unlike the bulldozer with its 2 s of rolling.
TEST_F(StartUpTest, TheFinishZoneCompletesOnceAndStopsTheVehicle) {
    drivableTruck = true;
    build();
    GameObject& zone = world.scene().createObject("finish");
    auto& finish = zone.addComponent<FinishLevel>();
    auto* body = gm->truck->getComponent<Rigidbody>();
    auto* collider = gm->truck->getComponent<BoxCollider>();
    GameObject& other = world.scene().createObject("car");
    auto& otherCollider = other.addComponent<BoxCollider>();
    finish.onTriggerEnter(otherCollider); // untagged: nothing
    EXPECT_TRUE(zone.activeSelf());
    finish.onTriggerEnter(*collider);
    EXPECT_FALSE(zone.activeSelf());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(timer->stopTime);
    EXPECT_TRUE(gm->levelCompleting());
}

} // namespace
} // namespace gw::test
