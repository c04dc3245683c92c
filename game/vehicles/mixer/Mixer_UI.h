#pragma once
// The mixer's control panel: the chute slider (below zero swings one way, above the other), the
// hint hand and texts that say which way to swing it, and the pour buttons. The "MixerChute" axis of
// the key map (keys or a stick) holds the slider as a finger would, and the "MixerPour" action
// presses the pour button that is shown.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Animator;
class Slider;

class Mixer_UI : public Component {
public:
    /// The panel; set when it is created.
    static inline Ref<Mixer_UI> instance;
    /// The slider is held. Shared with the mixer, which polls it every frame; it outlives the scene.
    static inline bool pressing = false;

    Ref<Slider> rotatorSlider;
    Ref<GameObject> nozzleButton, nozzleButton02;
    Ref<GameObject> sliderLeftText, sliderRightText;
    /// The hint hand: the slider's fourth child, taken on the panel's first frame.
    Ref<Animator> rotatorHandAnimator;
    float rotatorSliderVal = 0.0f;

    void MixerRotatorSliderValue();
    void SetPressingFalse();
    void ActiveMixerSlider(bool temp);

    void awake() override;
    void start() override;
    void update() override;
    static void reflect(TypeBuilder<Mixer_UI>& t);

private:
    void readKeys();
    bool keysHeld_ = false;
};

} // namespace gw
