#pragma once
// Answers "is there an active player vehicle": the player vehicle controllers that are enabled on
// active objects, the most recently enabled first.
#include <vector>

#include "engine/core/Handle.h"

namespace gw {

class VehicleController;
class World;

class VehicleRegistry {
public:
    static VehicleRegistry& of(World& world);

    bool hasActivePlayerVehicle() const { return activePlayerVehicle() != nullptr; }
    /// The active player vehicle, or nullptr.
    VehicleController* activePlayerVehicle() const;
    std::vector<VehicleController*> activeVehicles() const;

    void add(VehicleController& v);
    void remove(VehicleController& v);

private:
    std::vector<Ref<VehicleController>> active_;
};

} // namespace gw
