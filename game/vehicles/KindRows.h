#pragma once
// The rows of the vehicle kinds the game ships, one function a kind (each written in its kind's
// folder), and the one place they are handed to the kind registry. A kind that is not shipped (a
// test's) hands its row to VehicleKinds itself.
#include "game/play/VehicleKind.h"

namespace gw {

class TypeRegistry;

/// Drives to a pick-up zone, takes the load on its forks and sets it down at the drop zone.
VehicleKind forkliftKind();
/// Drives its load to the level's finish zone with the driving panel alone.
VehicleKind truckKind();
/// Worked in place from its hold-button panel, watched through its own task camera.
VehicleKind craneKind();
/// Its blade is worked from a hold-button panel; lowered, it is driven into the level's mud piles.
VehicleKind bulldozerKind();
/// Driven to its work spot, parked there, then worked joint by joint from its slider panel.
VehicleKind excavatorKind();
/// Driven loaded to its unloading spot, parked there, then tipped and emptied from its panel.
VehicleKind dumperKind();
/// Drives to its work place, parks and swings its chute (or bucket) to pour concrete.
VehicleKind mixerKind();
/// Drives over the level's patches of fresh asphalt; its drum presses each one flat.
VehicleKind rollerKind();
/// Driven with the driving panel alone; its nozzle paints the marks it passes over.
VehicleKind painterKind();
/// Driven like any tracked vehicle, its drill worked from two hold buttons beside the driving
/// controls; lowered, the drill breaks up the piles it is driven into.
VehicleKind drillExcavatorKind();

/// Hands every shipped kind to the registry (a second call adds nothing).
void addShippedKinds();
/// The shipped kinds, then every registered kind's component types and the task camera's.
void registerVehicleKinds(TypeRegistry& registry);

} // namespace gw
