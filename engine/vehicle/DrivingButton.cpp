/*
 * Turns presses on a control into demands on a driving feed. Presses and releases are counted, and
 * the feed hears only of the change from none to one and back to none. The feed is looked up anew
 * for each such change.
 */
#include "engine/vehicle/DrivingButton.h"

#include "engine/core/World.h"
#include "engine/vehicle/DrivingInputFeed.h"

namespace gw {

void DrivingButton::reflect(TypeBuilder<DrivingButton>& t) {
    t.name("DrivingButton");
    t.field("action", &DrivingButton::action);
    t.field("feed", &DrivingButton::feed);
    reflectSelectable(t);
}

void DrivingButton::pressed(const PointerEventData&) {
    if (++holders_ == 1) apply(true);
}

void DrivingButton::released(const PointerEventData&) {
    // With two fingers down the count goes 2, 1, 0 and only the last step lets go. A release
    // arriving after onDisable finds 0 and is ignored, so the count never turns negative.
    if (holders_ > 0 && --holders_ == 0) apply(false);
}

void DrivingButton::onDisable() {
    if (holders_ > 0) apply(false);
    holders_ = 0;
    Selectable::onDisable();
}

DrivingInputFeed* DrivingButton::target() {
    if (feed) return feed.get();
    if (auto* f = gameObject().getComponentInParent<DrivingInputFeed>()) return f;
    // Warns once per button, not at every press.
    if (!warned_) {
        warned_ = true;
        world().log().warning(
            "DrivingButton " + gameObject().path() +
            ": no DrivingInputFeed set in 'feed' or on a parent; the button drives nothing");
    }
    return nullptr;
}

void DrivingButton::apply(bool on) {
    DrivingInputFeed* f = target();
    if (!f) return;
    switch (action) {
    case DrivingAction::Accelerate:
        f->SetThrottle(on ? 1.0f : 0.0f);
        break;
    case DrivingAction::Brake:
        f->SetBrake(on ? 1.0f : 0.0f);
        break;
    case DrivingAction::SteerLeft:
        f->SteerLeft(on);
        break;
    case DrivingAction::SteerRight:
        f->SteerRight(on);
        break;
    case DrivingAction::Handbrake:
        f->SetHandbrake(on);
        break;
    }
}

} // namespace gw
