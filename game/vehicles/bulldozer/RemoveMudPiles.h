#pragma once
// A mud pile of a clearing level: touched by the vehicle's tool (tagged "Drill") it counts as
// cleared, puts mud on the bulldozer's blade and vanishes, so it counts once. The piles of a level
// are the children of its Level_Handler's mudParent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class World;

class RemoveMudPiles : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    static void reflect(TypeBuilder<RemoveMudPiles>& t);

    /// The pile still standing nearest to `from` over the ground (height ignored), or null when
    /// every pile is cleared. Every standing pile is in view, so this is what a player sees.
    static GameObject* nearestStanding(World& world, Vec3 from);
};

} // namespace gw
