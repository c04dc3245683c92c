// The menu by keyboard and gamepad: the back key on every panel ends where a tap on that panel's
// back button ends, and a panel that opens hands the focus to one of its own controls.
#include <gtest/gtest.h>

#include <map>

#include "engine/input/KeyMap.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/MainMenu_Manger.h"
#include "tests/frontend/FrontendFixture.h"

namespace gw::test {
namespace {

const std::string kCanvas = "/MainMenuCanvas";
// These are the panels whose visibility makes up the menu's state in the comparisons below. A new
// panel has to be added here, or a difference in it goes unnoticed.
const char* const kPanels[] = {"mainPanel",    "modePanel",    "cityLevelPanel", "offRoadLevelPanel",
                               "settingPanel", "profilePanel", "exitPanel",      "offRoadModeUnlockInfo",
                               "loadingPanel"};

struct PanelCase {
    const char* name;
    int unlocked;                  // "TotalLevelsUnlocked" (the off-road list opens from 15)
    std::vector<const char*> open; // taps that open the panel, from the main panel
    const char* backButton;        // the panel's back control
    const char* backKey;           // the key that should do the same
    const char* opensOn = nullptr; // where the focus must start, when the panel says
};

// Lets the test framework print a case by its name when a check fails.
std::ostream& operator<<(std::ostream& os, const PanelCase& c) {
    return os << c.name;
}

// Starts the menu with the default keys bound and the case's unlock count stored, which must
// happen before the prefab is instantiated.
class MenuBack : public FrontendFixture, public ::testing::WithParamInterface<PanelCase> {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        KeyMap::defaults().bind(world.input());
        prefs->setInt("TotalLevelsUnlocked", GetParam().unlocked);
        GameObject& root = assets->instantiate(world, "prefabs/frontend/main_menu.json");
        root.setName("MainMenuCanvas");
        step(2);
    }
    UiSystem& ui() { return *UiSystem::of(world); }
    void tap(const std::string& path) {
        ASSERT_TRUE(ui().tap(object(kCanvas + path))) << path;
        step(2); // the paging routine of a list waits a frame
    }
    // Holds the key for one frame and then releases it, so a later press of the same key counts as
    // a new one.
    void key(const std::string& name) {
        world.input().setKey(name, true);
        step(1);
        world.input().setKey(name, false);
        step(2);
    }
    void openPanel() {
        for (const char* path : GetParam().open)
            tap(path);
    }
    // Takes a snapshot of which panels are shown. Comparing whole maps also catches a panel that
    // was wrongly left open.
    std::map<std::string, bool> panels() {
        std::map<std::string, bool> out;
        for (const char* p : kPanels)
            out[p] = shown(kCanvas + "/" + p);
        return out;
    }
    std::string focusedPath() {
        GameObject* o = ui().navigator().focused();
        return o ? o->path() : "(none)";
    }
};

// Opens the panel twice by the same taps and leaves it once by tap and once by key; both ways must
// give the same snapshot.
TEST_P(MenuBack, TheBackKeyEndsWhereATapOnTheBackButtonEnds) {
    const PanelCase& c = GetParam();
    openPanel();
    const auto opened = panels();
    tap(c.backButton);
    const auto byTap = panels();
    // Without this check a back button that did nothing would agree with a key that did nothing,
    // and the test would pass.
    ASSERT_NE(byTap, opened) << "the back button changes the panels";

    // Back to where the panel was opened from, and open it again, by the same taps.
    MainMenu_Manger& menu = *MainMenu_Manger::instance;
    // Closes from the inner panels outwards, ending with the mode panel, whose closing shows the
    // main panel. The unlock information is switched off directly, as an object.
    menu.ActiveExitPanel(false);
    menu.ActiveProfilePanel(false);
    menu.ActiveSettingPanel(false);
    menu.ActiveLevelPanel(false);
    menu.ActiveModePanel(false);
    object(kCanvas + "/offRoadModeUnlockInfo").setActive(false);
    step(1);
    openPanel();
    // Confirms that the reset worked: the key must start from the same state as the tap did, or
    // the two ends could not be compared.
    ASSERT_EQ(panels(), opened);
    key(c.backKey);
    EXPECT_EQ(panels(), byTap);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPanel, MenuBack,
    ::testing::Values(
        PanelCase{"main", 0, {}, "/mainPanel/ActiveExitPanel", "escape"},
        PanelCase{"mode", 0, {"/mainPanel/ActiveModePanel"}, "/modePanel/ActiveModePanel", "escape"},
        PanelCase{"city",
                  0,
                  {"/mainPanel/ActiveModePanel", "/modePanel/CityMode"},
                  "/cityLevelPanel/ActiveLevelPanel",
                  "gamepad b"},
        PanelCase{"offRoad",
                  15,
                  {"/mainPanel/ActiveModePanel", "/modePanel/offRoadMode"},
                  "/offRoadLevelPanel/ActiveLevelPanel",
                  "escape"},
        PanelCase{"unlockInfo",
                  3,
                  {"/mainPanel/ActiveModePanel", "/modePanel/offRoadMode"},
                  "/offRoadModeUnlockInfo/Card/ActiveLevelPanel",
                  "gamepad b"},
        PanelCase{
            "settings", 0, {"/mainPanel/ActiveSettingPanel"}, "/settingPanel/ActiveSettingPanel", "escape"},
        PanelCase{
            "profile", 0, {"/TopBar/ActiveProfilePanel"}, "/profilePanel/Card/ActiveProfilePanel", "escape"},
        // The quit question opens on NO: its YES is destructive and never holds the focus unasked.
        PanelCase{"exit",
                  0,
                  {"/mainPanel/ActiveExitPanel"},
                  "/exitPanel/Card/ActiveExitPanel",
                  "gamepad b",
                  "/exitPanel/Card/ActiveExitPanel"}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST_P(MenuBack, AnOpenedPanelTakesTheFocus) {
    const PanelCase& c = GetParam();
    key("down"); // the keyboard is in use from here on
    openPanel();
    step(30); // a list glides to its page
    const std::string focused = focusedPath();
    if (c.open.empty()) {
        EXPECT_EQ(focused, kCanvas + "/mainPanel/ActiveModePanel") << "play is where the menu starts";
        return;
    }
    // The focus is on a control of the panel that opened (the top bar stays where it is).
    std::string panel = std::string(c.backButton).substr(1);
    panel = kCanvas + "/" + panel.substr(0, panel.find('/'));
    EXPECT_EQ(focused.rfind(panel + "/", 0), 0u) << focused << " is not in " << panel;
    if (c.opensOn) {
        EXPECT_EQ(focused, kCanvas + c.opensOn);
        return;
    }
    int ofPanel = 0;
    for (GameObject* o : ui().navigator().controls())
        ofPanel += o->path().rfind(panel + "/", 0) == 0 ? 1 : 0;
    if (ofPanel > 1) {
        EXPECT_NE(focused, kCanvas + c.backButton) << "the way back is not where a panel starts";
    }
}

} // namespace
} // namespace gw::test

namespace gw::test {
namespace {

class MenuListFocus : public FrontendFixture {
protected:
    /// The main menu as the game opens it, keys bound as a fresh player's.
    GameObject& openMainMenu() {
        KeyMap::defaults().bind(world.input());
        GameObject& root = assets->instantiate(world, "prefabs/frontend/main_menu.json");
        root.setName("MainMenuCanvas");
        step(2);
        return root;
    }
    /// A key tapped for a frame, then `settle` frames for what it starts.
    void press(const char* key, int settle = 1) {
        world.input().setKey(key, true);
        step(1);
        world.input().setKey(key, false);
        step(settle);
    }
};

TEST_F(MenuListFocus, ALevelListOpensOnTheLevelToPlayNext) {
    for (int unlocked : {0, 3, 24}) {
        SCOPED_TRACE(unlocked);
        prefs->setInt("TotalLevelsUnlocked", unlocked);
        GameObject& root = openMainMenu();
        UiSystem& ui = *UiSystem::of(world);
        press("return"); // play
        press("return"); // city
        step(30);        // the list glides to the page of the newest level
        GameObject* focused = ui.navigator().focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->name(), "SelectLevel" + std::to_string(unlocked));
        world.scene().destroy(root);
        step(1);
    }
}

TEST_F(MenuListFocus, PageKeysTurnTheCityListAndTheFocusFollows) {
    prefs->setInt("TotalLevelsUnlocked", 24);
    openMainMenu();
    UiSystem& ui = *UiSystem::of(world);
    press("return", 30);
    press("return", 30);
    auto* scroll = object("/MainMenuCanvas/cityLevelPanel/cityLevelsScroll").getComponent<ScrollView>();
    ASSERT_EQ(scroll->page(), 2);
    struct Step {
        const char* key;
        int page;
        const char* focused;
    };
    const Step steps[] = {{"pagedown", 3, "SelectLevel30"},
                          {"gamepad rightshoulder", 4, "SelectLevel40"},
                          {"pageup", 3, "SelectLevel30"},
                          {"right", 3, "SelectLevel31"},
                          {"gamepad b", 3, "(closed)"}};
    for (const Step& st : steps) {
        press(st.key, 30);
        if (std::string(st.focused) == "(closed)") {
            EXPECT_FALSE(shown("/MainMenuCanvas/cityLevelPanel"));
            EXPECT_TRUE(shown("/MainMenuCanvas/modePanel"));
            continue;
        }
        EXPECT_EQ(scroll->page(), st.page) << st.key;
        ASSERT_NE(ui.navigator().focused(), nullptr);
        EXPECT_EQ(ui.navigator().focused()->name(), st.focused) << st.key;
    }
}

// The settings panel's bottom row: its two switches sit far apart, with the sound slider nearer than
// either is to the other, so an arrow along the row must still reach the switch beside it.
TEST_F(MenuListFocus, ArrowsAlongTheSettingsRowsReachTheSwitchBeside) {
    openMainMenu();
    UiSystem& ui = *UiSystem::of(world);
    ASSERT_TRUE(ui.tap(object("/MainMenuCanvas/mainPanel/ActiveSettingPanel")));
    step(2);
    press("down"); // the first arrow only shows the focus
    struct Move {
        const char* from;
        const char* key;
        const char* to;
    };
    const Move moves[] = {{"ToggleMirroredControls", "right", "ToggleTaskStrip"},
                          {"ToggleTaskStrip", "left", "ToggleMirroredControls"},
                          {"ToggleMirroredControls", "gamepad dpright", "ToggleTaskStrip"}};
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.from) + " " + m.key);
        ASSERT_TRUE(ui.navigator().focus(object(std::string("/MainMenuCanvas/settingPanel/") + m.from)));
        press(m.key);
        ASSERT_NE(ui.navigator().focused(), nullptr);
        EXPECT_EQ(ui.navigator().focused()->name(), m.to);
    }
}

} // namespace
} // namespace gw::test

namespace gw::test {
namespace {

// The profile opens from the top bar, which stays uncovered over the dimmed menu: the focus still
// goes into the panel that opened, and comes back to the avatar when it closes.
TEST_F(MenuListFocus, TheProfileOpenedByKeysTakesTheFocusAndGivesItBackToTheAvatar) {
    openMainMenu();
    UiSystem& ui = *UiSystem::of(world);
    auto focusedPath = [&]() -> std::string {
        GameObject* o = ui.navigator().focused();
        return o ? o->path() : "(none)";
    };
    const std::string avatar = kCanvas + "/TopBar/ActiveProfilePanel";
    press("down", 2); // shows the focus on play
    press("up", 2);
    ASSERT_EQ(focusedPath(), avatar);
    press("return", 2);
    ASSERT_TRUE(shown(kCanvas + "/profilePanel"));
    EXPECT_EQ(focusedPath().rfind(kCanvas + "/profilePanel/", 0), 0u) << focusedPath();
    for (GameObject* o : ui.navigator().controls())
        EXPECT_NE(o->path(), avatar) << "the top bar is not reachable by keys while the profile shows";
    for (const char* key : {"down", "up", "left", "right", "up"}) {
        press(key, 2);
        EXPECT_EQ(focusedPath().rfind(kCanvas + "/profilePanel/", 0), 0u) << key << ": " << focusedPath();
    }
    press("escape", 2);
    ASSERT_FALSE(shown(kCanvas + "/profilePanel"));
    EXPECT_EQ(focusedPath(), avatar);
    EXPECT_TRUE(ui.navigator().highlightShown()) << "the frame is back where the player left it";
}

} // namespace
} // namespace gw::test
