// The settings panel's mirrored-controls switch: stored at once, shown on its label, applied to the
// on-screen driving controls, and restored on the next start.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/play/MirroredControlsSetting.h"
#include "tests/frontend/FrontendFixture.h"

namespace gw::test {
namespace {

// Reads the switch back as the player sees it, through the label's text and the box's sprite, so
// the tests can compare it with the stored value and with the driving controls.
class MirroredSetting : public FrontendFixture {
protected:
    void open() {
        GameObject& root = assets->instantiate(world, "prefabs/frontend/main_menu.json");
        // The helpers below look objects up by absolute path, so the root must carry this name
        // before any of them runs.
        root.setName("MainMenuCanvas");
        step(1);
        ASSERT_TRUE(UiSystem::of(world)->tap(object("/MainMenuCanvas/mainPanel/ActiveSettingPanel")));
        step(1);
    }
    std::string label() {
        return object("/MainMenuCanvas/settingPanel/ToggleMirroredControls/Label")
            .getComponent<Text>()
            ->text();
    }
    std::string box() {
        return object("/MainMenuCanvas/settingPanel/ToggleMirroredControls").getComponent<UiImage>()->sprite;
    }
    void tapSwitch() {
        ASSERT_TRUE(UiSystem::of(world)->tap(object("/MainMenuCanvas/settingPanel/ToggleMirroredControls")));
        step(1);
    }
};

TEST_F(MirroredSetting, ATapFlipsStoresAndShowsIt) {
    open();
    EXPECT_FALSE(DrivingControls::of(world).mirrored());
    EXPECT_FALSE(prefs->hasKey(MirroredControlsSetting::kKey)) << "nothing is stored before a choice";
    EXPECT_EQ(label(), "OFF");
    tapSwitch();
    EXPECT_TRUE(DrivingControls::of(world).mirrored());
    // The default of -1 tells a missing key from a stored 0, which matters after the second tap,
    // when 0 is the expected value.
    EXPECT_EQ(prefs->getInt(MirroredControlsSetting::kKey, -1), 1);
    EXPECT_EQ(label(), "ON");
    EXPECT_EQ(box(), "sprites/ui/box_selected.png");
    tapSwitch();
    EXPECT_FALSE(DrivingControls::of(world).mirrored());
    EXPECT_EQ(prefs->getInt(MirroredControlsSetting::kKey, -1), 0);
    EXPECT_EQ(label(), "OFF");
    EXPECT_EQ(box(), "sprites/ui/box_unselected.png");
}

TEST_F(MirroredSetting, TheStoredChoiceIsAppliedOnStart) {
    struct Case {
        int stored;
        bool mirrored;
    };
    // Only 1 of these values means mirrored: 7 must end as false, just like 0.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{7, false}}) {
        SCOPED_TRACE(c.stored);
        prefs->setInt(MirroredControlsSetting::kKey, c.stored);
        // Starts from the opposite of the expected state, so the check passes only if applyStored
        // really sets the controls. For 7 they go to true here and must come back to false.
        DrivingControls::of(world).setMirrored(!c.mirrored);
        EXPECT_EQ(MirroredControlsSetting::applyStored(world), c.mirrored);
        EXPECT_EQ(DrivingControls::of(world).mirrored(), c.mirrored);
    }
    // The loop left the controls unmirrored, so an ON label has to come from this stored value
    // when the menu opens.
    prefs->setInt(MirroredControlsSetting::kKey, 1);
    open();
    EXPECT_EQ(label(), "ON");
}

} // namespace
} // namespace gw::test
