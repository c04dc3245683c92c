#pragma once
// Switches on the excavator's sites for the off-road level being played; each field waits, inactive, in the
// scene. A digit suffix in a field name is the level number it serves (index + 1).
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class OffRoadExcavatorItems : public Component {
public:
    Ref<GameObject> lvl07, lvl09, lvl12, lvl27;

    void start() override;
    static void reflect(TypeBuilder<OffRoadExcavatorItems>& t);
};

} // namespace gw
