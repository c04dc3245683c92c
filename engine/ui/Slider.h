#pragma once
// A slider: a value in [minValue, maxValue] set by pressing or dragging along it (or its handle),
// shown by a fill rectangle and a handle whose anchors follow the value. `onValueChanged` is raised
// with the new value whenever it changes, by a finger or by code (setValue); setValueWithoutNotify
// is for code that must not be heard. Horizontal or vertical, either way round.
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace gw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
public:
    static void reflect(TypeBuilder<Slider>& t);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// The fill and the handle are children (usually inside a "fill area" and a "handle slide
    /// area"); the handle's parent is the track a pointer's position is measured along.
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    EventList onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * n); }
    bool vertical() const {
        return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    }
    /// Moves the fill and the handle to the current value (done on every change and on enable).
    void refreshVisuals();
    /// The value a pointer at `screenPoint` would set (the track's ends clamp it); none when the
    /// slider is not laid out on screen.
    std::optional<float> valueAtScreenPoint(Vec2 screenPoint) const;
    /// The screen point along the track where `value` lies, at the middle of the track's breadth.
    std::optional<Vec2> screenPointForValue(float value) const;

    void awake() override { setValueWithoutNotify(value_); }
    void onEnable() override { refreshVisuals(); }

    bool acceptsDrag() const override { return interactable_; }
    bool usesDragThreshold() const override { return false; }
    void onDrag(const PointerEventData& e) override;

protected:
    void pressed(const PointerEventData& e) override;

private:
    float clampValue(float v) const;
    GameObject& track() const;
    float value_ = 0.0f;
    int dragPointer_ = -1;
    Vec2 grabOffset_{0.0f}; // pointer minus handle centre when the press landed on the handle
};

} // namespace gw
