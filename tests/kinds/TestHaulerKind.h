#pragma once
// A vehicle kind the game does not ship: it exists to show that a kind is one folder. It drives the
// truck's vehicle to the level's gate; its row leaves its PlayerType to the registry and names no
// GameManager field, and nothing outside this folder knows it.
#include "game/play/VehicleKind.h"

namespace gw::test {

VehicleKind testHaulerKind();

} // namespace gw::test
