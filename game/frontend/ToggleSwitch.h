#pragma once
// The music and sound switches of the settings panel. A press flips the switch at once and slides
// its knob to the other side over `switchDuration` of game time; only when the knob arrives is the
// choice stored ("MusicValue" / "SoundValue", 1 on, 0 off) and the audio source muted or unmuted.
// Presses while a knob slides are dropped.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace gw {

class AudioSource;
class RectTransform;
template <class T> class TypeBuilder;

class ToggleSwitch : public Component {
public:
    static void reflect(TypeBuilder<ToggleSwitch>& t);

    Ref<RectTransform> musicSwitchImage;
    Ref<AudioSource> musicSource;
    bool isMusicOn = true;
    bool isMusicSwitching = false;

    Ref<RectTransform> soundSwitchImage;
    Ref<AudioSource> soundSource;
    bool isSoundOn = true;
    bool isSoundSwitching = false;

    float switchDuration = 0.5f;
    Vec2 onPosition{0.0f};
    Vec2 offPosition{0.0f};

    void awake() override;
    void start() override;
    void onEnable() override;

    void ChangeMusicValue();
    void ChangeSoundValue();
    void SetMusicSwitchPosition();
    void SetSoundSwitchPosition();
    Routine AnimateMusicSwitch();
    Routine AnimateSoundSwitch();

private:
    // One switch's moving parts, so that the two animate through the same code.
    struct Slide {
        Vec2 from{0.0f};
        Vec2 to{0.0f};
        double startTime = 0.0;
    };
    void restore(const char* key, bool& isOn, RectTransform* knob, AudioSource* source);
    Routine animate(const char* key, bool& isOn, bool& isSwitching, Ref<RectTransform> knob,
                    Ref<AudioSource> source, Slide& slide);
    Slide music_;
    Slide sound_;
    bool started_ = false;
};

} // namespace gw
