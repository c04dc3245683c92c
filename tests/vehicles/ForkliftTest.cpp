// The forklift's task flow and its fork lever, in a gameplay scene built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/play/VehicleKind.h"
#include "game/vehicles/forklift/ForkController.h"
#include "game/vehicles/forklift/PlayerTrigger.h"
#include "game/world/AutoRotate.h"
#include "game/world/WorldTypes.h"
#include "tests/play/PlayFixture.h"

namespace gw::test {
namespace {

// Checks a forklift's pick, lift and drop sequence, and the lever that raises its carriage, in a
// small level assembled in code. The level flags are fixture fields that buildForklift copies into
// the level handler, so a test has to change them before calling it. Tests then call the flow and
// lever methods directly or set their state fields, step the world, and read back positions, flags
// and panels. The flow and the lever share one carriage object: the flow hangs the load on it and
// the lever moves it up and down.
class ForkliftTest : public PlayFixture {
protected:
    PlayerTrigger* flow = nullptr;
    GameObject* forklift = nullptr;
    GameObject* carriage = nullptr;
    AutoRotate* tyre = nullptr;
    bool pickFromGround = true;
    bool pickFromTruck = false;
    bool pickandDropOnGround = false;
    int taskMarkers = 2;
    // Ten keeps a single counted arrival far from the required number, and it is the 10 that the
    // task strip test reads in "Step 1 of 10".
    int requiredTasks = 10;

    // Phases queued by a test for the next frame's input phase. Filling this before step() or
    // run() makes them arrive in the first of those frames.
    std::vector<PointerPhase> pointer_;

    void SetUp() override {
        PlayFixture::SetUp();
        level.type = PlayerType::fork;
        // Pointer events arrive during the frame's input phase, as the devices deliver them.
        world.addHook(Phase::Input, HookOrder::Automation, [this] {
            for (PointerPhase p : pointer_)
                world.input().pushPointer({0, p, {10, 10}});
            // Without the clear, one queued press or release would be sent again in every later
            // frame.
            pointer_.clear();
        });
    }

    /// The scene, then a forklift with its carriage and one wheel spinner at the origin facing +z.
    void buildForklift(bool withFlow = true) {
        // Copied to locals so that the [=] lambda below holds plain values instead of reading the
        // members through this. Changing the members after this point has no effect on the level.
        bool ground = pickFromGround, truck = pickFromTruck, both = pickandDropOnGround;
        int markers = taskMarkers, required = requiredTasks;
        level.extra = [=](GameObject& root) {
            auto* handler = root.getComponent<Level_Handler>();
            handler->pickFromGround = ground;
            handler->pickFromTruck = truck;
            handler->pickandDropOnGround = both;
            handler->requiredNuOfTasks = required;
            // The number of entries matters, not just their presence: a drop behaves differently
            // from three markers upwards.
            for (int i = 0; i < markers; ++i)
                handler->tasks.push_back(
                    root.scene().createConstructed("task" + std::to_string(i), &root.transform()).ref());
        };
        // level.extra has to be set before build() creates the level, and gm is used only after
        // it.
        build();
        gm->forkUIPanel = panel("forkUIPanel");
        GameObject& f = world.scene().createObject("forklift");
        forklift = &f;
        f.setTag("Player");
        f.addComponent<Rigidbody>().mass = 2000.0f;
        f.addComponent<BoxCollider>().setSize({1.3f, 1.1f, 2.4f});
        GameObject& mast = world.scene().createObject("mast", &f.transform());
        carriage = &world.scene().createObject("carriage", &mast.transform());
        GameObject& wheel = world.scene().createObject("wheel", &f.transform());
        tyre = &wheel.addComponent<AutoRotate>();
        // The spinner starts switched off, so finding it enabled during a roll shows that the flow
        // turned it on.
        tyre->setEnabled(false);
        // Without the flow, the forklift is only a tagged body and `flow` stays null, so tests
        // that pass false must not touch it.
        if (withFlow) {
            flow = &f.addComponent<PlayerTrigger>();
            flow->forkLifter = carriage->ref();
            flow->moveTyres = {tyre->ref<AutoRotate>()};
        }
    }

    /// A pick-up zone at `at` facing +z: the load, the stopping pose 5 units before it, a marker.
    GameObject& pickZone(Vec3 at) {
        GameObject& zone = world.scene().createObject("pick");
        zone.setTag("Pick");
        zone.transform().setPosition(at);
        zone.addComponent<BoxCollider>().setIsTrigger(true);
        // The order of the children is part of the setup: load first, pose second, marker third.
        // The tests read the load as child 0 and the marker as child 2, so a new child belongs at
        // the end.
        GameObject& load = world.scene().createObject("load", &zone.transform());
        load.addComponent<BoxCollider>().setIsTrigger(true);
        world.scene().createObject("pose", &zone.transform()).transform().setLocalPosition({0, 0, -5});
        world.scene().createObject("marker", &zone.transform());
        return zone;
    }
};

// Calls onTriggerEnter directly, so no physics contact is needed. The zone and its load stand at z
// = 20: the roll target is 20 - 2 = 18, while the parking pose is 20 - 5 = 15, which leaves 3
// units to roll once the forks are lowered.
TEST_F(ForkliftTest, APickUpZoneParksTheForkliftOnceAndAimsTheRollAtTheLoad) {
    buildForklift();
    GameObject& zone = pickZone({3, 0, 20});
    auto* collider = zone.getComponent<BoxCollider>();
    gm->raceUIPanel->setActive(true);
    flow->onTriggerEnter(*collider);
    EXPECT_EQ(flow->stopFor, STOPFOR::pick);
    EXPECT_FALSE(shown(gm->raceUIPanel));
    EXPECT_FALSE(collider->enabled()) << "the zone acts once";
    EXPECT_FALSE(zone.transform().getChild(2)->gameObject().activeSelf()) << "its marker is hidden";
    EXPECT_EQ(flow->pickedobject.get(), &zone.transform().getChild(0)->gameObject());
    Vec3 t = flow->targetPos;
    EXPECT_NEAR(t.x, 3.0f, 1e-4f);
    EXPECT_NEAR(t.z, 18.0f, 1e-4f) << "2 units before the load, against its forward direction";
    step();
    EXPECT_NEAR(forklift->transform().position().z, 15.0f, 1e-3f) << "snapped to the zone's stopping pose";
    EXPECT_NEAR(forklift->getComponent<Rigidbody>()->drag, 10.0f, 1e-6f);
    run(0.55);
    EXPECT_TRUE(shown(gm->forkUIPanel));
    EXPECT_FALSE(gm->playerVehicle && gm->playerVehicle->canControl);
}

// Empty forks pass over a drop zone (one may lie on the way to the pick-up): it would otherwise park
// the forklift, count a step and keep its driving controls for good.
class ForkliftDropZoneTest : public ForkliftTest, public ::testing::WithParamInterface<bool> {};

// Both runs enter the same zone at z = 40 and differ only in the load. With one, the forklift
// parks at 40 and the target is 40 - 4 = 36; without one, it stays at 0 and the zone remains
// active.
TEST_P(ForkliftDropZoneTest, ADropZoneActsOnlyForALoadOnTheForksAndAimsFourUnitsBack) {
    const bool loaded = GetParam();
    buildForklift();
    if (loaded) flow->pickedobject = world.scene().createObject("load", &carriage->transform()).ref();
    gm->raceUIPanel->setActive(true);
    GameObject& zone = world.scene().createObject("drop");
    zone.setTag("Drop");
    zone.transform().setPosition({0, 0, 40});
    auto& collider = zone.addComponent<BoxCollider>();
    collider.setIsTrigger(true);
    flow->onTriggerEnter(collider);
    // Waiting past the parking delay also proves the empty case: nothing may happen late either.
    run(0.6);
    EXPECT_EQ(flow->stopFor, loaded ? STOPFOR::drop : STOPFOR::none);
    EXPECT_EQ(zone.activeSelf(), !loaded) << "left armed for the loaded visit";
    EXPECT_EQ(shown(gm->raceUIPanel), !loaded) << "the driving controls";
    EXPECT_NEAR(forklift->transform().position().z, loaded ? 40.0f : 0.0f, 1e-3f) << "parked on the zone";
    if (loaded) {
        EXPECT_NEAR(flow->targetPos.z, 36.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Forks, ForkliftDropZoneTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Loaded" : "Empty"; });

// The line of text depends on three inputs: the stop reason, whether the load hangs on the
// carriage, and whether the lever panel is shown. The two `up` rows differ only in the panel,
// which separates lifting the pallet from driving away with it.
TEST_F(ForkliftTest, TheTaskStripSaysWhatTheHandlingStepAsksNow) {
    buildForklift();
    GameObject& load = world.scene().createObject("load");
    flow->pickedobject = load.ref();
    const VehicleKind* kind = gm->currentKind();
    ASSERT_TRUE(kind && kind->taskLine);
    struct Case {
        STOPFOR stopFor;
        bool onForks, leverShown;
        const char* now;
    };
    const Case cases[] = {
        {STOPFOR::none, false, false, "Drive to the pallet on the yellow pad"},
        {STOPFOR::pick, false, true, "Lower the forks to slide them under the pallet"},
        {STOPFOR::pickFromTruck, false, true, "Raise the forks into the pallet"},
        {STOPFOR::up, true, true, "Lift the pallet"},
        {STOPFOR::up, true, false, "Take the pallet to the green pad"},
        {STOPFOR::drop, true, true, "Lower the forks to set the pallet down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        flow->stopFor = c.stopFor;
        // One load serves all the rows, so each row has to set its parent again, with null taking
        // it off the forks.
        load.transform().setParent(c.onForks ? &carriage->transform() : nullptr, true);
        gm->forkUIPanel->setActive(c.leverShown);
        TaskLine line = kind->taskLine(*gm);
        EXPECT_EQ(line.now, c.now);
        EXPECT_EQ(line.step, "Step 1 of 10");
    }
}

TEST_F(ForkliftTest, TheRollCoversThreeDtOfWhatIsLeftAndEndsOnTheFirstFrameCloserThanATenth) {
    buildForklift();
    flow->targetPos = {0, 0, 1};
    // With no stop reason, the arrival has no load to take or set down, which leaves only the roll
    // and the step count to check.
    flow->stopFor = STOPFOR::none;
    flow->moveAhead = true;
    step();
    float after = 1.0f - forklift->transform().position().z;
    EXPECT_NEAR(after, 1.0f - 3.0f * kFrame, 1e-4f);
    EXPECT_TRUE(tyre->enabled()) << "the wheels turn while it rolls";
    EXPECT_TRUE(forklift->getComponent<Rigidbody>()->isKinematic);
    int frames = 1;
    // The cap of 200 frames makes a roll that never arrives fail on the frame count instead of
    // hanging the test.
    while (flow->moveAhead && frames < 200) {
        // Measured before the step because the arrival check looks at the distance at the start of
        // a frame. Frame 45 starts with 0.95^44 = 0.105 left and rolls on; frame 46 starts with
        // 0.95^45 = 0.099 and ends the roll.
        float before = glm::length(forklift->transform().position() - flow->targetPos);
        step();
        ++frames;
        if (!flow->moveAhead)
            EXPECT_LT(before, 0.1f) << "ends only from closer than 0.1";
        else
            EXPECT_GE(before, 0.1f);
    }
    // 1 * (1 - 3/60)^n < 0.1 first at n = 45: the 46th frame arrives.
    EXPECT_EQ(frames, 46);
    EXPECT_FALSE(tyre->enabled());
    EXPECT_EQ(gm->currentLevelModel->taskCounter, 1) << "every arrival counts one step";
}

TEST_F(ForkliftTest, ArrivingUnderALoadTakesItOnTheForksAndAskForALift) {
    buildForklift();
    GameObject& zone = pickZone({0, 0, 10});
    flow->onTriggerEnter(*zone.getComponent<BoxCollider>());
    run(0.6);
    // Starts the roll by hand, without the lever. It runs from the pose at z = 5 to the target at
    // z = 8, and the arrival turns `pick` into `up`, hangs the load on the carriage and clears
    // upOnce so that one lift can follow.
    flow->moveAhead = true;
    while (flow->moveAhead)
        step();
    EXPECT_EQ(flow->stopFor, STOPFOR::up);
    EXPECT_FALSE(flow->upOnce);
    EXPECT_EQ(flow->pickedobject->transform().parent(), &carriage->transform());
}

TEST_F(ForkliftTest, EnableMovingActsOnceForALift) {
    pickFromGround = false;
    buildForklift();
    flow->stopFor = STOPFOR::up;
    flow->EnableMoving();
    EXPECT_TRUE(flow->moveAhead);
    EXPECT_NEAR(flow->targetPos.z, -4.0f, 1e-4f) << "4 units straight back";
    // Cleared by hand so that the second call has something to show: if it acted again, moveAhead
    // would be true once more.
    flow->moveAhead = false;
    flow->EnableMoving();
    EXPECT_FALSE(flow->moveAhead);
}

class ForkliftDropTest : public ForkliftTest, public ::testing::WithParamInterface<int> {};

TEST_P(ForkliftDropTest, ADropAllowsOneMoreLiftOnlyWithThreeOrMoreMarkers) {
    taskMarkers = GetParam();
    buildForklift();
    flow->stopFor = STOPFOR::drop;
    // Starts as true, so a false afterwards can only come from the arrival: two markers leave it
    // set, three clear it.
    flow->upOnce = true;
    // The target is where the forklift already stands, so the first frame counts as the arrival.
    flow->targetPos = forklift->transform().position();
    flow->moveAhead = true;
    step();
    EXPECT_EQ(flow->stopFor, STOPFOR::none);
    EXPECT_TRUE(flow->pick2ndObject);
    EXPECT_EQ(flow->upOnce, GetParam() < 3) << "the first drop of a long level allows one more lift";
}

INSTANTIATE_TEST_SUITE_P(Markers, ForkliftDropTest, ::testing::Values(2, 3));

// The load begins as a trigger without a body, hanging on the carriage. The results are read
// straight after DropObject with no frame between, so detaching, adding the body, making the
// collider solid and starting the roll all have to happen inside the call.
TEST_F(ForkliftTest, DroppingTheLoadLetsItSettleAsASolidBody) {
    buildForklift();
    GameObject& load = world.scene().createObject("load", &carriage->transform());
    load.addComponent<BoxCollider>().setIsTrigger(true);
    flow->pickedobject = load.ref();
    flow->stopFor = STOPFOR::drop;
    flow->DropObject();
    EXPECT_TRUE(flow->moveAhead);
    EXPECT_EQ(load.transform().parent(), nullptr);
    EXPECT_NE(load.getComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(load.getComponent<BoxCollider>()->isTrigger()) << "a trigger would fall through the ground";
}

// ---- the fork lever ------------------------------------------------------------------------------

class ForkLeverTest : public ForkliftTest {
protected:
    ForkController* lever = nullptr;
    Slider* slider = nullptr;
    void buildLever(bool withFlow = true) {
        buildForklift(withFlow);
        GameObject& knob = world.scene().createObject("lever", &canvas->transform());
        slider = &knob.addComponent<Slider>();
        slider->setValueWithoutNotify(0.5f);
        GameObject& holder = world.scene().createObject("forkController");
        // The holder stays inactive while the component is added, so that the slider and carriage
        // references are in place before it first wakes.
        holder.setActive(false);
        lever = &holder.addComponent<ForkController>();
        lever->forkSlider = slider->ref<Slider>();
        lever->forkPickAndDrop = carriage->ref();
        holder.setActive(true);
    }
    // Local height, measured against the mast, which is the value the lever's limits apply to.
    float height() const { return carriage->transform().localPosition().y; }
};

// Values 0.05 either side of the centre move nothing, while a full push moves 0.025 up or down.
// Calling update() directly keeps the other per-frame work of the world out of the measurement.
TEST_F(ForkLeverTest, TheLeverMovesTheCarriagePerFrameOutsideItsDeadZone) {
    buildLever();
    struct Case {
        float value;
        float perFrame;
    };
    for (Case c : {Case{0.55f, 0.0f}, Case{0.45f, 0.0f}, Case{1.0f, 0.025f}, Case{0.0f, -0.025f}}) {
        SCOPED_TRACE(c.value);
        carriage->transform().setLocalPosition({0, 1, 0});
        slider->setValue(c.value);
        lever->update(); // one frame, whatever its length: the step is per frame
        EXPECT_NEAR(height() - 1.0f, c.perFrame, 1e-5f);
    }
}

// Each start lies less than one step from its limit, so the first update would already pass it:
// 2.49 + 0.025 = 2.515 is held at 2.5, and 1.51 - 0.025 = 1.485 at 1.5. The third case shows that
// a truck load being lifted has a higher floor than the usual -0.6.
TEST_F(ForkLeverTest, TheCarriageStaysWithinItsLimits) {
    buildLever();
    struct Case {
        float start, value;
        bool truckLoad;
        float limit;
    };
    for (Case c :
         {Case{2.49f, 1.0f, false, 2.5f}, Case{-0.59f, 0.0f, false, -0.6f}, Case{1.51f, 0.0f, true, 1.5f}}) {
        SCOPED_TRACE(c.limit);
        gm->currentLevelModel->pickFromTruck = c.truckLoad;
        lever->upTH = 10.0f; // no lift completes on the way
        flow->stopFor = c.truckLoad ? STOPFOR::up : STOPFOR::none;
        carriage->transform().setLocalPosition({0, c.start, 0});
        slider->setValue(c.value);
        for (int i = 0; i < 5; ++i)
            lever->update();
        EXPECT_FLOAT_EQ(height(), c.limit);
    }
}

// The two runs add up to 0.15 s and 0.25 s, one on each side of the 0.2 s check. Code that
// compares heights with the thresholds before then works with zeros.
TEST_F(ForkLeverTest, ThresholdsAreZeroUntilTheCheckAfterAFifthOfASecond) {
    pickandDropOnGround = true;
    buildLever();
    run(0.15);
    EXPECT_EQ(lever->upTH, 0.0f);
    EXPECT_EQ(lever->dropTH, 0.0f);
    run(0.1);
    EXPECT_EQ(lever->upTH, 1.0f);
    EXPECT_EQ(lever->dropTH, -0.25f);
}

// A full lever would lift the carriage by 0.025 a frame, yet the height has to stay at exactly 1
// while the slider returns to its centre.
TEST_F(ForkLeverTest, WithoutAForkliftTheLeverOnlySpringsBack) {
    buildLever(false);
    carriage->transform().setLocalPosition({0, 1, 0});
    slider->setValue(1.0f);
    run(1.0);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(height(), 1.0f);
}

TEST_F(ForkLeverTest, APressAnywhereStopsTheSpringBackUntilTheNextRelease) {
    buildLever();
    slider->setValue(0.9f);
    pointer_.push_back(PointerPhase::Up);
    step();
    float released = slider->value();
    EXPECT_LT(released, 0.9f) << "springs back after a release";
    pointer_.push_back(PointerPhase::Down);
    step();
    // The reference is read after the frame that handled the press, so any movement within that
    // frame does not count against the hold.
    float held = slider->value();
    run(0.3);
    EXPECT_FLOAT_EQ(slider->value(), held) << "a press anywhere holds the lever";
    pointer_.push_back(PointerPhase::Up);
    run(0.5);
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
}

// The axis value 1 puts the slider at its end within one frame. Returning the axis to 0 has to act
// as a release, or the lever would stay up.
TEST_F(ForkLeverTest, KeysHoldTheLeverAndLettingGoSpringsItBack) {
    buildLever();
    world.input().setAxisSource("ForkLever", "test", 1.0f);
    step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    world.input().setAxisSource("ForkLever", "test", 0.0f);
    run(0.5);
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
}

} // namespace
} // namespace gw::test
