#pragma once
// A hook sensor: a place in the level where the crane's hook fires the level's reactions (pick the
// load up, wind the rope, finish the level). Every entry of the hook fires them again.
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class CraneHookEvents : public Component {
public:
    EventList onTrigger;

    void onTriggerEnter(Collider& other) override;
    static void reflect(TypeBuilder<CraneHookEvents>& t);
};

} // namespace gw
