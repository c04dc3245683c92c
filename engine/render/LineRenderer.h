#pragma once
// A strip through a list of points (a route line, a rope, a painted mark), drawn with the Material on
// its object if it has one. The texture repeats every `textureTiling` metres along the line.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderEnums.h"
#include <vector>

namespace gw {

class Material;

class LineRenderer : public Component {
public:
    static void reflect(TypeBuilder<LineRenderer>& t);
    // Joins the renderer's lists while active and enabled (RenderRegistry).
    void onEnable() override;
    void onDisable() override;

    std::vector<Vec3> positions;
    float width = 0.2f;
    Color color{1.0f};
    bool useWorldSpace = true; // false: positions are in the object's local space
    bool loop = false;
    float textureTiling = 1.0f; // metres per texture repeat; 0 stretches the texture once over the line
    // Texture u runs along the line and v across it, so a material's x scale sets the repeats along
    // the line (an arrow line scaled by its length); by default v runs along.
    bool lengthAlongU = false;
    LineAlignment alignment = LineAlignment::View;
    Ref<Material> material;

    int positionCount() const { return int(positions.size()); }
    void setPositionCount(int n) { positions.resize(std::size_t(std::max(n, 0))); }
    void setPosition(int index, Vec3 p);
    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
    const Material* resolveMaterial() const;

    // World-space strip facing `eye` (View) or lying flat (Flat). Empty below two points.
    MeshData buildMesh(Vec3 eye) const;
};

} // namespace gw
