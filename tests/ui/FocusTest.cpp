// Keyboard and gamepad focus: moving by direction over grids and irregular panels, what may take
// the focus, confirm as a tap, back and pause, paging, and the highlight against the pointer.
#include <gtest/gtest.h>

#include <list>
#include <map>

#include "UiFixture.h"
#include "engine/input/KeyMap.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/FocusNavigator.h"

using namespace gw;
using gw::test::UiFixture;
using Dir = FocusNavigator::Direction;

namespace {

class FocusFixture : public UiFixture {
protected:
    FocusFixture() { KeyMap::defaults().bind(world.input()); }

    FocusNavigator& nav() { return ui->navigator(); }
    std::string focusedName() {
        GameObject* o = nav().focused();
        return o ? o->name() : "(none)";
    }
    /// A button that counts its taps by name in `clicks`.
    Button& counted(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent = nullptr) {
        Button& b = button(name, corner, size, parent);
        b.onClick.addListener([this, name] { ++clicks[name]; });
        return b;
    }
    FocusHint& hint(GameObject& o) { return o.addComponent<FocusHint>(); }
    /// Focuses a control and shows the highlight, so that the next key moves it.
    void focusOn(const std::string& name) {
        ASSERT_TRUE(nav().focus(*world.scene().find("//" + name)));
        press("pagedown"); // a key with nothing to page: only shows the focus
        ASSERT_TRUE(nav().highlightShown());
    }
    /// A key held for one frame and let go in the next, as a player taps it: set in the frame's
    /// input phase, where the devices and the scripts set keys.
    void press(const std::string& key) {
        for (bool down : {true, false}) {
            const int id = world.addHook(Phase::Input, HookOrder::Automation,
                                         [this, key, down] { world.input().setKey(key, down); });
            frames(1);
            world.removeHook(id);
        }
    }
    std::map<std::string, int> clicks;
};

/// A 3 x 2 grid of 100 x 80 buttons 40 apart, like a page of a level list:
///   G0 G1 G2   (top row, y 300)
///   G3 G4 G5   (bottom row, y 180)
class GridFocus : public FocusFixture {
protected:
    GridFocus() {
        for (int i = 0; i < 6; ++i)
            counted("G" + std::to_string(i), Vec2(200.0f + 140.0f * float(i % 3), i < 3 ? 300.0f : 180.0f),
                    Vec2(100, 80));
    }
};

} // namespace

TEST_F(GridFocus, TheFirstControlInReadingOrderTakesTheFocusAndArrowsWalkTheGrid) {
    press("down"); // the first press only shows where the focus is
    EXPECT_EQ(focusedName(), "G0");
    EXPECT_TRUE(nav().highlightShown());
    struct Step {
        const char* key;
        const char* then;
    };
    const Step walk[] = {{"right", "G1"}, {"right", "G2"}, {"right", "G2"}, {"down", "G5"}, {"left", "G4"},
                         {"up", "G1"},    {"left", "G0"},  {"up", "G0"},    {"down", "G3"}, {"left", "G3"}};
    for (const Step& s : walk) {
        press(s.key);
        EXPECT_EQ(focusedName(), s.then) << "after " << s.key;
    }
}

TEST_F(GridFocus, HiddenCoveredAndDisabledControlsAreSkipped) {
    ASSERT_TRUE(nav().focus(*world.scene().find("//G0")));
    world.scene().find("//G1")->setActive(false);
    EXPECT_TRUE(nav().move(Dir::Right));
    EXPECT_EQ(focusedName(), "G2") << "the hidden G1 is stepped over";

    world.scene().find("//G5")->getComponent<Button>()->setInteractable(false);
    EXPECT_TRUE(nav().move(Dir::Down));
    EXPECT_EQ(focusedName(), "G4") << "nothing below G2 takes the focus but G4, the nearest that way";

    // A panel over G3 (an image catching pointers) puts it out of reach, as for a finger.
    GameObject& cover = box("Cover", Vec2(190, 170), Vec2(120, 100));
    cover.addComponent<UiImage>();
    EXPECT_TRUE(nav().move(Dir::Left));
    EXPECT_NE(focusedName(), "G3");
}

TEST_F(GridFocus, TheFocusNeverStaysOnAControlThatWent) {
    focusOn("G4");
    press("right");
    ASSERT_EQ(focusedName(), "G5");
    world.scene().find("//G5")->setActive(false);
    frames(1);
    EXPECT_EQ(focusedName(), "G0") << "the first of what is left";
    world.scene().find("//G0")->getComponent<Button>()->setInteractable(false);
    frames(1);
    EXPECT_EQ(focusedName(), "G1");
}

TEST_F(FocusFixture, AnIrregularPanelIsWalkedByNearestInTheDirection) {
    // A settings-like panel: a wide row on top, two small buttons of different heights in the
    // middle, off-centre, and one button at the bottom right.
    counted("Wide", Vec2(200, 500), Vec2(600, 60));
    counted("Left", Vec2(180, 330), Vec2(120, 100));
    counted("Middle", Vec2(520, 360), Vec2(80, 40));
    counted("Corner", Vec2(760, 120), Vec2(140, 60));
    ASSERT_TRUE(nav().focus(*world.scene().find("//Wide")));
    struct Step {
        Dir d;
        const char* then;
    };
    // The same row or column wins over a nearer control beside it: from Left, Middle is to the
    // right although the wide bar's edge is nearer.
    const Step walk[] = {{Dir::Down, "Middle"}, {Dir::Right, "Corner"}, {Dir::Up, "Wide"},
                         {Dir::Left, "Left"},   {Dir::Right, "Middle"}, {Dir::Left, "Left"},
                         {Dir::Down, "Corner"}, {Dir::Left, "Middle"},  {Dir::Up, "Wide"}};
    for (const Step& s : walk) {
        nav().move(s.d);
        EXPECT_EQ(focusedName(), s.then) << "moving " << int(s.d);
    }
}

TEST_F(GridFocus, DataCanNameOtherNeighbours) {
    // The end of the top row goes on to the start of the next one; a hidden named neighbour falls
    // back to the geometry.
    hint(*world.scene().find("//G2")).right = world.scene().find("//G3")->ref();
    hint(*world.scene().find("//G0")).down = world.scene().find("//G5")->ref();
    ASSERT_TRUE(nav().focus(*world.scene().find("//G2")));
    nav().move(Dir::Right);
    EXPECT_EQ(focusedName(), "G3");
    nav().focus(*world.scene().find("//G0"));
    world.scene().find("//G5")->setActive(false);
    nav().move(Dir::Down);
    EXPECT_EQ(focusedName(), "G3");
}

TEST_F(GridFocus, AMarkedControlIsFocusedFirstAndBackControlsAreNot) {
    GameObject& back = counted("Back", Vec2(20, 620), Vec2(100, 60)).gameObject();
    hint(back).back = true; // top-left, first in reading order, but not a place to start
    press("right");
    EXPECT_EQ(focusedName(), "G0");

    // A panel opens: the control it marks first takes the focus from the one that went.
    world.scene().find("//G0")->setActive(false);
    GameObject& panel = box("Panel", Vec2(0, 0), Vec2(1280, 720));
    counted("Cancel", Vec2(400, 100), Vec2(120, 60), &panel);
    hint(counted("Ok", Vec2(700, 100), Vec2(120, 60), &panel).gameObject()).first = true;
    frames(1);
    EXPECT_EQ(focusedName(), "Ok");
}

TEST_F(GridFocus, ConfirmTapsTheFocusedControlLikeAFinger) {
    Button& g4 = *world.scene().find("//G4")->getComponent<Button>();
    int downs = 0, ups = 0;
    g4.onPointerDownEvent.addListener([&] { ++downs; });
    g4.onPointerUpEvent.addListener([&] { ++ups; });
    ASSERT_TRUE(nav().focus(g4.gameObject()));
    world.input().setKey("return", true);
    frames(3);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(g4.isPressed()) << "held while confirm is held, like a finger";
    EXPECT_TRUE(clicks.empty()) << "the tap counts when it lifts";
    world.input().setKey("return", false);
    frames(1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks["G4"], 1);
    EXPECT_EQ(clicks.size(), 1u);

    // The pad's south button is confirm too.
    world.input().setKey("gamepad a", true);
    frames(1);
    world.input().setKey("gamepad a", false);
    frames(1);
    EXPECT_EQ(clicks["G4"], 2);
}

TEST_F(FocusFixture, AHoldButtonStaysHeldWhileConfirmIsHeld) {
    GameObject& o = box("Hold", Vec2(300, 300), Vec2(120, 120));
    o.addComponent<UiImage>();
    auto& hold = o.addComponent<PointerEvents>();
    ASSERT_TRUE(nav().focus(o));
    world.input().setKey("gamepad a", true);
    frames(30);
    EXPECT_TRUE(hold.isHeld());
    world.input().setKey("gamepad a", false);
    frames(1);
    EXPECT_FALSE(hold.isHeld());
}

TEST_F(FocusFixture, AFocusedSliderStepsAlongItsOwnDirection) {
    GameObject& o = box("Volume", Vec2(100, 400), Vec2(400, 40));
    o.addComponent<UiImage>();
    auto& s = o.addComponent<Slider>();
    s.minValue = 0.0f;
    s.maxValue = 10.0f;
    s.wholeNumbers = true;
    s.setValueWithoutNotify(5.0f);
    std::vector<float> heard;
    s.onValueChanged.addListener([&](const Value& v) { heard.push_back(valueToFloat(v)); });
    counted("Below", Vec2(100, 200), Vec2(400, 60));
    focusOn("Volume");
    press("right");
    press("right");
    press("left");
    EXPECT_EQ(heard, (std::vector<float>{6.0f, 7.0f, 6.0f}));
    EXPECT_EQ(focusedName(), "Volume");
    press("return");
    EXPECT_FLOAT_EQ(s.value(), 6.0f) << "confirm does not jump the slider to where its middle is";
    press("down");
    EXPECT_EQ(focusedName(), "Below") << "across its direction the arrows leave it";
}

TEST_F(FocusFixture, BackAndPauseTapTheirMarkedControls) {
    GameObject& pauseButton = counted("GamePause", Vec2(1200, 640), Vec2(60, 60)).gameObject();
    hint(pauseButton).pause = true;
    // The pause panel, hidden: a full-screen cover with the resume button, its way back.
    GameObject& panel = box("PausePanel", Vec2(0), Vec2(1280, 720));
    panel.addComponent<UiImage>();
    GameObject& resume = counted("GameResume", Vec2(540, 400), Vec2(200, 70), &panel).gameObject();
    FocusHint& resumeHint = hint(resume);
    resumeHint.back = true;
    resumeHint.first = true;
    counted("Home", Vec2(540, 300), Vec2(200, 70), &panel);
    pauseButton.getComponent<Button>()->onClick.addListener([&] { panel.setActive(true); });
    resume.getComponent<Button>()->onClick.addListener([&] { panel.setActive(false); });
    panel.setActive(false);

    struct Case {
        const char* key;
        const char* pressed;
        bool panelAfter;
    };
    // Start pauses and, with the pause button covered, resumes; Escape goes back where a way back
    // is shown and pauses where none is; B only ever goes back.
    const Case cases[] = {{"gamepad start", "GamePause", true}, {"gamepad start", "GameResume", false},
                          {"escape", "GamePause", true},        {"escape", "GameResume", false},
                          {"gamepad b", nullptr, false},        {"escape", "GamePause", true},
                          {"gamepad b", "GameResume", false}};
    for (const Case& c : cases) {
        auto before = clicks;
        press(c.key);
        std::map<std::string, int> expected = before;
        if (c.pressed) ++expected[c.pressed];
        EXPECT_EQ(clicks, expected) << c.key;
        EXPECT_EQ(panel.activeSelf(), c.panelAfter) << c.key;
    }
    press("escape");
    ASSERT_TRUE(panel.activeSelf());
    frames(1);
    EXPECT_EQ(focusedName(), "GameResume") << "the pause panel opens on resume";
}

TEST_F(FocusFixture, PagingTurnsTheListAroundTheFocusAndFocusesTheNewPage) {
    GameObject& view = box("List", Vec2(200, 200), Vec2(400, 200));
    view.addComponent<UiImage>();
    auto& scroll = view.addComponent<ScrollView>();
    GameObject& content = box("Content", Vec2(0), Vec2(0), &view);
    content.getComponent<RectTransform>()->stretchToParent();
    scroll.content = content.ref();
    for (int p = 0; p < 3; ++p) {
        GameObject& page = box("Page" + std::to_string(p), Vec2(0), Vec2(0), &content);
        page.getComponent<RectTransform>()->stretchToParent();
        for (int i = 0; i < 2; ++i)
            counted("L" + std::to_string(p * 2 + i), Vec2(40.0f + 180.0f * float(i), 60.0f), Vec2(120, 80),
                    &page);
    }
    frames(1);
    ASSERT_TRUE(nav().focus(*world.scene().find("//L1")));
    EXPECT_EQ(nav().controls().size(), 2u) << "the other pages are scrolled out of reach";
    press("pagedown");
    frames(30); // the glide
    EXPECT_EQ(scroll.page(), 1);
    EXPECT_EQ(focusedName(), "L2");
    press("gamepad rightshoulder");
    frames(30);
    EXPECT_EQ(scroll.page(), 2);
    EXPECT_EQ(focusedName(), "L4");
    press("gamepad leftshoulder");
    frames(30);
    EXPECT_EQ(scroll.page(), 1);
}

TEST_F(GridFocus, ThePointerHidesTheHighlightAndTheNextKeyBringsItBack) {
    press("right");
    ASSERT_TRUE(nav().highlightShown());
    ASSERT_EQ(focusedName(), "G0");
    tapAt(Vec2(520, 340)); // a finger on G2
    EXPECT_EQ(clicks["G2"], 1);
    frames(1);
    EXPECT_FALSE(nav().highlightShown());
    world.input().setMousePosition(Vec2(10, 10));
    press("right");
    EXPECT_TRUE(nav().highlightShown());
    EXPECT_EQ(focusedName(), "G0") << "the first key after the pointer shows the focus where it was";
    world.input().setMousePosition(Vec2(20, 20)); // the mouse moves
    frames(1);
    EXPECT_FALSE(nav().highlightShown());
}

TEST_F(GridFocus, ControlsWithKeysOfTheirOwnLeaveTheArrowsToTheGame) {
    press("right");
    ASSERT_EQ(focusedName(), "G0");
    // A pedal appears: while it is on screen the arrows drive, confirm presses nothing.
    Button& pedal = button("Pedal", Vec2(1000, 40), Vec2(150, 150));
    pedal.navigable = false;
    frames(1);
    EXPECT_FALSE(nav().highlightShown());
    press("right");
    press("return");
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(pedal.isPressed());
    pedal.gameObject().setActive(false);
    press("right");
    EXPECT_TRUE(nav().highlightShown());
    EXPECT_NE(focusedName(), "Pedal");
}

TEST_F(GridFocus, HoldingADirectionRepeats) {
    focusOn("G0");
    world.input().setKey("right", true);
    frames(1);
    EXPECT_EQ(focusedName(), "G1");
    frames(int(nav().repeatDelay * 60.0f) + 2);
    EXPECT_EQ(focusedName(), "G2") << "repeated after the delay";
    world.input().setKey("right", false);
    frames(1);
    // The stick pushed well over steps the same way; a slight push does not.
    world.input().setAxisSource("NavigateHorizontal", "gamepad 0", -0.05f);
    frames(2);
    EXPECT_EQ(focusedName(), "G2");
    world.input().setAxisSource("NavigateHorizontal", "gamepad 0", -0.8f);
    frames(1);
    EXPECT_EQ(focusedName(), "G1");
}

TEST_F(GridFocus, AMarkShowingInsideAControlDrawsTheFirstFocusButNeverTakesThePlayers) {
    // G4 carries a hidden "current" marker, like the next level of a list.
    GameObject& marker = box("Current", Vec2(0), Vec2(10, 10), world.scene().find("//G4"));
    hint(marker).first = true;
    marker.setActive(false);
    press("right");
    ASSERT_EQ(focusedName(), "G0") << "chosen by the reading order";
    marker.setActive(true); // the marker shows while the panel settles: it draws the focus
    frames(1);
    EXPECT_EQ(focusedName(), "G4");
    press("right");
    ASSERT_EQ(focusedName(), "G5");
    // The player's own choice stays, whatever shows up meanwhile.
    marker.setActive(false);
    frames(1);
    GameObject& other = counted("Late", Vec2(900, 500), Vec2(100, 80)).gameObject();
    hint(other).first = true;
    frames(1);
    EXPECT_EQ(focusedName(), "G5");
}

TEST_F(FocusFixture, ANameFieldIsEditedByKeysAndReturnEndsTheEdit) {
    GameObject& o = box("playerName", Vec2(100, 400), Vec2(300, 50));
    o.addComponent<UiImage>();
    auto& field = o.addComponent<InputField>();
    std::vector<std::string> ended;
    field.onEndEdit.addListener([&](const Value& v) { ended.push_back(valueToString(v)); });
    counted("Close", Vec2(100, 200), Vec2(300, 60));
    focusOn("playerName");
    press("return");
    ASSERT_EQ(ui->focusedField(), &field) << "confirm taps the field, which takes the keyboard";
    ui->typeText("Sama");
    press("backspace");
    press("down"); // the field's keys are its own: the focus stays
    EXPECT_EQ(focusedName(), "playerName");
    press("escape");
    ui->typeText("uel");
    EXPECT_EQ(field.text(), "Samuel") << "the backspace key took the a; Escape changed nothing";
    press("return");
    EXPECT_EQ(ui->focusedField(), nullptr) << "Return ends the edit...";
    EXPECT_EQ(ended, std::vector<std::string>{"Samuel"});
    frames(5);
    EXPECT_EQ(ui->focusedField(), nullptr) << "...and does not tap the field again";
    press("down");
    EXPECT_EQ(focusedName(), "Close");
}

TEST_F(FocusFixture, AKeyAScriptPressesReachesTheUiInThatFrame) {
    // The UI was installed before any script, yet reads the input after the scripts have written
    // it: a frame runs its input hooks devices first, then scripts and the bot, then the UI.
    GameObject& o = box("playerName", Vec2(100, 400), Vec2(300, 50));
    o.addComponent<UiImage>();
    auto& field = o.addComponent<InputField>();
    Button& ok = counted("Ok", Vec2(100, 200), Vec2(300, 60));
    std::list<ScriptRunner> scripts; // each lives as long as the world's hook that runs it
    struct Case {
        const char* name;
        const char* key;
        std::function<void()> before;
        std::function<bool()> seen;
    } cases[] = {
        {"backspace in a field", "backspace",
         [&] {
             ui->focus(field);
             ui->typeText("Sam");
         },
         [&] { return field.text() == "Sa"; }},
        {"return ends a field's edit", "return", [&] { ui->focus(field); },
         [&] { return !ui->focusedField(); }},
        {"return confirms the focused button", "return", [&] { ASSERT_TRUE(nav().focus(ok.gameObject())); },
         [&] { return ok.isPressed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        frames(1);
        // Down and up at one time, as a script's lines can be: the press still counts.
        const std::string at = std::to_string(world.time().realtimeSinceStartup());
        scripts.emplace_back(
            ScriptRunner::parse(at + " key down " + c.key + "\n" + at + " key up " + c.key + "\n",
                                "press.script"),
            "press.script");
        scripts.back().attach(world);
        frames(1);
        EXPECT_TRUE(scripts.back().finished());
        EXPECT_TRUE(c.seen()) << "seen in the frame the script pressed it";
        frames(3); // the key lets go
        if (InputField* f = ui->focusedField()) f->endEdit();
    }
}

TEST_F(FocusFixture, AnArrowHeldForThePedalsIsNoPushOnALeverThatAppearsUnderIt) {
    // Driving up to the pallet with the up arrow held: the forklift parks and its lever replaces
    // the pedals while the arrow is still down.
    Button& pedal = button("Pedal", Vec2(1000, 40), Vec2(150, 150));
    pedal.navigable = false;
    GameObject& o = box("Lever", Vec2(600, 200), Vec2(60, 300));
    o.addComponent<UiImage>();
    auto& lever = o.addComponent<Slider>();
    lever.direction = SliderDirection::BottomToTop;
    lever.setValueWithoutNotify(0.5f);
    o.setActive(false);
    world.input().setKey("up", true);
    frames(30);
    pedal.gameObject().setActive(false);
    o.setActive(true);
    frames(90); // well past the repeat delay
    EXPECT_FLOAT_EQ(lever.value(), 0.5f) << "the arrow was the pedal's";
    EXPECT_FALSE(lever.isPressed());
    world.input().setKey("up", false);
    frames(1);
    press("up"); // a fresh press: shows the focus on the lever
    world.input().setKey("up", true);
    frames(1);
    EXPECT_NEAR(lever.value(), 0.6f, 1e-4f) << "pressed anew, the arrow works the lever";
    world.input().setKey("up", false);
    frames(1);
}

TEST_F(FocusFixture, AHeldArrowHoldsASpringBackLeverLikeAFinger) {
    // A vertical lever that springs back to the middle when the finger lifts, like the fork's.
    GameObject& o = box("Lever", Vec2(600, 200), Vec2(60, 300));
    o.addComponent<UiImage>();
    auto& lever = o.addComponent<Slider>();
    lever.direction = SliderDirection::BottomToTop;
    lever.setValueWithoutNotify(0.5f);
    int downs = 0;
    lever.onPointerDownEvent.addListener([&] { ++downs; });
    lever.onPointerUpEvent.addListener([&] { lever.setValue(0.5f); });
    focusOn("Lever");
    world.input().setKey("up", true);
    frames(1);
    EXPECT_NEAR(lever.value(), 0.6f, 1e-4f);
    EXPECT_TRUE(lever.isPressed());
    frames(60); // held: the repeats push it on to the end
    EXPECT_NEAR(lever.value(), 1.0f, 1e-4f);
    EXPECT_TRUE(lever.isPressed());
    EXPECT_EQ(downs, 1) << "one finger all along";
    world.input().setKey("up", false);
    frames(1);
    EXPECT_FALSE(lever.isPressed());
    EXPECT_FLOAT_EQ(lever.value(), 0.5f) << "let go, it springs back";
    EXPECT_TRUE(nav().highlightShown()) << "the navigator's own finger does not hide the focus";
}

// A panel marked as a scope opens below a bar it leaves uncovered (a top bar over a dimmed menu):
// the keys stay inside the panel, and when it closes the focus goes back to the control it came
// from, or to the first sensible one when that control went with it.
TEST_F(FocusFixture, AScopingPanelKeepsTheFocusInsideAndHandsItBack) {
    struct Case {
        const char* name;
        bool openerGoes; // the opener is hidden when the panel opens and stays hidden
        const char* backOn;
    };
    const Case cases[] = {{"back to the opener", false, "Opener"}, {"opener gone", true, "Play"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& opener = counted("Opener", Vec2(20, 600), Vec2(80, 80)).gameObject();
        GameObject& play = counted("Play", Vec2(300, 300), Vec2(200, 80)).gameObject();
        GameObject& panel = box("Panel", Vec2(150, 50), Vec2(700, 500));
        panel.addComponent<UiImage>(); // covers Play, not the opener
        hint(panel).scope = true;
        counted("Pick", Vec2(100, 300), Vec2(100, 80), &panel);
        counted("Close", Vec2(400, 300), Vec2(100, 80), &panel);
        panel.setActive(false);
        frames(1);
        focusOn("Opener");

        panel.setActive(true);
        if (c.openerGoes) opener.setActive(false);
        frames(1);
        EXPECT_EQ(focusedName(), "Pick") << "the focus goes into the panel that opened";
        for (const char* key : {"up", "up", "left", "right", "up", "left", "up"}) {
            press(key);
            EXPECT_TRUE(focusedName() == "Pick" || focusedName() == "Close") << key << ": " << focusedName();
        }

        panel.setActive(false);
        frames(1);
        EXPECT_EQ(focusedName(), c.backOn);

        world.scene().destroy(opener);
        world.scene().destroy(play);
        world.scene().destroy(panel);
        frames(1);
    }
}
