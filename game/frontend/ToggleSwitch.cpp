/*
 * Runs two independent switches, music and sound, through the same restore and animate code; each
 * has its own flags, knob, source and Slide. awake fills in missing preferences first, so that
 * start can read them and set flag, mute and knob without any motion. A press inverts the flag and
 * starts the slide routine, which stores the value and applies the mute at its end.
 */
#include "game/frontend/ToggleSwitch.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/RectTransform.h"

namespace gw {

void ToggleSwitch::reflect(TypeBuilder<ToggleSwitch>& t) {
    t.name("ToggleSwitch");
    t.field("musicSwitchImage", &ToggleSwitch::musicSwitchImage);
    t.field("musicSource", &ToggleSwitch::musicSource);
    t.field("isMusicOn", &ToggleSwitch::isMusicOn);
    t.field("isMusicSwitching", &ToggleSwitch::isMusicSwitching);
    t.field("soundSwitchImage", &ToggleSwitch::soundSwitchImage);
    t.field("soundSource", &ToggleSwitch::soundSource);
    t.field("isSoundOn", &ToggleSwitch::isSoundOn);
    t.field("isSoundSwitching", &ToggleSwitch::isSoundSwitching);
    t.field("switchDuration", &ToggleSwitch::switchDuration);
    t.field("onPosition", &ToggleSwitch::onPosition);
    t.field("offPosition", &ToggleSwitch::offPosition);
    t.op("ChangeMusicValue", &ToggleSwitch::ChangeMusicValue);
    t.op("ChangeSoundValue", &ToggleSwitch::ChangeSoundValue);
    t.op("SetMusicSwitchPosition", &ToggleSwitch::SetMusicSwitchPosition);
    t.op("SetSoundSwitchPosition", &ToggleSwitch::SetSoundSwitchPosition);
}

void ToggleSwitch::awake() {
    auto* prefs = world().service<PrefsStore>();
    if (!prefs) return;
    // A missing key becomes 1, so both switches begin on, while a stored 0 is kept. This must
    // precede restore, which reads the keys without passing a default.
    if (!prefs->hasKey("MusicValue")) prefs->setInt("MusicValue", 1);
    if (!prefs->hasKey("SoundValue")) prefs->setInt("SoundValue", 1);
}

void ToggleSwitch::start() {
    started_ = true;
    SetMusicSwitchPosition();
    SetSoundSwitchPosition();
}

void ToggleSwitch::onEnable() {
    // Hiding the object ends its routines; a knob caught half-way would otherwise leave its switch
    // "switching" for good and deaf to every later press. Shown again, the slide carries on.
    if (!started_) return;
    // The restarted routine takes the knob's present place as its origin and a new start time, so
    // the remaining distance gets the full switchDuration. The flag already holds the new value,
    // so the target stays the same.
    if (isMusicSwitching) startRoutine(AnimateMusicSwitch());
    if (isSoundSwitching) startRoutine(AnimateSoundSwitch());
}

void ToggleSwitch::restore(const char* key, bool& isOn, RectTransform* knob, AudioSource* source) {
    auto* prefs = world().service<PrefsStore>();
    const int value = prefs ? prefs->getInt(key) : 1;
    // A value other than 0 or 1 changes neither flag nor mute; the knob then follows whatever isOn
    // already held.
    if (value == 0) {
        isOn = false;
        if (source) source->setMute(true);
    } else if (value == 1) {
        isOn = true;
        if (source) source->setMute(false);
    }
    if (knob) knob->anchoredPosition = isOn ? onPosition : offPosition;
}

void ToggleSwitch::SetMusicSwitchPosition() {
    restore("MusicValue", isMusicOn, musicSwitchImage.get(), musicSource.get());
}

void ToggleSwitch::SetSoundSwitchPosition() {
    restore("SoundValue", isSoundOn, soundSwitchImage.get(), soundSource.get());
}

void ToggleSwitch::ChangeMusicValue() {
    if (isMusicSwitching) return;
    isMusicOn = !isMusicOn;
    startRoutine(AnimateMusicSwitch());
}

void ToggleSwitch::ChangeSoundValue() {
    if (isSoundSwitching) return;
    isSoundOn = !isSoundOn;
    startRoutine(AnimateSoundSwitch());
}

Routine ToggleSwitch::AnimateMusicSwitch() {
    return animate("MusicValue", isMusicOn, isMusicSwitching, musicSwitchImage, musicSource, music_);
}

Routine ToggleSwitch::AnimateSoundSwitch() {
    return animate("SoundValue", isSoundOn, isSoundSwitching, soundSwitchImage, soundSource, sound_);
}

// The reference parameters outlive each suspension because the callers pass members of this
// component, not locals. The two handles come by value, so the coroutine keeps its own copies.
Routine ToggleSwitch::animate(const char* key, bool& isOn, bool& isSwitching, Ref<RectTransform> knob,
                              Ref<AudioSource> source, Slide& slide) {
    isSwitching = true;
    slide.to = isOn ? onPosition : offPosition;
    slide.from = knob ? knob->anchoredPosition : slide.to;
    slide.startTime = time().time();
    while (true) {
        const double elapsed = time().time() - slide.startTime;
        if (elapsed > double(switchDuration)) break;
        // With a duration of 0.5 s, 0.125 s elapsed gives t = 0.25, a quarter of the way. A zero
        // duration passes the check above on the first round, since 0 is not greater than 0, and
        // takes t = 1 here instead of dividing by zero.
        const float t =
            switchDuration > 0.0f ? std::clamp(float(elapsed / switchDuration), 0.0f, 1.0f) : 1.0f;
        if (knob) knob->anchoredPosition = slide.from + (slide.to - slide.from) * t;
        co_await nextFrame();
    }
    // The loop can end with its last drawn step short of t = 1, so the knob is put exactly on its
    // target.
    if (knob) knob->anchoredPosition = slide.to;
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt(key, isOn ? 1 : 0);
    if (source) source->setMute(!isOn);
    // Cleared last, so that a new press is accepted only after the store and the mute have been
    // brought in line with the flag.
    isSwitching = false;
}

} // namespace gw
