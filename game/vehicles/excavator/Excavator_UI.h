#pragma once
// The excavator's control panel: one slider per joint (base, boom, arm, bucket), of which one at a
// time is usable, with an animated pointing hand and a caption saying which way to push it. The
// sliders hand their values to the excavator through the shared state below, which lives as long as
// the program. Each slider also answers its own axis of the key map (keys and gamepad), through the
// same slider, so a key press moves the slider a person would drag.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Animator;
class Slider;

class Excavator_UI : public Component {
public:
    Ref<Slider> baseSlider, boomSlider, armSlider, bucketSlider;
    Ref<GameObject> sliderLeftText, sliderRightText, sliderUpText, sliderDownText;
    /// The pointing hands: the Animator on child 3 of each slider, found on the first frame.
    Ref<Animator> baseHandAnimator, boomHandAnimator, armHandAnimator, bucketHandAnimator;

    // Shared input state: the last value of each slider, and whether a push is going on.
    static inline float baseSliderVal = 0.0f;
    static inline float boomSliderVal = 0.0f;
    static inline float armSliderVal = 0.0f;
    static inline float bucketSliderVal = 0.0f;
    static inline bool pressing = false;

    /// The key map's axes of the four sliders, in slider order (base, boom, arm, bucket).
    static constexpr std::array<const char*, 4> kAxes = {"ExcavatorBase", "ExcavatorBoom", "ExcavatorArm",
                                                         "ExcavatorBucket"};

    void CraneBaseSliderValue();
    void CraneBoomSliderValue();
    void CraneArmSliderValue();
    void CraneBucketSliderValue();
    void SetPressingFalse();
    /// Makes one slider usable (0 base, 1 boom, 2 arm, 3 bucket; any other value: none) and shows its
    /// hint in the direction the current hand-over zone asks for.
    void ActiveExcavatorSlider(int activeSlider);

    /// The slider of a joint (0..3), or nullptr.
    Slider* slider(int index) const;

    void start() override;
    void update() override;
    void onDisable() override;
    static void reflect(TypeBuilder<Excavator_UI>& t);

private:
    void sliderChanged(int index);
    std::array<bool, 4> keyHeld_{};
};

} // namespace gw
