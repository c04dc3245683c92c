#pragma once
// The steering wheel of the wheel driving-controls mode: a finger takes hold of the wheel anywhere
// on it and turns it round its middle; the wheel follows the finger's angle (clockwise steers
// right) up to `maxAngle` either way, and steers by its turn over `maxAngle`. Let go, it springs
// back to straight ahead at `returnSpeed`. One finger holds it at a time; the object is drawn
// turned, so the player sees the lock.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiComponent.h"

namespace gw {

class DrivingInputFeed;
template <class T> class TypeBuilder;

class SteeringWheel : public UiComponent,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public DragHandler {
public:
    static void reflect(TypeBuilder<SteeringWheel>& t);
    UiRole uiRole() const override { return UiRole::Control; }

    /// Degrees of turn for full lock, either way.
    float maxAngle = 135.0f;
    /// Degrees a second the released wheel turns back (unscaled time, so it also settles in a pause).
    float returnSpeed = 540.0f;
    /// Screen pixels around the middle where the finger's angle is too unsteady to follow.
    float deadRadius = 12.0f;
    /// Where the steering goes; the nearest feed among the wheel's parents when not set.
    Ref<DrivingInputFeed> feed;

    /// Degrees the wheel is turned, clockwise (right) positive.
    float angle() const { return angle_; }
    /// -1..1, right positive: what the wheel feeds.
    float steer() const;
    bool held() const { return pointer_ != kNone; }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    bool usesDragThreshold() const override { return false; }
    void onDrag(const PointerEventData& e) override;
    void update() override;
    void onDisable() override;

private:
    static constexpr int kNone = -2147483647;
    void setAngle(float degrees);
    DrivingInputFeed* target();

    int pointer_ = kNone;
    Vec2 centre_{0.0f};
    Vec2 last_{0.0f};
    float angle_ = 0.0f;
};

} // namespace gw
