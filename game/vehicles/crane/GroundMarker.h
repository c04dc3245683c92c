#pragma once
// A depth cue for what hangs from the crane: the marker lies on whatever solid ground or roof is
// straight below its `target` (the hook, a load), so the player sees where the load will come down
// and how far it has to go. Its first child is the mark, hidden while nothing is below.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class World;

class GroundMarker : public Component {
public:
    Ref<GameObject> target;
    /// The mark floats this far over the surface, clear of it.
    float lift = 0.04f;

    /// The first static solid straight below `point` (within 200 m), if any.
    static std::optional<Vec3> groundBelow(World& world, Vec3 point);

    void lateUpdate() override;
    static void reflect(TypeBuilder<GroundMarker>& t);
};

} // namespace gw
