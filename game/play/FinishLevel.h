#pragma once
// A finish zone: the player's vehicle entering it completes the level, once.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class FinishLevel : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    static void reflect(TypeBuilder<FinishLevel>& t);
};

} // namespace gw
