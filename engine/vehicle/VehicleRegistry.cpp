/*
 * Keeps one list of vehicle controllers per world, created on first request and stored as a world
 * service. New entries go to the back and the player vehicle search starts there, so the latest
 * matching one wins. Entries that have become null are skipped by the queries and dropped at the
 * next add or remove.
 */
#include "engine/vehicle/VehicleRegistry.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"

namespace gw {

VehicleRegistry& VehicleRegistry::of(World& world) {
    if (auto* r = world.service<VehicleRegistry>()) return *r;
    auto r = std::make_shared<VehicleRegistry>();
    world.setService<VehicleRegistry>(r);
    return *r;
}

VehicleController* VehicleRegistry::activePlayerVehicle() const {
    for (auto it = active_.rbegin(); it != active_.rend(); ++it) {
        VehicleController* v = it->get();
        if (v && v->isPlayerVehicle && v->isActiveAndEnabled() && !v->gameObject().isDestroyed()) return v;
    }
    return nullptr;
}

std::vector<VehicleController*> VehicleRegistry::activeVehicles() const {
    std::vector<VehicleController*> out;
    for (const auto& r : active_)
        if (auto* v = r.get(); v && v->isActiveAndEnabled()) out.push_back(v);
    return out;
}

void VehicleRegistry::add(VehicleController& v) {
    // Removing first leaves a single entry per controller and moves a re-added one to the back,
    // where the search meets it first.
    remove(v);
    active_.push_back(v.ref<VehicleController>());
}

void VehicleRegistry::remove(VehicleController& v) {
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [&](const Ref<VehicleController>& r) { return !r || r.get() == &v; }),
                  active_.end());
}

} // namespace gw
