#pragma once
// A stop zone listener: entering a zone tagged "Stop" takes control of the vehicle away and runs the
// zone's callbacks; leaving it gives control back.
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class PlayerHandler : public Component {
public:
    EventList onTrigger;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void reflect(TypeBuilder<PlayerHandler>& t);
};

} // namespace gw
