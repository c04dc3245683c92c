/*
 * Hand-made SDL events go into an SdlInput, and the Input it feeds is then asked what keys, axes,
 * buttons and pointers it sees. The events are passed straight to handleEvent(), except in the two
 * hook tests, which push them through SDL's own queue and pumpEvents(). No time passes by itself:
 * hold() lets the axis ramp finish, and beginFrame() starts the next frame, which ends the down
 * and up edges of the last one. Many tests call beginFrame() between a press and its release for
 * that reason, since a release in the press's own frame is held back.
 */
#include "engine/input/SdlInput.h"
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <functional>

namespace gw {
namespace {

SDL_Event key(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event stick(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    return e;
}

// SDL_Event is a union, so the position must go into the member that matches the type. Every type
// but motion is filled in as a left button event.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    /// The steering keys ramp: the keys are held long enough for the axis to reach where they push.
    void hold() { input_.advanceAxes(0.5f); }
    // Must stay above sdl_, which is built from it: members are constructed in the order they are
    // declared and destroyed in reverse, so input_ outlives its user.
    Input input_;
    SdlInput sdl_{input_};
};

TEST_F(SdlInputTest, ArrowsAndWasdDriveTheAxes) {
    sdl_.handleEvent(key(SDLK_RIGHT, true));
    hold();
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), 1.0f);
    EXPECT_TRUE(input_.getKey("right"));
    sdl_.handleEvent(key(SDLK_a, true));
    hold();
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), 0.0f) << "both ways at once cancel";
    input_.beginFrame(); // a frame later (a release in the press's own frame waits a frame more)
    sdl_.handleEvent(key(SDLK_RIGHT, false));
    hold();
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), -1.0f);
    sdl_.handleEvent(key(SDLK_w, true));
    // There is no hold() before this check: the Vertical keys are expected to reach full value at
    // once.
    EXPECT_FLOAT_EQ(input_.axis("Vertical"), 1.0f);
    sdl_.handleEvent(key(SDLK_DOWN, true));
    EXPECT_FLOAT_EQ(input_.axis("Vertical"), 0.0f);
}

TEST_F(SdlInputTest, StickUsesDeadZoneInvertAndAddsToKeys) {
    struct Case {
        SDL_GameControllerAxis axis;
        float value;
        const char* axisName;
        float expected;
    } cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.15f, "Horizontal", 0.0f}, // inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, 0.6f, "Horizontal", 0.5f},  // rescaled: (0.6 - 0.2) / 0.8
        {SDL_CONTROLLER_AXIS_LEFTX, -1.0f, "Horizontal", -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -1.0f, "Vertical", 1.0f}, // stick pushed up reads positive
        {SDL_CONTROLLER_AXIS_LEFTY, 0.6f, "Vertical", -0.5f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 1.0f, "Horizontal", 0.0f}, // not bound
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.axisName) + " " + std::to_string(c.value));
        // A stick keeps its last value until another event changes it, so both axes are centred
        // before each row. Otherwise the -1 of the third row would still be on Horizontal when the
        // last row expects 0.
        sdl_.handleEvent(stick(3, SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
        sdl_.handleEvent(stick(3, SDL_CONTROLLER_AXIS_LEFTY, 0.0f));
        sdl_.handleEvent(stick(3, c.axis, c.value));
        EXPECT_NEAR(input_.axis(c.axisName), c.expected, 1e-3f);
    }
    // The stick gives 0.5 after the dead zone and the key gives 1, so the sum of 1.5 must be cut
    // to 1.
    sdl_.handleEvent(stick(3, SDL_CONTROLLER_AXIS_LEFTX, 0.6f));
    sdl_.handleEvent(key(SDLK_RIGHT, true));
    hold();
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), 1.0f) << "stick and key add up, clamped";
    // The right key's press now belongs to an earlier frame, so its release below counts at once.
    // What remains is the left key at -1 plus the stick at 0.5, which is -0.5.
    input_.beginFrame();
    sdl_.handleEvent(key(SDLK_LEFT, true));
    sdl_.handleEvent(key(SDLK_RIGHT, false));
    hold();
    EXPECT_NEAR(input_.axis("Horizontal"), -0.5f, 1e-3f);
}

TEST_F(SdlInputTest, FocusLossAndUnpluggingLetGo) {
    sdl_.handleEvent(key(SDLK_LEFT, true));
    sdl_.handleEvent(stick(7, SDL_CONTROLLER_AXIS_LEFTY, -1.0f));
    // Moves the key press into a past frame, so that losing focus can let go of it immediately.
    input_.beginFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl_.handleEvent(focus);
    EXPECT_FALSE(input_.getKey("left"));
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input_.axis("Vertical"), 0.0f);
    // Focus loss has already cleared the stick, so it is pushed again to give the unplugging
    // something to let go of.
    sdl_.handleEvent(stick(7, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // Has to be the id the stick events carried, since a removal names the controller by that same
    // instance id.
    removed.cdevice.which = 7;
    sdl_.handleEvent(removed);
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, APressAndReleaseWithinOneFrameIsAPress) {
    // The down edge shows in the frame it happened; the key stays held through the next frame
    // too, so whatever reads held keys once a frame (before the devices or after them) sees the
    // press; the up edge follows.
    SDL_Event pad{};
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    struct Case {
        const char* name;
        std::function<void(bool)> device;
        const char* key;
    } cases[] = {
        {"key", [&](bool down) { sdl_.handleEvent(key(SDLK_RETURN, down)); }, "return"},
        {"pad button",
         [&](bool down) {
             pad.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
             sdl_.handleEvent(pad);
         },
         "gamepad a"},
        {"script", [&](bool down) { input_.setKey("Return", down); }, "return"},
    };
    // All rows share Submit, so they run one after another and each must leave it released. The
    // script row sets "Return" but reads "return", so upper and lower case must name the same key.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input_.beginFrame();
        c.device(true);
        c.device(false);
        EXPECT_TRUE(input_.getKey(c.key));
        EXPECT_TRUE(input_.getKeyDown(c.key));
        EXPECT_TRUE(input_.getButton("Submit"));
        EXPECT_TRUE(input_.getButtonDown("Submit"));
        EXPECT_FALSE(input_.getKeyUp(c.key));
        input_.beginFrame();
        EXPECT_TRUE(input_.getButton("Submit")) << "a reader at the start of the next frame sees it held";
        EXPECT_FALSE(input_.getKeyDown(c.key));
        input_.beginFrame();
        EXPECT_FALSE(input_.getKey(c.key));
        EXPECT_TRUE(input_.getKeyUp(c.key));
        EXPECT_TRUE(input_.getButtonUp("Submit"));
        // This extra frame clears the up edge, so the next row starts from a released button and
        // can show a new down edge.
        input_.beginFrame();
        EXPECT_FALSE(input_.getKeyUp(c.key));
    }
    // A click within one frame reaches the UI as its down and its up, in order.
    sdl_.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 40, 50));
    sdl_.handleEvent(mouse(SDL_MOUSEBUTTONUP, 40, 50));
    // The press still shows here although the up has already arrived, just as with the keys above.
    EXPECT_TRUE(input_.primaryPointerDown());
    auto events = input_.takePointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[1].phase, PointerPhase::Up);
}

TEST_F(SdlInputTest, KeyRepeatsAreNotNewPresses) {
    sdl_.handleEvent(key(SDLK_SPACE, true));
    // Clears the down edge of the real press, so a down edge seen below could come only from the
    // repeat.
    input_.beginFrame();
    sdl_.handleEvent(key(SDLK_SPACE, true, true));
    EXPECT_FALSE(input_.getKeyDown("space"));
    EXPECT_TRUE(input_.getKey("space"));
}

TEST_F(SdlInputTest, ButtonsFollowKeysAndGamepadButtons) {
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    sdl_.handleEvent(pad);
    EXPECT_TRUE(input_.getKey("gamepad a"));
    EXPECT_TRUE(input_.getButton("Submit"));
    EXPECT_TRUE(input_.getButtonDown("Submit"));
    input_.beginFrame();
    sdl_.handleEvent(key(SDLK_RETURN, true));
    EXPECT_FALSE(input_.getButtonDown("Submit")) << "already held through the pad";
    // The pad lets go while Return is still down, so Submit must stay held with no up edge. That
    // edge comes when the last of its keys is released.
    pad.type = SDL_CONTROLLERBUTTONUP;
    sdl_.handleEvent(pad);
    EXPECT_TRUE(input_.getButton("Submit"));
    EXPECT_FALSE(input_.getButtonUp("Submit"));
    input_.beginFrame();
    sdl_.handleEvent(key(SDLK_RETURN, false));
    EXPECT_TRUE(input_.getButtonUp("Submit"));
    EXPECT_FALSE(input_.getButton("NoSuchButton"));
}

TEST_F(SdlInputTest, MouseIsPointerZeroAndOnlyDragsWhilePressed) {
    sdl_.handleEvent(mouse(SDL_MOUSEMOTION, 10, 20));
    EXPECT_EQ(input_.mousePosition(), Vec2(10, 20));
    sdl_.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 11, 21));
    sdl_.handleEvent(mouse(SDL_MOUSEMOTION, 30, 40));
    sdl_.handleEvent(mouse(SDL_MOUSEBUTTONUP, 31, 41));
    sdl_.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)); // a finger's mouse echo
    // Five events went in but three come out: the motion before the press only moves the mouse
    // position, and the touch echo is dropped.
    auto events = input_.takePointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].position, Vec2(11, 21));
    EXPECT_EQ(events[1].phase, PointerPhase::Move);
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
    EXPECT_EQ(events[2].position, Vec2(31, 41));
    for (const auto& e : events)
        EXPECT_EQ(e.pointerId, 0);
}

TEST_F(SdlInputTest, FingersGetTheirOwnPointersInWindowPixels) {
    sdl_.setFallbackWindowSize(Vec2(1000, 500));
    sdl_.handleEvent(finger(SDL_FINGERDOWN, 111, 0.5f, 0.5f));
    sdl_.handleEvent(finger(SDL_FINGERDOWN, 222, 0.1f, 0.2f));
    sdl_.handleEvent(finger(SDL_FINGERMOTION, 111, 0.6f, 0.5f));
    sdl_.handleEvent(finger(SDL_FINGERUP, 111, 0.6f, 0.5f));
    sdl_.handleEvent(finger(SDL_FINGERDOWN, 333, 0.9f, 1.4f)); // takes the freed id; clamped to the window
    sdl_.handleEvent(finger(SDL_FINGERUP, 999, 0.0f, 0.0f));   // never seen going down
    // Six events give five entries, because the up of the unknown finger 999 has no pointer to
    // end.
    auto e = input_.takePointerEvents();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].pointerId, 1);
    // Fractions times the window size: 0.5 of 1000 and 0.5 of 500.
    EXPECT_EQ(e[0].position, Vec2(500, 250));
    EXPECT_EQ(e[1].pointerId, 2);
    EXPECT_EQ(e[1].position, Vec2(100, 100));
    EXPECT_EQ(e[2].pointerId, 1);
    EXPECT_EQ(e[2].phase, PointerPhase::Move);
    EXPECT_EQ(e[3].phase, PointerPhase::Up);
    // Finger 111 gave back pointer 1 while 222 still holds 2, so 333 gets 1. Its y of 1.4 is
    // clamped to 1, hence 500.
    EXPECT_EQ(e[4].pointerId, 1);
    EXPECT_EQ(e[4].position, Vec2(900, 500));
}

TEST_F(SdlInputTest, KeyMapReplacesTheAxisKeys) {
    // Starting from the defaults keeps the other bindings, as only Horizontal is replaced.
    KeyMap map = KeyMap::defaults();
    map.setAxis("Horizontal", AxisBinding{{"J"}, {"L"}, "rightx", false, 0.1f});
    sdl_.applyKeyMap(map);
    sdl_.handleEvent(key(SDLK_RIGHT, true));
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), 0.0f) << "the arrows no longer steer";
    sdl_.handleEvent(key(SDLK_l, true));
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), 1.0f);
    // Without a new frame the release of L would be held back, and its +1 would cancel the stick's
    // -1.
    input_.beginFrame();
    sdl_.handleEvent(key(SDLK_l, false));
    sdl_.handleEvent(stick(1, SDL_CONTROLLER_AXIS_RIGHTX, -1.0f));
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), -1.0f);
}

TEST_F(SdlInputTest, PumpFeedsHooksFirstAndSeesQuit) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    std::vector<Uint32> seen;
    // Starts out true so that the check below also fails if the hook never sees the key.
    bool keyHeldWhenHookRan = true;
    const int id = sdl_.addEventHook([&](const SDL_Event& e) {
        seen.push_back(e.type);
        if (e.type == SDL_KEYDOWN) keyHeldWhenHookRan = input_.getKey("f11");
        return false;
    });
    SDL_Event f11 = key(SDLK_F11, true);
    // SDL copies the event into its queue, so the same f11 can be pushed again later.
    SDL_PushEvent(&f11);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    sdl_.pumpEvents();
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32(SDL_KEYDOWN)), seen.end());
    EXPECT_FALSE(keyHeldWhenHookRan) << "hooks run before the input state changes";
    EXPECT_TRUE(input_.getKey("f11"));
    EXPECT_TRUE(sdl_.quitRequested());
    // The hook refers to locals of this test by reference, while sdl_ lives longer than they do.
    sdl_.removeEventHook(id);
    seen.clear();
    SDL_PushEvent(&f11);
    sdl_.pumpEvents();
    EXPECT_TRUE(seen.empty());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(SdlInputTest, AHookCanUseUpAnEventButReleasesStillArrive) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    int laterHookCalls = 0;
    // Returning true uses the event up, which keeps it from the hooks added later as well as from
    // the input.
    const int first =
        sdl_.addEventHook([](const SDL_Event& e) { return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP; });
    const int second = sdl_.addEventHook([&](const SDL_Event&) {
        ++laterHookCalls;
        return false;
    });
    SDL_Event down = key(SDLK_w, true);
    SDL_PushEvent(&down);
    sdl_.pumpEvents();
    EXPECT_FALSE(input_.getKey("w")) << "a used-up press does not reach the game";
    EXPECT_EQ(laterHookCalls, 0);
    sdl_.removeEventHook(first);
    SDL_PushEvent(&down);
    sdl_.pumpEvents();
    EXPECT_TRUE(input_.getKey("w"));
    // Puts the press of W in a past frame, so the release below can take effect in the same pump.
    input_.beginFrame();
    // Uses up the release only. If that kept it from the input too, W would stay held with nothing
    // left to let it go.
    const int again = sdl_.addEventHook([](const SDL_Event& e) { return e.type == SDL_KEYUP; });
    SDL_Event up = key(SDLK_w, false);
    SDL_PushEvent(&up);
    sdl_.pumpEvents();
    EXPECT_FALSE(input_.getKey("w")) << "a release always lets go, whoever used it up";
    sdl_.removeEventHook(again);
    sdl_.removeEventHook(second);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(SdlInputTest, RumbleWithoutAControllerSaysSo) {
    EXPECT_EQ(sdl_.gamepadCount(), 0);
    // With no controller to shake, the call reports false and does not fail the program.
    EXPECT_FALSE(sdl_.rumble(0.5f, 0.5f, 200));
}

} // namespace
} // namespace gw
