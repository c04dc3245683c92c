// The volume sliders of the settings panel, beside the music and sound switches: stored at once as
// a percentage, applied to the music or to every other sound, restored on the next start, worked by
// the arrows like any slider; the switches keep muting as before.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/input/AutomationTarget.h"
#include "engine/input/KeyMap.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/play/VolumeSetting.h"
#include "tests/frontend/FrontendFixture.h"

namespace gw::test {
namespace {

const std::string kPanel = "/MainMenuCanvas/settingPanel";

// Opens the real menu prefab and works its sliders by name. A slider's Value child carries the
// percentage the player reads.
class VolumeSliders : public FrontendFixture {
protected:
    void open() {
        // The arrow test sends keys by name, which do nothing in the menu until they are bound to
        // actions.
        KeyMap::defaults().bind(world.input());
        GameObject& root = assets->instantiate(world, "prefabs/frontend/main_menu.json");
        root.setName("MainMenuCanvas");
        step(1);
        ASSERT_TRUE(UiSystem::of(world)->tap(object("/MainMenuCanvas/mainPanel/ActiveSettingPanel")));
        step(1);
    }
    Slider& slider(const char* name) { return *object(kPanel + "/" + name).getComponent<Slider>(); }
    std::string shownValue(const char* name) {
        return object(kPanel + "/" + name + "/Value").getComponent<Text>()->text();
    }
    AudioSystem& audio() { return AudioSystem::of(world); }
};

TEST_F(VolumeSliders, ASlideStoresAndAppliesItsVolumeAndTheSwitchesStillMute) {
    open();
    EXPECT_FLOAT_EQ(slider("MusicVolume").value(), 1.0f) << "full volume until the player chooses";
    EXPECT_EQ(shownValue("MusicVolume"), "100%");
    EXPECT_FALSE(prefs->hasKey(VolumeSetting::kMusicKey));
    // The rows run in order on one world and build on each other: music stays at 0.4 while the
    // sound slider moves, which shows that neither slider touches the other's volume.
    struct Case {
        const char* slider;
        float value;
        const char* key;
        int stored;
        float music, sound;
    } cases[] = {
        {"MusicVolume", 0.4f, VolumeSetting::kMusicKey, 40, 0.4f, 1.0f},
        {"SoundVolume", 0.25f, VolumeSetting::kSoundKey, 25, 0.4f, 0.25f},
        {"SoundVolume", 0.0f, VolumeSetting::kSoundKey, 0, 0.4f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " " + std::to_string(c.value));
        // As a finger drags it (the script's `slider` action).
        ASSERT_TRUE(
            world.service<AutomationTarget>()->setSliderValue(object(kPanel + "/" + c.slider), c.value));
        step(1);
        // Stored as a whole percentage, so 0.25 becomes 25. The default of -1 separates the last
        // row's stored 0 from a key that was not written.
        EXPECT_EQ(prefs->getInt(c.key, -1), c.stored);
        EXPECT_FLOAT_EQ(audio().musicVolume(), c.music);
        EXPECT_FLOAT_EQ(audio().soundVolume(), c.sound);
        EXPECT_EQ(shownValue(c.slider), std::to_string(c.stored) + "%");
    }
    // Sliding the music to 40 percent leaves its on/off switch at 1.
    EXPECT_EQ(prefs->getInt("MusicValue", -1), 1) << "the switches keep their own keys";
}

TEST_F(VolumeSliders, StoredVolumesComeBackAndOutOfRangeOnesAreClamped) {
    prefs->setInt(VolumeSetting::kMusicKey, 70);
    prefs->setInt(VolumeSetting::kSoundKey, 250);
    open();
    EXPECT_FLOAT_EQ(slider("MusicVolume").value(), 0.7f);
    // The stored 250 is limited to 100 percent.
    EXPECT_FLOAT_EQ(slider("SoundVolume").value(), 1.0f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.7f);
    // The lower end is checked through applyStored alone, without opening the menu again: -5
    // becomes silence.
    prefs->setInt(VolumeSetting::kSoundKey, -5);
    VolumeSetting::applyStored(world);
    EXPECT_FLOAT_EQ(audio().soundVolume(), 0.0f);
}

TEST_F(VolumeSliders, TheArrowsStepAFocusedSliderByATenth) {
    open();
    FocusNavigator& nav = UiSystem::of(world)->navigator();
    ASSERT_TRUE(nav.focus(object(kPanel + "/MusicVolume")));
    // Three presses make two steps, 1.0 to 0.9 to 0.8, because the first one is spent on showing
    // the focus even though it was set by code.
    for (const char* key : {"down", "left", "left"}) { // the first arrow shows the focus
        world.input().setKey(key, true);
        step(1);
        // The release between presses makes the second left a new press instead of one long hold.
        world.input().setKey(key, false);
        step(2);
    }
    // A tolerance is needed because repeated steps of a tenth are not exact in floating point.
    EXPECT_NEAR(slider("MusicVolume").value(), 0.8f, 1e-4f);
    EXPECT_EQ(prefs->getInt(VolumeSetting::kMusicKey, -1), 80);
}

} // namespace
} // namespace gw::test
