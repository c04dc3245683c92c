/*
 * Advances the digging chain when the tool collider enters a zone. The zone may reveal the load in
 * the bucket, then either activates its successor or, at the end of the chain, starts the
 * unloading routine; the completion callbacks run last. The static instance, set in awake(), is
 * how other code finds the zone whose directions apply.
 */
#include "game/vehicles/excavator/ShiftExcavatorControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"

namespace gw {

namespace {
// A missing parent, child or renderer is skipped, so a pile with fewer children than asked for is
// fine.
void reskin(const Ref<GameObject>& parent, int child, const Ref<Material>& material) {
    if (!parent) return;
    Transform* t = parent->transform().getChild(child);
    if (!t) return;
    if (auto* renderer = t->gameObject().getComponent<MeshRenderer>()) renderer->material = material;
}
} // namespace

// Replaces the earlier zone without a check, so the latest to wake wins.
void ShiftExcavatorControls::awake() {
    instance = ref<ShiftExcavatorControls>();
}

void ShiftExcavatorControls::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("ExcavatorTrigger")) return;
    // A digging zone removes itself and shows the load as if scooped up.
    if (pickNow) {
        gameObject().setActive(false);
        if (pickableObject) pickableObject->setActive(true);
    }
    if (nextTrigger) {
        gameObject().setActive(false);
        // A zone first activated here registers itself as the current one before the callbacks run,
        // so they read the next push's direction.
        nextTrigger->setActive(true);
    } else if (!isDropNow && gameObject().activeInHierarchy()) {
        // The zone may have switched itself off just above through pickNow, so the routine is
        // started only if its object is still active. Zones with isDropNow do not unload here.
        startRoutine(ScaleObject());
    }
    // Reached on each path after the tag check, also when this zone's object is already off.
    onComplete.invoke({}, &world().log());
}

// Runs one pass per frame until two seconds have been counted. As elapsedTime is kept, a later
// start skips the loop and goes straight to the final settings.
Routine ShiftExcavatorControls::ScaleObject() {
    if (dropObject) dropObject->setActive(true);
    if (objectParticle) objectParticle->setActive(true);
    while (elapsedTime < duration) {
        float r = elapsedTime / duration;
        if (pickableObject) {
            Transform& load = pickableObject->transform();
            // Blends from the load's current scale, not its first one, so the shrinking compounds
            // from frame to frame. At 1 s, r is 0.5 and that frame takes 5% off what is left,
            // while the pile stands at half scale.
            load.setLocalScale(glm::mix(load.localScale(), Vec3(0.0f), glm::clamp(r / 10.0f, 0.0f, 1.0f)));
        }
        if (dropObject) dropObject->transform().setLocalScale(Vec3(glm::clamp(r, 0.0f, 1.0f)));
        elapsedTime += time().deltaTime();
        co_await nextFrame();
    }
    // The compounding blend approaches zero without landing on it, so the end value is set
    // outright.
    if (pickableObject) pickableObject->transform().setLocalScale(Vec3(0.0f));
    if (objectParticle) objectParticle->setActive(false);
}

void ShiftExcavatorControls::StartScaleObject() {
    if (gameObject().activeInHierarchy()) startRoutine(ScaleObject());
}

// The load and the first three children of the pile get the mud material; the particles have a
// material of their own.
void ShiftExcavatorControls::ChangeAssetsColor() {
    LevelContext* context = LevelContext::current();
    Level_Handler* level = context ? context->levelModel() : nullptr;
    if (!level || !level->changeMaterial) return;
    reskin(pickableObject, 0, level->mudMaterial);
    for (int i = 0; i < 3; ++i)
        reskin(dropObject, i, level->mudMaterial);
    reskin(objectParticle, 0, level->mudParticleMaterial);
}

void ShiftExcavatorControls::reflect(TypeBuilder<ShiftExcavatorControls>& t) {
    t.name("ShiftExcavatorControls");
    t.field("isUp", &ShiftExcavatorControls::isUp);
    t.field("isLeft", &ShiftExcavatorControls::isLeft);
    t.field("pickNow", &ShiftExcavatorControls::pickNow);
    t.field("pickableObject", &ShiftExcavatorControls::pickableObject);
    t.field("dropObject", &ShiftExcavatorControls::dropObject);
    t.field("objectParticle", &ShiftExcavatorControls::objectParticle);
    t.field("isDropNow", &ShiftExcavatorControls::isDropNow);
    t.field("nextTrigger", &ShiftExcavatorControls::nextTrigger);
    t.field("elapsedTime", &ShiftExcavatorControls::elapsedTime);
    t.field("onComplete", &ShiftExcavatorControls::onComplete);
    t.op("ChangeAssetsColor", &ShiftExcavatorControls::ChangeAssetsColor);
    // The name "ScaleObject" is bound to the plain starter method, since the routine of that name
    // has to be passed to startRoutine() to run.
    t.op("ScaleObject", &ShiftExcavatorControls::StartScaleObject);
}

} // namespace gw
