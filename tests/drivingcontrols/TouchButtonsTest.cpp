// The touch-button set: each control feeds its demand while held and nothing once let go, several
// fingers at once, and a hidden control never stays held.
#include "DrivingControlsFixture.h"

#include "engine/vehicle/DrivingButton.h"

using namespace gw;
using gw::test::DrivingControlsFixture;

namespace {

// The demands expected of DrivingInput: throttle and brake run from 0 to 1, steer from -1 (left)
// to 1 (right).
struct Demand {
    float throttle, brake, steer;
};

// Pairs a control's object name, which path() completes, with the demand expected while it is
// held.
struct ButtonCase {
    const char* control;
    Demand held;
};

const ButtonCase kButtons[] = {
    {"Accelerate", {1, 0, 0}},
    {"Brake", {0, 1, 0}},
    {"SteerLeft", {0, 0, -1}},
    {"SteerRight", {0, 0, 1}},
};

} // namespace

class TouchButtons : public DrivingControlsFixture {
protected:
    // Steps no frame itself, so a caller decides whether the demand is checked right after a
    // pointer event or a frame later.
    void expectDemand(Demand d, const std::string& when) {
        EXPECT_FLOAT_EQ(input().throttle(), d.throttle) << when;
        EXPECT_FLOAT_EQ(input().brake(), d.brake) << when;
        EXPECT_FLOAT_EQ(input().steer(), d.steer) << when;
    }
    static std::string path(const std::string& control) { return "/DrivingControls/touchButtons/" + control; }
};

TEST_F(TouchButtons, EachControlFeedsItsDemandWhileHeldAndNothingWhenReleased) {
    load(DrivingControls::TouchButtons);
    for (const ButtonCase& c : kButtons) {
        const Vec2 p = pointOf(path(c.control));
        // Checked before each press, so a demand left by the previous control is not taken for
        // this one's.
        expectDemand({0, 0, 0}, std::string("before ") + c.control);
        down(7, p);
        frames(30); // held for half a second: the demand stays
        expectDemand(c.held, std::string("holding ") + c.control);
        EXPECT_TRUE(object(path(c.control)).getComponent<DrivingButton>()->held());
        up(7, p);
        frames(1);
        expectDemand({0, 0, 0}, std::string("after ") + c.control);
    }
}

TEST_F(TouchButtons, TwoFingersAccelerateAndSteerAtOnce) {
    load(DrivingControls::TouchButtons);
    const Vec2 gas = pointOf(path("Accelerate")), left = pointOf(path("SteerLeft"));
    down(1, gas);
    down(2, left);
    frames(5);
    expectDemand({1, 0, -1}, "both held");
    // Finger 2 alone lifts; finger 1 must go on holding its pedal, as each press is tracked by its
    // finger number.
    up(2, left);
    frames(1);
    expectDemand({1, 0, 0}, "steering let go, still accelerating");
    down(3, pointOf(path("SteerRight")));
    frames(1);
    expectDemand({1, 0, 1}, "steering right with the pedal still down");
    up(1, gas);
    up(3, pointOf(path("SteerRight")));
    frames(1);
    expectDemand({0, 0, 0}, "all let go");
}

TEST_F(TouchButtons, BothSteerButtonsCancelAndReleasingOneSteersTheOtherWay) {
    load(DrivingControls::TouchButtons);
    const Vec2 left = pointOf(path("SteerLeft")), right = pointOf(path("SteerRight"));
    down(1, left);
    down(2, right);
    // No frame is stepped in this test: the demand has to change with the pointer event itself.
    // Left gives -1 and right 1, which sum to 0, and lifting one leaves the other's value.
    expectDemand({0, 0, 0}, "left and right together");
    up(1, left);
    expectDemand({0, 0, 1}, "right alone");
    up(2, right);
    expectDemand({0, 0, 0}, "none");
}

TEST_F(TouchButtons, APedalHeldByTwoFingersStaysDownUntilTheLastLifts) {
    load(DrivingControls::TouchButtons);
    const Vec2 gas = pointOf(path("Accelerate"));
    down(1, gas);
    // The second finger lands 20 and 30 px off the middle, still on the pedal. A plain pressed
    // flag cleared by the first lift would fail here.
    down(2, gas + Vec2(20, 30));
    up(1, gas);
    frames(1);
    EXPECT_FLOAT_EQ(input().throttle(), 1.0f) << "the second finger still holds the pedal";
    up(2, gas + Vec2(20, 30));
    frames(1);
    EXPECT_FLOAT_EQ(input().throttle(), 0.0f);
}

TEST_F(TouchButtons, AFingerSlidingOffThePedalKeepsItUntilItLifts) {
    load(DrivingControls::TouchButtons);
    const Vec2 gas = pointOf(path("Accelerate"));
    down(1, gas);
    // The press belongs to the pedal it began on, wherever the finger goes, so the lift out here
    // must still reach that pedal and release it.
    move(1, Vec2(640, 360)); // into the open screen
    frames(1);
    EXPECT_FLOAT_EQ(input().throttle(), 1.0f);
    up(1, Vec2(640, 360));
    EXPECT_FLOAT_EQ(input().throttle(), 0.0f);
}

TEST_F(TouchButtons, HidingTheControlsLetsGoOfHeldPedals) {
    GameObject& controls = load(DrivingControls::TouchButtons);
    const Vec2 brake = pointOf(path("Brake")), left = pointOf(path("SteerLeft"));
    down(1, brake);
    down(2, left);
    frames(1);
    ASSERT_FLOAT_EQ(input().brake(), 1.0f);
    // Both fingers are still down when the controls are hidden, so the demands must drop without
    // any Up event.
    controls.setActive(false); // a pause panel took the screen
    frames(1);
    EXPECT_FLOAT_EQ(input().brake(), 0.0f);
    EXPECT_FLOAT_EQ(input().steer(), 0.0f);
    // The fingers lift later, while the controls are back: nothing is pressed by that.
    controls.setActive(true);
    up(1, brake);
    up(2, left);
    frames(1);
    EXPECT_FLOAT_EQ(input().brake(), 0.0f);
    down(3, brake);
    EXPECT_FLOAT_EQ(input().brake(), 1.0f) << "a new press works after the controls come back";
}

TEST_F(TouchButtons, TheKeyboardStillDrivesBesideTheScreen) {
    load(DrivingControls::TouchButtons);
    // The key and the finger are read together with no frame between, so neither source may shut
    // out the other.
    world.input().setKey("left", true);
    down(1, pointOf(path("Accelerate")));
    EXPECT_FLOAT_EQ(input().throttle(), 1.0f);
    EXPECT_FLOAT_EQ(input().steer(), -1.0f);
}

TEST_F(TouchButtons, AButtonWithoutAFeedWarnsAndDrivesNothing) {
    World& w = world;
    std::vector<std::string> warnings;
    // The fixture switched the log off, but the observer must still get the warnings for the count
    // below to hold.
    w.log().setObserver([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    // Adopting the parsed JSON under a path lets instantiate load it like a prefab. This canvas
    // holds a DrivingButton but no DrivingControlsPanel.
    assets->adopt("prefabs/lonely.json", nlohmann::json::parse(R"({
        "name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "Accelerate", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
            {"type": "DrivingButton", "action": 0}]}]})"));
    assets->instantiate(w, "prefabs/lonely.json");
    down(1, Vec2(640, 360));
    up(1, Vec2(640, 360));
    EXPECT_FLOAT_EQ(input().throttle(), 0.0f);
    // One warning is expected for the whole press and lift. ASSERT stops the test before
    // warnings[0] is read from an empty list.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/Canvas/Accelerate"), std::string::npos) << warnings[0];
}
