#pragma once
// A patch of fresh concrete that a road roller's drum presses flat: at the drum's first touch the
// patch goes flat and slides to its pressed place, and it counts once toward the level's goal.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class BoxCollider;

class PressConcrete : public Component {
public:
    /// The local z the patch slides to (a place, not an offset), over `moveSpeed` seconds.
    float targetZ = 0.015f;
    float moveSpeed = 0.5f;
    float initialZ = 0.0f;
    float newZ = 0.0f;
    /// The local y scale of a pressed patch.
    float targetYScale = 0.0001f;
    float initialYScale = 1.0f;
    Ref<BoxCollider> thisCollider;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    static void reflect(TypeBuilder<PressConcrete>& t);

private:
    Routine press();
};

} // namespace gw
