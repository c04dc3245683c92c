// The mixer's chute, its slider panel, the level's mixer animation and the concrete pits and patches,
// in a gameplay scene built in code.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/play/TriggerEvents.h"
#include "game/vehicles/camera/CameraOrbit.h"
#include "game/vehicles/concrete/FillConcreteWithNozzle.h"
#include "game/vehicles/concrete/NozzleForm.h"
#include "game/vehicles/concrete/PlaceConcreteMixer.h"
#include "game/vehicles/concrete/PressConcrete.h"
#include "game/vehicles/mixer/MixerController.h"
#include "game/vehicles/mixer/MixerMobileDrag.h"
#include "game/vehicles/mixer/Mixer_UI.h"
#include "tests/play/PlayFixture.h"

namespace gw::test {
namespace {

// Exercises a concrete mixer's chute, its slider panel, its timed arm animation, and the pits and
// patches that count finished work. buildMixerLevel sets the level up, creates the panel and then
// the truck, and steps once so that the components have started before a test uses them. A slider
// change reaches Mixer_UI through a listener and marks a press, and the mixer turns the chute each
// frame until the release. A pour goes from the mixer to the current FillConcreteWithNozzle, which
// raises its surface, fills the shared progress bar and can complete the level. The press flag and
// the `instance` pointers are static, so they are shared by all objects in a test.
std::shared_ptr<const AnimatorController> controllerWith(std::initializer_list<const char*> states) {
    nlohmann::json data = {{"defaultState", "Idle"}, {"states", nlohmann::json::array()}};
    data["states"].push_back({{"name", "Idle"}, {"tracks", nlohmann::json::array()}});
    // The states have no tracks, so playing one changes the current state's name and moves
    // nothing. That lets tests compare names without the animation disturbing the chute or the
    // truck.
    for (const char* s : states)
        data["states"].push_back(
            {{"name", s}, {"loop", true}, {"length", 1.0}, {"tracks", nlohmann::json::array()}});
    return AnimatorController::parse(data, "test");
}

// Everything is off by default, so a test names only the flags it depends on. buildMixerLevel
// copies them into the level handler.
struct LevelSettings {
    bool needBucket = false;
    bool isMixerLeft = false;
    bool cement = false;
    bool asphalt = false;
};

class MixerTest : public PlayFixture {
protected:
    GameObject* truck = nullptr;
    GameObject* chute = nullptr;
    MixerController* mixer = nullptr;
    Mixer_UI* ui = nullptr;
    Slider* slider = nullptr;
    Animator* hand = nullptr;
    Animator* truckAnimator = nullptr;
    UiImage* bar = nullptr;

    // The default yaw of 225 leaves room to turn a full second either way, to 237 or 213, without
    // meeting a limit.
    void buildMixerLevel(LevelSettings s, float startYaw = 225.0f) {
        level.type = PlayerType::mixer;
        level.extra = [s](GameObject& root) {
            auto* h = root.getComponent<Level_Handler>();
            h->needBucket = s.needBucket;
            h->isMixerLeft = s.isMixerLeft;
            h->cementConcrete = s.cement;
            h->asphaltConcrete = s.asphalt;
            // Has to match the state given to the truck's animator below, because PlayAnimation is
            // expected to end up in a state of this name.
            h->mixerAnimationName = "Boom Out";
            GameObject& stop = root.scene().createConstructed("excavatorStopPos", &root.transform());
            stop.transform().setPosition({12, 0, 30});
            stop.transform().setRotation(angleAxis(90.0f, Vec3(0, 1, 0)));
            h->excavatorStopPos = stop.ref();
        };
        build();
        // The holder starts hidden, so a test can see that starting a fill brings the bar up.
        GameObject& barHolder = object("levelProgress", &canvas->transform(), false);
        bar = &object("levelProgressBar", &barHolder.transform()).addComponent<UiImage>();
        bar->setFillAmount(0.0f);
        gm->levelProgressBar = bar->ref<UiImage>();

        // The panel first, as the game builds it.
        GameObject& panelObj = object("mixerUIPanel", &canvas->transform());
        GameObject& sliderObj = object("rotatorSlider", &panelObj.transform(), false);
        slider = &sliderObj.addComponent<Slider>();
        // With negative values allowed, 0 is the centre and the sign tells the side. It has to be
        // set before any negative value is given to the slider.
        slider->minValue = -1.0f;
        slider->setValueWithoutNotify(0.0f);
        for (const char* n : {"Background", "FillArea", "HandleArea"})
            object(n, &sliderObj.transform());
        hand = &object("Hand", &sliderObj.transform()).addComponent<Animator>();
        hand->setController(controllerWith({"Excavator Hand Left", "Excavator Hand Right"}));
        ui = &panelObj.addComponent<Mixer_UI>();
        ui->rotatorSlider = slider->ref<Slider>();
        ui->sliderLeftText = object("sliderLeftText", &panelObj.transform(), false).ref();
        ui->sliderRightText = object("sliderRightText", &panelObj.transform(), false).ref();
        for (auto [field, name] : {std::pair{&Mixer_UI::nozzleButton, "nozzleButton"},
                                   std::pair{&Mixer_UI::nozzleButton02, "nozzleButton02"}}) {
            GameObject& b = object(name, &panelObj.transform(), false);
            b.addComponent<Button>();
            ui->*field = b.ref();
        }
        Ref<Mixer_UI> self = ui->ref<Mixer_UI>();
        // This link turns a slider change into a press on the panel. Without it, hold() would move
        // the slider and the chute would stay still.
        slider->onValueChanged.addListener([self] { self->MixerRotatorSliderValue(); });

        GameObject& t = object("mixer");
        t.setTag("Player");
        t.addComponent<Rigidbody>().useGravity = false;
        truckAnimator = &t.addComponent<Animator>();
        truckAnimator->setController(controllerWith({"Boom Out"}));
        // Switched off so that a test can tell when PlayAnimation turns it on and when it is
        // turned off again.
        truckAnimator->setEnabled(false);
        GameObject& c = object("rotator", &t.transform());
        c.transform().setLocalRotation(angleAxis(startYaw, Vec3(0, 1, 0)));
        mixer = &t.addComponent<MixerController>();
        mixer->rotator = c.ref();
        mixer->mixerAnimator = truckAnimator->ref<Animator>();
        // All six objects start hidden, so one found active later was shown by the code under test
        // or by the test itself.
        for (auto [field, name] : {std::pair{&MixerController::pourCementParticle, "pour"},
                                   std::pair{&MixerController::cementConcrete, "cement"},
                                   std::pair{&MixerController::asphaltConcrete, "asphalt"},
                                   std::pair{&MixerController::mixerBucket, "bucket"},
                                   std::pair{&MixerController::particleHideTrigger, "hideTrigger"},
                                   std::pair{&MixerController::bucketSensor, "bucketSensor"}})
            mixer->*field = object(name, &t.transform(), false).ref();
        gm->player = t.ref();
        truck = &t;
        chute = &c;
        // One frame lets the components start. The bucket or the hide trigger is shown by then,
        // depending on needBucket, and tests check that right after this call.
        step();
    }

    float yaw() const { return chute->transform().localEulerAngles().y; }
    // Acts as a finger resting on the slider: the press lasts over the following frames until
    // SetPressingFalse, not just for the frame of the change.
    void hold(float value) { slider->setValue(value); }
};

// The chute turns at 12 degrees a second whatever the push. From 225, both -0.01 and -1 give 237
// after a second, and both 0.01 and 0.7 give 213.
TEST_F(MixerTest, OnlyTheSideOfTheSliderCountsNotHowFarItIsPushed) {
    struct Case {
        float value;
        float yawAfterOneSecond;
    };
    buildMixerLevel({});
    for (Case c : {Case{-0.01f, 237.0f}, Case{-1.0f, 237.0f}, Case{0.01f, 213.0f}, Case{0.7f, 213.0f}}) {
        SCOPED_TRACE(c.value);
        chute->transform().setLocalRotation(angleAxis(225.0f, Vec3(0, 1, 0)));
        // The mixer keeps the angle in this field as well as in the transform, so both have to be
        // reset together or the next case would not start from 225.
        mixer->currentRotatorVal = 225.0f;
        hold(c.value);
        EXPECT_TRUE(Mixer_UI::pressing);
        run(1.0);
        EXPECT_NEAR(yaw(), c.yawAfterOneSecond, 0.3f);
        EXPECT_NEAR(mixer->currentRotatorVal, yaw(), 1e-3f);
        ui->SetPressingFalse();
    }
}

// From 271, a hold to the negative side would raise the angle further, so it is refused. The
// opposite hold works at the usual rate: half a second takes off 6 degrees and gives 265.
TEST_F(MixerTest, TheChuteStopsPastItsLimitAndOnlyTurnsBack) {
    buildMixerLevel({});
    chute->transform().setLocalRotation(angleAxis(271.0f, Vec3(0, 1, 0)));
    mixer->currentRotatorVal = 271.0f;
    hold(-0.5f);
    run(1.0);
    EXPECT_NEAR(yaw(), 271.0f, 1e-3f) << "held toward the limit it is already past";
    hold(0.5f);
    run(0.5);
    EXPECT_NEAR(yaw(), 265.0f, 0.3f);

    // Held against the other limit from inside: it passes it by at most one frame's step.
    chute->transform().setLocalRotation(angleAxis(181.0f, Vec3(0, 1, 0)));
    // The slider is still held at 0.5 from above, so the chute goes on turning down with no new
    // hold. At 12 / 60 = 0.2 degrees a frame it ends between 179.8 and 180, because the limit is
    // checked before a step and not after it.
    mixer->currentRotatorVal = 181.0f;
    run(2.0);
    EXPECT_LT(yaw(), 180.0f);
    EXPECT_GT(yaw(), 180.0f - 12.0f * kFrame - 1e-3f);
}

TEST_F(MixerTest, LettingGoOfTheSliderStopsTheChuteAndCentresTheSlider) {
    buildMixerLevel({});
    hold(-1.0f);
    run(0.5);
    ui->SetPressingFalse();
    // Read with no frame between it and the release, so even a single extra frame of turning would
    // show up as a difference.
    float at = yaw();
    run(1.0);
    // Checked a second later because centring the slider changes its value too, and that change
    // must not leave a new press behind.
    EXPECT_FALSE(Mixer_UI::pressing);
    EXPECT_FLOAT_EQ(yaw(), at);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// The axis value is copied to the slider and held there, so one second at -1 turns the chute from
// 225 to 237, just as a finger would. Setting the axis to 0 has to end the press and centre the
// slider within one frame.
TEST_F(MixerTest, TheChuteKeysHoldTheSliderAndThePourKeyPressesTheShownButton) {
    buildMixerLevel({.needBucket = true});
    slider->gameObject().setActive(true);
    world.input().setAxisSource("MixerChute", "test", -1.0f);
    run(1.0);
    EXPECT_FLOAT_EQ(slider->value(), -1.0f);
    EXPECT_NEAR(yaw(), 237.0f, 0.3f);
    world.input().setAxisSource("MixerChute", "test", 0.0f);
    step();
    EXPECT_FALSE(Mixer_UI::pressing) << "letting go of the key is the finger's release";
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    // The pour key presses whichever pour button is up, as a tap on it would.
    world.input().setButtonKeys("MixerPour", {"c"});
    // Only the second button is shown, so a pour proves that the key looked for the visible button
    // and not for a fixed one.
    ui->nozzleButton02->setActive(true);
    bool down = true;
    // Sends the key down in the first frame and up in the second, which makes one tap. The hook
    // refers to locals of this test, so it has to be removed before they go out of scope.
    int hook = world.addHook(Phase::Input, HookOrder::Automation, [&] {
        world.input().setKey("c", down);
        down = false;
    });
    step(2);
    world.removeHook(hook);
    EXPECT_TRUE(mixer->pourCementParticle->activeSelf());
}

TEST_F(MixerTest, ADragOnThePanelTurnsTheTaskCamera) {
    buildMixerLevel({});
    GameObject& camera = object("craneCamera");
    auto& orbit = camera.addComponent<CameraOrbit>();
    orbit.target = truck->ref();
    GameObject& surface = object("MixerMobileDrag", &canvas->transform());
    auto& drag = surface.addComponent<MixerMobileDrag>();
    // The camera and the drag surface get a frame to start before the angle is read, so that their
    // setup does not count as part of the drag.
    step();
    const float before = orbit.x;
    PointerEventData e;
    e.delta = {100.0f, 0.0f};
    drag.onDrag(e);
    EXPECT_NEAR(orbit.x - before, 100.0f * orbit.xSpeed / 1000.0f, 1e-3f);
    drag.onEndDrag(e);
    EXPECT_NEAR(orbit.x - before, 100.0f * orbit.xSpeed / 1000.0f, 1e-3f) << "the end of a drag does nothing";
}

class BucketSide : public MixerTest, public ::testing::WithParamInterface<bool> {};

// 3.9 s and then 0.2 s more put one check on each side of the four-second mark. Until then, the
// slider and the bucket's sensor both have to stay off, and after it the hand and the hint text
// follow the level's side.
TEST_P(BucketSide, ABucketLevelOffersTheSliderFourSecondsAfterTheAnimationOnItsSide) {
    const bool left = GetParam();
    {
        buildMixerLevel({.needBucket = true, .isMixerLeft = left});
        EXPECT_TRUE(mixer->mixerBucket->activeSelf());
        mixer->PlayAnimation();
        EXPECT_TRUE(truckAnimator->enabled());
        EXPECT_EQ(truckAnimator->currentState(), "Boom Out");
        run(3.9);
        EXPECT_FALSE(slider->gameObject().activeSelf());
        EXPECT_FALSE(mixer->bucketSensor->activeSelf()) << "the bucket on its way down reaches no pit";
        run(0.2);
        EXPECT_TRUE(slider->gameObject().activeSelf());
        EXPECT_TRUE(mixer->bucketSensor->activeSelf());
        EXPECT_FALSE(truckAnimator->enabled()) << "the animator runs only while it plays";
        EXPECT_EQ(hand->currentState(), left ? "Excavator Hand Left" : "Excavator Hand Right");
        EXPECT_EQ(ui->sliderLeftText->activeSelf(), left);
        EXPECT_EQ(ui->sliderRightText->activeSelf(), !left);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, BucketSide, ::testing::Bool());

// Five seconds is longer than the four-second delay of a bucket level, so a slider that was merely
// late would be caught too.
TEST_F(MixerTest, WithoutTheBucketPlayAnimationDoesNothing) {
    buildMixerLevel({.needBucket = false});
    EXPECT_FALSE(mixer->mixerBucket->activeSelf());
    EXPECT_TRUE(mixer->particleHideTrigger->activeSelf());
    mixer->PlayAnimation();
    run(5.0);
    EXPECT_FALSE(truckAnimator->enabled());
    EXPECT_FALSE(slider->gameObject().activeSelf());
}

// The first mixer started during buildMixerLevel and already holds `instance` when the second
// appears. The later one has to give way by destroying its own object, leaving the truck and the
// pointer as they were.
TEST_F(MixerTest, ASecondMixerRemovesItsOwnObjectAndTheFirstKeepsTheJob) {
    buildMixerLevel({});
    GameObject& second = object("mixer2");
    second.addComponent<MixerController>();
    Ref<GameObject> secondRef = second.ref(); // the object itself is gone once the frame ends
    step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(world.scene().find("/mixer2"), nullptr);
    EXPECT_EQ(MixerController::instance.get(), mixer);
    EXPECT_FALSE(truck->isDestroyed());
}

// The expected pose is the level's stop object: position (12, 0, 30), turned 90 degrees. The truck
// is placed first and frozen afterwards.
TEST_F(MixerTest, ParkingPlacesTheTruckAtTheStopAndFreezesIt) {
    buildMixerLevel({});
    mixer->SetMixerPosition();
    mixer->StopMixer();
    EXPECT_NEAR(glm::distance(truck->transform().position(), Vec3(12, 0, 30)), 0.0f, 1e-4f);
    EXPECT_NEAR(truck->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(truck->getComponent<Rigidbody>()->isKinematic);
}

TEST_F(MixerTest, APourButtonPoursAndHidesTheFirstButton) {
    buildMixerLevel({.needBucket = true});
    ui->nozzleButton->setActive(true);
    // The test attaches nothing to the button itself, so the pour can only come from a listener
    // that the mixer's own code added.
    ui->nozzleButton->getComponent<Button>()->click();
    EXPECT_TRUE(mixer->pourCementParticle->activeSelf());
    EXPECT_FALSE(ui->nozzleButton->activeSelf());
}

class LeavingAZone : public MixerTest, public ::testing::WithParamInterface<bool> {};

// Calls the relay directly, so neither the zone nor its visitor needs a physics contact. Both
// concrete objects are switched on by hand first, which lets one exit show whether they are hidden
// together or, with the bucket, left alone.
TEST_P(LeavingAZone, ThePlayerLeavingAZoneHidesTheConcreteUnlessTheLevelUsesTheBucket) {
    const bool bucket = GetParam();
    {
        buildMixerLevel({.needBucket = bucket});
        GameObject& zone = object("zone");
        auto& relay = zone.addComponent<TriggerEvents>();
        GameObject& other = object("other");
        other.setTag("Player");
        auto& collider = other.addComponent<BoxCollider>();
        mixer->cementConcrete->setActive(true);
        mixer->asphaltConcrete->setActive(true);
        relay.onTriggerEnter(collider);
        EXPECT_TRUE(mixer->cementConcrete->activeSelf()) << "entering only runs the zone's callbacks";
        relay.onTriggerExit(collider);
        EXPECT_EQ(mixer->cementConcrete->activeSelf(), bucket);
        EXPECT_EQ(mixer->asphaltConcrete->activeSelf(), bucket);
    }
}

INSTANTIATE_TEST_SUITE_P(Bucket, LeavingAZone, ::testing::Bool());

// ---- pits and patches ---------------------------------------------------------------------------

class ConcreteTest : public MixerTest {
protected:
    GameObject& drill(Vec3 at, const char* tag = "Drill") {
        GameObject& d = object("drill");
        d.setTag(tag);
        auto& rb = d.addComponent<Rigidbody>();
        // Kinematic and without gravity, it stays where a test puts it and still gives the trigger
        // contacts a rigid body.
        rb.isKinematic = true;
        rb.useGravity = false;
        d.addComponent<BoxCollider>().setSize(Vec3(0.5f));
        d.transform().setPosition(at);
        return d;
    }
    GameObject& box(const char* name, Vec3 at) {
        GameObject& p = object(name);
        p.transform().setPosition(at);
        auto& b = p.addComponent<BoxCollider>();
        b.setIsTrigger(true);
        // Two units wide against the drill's half unit, so the two overlap when their centres are
        // less than 1 + 0.25 = 1.25 apart on every axis. The tests move the drill by 10, well
        // clear of that.
        b.setSize(Vec3(2.0f));
        return p;
    }
    Level_Handler& handler() { return *gm->currentLevelModel; }
};

struct PitCase {
    const char* name;
    LevelSettings level;
    const char* effect; // the mixer object shown while the pit fills, or none
};

class PitPour : public ConcreteTest, public ::testing::WithParamInterface<PitCase> {};

TEST_P(PitPour, APitCountsOnceRisesAndShowsTheLevelsPourWhileItFills) {
    const PitCase& c = GetParam();
    {
        buildMixerLevel(c.level);
        // Two are required, so the single pit here cannot complete the level, which the last check
        // relies on.
        handler().RequredMudToClear = 2;
        GameObject& pit = box("pit", {0, 1, 10});
        auto& place = pit.addComponent<PlaceConcreteMixer>();
        GameObject& d = drill({0, 1, 0});
        step(2);
        d.transform().setPosition({0, 1, 10});
        // Two frames last 1/30 s, longer than one physics step of 1/50 s, so the contact has been
        // seen by the time the count is read.
        step(2);
        EXPECT_EQ(handler().mudCleared, 1);
        EXPECT_FALSE(pit.getComponent<BoxCollider>()->enabled()) << "the pit reacts once";
        GameObject* effect = c.effect ? (std::string(c.effect) == "cement" ? mixer->cementConcrete.get()
                                                                           : mixer->asphaltConcrete.get())
                                      : nullptr;
        if (effect) {
            EXPECT_TRUE(effect->activeSelf());
        }
        // Read while the pit is still filling: it has left y = 1 but need not have arrived. The
        // exact end height is checked after the later wait.
        EXPECT_GT(pit.transform().position().y, 1.0f);
        // Out and in again: nothing more.
        d.transform().setPosition({0, 1, 0});
        step(2);
        d.transform().setPosition({0, 1, 10});
        step(2);
        EXPECT_EQ(handler().mudCleared, 1);
        // Gives the rise time to finish. Then the pit has to sit at exactly 1 + targetY, and the
        // pour shown for it has to be off again.
        run(0.6);
        EXPECT_FLOAT_EQ(pit.transform().position().y, 1.0f + place.targetY);
        EXPECT_FALSE(mixer->cementConcrete->activeSelf());
        EXPECT_FALSE(mixer->asphaltConcrete->activeSelf());
        EXPECT_FALSE(place.isSandStormActive);
        EXPECT_FALSE(gm->levelCompleting());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PitPour,
                         ::testing::Values(PitCase{"cement", {.cement = true}, "cement"},
                                           PitCase{"asphalt", {.asphalt = true}, "asphalt"},
                                           PitCase{"neither", {}, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The visitor has the same body and collider as the drill and makes the same kind of moves, with
// only its tag changed. The tag therefore has to be what keeps the count at 0 and both objects
// unchanged.
TEST_F(ConcreteTest, OtherTagsChangeNoPitOrPatch) {
    buildMixerLevel({.cement = true});
    GameObject& pit = box("pit", {0, 1, 10});
    pit.addComponent<PlaceConcreteMixer>();
    GameObject& patch = box("patch", {10, 1, 10});
    patch.addComponent<PressConcrete>();
    GameObject& d = drill({0, 1, 0}, "Player");
    step(2);
    d.transform().setPosition({0, 1, 10});
    step(2);
    d.transform().setPosition({10, 1, 10});
    step(2);
    EXPECT_EQ(handler().mudCleared, 0);
    EXPECT_FLOAT_EQ(pit.transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(patch.transform().localScale().y, 1.0f);
    EXPECT_FALSE(mixer->cementConcrete->activeSelf());
}

TEST_F(ConcreteTest, APressedPatchIsFlatFromItsFirstFrameWhileItSlides) {
    buildMixerLevel({});
    // One patch is enough here, so the first press also has to complete the level.
    handler().RequredMudToClear = 1;
    GameObject& holder = object("patches");
    GameObject& patch = object("patch", &holder.transform());
    patch.transform().setLocalPosition({0, 0.1f, 0.4f});
    auto& b = patch.addComponent<BoxCollider>();
    b.setIsTrigger(true);
    auto& press = patch.addComponent<PressConcrete>();
    // The patch records its starting z and y scale during this frame, so the drill may be added
    // only afterwards.
    step();
    EXPECT_FLOAT_EQ(press.initialZ, 0.4f);
    EXPECT_FLOAT_EQ(press.initialYScale, 1.0f);
    GameObject& d = drill({0, 0, 0});
    (void)d;
    step(2); // the drum is on it from the start
    // The flattening happens at once, while the slide in z from 0.4 towards 0.015 takes longer.
    // Two frames in, the height is already 0.0001 and z is still above 0.3.
    EXPECT_FLOAT_EQ(patch.transform().localScale().y, 0.0001f);
    EXPECT_GT(patch.transform().localPosition().z, 0.3f) << "still sliding";
    EXPECT_EQ(handler().mudCleared, 1);
    EXPECT_TRUE(gm->levelCompleting());
    run(0.6);
    EXPECT_NEAR(patch.transform().localPosition().z, 0.015f, 0.02f);
    EXPECT_FLOAT_EQ(patch.transform().localScale().x, 1.0f);
}

class NozzleTest : public MixerTest {
protected:
    FillConcreteWithNozzle* pit(bool last, float moveSpeed) {
        GameObject& surface = object(last ? "pit2" : "pit1");
        surface.transform().setLocalPosition({0, -1.0f, 0});
        auto* p = &surface.addComponent<FillConcreteWithNozzle>();
        p->isLast = last;
        p->isLeft = false;
        p->targetY = 0.0f;
        // Despite its name this acts as a duration in seconds: the tests wait 1.5 s and then about
        // this long for the fill to end, so a larger value fills more slowly.
        p->moveSpeed = moveSpeed;
        return p;
    }
};

// With a wait of 1.5 s and a fill of 3 s, the checks fall at 1.4 s (not begun), 3.0 s (about
// halfway) and 4.6 s (just over). A first pit stops the bar at 0.5 and leaves the other half to
// the last pit.
TEST_F(NozzleTest, TheFirstPitFillsHalfTheBarThenOffersTheOtherSide) {
    buildMixerLevel({.needBucket = true, .isMixerLeft = true});
    FillConcreteWithNozzle* first = pit(false, 3.0f);
    step();
    EXPECT_EQ(FillConcreteWithNozzle::instance.get(), first);
    mixer->pourCementParticle->setActive(true);
    // Shows the left hint beforehand, so the checks at the end can tell that it was replaced and
    // not just joined by the right one.
    ui->ActiveMixerSlider(true);
    mixer->FillPit();
    EXPECT_TRUE(bar->transform().parent()->gameObject().activeSelf());
    run(1.4);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f) << "the fill waits 1.5 s";
    run(1.6);
    EXPECT_GT(bar->fillAmount(), 0.1f);
    EXPECT_LT(bar->fillAmount(), 0.5f);
    run(1.6);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(first->transform().localPosition().y, 0.0f);
    EXPECT_FALSE(mixer->pourCementParticle->activeSelf());
    EXPECT_TRUE(slider->gameObject().activeSelf());
    EXPECT_EQ(hand->currentState(), "Excavator Hand Right");
    EXPECT_TRUE(ui->sliderRightText->activeSelf());
    EXPECT_FALSE(ui->sliderLeftText->activeSelf()) << "one hint at a time";
    EXPECT_FALSE(gm->levelCompleting());
}

// moveSpeed is the length of the fill and `frame` the length of each simulated frame, both in
// seconds.
struct FillCase {
    const char* name;
    float moveSpeed;
    float frame;
};

class LastPit : public NozzleTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(LastPit, TheLastPitFillsTheSecondHalfAndCompletesTheLevel) {
    const FillCase& c = GetParam();
    {
        buildMixerLevel({.needBucket = true});
        pit(false, 3.0f);
        FillConcreteWithNozzle* last = pit(true, c.moveSpeed);
        step();
        EXPECT_EQ(FillConcreteWithNozzle::instance.get(), last) << "the last one created is filled next";
        // Puts the bar where a filled first pit leaves it, since this test pours only into the
        // last one.
        bar->setFillAmount(0.5f);
        mixer->FillPit();
        run(1.5 + 0.5 * c.moveSpeed, c.frame);
        // The halfway check needs a fill that spans several frames. In the short case, a single
        // frame of 0.1 s is longer than the whole 0.05 s fill, so there is no middle to observe.
        if (c.moveSpeed > 1.0f) {
            EXPECT_GT(bar->fillAmount(), 0.5f);
            EXPECT_LT(bar->fillAmount(), 1.0f);
        }
        run(c.moveSpeed + 0.3, c.frame);
        EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
        EXPECT_FLOAT_EQ(last->transform().localPosition().y, 0.0f);
        EXPECT_TRUE(gm->levelCompleting());
    }
}

// The short fill in long frames would stop the bar short of 0.9 without the fill's final step.
INSTANTIATE_TEST_SUITE_P(Fills, LastPit,
                         ::testing::Values(FillCase{"normal", 3.0f, 1.0f / 60.0f},
                                           FillCase{"short_fill_long_frames", 0.05f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gw::test

namespace gw::test {
namespace {

// Two forms of a level, filled from the bucket in their order: each has its hidden concrete surface
// and its reach, the second after the first.
class NozzleFormTest : public ConcreteTest {
protected:
    GameObject* levelRoot = nullptr;
    // Index 0 is the form to fill first and index 1 the last one. The reaches use the same
    // indices.
    FillConcreteWithNozzle* pits[2] = {};
    GameObject* reaches[2] = {};
    GameObject* bucket = nullptr;

    void SetUp() override {
        ConcreteTest::SetUp();
        buildMixerLevel({.needBucket = true, .isMixerLeft = true});
        levelRoot = &object("Pits");
        for (int i = 0; i < 2; ++i) {
            GameObject& form = object(i == 0 ? "PitLeft" : "PitRight", &levelRoot->transform());
            // The forms stand 5 apart, while a reach of 1.4 and a bucket of 0.5 touch only within
            // 0.7 + 0.25 = 0.95. The bucket can therefore be over one form at most.
            form.transform().setPosition({i * 5.0f, 0, 0});
            // Hidden until its form is reached. The reach is a separate object beside it, so it
            // can still detect the bucket while the surface is inactive.
            GameObject& surface = object("Concrete", &form.transform(), false);
            surface.transform().setLocalPosition({0, -1.0f, 0});
            auto& p = surface.addComponent<FillConcreteWithNozzle>();
            p.isLast = i == 1;
            p.targetY = 0.0f;
            p.moveSpeed = 1.0f;
            pits[i] = &p;
            GameObject& reach = object("Reach", &form.transform());
            auto& b = reach.addComponent<BoxCollider>();
            b.setIsTrigger(true);
            b.setSize(Vec3(1.4f));
            auto& f = reach.addComponent<NozzleForm>();
            f.concrete = surface.ref();
            f.pourButton = i == 0 ? ui->nozzleButton : ui->nozzleButton02;
            // Ties the second form to the first one's surface. The first form has no such link and
            // can be reached from the start.
            if (i == 1) f.after = pits[0]->gameObject().ref();
            reaches[i] = &reach;
        }
        // Waits 20 units above the forms, outside both reaches, until bucketOver moves it down.
        bucket = &drill({0, 20, 0});
        step();
    }
    void bucketOver(int form) {
        bucket->transform().setPosition({form * 5.0f, 0, 0});
        step(2);
    }
    void bucketAway() {
        bucket->transform().setPosition({0, 20, 0});
        step(2);
    }
    NozzleForm& formAt(int i) { return *reaches[i]->getComponent<NozzleForm>(); }
    // Starts the visible pour and the fill, then waits 3 s, which covers the 1.5 s delay and the 1
    // s fill. The bucket has to be over a form first, because the fill goes to the current
    // instance.
    void pour() {
        mixer->StartPouringCement();
        mixer->FillPit();
        run(3.0);
    }
};

// Tries the forms in the wrong order first. The bucket over the second form changes nothing while
// the first is empty; once that is full, the same position is accepted, shows the second button
// and makes the second surface the current one. Only the second pour completes the level.
TEST_F(NozzleFormTest, TheLastFormIsNotReachedBeforeTheFirstIsFull) {
    bucketOver(1);
    EXPECT_FALSE(formAt(1).reached());
    EXPECT_FALSE(ui->nozzleButton02->activeSelf());
    EXPECT_FALSE(pits[1]->gameObject().activeSelf()) << "its concrete stays hidden";
    bucketOver(0);
    EXPECT_TRUE(formAt(0).reached());
    EXPECT_TRUE(ui->nozzleButton->activeSelf());
    EXPECT_EQ(FillConcreteWithNozzle::instance.get(), pits[0]);
    pour();
    EXPECT_TRUE(pits[0]->full());
    EXPECT_FALSE(reaches[0]->activeSelf()) << "a full form's reach switches off";
    EXPECT_FALSE(gm->levelCompleting());
    bucketOver(1);
    EXPECT_TRUE(formAt(1).reached());
    EXPECT_TRUE(ui->nozzleButton02->activeSelf());
    EXPECT_EQ(FillConcreteWithNozzle::instance.get(), pits[1]);
    pour();
    EXPECT_TRUE(gm->levelCompleting());
}

// Before a pour, the button follows the bucket, going when it leaves and coming back when it
// returns. After the pour has begun, leaving no longer matters and the fill runs to its end.
TEST_F(NozzleFormTest, SwingingTheBucketAwayBeforeThePourTakesThePourButtonBack) {
    bucketOver(0);
    EXPECT_TRUE(ui->nozzleButton->activeSelf());
    bucketAway();
    EXPECT_FALSE(formAt(0).reached());
    EXPECT_FALSE(ui->nozzleButton->activeSelf());
    bucketOver(0);
    EXPECT_TRUE(ui->nozzleButton->activeSelf()) << "and back over it, the form is reached again";
    // Once the pour has started, the form keeps it wherever the bucket goes.
    mixer->StartPouringCement();
    mixer->FillPit();
    bucketAway();
    run(3.0);
    EXPECT_TRUE(pits[0]->full());
}

TEST_F(NozzleFormTest, APourIntoTheLastFormWithTheFirstEmptyDoesNotCompleteTheLevel) {
    // The surface starts hidden, so it is switched on by hand here. Calling its FillPit directly
    // then goes past the check on order that the reach makes.
    pits[1]->gameObject().setActive(true);
    bar->setFillAmount(0.5f);
    pits[1]->FillPit();
    run(3.0);
    EXPECT_TRUE(pits[1]->full());
    // The bar is at 1 because it was set to 0.5 above and the last form adds its own half. A full
    // bar alone is not enough to complete the level.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FALSE(gm->levelCompleting()) << "the first form is still empty";
}

} // namespace
} // namespace gw::test
