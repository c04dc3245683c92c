// The mirrored layout of the on-screen driving controls, and the brake of the tilt mode.
#include <gtest/gtest.h>

#include "DrivingControlsFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/DrivingControlsPanel.h"
#include "engine/vehicle/TiltSteering.h"

using namespace gw;
using gw::test::DrivingControlsFixture;

namespace {

// Adds what a layout test needs: the screen rectangle of a control, and a live flip of the layout.
class Mirrored : public DrivingControlsFixture {
protected:
    // Returns the rectangle by value, so one taken before a flip still holds the old place
    // afterwards. A control that is not on screen throws, which ends the test there.
    Rect rectOf(const std::string& path) {
        auto r = ui->screenRectOf(object(path));
        if (!r) throw std::runtime_error(path + " is not on screen");
        return *r;
    }
    // The frame stepped after the setting lets the shown controls follow it, so a rectangle read
    // next belongs to the new layout.
    void mirror(bool on) {
        DrivingControls::of(world).setMirrored(on);
        frames(1);
    }
};

} // namespace

TEST_F(Mirrored, PedalsGoLeftAndSteeringRightEachKeepingItsOrderAndMargin) {
    load(DrivingControls::TouchButtons);
    const std::string set = "/DrivingControls/touchButtons/";
    // Taken before the flip, as the end of the test expects these same rectangles back.
    const Rect steerLeft = rectOf(set + "SteerLeft"), steerRight = rectOf(set + "SteerRight");
    const Rect brake = rectOf(set + "Brake"), gas = rectOf(set + "Accelerate");
    mirror(true);
    const float width = ui->screenSize().x;
    // The pedals' group spanned 40..370 px from the right edge: now 40..370 from the left one, brake
    // still left of the accelerator.
    EXPECT_FLOAT_EQ(rectOf(set + "Brake").min.x, 40.0f);
    EXPECT_FLOAT_EQ(rectOf(set + "Accelerate").max.x, 370.0f);
    EXPECT_LT(rectOf(set + "Brake").max.x, rectOf(set + "Accelerate").min.x);
    // The steering group keeps its 40 px margin, now on the right: its outer edge is at 1280 - 40
    // = 1240 and its inner one at 1280 - 370 = 910.
    EXPECT_FLOAT_EQ(rectOf(set + "SteerRight").max.x, width - 40.0f);
    EXPECT_FLOAT_EQ(rectOf(set + "SteerLeft").min.x, width - 370.0f);
    EXPECT_LT(rectOf(set + "SteerLeft").max.x, rectOf(set + "SteerRight").min.x);
    // Heights do not change.
    EXPECT_FLOAT_EQ(rectOf(set + "Accelerate").min.y, gas.min.y);
    EXPECT_FLOAT_EQ(rectOf(set + "Accelerate").size().y, gas.size().y);

    // Where they are now is where a finger presses them.
    down(1, pointOf(set + "Accelerate"));
    down(2, pointOf(set + "SteerRight"));
    frames(1);
    EXPECT_FLOAT_EQ(input().throttle(), 1.0f);
    EXPECT_FLOAT_EQ(input().steer(), 1.0f);
    // Both fingers lift while the layout is still mirrored, so pointOf gives the points they
    // pressed.
    up(1, pointOf(set + "Accelerate"));
    up(2, pointOf(set + "SteerRight"));

    mirror(false);
    const std::pair<std::string, Rect> before[] = {
        {"SteerLeft", steerLeft}, {"SteerRight", steerRight}, {"Brake", brake}, {"Accelerate", gas}};
    // EXPECT_EQ leaves no room for rounding, so flipping back has to restore both corners exactly.
    for (const auto& [name, r] : before) {
        EXPECT_EQ(rectOf(set + name).min, r.min) << name << " is back where it was";
        EXPECT_EQ(rectOf(set + name).max, r.max) << name;
    }
}

TEST_F(Mirrored, EverySetFollowsTheLayoutAndAModeChangeKeepsIt) {
    load(DrivingControls::SteeringWheel);
    mirror(true);
    const float width = ui->screenSize().x;
    // The wheel's left edge and the pedal's right edge are the ones compared with the middle, so
    // each control must lie wholly in its half.
    EXPECT_GT(rectOf("/DrivingControls/steeringWheel/SteeringWheel").min.x, width / 2.0f);
    EXPECT_LT(rectOf("/DrivingControls/steeringWheel/Accelerate").max.x, width / 2.0f);
    // The tilt set was not the shown one when the layout was flipped, and setMirrored is not
    // called again, so the mirrored state has to carry over to it.
    DrivingControls::of(world).setMode(DrivingControls::Tilt);
    frames(1);
    EXPECT_LT(rectOf("/DrivingControls/tilt/Brake").max.x, width / 2.0f);
    EXPECT_TRUE(root->getComponent<DrivingControlsPanel>()->shownMirrored());
}

TEST_F(Mirrored, TheTiltModeAlwaysHasABrakeAtHand) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        DrivingControls::of(world).setMirrored(mirrored);
        // The first pass loads the controls after the setting is made; the second finds root set
        // and flips the ones already loaded. Both ways into a layout are covered.
        if (!root) load(DrivingControls::Tilt);
        frames(1);
        const std::string brake = "/DrivingControls/tilt/Brake";
        EXPECT_TRUE(ui->reachable(object(brake))) << ui->reachable(object(brake)).message;
        // Tilted hard right by the stick, the brake pedal still brakes and the steering holds.
        world.input().setAxisSource("Horizontal", "gamepad 0", 1.0f);
        down(3, pointOf(brake));
        frames(2);
        EXPECT_FLOAT_EQ(input().brake(), 1.0f);
        EXPECT_FLOAT_EQ(input().steer(), 1.0f);
        up(3, pointOf(brake));
        world.input().setAxisSource("Horizontal", "gamepad 0", 0.0f);
        frames(1);
        EXPECT_FLOAT_EQ(input().brake(), 0.0f);
        // The keys and the pad's trigger brake too, whatever is on screen.
        world.input().setKey("down", true);
        frames(1);
        EXPECT_FLOAT_EQ(input().brake(), 1.0f);
        world.input().setKey("down", false);
        world.input().setAxisSource("Brake", "gamepad 0", 0.7f);
        frames(1);
        EXPECT_FLOAT_EQ(input().brake(), 0.7f);
        // Left at 0.7, the trigger would still brake in the second pass and fail its check that
        // the released pedal gives 0.
        world.input().setAxisSource("Brake", "gamepad 0", 0.0f);
        frames(1);
    }
}

TEST_F(Mirrored, SmallTiltsDoNotSteer) {
    load(DrivingControls::Tilt);
    auto* tilt = object("/DrivingControls/tilt").getComponent<TiltSteering>();
    const float half = ui->screenSize().x / 2.0f;
    // A neutral zone of 0.12, for example, gives 640 * 0.12 = 76.8 px either side of the middle.
    // The outer offsets below stop one pixel short of it.
    const float edge = half * tilt->neutralZone;
    for (float offset : {-edge + 1.0f, -10.0f, 10.0f, edge - 1.0f}) {
        world.input().setMousePosition(Vec2(half + offset, 300.0f));
        frames(1);
        EXPECT_FLOAT_EQ(input().steer(), 0.0f) << offset;
    }
    // With a zone of 0.12 and full lock at 0.8, the mouse is 96.8 / 640 = 0.151 out, which steers
    // (0.151 - 0.12) / (0.8 - 0.12), about 0.046. Steering measured from the middle would jump to
    // about 0.19 and fail the upper bound.
    world.input().setMousePosition(Vec2(half + edge + 20.0f, 300.0f));
    frames(1);
    EXPECT_GT(input().steer(), 0.0f);
    EXPECT_LT(input().steer(), 0.1f) << "beyond the zone the tilt grows from nothing";
}

TEST_F(Mirrored, TheKeysAndThePadDriveAlongsideEverySet) {
    load(DrivingControls::TouchButtons);
    // The controls are loaded once and switched live through three modes and two layouts, six
    // passes in all.
    for (int mode = 0; mode < 3; ++mode)
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << (mirrored ? " mirrored" : ""));
            DrivingControls::of(world).setMode(mode);
            DrivingControls::of(world).setMirrored(mirrored);
            frames(1);
            world.input().setKey("up", true);
            world.input().setKey("right", true);
            frames(1);
            EXPECT_FLOAT_EQ(input().throttle(), 1.0f);
            EXPECT_FLOAT_EQ(input().steer(), 1.0f);
            // The keys go up before the pad is read, so the fractions checked next can come from
            // the pad alone.
            world.input().setKey("up", false);
            world.input().setKey("right", false);
            world.input().setAxisSource("Horizontal", "gamepad 0", -0.5f);
            world.input().setAxisSource("Throttle", "gamepad 0", 0.8f);
            frames(1);
            EXPECT_FLOAT_EQ(input().throttle(), 0.8f);
            EXPECT_FLOAT_EQ(input().steer(), -0.5f);
            // Returning the axes to zero, and checking it, lets the next pass start with no demand
            // left over.
            world.input().setAxisSource("Horizontal", "gamepad 0", 0.0f);
            world.input().setAxisSource("Throttle", "gamepad 0", 0.0f);
            frames(1);
            EXPECT_FLOAT_EQ(input().throttle(), 0.0f);
            EXPECT_FLOAT_EQ(input().steer(), 0.0f);
        }
}
