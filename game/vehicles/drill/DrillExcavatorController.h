#pragma once
// The drilling excavator's boom, raised and lowered while the drill hold buttons ("DrillUp",
// "DrillDown", crane-style) are held, between 0 and -26.5 degrees (signed local x).
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class DrillExcavatorController : public Component {
public:
    /// The drilling excavator of the scene: the first live one keeps the job.
    static inline Ref<DrillExcavatorController> instance;

    Ref<GameObject> excavatorBoom;
    static constexpr float boomMaxLimit = 0.0f;
    static constexpr float boomMinLimit = -26.5f;
    float boomValue = 0.0f;

    /// One step of the drill boom from the hold buttons' flags.
    void ExcavatorControls();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    static void reflect(TypeBuilder<DrillExcavatorController>& t);

private:
    bool isInstance_ = false;
};

} // namespace gw
