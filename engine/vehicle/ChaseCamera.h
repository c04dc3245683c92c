#pragma once
// Follows a target from behind and above, easing into place: the view while driving. It only moves
// its own transform (the camera component on the same object does the rest).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class ChaseCamera : public Component {
public:
    Ref<GameObject> target;
    /// Above the target, world units.
    float height = 3.0f;
    /// Behind the target, world units (horizontal).
    float distance = 7.0f;
    /// How quickly height and heading catch up (per second); 0 follows rigidly.
    float heightDamping = 3.0f;
    float rotationDamping = 4.0f;
    /// The point looked at, above the target's origin.
    float lookAtHeight = 1.0f;

    void SetHeight(float h) { height = h; }
    void SetDistance(float d) { distance = d; }
    void SetTarget(GameObject* t);
    /// Jumps straight to the resting pose behind the target.
    void Snap();

    void lateUpdate() override;
    static void reflect(TypeBuilder<ChaseCamera>& t);

private:
    void place(float headingDeg, float y);
    bool placed_ = false;
    float heading_ = 0.0f;
    float y_ = 0.0f;
};

} // namespace gw
