/*
 * Checks that on-screen texts follow what the player is using, from raw input to label. Input
 * decides which device was used last; InputWording then picks the phrase for that device, puts it
 * into its template and fills in key names from the key map. A separate test follows a link
 * through the app services to the notice that reports whether it could be opened.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/input/KeyMap.h"
#include "engine/ui/Text.h"
#include "game/frontend/InputWording.h"
#include "game/frontend/LinkNotice.h"
#include "tests/frontend/FrontendFixture.h"

namespace gw::test {
namespace {

// What was used last decides: key presses, mouse and finger presses, a pushed pad stick. The
// engine's own pointers (keys pressing on-screen buttons) and a resting stick change nothing.
TEST(InputDeviceTest, TheLastDeviceUsedIsTheOneTextsSpeakOf) {
    Input in;
    EXPECT_EQ(in.lastDevice(), InputDevice::Mouse);
    struct Case {
        const char* what;
        std::function<void(Input&)> act;
        InputDevice device;
    };
    // The rows share one Input and run in order, so a row that must change nothing expects the
    // device left by the row before it: the stick at 0.2 still reads Mouse, and only the push to
    // -0.9 switches to Gamepad. Moving a row changes what its neighbours must expect.
    const Case cases[] = {
        {"a key", [](Input& i) { i.setKey("return", true); }, InputDevice::Keyboard},
        {"a finger",
         [](Input& i) {
             // The pointer id tells the source: 7 is a finger, 0 the mouse, and the negative id
             // below one the engine made itself.
             i.pushPointer({7, PointerPhase::Down, Vec2(1.0f)});
         },
         InputDevice::Touch},
        {"a key's own pointer",
         [](Input& i) {
             i.pushPointer({-3, PointerPhase::Down, Vec2(1.0f)});
         },
         InputDevice::Touch},
        {"a pad button", [](Input& i) { i.setKey(KeyMap::gamepadKey("a"), true); }, InputDevice::Gamepad},
        {"the mouse",
         [](Input& i) {
             i.pushPointer({0, PointerPhase::Down, Vec2(1.0f)});
         },
         InputDevice::Mouse},
        {"a drifting stick", [](Input& i) { i.setAxisSource("Horizontal", "gamepad 0", 0.2f); },
         InputDevice::Mouse},
        {"a pushed stick", [](Input& i) { i.setAxisSource("Horizontal", "gamepad 0", -0.9f); },
         InputDevice::Gamepad},
        {"a mouse move without a press",
         [](Input& i) {
             i.pushPointer({0, PointerPhase::Move, Vec2(5.0f)});
         },
         InputDevice::Gamepad},
    };
    for (const Case& c : cases) {
        c.act(in);
        EXPECT_EQ(in.lastDevice(), c.device) << c.what;
    }
}

class InputWordingTest : public FrontendFixture {};

TEST_F(InputWordingTest, TheTextSaysWhatThePlayerUsesAndFollowsAChange) {
    GameObject& o = world.scene().createObject("Hint");
    Text& label = o.addComponent<Text>();
    InputWording& w = o.addComponent<InputWording>();
    // {how} takes the phrase of the device in use, and a {key:...} or {pad:...} inside that phrase
    // is looked up in the key map.
    w.text = "{how} TO START THE ENGINE";
    w.mouse = "CLICK HERE";
    w.touch = "TAP HERE";
    w.keys = "PRESS {key:Submit}";
    w.pad = "PRESS {pad:Submit}";
    w.upperCase = true;
    step();
    EXPECT_EQ(label.text(), "CLICK HERE TO START THE ENGINE");
    struct Case {
        InputDevice device;
        const char* text;
    };
    for (const Case& c : {Case{InputDevice::Touch, "TAP HERE TO START THE ENGINE"},
                          Case{InputDevice::Keyboard, "PRESS RETURN TO START THE ENGINE"},
                          Case{InputDevice::Gamepad, "PRESS A TO START THE ENGINE"},
                          Case{InputDevice::Mouse, "CLICK HERE TO START THE ENGINE"}})
        EXPECT_EQ(w.wording(c.device, KeyMap::defaults()), c.text);

    // A remapped key is the key the text names; an action the map lacks names nothing.
    KeyMap map = KeyMap::defaults();
    // The first list names keyboard keys, the second pad buttons, as the two expectations below
    // show.
    map.setAction("Submit", {{"Space"}, {"x"}});
    EXPECT_EQ(w.wording(InputDevice::Keyboard, map), "PRESS SPACE TO START THE ENGINE");
    EXPECT_EQ(w.wording(InputDevice::Gamepad, map), "PRESS X TO START THE ENGINE");
    w.keys = "PRESS {key:NoSuchAction}";
    // The unknown action becomes an empty string and the spaces on both sides of it stay, hence
    // two in a row.
    EXPECT_EQ(w.wording(InputDevice::Keyboard, map), "PRESS  TO START THE ENGINE");
    w.keys = "PRESS {key:Submit}";

    // The label follows the player's hands.
    world.input().setKey("return", true);
    step();
    EXPECT_EQ(label.text(), "PRESS RETURN TO START THE ENGINE");
    world.input().pushPointer({3, PointerPhase::Down, Vec2(10.0f)});
    step();
    EXPECT_EQ(label.text(), "TAP HERE TO START THE ENGINE");
}

// A link that no browser opens says so and shows its address; one handed over says it is opening.
TEST_F(InputWordingTest, ALinkThatCannotBeOpenedSaysSoWithItsAddress) {
    // Captured by reference, so setting it later changes the answer of the opener already
    // installed, which here replaces the fixture's recording one.
    bool browser = false;
    app->setUrlOpener([&](const std::string&) { return browser; });
    GameObject& o = world.scene().createObject("LinkNotice");
    LinkNotice& n = o.addComponent<LinkNotice>();
    GameObject& notice = world.scene().createObject("notice", &o.transform());
    n.notice = notice.ref();
    n.label = notice.addComponent<Text>().ref<Text>();
    step();
    EXPECT_FALSE(notice.activeSelf());

    const std::string url = "https://groundwork-game.example/privacy";
    app->openURL(url);
    step();
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(n.label->text(), LinkNotice::failedMessage(url));
    EXPECT_NE(n.label->text().find(url), std::string::npos);
    run(n.showSeconds + 0.1);
    EXPECT_FALSE(notice.activeSelf());

    browser = true;
    app->openURL(url);
    step();
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(n.label->text(), LinkNotice::openingMessage(url));
    // Empty after a link that opened, and the earlier failure is not left waiting either.
    EXPECT_TRUE(app->takeFailedLinks().empty());
}

} // namespace
} // namespace gw::test
