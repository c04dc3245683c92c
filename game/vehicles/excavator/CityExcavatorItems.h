#pragma once
// Switches on the excavator's sites for the city level being played; each field waits, inactive, in the
// scene. A digit suffix in a field name is the level number it serves (index + 1).
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class CityExcavatorItems : public Component {
public:
    Ref<GameObject> exLvl05, exLvl19, exLvl39, exLvl44;

    void start() override;
    static void reflect(TypeBuilder<CityExcavatorItems>& t);
};

} // namespace gw
