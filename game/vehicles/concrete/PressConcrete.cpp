#include "game/vehicles/concrete/PressConcrete.h"

#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/play/LevelContext.h"
#include "game/play/Level_Handler.h"

namespace gw {

namespace {
// The shortest text that reads back as the same number: "0.3", "1", "-2.5".
std::string number(float v) {
    return NumberText::shortest(v);
}
} // namespace

void PressConcrete::start() {
    thisCollider = refTo(gameObject().getComponent<BoxCollider>());
    initialZ = transform().localPosition().z;
    initialYScale = transform().localScale().y;
    // Where a patch starts, for whoever lays out a level; these are notes, not faults, so they stay
    // out of the error level that the level tests watch.
    world().log().info("Position Z " + number(initialZ));
    world().log().info("Scale Y " + number(initialYScale));
}

void PressConcrete::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Drill")) return;
    startRoutine(press());
    if (thisCollider) thisCollider->setEnabled(false);
    LevelContext* context = LevelContext::current();
    if (Level_Handler* l = context ? context->levelModel() : nullptr) l->MudClear();
}

// No snap at the end: the patch is already flat, and the last slide step is close to its place.
Routine PressConcrete::press() {
    float elapsed = 0.0f;
    while (elapsed < moveSpeed) {
        newZ = lerp(initialZ, targetZ, elapsed / moveSpeed);
        Vec3 p = transform().localPosition();
        transform().setLocalPosition({p.x, p.y, newZ});
        Vec3 s = transform().localScale();
        transform().setLocalScale({s.x, targetYScale, s.z});
        elapsed += world().time().deltaTime();
        world().log().debug(number(newZ));
        co_await nextFrame();
    }
}

void PressConcrete::reflect(TypeBuilder<PressConcrete>& t) {
    t.name("PressConcrete");
    t.field("targetZ", &PressConcrete::targetZ);
    t.field("moveSpeed", &PressConcrete::moveSpeed);
    t.field("initialZ", &PressConcrete::initialZ);
    t.field("newZ", &PressConcrete::newZ);
    t.field("targetYScale", &PressConcrete::targetYScale);
    t.field("initialYScale", &PressConcrete::initialYScale);
    t.field("thisCollider", &PressConcrete::thisCollider);
}

} // namespace gw
