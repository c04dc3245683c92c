#pragma once
// Pointer down, up and click on any object, as event lists for data and listeners for code: what a
// hold-to-act button made of a plain image needs. Held pointers are counted, so two fingers on two
// such objects are two independent holds.
#include <functional>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiComponent.h"

namespace gw {

template <class T> class TypeBuilder;

class PointerEvents : public UiComponent,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
public:
    static void reflect(TypeBuilder<PointerEvents>& t);
    UiRole uiRole() const override { return UiRole::Control; }

    EventList onPointerDownEvent; // data: "onPointerDown"
    EventList onPointerUpEvent;   // data: "onPointerUp"
    EventList onClickEvent;       // data: "onClick"

    bool isHeld() const { return !held_.empty(); }
    int heldCount() const { return int(held_.size()); }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;
    void onDisable() override { held_.clear(); }

private:
    std::vector<int> held_;
};

} // namespace gw
