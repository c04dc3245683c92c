/*
 * Sums the hills at each grid point and scales the sum down near flat areas. awake samples the
 * grid once and gives it to whichever of collider and renderer the object has, so later changes to
 * the fields don't reach them until awake runs again.
 */
#include "game/world/HillTerrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace gw {

float HillTerrain::heightAt(float x, float z) const {
    float h = 0.0f;
    for (const Vec4& hill : hills) {
        // The floor keeps a zero radius from dividing by zero.
        const float r = std::max(hill.z, 1e-3f);
        const float d = std::sqrt((x - hill.x) * (x - hill.x) + (z - hill.y) * (z - hill.y)) / r;
        if (d >= 1.0f) continue;
        // Halfway to the rim d is 0.5 and s is 0.75, so a hill of height 10 adds 5.625.
        // Overlapping hills add up.
        const float s = 1.0f - d * d;
        h += hill.w * s * s; // smooth to the rim, flat at the top
    }
    // How far the point is from the nearest flat area decides how much of the shape shows.
    float keep = 1.0f;
    for (const Vec4& f : flats) {
        // Both gaps are 0 inside the rectangle, so d is 0 there and keep becomes 0, whatever hills
        // lie over it.
        const float dx = std::max({f.x - x, 0.0f, x - f.z});
        const float dz = std::max({f.y - z, 0.0f, z - f.w});
        const float d = std::sqrt(dx * dx + dz * dz);
        const float t = flatBlend > 0.0f ? std::clamp(d / flatBlend, 0.0f, 1.0f) : (d > 0.0f ? 1.0f : 0.0f);
        // Smoothstep, with the nearest flat area deciding: at the default blend of 12, a point 3
        // units away has t = 0.25 and keeps about 0.16 of its height.
        keep = std::min(keep, t * t * (3.0f - 2.0f * t));
    }
    return h * keep;
}

std::vector<float> HillTerrain::sampleHeights() const {
    std::vector<float> out;
    // Two samples per side at least, since the steps below divide by c - 1 and r - 1. awake must
    // clamp the same way to match the length of this list.
    const int c = std::max(columns, 2), r = std::max(rows, 2);
    out.reserve(std::size_t(c) * std::size_t(r));
    // Row by row along Z, with X running fastest. The default 41 columns over 400 units give
    // samples 10 apart, from -200 to 200.
    for (int zi = 0; zi < r; ++zi)
        for (int xi = 0; xi < c; ++xi) {
            const float x = -0.5f * size.x + size.x * float(xi) / float(c - 1);
            const float z = -0.5f * size.y + size.y * float(zi) / float(r - 1);
            out.push_back(heightAt(x, z));
        }
    return out;
}

void HillTerrain::awake() {
    const int c = std::max(columns, 2), r = std::max(rows, 2);
    std::vector<float> heights = sampleHeights();
    if (auto* collider = getComponent<MeshCollider>()) {
        MeshData mesh = MeshBuilder::heightField(c, r, heights, size);
        std::vector<Vec3> vertices;
        vertices.reserve(mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices)
            vertices.push_back(v.position);
        std::vector<int> triangles(mesh.indices.begin(), mesh.indices.end());
        collider->setMesh(std::move(vertices), std::move(triangles));
    }
    if (auto* renderer = getComponent<MeshRenderer>()) {
        renderer->mesh = MeshShape::Terrain;
        renderer->size = Vec3(size.x, 0.0f, size.y);
        // The heights are moved away here, so the collider's mesh has to be built first.
        renderer->setHeights(c, r, std::move(heights));
    }
}

void HillTerrain::reflect(TypeBuilder<HillTerrain>& t) {
    t.name("HillTerrain");
    t.field("columns", &HillTerrain::columns);
    t.field("rows", &HillTerrain::rows);
    t.field("size", &HillTerrain::size);
    t.field("hills", &HillTerrain::hills);
    t.field("flats", &HillTerrain::flats);
    t.field("flatBlend", &HillTerrain::flatBlend);
}

} // namespace gw
