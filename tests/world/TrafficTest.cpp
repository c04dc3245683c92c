// AI cars: who stops them, the horn, the waits before they drive on, and their wheels.
#include <gtest/gtest.h>

#include "engine/paths/PathWalker.h"
#include "engine/paths/WaypointPath.h"
#include "game/world/AutoRotate.h"
#include "game/world/TrafficController.h"
#include "tests/world/WorldFixture.h"

namespace gw::test {
namespace {

// Builds one car with a path walker, a horn and a single wheel, then checks how its traffic
// controller stops and restarts it. The tests call the trigger handlers directly instead of moving
// colliders into contact, and use run() to let the waits elapse. Each test starts from a car
// already moving, so a halt can be put down to the trigger calls.
class TrafficTest : public LivingWorldFixture {
protected:
    TrafficController* car = nullptr;
    PathWalker* walker = nullptr;
    AudioSource* horn = nullptr;
    AutoRotate* wheel = nullptr;
    GameObject* wheelObject = nullptr;

    void SetUp() override {
        LivingWorldFixture::SetUp();
        GameObject& pathObject = world.scene().createObject("Loop");
        auto& path = pathObject.addComponent<WaypointPath>();
        path.points = {{0, 0, 0}, {0, 0, 200}};
        GameObject& carObject = world.scene().createObject("Car");
        carObject.setTag("AICar");
        walker = &carObject.addComponent<PathWalker>();
        walker->path = path.ref<WaypointPath>();
        walker->speed = 5.0f;
        horn = &carObject.addComponent<AudioSource>();
        horn->clip = "horn";
        horn->playOnAwake = false;
        // The horn has to be silent here, or a later isPlaying() check could pass without the
        // controller sounding it.
        horn->stop();
        wheelObject = &world.scene().createObject("Wheel", &carObject.transform());
        wheel = &wheelObject->addComponent<AutoRotate>();
        wheel->axis = {1, 0, 0};
        car = &carObject.addComponent<TrafficController>();
        car->aiCar = walker->ref<PathWalker>();
        car->audioSource = horn->ref<AudioSource>();
        car->tyres = {wheel->ref<AutoRotate>()};
        step(5);
        ASSERT_TRUE(walker->isMoving());
    }
    // Both conditions count, so a walker that has stopped and one that is merely paused both read
    // as waiting.
    bool driving() const { return walker->isMoving() && !walker->isPaused(); }
};

TEST_F(TrafficTest, PlayerComingBackWithinTwoSecondsIsStillDrivenOnByTheFirstLeave) {
    car->onTriggerEnter(playerCollider());
    EXPECT_FALSE(driving());
    run(1.0);
    car->onTriggerExit(playerCollider());
    run(1.0);
    car->onTriggerEnter(playerCollider()); // back inside before the restart is due
    EXPECT_FALSE(driving());
    // Leaving at 1.0 s makes the restart due at 3.0 s; the second entry came at 2.0 s and this run
    // ends at 3.1 s, so that entry has not cancelled the pending restart.
    run(1.1); // the first leave's 2 s are up
    EXPECT_TRUE(driving());
    EXPECT_TRUE(wheel->enabled());
}

TEST_F(TrafficTest, AnotherCarLeavingDrivesOnAfterOneAndAHalfSecondsWhileThePlayerStays) {
    Collider& other = taggedCollider("OtherCar", "AICar");
    car->onTriggerEnter(playerCollider());
    car->onTriggerEnter(other);
    car->onTriggerExit(other);
    run(1.4);
    EXPECT_FALSE(driving());
    // Brings the time since the other car left to 1.6 s, just past its 1.5 s wait, with no exit
    // ever sent for the player.
    run(0.2);
    EXPECT_TRUE(driving());
}

TEST_F(TrafficTest, OnlyThePlayerGetsTheHornAndEachEntrySoundsIt) {
    car->onTriggerEnter(taggedCollider("OtherCar", "AICar"));
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_FALSE(driving());
    car->onTriggerEnter(playerCollider());
    EXPECT_TRUE(horn->isPlaying());
    // Silenced by hand so that the last check can only be met by the second entry.
    horn->stop();
    car->onTriggerExit(playerCollider());
    car->onTriggerEnter(playerCollider());
    EXPECT_TRUE(horn->isPlaying());
}

TEST_F(TrafficTest, OtherTagsAreIgnored) {
    Collider& post = taggedCollider("Lamp", "Untagged");
    car->onTriggerEnter(post);
    EXPECT_TRUE(driving());
    car->onTriggerExit(post);
    // Outlasts both the 1.5 s and the 2 s wait, so a delayed reaction to the exit would have
    // shown.
    run(2.5);
    EXPECT_TRUE(driving());
}

TEST_F(TrafficTest, WheelsStandStillWhileTheCarWaitsAndTurnAgainOnResume) {
    car->onTriggerEnter(playerCollider());
    const Quat before = wheelObject->transform().localRotation();
    run(0.5);
    EXPECT_EQ(wheelObject->transform().localRotation(), before);
    car->onTriggerExit(playerCollider());
    run(2.2);
    EXPECT_NE(wheelObject->transform().localRotation(), before);
}

} // namespace
} // namespace gw::test
