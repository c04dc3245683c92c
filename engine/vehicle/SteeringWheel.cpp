#include "engine/vehicle/SteeringWheel.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DrivingInputFeed.h"

namespace gw {

void SteeringWheel::reflect(TypeBuilder<SteeringWheel>& t) {
    t.name("SteeringWheel");
    t.field("maxAngle", &SteeringWheel::maxAngle);
    t.field("returnSpeed", &SteeringWheel::returnSpeed);
    t.field("deadRadius", &SteeringWheel::deadRadius);
    t.field("feed", &SteeringWheel::feed);
}

float SteeringWheel::steer() const {
    return maxAngle > 0.0f ? glm::clamp(angle_ / maxAngle, -1.0f, 1.0f) : 0.0f;
}

void SteeringWheel::onPointerDown(const PointerEventData& e) {
    if (held()) return; // a second finger on the wheel does not fight the first
    UiSystem* ui = UiSystem::of(world());
    if (!ui) return;
    // The wheel turns round its pivot, the origin of its own frame.
    const auto centre = ui->localToScreen(gameObject(), Vec2(0.0f));
    if (!centre) return;
    pointer_ = e.pointerId;
    centre_ = *centre;
    last_ = e.position;
}

void SteeringWheel::onDrag(const PointerEventData& e) {
    if (e.pointerId != pointer_) return;
    const Vec2 from = last_ - centre_, to = e.position - centre_;
    last_ = e.position;
    if (glm::length(from) < deadRadius || glm::length(to) < deadRadius) return;
    // Screen y is up, so the finger going clockwise lowers its angle.
    float turn = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
    if (turn > kPi) turn -= 2.0f * kPi;
    if (turn < -kPi) turn += 2.0f * kPi;
    setAngle(angle_ - turn * 180.0f / kPi);
}

void SteeringWheel::onPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointer_) pointer_ = kNone;
}

void SteeringWheel::update() {
    if (held() || angle_ == 0.0f) return;
    const float step = returnSpeed * time().unscaledDeltaTime();
    setAngle(std::abs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_));
}

void SteeringWheel::onDisable() {
    pointer_ = kNone;
    setAngle(0.0f);
}

void SteeringWheel::setAngle(float degrees) {
    angle_ = glm::clamp(degrees, -maxAngle, maxAngle);
    // A turn about z shows anticlockwise on screen; the wheel turns the other way for right.
    transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, -angle_));
    if (DrivingInputFeed* f = target()) f->SetSteer(steer());
}

DrivingInputFeed* SteeringWheel::target() {
    if (feed) return feed.get();
    return gameObject().getComponentInParent<DrivingInputFeed>();
}

} // namespace gw
