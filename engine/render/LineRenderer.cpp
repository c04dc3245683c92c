/*
 * Turns a list of points into a textured ribbon of triangles. buildMesh() first cleans the points
 * in world space, then places a pair of vertices across the line at each one and joins
 * neighbouring pairs with two triangles. It changes nothing in the component and depends on the
 * eye position for view-facing lines, so those need a new mesh when the eye moves.
 */
#include "engine/render/LineRenderer.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"

namespace gw {

void LineRenderer::reflect(TypeBuilder<LineRenderer>& t) {
    t.name("LineRenderer");
    t.field("positions", &LineRenderer::positions);
    t.field("width", &LineRenderer::width);
    t.field("color", &LineRenderer::color);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("loop", &LineRenderer::loop);
    t.field("textureTiling", &LineRenderer::textureTiling);
    t.field("lengthAlongU", &LineRenderer::lengthAlongU);
    t.field("alignment", &LineRenderer::alignment);
    t.field("material", &LineRenderer::material);
}

void LineRenderer::setPosition(int index, Vec3 p) {
    // An index out of range is ignored; the list grows only through setPositionCount() or
    // setPositions().
    if (index >= 0 && index < positionCount()) positions[std::size_t(index)] = p;
}

const Material* LineRenderer::resolveMaterial() const {
    // The explicit reference wins over a Material on the same object; the result may be null.
    if (auto* m = material.get()) return m;
    return gameObject().getComponent<Material>();
}

MeshData LineRenderer::buildMesh(Vec3 eye) const {
    MeshData m;
    std::vector<Vec3> pts;
    pts.reserve(positions.size() + 1);
    for (const auto& p : positions) {
        Vec3 w = useWorldSpace ? p : transform().transformPoint(p);
        // Repeated points would give no direction; drop them.
        if (pts.empty() || glm::length(w - pts.back()) > 1e-5f) pts.push_back(w);
    }
    // Closing repeats the first point, so three points become four; two points stay an open line.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return m;
    float half = width * 0.5f;
    float travelled = 0.0f, total = 0.0f;
    for (std::size_t i = 1; i < pts.size(); ++i)
        total += glm::length(pts[i] - pts[i - 1]);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The joint direction averages the neighbouring segments so corners do not gap.
        Vec3 dir;
        if (i == 0)
            dir = pts[1] - pts[0];
        else if (i + 1 == pts.size())
            dir = pts[i] - pts[i - 1];
        else
            dir = glm::normalize(pts[i] - pts[i - 1]) + glm::normalize(pts[i + 1] - pts[i]);
        // Both ends of a closed line get the same direction, so the seam meets like any other
        // corner.
        if (loop && pts.size() > 3 && (i == 0 || i + 1 == pts.size()))
            dir = glm::normalize(pts[1] - pts[0]) + glm::normalize(pts[pts.size() - 1] - pts[pts.size() - 2]);
        // Where the line doubles back the two directions cancel; the span between the neighbours
        // stands in.
        if (glm::length(dir) < 1e-6f) dir = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
        dir = glm::normalize(dir);
        if (i > 0) travelled += glm::length(pts[i] - pts[i - 1]);
        Vec3 normal = alignment == LineAlignment::Flat ? Vec3(0, 1, 0) : glm::normalize(eye - pts[i]);
        Vec3 side = glm::cross(normal, dir);
        // A segment pointing straight at the eye has no sideways direction, so up is tried, then
        // the X axis for a vertical line.
        if (glm::length(side) < 1e-6f) side = glm::cross(Vec3(0, 1, 0), dir);
        if (glm::length(side) < 1e-6f) side = Vec3(1, 0, 0);
        side = glm::normalize(side) * half;
        // With a tiling of 2, a point 5 metres along gets 2.5; with 0, the halfway point gets 0.5.
        float v = textureTiling > 0.0f ? travelled / textureTiling : (total > 0 ? travelled / total : 0.0f);
        // The left edge is u = 0 (v along) or v = 1 (u along): a texture turned a quarter to lie
        // along u is not mirrored.
        Vec2 left = lengthAlongU ? Vec2(v, 1.0f) : Vec2(0.0f, v);
        Vec2 right = lengthAlongU ? Vec2(v, 0.0f) : Vec2(1.0f, v);
        m.vertices.push_back({pts[i] - side, normal, left, color});
        m.vertices.push_back({pts[i] + side, normal, right, color});
    }
    for (std::uint32_t i = 0; i + 1 < pts.size(); ++i) {
        // Point i owns vertices 2i and 2i + 1, so the first segment uses triangles 0, 2, 1 and 1,
        // 2, 3.
        std::uint32_t a = 2 * i;
        // Wound so that the strip faces along `normal`; the renderer draws lines double-sided anyway.
        m.indices.insert(m.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return m;
}

void LineRenderer::onEnable() {
    RenderRegistry::of(world()).enlist(*this);
}

void LineRenderer::onDisable() {
    if (auto* registry = world().service<RenderRegistry>()) registry->delist(*this);
}

} // namespace gw
