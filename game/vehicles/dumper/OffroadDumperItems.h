#pragma once
// Switches on the dumper's loads for the off-road level being played; each field waits, inactive, in the
// scene. A digit suffix in a field name is the level number it serves (index + 1).
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class OffroadDumperItems : public Component {
public:
    Ref<GameObject> sand, rigidStones, nonRigidStones, lvl08, lvl13, lvl28;

    void start() override;
    static void reflect(TypeBuilder<OffroadDumperItems>& t);
};

} // namespace gw
