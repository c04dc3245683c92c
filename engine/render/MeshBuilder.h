#pragma once
// Procedural primitives, so vehicles and sites can be assembled from parts described in data.
// Every shape is centred on the origin; sizes are full extents (not half extents).
#include "engine/render/MeshData.h"
#include <string>
#include <vector>

namespace gw {

class MeshBuilder {
public:
    static MeshData box(glm::vec3 size);
    // Lies in the XZ plane facing +Y; v of the texture runs along +Z so a road scrolls forward.
    static MeshData plane(glm::vec2 size, int subdivisions = 1);
    // Axis along Y. Height is the full height; the caps are flat.
    static MeshData cylinder(float radius, float height, int segments = 24);
    static MeshData cone(float radius, float height, int segments = 24);
    static MeshData sphere(float radius, int segments = 24, int rings = 12);
    // Total height includes both hemispheres (clamped up to 2 * radius), axis along Y.
    static MeshData capsule(float radius, float height, int segments = 24, int hemisphereRings = 6);
    // heights is row-major: heights[z * columns + x], with columns * rows entries and at least 2 x 2.
    // The field covers size.x by size.y centred on the origin; throws std::invalid_argument on a bad grid.
    static MeshData heightField(int columns, int rows, const std::vector<float>& heights, glm::vec2 size);

    // Mesh kinds by their data names ("box", "plane", "cylinder", "cone", "sphere", "capsule").
    // size is (x, y, z): box extents; plane uses x and z; round shapes take the radius from x / 2 and
    // the height from y. Returns false for an unknown kind.
    static bool byKind(const std::string& kind, glm::vec3 size, int segments, MeshData& out);
};

} // namespace gw
