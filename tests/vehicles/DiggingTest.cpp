// Digging and drilling: stones caught by the bucket ride in it, stones tipped out at the drop spot
// show the fake pile one stone at a time, and the drill boom on its hold buttons with its limits.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/crane/Crane_UI.h"
#include "game/vehicles/drill/DrillExcavatorController.h"
#include "game/vehicles/excavator/ExcavatorChildMaker.h"
#include "game/vehicles/excavator/ShiftExcavatorControls.h"
#include "tests/support/GameFixture.h"

namespace gw {
namespace {

class DiggingTest : public test::GameFixture {
protected:
    GameObject& make(const std::string& name, GameObject* parent = nullptr) {
        return world.scene().createObject(name, parent ? &parent->transform() : nullptr);
    }
};

// Rig with a bucket, a pile of hidden fake stones and one real stone. The stone has a collider but
// no body, so tests that use it pass it straight to the trigger handlers instead of moving it
// through physics.
class BucketTest : public DiggingTest {
protected:
    ExcavatorChildMaker* bucket = nullptr;
    GameObject* pile = nullptr;
    Collider* stone = nullptr;
    // Takes the number of fake stones and whether the zone object reports the drop spot. The fakes
    // start hidden, so shownFakes() begins at 0.
    void build(int fakes, bool dropZone) {
        GameObject& b = make("bucket");
        b.transform().setPosition({3, 2, 1});
        bucket = &b.addComponent<ExcavatorChildMaker>();
        pile = &make("fakeStones");
        for (int i = 0; i < fakes; ++i)
            make("fake" + std::to_string(i), pile).setActive(false);
        bucket->fakeStones = pile->ref();
        GameObject& zone = make("zone");
        zone.addComponent<ShiftExcavatorControls>().isDropNow = dropZone;
        GameObject& s = make("stone");
        s.setTag("Stones");
        s.transform().setPosition({3, 2.5f, 1});
        stone = &s.addComponent<BoxCollider>();
        step();
    }
    int shownFakes() const {
        int n = 0;
        // Adds the bool as 0 or 1 and reads each stone's own flag, so the state of the pile object
        // does not affect the count.
        for (Transform* c : pile->transform().children())
            n += c->gameObject().activeSelf();
        return n;
    }
};

// The stone keeps its world position of (3, 2.5, 1) when it is attached. Moving the bucket 2 m
// along x then has to carry it from 3 to 5.
TEST_F(BucketTest, AStoneEnteringTwiceStaysOneChildOfTheBucketWhereItWas) {
    build(0, false);
    bucket->onTriggerEnter(*stone);
    bucket->onTriggerEnter(*stone);
    EXPECT_EQ(stone->transform().parent(), &bucket->transform());
    EXPECT_EQ(bucket->transform().childCount(), 1);
    EXPECT_NEAR(glm::length(stone->transform().position() - Vec3(3, 2.5f, 1)), 0.0f, 1e-5f);
    bucket->transform().setPosition({5, 2, 1});
    EXPECT_NEAR(stone->transform().position().x, 5.0f, 1e-5f) << "it rides with the bucket";
}

TEST_F(BucketTest, StonesLeavingOutsideTheDropSpotShowNoPile) {
    build(3, false);
    bucket->onTriggerExit(*stone);
    // One second is far more than the 0.3 s that three stones would need, so a pile that was
    // merely late would still be caught.
    run(1.0);
    EXPECT_EQ(shownFakes(), 0);
}

TEST_F(BucketTest, StonesLeavingAtTheDropSpotShowThePileOneStoneEveryTenthOfASecond) {
    build(3, true);
    bucket->onTriggerExit(*stone);
    EXPECT_EQ(shownFakes(), 0) << "the first stone waits 0.1 s";
    // Each run ends slightly past a tenth: 0.11, 0.21 and 0.31 s in total. That margin keeps frame
    // rounding from deciding whether a stone is already out.
    run(0.11);
    EXPECT_EQ(shownFakes(), 1);
    run(0.1);
    EXPECT_EQ(shownFakes(), 2);
    run(0.1);
    EXPECT_EQ(shownFakes(), 3);
    EXPECT_TRUE(pile->transform().getChild(0)->gameObject().activeSelf()) << "in child order";
}

TEST_F(BucketTest, AnEmptyPileEndsTheRoutineAtOnce) {
    build(0, true);
    // The handle is checked without stepping a frame, so the routine has to finish inside
    // startRoutine(), before any wait.
    RoutineHandle h = bucket->startRoutine(bucket->SpawnFakeStones());
    EXPECT_FALSE(h.running()) << "no wait when there is nothing to show";
}

// The way a level uses it: the level names the pile when the excavator parks, a stone lying in the
// heap is caught by the bucket's volume, rides to the drop spot, and tipped out there (hidden by the
// drop zone's event) it shows the pile.
TEST_F(BucketTest, ACaughtStoneTippedOutAtTheDropSpotShowsThePile) {
    build(2, false);
    auto& catchVolume = bucket->gameObject().addComponent<BoxCollider>();
    catchVolume.setIsTrigger(true);
    catchVolume.setSize({1, 1, 1});
    GameObject& loose = make("loose");
    loose.setTag("Stones");
    // The catch volume is 1 m wide around the bucket at (3, 2, 1), so a stone 0.2 m above its
    // centre lies inside and is caught by the physics step, not by a direct call.
    loose.transform().setPosition({3, 2.2f, 1});
    loose.addComponent<Rigidbody>().setKinematic(true);
    loose.addComponent<BoxCollider>().setIsTrigger(true);
    GameObject* levelPile = pile;
    // Cleared so that the pile can come only from the op called below, which is looked up by name
    // in the type registry.
    bucket->fakeStones.reset();
    const OpInfo* setPile = world.types().find("ExcavatorChildMaker")->op("SetFakeStones");
    ASSERT_NE(setPile, nullptr) << "level events call it";
    setPile->call(static_cast<void*>(bucket), Value(levelPile->ref()));
    EXPECT_EQ(bucket->fakeStones.get(), levelPile);
    step(2);
    ASSERT_EQ(loose.transform().parent(), &bucket->transform()) << "caught by the bucket";
    bucket->transform().setPosition({9, 3, 1});
    step(2);
    EXPECT_NEAR(loose.transform().position().x, 9.0f, 1e-4f) << "it rides with the bucket";
    EXPECT_EQ(shownFakes(), 0) << "riding along is no exit";
    GameObject& drop = make("dropZone");
    // The zone made by build() still reports false, so the drop spot comes from this second
    // object.
    drop.addComponent<ShiftExcavatorControls>().isDropNow = true;
    step();
    // Hiding the stone counts as leaving the bucket's volume, which starts the pile. The two fakes
    // are due at 0.1 and 0.2 s, inside the 0.25 s run.
    loose.setActive(false);
    run(0.25);
    EXPECT_EQ(shownFakes(), 2);
}

class DrillTest : public DiggingTest {
protected:
    DrillExcavatorController* drill = nullptr;
    GameObject* boom = nullptr;
    GameObject* upButton = nullptr;
    GameObject* downButton = nullptr;
    // Takes the boom's starting pitch in degrees. It is set before the controller is added, so
    // that boomValue can be read from it on the first frame.
    void build(float start) {
        GameObject& body = make("drillExcavator");
        boom = &make("boom", &body);
        boom->transform().setLocalEulerAngles({start, 0, 0});
        drill = &body.addComponent<DrillExcavatorController>();
        drill->excavatorBoom = boom->ref();
        for (auto [field, tag] : {std::pair{&upButton, "DrillUp"}, std::pair{&downButton, "DrillDown"}}) {
            *field = &make(tag);
            (*field)->setTag(tag);
            (*field)->addComponent<Crane_UI>();
        }
        step();
    }
    // Presses without a matching release, so requests add up: holding down and then up leaves both
    // standing.
    void hold(GameObject* b) { b->getComponent<Crane_UI>()->onPointerDown({}); }
};

// At 10 degrees a second one frame is 10/60, about 0.17 degrees. A full second of holding may
// yield just that one step, since the boom is above zero afterwards.
TEST_F(DrillTest, AtExactlyZeroTheBoomTakesOneMoreStepUpAndNoMore) {
    build(0.0f);
    hold(upButton);
    run(1.0);
    EXPECT_GT(drill->boomValue, 0.0f);
    EXPECT_LE(drill->boomValue, 10.0f / 60.0f + 1e-3f);
}

// The pitch must read as -10, not 350, or the limits would not apply. Three seconds down would
// reach -40, but the boom stops between -26.5 and about -26.67. With down still held, half a
// second of up then adds 5 degrees.
TEST_F(DrillTest, DownStopsWithinOneStepOfItsLimitAndUpWinsWhenBothAreHeld) {
    build(-10.0f);
    EXPECT_FLOAT_EQ(drill->boomValue, -10.0f) << "read in signed form";
    hold(downButton);
    run(3.0);
    EXPECT_LT(drill->boomValue, -26.5f);
    EXPECT_GT(drill->boomValue, -26.5f - 10.0f / 60.0f - 1e-3f);
    hold(upButton);
    float before = drill->boomValue;
    run(0.5);
    EXPECT_NEAR(drill->boomValue, before + 5.0f, 0.2f);
}

TEST_F(DrillTest, ASecondDrillExcavatorRemovesItself) {
    build(0.0f);
    GameObject& second = make("second");
    // A weak handle taken beforehand is the way to observe the removal: it turns empty once the
    // object is gone, whereas the plain reference could no longer be used.
    Ref<GameObject> secondRef = second.ref();
    second.addComponent<DrillExcavatorController>();
    step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(DrillExcavatorController::instance.get(), drill);
}

} // namespace
} // namespace gw
