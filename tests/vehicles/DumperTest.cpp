// The dumper: the body and door speeds and limits, the panel's two sliders, the rocks let loose.
#include "game/vehicles/dumper/DumperController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/play/GameManager.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/JointAngle.h"
#include "game/vehicles/dumper/Dumper_UI.h"
#include "tests/vehicles/RigFixture.h"

namespace gw::test {
namespace {

// Builds a small dumper and its panel by hand, with the slider events wired to the panel's
// handlers as a scene would do. A push travels from a slider or key axis into Dumper_UI's values
// and its static pressing flag, and the controller turns body and door from those on each frame.
// SetUp leaves the truck and panel inactive; begin wakes them once every reference is in place, so
// it comes first in each test. Stones depend instead on a flag held by the level.
class DumperTest : public RigFixture {
protected:
    DumperController* dumper = nullptr;
    GameObject* body = nullptr;
    GameObject* door = nullptr;
    GameObject* rocks = nullptr;
    Dumper_UI* ui = nullptr;
    // Index 0 is the body and 1 the back door, here and in hands; ActiveDumperSlider uses the same
    // numbers.
    Slider* sliders[2] = {};
    GameObject* hands[2] = {};
    GameObject* up = nullptr;
    GameObject* down = nullptr;
    Level_Handler* level = nullptr;

    void SetUp() override {
        RigFixture::SetUp();
        // Without gravity, rocks that are given bodies do not fall while a test looks at them.
        PhysicsWorld::of(world).setGravity({0, 0, 0});
        // A controller waiting without its scene start-up, holding only the level being played.
        GameObject& control = make("GameManager");
        GameManager& gm = control.addComponent<GameManager>();
        GameManager::Instance = gm.ref<GameManager>();
        GameObject& levelRoot = make("Level");
        level = &levelRoot.addComponent<Level_Handler>();
        gm.currentLevelModel = level->ref<Level_Handler>();

        GameObject& truck = make("Dumper");
        body = &make("body", &truck);
        door = &make("door", body);
        rocks = &make("rocks", body);
        // The rocks start with colliders but no Rigidbody, so a body found later came from
        // DropStones or from the test.
        for (int i = 0; i < 3; ++i) {
            GameObject& rock = make("rock" + std::to_string(i), rocks);
            rock.addComponent<BoxCollider>();
            rock.setActive(true);
        }
        for (GameObject* o : {body, door, rocks})
            o->setActive(true);
        dumper = &truck.addComponent<DumperController>();
        dumper->dumperBody = body->ref();
        dumper->dumperBackDoor = door->ref();
        dumper->rocks = rocks->ref();

        GameObject& panel = make("dumperUIPanel");
        ui = &panel.addComponent<Dumper_UI>();
        for (int i = 0; i < 2; ++i) {
            GameObject& s = make(i == 0 ? "bodySlider" : "backDoorSlider", &panel);
            // These three are made before the hand, so Hand ends up as the slider's fourth child,
            // at index 3.
            for (const char* child : {"Background", "Fill Area", "Handle Slide Area"})
                make(child, &s).setActive(true);
            GameObject& hand = make("Hand", &s);
            hand.addComponent<Animator>().setController(handController());
            hand.setActive(true);
            hands[i] = &hand;
            auto& slider = s.addComponent<Slider>();
            // The sign gives the direction and 0 is rest, so the range has to reach below zero.
            slider.minValue = -1.0f;
            slider.maxValue = 1.0f;
            // The index is captured by value because the loop variable is gone by the time the
            // slider calls back.
            slider.onValueChanged.addListener([this, i] {
                if (i == 0)
                    ui->DumperBodySliderValue();
                else
                    ui->DumperBackDoorSliderValue();
            });
            s.setActive(true);
            sliders[i] = &slider;
        }
        up = &make("sliderUpText", &panel);
        down = &make("sliderDownText", &panel);
        up->setActive(true);
        down->setActive(true);
        ui->bodySlider = sliders[0]->ref<Slider>();
        ui->backDoorSlider = sliders[1]->ref<Slider>();
        ui->sliderUpText = up->ref();
        ui->sliderDownText = down->ref();
    }
    // The truck and panel wake only now, with their references set; the one frame lets both finish
    // starting before a test reads or drives them.
    void begin() {
        dumper->gameObject().setActive(true);
        ui->gameObject().setActive(true);
        step();
    }
};

TEST_F(DumperTest, ThePanelStartsWithTheBodySliderAndAnUpHint) {
    begin();
    EXPECT_EQ(Dumper_UI::instance.get(), ui);
    EXPECT_TRUE(sliders[0]->interactable());
    EXPECT_FALSE(sliders[1]->interactable());
    EXPECT_TRUE(hands[0]->activeSelf());
    EXPECT_EQ(hands[0]->getComponent<Animator>()->currentState(), "Excavator Hand Up");
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
}

TEST_F(DumperTest, SlidersSwitchWithTheirFixedHintsAndOtherIdsLeaveNone) {
    begin();
    // Going through the slider also exercises the listener, and it leaves a non-zero value for the
    // switch below to clear.
    sliders[0]->setValue(1.0f);
    ASSERT_FLOAT_EQ(ui->bodySliderVal, 1.0f);
    ui->ActiveDumperSlider(1);
    EXPECT_FLOAT_EQ(ui->bodySliderVal, 0.0f);
    EXPECT_TRUE(sliders[1]->interactable());
    EXPECT_FALSE(sliders[0]->interactable());
    EXPECT_EQ(hands[1]->getComponent<Animator>()->currentState(), "Excavator Hand Down");
    EXPECT_FALSE(hands[0]->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    EXPECT_FALSE(up->activeSelf());
    // Valid ids are 0 and 1, so these lie just outside each end.
    for (int id : {2, -1}) {
        SCOPED_TRACE(id);
        ui->ActiveDumperSlider(id);
        EXPECT_FALSE(sliders[0]->interactable());
        EXPECT_FALSE(sliders[1]->interactable());
        for (GameObject* o : {hands[0], hands[1], up, down})
            EXPECT_FALSE(o->activeSelf());
    }
}

TEST_F(DumperTest, TheBodyTipsAt10DegreesASecondUntilItFirstPassesMinus45) {
    begin();
    // Written straight into the panel, past the slider; the controller also needs pressing to be
    // true before it moves anything.
    ui->bodySliderVal = 1.0f;
    Dumper_UI::pressing = true;
    // One second at 10 degrees a second, with a positive push turning the angle negative: 0
    // becomes -10.
    run(1.0);
    EXPECT_NEAR(dumper->currentBodyVal, -10.0f, 0.05f);
    // Seven seconds in all would give -70 without a limit, so the run is long enough to hit the
    // stop.
    run(6.0);
    EXPECT_LT(dumper->currentBodyVal, -45.0f);
    // The limit is tested before a step is taken, so the last step may overshoot, but by no more
    // than one frame's turn.
    EXPECT_GE(dumper->currentBodyVal, -45.0f - 10.0f * kFrame - 1e-3f);
    // Lowered again it stops just past 0.
    ui->bodySliderVal = -1.0f;
    // About 45 degrees at 10 a second take 4.5 seconds, so 6 are enough to reach the other stop.
    run(6.0);
    EXPECT_GT(dumper->currentBodyVal, 0.0f);
    EXPECT_LE(dumper->currentBodyVal, 10.0f * kFrame + 1e-3f);
    // The stored value must agree with the real joint; the transform's angle goes through
    // signedJointAngle because it may read as 0 to 360.
    EXPECT_NEAR(dumper->currentBodyVal, signedJointAngle(body->transform().localEulerAngles().x), 1e-3f);
}

TEST_F(DumperTest, TheDoorOpensAndClosesAt15DegreesASecondWithinItsLimits) {
    begin();
    // The signs run opposite to the body's: here a negative push turns the angle negative, which
    // opens the door.
    ui->backDoorSliderVal = -1.0f;
    Dumper_UI::pressing = true;
    run(2.0);
    EXPECT_NEAR(dumper->currentDoorVal, -30.0f, 0.05f);
    // Eight seconds at 15 degrees would come to -120, so the door is stopped by its limit near
    // -89.
    run(6.0);
    EXPECT_LT(dumper->currentDoorVal, -89.0f);
    EXPECT_GE(dumper->currentDoorVal, -89.0f - 15.0f * kFrame - 1e-3f);
    ui->backDoorSliderVal = 1.0f;
    run(2.0);
    // Two seconds back are worth 30 degrees, from about -89 to about -59. The tolerance is wide
    // because the exact resting point inside the last step is not known.
    EXPECT_NEAR(dumper->currentDoorVal, -89.0f - 15.0f * kFrame + 30.0f, 0.3f);
    run(6.0);
    EXPECT_GT(dumper->currentDoorVal, 0.0f);
    EXPECT_LE(dumper->currentDoorVal, 15.0f * kFrame + 1e-3f);
    // Without a push going on nothing moves.
    float held = dumper->currentDoorVal;
    // The slider value stays non-zero on purpose: the pressing flag alone has to hold the door.
    Dumper_UI::pressing = false;
    ui->backDoorSliderVal = -1.0f;
    run(1.0);
    EXPECT_FLOAT_EQ(dumper->currentDoorVal, held);
}

TEST_F(DumperTest, StonesAreLetLooseOncePerLevelWithMass50) {
    begin();
    // One rock already has a body of its own: it keeps it and takes the rocks' mass.
    GameObject& heavy = rocks->transform().getChild(0)->gameObject();
    Rigidbody& own = heavy.addComponent<Rigidbody>();
    own.mass = 500.0f;
    // With the flag down the call must do nothing, which the second rock shows by still having no
    // body.
    level->isDropStones = false;
    dumper->DropStones();
    EXPECT_EQ(rocks->transform().getChild(1)->gameObject().getComponent<Rigidbody>(), nullptr);

    // The level's flag permits one drop and the call uses it up, so it reads false right
    // afterwards.
    level->isDropStones = true;
    dumper->DropStones();
    EXPECT_FALSE(level->isDropStones);
    // The addresses are compared, so replacing the body with a new one of the right mass would
    // still fail.
    EXPECT_EQ(heavy.getComponent<Rigidbody>(), &own);
    for (Transform* rock : rocks->transform().children()) {
        auto* b = rock->gameObject().getComponent<Rigidbody>();
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->mass, 50.0f);
    }
    // A second call changes nothing, even after a rock's mass was changed since.
    rocks->transform().getChild(2)->gameObject().getComponent<Rigidbody>()->mass = 7.0f;
    dumper->DropStones();
    EXPECT_FLOAT_EQ(rocks->transform().getChild(2)->gameObject().getComponent<Rigidbody>()->mass, 7.0f);
}

TEST_F(DumperTest, KeysPushOnlyTheUsableSlider) {
    begin();
    // A push of -1 would open the door if its slider were usable, but the panel starts on the body
    // slider.
    world.input().setAxisSource("DumperDoor", "test", -1.0f);
    step(2);
    EXPECT_FLOAT_EQ(sliders[1]->value(), 0.0f);
    // The door axis is let go first, so that whatever moves next comes from the body axis alone.
    world.input().setAxisSource("DumperDoor", "test", 0.0f);
    world.input().setAxisSource("DumperBody", "test", 1.0f);
    step(30);
    EXPECT_FLOAT_EQ(ui->bodySliderVal, 1.0f);
    EXPECT_LT(dumper->currentBodyVal, -4.0f);
    // At axis 0, one frame is enough to return the slider to the middle and end the push.
    world.input().setAxisSource("DumperBody", "test", 0.0f);
    step();
    EXPECT_FALSE(Dumper_UI::pressing);
    EXPECT_FLOAT_EQ(sliders[0]->value(), 0.0f);
}

} // namespace
} // namespace gw::test
