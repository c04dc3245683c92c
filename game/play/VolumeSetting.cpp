/*
 * Carries a volume between the preferences, the audio system and the settings panel. `start` reads
 * the stored percentage and pushes it out to the audio, slider and label; `SetVolume` goes the
 * other way, from the slider into the preferences. The `music` flag picks the key and the audio
 * channel throughout.
 */
#include "game/play/VolumeSetting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gw {

namespace {
void apply(World& world, bool music, float volume) {
    AudioSystem& audio = AudioSystem::of(world);
    if (music)
        audio.setMusicVolume(volume);
    else
        audio.setSoundVolume(volume);
}
} // namespace

void VolumeSetting::reflect(TypeBuilder<VolumeSetting>& t) {
    t.name("VolumeSetting");
    t.field("music", &VolumeSetting::music);
    t.field("slider", &VolumeSetting::slider);
    t.field("valueText", &VolumeSetting::valueText);
    t.op("SetVolume", &VolumeSetting::SetVolume);
}

float VolumeSetting::stored(World& world, bool music) {
    auto* prefs = world.service<PrefsStore>();
    // Without a preferences service the volume is full, the same as for an absent key.
    const int percent = prefs ? prefs->getInt(music ? kMusicKey : kSoundKey, 100) : 100;
    return float(std::clamp(percent, 0, 100)) / 100.0f;
}

void VolumeSetting::applyStored(World& world) {
    apply(world, true, stored(world, true));
    apply(world, false, stored(world, false));
}

void VolumeSetting::start() {
    const float volume = stored(world(), music);
    apply(world(), music, volume);
    // Set without notifying, so that merely showing the stored value does not run `SetVolume` and
    // write it back.
    if (Slider* s = slider.get()) s->setValueWithoutNotify(volume);
    showValue(volume);
}

void VolumeSetting::SetVolume(float volume) {
    // Stored in whole percent, so the slider's own steps (a tenth by the arrows) read back exactly.
    const int percent = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f));
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt(music ? kMusicKey : kSoundKey, percent);
    apply(world(), music, float(percent) / 100.0f);
    showValue(float(percent) / 100.0f);
}

void VolumeSetting::showValue(float volume) {
    if (Text* t = valueText.get()) t->setText(std::to_string(std::lround(volume * 100.0f)) + "%");
}

} // namespace gw
