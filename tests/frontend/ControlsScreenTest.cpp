// The controls screen (settings → CONTROLS): every binding of the key map by machine; a slot takes
// the next key or pad button; conflicts within groups in play together are shown, not saved, and
// keep the screen open; rows and the whole map reset; every change is in play and in keymap.json at
// once and the captions say it; by mouse, keys and pad alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Input.h"
#include "engine/input/KeyMapStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/ControlsScreen.h"
#include "game/frontend/KeyBindingRow.h"
#include "game/frontend/KeyCaption.h"
#include "tests/frontend/FrontendFixture.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;
// The prefab's root gets this name in open(), so every path in these tests rests on that rename.
const std::string kCanvas = "/MainMenuCanvas";
const std::string kPanel = kCanvas + "/controlsPanel";

// The whole file as one string. A file that is missing or cannot be opened reads as an empty
// string and raises no error, so comparing with known contents also proves the file is there.
std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets a folder of its own for keymap.json and drives the menu with taps and key
// presses. Presses are queued in `pending` and handed over by the input hook, so a key takes
// effect only when the world steps. An ASSERT inside a helper ends that helper alone; the test
// body goes on after it.
class ControlsScreenTest : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        // The process id and the test's name together keep tests that run side by side out of each
        // other's key maps; whatever is left under the same name is removed first.
        dir = fs::temp_directory_path() / ("gw_controls_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / KeyMap::kFileName;
        // Keys reach the input state where a device's would: in the input phase, before the UI reads it.
        world.addHook(Phase::Input, HookOrder::Devices, [this] {
            for (const auto& [name, down] : pending)
                world.input().setKey(name, down);
            // Emptied so that each change is applied once. The key itself stays down across later
            // steps until up() queues its release.
            pending.clear();
        });
    }
    void TearDown() override { fs::remove_all(dir); }

    /// The menu with the store reading `dataDir` (the test's folder unless given), on the controls screen.
    void open(const fs::path& dataDir = {}) {
        // The store is installed before the menu is loaded. A test that needs a keymap.json
        // already in place has to write it before calling open().
        KeyMapStore::install(world, dataDir.empty() ? dir : dataDir, false);
        GameObject& root = assets->instantiate(world, "prefabs/frontend/main_menu.json");
        root.setName("MainMenuCanvas");
        step(2);
        tap("/mainPanel/ActiveSettingPanel");
        tap("/settingPanel/OpenControls");
        ASSERT_TRUE(shown(kPanel));
        ASSERT_FALSE(shown(kCanvas + "/settingPanel"));
    }
    UiSystem& ui() { return *UiSystem::of(world); }
    ControlsScreen& screen() { return *object(kPanel).getComponent<ControlsScreen>(); }
    KeyMapStore& store() { return *KeyMapStore::of(world); }
    void tap(const std::string& path) {
        ASSERT_TRUE(ui().tap(object(kCanvas + path))) << path;
        step(2);
    }
    // Queues the press and steps once, so the hook delivers it in that step. Without a matching
    // up() the key stays held, which the test of holding Return relies on.
    void down(const std::string& key) {
        pending.emplace_back(key, true);
        step(1);
    }
    void up(const std::string& key) {
        pending.emplace_back(key, false);
        step(2);
    }
    // A full press: one step with the key down, then two from its release on.
    void key(const std::string& name) {
        down(name);
        up(name);
    }
    /// "Driving/Horn" and a slot 0-3.
    std::string slot(const std::string& row, int s) {
        // Slots 0 and 1 are the keyboard's, 2 and 3 the pad's. The path returned starts below the
        // canvas: tap() takes it as it is, while object() needs kCanvas put in front.
        static const char* names[] = {"Key0", "Key1", "Pad0", "Pad1"};
        return "/controlsPanel/Groups/" + row + "/" + names[s];
    }
    std::string slotText(const std::string& row, int s) {
        return object(kCanvas + slot(row, s) + "/Label").getComponent<Text>()->text();
    }
    bool slotRed(const std::string& row, int s) {
        // Judged by strong red with little green, so the exact shade may change without breaking
        // the tests; blue is not looked at.
        const Color c = object(kCanvas + slot(row, s)).getComponent<UiImage>()->color;
        return c.x > 0.8f && c.y < 0.4f;
    }
    // Turns the pages by index until the named group is visible, so tests do not depend on the
    // order of the groups. With an unknown name the loop runs out on the last page and the
    // assertion below fails.
    void showGroup(const std::string& name) {
        for (int i = 0; i < screen().groupCount(); ++i) {
            screen().showGroup(i);
            if (shown(kPanel + "/Groups/" + name)) break;
        }
        step(1);
        ASSERT_TRUE(shown(kPanel + "/Groups/" + name));
    }
    // Gives a readable word when nothing has the focus, so a failed comparison prints that instead
    // of following a null pointer.
    std::string focusedPath() {
        GameObject* o = ui().navigator().focused();
        return o ? o->path() : "(none)";
    }

    fs::path dir, file;
    // Key names with true for down and false for up, applied in the order they were queued.
    std::vector<std::pair<std::string, bool>> pending;
};

// The second value is true for an axis and false for an action; the third picks an axis's positive
// direction. Actions are written with false, true throughout.
const KeyMapEntry kHorn{"Horn", false, true};

TEST_F(ControlsScreenTest, EveryActionAndAxisOfTheKeyMapHasARowAndTheDefaultsAgree) {
    open();
    EXPECT_EQ(screen().groupCount(), 11);
    const KeyMap d = KeyMap::defaults();
    for (const auto& [name, b] : d.actions())
        EXPECT_GE(screen().rowOf({name, false, true}), 0) << name;
    for (const auto& [name, b] : d.axes()) {
        // Either direction may lack a row as long as the other has one; the checks below demand a
        // row for each direction that has default keys.
        const int negative = screen().rowOf({name, true, false}),
                  positive = screen().rowOf({name, true, true});
        EXPECT_TRUE(negative >= 0 || positive >= 0) << name;
        // An axis with keys both ways is bound both ways.
        if (!b.negative.empty()) {
            EXPECT_GE(negative, 0) << name;
        }
        if (!b.positive.empty()) {
            EXPECT_GE(positive, 0) << name;
        }
    }
    EXPECT_TRUE(screen().conflicts().empty()) << screen().conflictsIn(d).size();
    EXPECT_EQ(slotText("Driving/Horn", 0), "H");
    // The horn has one default key, so its second key slot is empty and shows a dash.
    EXPECT_EQ(slotText("Driving/Horn", 1), "\u2014");
    EXPECT_EQ(slotText("Driving/Horn", 2), "pad Y");
    EXPECT_EQ(object(kCanvas + "/controlsPanel/Groups/Driving/HorizontalNegative/Stick")
                  .getComponent<Text>()
                  ->text(),
              "left stick \u2190\u2192");
    EXPECT_FALSE(fs::exists(file)) << "opening writes nothing";
}

TEST_F(ControlsScreenTest, ASlotTakesTheNextKeyOrPadButtonAndTheChangeIsInPlayAndSaved) {
    open();
    // The cases run on one map without a reset, so each expectation builds on the case before. The
    // horn's keys go from H to H, L, then N, L; pressing N in slot 1 while slot 0 has it leaves L,
    // N. Reordering the cases changes what they must expect.
    struct Case {
        const char* row;
        int slot;
        const char* press;
        KeyMapEntry entry;
        std::vector<std::string> keys, pads;
        const char* holds; // a key of the new map that now works the entry
    } cases[] = {
        {"Driving/Horn", 1, "l", kHorn, {"H", "L"}, {"y"}, "l"}, // a second key
        {"Driving/Horn", 0, "n", kHorn, {"N", "L"}, {"y"}, "n"}, // the first one replaced
        {"Driving/Horn", 3, "gamepad a", kHorn, {"N", "L"}, {"y", "a"}, "gamepad a"},
        {"Driving/Horn", 1, "n", kHorn, {"L", "N"}, {"y", "a"}, "n"}, // a key the row has moves, not doubles
        {"Driving/HorizontalNegative",
         0,
         "left shift",
         {"Horizontal", true, false},
         {"Left Shift", "A"},
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.press);
        tap(slot(c.row, c.slot));
        EXPECT_TRUE(screen().asking());
        EXPECT_EQ(slotText(c.row, c.slot),
                  KeyBindingRow::isPadSlot(c.slot) ? "PRESS A BUTTON" : "PRESS A KEY");
        key(c.press);
        EXPECT_FALSE(screen().asking());
        EXPECT_EQ(store().map().keysOf(c.entry), c.keys);
        EXPECT_EQ(store().map().padButtonsOf(c.entry), c.pads);
        EXPECT_EQ(KeyMap::load(file).map, store().map()) << "saved as it is in play";
        EXPECT_NE(screen().statusText().find("Saved"), std::string::npos) << screen().statusText();
        // The axis case leaves this empty, because a button query does not show a direction; its
        // key is tried on the axis after the loop.
        if (*c.holds) {
            // Set straight on the input state, not queued, so the query on the next line sees it
            // without a step. It is let go again at once so that it does not stay held into the
            // next case.
            world.input().setKey(c.holds, true);
            EXPECT_TRUE(world.input().getButton(c.entry.name));
            world.input().setKey(c.holds, false);
        }
    }
    EXPECT_EQ(slotText("Driving/Horn", 0), "L");
    EXPECT_EQ(slotText("Driving/Horn", 3), "pad A");
    EXPECT_LT(world.input().axis("Horizontal"), 1.0f);
    world.input().setKey("left shift", true);
    step(30); // the steering keys reach full lock over 0.4 s
    EXPECT_FLOAT_EQ(world.input().axis("Horizontal"), -1.0f);
}

TEST_F(ControlsScreenTest, EscapeStartAClickElsewhereOrTheWaitKeepTheSlotAsItWas) {
    open();
    // Each action runs while a horn slot is asking and must leave the map at its defaults. The
    // click on another slot has to stay last, since it leaves the screen asking and the checks
    // after the loop start from that.
    struct Case {
        const char* what;
        int slot;
        std::function<void()> act;
    } cases[] = {
        {"Escape", 0, [this] { key("escape"); }},
        {"the pad's Start", 2, [this] { key("gamepad start"); }},
        {"nothing pressed for long", 0, [this] { run(8.5); }},
        {"a key for a pad slot, then Escape", 2,
         [this] {
             // A keyboard key does not answer a pad slot: the slot goes on asking, and Escape is
             // still needed to end it.
             key("l");
             EXPECT_TRUE(screen().asking());
             key("escape");
         }},
        {"a key the window keeps for itself, then Escape", 0,
         [this] {
             key("f3");
             EXPECT_TRUE(screen().asking());
             EXPECT_NE(screen().statusText().find("F3 is the game's own"), std::string::npos);
             key("escape");
         }},
        {"a click on another slot", 0, [this] { tap(slot("Driving/Brake", 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only when a slot is still asking: with none asking, Escape would leave the screen, as
        // the end of this test shows.
        if (screen().asking()) key("escape");
        tap(slot("Driving/Horn", c.slot));
        ASSERT_TRUE(screen().asking());
        c.act();
        EXPECT_EQ(store().map(), KeyMap::defaults());
        EXPECT_EQ(slotText("Driving/Horn", 0), "H");
        EXPECT_TRUE(shown(kPanel)) << "Escape leaves the slot, not the screen";
    }
    EXPECT_TRUE(screen().asking()) << "the click on another slot asks for that one";
    EXPECT_FALSE(fs::exists(file));
    // This Escape only ends the asking of the brake's slot; the next one, with no slot asking,
    // closes the screen.
    key("escape");
    step(2);
    EXPECT_FALSE(screen().asking());
    EXPECT_FALSE(ui().keysTaken()) << "the keys are given back once Escape is let go";
    key("escape");
    EXPECT_FALSE(shown(kPanel)) << "then Escape goes back";
    EXPECT_TRUE(shown(kCanvas + "/settingPanel"));
}

TEST_F(ControlsScreenTest, AConflictIsShownIsNotSavedAndMustBeResolvedBeforeLeaving) {
    open();
    struct Case {
        const char* group;
        const char* row;
        const char* press;
        bool conflict;
        const char* with; // the row it conflicts with, group/row
    } cases[] = {
        {"Driving", "Driving/Horn", "space", true, "Driving/Brake"}, // the handbrake's
        {"Excavator", "Excavator/ExcavatorBoomPositive", "w", true,
         "Driving/VerticalPositive"},                   // driven together
        {"Crane", "Crane/RotateRight", "h", false, ""}, // the crane is never driven: H stays the horn's
        {"Menus", "Menus/Submit", "p", false, ""},      // the menus are not in play in a level
    };
    // The conflicting cases come first because they expect no file on disk. A change without a
    // conflict is saved, so a conflicting case placed after one could find a file there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        showGroup(c.group);
        tap(slot(c.row, 1));
        key(c.press);
        // Taken after the press. In a conflicting case this is the map still in play without the
        // new binding, and resetting the row must leave it equal.
        const KeyMap before = store().map();
        if (!c.conflict) {
            EXPECT_TRUE(screen().conflicts().empty());
            EXPECT_NE(store().map(), KeyMap::defaults()) << "stored";
            // Puts the defaults back so that the next case starts from them.
            tap("/controlsPanel/Groups/" + std::string(c.row) + "/Reset");
            EXPECT_EQ(store().map(), KeyMap::defaults());
            continue;
        }
        ASSERT_EQ(screen().conflicts().size(), 1u);
        // The status names keys in the map's own spelling, so "space" has to be looked for as
        // "Space".
        const std::string name = KeyMap::canonicalKey(c.press);
        EXPECT_NE(screen().statusText().find(name + " is set for both"), std::string::npos)
            << screen().statusText();
        EXPECT_TRUE(slotRed(c.row, 1));
        EXPECT_EQ(store().map(), KeyMap::defaults()) << "not in play";
        EXPECT_FALSE(fs::exists(file)) << "not saved";
        tap("/controlsPanel/Close");
        EXPECT_TRUE(shown(kPanel)) << "a conflict keeps the screen open";
        EXPECT_NE(screen().statusText().find("Resolve the conflict first"), std::string::npos);
        // Resolved by giving the row its default back.
        tap("/controlsPanel/Groups/" + std::string(c.row) + "/Reset");
        EXPECT_TRUE(screen().conflicts().empty());
        EXPECT_FALSE(slotRed(c.row, 1));
        EXPECT_EQ(before, store().map());
    }
    // Resolved the other way: the second binding of the pair changes.
    showGroup("Driving");
    tap(slot("Driving/Horn", 1));
    key("space");
    ASSERT_EQ(screen().conflicts().size(), 1u);
    tap(slot("Driving/Brake", 0));
    key("b");
    EXPECT_TRUE(screen().conflicts().empty());
    // The horn's Space was held back while it clashed with the brake's. Once the brake moves to B,
    // both changes go into play and into the file together, so the earlier edit is not lost.
    EXPECT_EQ(store().map().keysOf(kHorn), (std::vector<std::string>{"H", "Space"}));
    EXPECT_EQ(store().map().keysOf({"Brake", false, true}), (std::vector<std::string>{"B"}));
    EXPECT_EQ(KeyMap::load(file).map, store().map());
    tap("/controlsPanel/Close");
    EXPECT_FALSE(shown(kPanel));
}

TEST_F(ControlsScreenTest, ResetAllAsksForASecondPress) {
    open();
    // One binding is changed first, since a reset of an untouched map could not be told from no
    // reset.
    tap(slot("Driving/Horn", 0));
    key("l");
    ASSERT_NE(store().map(), KeyMap::defaults());
    tap("/controlsPanel/ResetAll");
    EXPECT_NE(store().map(), KeyMap::defaults()) << "one press only asks";
    EXPECT_EQ(object(kPanel + "/ResetAll/Label").getComponent<Text>()->text(), "PRESS AGAIN TO RESET ALL");
    run(4.5);
    // After the lapse this counts as a first press again, and only the tap that follows it
    // confirms.
    tap("/controlsPanel/ResetAll");
    EXPECT_NE(store().map(), KeyMap::defaults()) << "the first press has lapsed";
    tap("/controlsPanel/ResetAll");
    EXPECT_EQ(store().map(), KeyMap::defaults());
    EXPECT_EQ(KeyMap::load(file).map, KeyMap::defaults());
    EXPECT_EQ(slotText("Driving/Horn", 0), "H");
}

TEST_F(ControlsScreenTest, ByKeysAndPadAloneWithoutTheBoundKeyPressingAgain) {
    open();
    EXPECT_FALSE(ui().navigator().highlightShown()) << "the screen opens with the highlight hidden";
    // The first arrow only reveals the highlight on the first slot; it takes the next one to move
    // it.
    key("down");
    EXPECT_TRUE(ui().navigator().highlightShown());
    EXPECT_EQ(focusedPath(), kPanel + "/Groups/Driving/HorizontalNegative/Key0")
        << "the first arrow shows it";
    key("right");
    EXPECT_EQ(focusedPath(), kPanel + "/Groups/Driving/HorizontalNegative/Key1");
    key("return");
    ASSERT_TRUE(screen().asking());
    // Return itself as the new key: held on, it must not press the slot again.
    down("return");
    step(10);
    EXPECT_FALSE(screen().asking());
    EXPECT_TRUE(ui().keysTaken()) << "still held";
    up("return");
    step(5);
    EXPECT_FALSE(screen().asking());
    EXPECT_FALSE(ui().keysTaken());
    // Slot 1 had the focus, so Return replaces the second key and Left in slot 0 stays.
    EXPECT_EQ(store().map().keysOf({"Horizontal", true, false}),
              (std::vector<std::string>{"Left", "Return"}));

    // The pad: across to the first pad slot, A asks, the D-pad's up answers.
    key("gamepad dpright");
    EXPECT_EQ(focusedPath(), kPanel + "/Groups/Driving/HorizontalNegative/Pad0");
    key("gamepad a");
    ASSERT_TRUE(screen().asking());
    // While a slot asks, the D-pad is an answer and does not move the focus. The button is stored
    // without the "gamepad" prefix that the input name has.
    key("gamepad dpup");
    EXPECT_EQ(store().map().padButtonsOf({"Horizontal", true, false}), (std::vector<std::string>{"dpup"}));
    // The shoulders turn the pages.
    key("gamepad rightshoulder");
    EXPECT_EQ(screen().shownGroup(), 1);
    // From page 1 the first press goes back to page 0 and the second wraps round to the last page.
    key("gamepad leftshoulder");
    key("gamepad leftshoulder");
    EXPECT_EQ(screen().shownGroup(), screen().groupCount() - 1) << "round to the last";
    key("gamepad b");
    EXPECT_FALSE(shown(kPanel));
}

TEST_F(ControlsScreenTest, AnUnreadableFileIsSaidAndKeptAsideWhenTheFirstChangeIsSaved) {
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before open() reads it.
    std::ofstream(file) << "{ \"actions\": [";
    open();
    EXPECT_NE(screen().statusText().find(file.string()), std::string::npos) << screen().statusText();
    // Opening leaves the broken file untouched; it is set aside only when a change has to be saved
    // over it.
    EXPECT_EQ(read(file), "{ \"actions\": [");
    tap(slot("Driving/Horn", 1));
    key("l");
    EXPECT_EQ(read(dir / "keymap.json.corrupt-1"), "{ \"actions\": [");
    EXPECT_NE(screen().statusText().find("kept as keymap.json.corrupt-1"), std::string::npos)
        << screen().statusText();
    // With nothing readable in the old file the new one starts from the defaults: H is the horn's
    // default and L the change just made.
    EXPECT_EQ(KeyMap::load(file).map.keysOf(kHorn), (std::vector<std::string>{"H", "L"}));
}

TEST_F(ControlsScreenTest, AFileThatCannotBeWrittenIsSaidAndTheChangeHoldsForTheRun) {
    // An ordinary file stands where the data folder should be, so nothing can be created beneath
    // it, whatever rights the user running the tests has.
    const fs::path blocked = dir / "not-a-folder";
    std::ofstream(blocked) << "x";
    open(blocked);
    tap(slot("Driving/Horn", 1));
    key("l");
    EXPECT_NE(screen().statusText().find("for this run only"), std::string::npos) << screen().statusText();
    EXPECT_EQ(store().map().keysOf(kHorn), (std::vector<std::string>{"H", "L"}));
    EXPECT_EQ(read(blocked), "x");
}

TEST_F(ControlsScreenTest, CaptionsThatNameKeysFollowARebindingAtOnce) {
    open();
    // A caption as the excavator's panel has it, beside the screen.
    GameObject& caption = world.scene().createObject("Caption", &object(kCanvas).transform());
    caption.addComponent<RectTransform>();
    caption.addComponent<Text>();
    auto& k = caption.addComponent<KeyCaption>();
    // This is the pattern; the finished caption appears in the Text on the same object. Each
    // {kind:name} is replaced by what is bound, so {neg:ExcavatorBase} reads Q, while an unknown
    // kind such as {nothing:Here} is left as written.
    k.text =
        "TURN   {neg:ExcavatorBase} \u2190 \u2192 {pos:ExcavatorBase}   \u00b7   pad: {stick:ExcavatorBase}  "
        "{key:MixerPour} or {pad:MixerPour}  {padneg:Zoom}  {nothing:Here}";
    step(1);
    const std::string before = caption.getComponent<Text>()->text();
    EXPECT_EQ(before,
              "TURN   Q \u2190 \u2192 E   \u00b7   pad: left stick \u2190\u2192  C or pad X  pad leftstick  "
              "{nothing:Here}");
    showGroup("Excavator");
    tap(slot("Excavator/ExcavatorBaseNegative", 0));
    key("1");
    step(1);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the caption begins with the new key.
    EXPECT_EQ(caption.getComponent<Text>()->text().rfind("TURN   1 \u2190 \u2192 E   ", 0), 0u)
        << caption.getComponent<Text>()->text();
    showGroup("Mixer");
    tap(slot("Mixer/MixerPour", 0));
    // While a slot asks, Delete empties it and is not bound itself, so the caption's C turns into
    // a dash and its pad part stays.
    key("delete"); // an emptied slot reads as a dash
    step(1);
    EXPECT_NE(caption.getComponent<Text>()->text().find("\u2014 or pad X"), std::string::npos)
        << caption.getComponent<Text>()->text();
}

} // namespace
} // namespace gw::test
