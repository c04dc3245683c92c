#pragma once
// A route end. On the player's object its first child becomes the start of the route line; on a goal
// object the object itself becomes the route's goal, so the goal enabled last wins.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class Formini : public Component {
public:
    bool IsPlayer = false;

    void onEnable() override;
    static void reflect(TypeBuilder<Formini>& t);
};

} // namespace gw
