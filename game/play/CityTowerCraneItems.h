#pragma once
// Switches on the tower crane's loads for the city level being played; each field waits, inactive, in the
// scene. A digit suffix in a field name is the level number it serves (index + 1).
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class CityTowerCraneItems : public Component {
public:
    Ref<GameObject> lvl11, lvl14, lvl16, lvl18, lvl33, lvl34, lvl36, lvl38, lvl48, lvl51, lvl55, lvl58, lvl60;

    void start() override;
    static void reflect(TypeBuilder<CityTowerCraneItems>& t);
};

} // namespace gw
