/*
 * Turns pointer positions into a value, and the value into anchors for a fill and a handle. A
 * press or drag is mapped from the screen into the track's own frame, then to a fraction along one
 * axis, then to a value within the limits; setValue stores it, moves the visuals and tells the
 * listeners. The two reversed directions mirror the fraction.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace gw {

void Slider::reflect(TypeBuilder<Slider>& t) {
    t.name("Slider");
    reflectSelectable(t);
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("value", &Slider::value_);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("direction", &Slider::direction);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.op("SetValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // std::clamp would let NaN through, and as NaN equals nothing, setValue would take each such
    // call as a change.
    if (std::isnan(v)) v = minValue;
    // The limits may be given in descending order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = float(roundToInt(v));
    return v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    if (v == value_) return;
    // Stored before the listeners run, so one that sets the same value again stops at the
    // comparison above.
    value_ = v;
    refreshVisuals();
    onValueChanged.invoke(Value(value_), &world().log());
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    refreshVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Clamped because the limits are public and may have moved past value_ since it was stored.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::refreshVisuals() {
    const float n = normalizedValue();
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical() ? 1 : 0;
    if (GameObject* fill = fillRect.get()) {
        if (auto* r = fill->getComponent<RectTransform>()) {
            // At n = 0.25 the fill spans 0 to 0.25 of its parent along the axis, or 0.75 to 1 when
            // reversed; across the axis it stretches fully.
            r->anchorMin = Vec2(0.0f);
            r->anchorMax = Vec2(1.0f);
            if (reversed)
                r->anchorMin[axis] = 1.0f - n;
            else
                r->anchorMax[axis] = n;
        }
    }
    if (GameObject* handle = handleRect.get()) {
        if (auto* r = handle->getComponent<RectTransform>()) {
            r->anchorMin = Vec2(0.0f);
            r->anchorMax = Vec2(1.0f);
            r->anchorMin[axis] = r->anchorMax[axis] = reversed ? 1.0f - n : n;
        }
    }
}

// Anchors are fractions of the parent, so the handle's parent, or else the fill's, is the
// rectangle positions are measured in.
GameObject& Slider::track() const {
    if (GameObject* h = handleRect.get(); h && h->transform().parent())
        return h->transform().parent()->gameObject();
    if (GameObject* f = fillRect.get(); f && f->transform().parent())
        return f->transform().parent()->gameObject();
    return gameObject();
}

std::optional<float> Slider::valueAtScreenPoint(Vec2 screenPoint) const {
    UiSystem* ui = UiSystem::of(world());
    if (!ui) return std::nullopt;
    auto track = ui->elementOf(this->track());
    if (!track || !track->invertible) return std::nullopt;
    const Vec2 local = track->fromScreen.apply(screenPoint);
    const Rect& rect = track->local;
    const int axis = vertical() ? 1 : 0;
    const float extent = rect.size()[axis];
    if (extent <= 0.0f) return std::nullopt;
    // With rect.min at -100, an extent of 200 and a local position of -50, n is 0.25; limits 0 and
    // 10 then give 2.5, or 7.5 when mirrored.
    float n = std::clamp((local[axis] - rect.min[axis]) / extent, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
    return clampValue(minValue + (maxValue - minValue) * n);
}

std::optional<Vec2> Slider::screenPointForValue(float v) const {
    UiSystem* ui = UiSystem::of(world());
    if (!ui) return std::nullopt;
    auto track = ui->elementOf(this->track());
    if (!track) return std::nullopt;
    const Rect& rect = track->local;
    float n = maxValue == minValue
                  ? 0.0f
                  : std::clamp((clampValue(v) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
    Vec2 local = rect.center();
    const int axis = vertical() ? 1 : 0;
    local[axis] = rect.min[axis] + rect.size()[axis] * n;
    return track->toScreen.apply(local);
}

void Slider::pressed(const PointerEventData& e) {
    dragPointer_ = e.pointerId;
    grabOffset_ = Vec2(0.0f);
    UiSystem* ui = UiSystem::of(world());
    // Pressing the handle keeps it under the finger where it was grabbed; pressing the track
    // jumps the value to the finger.
    if (ui && handleRect) {
        auto h = ui->elementOf(*handleRect);
        if (h && h->invertible && h->clip.contains(e.position) &&
            h->local.contains(h->fromScreen.apply(e.position))) {
            // A press at 108 on a handle centred at 100 stores 8, so a drag to 158 reads the value
            // at 150 and the handle does not jump.
            grabOffset_ = e.position - h->toScreen.apply(h->local.center());
            return;
        }
    }
    if (auto v = valueAtScreenPoint(e.position)) setValue(*v);
}

void Slider::onDrag(const PointerEventData& e) {
    // The latest press owns dragPointer_, so an earlier finger still held down no longer moves the
    // value.
    if (!interactable_ || e.pointerId != dragPointer_ || !isPressedBy(e.pointerId)) return;
    if (auto v = valueAtScreenPoint(e.position - grabOffset_)) setValue(*v);
}

} // namespace gw
