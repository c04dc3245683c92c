/*
 * Turns the sign of an axis into a full push of a slider; the caller's held flag makes the return
 * to 0 happen once, in the first frame without a push.
 */
#include "game/vehicles/SliderKeys.h"

#include "engine/core/Input.h"
#include "engine/ui/Slider.h"

namespace gw {

SliderKeyPush pushSliderByAxis(const Input& input, Slider& slider, std::string_view axis, bool& held) {
    float a = input.axis(axis);
    if (a != 0.0f && slider.interactable()) {
        slider.setValue(a > 0.0f ? slider.maxValue : slider.minValue);
        held = true;
        return SliderKeyPush::Pushed;
    }
    // A slider that stops being interactable while the axis is still held also ends up here, so it
    // is released too.
    if (!held) return SliderKeyPush::None;
    held = false;
    slider.setValue(0.0f);
    return SliderKeyPush::Released;
}

} // namespace gw
