#pragma once
// A surface that reports drags: begin, every movement with its delta in pixels, end. The event lists
// are for data; code listens with addDragListener and friends (the orbit camera takes the deltas).
// The area catches pointers by its rectangle even without an image.
#include <functional>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiComponent.h"

namespace gw {

template <class T> class TypeBuilder;

class DragArea : public UiComponent, public DragHandler {
public:
    using Listener = std::function<void(const PointerEventData&)>;
    static void reflect(TypeBuilder<DragArea>& t);
    UiRole uiRole() const override { return UiRole::Control; }

    EventList onBeginDragEvent; // data: "onBeginDrag"
    EventList onDragEvent;      // data: "onDrag"
    EventList onEndDragEvent;   // data: "onEndDrag"

    void addBeginDragListener(Listener l) { begin_.push_back(std::move(l)); }
    void addDragListener(Listener l) { drag_.push_back(std::move(l)); }
    void addEndDragListener(Listener l) { end_.push_back(std::move(l)); }
    bool dragging() const { return !active_.empty(); }

    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;
    void onDisable() override { active_.clear(); }

private:
    std::vector<Listener> begin_, drag_, end_;
    std::vector<int> active_;
};

} // namespace gw
