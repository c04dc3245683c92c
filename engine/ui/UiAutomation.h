#pragma once
// The UI's side of scripted and bot input (the World's AutomationTarget service): where a control
// is on screen, and moving a slider or filling a text field by dragging and typing as a person
// would. Registered by UiSystem::install.
#include "engine/input/AutomationTarget.h"

namespace gw {

class UiSystem;

class UiAutomation : public AutomationTarget {
public:
    explicit UiAutomation(UiSystem& ui) : ui_(ui) {}
    /// Window pixels (top-left origin), as engine/input's pointer events take them.
    std::optional<Vec2> screenPointOf(GameObject& object) override;
    GameObject* objectAt(Vec2 window) override;
    bool setSliderValue(GameObject& object, float value) override;
    bool setText(GameObject& object, const std::string& text) override;

private:
    UiSystem& ui_;
};

} // namespace gw
