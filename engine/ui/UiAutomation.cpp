/*
 * Carries out scripted input through UiSystem, converting between its screen points and window
 * pixels on the way out and in. Slider and text requests go through its drag and typing paths
 * instead of writing the component's value.
 */
#include "engine/ui/UiAutomation.h"

#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace gw {

std::optional<Vec2> UiAutomation::screenPointOf(GameObject& object) {
    auto p = ui_.screenPointOf(object);
    if (!p) return std::nullopt;
    return ui_.toWindowPixels(*p);
}

GameObject* UiAutomation::objectAt(Vec2 window) {
    return ui_.hitTest(ui_.fromWindowPixels(window));
}

// A missing or inactive slider returns false without a log entry; a failed drag also logs its
// message as a warning.
bool UiAutomation::setSliderValue(GameObject& object, float value) {
    auto* slider = object.getComponent<Slider>();
    if (!slider || !slider->isActiveAndEnabled()) return false;
    UiActionResult r = ui_.setSliderByDrag(*slider, value);
    if (!r) ui_.world().log().warning(r.message);
    return r.ok;
}

bool UiAutomation::setText(GameObject& object, const std::string& text) {
    auto* field = object.getComponent<InputField>();
    if (!field || !field->isActiveAndEnabled()) return false;
    UiActionResult r = ui_.enterText(*field, text);
    if (!r) ui_.world().log().warning(r.message);
    return r.ok;
}

} // namespace gw
