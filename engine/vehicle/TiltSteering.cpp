/*
 * Turns the stick or the mouse position into one tilt value a frame and sends it to a
 * DrivingInputFeed. update() notes whether the mouse has moved, refreshes the held mouse tilt
 * unless the mouse is pressing a control, then lets a non-zero stick override it. Enabling and
 * disabling both feed 0, so no tilt outlasts the component.
 */
#include "engine/vehicle/TiltSteering.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DrivingInputFeed.h"

namespace gw {

void TiltSteering::reflect(TypeBuilder<TiltSteering>& t) {
    t.name("TiltSteering");
    t.field("useGamepad", &TiltSteering::useGamepad);
    t.field("useMouse", &TiltSteering::useMouse);
    t.field("mouseRange", &TiltSteering::mouseRange);
    t.field("neutralZone", &TiltSteering::neutralZone);
    t.field("feed", &TiltSteering::feed);
}

void TiltSteering::onEnable() {
    lastMouse_ = world().input().mousePosition();
    mouseEngaged_ = false;
    mouseHeld_ = 0.0f;
    feedTilt(0.0f);
}

void TiltSteering::onDisable() {
    feedTilt(0.0f);
}

float TiltSteering::mouseTilt(Vec2 mouse) const {
    UiSystem* ui = UiSystem::of(world());
    if (!ui || ui->screenSize().x <= 0.0f) return 0.0f;
    const float half = ui->screenSize().x * 0.5f;
    const float fromMiddle = (ui->fromWindowPixels(mouse).x - half) / half; // -1 left edge .. 1 right
    // With the defaults, a pointer 0.46 of the half-width out gives (0.46 - 0.12) / 0.68 = 0.5.
    // The floor keeps the division valid when the neutral zone reaches mouseRange.
    const float range = std::max(mouseRange - neutralZone, 1e-4f);
    const float beyond = std::max(std::abs(fromMiddle) - neutralZone, 0.0f);
    return std::copysign(glm::clamp(beyond / range, 0.0f, 1.0f), fromMiddle);
}

void TiltSteering::update() {
    Input& in = world().input();
    const Vec2 mouse = in.mousePosition();
    if (mouse != lastMouse_) mouseEngaged_ = true;
    lastMouse_ = mouse;
    if (useMouse && mouseEngaged_) {
        UiSystem* ui = UiSystem::of(world());
        const bool onControl = ui && ui->isPointerDown(kMousePointer) && ui->pointerIsOverUi(kMousePointer);
        if (!onControl) mouseHeld_ = mouseTilt(mouse);
    }
    const float stick = useGamepad ? in.axis("Horizontal") : 0.0f;
    if (stick != 0.0f)
        feedTilt(stick);
    else
        feedTilt(useMouse && mouseEngaged_ ? mouseHeld_ : 0.0f);
}

void TiltSteering::feedTilt(float v) {
    tilt_ = glm::clamp(v, -1.0f, 1.0f);
    // With no feed found, tilt_ is still updated but nothing is sent.
    DrivingInputFeed* f = feed ? feed.get() : gameObject().getComponentInParent<DrivingInputFeed>();
    if (f) f->SetTilt(tilt_);
}

} // namespace gw
