/*
 * Collects world-space triangles, and boxes of special ground, as plain arrays that the mesh baker
 * reads. The shapes build on addVertex(), which appends a corner and grows the bounds; triangles
 * then refer to corners by index. Shapes that make several corners note vertexCount() before
 * adding them, so their face tables can be written relative to that base. Winding is the shared
 * rule: a shape must come out facing outward, since the baker takes only upward faces as ground.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>

namespace gw {

int NavGeometry::addVertex(Vec3 v) {
    if (verts_.empty()) {
        // The first vertex sets both bounds. Growing from the zero defaults would pull the world
        // origin into the bounds of a level that lies far from it.
        min_ = max_ = v;
    } else {
        min_ = glm::min(min_, v);
        max_ = glm::max(max_, v);
    }
    verts_.push_back(v.x);
    verts_.push_back(v.y);
    verts_.push_back(v.z);
    return static_cast<int>(verts_.size() / 3) - 1;
}

// The corners may come in either order; they are sorted per axis here. Area boxes do not widen the
// bounds, so they cannot enlarge the baked grid.
void NavGeometry::addAreaBox(Vec3 min, Vec3 max, int area) {
    if (area < 1 || area > kMaxArea) return;
    boxes_.push_back({glm::min(min, max), glm::max(min, max), area});
}

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
    tris_.push_back(addVertex(a));
    tris_.push_back(addVertex(b));
    tris_.push_back(addVertex(c));
}

void NavGeometry::addBox(Vec3 center, Quat rotation, Vec3 h) {
    Vec3 c[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary
        // 101) is (+x, -y, +z); the face table below relies on this numbering.
        Vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        c[i] = center + rotation * local;
    }
    int base = vertexCount();
    for (const Vec3& v : c)
        addVertex(v);
    // Each face as two triangles wound so that (b - a) x (c - a) points outward.
    static const int faces[6][4] = {
        {2, 6, 7, 3}, // +Y
        {0, 1, 5, 4}, // -Y
        {1, 3, 7, 5}, // +X
        {0, 4, 6, 2}, // -X
        {4, 5, 7, 6}, // +Z
        {0, 2, 3, 1}, // -Z
    };
    for (const auto& f : faces) {
        tris_.insert(tris_.end(), {base + f[0], base + f[1], base + f[2]});
        tris_.insert(tris_.end(), {base + f[0], base + f[2], base + f[3]});
    }
}

void NavGeometry::addSphere(Vec3 center, float radius) {
    // With the height equal to the diameter the straight part is zero, which leaves two half
    // spheres meeting at the equator.
    addCapsule(center, Quat(1, 0, 0, 0), radius, 2.0f * radius, 1);
}

void NavGeometry::addCapsule(Vec3 center, Quat rotation, float radius, float height, int direction) {
    constexpr int kRings = 8; // per half
    constexpr int kSegments = 12;
    // Half the length of the straight part. Height 2 with radius 0.5 gives 0.5; a height below the
    // diameter gives 0, so the shape becomes a sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    // Build around local Y, then turn Y onto the wanted axis.
    Quat toAxis(1, 0, 0, 0);
    // X and Z get a quarter turn from Y; any other direction value stays on Y.
    if (direction == 0) toAxis = angleAxis(-90.0f, {0, 0, 1});
    if (direction == 2) toAxis = angleAxis(90.0f, {1, 0, 0});
    Quat q = rotation * toAxis;
    int base = vertexCount();
    // Rings from the top pole (ring 0) to the bottom pole (ring 2 * kRings + 1).
    std::vector<std::pair<float, float>> rings; // (y, ring radius)
    for (int i = 0; i <= kRings; ++i) {
        // The angle falls from 90 degrees at the pole (ring radius about 0) to 0 at the equator
        // (full radius).
        float a = kPi * 0.5f * (1.0f - float(i) / kRings);
        rings.emplace_back(half + radius * std::sin(a), radius * std::cos(a));
    }
    for (int i = 0; i <= kRings; ++i) {
        float a = -kPi * 0.5f * float(i) / kRings;
        rings.emplace_back(-half + radius * std::sin(a), radius * std::cos(a));
    }
    for (auto [y, r] : rings)
        for (int s = 0; s < kSegments; ++s) {
            float phi = 2.0f * kPi * float(s) / kSegments;
            addVertex(center + q * Vec3(r * std::cos(phi), y, r * std::sin(phi)));
        }
    int n = static_cast<int>(rings.size());
    for (int i = 0; i + 1 < n; ++i)
        for (int s = 0; s < kSegments; ++s) {
            int a = base + i * kSegments + s;
            int b = base + i * kSegments + (s + 1) % kSegments;
            int c = base + (i + 1) * kSegments + s;
            int d = base + (i + 1) * kSegments + (s + 1) % kSegments;
            // Seen from outside these run clockwise.
            tris_.insert(tris_.end(), {a, b, d});
            tris_.insert(tris_.end(), {a, d, c});
        }
}

void NavGeometry::addMesh(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices,
                          const Mat4& toWorld) {
    int base = vertexCount();
    for (const Vec3& v : vertices)
        addVertex(Vec3(toWorld * Vec4(v, 1.0f)));
    // A mirroring transform flips every face; keep them facing out.
    bool mirrored = glm::determinant(Mat4(toWorld)) < 0.0f;
    // Leftover indices that do not fill a triangle are ignored, and a triangle with an index out
    // of range is skipped whole.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size())
            continue;
        int a = base + int(indices[i]), b = base + int(indices[i + 1]), c = base + int(indices[i + 2]);
        if (mirrored) std::swap(b, c);
        tris_.insert(tris_.end(), {a, b, c});
    }
}

} // namespace gw
