#pragma once
// Moves its object freely by the "Vertical" and "Horizontal" axes on every physics step: forward along
// its own forward axis, turning about its own up axis.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class PlayerM : public Component {
public:
    float Speed = 5.0f;
    float TurnSpeed = 90.0f;
    float VerticalMovement = 0.0f;
    float HorizontalMovement = 0.0f;

    void fixedUpdate() override;
    static void reflect(TypeBuilder<PlayerM>& t);
};

} // namespace gw
