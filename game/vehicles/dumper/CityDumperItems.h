#pragma once
// Switches on the dumper's loads for the city level being played; each field waits, inactive, in the scene.
// A digit suffix in a field name is the level number it serves (index + 1).
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class CityDumperItems : public Component {
public:
    Ref<GameObject> sand, roughSand, rigidStones, nonRigidStones, dumperLvl20, dumperLvl40;

    void start() override;
    static void reflect(TypeBuilder<CityDumperItems>& t);
};

} // namespace gw
