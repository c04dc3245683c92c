// Pedestrians: the reaction to a contact, the shout only for a moving vehicle, the walk-on check and
// the waypoint operations of walking pedestrians.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/paths/NavPathWalker.h"
#include "engine/paths/PathWalker.h"
#include "engine/paths/WaypointPath.h"
#include "engine/render/Material.h"
#include "game/world/CiviliansHandler.h"
#include "game/world/EventReceiver.h"
#include "tests/world/WorldFixture.h"

namespace gw::test {
namespace {

// Drives pedestrians through trigger contacts and waypoint calls, lets time run, and checks what
// is shown, what is heard, which tag is held and whether the walker moves. A contact replaces the
// tag with "Untagged" for six seconds, and a second contact in that time has no effect. The
// picture disappears after about three seconds, but a walking pedestrian is released only once its
// tag is back. In PedestrianTest makePedestrian must come first, since it fills the pointers the
// tests use. The later fixtures call EventReceiver directly, WalkToTargetTest with ground to
// navigate on.
class PedestrianTest : public LivingWorldFixture {
protected:
    GameObject* person = nullptr;
    CiviliansHandler* civilian = nullptr;
    AudioSource* voice = nullptr;
    GameObject* bubble = nullptr;
    PathWalker* walker = nullptr;

    // Both kinds of pedestrian get a PathWalker on the same path; only the tag, "Civilian" for
    // standing or "WCivilian" for walking, tells them apart.
    void makePedestrian(const std::string& tag) {
        GameObject& pathObject = world.scene().createObject("Walk");
        auto& path = pathObject.addComponent<WaypointPath>();
        path.points = {{0, 0, 0}, {0, 0, 100}};
        person = &world.scene().createObject("Pedestrian");
        person->setTag(tag);
        walker = &person->addComponent<PathWalker>();
        walker->path = path.ref<WaypointPath>();
        walker->speed = 1.5f;
        voice = &person->addComponent<AudioSource>();
        voice->playOnAwake = false;
        // The voice starts disabled and silent, so an enabled source or a counted shout later can
        // only come from the reaction.
        voice->setEnabled(false);
        bubble = &world.scene().createObject("Impression", &person->transform());
        bubble->addComponent<Material>();
        bubble->setActive(false);
        civilian = &person->addComponent<CiviliansHandler>();
        civilian->impression = bubble->ref();
        civilian->audioSource = voice->ref<AudioSource>();
        // With one colour and one voice the outcome is known, whichever entry the reaction picks.
        civilian->impressionSprite = {Color(1, 0, 0, 1)};
        civilian->voices = {"shout_1"};
        // Gives the components their start-up, so the walker is already moving when a test makes
        // contact.
        step(2);
    }
    // A walker can be on its path and still be paused, so both states are asked.
    bool walking() const { return walker->isMoving() && !walker->isPaused(); }
};

TEST_F(PedestrianTest, AStandingVehicleBringsThePictureButNoShout) {
    makePedestrian("Civilian");
    setPlayerSpeed(2.0f); // "above 2" is what shouts
    civilian->onTriggerEnter(playerCollider());
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(bubble->getComponent<Material>()->color, Color(1, 0, 0, 1));
    EXPECT_FALSE(voice->enabled());
    EXPECT_EQ(voice->oneShotCount(), 0);
    EXPECT_EQ(person->tag(), "Untagged");
    run(3.1);
    EXPECT_FALSE(bubble->activeSelf());
    // This brings the time since the contact to 6.1 s, just past the six seconds after which the
    // tag returns.
    run(3.0);
    EXPECT_EQ(person->tag(), "Civilian");
}

TEST_F(PedestrianTest, AMovingVehicleBringsAShout) {
    makePedestrian("Civilian");
    setPlayerSpeed(20.0f);
    civilian->onTriggerEnter(playerCollider());
    EXPECT_TRUE(voice->enabled());
    EXPECT_EQ(voice->oneShotCount(), 1);
}

TEST_F(PedestrianTest, ASecondEntryDuringTheReactionDoesNothing) {
    makePedestrian("Civilian");
    setPlayerSpeed(20.0f);
    civilian->onTriggerEnter(playerCollider());
    ASSERT_EQ(voice->oneShotCount(), 1);
    run(3.1); // picture gone, shout over, still "Untagged"
    // The count falls back to 0 when a shout has ended, so the 0 checked after the second entry
    // means no new shout began.
    ASSERT_EQ(voice->oneShotCount(), 0);
    civilian->onTriggerEnter(playerCollider());
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_EQ(voice->oneShotCount(), 0);
    run(3.0); // the first reaction gives the tag back; the second changed nothing
    EXPECT_EQ(person->tag(), "Civilian");
}

TEST_F(PedestrianTest, AWalkerStaysStoppedUntilTheReactionIsOverThenWalksOnASecondLater) {
    makePedestrian("WCivilian");
    ASSERT_TRUE(walking());
    civilian->onTriggerEnter(playerCollider());
    EXPECT_FALSE(walking());
    civilian->onTriggerExit(playerCollider());
    player->transform().setPosition({0, 0, -40}); // far beyond 22.4 units at once
    run(5.5);
    EXPECT_FALSE(walking()); // the reaction's 6 s are not over
    run(0.6);                // tag back: the check releases it, 1 s to go
    EXPECT_FALSE(walking());
    // Now 7.2 s after the contact: the tag came back at about 6 s, and the walker waits one more
    // second after its release.
    run(1.1);
    EXPECT_TRUE(walking());
    EXPECT_FALSE(voice->enabled());
}

TEST_F(PedestrianTest, AStandingPedestrianNeverResumesItsWalker) {
    makePedestrian("Civilian");
    // A pause of 0 has no end of its own, so if the walker were moving after 8 s, the pedestrian's
    // reaction must have resumed it.
    walker->Pause(0.0f);
    civilian->onTriggerEnter(playerCollider());
    civilian->onTriggerExit(playerCollider());
    player->transform().setPosition({0, 0, -40});
    run(8.0);
    EXPECT_TRUE(walker->isPaused());
}

class WaypointEventsTest : public LivingWorldFixture {};

TEST_F(WaypointEventsTest, IdleAndPhoneAreOnlyEverSetAndOtherIndicesDoNothing) {
    GameObject& p = world.scene().createObject("Pedestrian");
    auto& animator = p.addComponent<Animator>();
    // Both parameters start as false, so a true one can only have been set by MyMethod.
    animator.setController(
        AnimatorController::parse(nlohmann::json::parse(R"({"parameters": {"Idle": false, "Phone": false},
                                  "defaultState": "Walk", "states": [{"name": "Walk", "tracks": []}]})"),
                                  "pedestrian_test.json"));
    auto& receiver = p.addComponent<EventReceiver>();
    step();
    receiver.MyMethod(1);
    receiver.MyMethod(2);
    receiver.MyMethod(3);
    // Both are true at the end: setting one does not clear the other, and the remaining index
    // resets neither.
    EXPECT_TRUE(animator.getBool("Idle"));
    EXPECT_TRUE(animator.getBool("Phone"));
}

TEST_F(WaypointEventsTest, DelayAtAnotherIndexDoesNotPause) {
    GameObject& pathObject = world.scene().createObject("Walk");
    pathObject.addComponent<WaypointPath>().points = {{0, 0, 0}, {0, 0, 50}};
    GameObject& p = world.scene().createObject("Pedestrian");
    auto& w = p.addComponent<PathWalker>();
    w.path = pathObject.getComponent<WaypointPath>()->ref<WaypointPath>();
    auto& receiver = p.addComponent<EventReceiver>();
    step(2);
    // Index 3 lies beyond this two-point path, and the call has to leave the walker alone.
    receiver.DelayAtWaypoint(3);
    EXPECT_FALSE(w.isPaused());
}

TEST_F(WaypointEventsTest, RotateSpriteSetsTheYawAndKeepsPitchAndRoll) {
    GameObject& p = world.scene().createObject("Pedestrian");
    p.transform().setEulerAngles({10, 0, 5});
    auto& receiver = p.addComponent<EventReceiver>();
    receiver.RotateSprite(135.0f);
    // The angles are read without a step, so the turn must take effect within the call itself.
    const Vec3 e = p.transform().eulerAngles();
    EXPECT_NEAR(e.x, 10.0f, 1e-3f);
    EXPECT_NEAR(e.y, 135.0f, 1e-3f);
    EXPECT_NEAR(e.z, 5.0f, 1e-3f);
}

TEST_F(WaypointEventsTest, ActivateForTimeShowsTheObjectForSixSeconds) {
    GameObject& p = world.scene().createObject("Pedestrian");
    auto& receiver = p.addComponent<EventReceiver>();
    GameObject& sign = world.scene().createObject("Sign");
    sign.setActive(false);
    receiver.ActivateForTime(&sign);
    EXPECT_TRUE(sign.activeSelf());
    // The checks at 5.9 s and 6.1 s enclose the six-second limit from both sides.
    run(5.9);
    EXPECT_TRUE(sign.activeSelf());
    run(0.2);
    EXPECT_FALSE(sign.activeSelf());
}

// A floor with a walled-off island: a destination on the island gives a partial path.
class WalkToTargetTest : public LivingWorldFixture {
protected:
    // The position is the box's centre, so ground 1 thick at y = -0.5 has its surface at y = 0.
    GameObject& box(const std::string& name, Vec3 at, Vec3 size) {
        GameObject& o = world.scene().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    NavPathWalker* walker = nullptr;
    EventReceiver* receiver = nullptr;
    void SetUp() override {
        LivingWorldFixture::SetUp();
        player->getComponent<BoxCollider>()->setIsTrigger(true); // no obstacle on the floor
        box("Floor", {0, -0.5f, 0}, {30, 1, 30});
        // The floor ends at x = 15 and the island begins at x = 55; the 40 units between them have
        // no ground, so no route can reach it.
        box("Island", {60, -0.5f, 0}, {10, 1, 10});
        GameObject& pathObject = world.scene().createObject("Walk");
        pathObject.addComponent<WaypointPath>().points = {{-5, 0, -5}, {-5, 0, 5}};
        GameObject& p = world.scene().createObject("Pedestrian");
        p.transform().setPosition({0, 0, 0});
        p.addComponent<NavMeshAgent>();
        walker = &p.addComponent<NavPathWalker>();
        // The walker must not set off by itself, or isMoving would say nothing about the receiver.
        walker->onStart = false;
        walker->path = pathObject.getComponent<WaypointPath>()->ref<WaypointPath>();
        receiver = &p.addComponent<EventReceiver>();
        step(2);
    }
};

TEST_F(WalkToTargetTest, AReachableTargetStartsThePathWalkFourSecondsAfterArrival) {
    GameObject& target = world.scene().createObject("Bench");
    target.transform().setPosition({4, 0, 0});
    receiver->SetDestination(&target);
    // Four of these seconds are the wait after arrival, which leaves about two for walking the 4
    // units to the bench.
    run(6.0);
    EXPECT_TRUE(walker->isMoving());
    // Starting the path walk also sets the speed to 1.5; the unreachable case below still reads 4.
    EXPECT_FLOAT_EQ(walker->speed, 1.5f);
}

TEST_F(WalkToTargetTest, AnUnreachableTargetNeverStartsTheWalk) {
    GameObject& target = world.scene().createObject("OnTheIsland");
    target.transform().setPosition({60, 0, 0});
    receiver->SetDestination(&target);
    // Far longer than the 6 s that suffice for a reachable target, so a start that was merely late
    // would be caught.
    run(15.0);
    EXPECT_FALSE(walker->isMoving());
    EXPECT_FLOAT_EQ(walker->speed, 4.0f);
}

} // namespace
} // namespace gw::test
