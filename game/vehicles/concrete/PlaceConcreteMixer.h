#pragma once
// A pit whose concrete rises when the mixer's chute reaches it. It counts once toward the level's
// clearing goal and switches the mixer's pour effect (cement or asphalt, as the level says) on while
// the pit fills.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class BoxCollider;

class PlaceConcreteMixer : public Component {
public:
    /// How far the concrete rises, in world units, and over how many seconds.
    float targetY = 0.69f;
    float moveSpeed = 0.5f;
    float initialY = 0.0f;
    float newY = 0.0f;
    Ref<BoxCollider> thisCollider;
    /// This pit has switched the mixer's pour effect on.
    bool isSandStormActive = false;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void reflect(TypeBuilder<PlaceConcreteMixer>& t);

private:
    Routine rise();
    void hidePourEffect();
};

} // namespace gw
