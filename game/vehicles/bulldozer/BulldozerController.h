#pragma once
// The bulldozer's blade, worked with the crane-style hold buttons ("ArmUp", "ArmDown"), and the
// moment a level's blade stage ends: once the blade is down far enough the driving controls and the
// chase camera take over, for good.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class BulldozerController : public Component {
public:
    /// The bulldozer of the scene: the first live one keeps the job.
    static inline Ref<BulldozerController> instance;

    Ref<GameObject> bulldozerArm;
    Ref<GameObject> mudInBulldozer;
    Ref<GameObject> armDownHand;
    Ref<GameObject> bulldozerCamera;
    bool isArmDown = false;
    bool isArmUp = false;
    static constexpr float armMaxLimit = 66.0f;
    static constexpr float armMinLimit = -11.0f;
    /// The blade lowered this far hands the bulldozer over to driving.
    static constexpr float kDriveAngle = -5.0f;
    float armValue = 0.0f;

    /// One step of the blade from the hold buttons' flags.
    void MoveBulldozer();
    /// Shows the blade camera and parks the bulldozer at the level's work place (level events).
    void SetBulldozerPosition();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    static void reflect(TypeBuilder<BulldozerController>& t);

private:
    void switchToDriving();
    bool isInstance_ = false;
};

} // namespace gw
