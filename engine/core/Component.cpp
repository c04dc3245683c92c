/*
 * Passes a component's requests on to its object, its scene and the world's services for routines
 * and delayed calls, naming itself as the one they belong to. Apart from setEnabled, the functions
 * here rely on the owner being set.
 */
#include "engine/core/Component.h"

#include "engine/core/DelayedCalls.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace gw {

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
const Time& Component::time() const {
    return owner_->world().time();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an owner, or once destroyed, only the flag changes and no callback follows.
    if (!owner_ || destroyed_) return;
    if (on) {
        // The scene decides what enabling leads to; the object may still be inactive in the
        // hierarchy.
        owner_->scene().componentActivated(*this);
    } else if (activeAndEnabled_) {
        owner_->scene().stoppedBeingActiveAndEnabled(*this);
        // Reached only if the component was really active, so disabling one on an inactive object
        // does not call onDisable.
        owner_->scene().callSafely(*this, "onDisable", &Component::onDisable);
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    // Only the object's state counts: a disabled component on an active object can still start
    // routines.
    if (!owner_->activeInHierarchy() || destroyed_) {
        world().log().warning("routine not started: " + owner_->path() + " is inactive");
        return {};
    }
    return world().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    world().routines().stop(handle);
}
void Component::stopAllRoutines() {
    world().routines().stopAll(*this);
}

void Component::invoke(const std::string& opName, float delaySeconds, float repeatSeconds) {
    // An unregistered type has no operations, so it ends in the same log error as an unknown name.
    const OpInfo* op = type_ ? type_->op(opName) : nullptr;
    if (!op || op->arg != ArgKind::None) {
        world().log().error("invoke: " + (type_ ? type_->name : std::string("this component")) +
                            " has no operation '" + opName + "' without arguments");
        return;
    }
    world().delayedCalls().add(*this, *op, delaySeconds, repeatSeconds);
}

void Component::cancelInvokes() {
    world().delayedCalls().cancel(*this);
}
void Component::cancelInvoke(const std::string& opName) {
    world().delayedCalls().cancel(*this, opName);
}
bool Component::isInvoking(const std::string& opName) const {
    return world().delayedCalls().pending(*this, opName);
}

} // namespace gw
