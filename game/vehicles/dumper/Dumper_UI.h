#pragma once
// The dumper's control panel: one slider tips the load body, the other opens the back door. One is
// usable at a time, with a pointing hand and a caption (the body is pushed up, the door down). The
// sliders' values live on the panel, reached through its static instance; the push flag is shared
// with the dumper. Each slider also answers its own key-map axis, through the same slider.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Animator;
class Slider;

class Dumper_UI : public Component {
public:
    /// The panel most recently created.
    static inline Ref<Dumper_UI> instance;
    static inline bool pressing = false;

    Ref<Slider> bodySlider, backDoorSlider;
    Ref<GameObject> sliderUpText, sliderDownText;
    /// The pointing hands: the Animator on child 3 of each slider, found on the first frame.
    Ref<Animator> bodyHandAnimator, doorHandAnimator;
    float bodySliderVal = 0.0f;
    float backDoorSliderVal = 0.0f;

    /// The key map's axes of the two sliders (body, door).
    static constexpr std::array<const char*, 2> kAxes = {"DumperBody", "DumperDoor"};

    void DumperBodySliderValue();
    void DumperBackDoorSliderValue();
    void SetPressingFalse();
    /// 0: the body slider is usable (hint up); 1: the door slider (hint down); otherwise none.
    void ActiveDumperSlider(int activeSlider);

    Slider* slider(int index) const;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    static void reflect(TypeBuilder<Dumper_UI>& t);

private:
    std::array<bool, 2> keyHeld_{};
};

} // namespace gw
