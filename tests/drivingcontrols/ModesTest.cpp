// Which set of controls is shown for the driving-controls mode, live; and the tilt mode's steering
// from the gamepad's stick or the mouse.
#include "DrivingControlsFixture.h"

#include "engine/ui/PointerEventData.h"
#include "engine/vehicle/DrivingControlsPanel.h"
#include "engine/vehicle/TiltSteering.h"

using namespace gw;
using gw::test::DrivingControlsFixture;

namespace {
const char* const kSets[] = {"touchButtons", "tilt", "steeringWheel"};
}

class DrivingControlModes : public DrivingControlsFixture {
protected:
    void expectShown(int mode) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(object(std::string("/DrivingControls/") + kSets[i]).activeSelf(), i == mode)
                << kSets[i] << " in mode " << mode;
    }
};

TEST_F(DrivingControlModes, TheSetOfTheModeAtLoadIsShown) {
    for (int mode : {0, 1, 2}) {
        GameObject& controls = load(mode);
        expectShown(mode);
        controls.scene().destroy(controls);
        frames(1);
    }
}

TEST_F(DrivingControlModes, ChangingTheModeSwapsTheSetLive) {
    load(DrivingControls::TouchButtons);
    const int sequence[] = {2, 1, 0, 2, 2, 0};
    for (int mode : sequence) {
        ASSERT_TRUE(DrivingControls::of(world).setMode(mode));
        frames(1);
        expectShown(mode);
        // What a finger finds by name is the control of the shown set.
        EXPECT_EQ(world.scene().find("//Accelerate")->path(),
                  std::string("/DrivingControls/") + kSets[mode] + "/Accelerate");
        EXPECT_EQ(ui->hitTest(pointOf("//Accelerate")), world.scene().find("//Accelerate"));
    }
}

TEST_F(DrivingControlModes, SetModeFromDataTakesOnlyTheThreeModes) {
    load(DrivingControls::TouchButtons);
    auto* panel = root->getComponent<DrivingControlsPanel>();
    panel->SetMode(2);
    EXPECT_EQ(DrivingControls::of(world).mode(), 2);
    expectShown(2);
    for (int bad : {-1, 3, 99}) {
        panel->SetMode(bad);
        EXPECT_EQ(DrivingControls::of(world).mode(), 2);
        expectShown(2);
    }
}

TEST_F(DrivingControlModes, SwitchingWhileAPedalIsHeldLetsItGo) {
    load(DrivingControls::TouchButtons);
    const Vec2 gas = pointOf("//Accelerate");
    down(1, gas);
    ASSERT_FLOAT_EQ(input().throttle(), 1.0f);
    DrivingControls::of(world).setMode(DrivingControls::Tilt);
    frames(1);
    EXPECT_FLOAT_EQ(input().throttle(), 0.0f);
    up(1, gas); // lands on the tilt set's pedal, which it never pressed
    down(2, pointOf("//Accelerate"));
    EXPECT_FLOAT_EQ(input().throttle(), 1.0f);
}

class TiltMode : public DrivingControlsFixture {
protected:
    void SetUp() override {
        DrivingControlsFixture::SetUp();
        load(DrivingControls::Tilt);
        tilt = object("/DrivingControls/tilt").getComponent<TiltSteering>();
        ASSERT_NE(tilt, nullptr);
    }
    void mouseAt(float x) { world.input().setMousePosition(Vec2(x, 300.0f)); }
    TiltSteering* tilt = nullptr;
};

TEST_F(TiltMode, TheMouseAcrossTheScreenTilts) {
    struct Case {
        float x, steer;
    };
    // 1280 wide: middle 640, a neutral zone of 0.12 of the half-width (77 pixels either way) where
    // small tilts do not steer, full lock at 0.8 of it.
    const Case cases[] = {{640, 0},  {660, 0}, {715, 0},        {565, 0},       {1280, 1},
                          {1152, 1}, {0, -1},  {320, -0.5588f}, {960, 0.5588f}, {736, 0.0441f}};
    for (const Case& c : cases) {
        mouseAt(c.x);
        frames(1);
        EXPECT_NEAR(input().steer(), c.steer, 1e-3f) << "mouse at " << c.x;
    }
}

TEST_F(TiltMode, AMouseThatHasNotMovedDoesNotSteer) {
    // The controls were shown with the mouse resting at the far right.
    DrivingControls::of(world).setMode(DrivingControls::TouchButtons);
    mouseAt(1270);
    frames(1);
    DrivingControls::of(world).setMode(DrivingControls::Tilt);
    frames(10);
    EXPECT_FLOAT_EQ(input().steer(), 0.0f);
    mouseAt(1269);
    frames(1);
    EXPECT_NEAR(input().steer(), 1.0f, 1e-3f);
}

TEST_F(TiltMode, TheStickOverridesTheMouse) {
    mouseAt(1280);
    frames(1);
    world.input().setAxisSource("Horizontal", "gamepad 0", -0.4f);
    frames(1);
    EXPECT_NEAR(input().steer(), -0.4f, 1e-4f);
    EXPECT_NEAR(tilt->tilt(), -0.4f, 1e-4f);
    world.input().setAxisSource("Horizontal", "gamepad 0", 0.0f);
    frames(1);
    EXPECT_NEAR(input().steer(), 1.0f, 1e-4f) << "the mouse again once the stick is back";
}

TEST_F(TiltMode, TheMouseOnAPedalKeepsTheTiltItHad) {
    mouseAt(960);
    frames(1);
    ASSERT_NEAR(input().steer(), 0.5588f, 1e-3f);
    const Vec2 gas = pointOf("/DrivingControls/tilt/Accelerate");
    // The mouse goes to the pedal and presses it: the steering stays where it was.
    world.input().setMousePosition(ui->toWindowPixels(gas));
    down(kMousePointer, gas);
    frames(5);
    EXPECT_FLOAT_EQ(input().throttle(), 1.0f);
    EXPECT_NEAR(input().steer(), 0.5588f, 1e-3f);
    up(kMousePointer, gas);
    frames(1);
    EXPECT_GT(input().steer(), 0.9f) << "released, the mouse's place steers again";
}

TEST_F(TiltMode, TiltSteersOnlyInTheTiltMode) {
    mouseAt(1280);
    frames(1);
    ASSERT_NEAR(input().steer(), 1.0f, 1e-3f);
    DrivingControls::of(world).setMode(DrivingControls::TouchButtons);
    frames(1);
    EXPECT_FLOAT_EQ(input().steer(), 0.0f);
    // ...and a tilt left over from before cannot come back with the mode.
    DrivingControls::of(world).setMode(DrivingControls::Tilt);
    frames(1);
    EXPECT_FLOAT_EQ(input().steer(), 0.0f);
}
