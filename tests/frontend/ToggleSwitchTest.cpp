/*
 * Exercises the music and sound switches: how they restore stored values, slide their knobs and
 * write the result back. build() assembles the scene and runs one step, so a test that needs a
 * stored preference must set it beforehand. The test then presses by calling ChangeMusicValue or
 * ChangeSoundValue and lets time pass with run(). A press flips the on flag at once, while the
 * preference and the mute state follow only when the knob arrives about half a second later, so
 * the tests look both during the slide and after it.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/ToggleSwitch.h"
#include "tests/frontend/FrontendFixture.h"

namespace gw::test {
namespace {

const Vec2 kOn{35.0f, 0.0f};
const Vec2 kOff{-35.0f, 0.0f};

class ToggleSwitchTest : public FrontendFixture {
protected:
    // These stay null until build() fills them in; the scene's objects are referred to here, not
    // owned.
    AudioSource* music = nullptr;
    AudioSource* sound = nullptr;
    GameObject* holder = nullptr;

    ToggleSwitch& build(bool musicMuted = false) {
        GameObject& m = world.scene().createObject("Music");
        music = &m.addComponent<AudioSource>();
        // Set before the switch's first step, so a test can tell whether the switch changed the
        // mute state or left it alone.
        music->mute = musicMuted;
        GameObject& s = world.scene().createObject("Sound");
        sound = &s.addComponent<AudioSource>();
        RectTransform& mk = world.scene().createObject("musicSwitchImage").addComponent<RectTransform>();
        RectTransform& sk = world.scene().createObject("soundSwitchImage").addComponent<RectTransform>();
        holder = &world.scene().createObject("Switches");
        ToggleSwitch& t = holder->addComponent<ToggleSwitch>();
        t.musicSource = music->ref<AudioSource>();
        t.soundSource = sound->ref<AudioSource>();
        t.musicSwitchImage = mk.ref<RectTransform>();
        t.soundSwitchImage = sk.ref<RectTransform>();
        t.onPosition = kOn;
        t.offPosition = kOff;
        // The references and both positions must be in place before this first frame, because the
        // tests expect restored knobs as soon as build() returns.
        step();
        return t;
    }
    static Vec2 knob(const Ref<RectTransform>& r) { return r->anchoredPosition; }
};

TEST_F(ToggleSwitchTest, AFreshInstallStartsWithBothSwitchesOn) {
    ToggleSwitch& t = build();
    EXPECT_EQ(prefs->getInt("MusicValue"), 1);
    EXPECT_EQ(prefs->getInt("SoundValue"), 1);
    EXPECT_TRUE(t.isMusicOn);
    EXPECT_TRUE(t.isSoundOn);
    EXPECT_FALSE(music->mute);
    EXPECT_FALSE(sound->mute);
    EXPECT_EQ(knob(t.musicSwitchImage), kOn);
    EXPECT_EQ(knob(t.soundSwitchImage), kOn);
}

TEST_F(ToggleSwitchTest, StoredValuesRestoreTheSwitchesAndUnknownOnesLeaveThemAsTheyAre) {
    prefs->setInt("MusicValue", 5);
    prefs->setInt("SoundValue", 0);
    // Starting muted makes the unknown 5 visible: were it treated like 1, the source would come
    // out unmuted.
    ToggleSwitch& t = build(/*musicMuted=*/true);
    EXPECT_TRUE(t.isMusicOn);
    EXPECT_TRUE(music->mute) << "a stored 5 leaves the source's mute state alone";
    EXPECT_EQ(knob(t.musicSwitchImage), kOn);
    EXPECT_FALSE(t.isSoundOn);
    EXPECT_TRUE(sound->mute);
    EXPECT_EQ(knob(t.soundSwitchImage), kOff);
    EXPECT_EQ(prefs->getInt("MusicValue"), 5);
}

TEST_F(ToggleSwitchTest, APressSlidesTheKnobAndStoresOnlyWhenItArrives) {
    ToggleSwitch& t = build();
    t.ChangeMusicValue();
    EXPECT_FALSE(t.isMusicOn);
    EXPECT_TRUE(t.isMusicSwitching);
    run(0.25);
    const Vec2 mid = knob(t.musicSwitchImage);
    // Halfway through the slide the knob should be near 0; the two bounds accept anything between
    // -15 and 15.
    EXPECT_LT(mid.x, kOn.x - 20.0f);
    EXPECT_GT(mid.x, kOff.x + 20.0f);
    EXPECT_EQ(prefs->getInt("MusicValue"), 1);
    EXPECT_FALSE(music->mute);
    t.ChangeMusicValue(); // dropped: the knob is still sliding
    // An accepted second press would have flipped the flag back to true.
    EXPECT_FALSE(t.isMusicOn);
    // 0.25 + 0.3 = 0.55 s, just past the end of the slide.
    run(0.3);
    EXPECT_EQ(knob(t.musicSwitchImage), kOff);
    EXPECT_EQ(prefs->getInt("MusicValue"), 0);
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(t.isMusicSwitching);
    t.ChangeMusicValue();
    run(0.6);
    EXPECT_EQ(prefs->getInt("MusicValue"), 1);
    EXPECT_FALSE(music->mute);
}

TEST_F(ToggleSwitchTest, BothSwitchesSlideIndependently) {
    ToggleSwitch& t = build();
    t.ChangeMusicValue();
    run(0.2);
    t.ChangeSoundValue();
    // Music has now had 0.2 + 0.35 = 0.55 s and has arrived, while sound has had only 0.35 s.
    run(0.35);
    EXPECT_EQ(knob(t.musicSwitchImage), kOff);
    EXPECT_EQ(prefs->getInt("MusicValue"), 0);
    EXPECT_EQ(prefs->getInt("SoundValue"), 1) << "the sound knob is still on its way";
    run(0.2);
    EXPECT_EQ(knob(t.soundSwitchImage), kOff);
    EXPECT_EQ(prefs->getInt("SoundValue"), 0);
    EXPECT_TRUE(sound->mute);
}

TEST_F(ToggleSwitchTest, AFrozenClockHoldsTheKnobAndTheValue) {
    ToggleSwitch& t = build();
    t.ChangeSoundValue();
    run(0.1);
    world.time().setTimeScale(0.0f);
    const Vec2 held = knob(t.soundSwitchImage);
    // Four times the length of a slide, so a knob that ignored the time scale would have arrived.
    run(2.0);
    EXPECT_EQ(knob(t.soundSwitchImage), held);
    t.ChangeSoundValue();
    EXPECT_FALSE(t.isSoundOn);
    EXPECT_EQ(prefs->getInt("SoundValue"), 1);
    world.time().setTimeScale(1.0f);
    // With the 0.1 s before the freeze this makes 0.6 s of game time, enough to finish.
    run(0.5);
    EXPECT_EQ(knob(t.soundSwitchImage), kOff);
    EXPECT_EQ(prefs->getInt("SoundValue"), 0);
}

TEST_F(ToggleSwitchTest, LeavingBeforeTheKnobArrivesKeepsTheOldValue) {
    ToggleSwitch& t = build();
    t.ChangeMusicValue();
    run(0.2);
    // Only the object with the switch goes; the knobs and the audio sources are separate objects
    // and stay.
    world.scene().destroy(*holder);
    run(1.0);
    EXPECT_EQ(prefs->getInt("MusicValue"), 1);
}

TEST_F(ToggleSwitchTest, HidingTheSwitchesMidSlideDoesNotLeaveThemDeaf) {
    ToggleSwitch& t = build();
    t.ChangeMusicValue();
    run(0.2);
    holder->setActive(false);
    run(1.0);
    EXPECT_EQ(prefs->getInt("MusicValue"), 1);
    holder->setActive(true);
    // Long enough for a full slide, so the check holds whether the knob resumes or starts over.
    run(0.6);
    EXPECT_EQ(knob(t.musicSwitchImage), kOff);
    EXPECT_EQ(prefs->getInt("MusicValue"), 0);
    EXPECT_FALSE(t.isMusicSwitching);
    // Were the switching flag still set after the hiding, this press would be dropped and the
    // music would stay off.
    t.ChangeMusicValue();
    EXPECT_TRUE(t.isMusicOn);
}

} // namespace
} // namespace gw::test
