#pragma once
// Interfaces a component implements to hear pointer events on its object. The UI finds, for each
// kind of event, the nearest object (the hit object or one of its parents) that has an active and
// enabled component implementing it, and calls every such component there. Game components (a hold
// button, a drag surface) implement these directly; Button, Slider, DragArea and PointerEvents do
// too.
#include "engine/ui/PointerEventData.h"

namespace gw {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    /// Sent to the object that took the pointer's press, wherever the pointer is released.
    virtual void onPointerUp(const PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    /// A press and release on the same control, not turned into a drag of another control.
    virtual void onPointerClick(const PointerEventData& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// False to let the drag go to a parent (a component that only sometimes drags).
    virtual bool acceptsDrag() const { return true; }
    /// False for controls that follow the finger from the first pixel (a slider's handle); others
    /// start dragging once the pointer has moved UiSystem::dragThreshold pixels, so a tap that
    /// trembles is still a tap.
    virtual bool usesDragThreshold() const { return true; }
    virtual void onBeginDrag(const PointerEventData& /*e*/) {}
    /// The deltas of one drag add up to the pointer's whole movement from its press.
    virtual void onDrag(const PointerEventData& e) = 0;
    virtual void onEndDrag(const PointerEventData& /*e*/) {}
};

} // namespace gw
