#pragma once
// What scripted and bot input needs from the UI: where on screen a control is, so that a press goes
// through the same hit testing as a person's; and how to move a slider or fill a text field the way
// dragging or typing would. The UI module registers its implementation as a World service.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace gw {

class GameObject;

class AutomationTarget {
public:
    virtual ~AutomationTarget() = default;
    /// The centre of the object's control in window pixels, or nothing if it is not on screen.
    virtual std::optional<Vec2> screenPointOf(GameObject& object) = 0;
    /// What a press at `window` (window pixels) lands on: the top-most object that catches pointers
    /// there, or nullptr. Lets a script say why a tap on a covered control does nothing.
    virtual GameObject* objectAt(Vec2 window) = 0;
    /// Drags the slider on `object` to `value`; false when it is not an interactable slider.
    virtual bool setSliderValue(GameObject& object, float value) = 0;
    /// Types `text` into the input field on `object` and ends the edit; false when there is none.
    virtual bool setText(GameObject& object, const std::string& text) = 0;
};

} // namespace gw
