/*
 * Turns a component's shape fields into geometry on request and names that geometry with a text
 * key, so that equal shapes can share one registered mesh. refreshKey compares the fields with the
 * copies saved when the key was last built, and both meshKey and meshId go through it before they
 * answer. Enabling and disabling the component enlists it with the world's RenderRegistry and
 * takes it off again.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

#include <cstring>
#include <stdexcept>

namespace gw {

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.name("MeshRenderer");
    t.field("mesh", &MeshRenderer::mesh);
    t.field("size", &MeshRenderer::size);
    t.field("segments", &MeshRenderer::segments);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("columns", &MeshRenderer::columns);
    t.field("rows", &MeshRenderer::rows);
    t.field("heights", &MeshRenderer::heights);
    t.field("material", &MeshRenderer::material);
}

void MeshRenderer::awake() {
    if (mesh != MeshShape::Terrain) return;
    // A broken terrain grid in data is reported where it is found instead of at the first frame.
    try {
        buildMesh();
    } catch (const std::invalid_argument& e) {
        world().log().error(gameObject().path() + ": MeshRenderer: " + e.what());
        reportedBroken_ = true;
    }
}

void MeshRenderer::setHeights(int c, int r, std::vector<float> h) {
    columns = c;
    rows = r;
    heights = std::move(h);
    // Marks an edit that the sizes can't show: changing one sample of a 3 x 3 grid leaves columns,
    // rows and the count of 9 as they were, and only the version differs in refreshKey.
    ++heightsVersion_;
}

MeshData MeshRenderer::buildMesh() const {
    if (mesh == MeshShape::Terrain) return MeshBuilder::heightField(columns, rows, heights, {size.x, size.z});
    MeshData out;
    MeshBuilder::byKind(shapeName(mesh), size, segments, out);
    return out;
}

const std::string& MeshRenderer::meshKey() const {
    refreshKey();
    return key_;
}

std::uint32_t MeshRenderer::meshId(RenderRegistry& registry) const {
    if (refreshKey() || !meshId_) meshId_ = registry.meshId(key_);
    return meshId_;
}

// A box of size 1 with segments 0 gets "box:1.000000,1.000000,1.000000:0". The saved version
// starts at 0 and heightsVersion_ at 1, so the first call builds the key whatever the fields hold.
bool MeshRenderer::refreshKey() const {
    if (keyShape_ != mesh || keySize_ != size || keySegments_ != segments || keyColumns_ != columns ||
        keyRows_ != rows || keyHeightCount_ != heights.size() || keyVersion_ != heightsVersion_ ||
        key_.empty()) {
        keyShape_ = mesh;
        keySize_ = size;
        keySegments_ = segments;
        keyColumns_ = columns;
        keyRows_ = rows;
        keyHeightCount_ = heights.size();
        keyVersion_ = heightsVersion_;
        key_ = std::string(shapeName(mesh)) + ":" + std::to_string(size.x) + "," + std::to_string(size.y) +
               "," + std::to_string(size.z) + ":" + std::to_string(segments);
        if (mesh == MeshShape::Terrain) {
            // FNV-1a over the samples: terrains with the same grid share a mesh, edited ones do not.
            std::uint64_t h = 1469598103934665603ull;
            for (float v : heights) {
                std::uint32_t bits;
                // Hashes the float's bit pattern; memcpy reads it without breaking the aliasing
                // rules.
                std::memcpy(&bits, &v, sizeof bits);
                h = (h ^ bits) * 1099511628211ull;
            }
            key_ += ":" + std::to_string(columns) + "x" + std::to_string(rows) + ":" + std::to_string(h);
        }
        return true;
    }
    return false;
}

const Material* MeshRenderer::resolveMaterial() const {
    if (auto* m = material.get()) return m;
    return gameObject().getComponent<Material>();
}

void MeshRenderer::onEnable() {
    RenderRegistry::of(world()).enlist(*this);
}

void MeshRenderer::onDisable() {
    // Looks the registry up by pointer, so a world that has none is skipped.
    if (auto* registry = world().service<RenderRegistry>()) registry->delist(*this);
}

} // namespace gw
