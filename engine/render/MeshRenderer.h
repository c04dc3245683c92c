#pragma once
// Draws a procedural primitive at its object's transform. Vehicles and sites are assembled in data
// from objects carrying these (a box for a cab, cylinders for wheels, a terrain for the ground).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderEnums.h"
#include <string>
#include <vector>

namespace gw {

class Material;
class RenderRegistry;

class MeshRenderer : public Component {
public:
    static void reflect(TypeBuilder<MeshRenderer>& t);
    // Joins the renderer's lists while active and enabled (RenderRegistry).
    void onEnable() override;
    void onDisable() override;

    MeshShape mesh = MeshShape::Box;
    // Full extents: box (x, y, z); plane and terrain (x, -, z); round shapes diameter x, height y.
    Vec3 size{1.0f};
    int segments = 0; // 0: the shape's default smoothness
    bool castShadows = true;
    // Terrain only: columns x rows heights, row-major, rows running along +Z. Change them at run time
    // through setHeights so the mesh is rebuilt.
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;
    // Another object's material to share; empty means the Material on this object (white if none).
    Ref<Material> material;

    void setHeights(int columns, int rows, std::vector<float> heights);
    // The mesh these fields describe, in the object's local space. Throws std::invalid_argument for a
    // terrain whose grid does not match its heights.
    MeshData buildMesh() const;
    // Identifies the geometry, so identical parts share one GPU mesh.
    const std::string& meshKey() const;
    // The geometry's id in `registry` (the same for the same key); the key is built and looked up
    // only when the fields that make it change, not every frame.
    std::uint32_t meshId(RenderRegistry& registry) const;
    // The material used to draw: the referenced one, else this object's, else nullptr (plain white).
    const Material* resolveMaterial() const;

    void awake() override;
    // True once a broken terrain has been reported, so the renderer does not report it again.
    bool reportedBroken() const { return reportedBroken_; }

private:
    // Builds the key again when a field it depends on changed; true when it did.
    bool refreshKey() const;
    mutable std::string key_;
    mutable std::uint32_t meshId_ = 0;
    mutable MeshShape keyShape_ = MeshShape::Box;
    mutable Vec3 keySize_{-1.0f};
    mutable int keySegments_ = -1, keyColumns_ = -1, keyRows_ = -1;
    mutable std::size_t keyHeightCount_ = 0;
    mutable std::uint64_t keyVersion_ = 0;
    std::uint64_t heightsVersion_ = 1;
    bool reportedBroken_ = false;
};

} // namespace gw
