#pragma once
// Turns the player's contacts with a zone into the level's editor-set callbacks.
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class TriggerEvents : public Component {
public:
    EventList onTrigger;
    EventList onDrillTrigger;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void reflect(TypeBuilder<TriggerEvents>& t);
};

} // namespace gw
