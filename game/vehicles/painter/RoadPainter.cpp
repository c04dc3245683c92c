/*
 * Paints one road-marking segment when a collider tagged "Drill" touches it. The contact starts a
 * fade of the material's alpha, disables the segment's own collider and reports the piece to the
 * level. That collider's enabled state doubles as the painted flag, which PainterSkill also reads
 * to find segments left.
 */
#include "game/vehicles/painter/RoadPainter.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"

namespace gw {

// The material's own alpha replaces any startTransparency set beforehand, so the fade begins from
// what is on screen.
void RoadPainter::start() {
    if (auto* box = gameObject().getComponent<BoxCollider>()) thisCollider = box->ref<Collider>();
    if (auto* material = gameObject().getComponent<Material>()) {
        initialColor = material->color;
        startTransparency = initialColor.a;
    }
}

void RoadPainter::setAlpha(float alpha) {
    // Only this segment's own material changes, and only its alpha.
    if (auto* material = gameObject().getComponent<Material>())
        material->color = Color(initialColor.r, initialColor.g, initialColor.b, alpha);
}

// With the default 0.5 s and a fade from 0 to 1, alpha is 0.5 after 0.25 s. A zero duration leaves
// the loop before the division.
Routine RoadPainter::FadeTransparency() {
    const double t0 = time().time();
    for (;;) {
        const float e = static_cast<float>(time().time() - t0);
        if (e >= fadeDuration) break;
        setAlpha(startTransparency + (targetTransparency - startTransparency) * e / fadeDuration);
        co_await nextFrame();
    }
    // The fade ends on the full colour, not a frame short of it.
    setAlpha(targetTransparency);
}

void RoadPainter::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Drill")) return;
    Collider* own = thisCollider.get();
    if (own && !own->enabled()) return; // already painted
    startRoutine(FadeTransparency());
    // Switched off at contact, not when the fade ends, so touching again mid-fade cannot count the
    // segment twice.
    if (own) own->setEnabled(false);
    if (LevelContext* context = LevelContext::current())
        if (Level_Handler* level = context->levelModel()) level->MudClear();
}

void RoadPainter::reflect(TypeBuilder<RoadPainter>& t) {
    t.name("RoadPainter");
    t.field("startTransparency", &RoadPainter::startTransparency);
    t.field("targetTransparency", &RoadPainter::targetTransparency);
    t.field("fadeDuration", &RoadPainter::fadeDuration);
    t.field("initialColor", &RoadPainter::initialColor);
    t.field("thisCollider", &RoadPainter::thisCollider);
}

} // namespace gw
