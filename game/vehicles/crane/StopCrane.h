#pragma once
// A stop at the edge of the crane's working area: when a no-go volume ("StopCrane" or "StopCraneR")
// meets this component's trigger, the button that drove the crane there is re-tagged "Untagged" (so
// pressing it moves nothing) until the crane has left again. Two kinds of volume let two stops hold
// two buttons at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class StopCrane : public Component {
public:
    std::string UI_Tag;
    Ref<GameObject> currentObj;
    std::string UI_Tag01;
    Ref<GameObject> currentObj01;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void reflect(TypeBuilder<StopCrane>& t);

private:
    static void hold(std::string& tag, Ref<GameObject>& button);
};

} // namespace gw
