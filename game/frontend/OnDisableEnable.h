#pragma once
// Raises data-configured calls whenever its object is shown ("onEnable") or hidden ("onDisable").
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace gw {

template <class T> class TypeBuilder;

class OnDisableEnable : public Component {
public:
    static void reflect(TypeBuilder<OnDisableEnable>& t);

    EventList onEnableEvents;  // data: "onEnable"
    EventList onDisableEvents; // data: "onDisable"

    void onEnable() override;
    void onDisable() override;
};

} // namespace gw
