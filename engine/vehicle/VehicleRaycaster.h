#pragma once
// Wheel rays of a raycast vehicle: solid colliders only, never the vehicle's own body.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "engine/physics/PhysicsScene.h"

namespace gw {

class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(const PhysicsScene& scene, BodyId self) : scene_(scene), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const PhysicsScene& scene_;
    BodyId self_;
};

} // namespace gw
