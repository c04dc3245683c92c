#include "game/vehicles/concrete/PlaceConcreteMixer.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"
#include "game/vehicles/mixer/MixerController.h"

namespace gw {

namespace {
Level_Handler* level() {
    LevelContext* context = LevelContext::current();
    return context ? context->levelModel() : nullptr;
}
} // namespace

void PlaceConcreteMixer::start() {
    thisCollider = refTo(gameObject().getComponent<BoxCollider>());
    initialY = transform().position().y;
}

void PlaceConcreteMixer::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Drill")) return;
    startRoutine(rise());
    // The pit reacts once. Switching its trigger off reports the chute's leave at once (the physics
    // layer ends every contact of a disabled trigger), so the effect shown below is switched off by
    // the end of the rise instead.
    if (thisCollider) thisCollider->setEnabled(false);
    if (Level_Handler* l = level()) l->MudClear();
    if (isSandStormActive) return;
    MixerController* mixer = MixerController::instance.get();
    Level_Handler* l = level();
    if (!l) return;
    if (l->cementConcrete) {
        if (mixer && mixer->cementConcrete) mixer->cementConcrete->setActive(true);
    } else if (l->asphaltConcrete) {
        if (mixer && mixer->asphaltConcrete) mixer->asphaltConcrete->setActive(true);
    } else {
        return;
    }
    isSandStormActive = true;
}

void PlaceConcreteMixer::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Drill")) return;
    hidePourEffect();
}

void PlaceConcreteMixer::hidePourEffect() {
    Level_Handler* l = level();
    if (!l) return;
    MixerController* mixer = MixerController::instance.get();
    if (l->cementConcrete) {
        if (mixer && mixer->cementConcrete) mixer->cementConcrete->setActive(false);
    } else if (l->asphaltConcrete) {
        if (mixer && mixer->asphaltConcrete) mixer->asphaltConcrete->setActive(false);
    } else {
        return;
    }
    isSandStormActive = false;
}

Routine PlaceConcreteMixer::rise() {
    float elapsed = 0.0f;
    while (elapsed < moveSpeed) {
        newY = lerp(initialY, initialY + targetY, elapsed / moveSpeed);
        Vec3 p = transform().position();
        transform().setPosition({p.x, newY, p.z});
        elapsed += world().time().deltaTime();
        co_await nextFrame();
    }
    Vec3 p = transform().position();
    transform().setPosition({p.x, initialY + targetY, p.z});
    // The chute's leave came when the trigger went off; the pour stops with the filling.
    if (isSandStormActive) hidePourEffect();
}

void PlaceConcreteMixer::reflect(TypeBuilder<PlaceConcreteMixer>& t) {
    t.name("PlaceConcreteMixer");
    t.field("targetY", &PlaceConcreteMixer::targetY);
    t.field("moveSpeed", &PlaceConcreteMixer::moveSpeed);
    t.field("initialY", &PlaceConcreteMixer::initialY);
    t.field("newY", &PlaceConcreteMixer::newY);
    t.field("thisCollider", &PlaceConcreteMixer::thisCollider);
    t.field("isSandStormActive", &PlaceConcreteMixer::isSandStormActive);
}

} // namespace gw
