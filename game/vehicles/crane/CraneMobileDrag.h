#pragma once
// The free part of the crane panel: a drag across it turns the task camera round the crane. Button
// holds and camera drags are separate fingers and may happen at once. The panel's hook view button
// reaches the task camera through it too.
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiComponent.h"

namespace gw {

class CraneMobileDrag : public UiComponent, public DragHandler {
public:
    UiRole uiRole() const override { return UiRole::Control; }
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& /*e*/) override {}
    void ToggleHookView();
    static void reflect(TypeBuilder<CraneMobileDrag>& t);
};

} // namespace gw
