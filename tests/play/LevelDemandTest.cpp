// What a level asks beside its time (LevelDemand): its steps, its tightest zone and the route driven
// while the countdown runs, written to the trace once the level completes.
#include <gtest/gtest.h>

#include "game/play/LevelDemand.h"
#include "tests/play/PlayFixture.h"

namespace gw::test {
namespace {

class LevelDemandTest : public PlayFixture {
protected:
    std::vector<nlohmann::json> events;

    void SetUp() override {
        PlayFixture::SetUp();
        world.setTraceSink([this](const nlohmann::json& e) {
            if (e.value("ev", "") == "levelDemand") events.push_back(e);
        });
    }
    LevelDemand& demand() {
        auto* d = gm->spawnedLevel->getComponent<LevelDemand>();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    static void zone(GameObject& root, const char* name, Vec3 size, bool trigger = true, bool active = true,
                     Vec3 scale = {1, 1, 1}) {
        GameObject& o = root.scene().createConstructed(name, &root.transform());
        o.transform().setLocalScale(scale);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(trigger);
        o.setActive(active);
    }
};

TEST_F(LevelDemandTest, StepsAreTheClearingGoalAndTheZoneIsTheNarrowestGroundSideOfAnyTrigger) {
    level.type = PlayerType::bulldozer;
    level.extra = [](GameObject& root) {
        auto* handler = root.getComponent<Level_Handler>();
        GameObject& mud = root.scene().createConstructed("mud", &root.transform());
        for (int i = 0; i < 5; ++i)
            root.scene().createConstructed("pile", &mud.transform());
        handler->mudParent = mud.ref();
        zone(root, "wide", {6, 3, 8});
        zone(root, "wall", {0.5f, 3, 0.5f}, /*trigger=*/false);               // a solid body asks nothing
        zone(root, "tall", {3.5f, 0.2f, 5});                                  // height does not count
        zone(root, "later", {4, 3, 2.4f}, true, /*active=*/false);            // shown later, still to hit
        zone(root, "scaled", {4, 1, 4}, true, true, /*scale=*/{0.75f, 1, 2}); // 3 by 8 on the ground
    };
    build();
    step();
    EXPECT_EQ(demand().steps, 5);
    EXPECT_FLOAT_EQ(demand().tightestZone, 2.4f);
}

TEST_F(LevelDemandTest, ALevelWithoutCountersOrTriggersAsksOneStepAndNoZone) {
    build();
    step();
    EXPECT_EQ(demand().steps, 1);
    EXPECT_FLOAT_EQ(demand().tightestZone, 0.0f);
}

TEST_F(LevelDemandTest, TheRouteCountsGroundDrivingWhileTheCountdownRunsAndIsTracedAtCompletion) {
    build();
    step();
    Transform& truck = gm->player->transform();
    truck.setPosition({0, 0, 0});
    step();
    truck.setPosition({0, 5, 10}); // before the countdown: not counted
    step();
    timer->startTimer = true;
    step();
    truck.setPosition({3, 9, 14}); // 5 m on the ground; the climb is not route
    step();
    truck.setPosition({3, 9, 30}); // a respawn's jump, not driving
    step();
    truck.setPosition({3, 9, 36});
    step();
    timer->stopTimeOnPanel = true; // paused: the vehicle is moved by nobody's driving
    truck.setPosition({3, 9, 40});
    step();
    timer->stopTimeOnPanel = false;
    step();
    EXPECT_NEAR(demand().routeMetres, 11.0f, 1e-3f);
    ASSERT_TRUE(events.empty()) << "nothing is written before the level completes";

    gm->ShowLevelStatus(true);
    step(3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["steps"], 1);
    EXPECT_EQ(events[0]["routeMetres"], 11);
    EXPECT_EQ(events[0]["tightestZone"], 0.0);
    step(3);
    EXPECT_EQ(events.size(), 1u) << "one event a level";
}

} // namespace
} // namespace gw::test
