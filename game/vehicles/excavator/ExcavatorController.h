#pragma once
// The excavator's digging rig: turntable (base), boom, arm and bucket, each turned every frame the
// panel reports a push, one fixed speed per joint, within the joint's limits. The level's events
// park the machine at its stop pose and freeze it there.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class ExcavatorController : public Component {
public:
    Ref<GameObject> excavatorBase;
    Ref<GameObject> excavatorBoom;
    Ref<GameObject> excavatorArm;
    Ref<GameObject> excavatorBucket;
    /// Signed local angles of the joints: the base about its up axis, the others about their x axis.
    float currentBaseVal = 0.0f;
    float currentBoomVal = 0.0f;
    float currentArmVal = 0.0f;
    float currentBucketVal = 0.0f;

    // Limits (signed degrees) and speeds (degrees per second) of the rig, fixed by its build.
    static constexpr float baseMinLimit = -90.0f, baseMaxLimit = 90.0f;
    static constexpr float boomMinLimit = -35.0f, boomMaxLimit = 2.5f;
    static constexpr float armMinLimit = -70.0f, armMaxLimit = -20.0f;
    // 89, not 90: a pitch of exactly 90 cannot be read back apart from its neighbours.
    static constexpr float bucketMinLimit = -40.0f, bucketMaxLimit = 89.0f;
    static constexpr float baseSpeed = 12.0f, boomSpeed = 8.0f, armSpeed = 8.0f, bucketSpeed = 25.0f;

    /// One step of all four joints by the panel's stored slider values.
    void ExcavatorControls();
    /// Snaps the machine to the level's stop pose.
    void SetExcavatorPosition();
    /// Freezes the player's vehicle body, so physics no longer moves the parked machine.
    void StopExcavator();

    void start() override;
    void update() override;
    static void reflect(TypeBuilder<ExcavatorController>& t);
};

} // namespace gw
