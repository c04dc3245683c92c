#pragma once
// The dumper's tipping gear: the load body and its back door, each turned every frame the panel
// reports a push, at a fixed speed within its limits, and the rocks in the body, which the level can
// turn loose so that they slide out when the body tips. The level's events park the dumper at its
// unloading spot and freeze it there.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class DumperController : public Component {
public:
    Ref<GameObject> dumperBody;
    Ref<GameObject> dumperBackDoor;
    Ref<GameObject> rocks;
    /// Signed local x angles of the body and the door.
    float currentBodyVal = 0.0f;
    float currentDoorVal = 0.0f;

    // Limits (signed degrees) and speeds (degrees per second), fixed by the build of the dumper.
    static constexpr float bodyMinLimit = -45.0f, bodyMaxLimit = 0.0f;
    static constexpr float doorMinLimit = -89.0f, doorMaxLimit = 0.0f;
    static constexpr float bodySpeed = 10.0f;
    static constexpr float doorSpeed = 15.0f;
    static constexpr float rockMass = 50.0f;

    /// One step of the body and of the door by the panel's slider values.
    void DumperControls();
    /// Snaps the dumper to the level's parking pose.
    void SetDumperPosition();
    /// Freezes the player's vehicle body.
    void StopDumper();
    /// Once per level, when the level asks for it: every rock becomes a loose body of mass 50.
    void DropStones();

    void start() override;
    void update() override;
    static void reflect(TypeBuilder<DumperController>& t);
};

} // namespace gw
