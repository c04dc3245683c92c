/*
 * Registers the material's look settings under their names, along with one callable operation.
 */
#include "engine/render/Material.h"

#include "engine/core/TypeBuilder.h"

namespace gw {

void Material::reflect(TypeBuilder<Material>& t) {
    t.name("Material");
    t.field("color", &Material::color);
    t.field("texture", &Material::texture);
    t.field("mainTextureOffset", &Material::mainTextureOffset);
    t.field("mainTextureScale", &Material::mainTextureScale);
    t.field("transparent", &Material::transparent);
    t.field("unlit", &Material::unlit);
    t.field("doubleSided", &Material::doubleSided);
    t.field("alphaCutoff", &Material::alphaCutoff);
    // Registered as an operation because it changes only the alpha part of color.
    t.op("SetAlpha", &Material::SetAlpha);
}

} // namespace gw
