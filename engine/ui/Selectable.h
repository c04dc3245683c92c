#pragma once
// What buttons, sliders and input fields share: the interactable switch, which pointers hold the
// control down, and the tint its graphic shows for that (pressed darker, disabled faded).
// A pointer whose press the control took always gets its release, even if the control stopped
// being interactable meanwhile: a finger that lifts must never leave a hold-to-act control held.
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiComponent.h"

namespace gw {

class Selectable : public UiComponent, public PointerDownHandler, public PointerUpHandler {
public:
    UiRole uiRole() const override { return UiRole::Control; }
    Selectable* asSelectable() override { return this; }

    EventList onPointerDownEvent; // data: "onPointerDown"
    EventList onPointerUpEvent;   // data: "onPointerUp"
    Color normalTint{1.0f};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    /// False for a control with keys of its own (a driving pedal): the keyboard and gamepad focus
    /// never lands on it, and leaves the arrows and confirm to the game while it is on screen.
    bool navigable = true;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool isPressed() const { return !pressedBy_.empty(); }
    bool isPressedBy(int pointerId) const;
    /// Tint for the graphics of this object, from the state above.
    Color tint() const;

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onDisable() override { pressedBy_.clear(); }

protected:
    template <class T> static void reflectSelectable(TypeBuilder<T>& t);
    /// Called after a press was taken / a held press released.
    virtual void pressed(const PointerEventData&) {}
    virtual void released(const PointerEventData&) {}
    bool interactable_ = true;

private:
    std::vector<int> pressedBy_;
};

template <class T> void Selectable::reflectSelectable(TypeBuilder<T>& t) {
    t.field("interactable", &Selectable::interactable_);
    t.field("onPointerDown", &Selectable::onPointerDownEvent);
    t.field("onPointerUp", &Selectable::onPointerUpEvent);
    t.field("normalTint", &Selectable::normalTint);
    t.field("pressedTint", &Selectable::pressedTint);
    t.field("disabledTint", &Selectable::disabledTint);
    t.field("navigable", &Selectable::navigable);
    t.op("SetInteractable", &Selectable::setInteractable);
}

} // namespace gw
