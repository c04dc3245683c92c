/*
 * Computes a texture offset from game time on each update and writes it to the material. OffSetX
 * and OffSetY hold the last result and are overwritten, so setting them doesn't shift the texture.
 */
#include "game/world/UVScrolling.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/vehicle/VehicleController.h"

namespace gw {

void UVScrolling::awake() {
    if (!render)
        if (auto* m = getComponent<Material>()) render = m->ref<Material>();
}

void UVScrolling::update() {
    // With no vehicle set, the texture scrolls all the time.
    if (excavator && excavator->speed < 1.0f) return;
    // The product is taken in double and rounded to float at the end.
    const double t = time().time();
    OffSetX = float(t * ScrollX);
    OffSetY = float(t * ScrollY);
    if (render) render->mainTextureOffset = Vec2(OffSetX, OffSetY);
}

void UVScrolling::reflect(TypeBuilder<UVScrolling>& t) {
    t.name("UVScrolling");
    t.field("ScrollX", &UVScrolling::ScrollX);
    t.field("ScrollY", &UVScrolling::ScrollY);
    t.field("excavator", &UVScrolling::excavator);
    t.field("OffSetX", &UVScrolling::OffSetX);
    t.field("OffSetY", &UVScrolling::OffSetY);
    t.field("render", &UVScrolling::render);
}

} // namespace gw
