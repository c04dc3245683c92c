#pragma once
// The kinds whose work is a level's pieces one by one (mud piles, patches of fresh asphalt, faint
// marks) are worked nearest piece first, measured over the ground (height ignored), as a player
// judges it from above. A bot's skill and the pieces' own components ask the same question here.
#include <functional>

#include "engine/core/Math.h"

namespace gw {

class GameObject;
class World;

/// The active object of the scene nearest to `from` over the ground among those `left` accepts, or
/// null when it accepts none. Of two at the same distance, the first the scene holds.
GameObject* nearestTarget(World& world, Vec3 from, const std::function<bool(GameObject&)>& left);

} // namespace gw
