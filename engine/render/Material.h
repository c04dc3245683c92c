#pragma once
// Surface look of the MeshRenderer or LineRenderer on the same object (or of any renderer whose
// `material` field points here). Fields may change every frame: the game scrolls track textures
// through mainTextureOffset and fades objects through the colour's alpha.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderEnums.h"

namespace gw {

class Material : public Component {
public:
    static void reflect(TypeBuilder<Material>& t);

    Color color{1.0f};
    TextureKind texture = TextureKind::None;
    Vec2 mainTextureOffset{0.0f};
    Vec2 mainTextureScale{1.0f};
    // Blended and drawn after opaque surfaces. A colour alpha below 1 also blends, so fades work on
    // any material without switching modes first.
    bool transparent = false;
    bool unlit = false;
    bool doubleSided = false;
    float alphaCutoff = 0.0f;

    void SetAlpha(float alpha) { color.a = alpha; }
    bool blends() const { return transparent || color.a < 0.999f; }
};

} // namespace gw
