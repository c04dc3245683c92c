#pragma once
// The free part of the mixer panel: a drag across it turns the task camera, where a level has one;
// the chute slider and the pour buttons lie above it and keep their own fingers.
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiComponent.h"

namespace gw {

class MixerMobileDrag : public UiComponent, public DragHandler {
public:
    UiRole uiRole() const override { return UiRole::Control; }
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& /*e*/) override {}
    static void reflect(TypeBuilder<MixerMobileDrag>& t);
};

} // namespace gw
