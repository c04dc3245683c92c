/*
 * Builds a level for a chosen mode and zero-based index, then checks what the setup code makes of
 * it: the vehicle, the clearing goal, the props on show and the engine pull. A test first fills in
 * the fixture's level settings and flags, because build() consumes them. Most prop tests then add
 * the component under the test to a fresh object, hand it inactive props, and step the world so
 * that it can choose among them. The names of the props found active are the result that is
 * compared. Tests that loop over cases clear the scene and step once before each new build, while
 * the preferences carry over. The last tests drive stop zones and respawning on a truck that can
 * be controlled.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/paths/PathWalker.h"
#include "game/play/CityLevelHandler.h"
#include "game/play/CityTowerCraneItems.h"
#include "game/play/OffRoadLevelHandler.h"
#include "game/play/PlayerHandler.h"
#include "game/vehicles/dumper/OffroadDumperItems.h"
#include "game/vehicles/truck/CityTruckItems.h"
#include "game/vehicles/truck/OffRoadTruckItems.h"
#include "tests/play/PlayFixture.h"

namespace gw::test {
namespace {

// Shared helpers for the setup tests: props() and active() work as a pair around a step, and
// withMud() prepares a level before build().
class LevelSetupTest : public PlayFixture {
protected:
    /// Objects named after the fields of a component, inactive, set into those fields.
    template <class C>
    std::map<std::string, GameObject*>
    props(C& component, std::initializer_list<std::pair<const char*, Ref<GameObject> C::*>> fields) {
        // Keyed by name, so whatever reads it later meets the objects in alphabetical order, not
        // in the order of the field list.
        std::map<std::string, GameObject*> out;
        for (auto [name, field] : fields) {
            GameObject& o = world.scene().createObject(name);
            // Starts hidden, so an object found active after the step was switched on by the
            // component and not by the helper.
            o.setActive(false);
            component.*field = o.ref();
            out[name] = &o;
        }
        return out;
    }
    // Names of the objects whose own active flag is set, in the map's order. Comparison is by
    // character, so a capital sorts before lower case and an expected list must follow the same
    // order unless the test sorts it first.
    static std::vector<std::string> active(const std::map<std::string, GameObject*>& objects) {
        std::vector<std::string> out;
        for (const auto& [name, o] : objects)
            if (o->activeSelf()) out.push_back(name);
        return out;
    }
    // Call before build(): it only stores a callback in the level settings, and nothing is created
    // until that callback runs on the level's root.
    void withMud(int pieces, bool needBucket = false) {
        // The arguments are captured by value because the callback runs after this function has
        // returned.
        level.extra = [pieces, needBucket](GameObject& root) {
            auto* handler = root.getComponent<Level_Handler>();
            GameObject& mud = root.scene().createConstructed("mud", &root.transform());
            for (int i = 0; i < pieces; ++i)
                root.scene().createConstructed("pile", &mud.transform());
            handler->mudParent = mud.ref();
            handler->needBucket = needBucket;
            // A preset goal that differs from the piece counts used here (12, 5 and 4). A goal
            // still at 3 after build() means the pieces were not counted.
            handler->RequredMudToClear = 3;
        };
    }
};

// Twelve pieces replace the preset goal of 3. One clear fills a twelfth of the bar, ten more make
// eleven with the level still open, and the twelfth completes it.
TEST_F(LevelSetupTest, ABulldozerLevelCompletesOnTheLastPieceOfWork) {
    level.type = PlayerType::bulldozer;
    withMud(12);
    build();
    // The bar is the parent of the fill image and starts hidden, so the check after the first
    // clear shows that progress reveals the parent and not just the image.
    GameObject& bar = world.scene().createObject("bar");
    bar.setActive(false);
    GameObject& fill = world.scene().createObject("fill", &bar.transform());
    gm->levelProgressBar = fill.addComponent<UiImage>().ref<UiImage>();
    Level_Handler& handler = *gm->currentLevelModel;
    EXPECT_EQ(gm->player.get(), gm->bulldozer.get());
    EXPECT_EQ(handler.RequredMudToClear, 12);
    handler.MudClear();
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(gm->levelProgressBar->fillAmount(), 1.0f / 12.0f);
    for (int i = 0; i < 10; ++i)
        handler.MudClear();
    EXPECT_FALSE(gm->levelCompleting());
    handler.MudClear();
    EXPECT_TRUE(gm->levelCompleting());
}

// Five pieces against a preset of 3: a goal of 5 means the pieces were counted, and 3 that the
// preset stood. The mixer depends on both other inputs: it counts in mode 0, but keeps the preset
// there when a bucket is needed, and keeps it in mode 1. The truck row keeps it too.
TEST_F(LevelSetupTest, ClearingGoalTable) {
    struct Case {
        int mode;
        PlayerType type;
        bool needBucket;
        int goal;
    };
    for (const Case& c : {Case{0, PlayerType::mixer, false, 5}, Case{0, PlayerType::mixer, true, 3},
                          Case{1, PlayerType::mixer, false, 3}, Case{0, PlayerType::roller, false, 5},
                          Case{0, PlayerType::pathPainter, false, 5},
                          Case{1, PlayerType::pathPainter, false, 5}, Case{0, drillKind().type, false, 5},
                          Case{1, drillKind().type, false, 5}, Case{0, PlayerType::truck, false, 3}}) {
        world.scene().destroyAllExceptPersistent();
        step();
        level.type = c.type;
        // Stored anew for each row, since the callback holds that row's bucket flag, and before
        // build(), which uses it.
        withMud(5, c.needBucket);
        build(c.mode, 0);
        EXPECT_EQ(gm->currentLevelModel->RequredMudToClear, c.goal)
            << "mode " << c.mode << " kind " << static_cast<int>(c.type);
    }
}

// Runs in both modes, as the drill's vehicle and its counting must not depend on the mode.
TEST_F(LevelSetupTest, ADrillLevelPlacesTheDrillingExcavatorAndCountsItsPiles) {
    for (int mode : {0, 1}) {
        world.scene().destroyAllExceptPersistent();
        step();
        level.type = drillKind().type;
        // Four pieces, one more than the preset goal. If the preset were kept, the third clear
        // would complete the level and the check after the loop would fail.
        withMud(4);
        build(mode, 0);
        ASSERT_TRUE(drillVehicle());
        EXPECT_EQ(gm->player.get(), drillVehicle().get()) << "mode " << mode;
        EXPECT_TRUE(drillVehicle()->activeSelf());
        EXPECT_FALSE(gm->bulldozer->activeSelf()) << "no bulldozer in a drill level";
        Level_Handler& handler = *gm->currentLevelModel;
        EXPECT_EQ(handler.RequredMudToClear, 4);
        for (int i = 0; i < 3; ++i)
            handler.MudClear();
        EXPECT_FALSE(gm->levelCompleting());
        handler.MudClear();
        EXPECT_TRUE(gm->levelCompleting());
    }
}

// The reference to the player stays empty after such a build, so code that runs in this
// combination cannot count on having a vehicle.
TEST_F(LevelSetupTest, AnOffRoadRollerLevelChoosesNoVehicle) {
    level.type = PlayerType::roller;
    build(1, 0);
    EXPECT_FALSE(gm->player);
}

// Markers are taken in the order of the tasks list: one call hides the first and shows the second.
TEST_F(LevelSetupTest, ReachToPickAdvancesTheTaskMarkers) {
    level.type = PlayerType::truck;
    build();
    Level_Handler& handler = *gm->currentLevelModel;
    std::vector<GameObject*> marks;
    for (int i = 0; i < 3; ++i) {
        GameObject& m = world.scene().createObject("task" + std::to_string(i));
        // Only the first marker starts visible, which is the state the first call has to move on
        // from.
        m.setActive(i == 0);
        handler.tasks.push_back(m.ref());
        marks.push_back(&m);
    }
    handler.ReachToPick();
    EXPECT_FALSE(marks[0]->activeSelf());
    EXPECT_TRUE(marks[1]->activeSelf());
    handler.taskCounter = 5; // past the last marker: nothing to show, and no crash
    handler.ReachToPick();
}

// Which city pieces stand at a given level. Indices start at zero, so index 20 shows mixerLvl21
// and index 51 shows mixerLvl52.
TEST_F(LevelSetupTest, CityProgressTable) {
    using H = CityLevelHandler;
    struct Case {
        int index;
        std::vector<std::string> shown;
    };
    // Each list is exact: a prop left out must be hidden. The rows follow the city as it grows:
    // the home's floor gives way to the complete home by index 20, the plain road is gone by 27,
    // and at 55 the bus station shows neither its floor nor its finished form, which appears at
    // 59.
    const Case cases[] = {
        {0, {"busStationFloor", "homeFloor", "road"}},
        {20, {"busStationFloor", "completeHome", "mixerLvl21", "road"}},
        {27, {"busStationFloor", "completeHome"}},
        {36, {"busStationFloor", "completeBridge", "completeHome", "completeRoad"}},
        {51, {"busStationFloor", "completeBridge", "completeHome", "completeRoad", "mixerLvl52"}},
        {55, {"completeBridge", "completeHome", "completeRoad"}},
        {59, {"completeBridge", "completeBusStation", "completeHome", "completeRoad"}},
    };
    for (const Case& c : cases) {
        world.scene().destroyAllExceptPersistent();
        step();
        build(0, c.index);
        // The handler is added after build(), so the level index is already chosen when the step
        // below lets it act.
        GameObject& o = world.scene().createObject("city");
        auto& h = o.addComponent<H>();
        auto objects = props(h, {{"mixerLvl21", &H::mixerLvl21},
                                 {"mixerLvl41", &H::mixerLvl41},
                                 {"mixerLvl52", &H::mixerLvl52},
                                 {"road", &H::road},
                                 {"completeRoad", &H::completeRoad},
                                 {"homeFloor", &H::homeFloor},
                                 {"completeHome", &H::completeHome},
                                 {"busStationFloor", &H::busStationFloor},
                                 {"completeBridge", &H::completeBridge},
                                 {"completeBusStation", &H::completeBusStation}});
        step();
        EXPECT_EQ(active(objects), c.shown) << "city index " << c.index;
    }
}

// Two inputs decide the off-road scenery: the level index and the stored tunnel flag. The flag
// also decides whether the path walkers run in a loop.
TEST_F(LevelSetupTest, OffRoadProgressAndTunnelTable) {
    using H = OffRoadLevelHandler;
    struct Case {
        int index;
        bool tunnel;
        std::vector<std::string> shown;
    };
    // With the tunnel closed, the blockers, the container and the pit cover are shown at each
    // index listed; the open row has none of them. The road blocker is there at 13 and gone at 14.
    const Case cases[] = {
        {13, false, {"blocker01", "blocker02", "cargoContainer", "bigPitCover", "roadBlocker"}},
        {14, false, {"blocker01", "blocker02", "cargoContainer", "bigPitCover", "lvl15"}},
        {2, true, {"lvl03", "roadBlocker"}},
        {21, false, {"blocker01", "blocker02", "cargoContainer", "bigPitCover", "completeBridge"}},
    };
    for (const Case& c : cases) {
        world.scene().destroyAllExceptPersistent();
        step();
        // Written as 0 as well as 1, so the row after the open tunnel does not inherit its flag.
        prefs->setInt("TunnelOpened", c.tunnel ? 1 : 0);
        build(1, c.index);
        GameObject& o = world.scene().createObject("offroad");
        auto& h = o.addComponent<H>();
        GameObject& w = world.scene().createObject("walker");
        auto& walker = w.addComponent<PathWalker>();
        // Registered before the step, since the handler can only set up walkers it already holds.
        h.pathWalkers.push_back(walker.ref<PathWalker>());
        auto objects = props(h, {{"lvl03", &H::lvl03},
                                 {"lvl06", &H::lvl06},
                                 {"lvl15", &H::lvl15},
                                 {"lvl19", &H::lvl19},
                                 {"lvl26", &H::lvl26},
                                 {"mixerLvl16", &H::mixerLvl16},
                                 {"cargoContainer", &H::cargoContainer},
                                 {"bigPitCover", &H::bigPitCover},
                                 {"roadBlocker", &H::roadBlocker},
                                 {"completeBridge", &H::completeBridge},
                                 {"blocker01", &H::blocker01},
                                 {"blocker02", &H::blocker02}});
        // The blockers start visible, unlike the other props, so the open-tunnel row proves that
        // they are actively hidden and not merely left alone.
        h.blocker01->setActive(true);
        h.blocker02->setActive(true);
        step();
        auto shownNow = active(objects);
        auto expected = c.shown;
        // These rows are not written alphabetically, so they are sorted to match the order
        // active() returns.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shownNow, expected) << "off-road index " << c.index;
        EXPECT_EQ(walker.closeLoop, c.tunnel);
        EXPECT_EQ(walker.moveToPath, c.tunnel);
        EXPECT_EQ(walker.loopType, c.tunnel ? PathLoopType::Loop : PathLoopType::None);
    }
}

// Cargo by city index. One load may serve several levels, as Bricks at 12 and 53, and one level
// may show two props, as 49 does. An empty list means a bare truck; fork and shed are in no row,
// so they must stay hidden throughout.
TEST_F(LevelSetupTest, CityTruckCargoTable) {
    using T = CityTruckItems;
    struct Case {
        int index;
        std::vector<std::string> shown;
    };
    const Case cases[] = {{0, {}},
                          {1, {"woodenBox"}},
                          {6, {"bulldozer"}},
                          {41, {"bulldozer"}},
                          {12, {"Bricks"}},
                          {53, {"Bricks"}},
                          {49, {"ironPillar", "pillarBlocks"}},
                          {58, {"metalFrames"}},
                          {59, {}}};
    for (const Case& c : cases) {
        world.scene().destroyAllExceptPersistent();
        step();
        build(0, c.index);
        GameObject& o = world.scene().createObject("truckItems");
        auto& items = o.addComponent<T>();
        auto objects = props(items, {{"woodenBox", &T::woodenBox},
                                     {"Bricks", &T::Bricks},
                                     {"bulldozer", &T::bulldozer},
                                     {"ironPillar", &T::ironPillar},
                                     {"pillarBlocks", &T::pillarBlocks},
                                     {"metalFrames", &T::metalFrames},
                                     {"fork", &T::fork},
                                     {"shed", &T::shed}});
        step();
        EXPECT_EQ(active(objects), c.shown) << "city index " << c.index;
    }
}

// Index 59 is level 60: only lvl60 may show, and a load from an earlier level such as lvl58 must
// not linger.
TEST_F(LevelSetupTest, TowerCraneLoadsFollowTheirLevelNumbers) {
    using C = CityTowerCraneItems;
    build(0, 59);
    GameObject& o = world.scene().createObject("craneItems");
    auto& items = o.addComponent<C>();
    auto objects = props(items, {{"lvl11", &C::lvl11}, {"lvl58", &C::lvl58}, {"lvl60", &C::lvl60}});
    step();
    EXPECT_EQ(active(objects), std::vector<std::string>{"lvl60"});
}

TEST_F(LevelSetupTest, OffRoadTorqueAndDumperSandAtIndexNine) {
    // Set before build(), so that the level gets a controllable truck and playerVehicle is there
    // to have its torque read.
    drivableTruck = true;
    build(1, 9);
    ASSERT_TRUE(gm->playerVehicle);
    GameObject& o = world.scene().createObject("items");
    o.addComponent<OffRoadTruckItems>();
    auto& dumper = o.addComponent<OffroadDumperItems>();
    auto objects =
        props(dumper, {{"sand", &OffroadDumperItems::sand}, {"lvl08", &OffroadDumperItems::lvl08}});
    // Read before the step, because the step is what raises the torque; read afterwards, it would
    // already include the pull.
    const float own = gm->playerVehicle->engineTorque;
    step();
    // More pull than the truck's own for the heavy load, never less.
    EXPECT_FLOAT_EQ(gm->playerVehicle->engineTorque, own * OffRoadTruckItems::kHeavyLoadPull);
    EXPECT_GT(gm->playerVehicle->engineTorque, own);
    EXPECT_EQ(active(objects), std::vector<std::string>{"sand"});
}

// The heavier pull does not depend on a visible load: the torque rises here although all four
// truck props stay hidden.
TEST_F(LevelSetupTest, OffRoadIndexFifteenSetsTorqueAndShowsNoTruckProp) {
    using T = OffRoadTruckItems;
    drivableTruck = true;
    build(1, 15);
    GameObject& o = world.scene().createObject("items");
    auto& items = o.addComponent<T>();
    auto objects = props(items, {{"oilDrum", &T::oilDrum},
                                 {"container", &T::container},
                                 {"steelRebars", &T::steelRebars},
                                 {"drillExcavator", &T::drillExcavator}});
    const float own = gm->playerVehicle->engineTorque;
    step();
    EXPECT_FLOAT_EQ(gm->playerVehicle->engineTorque, own * T::kHeavyLoadPull);
    EXPECT_TRUE(active(objects).empty());
}

TEST_F(LevelSetupTest, OffRoadIndexFifteenLeavesAnotherKindsEngineAlone) {
    // The heavy-load pull is the truck's: the mixer of that level keeps its own engine.
    drivableTruck = true;
    level.type = PlayerType::mixer;
    build(1, 15);
    auto* engine = gm->truck->getComponent<VehicleController>();
    // Pointed at a real engine by hand, so the unchanged torque comes from the level's kind and
    // not from there being no vehicle to change.
    gm->playerVehicle = engine->ref<VehicleController>();
    const float own = engine->engineTorque;
    GameObject& o = world.scene().createObject("items");
    o.addComponent<OffRoadTruckItems>();
    step();
    EXPECT_FLOAT_EQ(engine->engineTorque, own);
}

// The parameter is an off-road level index; each value runs as a test of its own with a fresh
// fixture.
class OtherOffRoadLevels : public PlayFixture, public ::testing::WithParamInterface<int> {};

TEST_P(OtherOffRoadLevels, KeepTheTrucksOwnTorque) {
    drivableTruck = true;
    build(1, GetParam());
    const float own = gm->playerVehicle->engineTorque;
    world.scene().createObject("items").addComponent<OffRoadTruckItems>();
    step();
    EXPECT_FLOAT_EQ(gm->playerVehicle->engineTorque, own);
}

// 8 and 10 sit on either side of the heavy-load index 9, and 16 follows 15, so a comparison that
// is off by one or open-ended would fail here. 0 and 29 are the first and last off-road levels.
INSTANTIATE_TEST_SUITE_P(Indices, OtherOffRoadLevels, ::testing::Values(0, 8, 10, 16, 29));

TEST_F(LevelSetupTest, StopZonesTakeControlAwayAndGiveItBack) {
    drivableTruck = true;
    build();
    auto& handler = gm->truck->addComponent<PlayerHandler>();
    int raised = 0;
    handler.onTrigger.addListener([&] { ++raised; });
    GameObject& zone = world.scene().createObject("zone");
    zone.setTag("Stop");
    auto& zoneCollider = zone.addComponent<BoxCollider>();
    // The second pass shows that the zone works again after an exit. Since the count must equal
    // the pass number, it also shows that an entry raises the event once and an exit does not
    // raise it.
    for (int pass = 1; pass <= 2; ++pass) {
        // Called directly with the tagged collider, so the test needs no physics contact and no
        // step.
        handler.onTriggerEnter(zoneCollider);
        EXPECT_FALSE(gm->playerVehicle->canControl);
        EXPECT_EQ(raised, pass);
        handler.onTriggerExit(zoneCollider);
        EXPECT_TRUE(gm->playerVehicle->canControl);
    }
}

TEST_F(LevelSetupTest, RespawnPutsTheVehicleAtTheNewPointAndGivesControlBack) {
    drivableTruck = true;
    build();
    GameObject& point = world.scene().createObject("newSpawn");
    point.transform().setPosition({-20, 0, 3});
    gm->ChangeReSpawnPoint(&point);
    // Taken away beforehand, so that control found at the end was given back by the respawn.
    gm->playerVehicle->canControl = false;
    gm->RespawnVehicle();
    // The high drag is in place as soon as the call returns, before any time has run.
    EXPECT_FLOAT_EQ(gm->truck->getComponent<Rigidbody>()->drag, 20.0f);
    run(0.03);
    EXPECT_NEAR(gm->truck->transform().position().x, -20.0f, 0.01f);
    // About 0.98 seconds after the respawn control is still withheld; the next run passes one
    // second, when control and the low drag are both back. The move itself happened within the
    // first 0.03 seconds.
    run(0.95);
    EXPECT_FALSE(gm->playerVehicle->canControl);
    run(0.1);
    EXPECT_TRUE(gm->playerVehicle->canControl);
    EXPECT_FLOAT_EQ(gm->truck->getComponent<Rigidbody>()->drag, 0.05f);
}

} // namespace
} // namespace gw::test
