#pragma once
// Marks the walkable ground inside a box as an area type of the navigation mesh (1 to 31; 0 is
// ordinary ground), so that a path query can weigh it (NavAreaCosts): a pavement that vehicles'
// routes keep off while people walk it like any ground. The box is `size` around `center` in the
// object's space, placed by its transform (a turned box marks what its world bounds cover). Read
// when the level's mesh is baked; an area outside 1 to 31 marks nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class NavGeometry;

class NavMeshArea : public Component {
public:
    int area = 1;
    Vec3 size{1.0f};
    Vec3 center{0.0f};

    /// Adds this box, in the world, to the geometry a mesh is baked from.
    void addTo(NavGeometry& geometry) const;
    static void reflect(TypeBuilder<NavMeshArea>& t);
};

} // namespace gw
