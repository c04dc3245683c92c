#pragma once
// A volume slider of the settings panel, beside the music or sound switch: the switch still mutes
// and unmutes ("MusicValue" / "SoundValue"), the slider sets how loud the music or the sounds play
// when they are on. The choice is stored at once as a percentage ("MusicVolume" / "SoundVolume",
// 0 to 100, 100 when absent) and applied to every audio source of its kind for the rest of the run;
// each scene applies the stored volumes again when it starts.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class Slider;
class Text;
template <class T> class TypeBuilder;

class VolumeSetting : public Component {
public:
    static void reflect(TypeBuilder<VolumeSetting>& t);
    static constexpr const char* kMusicKey = "MusicVolume";
    static constexpr const char* kSoundKey = "SoundVolume";

    /// Reads both stored volumes into the world's audio (what a scene does on start).
    static void applyStored(World& world);
    /// A stored volume as 0..1 (a value outside 0..100 is clamped; absent is full volume).
    static float stored(World& world, bool music);

    /// The music volume, or the sound volume.
    bool music = false;
    /// The slider (0..1) on the same object.
    Ref<Slider> slider;
    /// Shows the volume as a percentage.
    Ref<Text> valueText;

    void start() override;
    /// Bound to the slider: stores and applies `volume` (0..1).
    void SetVolume(float volume);

private:
    void showValue(float volume);
};

} // namespace gw
