/*
 * Reads both axes on each physics step and moves before it turns, so a step's travel follows the
 * heading from before that step's turn.
 */
#include "game/world/PlayerM.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace gw {

void PlayerM::fixedUpdate() {
    const Input& in = world().input();
    VerticalMovement = in.axis("Vertical");
    HorizontalMovement = in.axis("Horizontal");
    const float dt = time().fixedDeltaTime();
    Transform& t = transform();
    // With Speed 5 and the axis at 1, a step of 0.02 s moves 0.1 units.
    t.translate(t.forward() * (Speed * VerticalMovement * dt), true);
    t.rotate(Vec3(0, 1, 0), TurnSpeed * HorizontalMovement * dt, false);
}

void PlayerM::reflect(TypeBuilder<PlayerM>& t) {
    t.name("PlayerM");
    t.field("Speed", &PlayerM::Speed);
    t.field("TurnSpeed", &PlayerM::TurnSpeed);
}

} // namespace gw
